#pragma once

#include "window/common/DialogService.h"

#include <QDialog>

#include <vector>

// Detect on the desktop: the best code pages for the tags side by side,
// one column each with the texts as it reads them, and a button to use
// each; Cancel changes nothing.
class TCodePageDialog : public QDialog {
    Q_OBJECT

public:
    TCodePageDialog(const QString& text, const std::vector<TCodePageCandidate>& candidates,
                    QWidget* parent = nullptr);

    // The candidate chosen; -1 for none.
    int Chosen() const { return Choice; }

private:
    int Choice = -1;
};

#pragma once

#include <QComboBox>

// A combo box that screen readers announce by its accessible name. Qt's own
// accessible combo box on Linux speaks its current text as the name and
// leaves the name to a label next to it; these boxes have no such label, so
// their name ("Places", "File Mask") would never be heard.
class TNamedComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TNamedComboBox(QWidget* parent = nullptr);
};

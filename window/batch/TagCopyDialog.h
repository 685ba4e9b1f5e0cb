#pragma once

#include "window/common/TagCopyPreview.h"

#include <QDialog>

// The question before a copy of ID3v1 tags into ID3v2 tags: every frame
// that changes in a table (file, field and frame, old, new), the files that
// are not copied with the reason, and the buttons Copy and Cancel.
class TTagCopyDialog : public QDialog {
    Q_OBJECT

public:
    TTagCopyDialog(const TTagCopyPreview& preview, QWidget* parent = nullptr);
};

#pragma once

#include "window/files/FileProperties.h"

#include <QDialog>

// The properties of one or more items: name, location, type, size (summed
// below folders), modification time, permissions and owner, in label rows
// that can be selected and copied.
class TPropertiesDialog : public QDialog {
    Q_OBJECT

public:
    explicit TPropertiesDialog(const TFileProperties& facts, QWidget* parent = nullptr);
};

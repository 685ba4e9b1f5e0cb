#pragma once

#include <QString>

class QWidget;

// The modal message dialogs of the main window. Every question and every
// report of the window goes through one of these, so that tests answer them
// without a person (see tests/window/support/RecordingDialogs.h).
class TDialogService {
public:
    virtual ~TDialogService();

    // A confirmation with the buttons Yes and No; true when Yes is chosen.
    // Closing the dialog otherwise counts as No.
    virtual bool Confirm(QWidget* parent, const QString& text) = 0;
    // A warning with the button OK.
    virtual void Warning(QWidget* parent, const QString& text) = 0;
    // An error report with the button OK.
    virtual void Error(QWidget* parent, const QString& text) = 0;
};

// The dialogs of the desktop: QMessageBox with the standard caption (the
// application's name) and the icon of each kind.
class TMessageBoxDialogs : public TDialogService {
public:
    bool Confirm(QWidget* parent, const QString& text) override;
    void Warning(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
};

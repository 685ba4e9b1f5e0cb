/*
 * Shows each question or report as a modal QMessageBox that lives on the stack until it is
 * answered; the object names let code find the open box.
 */
#include "DialogService.h"

#include <QApplication>
#include <QMessageBox>

TDialogService::~TDialogService() = default;

namespace {

QString Caption() {
    // Asked for at each dialog, so a name set after start-up is used.
    return QApplication::applicationDisplayName();
}

} // namespace

bool TMessageBoxDialogs::Confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setObjectName(QStringLiteral("ConfirmDialog"));
    // Enter answers Yes, while Escape or closing the box answers No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TMessageBoxDialogs::Warning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Caption(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("WarningDialog"));
    box.exec();
}

void TMessageBoxDialogs::Error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, Caption(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorDialog"));
    box.exec();
}

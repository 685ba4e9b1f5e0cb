// The file-manager commands and the handlers that keep the status bar in
// step with the shell controls.

#include "MainWindow.h"

void TfmMain::bbCutClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbCopyClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbPasteClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbDeleteClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbPropertiesClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbNewFolderClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbUpFolderClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbRefreshClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbIconClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbSelectAllClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbInvertSelectionClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bcFileMaskChange(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::bbCloseClick(QObject* /*Sender*/) {
    // The command comes with the file-manager commands.
}

void TfmMain::ShellTreeClick(QObject* /*Sender*/) {
    // Clearing the display on a tree click comes with the file-manager
    // commands.
}

void TfmMain::ShellListKeyUp(QObject* /*Sender*/, int /*Key*/, Qt::KeyboardModifiers /*Shift*/) {
    // Showing the file the keyboard moved to comes with the file-manager
    // commands.
}

// The status bar counts what the list shows after every change of folder,
// listing, selection or shell command.

void TfmMain::ShellLinkChange(QObject* /*Sender*/) {
    UpdateStatusBar();
}

void TfmMain::ShellListRefresh(QObject* /*Sender*/) {
    UpdateStatusBar();
}

void TfmMain::ShellListInvokeCommand(QObject* /*Sender*/, const QString& /*Verb*/) {
    UpdateStatusBar();
}

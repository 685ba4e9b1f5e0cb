// The tag commands: save, remove and undo.

#include "MainWindow.h"

void TfmMain::bbSaveTagClick(QObject* /*Sender*/) {
    // Saving the tag comes with the tag editing commands.
}

void TfmMain::bbRemoveTagClick(QObject* /*Sender*/) {
    // Removing the tag comes with the tag editing commands.
}

void TfmMain::bbUndoTagEditClick(QObject* /*Sender*/) {
    // Undoing tag edits comes with the tag editing commands.
}

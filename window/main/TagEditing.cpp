// The tag commands: save, remove and undo. The core decides and writes;
// the window asks, commits or drops the editor's value, and reports.

#include "window/main/MainWindow.h"

#include "editor/tag/TagEditor.h"
#include "window/common/DialogService.h"
#include "window/common/PosixPath.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/shell/ShellList.h"

namespace {

// The core's reasons are written to follow a path and ": " ("in use by
// another program"); below the failure they stand as a sentence of their own.
QString WithReason(const QString& message, const std::string& reason) {
    if (reason.empty()) return message;
    QString sentence = QString::fromLocal8Bit(reason);
    sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith(QLatin1Char('.'))) sentence += QLatin1Char('.');
    return message + QStringLiteral("\n\n") + sentence;
}

// Reports a write that did not happen or did not end cleanly: a failure on
// the open file as an error, anything else as a warning, each with the
// reason. False unless the write was done.
bool Report(TDialogService& dialogs, TfmMain* window, const TWriteOutcome& outcome,
            const QString& failure) {
    switch (outcome.Status) {
    case TWriteStatus::Written:
        return true;
    case TWriteStatus::Skipped:
    case TWriteStatus::Refused:
        return false;
    case TWriteStatus::Gone:
    case TWriteStatus::Failed:
    case TWriteStatus::Uncertain:
        break;
    }
    if (outcome.WhileOpen)
        dialogs.Error(window, WithReason(failure, outcome.Reason));
    else
        dialogs.Warning(window, WithReason(failure, outcome.Reason));
    return false;
}

} // namespace

void TfmMain::ShowWriteOutcome(const TWriteOutcome& outcome, const QString& failure) {
    const QByteArray path = QByteArray::fromStdString(outcome.Path);
    if (outcome.Status == TWriteStatus::Gone) ClearFileInfo();
    // A write that was tried may have changed the file's size, date and tag,
    // and a gone file leaves the list: its row is read again.
    if (outcome.Status != TWriteStatus::Skipped && outcome.Status != TWriteStatus::Refused)
        ShellList->ItemChanged(path);
    const bool written =
        Report(*Environment.Dialogs, this, outcome, failure.arg(ShownPath(PathFromNative(path))));
    // A failed write leaves the edits in the rows for another try; a written
    // or an uncertain one shows the file as it was read back.
    if (written || outcome.Status == TWriteStatus::Uncertain) ShowFileInfo();
    if (!outcome.JournalNote.empty())
        Environment.Dialogs->Warning(
            this,
            tr("The ID3 tag of \"%1\" was written, but its undo was not recorded "
               "whole: %2. The next start offers to undo or complete it.")
                .arg(ShownPath(PathFromNative(path)), QString::fromStdString(outcome.JournalNote)));
    // The write is the newest operation of the undo history now.
    UpdateUndoCommand();
}

void TfmMain::bbSaveTagClick(QObject* /*Sender*/) {
    if (!Editor || !Editor->CanSave() || !FollowShownFile()) return;
    const QString file = AudioFileName();
    if (!Environment.Dialogs->Confirm(this,
                                      tr("Do you want to write ID3 tag to \"%1\"?").arg(file)))
        return;
    MpegInspector->PostEditor();

    TWriteOutcome outcome;
    {
        TAudioRun run(*this);
        outcome = Editor->Save(ReadRows());
    }
    if (outcome.Status == TWriteStatus::Refused) {
        // Nothing is written; the edits stay for the user to mend.
        const QString caption =
            MpegInspector->Rows()->Row(InspectorIndex(outcome.RefusedRow)).Caption;
        Environment.Dialogs->Warning(
            this, tr("%1: %2.\n\nThe ID3 tag was not written to \"%3\".")
                      .arg(caption, QString::fromStdString(outcome.Reason), AudioFileName()));
        return;
    }
    ShowWriteOutcome(outcome, tr("Error writing ID3 tag to \"%1\""));
}

void TfmMain::bbRemoveTagClick(QObject* /*Sender*/) {
    if (!Editor || !Editor->CanRemove() || !FollowShownFile()) return;
    const QString file = AudioFileName();
    if (!Environment.Dialogs->Confirm(this,
                                      tr("Do you want to remove ID3 tag from \"%1\"?").arg(file)))
        return;
    TWriteOutcome outcome;
    {
        TAudioRun run(*this);
        outcome = Editor->Remove();
    }
    ShowWriteOutcome(outcome, tr("Error removing ID3 tag from \"%1\""));
}

void TfmMain::bbUndoTagEditClick(QObject* /*Sender*/) {
    if (!Editor || !Editor->CanUndo()) return;
    MpegInspector->CancelEditor();
    // The rows again as last read; the state follows the record, so a file
    // without tag stays untagged and Remove has nothing to offer.
    Editor->Revert();
    ShowFileInfo();
}

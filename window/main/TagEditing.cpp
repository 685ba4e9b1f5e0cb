// The tag commands: save, remove and undo. The core decides and writes;
// the window asks, commits or drops the editor's value, and reports.

#include "window/main/MainWindow.h"

#include "editor/tag/TagEditor.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"
#include "window/common/PosixPath.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QAction>

namespace {

// The core's reasons are written to follow a path and ": " ("in use by
// another program"); below the failure they stand as a sentence of their
// own, in the user's language.
QString WithReason(const QString& message, const std::string& reason) {
    if (reason.empty()) return message;
    QString sentence = LibraryText(reason);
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
    // The file just written stays in the list's view, even when the filter
    // would now hide it (a tag added under "Without an ID3v1 Tag").
    if (outcome.Status == TWriteStatus::Written || outcome.Status == TWriteStatus::Uncertain)
        ShellList->KeepInView(path);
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
            this, tr("The ID3 tag of \"%1\" was written, but its undo was not recorded "
                     "whole: %2. The next start offers to undo or complete it.")
                      .arg(ShownPath(PathFromNative(path)), LibraryText(outcome.JournalNote)));
    // The write is the newest operation of the undo history now.
    UpdateUndoCommand();
}

void TfmMain::ReportRefusal(const TWriteOutcome& outcome) {
    // Nothing is written; the edits stay for the user to mend, in the row
    // that holds what was refused.
    const int row = InspectorIndex(outcome.RefusedRow);
    const QString caption = MpegInspector->Rows()->Row(row).Caption;
    Environment.Dialogs->Warning(this,
                                 tr("%1: %2.\n\nThe ID3 tag was not written to \"%3\".")
                                     .arg(caption, LibraryText(outcome.Reason), AudioFileName()));
    MpegInspector->setCurrentIndex(MpegInspector->model()->index(row, 1));
    MpegInspector->setFocus(Qt::OtherFocusReason);
}

bool TfmMain::WriteShownTag(bool ask) {
    // A value still being typed counts, and a row the tag cannot hold is
    // said before anything is asked.
    MpegInspector->PostEditor();
    if (const std::optional<TWriteOutcome> refused = Editor->RefusalOf(ReadRows())) {
        ReportRefusal(*refused);
        return false;
    }
    if (ask && !Environment.Dialogs->Confirm(
                   this, tr("Do you want to write ID3 tag to \"%1\"?").arg(AudioFileName())))
        return false;

    TWriteOutcome outcome;
    {
        TAudioRun run(*this);
        outcome = Editor->Save(ReadRows());
    }
    if (outcome.Status == TWriteStatus::Refused) {
        ReportRefusal(outcome);
        return false;
    }
    ShowWriteOutcome(outcome, tr("Error writing ID3 tag to \"%1\""));
    return outcome.Status == TWriteStatus::Written;
}

void TfmMain::bbSaveTagClick(QObject* Sender) {
    if (!Editor || !Editor->CanSave() || !FollowShownFile()) return;
    if (WriteShownTag(true)) BackToListAfter(Sender);
}

bool TfmMain::SettleEdits() {
    if (!Editor || GetEditState() != esModified) return true;
    // Nothing leaves while the file is being read or written.
    if (Editor->Busy()) return false;
    // The edits of a file that is gone have nowhere to go.
    if (!FollowShownFile()) return true;
    MpegInspector->PostEditor();
    const TSaveChoice choice = Environment.Dialogs->AskSaveChanges(
        this, tr("The ID3 tag of \"%1\" has changes that are not written yet.\n\n"
                 "Write them to the file before going on?")
                  .arg(AudioFileName()));
    switch (choice) {
    case TSaveChoice::Save:
        // A write that fails or is refused keeps the edits, and the user
        // where they were.
        return WriteShownTag(false);
    case TSaveChoice::Discard:
        MpegInspector->CancelEditor();
        Editor->Revert();
        ShowFileInfo();
        return true;
    case TSaveChoice::Cancel:
        break;
    }
    return false;
}

void TfmMain::bbRemoveTagClick(QObject* Sender) {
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
    if (outcome.Status == TWriteStatus::Written) BackToListAfter(Sender);
}

void TfmMain::bbUndoTagEditClick(QObject* Sender) {
    if (!Editor || !Editor->CanUndo()) return;
    MpegInspector->CancelEditor();
    // The rows again as last read; the state follows the record, so a file
    // without tag stays untagged and Remove has nothing to offer.
    Editor->Revert();
    ShowFileInfo();
    BackToListAfter(Sender);
}

void TfmMain::BackToListAfter(QObject* sender) {
    // A command chosen from a bar leaves the keyboard in the list, where
    // the next key (Down, Backspace) moves on, rather than in a tag row it
    // would mark modified. A save the window made itself leaves it be.
    if (qobject_cast<QAction*>(sender)) ShellList->CurrentView()->setFocus(Qt::OtherFocusReason);
}

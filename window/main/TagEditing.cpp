// The tag commands: save, remove and undo. The core decides and writes;
// the window asks, commits or drops the editor's value, and reports.

#include "MainWindow.h"

#include "DialogService.h"
#include "Inspector.h"
#include "InspectorRows.h"
#include "TagEditor.h"

#include <QFile>

namespace {

QString WithReason(const QString& message, const std::string& reason) {
    return reason.empty() ? message
                          : message + QStringLiteral("\n\n") + QString::fromLocal8Bit(reason);
}

// Reports a write that did not happen: a failure on the open file as an
// error, anything else as a warning, each with the reason when there is one.
// False unless the write was done.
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
        break;
    }
    if (outcome.WhileOpen)
        dialogs.Error(window, WithReason(failure, outcome.Reason));
    else
        dialogs.Warning(window, WithReason(failure, outcome.Reason));
    return false;
}

} // namespace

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
    if (outcome.Status == TWriteStatus::Gone) ClearFileInfo();
    if (!Report(*Environment.Dialogs, this, outcome,
                tr("Error writing ID3 tag to \"%1\"")
                    .arg(QFile::decodeName(QByteArray::fromStdString(outcome.Path)))))
        return;
    ShowFileInfo();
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
    if (outcome.Status == TWriteStatus::Gone) ClearFileInfo();
    if (!Report(*Environment.Dialogs, this, outcome,
                tr("Error removing ID3 tag from \"%1\"")
                    .arg(QFile::decodeName(QByteArray::fromStdString(outcome.Path)))))
        return;
    ShowFileInfo();
}

void TfmMain::bbUndoTagEditClick(QObject* /*Sender*/) {
    if (!Editor || !Editor->CanUndo()) return;
    MpegInspector->CancelEditor();
    // The rows again as last read; the state follows the record, so a file
    // without tag stays untagged and Remove has nothing to offer.
    ShowFileInfo();
}

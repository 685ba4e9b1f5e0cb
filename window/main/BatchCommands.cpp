// The batch commands of the main window: Tag Selected Files, Undo Last
// Batch, and at start the question about a batch that a crash cut short.
// The work is the editor's (Batch*, Journal*); the grid is TBatchDialog.

#include "window/main/MainWindow.h"

#include "editor/batch/BatchUndo.h"
#include "editor/batch/BatchWriter.h"
#include "editor/journal/JournalStore.h"
#include "editor/tag/TagEditor.h"
#include "window/batch/BatchDialog.h"
#include "window/batch/BatchJob.h"
#include "window/batch/BatchSummary.h"
#include "window/common/DialogService.h"
#include "window/shell/ShellList.h"

#include <QDateTime>
#include <QLocale>

#include <sys/stat.h>

#include <algorithm>

namespace {

// "the tags of 12 files written on 3 May 2024 14:02"
QString BatchDescription(const TJournal& journal) {
    const auto files = static_cast<int>(journal.Entries.size());
    const QString when = QLocale().toString(QDateTime::fromSecsSinceEpoch(journal.Header.Started),
                                            QLocale::ShortFormat);
    switch (journal.Header.Kind) {
    case TBatchKind::Rename:
        return TfmMain::tr("the renaming of %1 started %2").arg(FileCount(files), when);
    case TBatchKind::Id3v2Copy:
        return TfmMain::tr("the copy of the ID3v1 tags of %1 into ID3v2 started %2")
            .arg(FileCount(files), when);
    case TBatchKind::Tags:
        break;
    }
    return TfmMain::tr("the tags of %1 written %2").arg(FileCount(files), when);
}

} // namespace

void TfmMain::bbTagFilesClick(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy()) return;
    if (Environment.JournalFolder.empty()) {
        Environment.Dialogs->Error(
            this, tr("Batches need a folder for their journal: set HOME or XDG_STATE_HOME."));
        return;
    }
    std::vector<std::string> paths;
    // By the names' bytes, so a name that is not UTF-8 reaches the batch too.
    for (const QByteArray& path : SelectedItemPaths()) {
        struct stat st {};
        if (stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        paths.push_back(path.toStdString());
    }
    if (paths.empty()) return;

    TBatchContext context;
    context.Encoding = Editor->Encoding();
    context.Precision = Editor->DetectionPrecision();
    context.Format = Editor->Format();
    context.JournalFolder = Environment.JournalFolder;
    context.Dialogs = Environment.Dialogs;
    context.FilesChanged = [this](const std::vector<std::string>& changed) {
        BatchFilesChanged(changed);
    };
    TBatchDialog dialog(std::move(paths), std::move(context), this);
    dialog.Load();
    dialog.exec();
}

void TfmMain::BatchFilesChanged(const std::vector<std::string>& paths) {
    ShellList->SmartRefresh();
    if (!Editor || Editor->Busy() || GetEditState() == esNone) return;
    // A rename of the file shown is followed; a new tag is shown unless the
    // user is editing the file's rows, whose edits stay for Save to refuse
    // or write.
    FollowShownFile();
    const std::string shown = Editor->FileName();
    if (GetEditState() == esModified || std::find(paths.begin(), paths.end(), shown) == paths.end())
        return;
    bool again = false;
    {
        TAudioRun run(*this);
        again = Editor->Show(shown).Shown;
    }
    if (again)
        ShowFileInfo();
    else
        ClearFileInfo();
    UpdateStatusBar();
}

void TfmMain::bbUndoBatchClick(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy() || Environment.JournalFolder.empty()) return;
    const TJournalStore journal(Environment.JournalFolder);
    const TJournalStatus last = journal.Status();
    switch (last.State) {
    case TJournalState::None:
        Environment.Dialogs->Warning(this, tr("There is no batch to undo."));
        return;
    case TJournalState::Undone:
        Environment.Dialogs->Warning(this, tr("The last batch is undone already."));
        return;
    case TJournalState::Running:
        Environment.Dialogs->Warning(
            this, tr("Another program is writing a batch now. Try again once it has finished."));
        return;
    case TJournalState::Unreadable:
        Environment.Dialogs->Error(this, tr("The journal of the last batch cannot be read: %1.")
                                             .arg(QString::fromStdString(last.Reason)));
        return;
    case TJournalState::Refused:
        Environment.Dialogs->Error(this, tr("The journal of the last batch is not used: %1.")
                                             .arg(QString::fromStdString(last.Reason)));
        return;
    case TJournalState::Interrupted:
    case TJournalState::Complete:
    case TJournalState::PartlyUndone:
        break;
    }
    const QString question =
        last.State == TJournalState::PartlyUndone
            ? tr("Undo the rest of %1, putting back the %2 not put back yet?")
                  .arg(BatchDescription(*last.Journal),
                       FileCount(static_cast<qint64>(last.Journal->EntriesToUndo())))
            : tr("Undo %1, putting back every file as it was?")
                  .arg(BatchDescription(*last.Journal));
    if (!Environment.Dialogs->Confirm(this, question)) return;
    RunJournalBatch(true);
}

void TfmMain::RecoverInterruptedBatch() {
    if (Environment.JournalFolder.empty()) return;
    const TJournalStore journal(Environment.JournalFolder);
    const TJournalStatus last = journal.Status();
    if (last.State != TJournalState::Interrupted || !last.Journal) return;
    const QString text =
        tr("A batch was cut short: %1. Some files may have their new tag or name, others the "
           "old.\n\nUndo puts every file back as it was; Complete finishes the batch.")
            .arg(BatchDescription(*last.Journal));
    switch (Environment.Dialogs->AskInterruptedBatch(this, text)) {
    case TInterruptedBatchChoice::Undo:
        RunJournalBatch(true);
        break;
    case TInterruptedBatchChoice::Complete:
        RunJournalBatch(false);
        break;
    case TInterruptedBatchChoice::Later:
        break;
    }
}

void TfmMain::RunJournalBatch(bool undo) {
    TJournalStore journal(Environment.JournalFolder);
    const TJournalStatus last = journal.Status();
    TBatchOutcome outcome;
    RunBatchJob(this, *Environment.Dialogs,
                undo ? tr("Undoing the last batch") : tr("Completing the last batch"),
                [&](const TBatchProgress& progress) {
                    TLockedBlockWriter writer;
                    outcome = undo ? UndoLastBatch(journal, writer, progress)
                                   : CompleteLastBatch(journal, writer, progress);
                });
    if (!outcome.Error.empty()) {
        Environment.Dialogs->Error(this, (undo ? tr("The last batch was not undone: %1.")
                                               : tr("The last batch was not completed: %1."))
                                             .arg(QString::fromStdString(outcome.Error)));
        return;
    }
    std::vector<std::string> paths;
    if (last.Journal)
        for (const TJournalEntry& entry : last.Journal->Entries) {
            paths.push_back(entry.Path);
            if (!entry.NewPath.empty()) paths.push_back(entry.NewPath);
        }
    BatchFilesChanged(paths);
    // The journal keeps the files an undo could not put back, for the next.
    const auto remaining =
        std::count_if(outcome.Files.begin(), outcome.Files.end(), [](const TFileResult& file) {
            return file.Status == TFileStatus::Failed || file.Status == TFileStatus::NotReached;
        });
    QString headline = outcome.Cancelled ? tr("Cancelled: %1 done.").arg(FileCount(outcome.Done))
                       : undo            ? tr("%1 put back.").arg(FileCount(outcome.Done))
                                         : tr("%1 completed.").arg(FileCount(outcome.Done));
    if (undo && remaining > 0)
        headline += QLatin1Char(' ') + tr("%1 still to be put back: Undo Last Batch tries again.")
                                           .arg(FileCount(static_cast<qint64>(remaining)));
    if (const QString report = BatchSummaryText(headline, outcome); !report.isEmpty())
        Environment.Dialogs->Warning(this, report);
}

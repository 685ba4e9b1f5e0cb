// The batch commands of the main window: Tag Selected Files, Undo and Undo
// History over every operation the journal keeps (batches, renames, the
// window's own saves and removals), and at start the question about a
// batch that a crash cut short. The work is the editor's (Batch*,
// HistoryUndo, Journal*); the grid is TBatchDialog.

#include "window/main/MainWindow.h"

#include "editor/batch/BatchUndo.h"
#include "editor/batch/BatchWriter.h"
#include "editor/batch/HistoryUndo.h"
#include "editor/journal/JournalStore.h"
#include "editor/journal/OperationSummary.h"
#include "editor/tag/TagEditor.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchDialog.h"
#include "window/batch/BatchJob.h"
#include "window/batch/BatchSummary.h"
#include "window/batch/OperationText.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"
#include "window/common/PluralCount.h"
#include "window/settings/RememberedChoices.h"
#include "window/shell/ShellList.h"

#include <QAction>

#include <sys/stat.h>

#include <algorithm>

namespace {

// The operations of the history with what tells each, newest first.
std::vector<TOperationKey> KeysOf(const std::vector<TJournalOperation>& history) {
    // Keeps the order of history, so keys[i] belongs to history[i] and a number of steps means the
    // same in both.
    std::vector<TOperationKey> keys;
    for (const TJournalOperation& operation : history)
        keys.push_back(KeyOf(operation));
    return keys;
}

} // namespace

// Collects the selected files, settles the inspector's edits and runs the batch dialog, which
// reports back through the callbacks in its context.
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
        // Only what is known to be a folder is left out. stat follows links, so a link to a folder
        // is skipped too, while a path that stat fails on stays in the list.
        if (stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        paths.push_back(path.toStdString());
    }
    // Comes before SettleEdits, so a selection of nothing but folders does not disturb the edits
    // in the inspector.
    if (paths.empty()) return;
    // The batch reads and writes the files the list shows, the one in the
    // inspector perhaps among them: its edits are settled first.
    if (!SettleEdits()) return;

    TBatchContext context;
    context.Encoding = Editor->Encoding();
    context.Precision = Editor->DetectionPrecision();
    context.Format = Editor->Format();
    context.JournalFolder = Environment.JournalFolder;
    context.Dialogs = Environment.Dialogs;
    // Capturing this is enough: the dialog is a local of this method and is gone before it
    // returns.
    context.FilesChanged = [this](const std::vector<std::string>& changed) {
        BatchFilesChanged(changed);
    };
    context.Done = [this](const QString& message) { Say(message); };
    context.NamePattern = Remembered->NamePattern;
    context.RenameTemplate = Remembered->RenameTemplate;
    // Both paths and context are moved from here and must not be read afterwards.
    TBatchDialog dialog(std::move(paths), std::move(context), this);
    dialog.Load();
    dialog.exec();
    // Read while the dialog object still exists, and kept however it was closed, as the result of
    // exec is not looked at.
    Remembered->NamePattern = dialog.NamePatternText();
    Remembered->RenameTemplate = dialog.RenameTemplateText();
    // The batch may have become the newest operation, which the Undo caption names.
    UpdateUndoCommand();
}

// Brings the window in line with files changed on disk. The batch dialog, RunHistoryUndo and
// RunCompletion all end up here; the list is refreshed each time, the inspector only when its file
// is among paths.
void TfmMain::BatchFilesChanged(const std::vector<std::string>& paths) {
    ShellList->SmartRefresh();
    if (!Editor || Editor->Busy() || GetEditState() == esNone) return;
    // A rename of the file shown is followed; a new tag is shown unless the
    // user is editing the file's rows, whose edits stay for Save to refuse
    // or write.
    FollowShownFile();
    // Asked for only after FollowShownFile, so a renamed file is looked up under its new name.
    // AddPaths lists both names of a rename, so the search finds either.
    const std::string shown = Editor->FileName();
    if (GetEditState() == esModified || std::find(paths.begin(), paths.end(), shown) == paths.end())
        return;
    bool again = false;
    {
        // The braces end the life of run once the file has been read, before the inspector is
        // filled or cleared.
        TAudioRun run(*this);
        again = Editor->Show(shown).Shown;
    }
    if (again)
        ShowFileInfo();
    else
        ClearFileInfo();
    UpdateStatusBar();
}

// Rewords the Undo command after the operation it would undo next, or leaves it a plain Undo when
// there is no journal folder or no such operation.
void TfmMain::UpdateUndoCommand() {
    QAction* undo = BarManager->Item(QStringLiteral("bbUndoBatch"));
    if (!undo) return;
    QString caption = tr("&Undo");
    if (!Environment.JournalFolder.empty()) {
        // The last operation alone is read unless it is undone: the menu
        // opens without reading the whole history.
        const TJournalStore journal(Environment.JournalFolder);
        TJournalOperation newest{LastJournalName, journal.Status()};
        if (newest.Status.State == TJournalState::Undone) {
            const std::vector<TJournalOperation> history = journal.History();
            const std::size_t steps = StepsToNewestUndoable(history);
            // Steps count from 1 at the newest operation, and 0 means none: with 3 steps the
            // operation is history[2].
            newest = steps > 0 ? history[steps - 1] : TJournalOperation();
        }
        const TOperationSummary summary = SummaryOf(newest);
        // An operation that cannot be described or cannot be undone is not named in the caption.
        if (summary.Known && CanBeUndone(summary.State))
            caption = tr("&Undo %1").arg(OperationName(summary));
    }
    undo->setText(caption);
    // Has to follow setText, since remove changes caption itself: the menu keeps the ampersand
    // that marks its access key, and the icon text goes without.
    undo->setIconText(caption.remove(QLatin1Char('&')));
}

// Undoes the newest operation that is not undone yet, after a question. The history is read once,
// and the step count, the wording and the keys all come from that reading.
void TfmMain::bbUndoBatchClick(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy() || Environment.JournalFolder.empty()) return;
    const std::vector<TJournalOperation> history =
        TJournalStore(Environment.JournalFolder).History();
    const std::size_t steps = StepsToNewestUndoable(history);
    // Done before the early returns below, so the caption matches the journal even when nothing
    // gets undone.
    UpdateUndoCommand();
    if (steps == 0) {
        Environment.Dialogs->Warning(this, history.empty()
                                               ? tr("There is nothing to undo.")
                                               : tr("Everything the undo history holds is "
                                                    "undone already."));
        return;
    }
    const TJournalOperation& newest = history[steps - 1];
    const TOperationSummary summary = SummaryOf(newest);
    // The operation found may still be one that cannot be undone now. Those states are explained
    // and end here; the others go on to the question.
    switch (newest.Status.State) {
    case TJournalState::Running:
        Environment.Dialogs->Warning(
            this, tr("Another program is writing a batch now. Try again once it has finished."));
        return;
    case TJournalState::Unreadable:
        Environment.Dialogs->Error(this, tr("The journal of the newest operation cannot be read: "
                                            "%1.")
                                             .arg(LibraryText(newest.Status.Reason)));
        return;
    case TJournalState::Refused:
        Environment.Dialogs->Error(this, tr("The journal of the newest operation is not used: %1.")
                                             .arg(LibraryText(newest.Status.Reason)));
        return;
    default:
        break;
    }
    const QString what = OperationDescription(summary);
    // After a partial undo the question counts only what is left. PluralCount merely picks the
    // plural form, while %3 shows the exact number.
    const QString question =
        newest.Status.State == TJournalState::PartlyUndone
            ? tr("Undo the rest of %1 (%2), putting back the %3 file(s) not put back yet?", nullptr,
                 PluralCount(static_cast<qint64>(summary.ToUndo)))
                  .arg(what, OperationTime(summary), QString::number(summary.ToUndo))
            : tr("Undo %1 (%2), putting back every file as it was?")
                  .arg(what, OperationTime(summary));
    if (!Environment.Dialogs->Confirm(this, question)) return;
    // Steps can be more than 1 when newer operations are undone already, so the keys of the whole
    // history go along.
    RunHistoryUndo(steps, KeysOf(history));
}

// Lets the user choose how far back to undo, from a list with one row for each operation, newest
// first.
void TfmMain::bbUndoHistoryClick(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy()) return;
    if (Environment.JournalFolder.empty()) {
        Environment.Dialogs->Warning(
            this, tr("There is no undo history: set HOME or XDG_STATE_HOME for its journal."));
        return;
    }
    const std::vector<TJournalOperation> history =
        TJournalStore(Environment.JournalFolder).History();
    std::vector<TUndoHistoryRow> rows;
    for (const TJournalOperation& operation : history) {
        const TOperationSummary summary = SummaryOf(operation);
        TUndoHistoryRow row;
        // An operation that cannot be described shows only its state. It still gets a row, because
        // the chosen depth is a count of rows and must match the places in history.
        if (summary.Known) {
            row.What = OperationName(summary);
            row.Files = FileCount(static_cast<qint64>(summary.Files));
            row.Folder = OperationFolder(summary);
            row.When = OperationTime(summary);
        }
        row.State = OperationState(summary);
        rows.push_back(row);
    }
    const int depth = Environment.Dialogs->ChooseUndoDepth(this, rows);
    // Zero or less means nothing was chosen. The sign is tested before the cast, which would turn
    // a negative depth into a huge one.
    if (depth <= 0 || static_cast<std::size_t>(depth) > history.size()) return;
    RunHistoryUndo(static_cast<std::size_t>(depth), KeysOf(history));
}

// Offers to undo or complete the last operation when its journal says it was interrupted. Choosing
// Later changes nothing here, so the journal stays as it is.
void TfmMain::RecoverInterruptedBatch() {
    if (Environment.JournalFolder.empty()) return;
    const TJournalStore journal(Environment.JournalFolder);
    const TJournalStatus last = journal.Status();
    // The question describes the operation from its journal, so without one there is nothing to
    // ask about.
    if (last.State != TJournalState::Interrupted || !last.Journal) return;
    const TOperationSummary summary = SummaryOf({LastJournalName, last});
    // A save or a removal concerns a single file, so the question speaks of a write and not of a
    // batch.
    const bool oneFile = summary.Kind == TBatchKind::Save || summary.Kind == TBatchKind::Remove;
    const QString text =
        (oneFile ? tr("A write was cut short: %1 (%2). The file may have its new tag or its "
                      "old.\n\nUndo puts it back as it was; Complete finishes the write.")
                 : tr("A batch was cut short: %1 (%2). Some files may have their new tag or "
                      "name, others the old.\n\nUndo puts every file back as it was; Complete "
                      "finishes the batch."))
            .arg(OperationDescription(summary), OperationTime(summary));
    switch (Environment.Dialogs->AskInterruptedBatch(this, text)) {
    case TInterruptedBatchChoice::Undo:
        // One step with one key: only the interrupted operation, even if older ones could be
        // undone.
        RunHistoryUndo(1, {KeyOf({LastJournalName, last})});
        break;
    case TInterruptedBatchChoice::Complete:
        RunCompletion();
        break;
    case TInterruptedBatchChoice::Later:
        break;
    }
}

namespace {

// Every path an operation names, before and after.
void AddPaths(const TJournal& journal, std::vector<std::string>& paths) {
    // Appends to paths without clearing it, so several journals can be gathered in one list. An
    // empty NewPath means the entry has no second name; a renamed file adds two paths.
    for (const TJournalEntry& entry : journal.Entries) {
        paths.push_back(entry.Path);
        if (!entry.NewPath.empty()) paths.push_back(entry.NewPath);
    }
}

// Counts the files that failed and those never reached: of 10 files with 7 done, 1 failed and 2
// not reached, 3 remain.
qint64 Remaining(const TBatchOutcome& outcome) {
    return std::count_if(outcome.Files.begin(), outcome.Files.end(), [](const TFileResult& file) {
        return file.Status == TFileStatus::Failed || file.Status == TFileStatus::NotReached;
    });
}

} // namespace

// Undoes the newest steps operations as one job, adds up their outcomes and reports them together.
// The keys in expected tell UndoNewest which operations the user's answer was about, as the
// journal is opened anew here.
void TfmMain::RunHistoryUndo(std::size_t steps, const std::vector<TOperationKey>& expected) {
    // An undo puts files back under the inspector, the one it shows
    // perhaps among them: its edits are settled first.
    if (!SettleEdits()) return;
    TJournalStore journal(Environment.JournalFolder);
    THistoryUndo undo;
    // The job fills undo by reference, and everything below reads it once the job is over.
    // Cancelling is learnt from the outcomes, so the return value is not used.
    RunBatchJob(this, *Environment.Dialogs, tr("Undoing"), [&](const TBatchProgress& progress) {
        TLockedBlockWriter writer;
        undo = UndoNewest(journal, steps, expected, writer, progress);
    });
    std::vector<std::string> paths;
    TBatchOutcome all;
    // The outcomes become one, so the user gets a single report for all the steps; one cancelled
    // operation marks the whole as cancelled.
    for (const TOperationUndo& operation : undo.Operations) {
        AddPaths(*operation.Operation.Status.Journal, paths);
        const TBatchOutcome& outcome = operation.Outcome;
        all.Done += outcome.Done;
        all.Cancelled = all.Cancelled || outcome.Cancelled;
        all.Failures.insert(all.Failures.end(), outcome.Failures.begin(), outcome.Failures.end());
        all.Notes.insert(all.Notes.end(), outcome.Notes.begin(), outcome.Notes.end());
        all.Files.insert(all.Files.end(), outcome.Files.begin(), outcome.Files.end());
    }
    // Comes before any message, so the list and the inspector already show the files as they are
    // now.
    if (!paths.empty()) BatchFilesChanged(paths);
    UpdateUndoCommand();
    // An error with no operation handled is a plain failure. If some were handled first, the error
    // is added to the headline further down instead.
    if (!undo.Error.empty() && undo.Operations.empty()) {
        Environment.Dialogs->Error(this,
                                   tr("Nothing was undone: %1.").arg(LibraryText(undo.Error)));
        return;
    }
    // The journal keeps the files an undo could not put back, for the next.
    const qint64 remaining = Remaining(all);
    const int done = PluralCount(static_cast<qint64>(all.Done));
    QString headline = all.Cancelled ? tr("Cancelled: %1 file(s) put back.", nullptr, done)
                                     : tr("%1 file(s) put back.", nullptr, done);
    // The number goes in before more sentences are added, since each of those brings a %1 of its
    // own that this call would fill as well.
    headline = headline.arg(all.Done);
    if (remaining > 0)
        headline += QLatin1Char(' ') + tr("%1 file(s) still to be put back: Undo tries again.",
                                          nullptr, PluralCount(remaining))
                                           .arg(remaining);
    if (undo.LeftOlder)
        headline += QLatin1Char(' ') +
                    tr("The older operations were left as they are until this one is undone "
                       "whole.");
    if (!undo.Error.empty())
        headline += QLatin1Char(' ') + tr("The undo stopped: %1.").arg(LibraryText(undo.Error));
    Say(headline);
    // A report with details takes precedence. Without one, a box appears only if the undo stopped
    // or left older operations; otherwise the message given to Say is enough.
    if (const QString report = BatchSummaryText(headline, all); !report.isEmpty())
        Environment.Dialogs->Warning(this, report);
    else if (!undo.Error.empty() || undo.LeftOlder)
        Environment.Dialogs->Warning(this, headline);
}

// Finishes the interrupted batch from its journal, then refreshes the window and reports as
// RunHistoryUndo does.
void TfmMain::RunCompletion() {
    TJournalStore journal(Environment.JournalFolder);
    // Read before the job, so the paths refreshed below are those of the batch as it was
    // interrupted, whatever the journal holds afterwards.
    const TJournalStatus last = journal.Status();
    TBatchOutcome outcome;
    RunBatchJob(this, *Environment.Dialogs, tr("Completing the last batch"),
                [&](const TBatchProgress& progress) {
                    TLockedBlockWriter writer;
                    outcome = CompleteLastBatch(journal, writer, progress);
                });
    if (!outcome.Error.empty()) {
        Environment.Dialogs->Error(
            this, tr("The last batch was not completed: %1.").arg(LibraryText(outcome.Error)));
        return;
    }
    std::vector<std::string> paths;
    // Without a journal paths stays empty, and BatchFilesChanged still refreshes the list.
    if (last.Journal) AddPaths(*last.Journal, paths);
    BatchFilesChanged(paths);
    UpdateUndoCommand();
    // Serves only to choose the plural form; the number shown is outcome.Done itself.
    const int done = PluralCount(static_cast<qint64>(outcome.Done));
    const QString headline = (outcome.Cancelled ? tr("Cancelled: %1 file(s) done.", nullptr, done)
                                                : tr("%1 file(s) completed.", nullptr, done))
                                 .arg(outcome.Done);
    Say(headline);
    // An empty report means there is nothing to add to the headline, so no box is opened.
    if (const QString report = BatchSummaryText(headline, outcome); !report.isEmpty())
        Environment.Dialogs->Warning(this, report);
}

/*
 * Carries out the file verbs by gathering paths, running the slow part through RunInBackground and
 * then showing questions or reports through Dialogs. The background lambdas write to locals of the
 * calling method, which reads them afterwards, so this code relies on RunInBackground returning
 * after the work has ended. Paste and Drop share Transfer. Cut state lives in CutPaths and
 * OwnData: PutOnClipboard sets both, and a foreign clipboard change or a finished paste clears the
 * cut.
 */
#include "window/files/ShellOperations.h"

#include "window/common/BackgroundWork.h"
#include "window/common/DialogService.h"
#include "window/common/PosixPath.h"
#include "window/files/FileClipboard.h"
#include "window/files/FileProperties.h"
#include "window/files/FileTransfer.h"
#include "window/files/RenameCheck.h"
#include "window/files/Trash.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QMimeData>
#include <QUrl>

#include <cerrno>

TShellOperations::TShellOperations(TDialogService* dialogs, QWidget* window, QClipboard* clipboard,
                                   QObject* parent)
    : QObject(parent), OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      Trash(MoveToTrash), ProtectedFolders(ProtectedFoldersOfThisUser), Dialogs(dialogs),
      Window(window), Clipboard(clipboard) {
    // Another program (or another copy here) took the clipboard: what was
    // cut is no longer waiting to move.
    connect(Clipboard, &QClipboard::dataChanged, this, [this] {
        // The signal also comes for data put there by PutOnClipboard; comparing with OwnData keeps
        // that from wiping the cut just made.
        if (Clipboard->mimeData() != OwnData) ClearCut();
    });
}

void TShellOperations::PutOnClipboard(const QStringList& paths, bool cut) {
    if (paths.isEmpty()) return;
    QMimeData* data = MakeFileMimeData(paths, cut);
    // Set before setMimeData, because dataChanged may be emitted inside that call. The clipboard
    // owns the data; OwnData serves for comparison and is not read through.
    OwnData = data;
    Clipboard->setMimeData(data);
    // A copy also ends an earlier cut, so the set is emptied in both cases.
    CutPaths.clear();
    if (cut)
        for (const QString& path : paths)
            CutPaths.insert(CleanAbsolutePath(path));
    emit CutChanged();
}

bool TShellOperations::Paste(const QString& folder) {
    const TClipboardFiles files = ReadFileMimeData(Clipboard->mimeData());
    if (files.Paths.isEmpty() || folder.isEmpty()) return false;
    const bool done = Transfer(files.Paths, folder, files.Cut);
    // A cut moves once; the clipboard then holds nothing to paste again.
    if (files.Cut && done) {
        // clear() drops the data OwnData points at, so the pointer is reset first. The handler may
        // then find null equal to null and do nothing, which is why ClearCut is called here as
        // well.
        OwnData = nullptr;
        Clipboard->clear();
        ClearCut();
    }
    return done;
}

bool TShellOperations::Drop(const QMimeData* data, const QString& folder, bool move) {
    const TClipboardFiles files = ReadFileMimeData(data);
    if (files.Paths.isEmpty() || folder.isEmpty()) return false;
    return Transfer(files.Paths, folder, move);
}

bool TShellOperations::Transfer(const QStringList& paths, const QString& folder, bool move) {
    std::unique_ptr<TProgress> progress =
        Dialogs->StartProgress(Window, move ? tr("Moving files") : tr("Copying files"));
    const bool several = paths.size() > 1;
    TTransferResult result;
    RunInBackground(*progress, [&](TWorkControl& control) {
        TFileTransfer transfer;
        transfer.RenameMoves = RenameMoves;
        // The question comes up during background work, so it goes through control.Ask; Window
        // stands in when no widget is given to open it over.
        transfer.AskClash = [&](const QString& source, const QString& target) {
            return control.Ask<TClashChoice>([&](QWidget* over) {
                return Dialogs->AskClash(over != nullptr ? over : Window, source, target, several);
            });
        };
        transfer.Progress = [&control](qint64 done, qint64 total, const QString& item) {
            control.Report(done, total, item);
            return !control.Cancelled();
        };
        result = transfer.Run(paths, folder, move);
    });
    // The progress goes before any message opens. A cancelled transfer with failures shows two
    // messages, the warning first.
    progress.reset();
    if (result.Cancelled) Dialogs->Warning(Window, CancelledTransferText(result, move));
    if (!result.Failures.empty())
        Dialogs->Error(Window, FailureMessage(move ? tr("These items could not be moved:")
                                                   : tr("These items could not be copied:"),
                                              result.Failures));
    // One created item is enough for true, even after failures or a cancel.
    return !result.Created.isEmpty();
}

bool TShellOperations::Delete(const QStringList& paths) {
    if (paths.isEmpty()) return false;
    const QString question =
        tr("Move the %n selected item(s) to the trash?", nullptr, static_cast<int>(paths.size()));
    if (!Dialogs->Confirm(Window, question)) return false;
    TTrashOutcome outcome;
    {
        std::unique_ptr<TProgress> progress =
            Dialogs->StartProgress(Window, tr("Moving to the trash"));
        RunInBackground(*progress, [&](TWorkControl& control) {
            qint64 done = 0;
            outcome = Trash(paths, [&](const QString& item) {
                // Reports the items finished before this one: for three items 0, 1 and 2 of 3.
                control.Report(done++, paths.size(), item);
                return !control.Cancelled();
            });
        });
    }
    bool deleted = !outcome.Trashed.isEmpty();
    std::vector<TFileFailure> failures = outcome.Failures;
    std::vector<TFileFailure> offered;
    // With an empty ProtectedFolders function the home check has nothing to compare, but
    // PermanentDeleteRefusal still adds the trash folders of the item's volume.
    const TProtectedFolders keep = ProtectedFolders ? ProtectedFolders() : TProtectedFolders();
    // After a cancel nothing more is asked: what no trash took is reported.
    const bool cancelled = !outcome.Untouched.isEmpty();
    // Sorts each item without a trash into exactly one list: offered leads to the second question,
    // failures to the report. A refused item carries both reasons, the trash's and the refusal's.
    for (const TFileFailure& item : outcome.NoTrash) {
        const QString refusal = PermanentDeleteRefusal(item.Path, keep);
        if (cancelled)
            failures.push_back(item);
        else if (refusal.isEmpty())
            offered.push_back(item);
        else
            failures.push_back(
                {item.Path, tr("%1; it is never deleted for good: %2").arg(item.Reason, refusal)});
    }
    QStringList report;
    if (!failures.empty())
        report << FailureMessage(tr("These items could not be deleted:"), failures);
    if (cancelled)
        report << tr("The move to the trash was cancelled; these items were left:\n%1")
                      .arg(outcome.Untouched.join(QLatin1Char('\n')));
    // Declining adds nothing to the report, as the question has already named these items with
    // their reasons.
    if (!offered.empty() && Dialogs->ConfirmPermanentDelete(Window, offered)) {
        QStringList doomed;
        for (const TFileFailure& item : offered)
            doomed << item.Path;
        TDeleteOutcome gone;
        std::unique_ptr<TProgress> progress =
            Dialogs->StartProgress(Window, tr("Deleting permanently"));
        RunInBackground(*progress, [&](TWorkControl& control) {
            gone = DeletePermanently(doomed, [&control](qint64 removed, const QString& item) {
                // The total is 0 because the entries below the folders are not counted beforehand.
                control.Report(removed, 0, item);
                return !control.Cancelled();
            });
        });
        progress.reset();
        // A folder that lost 3 entries but stayed itself has Gone false and Removed 3, and still
        // makes the result true.
        for (const TDeletedItem& item : gone.Items)
            deleted = deleted || item.Gone || item.Removed > 0;
        const QString text = DeleteReport(gone);
        if (!text.isEmpty()) report << text;
    }
    if (!report.isEmpty()) Dialogs->Error(Window, ShownPath(report.join(QStringLiteral("\n\n"))));
    for (const QString& path : paths)
        CutPaths.remove(CleanAbsolutePath(path));
    return deleted;
}

void TShellOperations::ShowProperties(const QStringList& paths) {
    if (paths.isEmpty()) return;
    TFileProperties facts;
    bool counted = false;
    {
        std::unique_ptr<TProgress> progress = Dialogs->StartProgress(Window, tr("Counting"));
        RunInBackground(*progress, [&](TWorkControl& control) {
            facts = GatherProperties(paths, [&control](qint64 entries, const QString& where) {
                control.Report(entries, 0, where);
                return !control.Cancelled();
            });
            counted = !control.Cancelled();
        });
    }
    if (counted) Dialogs->ShowProperties(Window, facts);
}

bool TShellOperations::Open(const QString& path) {
    // An empty OpenUrl gives false; calling it would throw.
    return OpenUrl && OpenUrl(FileUrl(path));
}

bool TShellOperations::Rename(const QString& folder, const QString& oldName, const QString& newName,
                              const std::function<bool()>& rename) {
    // An unchanged name counts as success without calling rename or emitting Done.
    if (newName == oldName) return true;
    QString problem = RenameProblem(folder, oldName, newName);
    if (problem.isEmpty()) {
        // rename is the caller's function and may fail without setting errno; a value left from an
        // earlier call would then be shown as the reason.
        errno = 0;
        if (rename()) {
            emit Done(tr("\"%1\" renamed to \"%2\"").arg(ShownPath(oldName), ShownPath(newName)));
            return true;
        }
        // Saved at once, since building the texts below could overwrite errno.
        const int error = errno;
        problem = error != 0 ? ErrnoText(error) : tr("the file system refused it.");
    }
    Warn(tr("\"%1\" cannot be renamed to \"%2\": %3").arg(oldName, newName, problem));
    return false;
}

void TShellOperations::Warn(const QString& text) {
    Dialogs->Warning(Window, ShownPath(text));
}

bool TShellOperations::IsCut(const QString& path) const {
    // Paths are cleaned as in PutOnClipboard, so two spellings of one path match. The empty test
    // first spares that work when nothing is cut.
    return !CutPaths.isEmpty() && CutPaths.contains(CleanAbsolutePath(path));
}

QStringList TShellOperations::CutParents() const {
    QStringList parents;
    // Cut /a/x, /a/y and /b/z give /a and /b, in no fixed order because CutPaths is a hash set.
    for (const QString& path : CutPaths) {
        const QString parent = ParentPath(path);
        if (!parents.contains(parent)) parents << parent;
    }
    return parents;
}

void TShellOperations::ClearCut() {
    // Keeps repeated calls silent, so views are not told to repaint when no cut was pending.
    if (CutPaths.isEmpty()) return;
    CutPaths.clear();
    emit CutChanged();
}

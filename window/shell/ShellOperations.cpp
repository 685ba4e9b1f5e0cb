/*
 * Carries out the clipboard, drop, delete, rename and open verbs on paths, with questions and
 * errors going through the dialog service. Paste and Drop both end in Transfer, which runs the
 * copy or move under a progress display and gathers its failures into one message. CutPaths holds
 * what is waiting to move: PutOnClipboard fills it, and a successful paste of a cut or a foreign
 * clipboard change empties it through ClearCut, whose CutChanged signal lets listeners redraw.
 */
#include "ShellOperations.h"

#include "DialogService.h"
#include "FileClipboard.h"
#include "FileProperties.h"
#include "FileTransfer.h"
#include "PosixPath.h"
#include "RenameCheck.h"
#include "Trash.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <cerrno>

TShellOperations::TShellOperations(TDialogService* dialogs, QWidget* window, QClipboard* clipboard,
                                   QObject* parent)
    : QObject(parent), OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      Trash(MoveToTrash), Dialogs(dialogs), Window(window), Clipboard(clipboard) {
    // Another program (or another copy here) took the clipboard: what was
    // cut is no longer waiting to move.
    connect(Clipboard, &QClipboard::dataChanged, this, [this] {
        if (Clipboard->mimeData() != OwnData) ClearCut();
    });
}

void TShellOperations::PutOnClipboard(const QStringList& paths, bool cut) {
    if (paths.isEmpty()) return;
    QMimeData* data = MakeFileMimeData(paths, cut);
    // Noted before setMimeData, so that a dataChanged raised during that call finds its own data
    // here and is not taken for another program's. The clipboard owns the object; this pointer
    // serves for comparison.
    OwnData = data;
    Clipboard->setMimeData(data);
    // A copy drops an earlier cut too, so CutChanged is raised in both cases.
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
        // Clearing the clipboard can raise dataChanged and so run ClearCut early; the call below
        // then finds nothing left and raises no second signal.
        OwnData = nullptr;
        Clipboard->clear();
        ClearCut();
    }
    return done;
}

// Whether to move comes from the caller, not from the cut mark in data; the clipboard and CutPaths
// stay as they are.
bool TShellOperations::Drop(const QMimeData* data, const QString& folder, bool move) {
    const TClipboardFiles files = ReadFileMimeData(data);
    if (files.Paths.isEmpty() || folder.isEmpty()) return false;
    return Transfer(files.Paths, folder, move);
}

bool TShellOperations::Transfer(const QStringList& paths, const QString& folder, bool move) {
    std::unique_ptr<TProgress> progress =
        Dialogs->StartProgress(Window, move ? tr("Moving files") : tr("Copying files"));
    TFileTransfer transfer;
    transfer.RenameMoves = RenameMoves;
    const bool several = paths.size() > 1;
    transfer.AskClash = [this, several](const QString& source, const QString& target) {
        return Dialogs->AskClash(Window, source, target, several);
    };
    transfer.Progress = [&progress](qint64 done, qint64 total, const QString& item) {
        return progress->Update(done, total, item);
    };
    const TTransferResult result = transfer.Run(paths, folder, move);
    // Takes the progress display down before an error dialog can open.
    progress.reset();
    if (!result.Failures.empty())
        Dialogs->Error(Window, FailureMessage(move ? tr("These items could not be moved:")
                                                   : tr("These items could not be copied:"),
                                              result.Failures));
    // One created item is enough: if two of three paths fail, the user sees the message and the
    // result is still true.
    return !result.Created.isEmpty();
}

bool TShellOperations::Delete(const QStringList& paths) {
    if (paths.isEmpty()) return false;
    if (!Dialogs->Confirm(Window, tr("Move the %1 selected items to the trash?").arg(paths.size())))
        return false;
    TTrashOutcome outcome = Trash(paths);
    bool deleted = !outcome.Trashed.isEmpty();
    if (!outcome.NoTrash.isEmpty() && Dialogs->ConfirmPermanentDelete(Window, outcome.NoTrash)) {
        const std::vector<TFileFailure> failures = DeletePermanently(outcome.NoTrash);
        // Each path yields at most one failure, so fewer failures than paths means something went:
        // 2 failures of 3 give true, 3 of 3 leave the trash's result.
        deleted = deleted || failures.size() < std::size_t(outcome.NoTrash.size());
        outcome.Failures.insert(outcome.Failures.end(), failures.begin(), failures.end());
    }
    if (!outcome.Failures.empty())
        Dialogs->Error(Window,
                       FailureMessage(tr("These items could not be deleted:"), outcome.Failures));
    for (const QString& path : paths)
        CutPaths.remove(CleanAbsolutePath(path));
    return deleted;
}

void TShellOperations::ShowProperties(const QStringList& paths) {
    if (paths.isEmpty()) return;
    Dialogs->ShowProperties(Window, GatherProperties(paths));
}

bool TShellOperations::Open(const QString& path) {
    return OpenUrl && OpenUrl(FileUrl(path));
}

bool TShellOperations::Rename(const QString& folder, const QString& oldName, const QString& newName,
                              const std::function<bool()>& rename) {
    if (newName == oldName) return true;
    QString problem = RenameProblem(folder, oldName, newName);
    if (problem.isEmpty()) {
        // The callback may fail without setting errno; zeroing it first keeps an older error from
        // being reported as the reason.
        errno = 0;
        if (rename()) return true;
        const int error = errno;
        problem = error != 0 ? ErrnoText(error) : tr("the file system refused it.");
    }
    Warn(tr("\"%1\" cannot be renamed to \"%2\": %3").arg(oldName, newName, problem));
    return false;
}

void TShellOperations::Warn(const QString& text) {
    Dialogs->Warning(Window, text);
}

bool TShellOperations::IsCut(const QString& path) const {
    return !CutPaths.isEmpty() && CutPaths.contains(CleanAbsolutePath(path));
}

QStringList TShellOperations::CutParents() const {
    QStringList parents;
    for (const QString& path : CutPaths) {
        const QString parent = QFileInfo(path).absolutePath();
        // Lists each parent once: cutting /a/x, /a/y and /b/z gives /a and /b.
        if (!parents.contains(parent)) parents << parent;
    }
    return parents;
}

void TShellOperations::ClearCut() {
    if (CutPaths.isEmpty()) return;
    CutPaths.clear();
    emit CutChanged();
}

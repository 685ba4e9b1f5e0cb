#pragma once

#include "window/files/PermanentDelete.h"
#include "window/files/Trash.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class QClipboard;
class QMimeData;
class QUrl;
class QWidget;
class TDialogService;

// The shell verbs behind the file list and the folder tree: clipboard cut,
// copy and paste in the desktop's formats, dropped files, moving to the
// trash, properties, opening with the desktop's program, renaming. Every
// question and report goes through the dialog service; names only ever
// reach system calls.
class TShellOperations : public QObject {
    Q_OBJECT

public:
    TShellOperations(TDialogService* dialogs, QWidget* window, QClipboard* clipboard,
                     QObject* parent = nullptr);

    // Opens a file with the desktop's program (QDesktopServices by
    // default); tests put their own here.
    std::function<bool(const QUrl&)> OpenUrl;
    // Off: moves copy and delete as across file systems (for tests).
    bool RenameMoves = true;
    // Moves items to the trash (MoveToTrash by default); tests put their
    // own here to play a file system without a trash.
    std::function<TTrashOutcome(const QStringList&, const std::function<bool(const QString&)>&)>
        Trash;
    // The folders never deleted for good (the user's home and trash by
    // default).
    std::function<TProtectedFolders()> ProtectedFolders;

    // "cut" or "copy": the paths go on the clipboard; cut ones are shown
    // dimmed until the clipboard changes or they are pasted.
    void PutOnClipboard(const QStringList& paths, bool cut);
    // "paste": the clipboard's files into folder; false when nothing was
    // there or nothing arrived. Transfers run off the UI thread with
    // progress and Cancel; a cancelled one says what arrived and what not.
    bool Paste(const QString& folder);
    // Dropped files into folder, copied or moved.
    bool Drop(const QMimeData* data, const QString& folder, bool move);
    // "delete": asks, moves to the trash, asks again for items no trash
    // takes (never for the home folder, a trash, or what holds them), and
    // reports exactly what stayed; true when at least one item went. The
    // work runs off the UI thread with progress and Cancel.
    bool Delete(const QStringList& paths);
    // "properties": the dialog of the items, once they are counted off the
    // UI thread (nothing is shown when the count is cancelled).
    void ShowProperties(const QStringList& paths);
    // Opens a file with the desktop's default program.
    bool Open(const QString& path);
    // Renames oldName in folder; a refused name or a failure is reported
    // and false returned. rename does the work (the model's own rename).
    bool Rename(const QString& folder, const QString& oldName, const QString& newName,
                const std::function<bool()>& rename);
    // Reports text as a warning.
    void Warn(const QString& text);

    bool IsCut(const QString& path) const;
    bool HasCut() const { return !CutPaths.isEmpty(); }
    // The folders that hold cut items.
    QStringList CutParents() const;

signals:
    // The set of cut items changed; views repaint.
    void CutChanged();
    // What a verb did, for the status bar ("\"a.mp3\" renamed to ...").
    void Done(const QString& message);

private:
    TDialogService* Dialogs;
    QWidget* Window;
    QClipboard* Clipboard;
    const QMimeData* OwnData = nullptr;
    QSet<QString> CutPaths;

    bool Transfer(const QStringList& paths, const QString& folder, bool move);
    void ClearCut();
};

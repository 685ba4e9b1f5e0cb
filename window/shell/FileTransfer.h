#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Copying and moving files and folders into a folder, as paste and drop do:
// never overwriting without asking, reporting every failure with its
// reason, keeping what succeeded. Names reach only system calls, never a
// shell.

// What to do when an item of the target folder has the incoming name.
enum class TClashAnswer {
    Replace,  // the incoming item takes the place of the one there
    Skip,     // the incoming item is left where it is
    KeepBoth, // the incoming item gets a free name, "name (2).ext"
    Cancel,   // stop the whole transfer
};

struct TClashChoice {
    TClashAnswer Answer = TClashAnswer::Skip;
    bool ApplyToAll = false; // give the same answer to every later clash
};

// One item that could not be transferred, trashed or deleted, and why.
struct TFileFailure {
    QString Path;
    QString Reason;
};

struct TTransferResult {
    QStringList Created; // the paths made in the target folder
    std::vector<TFileFailure> Failures;
    bool Cancelled = false;
};

// "name (n).ext" for a file name (the extension is what follows the last
// dot that is not the first character), "name (n)" for a folder.
QString NumberedName(const QString& name, int n, bool isFolder);

// The first of name, "name (2)…", "name (3)…" that names nothing in folder.
QString FreeName(const QString& folder, const QString& name, bool isFolder);

// True when path is folder itself or lies below it (compared as cleaned
// absolute paths, so "/a/b" is not below "/a/bc").
bool IsSameOrBelow(const QString& path, const QString& folder);

// All failures as one message: a heading line, then one line per item with
// its path and reason.
QString FailureMessage(const QString& heading, const std::vector<TFileFailure>& failures);

class TFileTransfer {
public:
    // Asked on each clash that no earlier "apply to all" answered; target
    // is the path that already exists.
    std::function<TClashChoice(const QString& source, const QString& target)> AskClash;
    // Told of the progress in bytes and the item being transferred; false
    // cancels. Called at least once for every item.
    std::function<bool(qint64 done, qint64 total, const QString& item)> Progress;
    // Whether a move may rename within one file system; tests turn it off to
    // take the road of a move across file systems.
    bool RenameMoves = true;

    // Copies (or moves) every source into folder. Sources that are the
    // folder or lie above it are refused; items moved onto themselves are
    // left alone; an item copied onto itself is kept as a numbered copy.
    TTransferResult Run(const QStringList& sources, const QString& folder, bool move);

private:
    struct TRun;
};

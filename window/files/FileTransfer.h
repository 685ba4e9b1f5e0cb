#pragma once

#include "window/common/FileQuestions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Copying and moving files and folders into a folder, as paste and drop do:
// never overwriting without asking, reporting every failure with its
// reason, keeping what succeeded. Names reach only system calls, never a
// shell. Nothing in the target folder is deleted before its replacement is
// whole: every file and link is made under a temporary name and renamed
// into place, and a name that someone else takes meanwhile brings the
// question back instead of being overwritten. A copy keeps what the
// desktop's file managers keep: the mode, the times, and the extended
// attributes with the ACLs (editor/files/ExtendedAttributes.h).

// How much of one item given to a transfer arrived.
enum class TArrival { Whole, Part, Nothing };

struct TSourceArrival {
    QString Path;
    TArrival Arrival = TArrival::Nothing;
};

struct TTransferResult {
    QStringList Created; // the paths made in the target folder
    std::vector<TFileFailure> Failures;
    std::vector<TSourceArrival> Sources; // every item given, in the order given
    bool Cancelled = false;
};

// "name (n).ext" for a file name (the extension is what follows the last
// dot that is not the first character), "name (n)" for a folder.
QString NumberedName(const QString& name, int n, bool isFolder);

// The first of name, "name (2)…", "name (3)…" that names nothing in folder.
QString FreeName(const QString& folder, const QString& name, bool isFolder);

// What a cancelled transfer tells the user: the items that arrived whole,
// those of which a part arrived, and those that did not arrive at all.
// Texts for people show each byte of a path that is not UTF-8 as U+FFFD
// (ShownPath).
QString CancelledTransferText(const TTransferResult& result, bool move);

// All failures as one message: a heading line, then one line per item with
// its path (shown) and reason.
QString FailureMessage(const QString& heading, const std::vector<TFileFailure>& failures);

class TFileTransfer {
public:
    // Asked on each clash that no earlier "apply to all" answered; target
    // is the path that already exists.
    std::function<TClashChoice(const QString& source, const QString& target)> AskClash;
    // Told of the progress in bytes and the item being transferred; false
    // cancels. Called at least once for every item, and while the items
    // are counted first (with a total of 0).
    std::function<bool(qint64 done, qint64 total, const QString& item)> Progress;
    // Whether a move may rename within one file system; tests turn it off to
    // take the road of a move across file systems.
    bool RenameMoves = true;

    // Copies (or moves) every source into folder. A folder that is the
    // target folder or one of the folders above it, by identity and not by
    // the text of the path (a link may lead back into it), is refused;
    // items moved onto themselves are left alone; an item copied onto
    // itself is kept as a numbered copy.
    TTransferResult Run(const QStringList& sources, const QString& folder, bool move);

private:
    struct TRun;
};

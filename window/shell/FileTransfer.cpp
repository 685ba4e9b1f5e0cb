/*
 * Copies or moves a list of items into a folder, working down each tree one entry at a time. Run
 * first adds up the bytes of all sources, then hands each source to Item, which settles name
 * clashes and passes the entry to Folder or File; Folder calls Item again for its children. A move
 * tries a rename first and falls back to copying and removing the source when the target is on
 * another file system. Progress, failures, the cancel mark and a remembered clash answer are
 * shared by the whole run through one TRun.
 */
#include "FileTransfer.h"

#include "PosixPath.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes read between two progress calls, and so also how much is copied before a cancel is
// noticed.
constexpr qint64 ChunkSize = 1 << 20;

// Judged by lstat's facts: a link to a folder is not a real folder and is handled as a link.
bool IsRealDir(const QString& path) {
    struct stat facts {};
    return LStat(path, facts) && S_ISDIR(facts.st_mode);
}

// Only regular files count. Links are not followed, and what cannot be looked at adds 0, so the
// sum is a measure for progress and no check of the transfer.
qint64 TreeSize(const QString& path) {
    struct stat facts {};
    if (!LStat(path, facts)) return 0;
    if (!S_ISDIR(facts.st_mode)) return S_ISREG(facts.st_mode) ? qint64(facts.st_size) : 0;
    qint64 size = 0;
    for (const QString& child : ChildNames(path))
        size += TreeSize(JoinPath(path, child));
    return size;
}

// Renames, replacing whatever has the new name; the result is 0 or an errno.
int RenameOver(const QString& from, const QString& to) {
    return ::rename(NativePath(from).constData(), NativePath(to).constData()) == 0 ? 0 : errno;
}

// Renames without replacing anything; the result is 0 or an errno.
int RenameNoReplace(const QString& from, const QString& to) {
    if (::renameat2(AT_FDCWD, NativePath(from).constData(), AT_FDCWD, NativePath(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two errors lead to the fallback. Others go back to the caller, which needs EXDEV
    // unchanged to know that it must copy instead.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: check, then rename.
    if (PathExists(to)) return EEXIST;
    return RenameOver(from, to);
}

} // namespace

QString NumberedName(const QString& name, int n, bool isFolder) {
    // "song.mp3" with 2 becomes "song (2).mp3" and "a.tar.gz" becomes "a.tar (2).gz". In
    // ".profile" the dot is at 0, so the whole name stays together: ".profile (2)".
    const int dot = isFolder ? -1 : name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return QStringLiteral("%1 (%2)").arg(name).arg(n);
    return QStringLiteral("%1 (%2)%3").arg(name.left(dot)).arg(n).arg(name.mid(dot));
}

QString FreeName(const QString& folder, const QString& name, bool isFolder) {
    if (!PathExists(JoinPath(folder, name))) return name;
    // Counting starts at 2, as the item already there stands for the first.
    for (int n = 2;; ++n) {
        const QString candidate = NumberedName(name, n, isFolder);
        if (!PathExists(JoinPath(folder, candidate))) return candidate;
    }
}

bool IsSameOrBelow(const QString& path, const QString& folder) {
    const QString p = CleanAbsolutePath(path);
    const QString f = CleanAbsolutePath(folder);
    // The slash is added so that only whole path parts match; "/" ends with one already, and "//"
    // would match nothing below it.
    return p == f || p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

QString FailureMessage(const QString& heading, const std::vector<TFileFailure>& failures) {
    QString text = heading;
    for (const TFileFailure& failure : failures)
        text += QStringLiteral("\n%1: %2").arg(failure.Path, failure.Reason);
    return text;
}

// The state of one Run call, from its first source to its last. The functions that transfer return
// true only when the entry arrived whole, and false for a skip, a failure or a cancel alike; which
// one it was shows in Result.
struct TFileTransfer::TRun {
    TRun(TFileTransfer& owner, bool move) : Owner(owner), Move(move) {}

    TFileTransfer& Owner;
    bool Move;
    qint64 Total = 0;
    // Bytes dealt with so far, including those of skipped items and of renamed ones that were
    // never read.
    qint64 Done = 0;
    bool AnswerAll = false;
    // Has a meaning only once AnswerAll is set.
    TClashAnswer AllAnswer = TClashAnswer::Skip;
    TTransferResult Result;

    // Once cancelled it stays cancelled, and Progress is not called again.
    bool Tick(const QString& item) {
        if (Result.Cancelled) return false;
        if (Owner.Progress && !Owner.Progress(Done, Total, item)) Result.Cancelled = true;
        return !Result.Cancelled;
    }

    void Fail(const QString& path, const QString& reason) {
        Result.Failures.push_back({path, reason});
    }

    TClashAnswer Resolve(const QString& source, const QString& target) {
        if (AnswerAll) return AllAnswer;
        // With nobody to ask, the item already there is kept.
        if (!Owner.AskClash) return TClashAnswer::Skip;
        const TClashChoice choice = Owner.AskClash(source, target);
        if (choice.ApplyToAll) {
            AnswerAll = true;
            AllAnswer = choice.Answer;
        }
        return choice.Answer;
    }

    // Transfers source into folder; true when it arrived whole.
    bool Item(const QString& source, const QString& folder, bool top) {
        if (!Tick(source)) return false;
        struct stat facts {};
        if (!LStat(source, facts)) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        const bool isDir = S_ISDIR(facts.st_mode);
        const QString name = QFileInfo(source).fileName();
        QString target = JoinPath(folder, name);
        bool replace = false;
        // The source lies in the target folder already. A copy gets a numbered name: "/a/x.txt"
        // copied into "/a" becomes "/a/x (2).txt".
        if (CleanAbsolutePath(source) == CleanAbsolutePath(target)) {
            if (Move) return true; // already where it should go
            target = JoinPath(folder, FreeName(folder, name, isDir));
        } else if (PathExists(target)) {
            switch (Resolve(source, target)) {
            case TClashAnswer::Cancel:
                Result.Cancelled = true;
                return false;
            case TClashAnswer::Skip:
                // Skipped bytes count as done, or the progress could not reach the total. The
                // false result also tells a moved parent folder that it is not empty yet.
                Done += TreeSize(source);
                return false;
            case TClashAnswer::KeepBoth:
                target = JoinPath(folder, FreeName(folder, name, isDir));
                break;
            case TClashAnswer::Replace:
                replace = true;
                break;
            }
        }
        // Replacing needs two items of the same kind: folders are merged, and anything else takes
        // the other's name. A folder never takes the place of a file, nor a file that of a folder.
        if (replace && isDir != IsRealDir(target)) {
            Fail(source, isDir ? QObject::tr("a file named \"%1\" is in the way").arg(target)
                               : QObject::tr("a folder named \"%1\" is in the way").arg(target));
            return false;
        }
        const bool ok =
            isDir ? Folder(source, target, facts, replace) : File(source, target, facts, replace);
        // Only whole items named by the caller are listed, not the children inside them.
        if (ok && top) Result.Created << target;
        return ok;
    }

    bool Folder(const QString& source, const QString& target, const struct stat& facts,
                bool merge) {
        // A merge cannot be done by one rename, since the target folder exists and keeps its own
        // entries; its children are moved one by one, and each may still be renamed.
        if (Move && !merge && Owner.RenameMoves) {
            const int error = RenameNoReplace(source, target);
            if (error == 0) {
                // Measured at the target, because the source path is gone after the rename.
                Done += TreeSize(target);
                return true;
            }
            // EXDEV means another file system: the folder is then made anew and filled below.
            // Other errors are final.
            if (error != EXDEV) {
                Fail(source, ErrnoText(error));
                return false;
            }
        }
        // Made with full rights for the owner, so that it can be filled even when the source
        // folder is read-only; the source's mode is set after the children.
        if (!merge && ::mkdir(NativePath(target).constData(), 0700) != 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        bool whole = true;
        for (const QString& child : ChildNames(source)) {
            // Item stands before whole on purpose: the other way round, && would leave out every
            // child after the first one that failed or was skipped.
            whole = Item(JoinPath(source, child), target, false) && whole;
            if (Result.Cancelled) return false;
        }
        ::chmod(NativePath(target).constData(), facts.st_mode & 07777);
        // The source folder goes only when all its children have arrived. A skipped or failed
        // child keeps it, along with what is still in it.
        if (Move && whole && ::rmdir(NativePath(source).constData()) != 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        return whole;
    }

    bool File(const QString& source, const QString& target, const struct stat& facts,
              bool replace) {
        if (Move && Owner.RenameMoves) {
            const int error =
                replace ? RenameOver(source, target) : RenameNoReplace(source, target);
            if (error == 0) {
                // Counts as TreeSize did for the total: links and special files add nothing.
                Done += S_ISREG(facts.st_mode) ? qint64(facts.st_size) : 0;
                return true;
            }
            if (error != EXDEV) {
                Fail(source, ErrnoText(error));
                return false;
            }
        }
        // Reached by every copy, and by a move whose rename was not allowed or met EXDEV. A link
        // is made again as a link; its target is not read.
        const bool copied = S_ISLNK(facts.st_mode) ? CopyLink(source, target, replace)
                                                   : CopyData(source, target, facts);
        if (!copied || !Move) return copied;
        // A move across file systems: the copy must be whole before the
        // original goes.
        struct stat arrived {};
        // LStat looks at the new entry itself, so this holds for links too: their size is the
        // length of the text they carry.
        if (!LStat(target, arrived) || arrived.st_size != facts.st_size) {
            Fail(source, QObject::tr("the copy in \"%1\" has the wrong size; the original was kept")
                             .arg(target));
            return false;
        }
        if (::unlink(NativePath(source).constData()) != 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        return true;
    }

    // Copies the link's text as it stands, so a relative link is then resolved from its new
    // folder.
    bool CopyLink(const QString& source, const QString& target, bool replace) {
        QByteArray link(4096, '\0');
        const ssize_t length = ::readlink(NativePath(source).constData(), link.data(), link.size());
        if (length < 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        // readlink writes no closing zero and returns the length; cutting the array to it gives
        // symlink exactly the link's text.
        link.truncate(int(length));
        if (replace) ::unlink(NativePath(target).constData());
        if (::symlink(link.constData(), NativePath(target).constData()) != 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        return true;
    }

    bool CopyData(const QString& source, const QString& target, const struct stat& facts) {
        // Reading a FIFO or a device could block or never end. Within one file system such an
        // entry can still be moved, as the rename in File comes first.
        if (!S_ISREG(facts.st_mode)) {
            Fail(source, QObject::tr("not a regular file"));
            return false;
        }
        // Names go to the system as their bytes, which QFile cannot be
        // given: the descriptors are opened here.
        QFile in;
        const int inFd = ::open(NativePath(source).constData(), O_RDONLY | O_CLOEXEC);
        if (inFd < 0 || !in.open(inFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            // The reason is taken before close, which may change errno. After a successful open
            // the QFile owns the descriptor and closes it itself.
            Fail(source, ErrnoText(errno));
            if (inFd >= 0) ::close(inFd);
            return false;
        }
        // The data goes to a temporary file that takes the target's name
        // only when complete, so a cancel or a failure leaves no half file
        // and a replaced file stays whole until then.
        const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
        // Made in the target's own folder, since a rename works only within one file system.
        // mkostemp writes the name it chose over the six X's, so this array then holds the real
        // path.
        QByteArray temporary = NativePath(target.left(slash + 1)) + ".korvid-copy-XXXXXX";
        QFile out;
        const int outFd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (outFd < 0 || !out.open(outFd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            Fail(source, ErrnoText(errno));
            if (outFd >= 0) ::close(outFd);
            return false;
        }
        // Closes before removing; used by every way out of the loop and by a read error after it.
        auto cancelWriting = [&] {
            out.close();
            ::unlink(temporary.constData());
        };
        for (;;) {
            const QByteArray chunk = in.read(ChunkSize);
            // An empty chunk means the end or a read error; in.error() below tells them apart.
            if (chunk.isEmpty()) break;
            if (out.write(chunk) != chunk.size()) {
                Fail(source, out.errorString());
                cancelWriting();
                return false;
            }
            Done += chunk.size();
            // Asked after the last chunk as well, so a cancel at that point still drops the
            // finished copy.
            if (!Tick(source)) {
                cancelWriting();
                return false;
            }
        }
        if (in.error() != QFileDevice::NoError) {
            Fail(source, in.errorString());
            cancelWriting();
            return false;
        }
        // QFile buffers what it writes, so a full disk may show only here. The target's name is
        // taken only after a good flush.
        const bool flushed = out.flush();
        out.close();
        const int error = flushed ? RenameOver(PathFromNative(temporary), target) : EIO;
        if (error != 0) {
            Fail(source, ErrnoText(error));
            ::unlink(temporary.constData());
            return false;
        }
        ::chmod(NativePath(target).constData(), facts.st_mode & 07777);
        // The times are set after the last write, which would otherwise move the modification time
        // to now.
        const struct timespec times[2] = {facts.st_atim, facts.st_mtim};
        ::utimensat(AT_FDCWD, NativePath(target).constData(), times, 0);
        return true;
    }
};

TTransferResult TFileTransfer::Run(const QStringList& sources, const QString& folder, bool move) {
    TRun run(*this, move);
    // The whole total is known before the first progress call, at the price of walking every tree
    // once beforehand.
    for (const QString& source : sources)
        run.Total += TreeSize(source);
    for (const QString& source : sources) {
        // Copying a folder into itself would keep finding its own new copy. A link to a folder is
        // let through, as only the link is transferred.
        if (IsRealDir(source) && IsSameOrBelow(folder, source)) {
            run.Fail(source, QObject::tr("a folder cannot be put into itself"));
            continue;
        }
        run.Item(source, folder, true);
        // A failure does not end the run; only a cancel does, and what was created until then
        // stays in the result.
        if (run.Result.Cancelled) break;
    }
    return run.Result;
}

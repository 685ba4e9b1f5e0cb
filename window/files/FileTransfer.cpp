#include "window/files/FileTransfer.h"

#include "editor/files/ExtendedAttributes.h"
#include "editor/files/SafeRename.h"
#include "window/common/PosixPath.h"

#include <QCoreApplication>
#include <QObject>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The texts of this file, translated in a context of their own.
struct TFileTransferTexts {
    Q_DECLARE_TR_FUNCTIONS(TFileTransfer)
};

constexpr qint64 ChunkSize = 1 << 20;
// Temporary items in the target folder start with this; hidden, and short
// enough for any name limit.
const char TemporaryPrefix[] = ".korvid-";

bool IsRealDir(const QString& path) {
    struct stat facts {};
    return LStat(path, facts) && S_ISDIR(facts.st_mode);
}

// Renames, replacing whatever has the new name; the result is 0 or an errno.
int RenameOver(const QString& from, const QString& to) {
    return ::rename(NativePath(from).constData(), NativePath(to).constData()) == 0 ? 0 : errno;
}

// Renames without replacing anything; the result is 0 or an errno.
int RenameNoReplace(const QString& from, const QString& to) {
    return ::RenameNoReplace(NativePath(from).toStdString(), NativePath(to).toStdString());
}

// Writes all of size bytes; false with errno on failure.
bool WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

QStringList PathsOf(const std::vector<TSourceArrival>& sources, TArrival arrival) {
    QStringList paths;
    for (const TSourceArrival& source : sources)
        if (source.Arrival == arrival) paths << source.Path;
    return paths;
}

} // namespace

QString NumberedName(const QString& name, int n, bool isFolder) {
    const int dot = isFolder ? -1 : name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return QStringLiteral("%1 (%2)").arg(name).arg(n);
    return QStringLiteral("%1 (%2)%3").arg(name.left(dot)).arg(n).arg(name.mid(dot));
}

QString FreeName(const QString& folder, const QString& name, bool isFolder) {
    if (!PathExists(JoinPath(folder, name))) return name;
    for (int n = 2;; ++n) {
        const QString candidate = NumberedName(name, n, isFolder);
        if (!PathExists(JoinPath(folder, candidate))) return candidate;
    }
}

QString FailureMessage(const QString& heading, const std::vector<TFileFailure>& failures) {
    QString text = heading;
    for (const TFileFailure& failure : failures)
        text += QStringLiteral("\n%1: %2").arg(failure.Path, failure.Reason);
    return ShownPath(text);
}

QString CancelledTransferText(const TTransferResult& result, bool move) {
    QString text = move ? TFileTransferTexts::tr("The move was cancelled.")
                        : TFileTransferTexts::tr("The copy was cancelled.");
    const struct {
        TArrival Arrival;
        QString Heading;
    } groups[] = {
        {TArrival::Whole,
         move ? TFileTransferTexts::tr("Moved:") : TFileTransferTexts::tr("Copied:")},
        {TArrival::Part,
         move ? TFileTransferTexts::tr("Partly moved (the rest is still where it was):")
              : TFileTransferTexts::tr("Partly copied:")},
        {TArrival::Nothing,
         move ? TFileTransferTexts::tr("Not moved:") : TFileTransferTexts::tr("Not copied:")},
    };
    for (const auto& group : groups) {
        const QStringList paths = PathsOf(result.Sources, group.Arrival);
        if (!paths.isEmpty())
            text += QStringLiteral("\n\n%1\n%2").arg(group.Heading, paths.join(QLatin1Char('\n')));
    }
    return ShownPath(text);
}

struct TFileTransfer::TRun {
    TRun(TFileTransfer& owner, bool move) : Owner(owner), Move(move) {}

    TFileTransfer& Owner;
    bool Move;
    qint64 Total = 0;
    qint64 Done = 0;
    int Placed = 0; // files, links and folders that arrived
    bool AnswerAll = false;
    TClashAnswer AllAnswer = TClashAnswer::Skip;
    TTransferResult Result;

    bool Tick(const QString& item) {
        if (Result.Cancelled) return false;
        if (Owner.Progress && !Owner.Progress(Done, Total, item)) Result.Cancelled = true;
        return !Result.Cancelled;
    }

    void Fail(const QString& path, const QString& reason) {
        Result.Failures.push_back({path, reason});
    }

    // The bytes of the regular files at and below path; counting may be
    // cancelled like the work (ticks off: a skipped item's share).
    qint64 Size(const QString& path, bool ticks) {
        struct stat facts {};
        if (!LStat(path, facts)) return 0;
        if (!S_ISDIR(facts.st_mode)) return S_ISREG(facts.st_mode) ? qint64(facts.st_size) : 0;
        qint64 size = 0;
        for (const QString& child : ChildNames(path)) {
            if (ticks && !Tick(path)) return size;
            size += Size(JoinPath(path, child), ticks);
        }
        return size;
    }

    TClashAnswer Resolve(const QString& source, const QString& target) {
        if (AnswerAll) return AllAnswer;
        if (!Owner.AskClash) return TClashAnswer::Skip;
        const TClashChoice choice = Owner.AskClash(source, target);
        if (choice.ApplyToAll) {
            AnswerAll = true;
            AllAnswer = choice.Answer;
        }
        return choice.Answer;
    }

    // target names an item already: asks what to do. True to go on, with
    // target changed to a free name (keep both) or replace set; false when
    // the item is not to go there (skipped, cancelled, or in the way).
    bool Decide(const QString& source, QString& target, bool isDir, bool& replace) {
        switch (Resolve(source, target)) {
        case TClashAnswer::Replace:
            if (isDir != IsRealDir(target)) {
                Fail(source,
                     isDir ? TFileTransferTexts::tr("a file named \"%1\" is in the way").arg(target)
                           : TFileTransferTexts::tr("a folder named \"%1\" is in the way")
                                 .arg(target));
                return false;
            }
            replace = true;
            return true;
        case TClashAnswer::KeepBoth: {
            const QString folder = ParentPath(target);
            target = JoinPath(folder, FreeName(folder, FileNameOf(source), isDir));
            return true;
        }
        case TClashAnswer::Cancel:
            Result.Cancelled = true;
            return false;
        case TClashAnswer::Skip:
            break;
        }
        return false;
    }

    // An item left out before any of it was copied: its bytes count as done.
    bool LeftOut(const QString& source) {
        Done += Size(source, false);
        return false;
    }

    void Arrived(const QString& target, bool top) {
        ++Placed;
        if (top) Result.Created << target;
    }

    // Whether target is the very entry source (a folder reached again
    // through a link, or the same name in the same folder). A hard link
    // elsewhere is another entry of the same file and counts as a clash.
    static bool SameEntry(const QString& source, const struct stat& facts, const QString& folder,
                          const struct stat& there) {
        if (FileIdOf(there) != FileIdOf(facts)) return false;
        if (S_ISDIR(facts.st_mode)) return true;
        return FileIdOf(ParentPath(source), true) == FileIdOf(folder, true);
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
        const QString name = FileNameOf(source);
        QString target = JoinPath(folder, name);
        bool replace = false;
        struct stat there {};
        if (LStat(target, there)) {
            if (SameEntry(source, facts, folder, there)) {
                if (Move) return true; // already where it should go
                target = JoinPath(folder, FreeName(folder, name, isDir));
            } else if (!Decide(source, target, isDir, replace)) {
                return LeftOut(source);
            }
        }
        return isDir ? Folder(source, target, facts, replace, top)
                     : File(source, target, facts, replace, top);
    }

    bool Folder(const QString& source, QString target, const struct stat& facts, bool merge,
                bool top) {
        if (Move && !merge && Owner.RenameMoves) {
            for (;;) {
                const int error = RenameNoReplace(source, target);
                if (error == 0) {
                    Done += Size(target, false);
                    Arrived(target, top);
                    return true;
                }
                if (error == EXDEV) break;
                if (error != EEXIST && error != ENOTEMPTY) {
                    Fail(source, ErrnoText(error));
                    return false;
                }
                // Someone made the name since it was looked at.
                if (!Decide(source, target, true, merge)) return LeftOut(source);
                if (merge) break;
            }
        }
        bool made = false;
        while (!merge) {
            if (::mkdir(NativePath(target).constData(), 0700) == 0) {
                Arrived(target, top);
                made = true;
                break;
            }
            if (errno != EEXIST) {
                Fail(source, ErrnoText(errno));
                return false;
            }
            if (!Decide(source, target, true, merge)) return LeftOut(source);
        }
        if (merge && top) Result.Created << target;
        bool whole = true;
        for (const QString& child : ChildNames(source)) {
            whole = Item(JoinPath(source, child), target, false) && whole;
            if (Result.Cancelled) return false;
        }
        // As a file manager does: the folder's extended attributes and ACLs
        // (the default ACL among them) come last, so that they bear on
        // nothing made inside it by the copy, which keeps each file's own.
        // A folder merged into keeps its own.
        if (made && !KeepFolderAttributes(source, target)) whole = false;
        ::chmod(NativePath(target).constData(), facts.st_mode & 07777);
        if (Move && whole && ::rmdir(NativePath(source).constData()) != 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        return whole;
    }

    bool File(const QString& source, QString target, const struct stat& facts, bool replace,
              bool top) {
        const qint64 size = S_ISREG(facts.st_mode) ? qint64(facts.st_size) : 0;
        if (Move && Owner.RenameMoves) {
            switch (Put(source, target, replace, source, false)) {
            case TPut::Done:
                Done += size;
                Arrived(target, top);
                return true;
            case TPut::GaveUp:
                return false;
            case TPut::OtherFileSystem:
                break;
            }
        }
        const QString folder = ParentPath(target);
        const QString temporary =
            S_ISLNK(facts.st_mode) ? CopyLink(source, folder) : CopyData(source, folder, facts);
        if (temporary.isEmpty() || Put(temporary, target, replace, source, true) != TPut::Done)
            return false;
        Arrived(target, top);
        if (!Move) return true;
        // A move across file systems: the copy must be whole before the
        // original goes.
        struct stat arrived {};
        if (!LStat(target, arrived) || arrived.st_size != facts.st_size) {
            Fail(source, TFileTransferTexts::tr(
                             "the copy in \"%1\" has the wrong size; the original was kept")
                             .arg(target));
            return false;
        }
        if (::unlink(NativePath(source).constData()) != 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        return true;
    }

    enum class TPut { Done, GaveUp, OtherFileSystem };

    // Gives the item at from the name target: over the item there only when
    // replace, else only while nothing has the name; a name taken meanwhile
    // is asked about again. A temporary item of ours is removed when it
    // does not arrive; a source being moved stays where it is.
    TPut Put(const QString& from, QString& target, bool replace, const QString& source,
             bool temporary) {
        for (;;) {
            const int error = replace ? RenameOver(from, target) : RenameNoReplace(from, target);
            if (error == 0) return TPut::Done;
            if (error == EXDEV && !temporary) return TPut::OtherFileSystem;
            if (error != EEXIST) {
                Fail(source, ErrnoText(error));
                break;
            }
            if (!Decide(source, target, false, replace)) {
                // A copy's bytes were counted as they were copied.
                if (!temporary) LeftOut(source);
                break;
            }
        }
        if (temporary) ::unlink(NativePath(from).constData());
        return TPut::GaveUp;
    }

    void FailAttribute(const QString& source, const TAttributeCopy& attributes) {
        const QString reason = ErrnoText(attributes.Error);
        Fail(source,
             attributes.Name.empty()
                 ? TFileTransferTexts::tr("its extended attributes cannot be read: %1").arg(reason)
                 : TFileTransferTexts::tr("its extended attribute %1 cannot be copied: %2")
                       .arg(QString::fromStdString(attributes.Name), reason));
    }

    // Copies the extended attributes of the folder source onto the folder
    // target; false, with the failure noted, when one could not be kept.
    bool KeepFolderAttributes(const QString& source, const QString& target) {
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
        const int from = ::open(NativePath(source).constData(), flags);
        if (from < 0) {
            Fail(source, ErrnoText(errno));
            return false;
        }
        const int to = ::open(NativePath(target).constData(), flags);
        if (to < 0) {
            Fail(source, ErrnoText(errno));
            ::close(from);
            return false;
        }
        const TAttributeCopy attributes = CopyExtendedAttributes(from, to);
        ::close(to);
        ::close(from);
        if (attributes.Error == 0) return true;
        FailAttribute(source, attributes);
        return false;
    }

    // Makes a copy of the link source in folder under a temporary name;
    // empty when it cannot be made (a file system without links, say).
    QString CopyLink(const QString& source, const QString& folder) {
        QByteArray link(4096, '\0');
        const ssize_t length = ::readlink(NativePath(source).constData(), link.data(), link.size());
        if (length < 0) {
            Fail(source, ErrnoText(errno));
            return QString();
        }
        link.truncate(int(length));
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString temporary =
                JoinPath(folder, QLatin1String(TemporaryPrefix) +
                                     QString::number(QRandomGenerator::global()->generate(), 36));
            if (::symlink(link.constData(), NativePath(temporary).constData()) == 0)
                return temporary;
            if (errno != EEXIST) break;
        }
        Fail(source, ErrnoText(errno));
        return QString();
    }

    // Copies the data, extended attributes, mode and times of the regular
    // file source into a temporary file in folder, flushed to the disk;
    // empty on failure or cancel, with nothing left behind.
    QString CopyData(const QString& source, const QString& folder, const struct stat& facts) {
        if (!S_ISREG(facts.st_mode)) {
            Fail(source, TFileTransferTexts::tr("not a regular file"));
            return QString();
        }
        const int in = ::open(NativePath(source).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (in < 0) {
            Fail(source, ErrnoText(errno));
            return QString();
        }
        QByteArray name = NativePath(JoinPath(folder, QLatin1String(TemporaryPrefix))) + "XXXXXX";
        const int out = ::mkostemp(name.data(), O_CLOEXEC);
        if (out < 0) {
            Fail(source, ErrnoText(errno));
            ::close(in);
            return QString();
        }
        QByteArray buffer(int(ChunkSize), Qt::Uninitialized);
        int error = 0;
        for (;;) {
            const ssize_t n = ::read(in, buffer.data(), std::size_t(buffer.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || (n > 0 && !WriteAll(out, buffer.constData(), n))) {
                error = errno;
                break;
            }
            if (n == 0) break;
            Done += n;
            if (!Tick(source)) break;
        }
        if (error == 0 && !Result.Cancelled) {
            // The attributes before the mode: an ACL sets the group bits,
            // which the mode then sets to the same mask again.
            const TAttributeCopy attributes = CopyExtendedAttributes(in, out);
            const struct timespec times[2] = {facts.st_atim, facts.st_mtim};
            if (attributes.Error != 0) {
                FailAttribute(source, attributes);
                error = -1;
            } else if (::fchmod(out, facts.st_mode & 07777) != 0 || ::futimens(out, times) != 0 ||
                       ::fsync(out) != 0) {
                error = errno;
            }
        }
        if (::close(out) != 0 && error == 0) error = errno;
        ::close(in);
        if (error == 0 && !Result.Cancelled) return PathFromNative(name);
        if (error > 0) Fail(source, ErrnoText(error));
        ::unlink(name.constData());
        return QString();
    }
};

TTransferResult TFileTransfer::Run(const QStringList& sources, const QString& folder, bool move) {
    TRun run(*this, move);
    for (const QString& source : sources) {
        run.Total += run.Size(source, true);
        if (run.Result.Cancelled) break;
    }
    for (const QString& source : sources) {
        TSourceArrival arrival{source, TArrival::Nothing};
        struct stat facts {};
        if (run.Result.Cancelled) {
            // Not reached.
        } else if (LStat(source, facts) && S_ISDIR(facts.st_mode) &&
                   FolderOrAboveIs(folder, FileIdOf(facts))) {
            run.Fail(source, TFileTransferTexts::tr("a folder cannot be put into itself"));
        } else {
            const int before = run.Placed;
            const bool whole = run.Item(source, folder, true);
            arrival.Arrival = whole                 ? TArrival::Whole
                              : run.Placed > before ? TArrival::Part
                                                    : TArrival::Nothing;
        }
        run.Result.Sources.push_back(arrival);
    }
    return run.Result;
}

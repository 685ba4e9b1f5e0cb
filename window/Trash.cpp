/*
 * Moves paths to the trash or deletes them for good, one path at a time, so a failure on one does
 * not stop the rest. MoveToTrash sorts each path into trashed, not trashable or failed, and
 * DeletePermanently returns just the failures with the system's reason.
 */
#include "Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Removes path and everything below it; the first failure is returned.
bool Remove(const QString& path, QString& reason) {
    const QByteArray native = QFile::encodeName(path);
    struct stat facts {};
    // lstat looks at a symbolic link itself. A link to a folder therefore goes to unlink below,
    // and the folder it points to keeps its contents.
    if (::lstat(native.constData(), &facts) != 0) {
        reason = ErrnoText(errno);
        return false;
    }
    if (S_ISDIR(facts.st_mode)) {
        for (const QString& child : QDir(path).entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot)) {
            // The first failure ends the walk, but siblings removed before it stay removed.
            if (!Remove(path + QLatin1Char('/') + child, reason)) return false;
        }
        if (::rmdir(native.constData()) == 0) return true;
    } else if (::unlink(native.constData()) == 0) {
        return true;
    }
    reason = ErrnoText(errno);
    return false;
}

} // namespace

TTrashOutcome MoveToTrash(const QStringList& paths) {
    TTrashOutcome outcome;
    for (const QString& path : paths) {
        struct stat facts {};
        if (::lstat(QFile::encodeName(path).constData(), &facts) != 0) {
            outcome.Failures.push_back({path, ErrnoText(errno)});
            continue;
        }
        if (QFile::moveToTrash(path))
            outcome.Trashed << path;
        else
            outcome.NoTrash << path;
    }
    return outcome;
}

std::vector<TFileFailure> DeletePermanently(const QStringList& paths) {
    std::vector<TFileFailure> failures;
    for (const QString& path : paths) {
        QString reason;
        if (!Remove(path, reason)) failures.push_back({path, reason});
    }
    return failures;
}

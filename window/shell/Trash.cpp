/*
 * Deletes in two separate stages: MoveToTrash sorts paths into trashed, refused and failed, and
 * DeletePermanently removes whole trees through Remove. Neither asks the user, so the caller must
 * do so in between.
 */
#include "Trash.h"

#include "PosixPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes path and everything below it; the first failure is returned.
bool Remove(const QString& path, QString& reason) {
    struct stat facts {};
    if (!LStat(path, facts)) {
        reason = ErrnoText(errno);
        return false;
    }
    // A link to a folder is not a directory here, so it is unlinked and its target stays.
    if (S_ISDIR(facts.st_mode)) {
        // Children go first because rmdir takes only empty folders. The first failure stops the
        // walk, and what was already removed stays removed.
        for (const QString& child : ChildNames(path)) {
            if (!Remove(JoinPath(path, child), reason)) return false;
        }
        if (::rmdir(NativePath(path).constData()) == 0) return true;
    } else if (::unlink(NativePath(path).constData()) == 0) {
        return true;
    }
    reason = ErrnoText(errno);
    return false;
}

} // namespace

TTrashOutcome MoveToTrash(const QStringList& paths) {
    TTrashOutcome outcome;
    for (const QString& path : paths) {
        if (!PathExists(path)) {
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

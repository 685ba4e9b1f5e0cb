/*
 * Carries Qt path strings to the system calls: lookups encode through NativePath and use lstat.
 * After LStat returns false, errno holds the reason.
 */
#include "PosixPath.h"

#include "ErrnoMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray NativePath(const QString& path) {
    return QFile::encodeName(path);
}

bool LStat(const QString& path, struct stat& facts) {
    return ::lstat(NativePath(path).constData(), &facts) == 0;
}

bool PathExists(const QString& path) {
    struct stat facts {};
    return LStat(path, facts);
}

QString JoinPath(const QString& folder, const QString& name) {
    // The root ends in a slash already: / and etc give /etc.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString CleanAbsolutePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(ErrnoMessage(error));
}

#include "PosixPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>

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
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString CleanAbsolutePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

TFileId FileIdOf(const struct stat& facts) {
    return {facts.st_dev, facts.st_ino};
}

std::optional<TFileId> FileIdOf(const QString& path, bool follow) {
    struct stat facts {};
    const QByteArray name = NativePath(path);
    const int result =
        follow ? ::stat(name.constData(), &facts) : ::lstat(name.constData(), &facts);
    if (result != 0) return std::nullopt;
    return FileIdOf(facts);
}

bool FolderOrAboveIs(const QString& folder, const TFileId& id) {
    char* resolved = ::realpath(NativePath(folder).constData(), nullptr);
    if (resolved == nullptr) return false;
    QByteArray path(resolved);
    std::free(resolved);
    for (;;) {
        struct stat facts {};
        if (::stat(path.constData(), &facts) == 0 && FileIdOf(facts) == id) return true;
        if (path == "/") return false;
        const int slash = path.lastIndexOf('/');
        path.truncate(slash > 0 ? slash : 1);
    }
}

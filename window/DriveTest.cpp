/*
 * Finds out what kind of volume a folder lies on and decides from that whether settings may be
 * stored there. A volume that cannot be examined is refused.
 */
#include "DriveTest.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/statfs.h>
#include <sys/statvfs.h>

TVolumeFacts QueryVolume(const QString& folder) {
    TVolumeFacts facts;
    const QByteArray name = folder.toLocal8Bit();
    struct statvfs vfs {};
    if (::statvfs(name.constData(), &vfs) != 0) {
        // The early return leaves Examined unset and Reason with text such as "/x: No such file or
        // directory".
        facts.Reason =
            QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return facts;
    }
    // statvfs gives the read-only flag, but the file system type comes from statfs.
    struct statfs fs {};
    if (::statfs(name.constData(), &fs) != 0) {
        facts.Reason =
            QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return facts;
    }
    facts.Examined = true;
    facts.ReadOnly = (vfs.f_flag & ST_RDONLY) != 0;
    facts.FileSystemType = static_cast<unsigned long>(fs.f_type);
    return facts;
}

bool StorageAllowedOn(const TVolumeFacts& facts) {
    if (!facts.Examined || facts.ReadOnly) return false;
    // These two types are refused even when the mount is not flagged read-only.
    return facts.FileSystemType != Iso9660FileSystem && facts.FileSystemType != UdfFileSystem;
}

bool SettingsStorageAllowed(const QString& settingsFileName, const TVolumeQuery& query) {
    if (!query) return false;
    // The folder is asked about, not the file, because the file need not exist yet.
    return StorageAllowedOn(query(QFileInfo(settingsFileName).absolutePath()));
}

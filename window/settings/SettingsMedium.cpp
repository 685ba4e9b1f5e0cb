/*
 * Judges by the volume that holds the settings file whether it may be written.
 * SettingsStorageAllowed finds an existing folder and hands it to the query, and StorageAllowedOn
 * rules on the facts that come back.
 */
#include "window/settings/SettingsMedium.h"

#include "window/common/PosixPath.h"

#include <QFileInfo>

#include <cerrno>
#include <sys/statfs.h>
#include <sys/statvfs.h>

TVolumeFacts QueryVolume(const QString& folder) {
    TVolumeFacts facts;
    const QByteArray name = NativePath(folder);
    struct statvfs vfs {};
    struct statfs fs {};
    // The first failing call ends the test, so errno is its own. Examined is still false then,
    // which makes StorageAllowedOn refuse.
    if (::statvfs(name.constData(), &vfs) != 0 || ::statfs(name.constData(), &fs) != 0) {
        facts.Reason = QStringLiteral("%1: %2").arg(folder, ErrnoText(errno));
        return facts;
    }
    facts.Examined = true;
    facts.ReadOnly = (vfs.f_flag & ST_RDONLY) != 0;
    facts.FileSystemType = static_cast<unsigned long>(fs.f_type);
    return facts;
}

bool StorageAllowedOn(const TVolumeFacts& facts) {
    if (!facts.Examined || facts.ReadOnly) return false;
    return facts.FileSystemType != Iso9660FileSystem && facts.FileSystemType != UdfFileSystem;
}

bool SettingsStorageAllowed(const QString& settingsFileName, const TVolumeQuery& query) {
    // Calling an empty std::function would throw; without a query the answer is no.
    if (!query) return false;
    // A settings folder not made yet lies on the volume of the nearest
    // folder above it that exists.
    QString folder = QFileInfo(settingsFileName).absolutePath();
    while (!PathExists(folder) && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    return StorageAllowedOn(query(folder));
}

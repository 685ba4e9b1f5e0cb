/*
 * Works out where the settings file lies, makes the folders leading to it, and reads two MP3
 * values with their defaults. SettingsPlaceOf gathers the facts about the executable and the user,
 * and SettingsFileLocation decides from that struct, so it can be asked about a place other than
 * the running one.
 */
#include "window/settings/Settings.h"

#include "analysis/TagEncoding.h"
#include "window/common/PosixPath.h"
#include "window/settings/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folders of installed programs: nothing the user may keep belongs there.
const char* const SystemPrefixes[] = {"/usr", "/usr/local", "/opt"};

bool UnderSystemPrefix(const QString& path) {
    for (const char* prefix : SystemPrefixes) {
        const QString folder = QString::fromLatin1(prefix);
        // The added slash keeps "/usrdata/korvid" from counting as a path under "/usr".
        if (path == folder || path.startsWith(folder + QLatin1Char('/'))) return true;
    }
    return false;
}

} // namespace

QString SettingsFileNameFor(const QString& executablePath) {
    // Without a slash this is -1, so a bare file name works too: "korvid.bin" has its dot at 6,
    // beyond 0, and gives "korvid.ini".
    const int slash = executablePath.lastIndexOf(QLatin1Char('/'));
    const int dot = executablePath.lastIndexOf(QLatin1Char('.'));
    // The dot must lie inside the file name and not open it (".korvid").
    if (dot > slash + 1) return executablePath.left(dot) + QStringLiteral(".ini");
    return executablePath + QStringLiteral(".ini");
}

QString SettingsFileLocation(const TSettingsPlace& place) {
    // Cleaned before the prefix test, so that "/home/../usr/bin/korvid" is seen to lie under
    // "/usr".
    const QString path = QDir::cleanPath(place.ExecutablePath);
    if (place.FolderWritable && !UnderSystemPrefix(path)) return SettingsFileNameFor(path);
    // The XDG base directory rules ignore a relative $XDG_CONFIG_HOME.
    const QString config = QDir::isAbsolutePath(place.ConfigHome)
                               ? place.ConfigHome
                               : JoinPath(place.Home, QStringLiteral(".config"));
    const QString name = SettingsFileNameFor(QFileInfo(path).fileName());
    return QDir::cleanPath(JoinPath(JoinPath(config, QStringLiteral("korvid")), name));
}

TSettingsPlace SettingsPlaceOf(const QString& executablePath) {
    TSettingsPlace place;
    place.ExecutablePath = executablePath;
    const QByteArray folder = NativePath(QFileInfo(executablePath).absolutePath());
    place.FolderWritable = ::access(folder.constData(), W_OK) == 0;
    place.ConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    place.Home = QDir::homePath();
    return place;
}

bool MakeSettingsFolder(const QString& settingsFileName, QString* error) {
    const QString folder = QFileInfo(settingsFileName).absolutePath();
    QStringList missing;
    // Climbs until a folder exists. Prepending puts the outermost missing folder first, as mkdir
    // makes one level at a time.
    for (QString at = folder; !PathExists(at); at = QFileInfo(at).absolutePath()) {
        missing.prepend(at);
        // The root is its own parent, so the climb would never end without this.
        if (at == QLatin1String("/")) break;
    }
    for (const QString& make : missing) {
        // EEXIST is no failure: another process may have made the folder since the check above.
        if (::mkdir(NativePath(make).constData(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = QStringLiteral("%1: %2").arg(make, ErrnoText(errno));
            return false;
        }
    }
    return true;
}

int ReadDetectionPrecision(const TIniFile& ini) {
    // A missing key reads as empty text, which is no integer and so gives the default.
    const QString text = ini.ReadString(Settings::Mp3Section, Settings::DetectionPrecisionKey);
    return ParseIniInteger(text, Settings::DefaultDetectionPrecision);
}

QString ReadTagEncodingName(const TIniFile& ini) {
    const QString name = ini.ReadString(Settings::Mp3Section, Settings::TagEncodingKey).trimmed();
    return name.isEmpty() ? QString::fromLatin1(TTagEncoding::DefaultName) : name;
}

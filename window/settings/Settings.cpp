#include "Settings.h"

#include "IniFile.h"
#include "TagEncoding.h"

QString SettingsFileNameFor(const QString& executablePath) {
    const int slash = executablePath.lastIndexOf(QLatin1Char('/'));
    const int dot = executablePath.lastIndexOf(QLatin1Char('.'));
    // The dot must lie inside the file name and not open it (".korvid").
    if (dot > slash + 1) return executablePath.left(dot) + QStringLiteral(".ini");
    return executablePath + QStringLiteral(".ini");
}

int ReadDetectionPrecision(const TIniFile& ini) {
    const QString text = ini.ReadString(Settings::Mp3Section, Settings::DetectionPrecisionKey);
    return ParseIniInteger(text, Settings::DefaultDetectionPrecision);
}

QString ReadTagEncodingName(const TIniFile& ini) {
    const QString name = ini.ReadString(Settings::Mp3Section, Settings::TagEncodingKey).trimmed();
    return name.isEmpty() ? QString::fromLatin1(TTagEncoding::DefaultName) : name;
}

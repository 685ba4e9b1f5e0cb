#pragma once

#include <QString>

class TIniFile;

// The names of what this program keeps in its settings file.
namespace Settings {
inline const QString Mp3Section = QStringLiteral("MP3");
inline const QString DetectionPrecisionKey = QStringLiteral("FileDetectionPrecision");
inline const QString TagEncodingKey = QStringLiteral("TagEncoding");
inline const QString MainFormSection = QStringLiteral("main form");
inline const QString BarManagerSection = QStringLiteral("BarManager");
constexpr int DefaultDetectionPrecision = 2048;
} // namespace Settings

// The settings file of an executable: its path with the extension replaced
// by ".ini", or ".ini" appended when the file name has no extension
// (/usr/bin/korvid gives /usr/bin/korvid.ini). A dot that starts the file
// name or sits in a folder name is no extension.
QString SettingsFileNameFor(const QString& executablePath);

// "MP3" / "FileDetectionPrecision" of ini, read as ParseIniInteger does;
// 2048 when the key is missing or is no integer. The value is not checked
// against any range: the analysis takes what the user wrote.
int ReadDetectionPrecision(const TIniFile& ini);

// "MP3" / "TagEncoding" of ini: the name of the code page that ID3v1 texts
// are read and written in, blanks around it dropped; "ISO-8859-1" when the
// key is missing or empty. Whether iconv knows the name is for the caller
// to find out.
QString ReadTagEncodingName(const TIniFile& ini);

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
// File › Recent Folders: keys Folder1 (the latest) to Folder10, each a
// folder's bytes in the escaped form of RecentFolders.h.
inline const QString RecentFoldersSection = QStringLiteral("Recent Folders");
// The dialogs' last choices (RememberedChoices.h).
inline const QString BatchSection = QStringLiteral("Batch");
inline const QString ExportSection = QStringLiteral("Export");
constexpr int DefaultDetectionPrecision = 2048;
} // namespace Settings

// The settings file of an executable: its path with the extension replaced
// by ".ini", or ".ini" appended when the file name has no extension
// (/usr/bin/korvid gives /usr/bin/korvid.ini). A dot that starts the file
// name or sits in a folder name is no extension.
QString SettingsFileNameFor(const QString& executablePath);

// What decides where a copy of the program keeps its settings.
struct TSettingsPlace {
    QString ExecutablePath;     // the running executable, absolute, links resolved
    bool FolderWritable = true; // whether the user may write the executable's folder
    QString ConfigHome;         // $XDG_CONFIG_HOME as set, possibly empty or relative
    QString Home;               // the user's home folder
};

// The settings file of a copy of the program. A copy run from a folder of
// its own that the user can write keeps it beside itself
// (SettingsFileNameFor). A copy installed under a system prefix (/usr,
// /usr/local, /opt), or in a folder the user cannot write, keeps it in
// $XDG_CONFIG_HOME/korvid/ (~/.config/korvid/ when that is unset or not an
// absolute path), named after the executable: /usr/bin/korvid uses
// ~/.config/korvid/korvid.ini.
QString SettingsFileLocation(const TSettingsPlace& place);

// The place of the executable at executablePath for the user running this
// process: whether they may write its folder, and their environment.
TSettingsPlace SettingsPlaceOf(const QString& executablePath);

// Makes the folders on the way to settingsFileName that are missing, open
// to their owner only; false with the reason in *error when one cannot be
// made.
bool MakeSettingsFolder(const QString& settingsFileName, QString* error);

// "MP3" / "FileDetectionPrecision" of ini, read as ParseIniInteger does;
// 2048 when the key is missing or is no integer. The value is not checked
// against any range: the analysis takes what the user wrote.
int ReadDetectionPrecision(const TIniFile& ini);

// "MP3" / "TagEncoding" of ini: the name of the code page that ID3v1 texts
// are read and written in, blanks around it dropped; "ISO-8859-1" when the
// key is missing or empty. Whether iconv knows the name is for the caller
// to find out.
QString ReadTagEncodingName(const TIniFile& ini);

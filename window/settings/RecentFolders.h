#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

class TIniFile;

// The folders of File › Recent Folders, newest first, as the file system
// names them: a folder copied from an old disc may have a name that is not
// UTF-8, and it must lead back to that very folder.

constexpr int RecentFolderCount = 10;

// A path's bytes as text an INI file holds and gives back unchanged: UTF-8
// characters stand as they are; "%", control characters, a blank at either
// end (INI readers drop those) and every byte that is not UTF-8 are written
// as "%" and two hexadecimal digits. "/m/caf\xe9 " becomes "/m/caf%E9%20".
QString EscapedPathBytes(const QByteArray& bytes);
// The inverse; a "%" not followed by two hexadecimal digits stands for
// itself, so a value typed by hand still means something.
QByteArray PathBytesFromEscaped(const QString& text);

// folders with folder put first: an earlier entry for it goes (a trailing
// "/" does not make another folder), and the list keeps the newest
// RecentFolderCount.
QByteArrayList WithRecentFolder(const QByteArrayList& folders, const QByteArray& folder);

// The list in the settings (section "Recent Folders", keys Folder1 ...),
// newest first; empty or repeated entries are left out.
QByteArrayList ReadRecentFolders(const TIniFile& ini);
// Replaces the section by folders.
void WriteRecentFolders(TIniFile& ini, const QByteArrayList& folders);

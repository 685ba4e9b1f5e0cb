#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TShellList;

// Small helpers over real files in temporary folders.

// Writes data to path; false when the file cannot be written.
bool WriteTestFile(const QString& path, const QByteArray& data = "x");
// The file's bytes, or "<missing>" when it cannot be read.
QByteArray ReadTestFile(const QString& path);
// The names in folder, hidden ones included, sorted by name.
QStringList FolderNames(const QString& folder);
// The names the list shows, sorted.
QStringList ShownNames(const TShellList& list);

#pragma once

#include "AudioFixtures.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TShellList;

// Small helpers over real files in temporary folders.

// Writes data to path; false when the file cannot be written.
bool WriteTestFile(const QString& path, const QByteArray& data = "x");
// Writes data to path and fails the running test, naming the path, when
// the file cannot be written.
void MustWriteTestFile(const QString& path, const QByteArray& data = "x");
// The file's bytes, or "<missing>" when it cannot be read.
QByteArray ReadTestFile(const QString& path);

// Writes bytes to path.
bool WriteFileBytes(const QString& path, const fixtures::Bytes& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// The same at a path given as the file system's bytes, for names that are
// not UTF-8 (QFile cannot spell them).
bool WriteRawFile(const QByteArray& path, const fixtures::Bytes& bytes);
QByteArray ReadRawFile(const QByteArray& path);
// The last 128 bytes of the file (its ID3v1 block, if it has one).
QByteArray LastBlock(const QString& path);

// The names in folder, hidden ones included, sorted by name.
QStringList FolderNames(const QString& folder);
// The names the list shows, sorted.
QStringList ShownNames(const TShellList& list);

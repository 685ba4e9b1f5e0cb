#pragma once

#include <QString>

#include <functional>

// What the drive test needs to know about the file system that holds a
// folder.
struct TVolumeFacts {
    bool Examined = false;            // false: the folder could not be examined
    bool ReadOnly = false;            // mounted read-only (ST_RDONLY)
    unsigned long FileSystemType = 0; // f_type of statfs
    QString Reason;                   // why it could not be examined
};

// Examines the file system of a folder. The window takes one as a parameter
// so that tests can answer for every kind of medium.
using TVolumeQuery = std::function<TVolumeFacts(const QString& folder)>;

// The query of this system: statvfs for the read-only flag, statfs for the
// file system type.
TVolumeFacts QueryVolume(const QString& folder);

// File system types of optical discs, on which nothing is ever written.
constexpr unsigned long Iso9660FileSystem = 0x9660;
constexpr unsigned long UdfFileSystem = 0x15013346;

// Whether settings may be stored on a volume: not when it could not be
// examined, is mounted read-only, or is an optical disc (ISO 9660 or UDF).
bool StorageAllowedOn(const TVolumeFacts& facts);

// The drive test: whether settings may be written beside settingsFileName,
// judged by the volume of the folder that holds it (or, while that folder
// is not made yet, of the nearest folder above it).
bool SettingsStorageAllowed(const QString& settingsFileName, const TVolumeQuery& query);

#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The small POSIX steps that the shell verbs share: paths in the file
// system's encoding, lstat, joined and cleaned paths, and errno as words.

// The path as the system calls take it.
QByteArray NativePath(const QString& path);

// lstat: a symbolic link counts as itself, whether or not it dangles.
bool LStat(const QString& path, struct stat& facts);

// Whether anything, a dangling link included, has the path.
bool PathExists(const QString& path);

// name inside folder, with one "/" between them.
QString JoinPath(const QString& folder, const QString& name);

// The absolute path with "." and ".." parts and repeated "/" resolved as
// text (links are not followed).
QString CleanAbsolutePath(const QString& path);

// The system's message for an errno value (the analysis library's
// ErrnoMessage, as a QString).
QString ErrnoText(int error);

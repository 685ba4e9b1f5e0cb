#pragma once

#include <QByteArray>
#include <QString>

// File systems that a test mounts for itself: a second volume for the
// trash, a full one for a failing write, a mount that comes and goes. The
// test program takes a mount namespace of its own first, so its mounts end
// with it and no one else ever sees them.

// Call first thing in main, while the process has a single thread. Returns
// empty, or why the machine refuses (tests that mount then skip).
QString UseOwnMounts();

// A file system of type mounted on the existing folder for as long as this
// lives. Active() is false, with the reason, when it could not be mounted.
class TScopedMount {
public:
    TScopedMount(const QString& folder, const char* type, const QByteArray& options = {});
    ~TScopedMount();
    TScopedMount(const TScopedMount&) = delete;
    TScopedMount& operator=(const TScopedMount&) = delete;

    bool Active() const { return Reason.isEmpty(); }
    QString Reason;

private:
    QByteArray Folder;
};

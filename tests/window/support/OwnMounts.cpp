#include "OwnMounts.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

// Set once by UseOwnMounts, before any test runs: mounting is only safe in
// a namespace of the test's own.
QString& Refusal() {
    static QString refusal = QStringLiteral("the test did not ask for mounts of its own");
    return refusal;
}

} // namespace

QString UseOwnMounts() {
    if (::unshare(CLONE_NEWNS) != 0)
        Refusal() = QStringLiteral("cannot make a mount namespace: %1").arg(strerror(errno));
    // Without this a mount could still propagate to the rest of the system.
    else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        Refusal() = QStringLiteral("cannot make the mounts private: %1").arg(strerror(errno));
    else
        Refusal().clear();
    return Refusal();
}

TScopedMount::TScopedMount(const QString& folder, const char* type, const QByteArray& options)
    : Folder(QFile::encodeName(folder)) {
    if (!Refusal().isEmpty()) {
        Reason = Refusal();
        return;
    }
    if (::mount("korvid-test", Folder.constData(), type, MS_NOSUID | MS_NODEV,
                options.isEmpty() ? nullptr : options.constData()) != 0)
        Reason = QStringLiteral("cannot mount a %1 on %2: %3")
                     .arg(QLatin1String(type), folder, QString::fromLocal8Bit(strerror(errno)));
}

TScopedMount::~TScopedMount() {
    if (Active()) ::umount2(Folder.constData(), MNT_DETACH);
}

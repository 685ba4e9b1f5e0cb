#include "window/files/Trash.h"

#include "window/common/PosixPath.h"

// GIO names a member "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QCoreApplication>

#include <cerrno>

namespace {

// The texts of this file, translated in a context of their own.
struct TTrashTexts {
    Q_DECLARE_TR_FUNCTIONS(TTrash)
};

// GIO's own reason; a file of the local file system never needs GVfs, so
// the local VFS is asked directly and no desktop service can hold us up.
bool Trash(const QString& path, QString& reason) {
    GFile* file = g_vfs_get_file_for_path(g_vfs_get_local(), NativePath(path).constData());
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error);
    if (!trashed) {
        reason = error != nullptr ? QString::fromUtf8(error->message)
                                  : TTrashTexts::tr("the trash refused it");
        g_clear_error(&error);
    }
    g_object_unref(file);
    return trashed;
}

} // namespace

QString HomeTrashFolder() {
    return JoinPath(PathFromNative(g_get_user_data_dir()), QStringLiteral("Trash"));
}

TTrashOutcome MoveToTrash(const QStringList& paths,
                          const std::function<bool(const QString& item)>& tick) {
    TTrashOutcome outcome;
    // GLib takes $XDG_DATA_HOME as it stands; a relative one would put the
    // home trash below whatever folder the program was started in.
    const QString homeTrash = HomeTrashFolder();
    const bool homeTrashUsable = homeTrash.startsWith(QLatin1Char('/'));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        if (tick && !tick(path)) {
            outcome.Untouched = paths.mid(i);
            break;
        }
        struct stat facts {};
        if (!LStat(path, facts)) {
            outcome.Failures.push_back({path, ErrnoText(errno)});
            continue;
        }
        if (!homeTrashUsable) {
            outcome.NoTrash.push_back(
                {path, TTrashTexts::tr("the trash folder \"%1\" is not an absolute path")
                           .arg(homeTrash)});
            continue;
        }
        QString reason;
        if (Trash(path, reason))
            outcome.Trashed << path;
        else
            outcome.NoTrash.push_back({path, reason});
    }
    return outcome;
}

/*
 * Adds up the files, folders and bytes of one or several paths and describes them in text. The
 * paths are walked in turn into one shared result, while their types and parent folders are
 * collected without repeats. Date, permissions and owner are filled in only for a single path.
 * When the tick callback returns false, the walk ends and the result holds just the counts reached
 * so far.
 */
#include "FileProperties.h"

#include "PosixPath.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QObject>

#include <sys/stat.h>

namespace {

QString PermissionText(mode_t mode) {
    static const char Letters[] = "rwxrwxrwx";
    QString text;
    // Bit 0 tests 0400, the owner's read bit, and bit 8 tests 0001: mode 0644 gives "rw-r--r--".
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400 >> bit)) ? QLatin1Char(Letters[bit]) : QLatin1Char('-');
    return text;
}

// Counts the item and what lies below it; false when tick stopped it.
bool Count(const QFileInfo& info, TFileProperties& facts,
           const std::function<bool(qint64, const QString&)>& tick, qint64& counted) {
    // QFileInfo's isDir and size follow links, so links are sorted out first: one counts as a file
    // of no size, even when it leads to a folder.
    if (info.isSymLink()) {
        ++facts.Files;
        return true;
    }
    if (!info.isDir()) {
        ++facts.Files;
        facts.Size += info.size();
        return true;
    }
    ++facts.Folders;
    // Without FollowSymlinks the iterator does not descend into linked folders, so a link back to
    // a parent cannot make the walk endless.
    QDirIterator it(info.absoluteFilePath(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // The counter runs on across all paths of one gathering; the tick hears of entries below a
        // folder, not of the given paths themselves.
        if (tick && !tick(++counted, it.path())) return false;
        const QFileInfo below = it.fileInfo();
        if (below.isDir() && !below.isSymLink()) {
            ++facts.Folders;
        } else {
            ++facts.Files;
            if (!below.isSymLink()) facts.Size += below.size();
        }
    }
    return true;
}

QString TypeOf(const QFileInfo& info) {
    if (info.isSymLink()) return QObject::tr("Link to %1").arg(info.symLinkTarget());
    if (info.isDir()) return QObject::tr("Folder");
    return QMimeDatabase().mimeTypeForFile(info).comment();
}

} // namespace

TFileProperties GatherProperties(const QStringList& paths,
                                 const std::function<bool(qint64, const QString&)>& tick) {
    TFileProperties facts;
    QStringList types;
    QStringList locations;
    QList<QFileInfo> infos;
    qint64 counted = 0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        infos << info;
        if (!Count(info, facts, tick, counted)) return facts;
        const QString type = TypeOf(info);
        if (!types.contains(type)) types << type;
        const QString location = info.absolutePath();
        if (!locations.contains(location)) locations << location;
    }
    facts.Location = locations.join(QStringLiteral(", "));
    facts.Type = types.size() == 1 ? types.first() : QObject::tr("Several types");
    // An empty list takes this way too and is named as 0 items.
    if (paths.size() != 1) {
        facts.Name = QObject::tr("%1 items").arg(paths.size());
        return facts;
    }
    // The QFileInfo of the loop keeps what it has read of the item.
    const QFileInfo& info = infos.first();
    facts.Name = info.fileName();
    facts.Modified = info.lastModified();
    struct stat st {};
    if (LStat(paths.first(), st)) facts.Permissions = PermissionText(st.st_mode);
    facts.Owner = QStringLiteral("%1:%2").arg(info.owner(), info.group());
    return facts;
}

QString SizeText(qint64 size) {
    const QLocale locale;
    const QString bytes = QObject::tr("%1 bytes").arg(locale.toString(size));
    // Below 1024 the short form would only repeat the byte count; 1536 gives its bytes followed by
    // 1.5 KiB in brackets, written as the locale does.
    if (size < 1024) return bytes;
    return QStringLiteral("%1 (%2)").arg(
        bytes, locale.formattedDataSize(size, 1, QLocale::DataSizeIecFormat));
}

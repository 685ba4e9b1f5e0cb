/*
 * Packs file paths into clipboard data and reads them back. Writing offers the same paths in a
 * GNOME format, as a URI list with KDE's cut mark, and as text. Reading tries these in that order
 * and takes the first that yields a local path. URIs carry a name's bytes percent-encoded, so
 * names that are not UTF-8 survive.
 */
#include "window/files/FileClipboard.h"

#include "window/common/PosixPath.h"

#include <QMimeData>
#include <QUrl>

namespace {

const QString UriListType = QStringLiteral("text/uri-list");
const QString GnomeType = QStringLiteral("x-special/gnome-copied-files");
const QString KdeCutType = QStringLiteral("application/x-kde-cutselection");

QList<QByteArray> SplitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        lines << line;
    }
    return lines;
}

// A local path from one line: a file URI or an absolute path. A URI's
// escaped bytes are the name's own, UTF-8 or not.
QString LocalPath(const QByteArray& line) {
    if (line.startsWith('/')) return PathFromNative(line);
    const QUrl url(QString::fromUtf8(line), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()) return QString();
    const QString host = url.host();
    // With another host in the URI, Qt's own conversion keeps it, as "//host/path".
    if (!host.isEmpty() && host != QLatin1String("localhost")) return url.toLocalFile();
    // Taking the path still encoded and decoding it to bytes keeps "%E9" as the single byte E9;
    // decoding it as UTF-8 would lose it.
    return PathFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QStringList LocalPaths(const QList<QByteArray>& lines) {
    QStringList paths;
    for (const QByteArray& line : lines) {
        // A URI list may hold comment lines starting with "#", and a final line break leaves an
        // empty line.
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString path = LocalPath(line);
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

} // namespace

// The caller owns the returned object until it hands it on.
QMimeData* MakeFileMimeData(const QStringList& paths, bool cut) {
    QByteArray uris;
    QByteArray gnome = cut ? "cut" : "copy";
    QStringList shown;
    for (const QString& path : paths) {
        const QByteArray uri = FileUri(path);
        uris += uri + "\r\n";
        gnome += '\n' + uri;
        shown << ShownPath(path);
    }
    auto* data = new QMimeData;
    data->setData(UriListType, uris);
    data->setData(GnomeType, gnome);
    data->setData(KdeCutType, cut ? "1" : "0");
    data->setText(shown.join(QLatin1Char('\n')));
    return data;
}

QByteArray FileUri(const QString& path) {
    return "file://" + NativePath(path).toPercentEncoding("/");
}

QUrl FileUrl(const QString& path) {
    // Paths in UTF-8 take Qt's own road, which the desktop's services know.
    if (NativePath(path) == path.toUtf8()) return QUrl::fromLocalFile(path);
    return QUrl::fromEncoded(FileUri(path), QUrl::StrictMode);
}

QStringList ParseUriList(const QByteArray& text) {
    return LocalPaths(SplitLines(text));
}

TClipboardFiles ReadFileMimeData(const QMimeData* data) {
    TClipboardFiles files;
    if (data == nullptr) return files;
    if (data->hasFormat(GnomeType)) {
        QList<QByteArray> lines = SplitLines(data->data(GnomeType));
        if (!lines.isEmpty()) {
            // The first line names the operation; anything but "cut" counts as a copy.
            files.Cut = lines.takeFirst().trimmed() == "cut";
            files.Paths = LocalPaths(lines);
            if (!files.Paths.isEmpty()) return files;
        }
    }
    if (data->hasFormat(UriListType)) {
        files.Paths = ParseUriList(data->data(UriListType));
        // Without KDE's mark the data is empty, which means a copy.
        files.Cut = data->data(KdeCutType).startsWith('1');
        if (!files.Paths.isEmpty()) return files;
    }
    // A format tried above may have set Cut without yielding a path; plain text is always a copy.
    files.Cut = false;
    files.Paths = data->hasText() ? LocalPaths(SplitLines(data->text().toUtf8())) : QStringList();
    return files;
}

bool HoldsFiles(const QMimeData* data) {
    return !ReadFileMimeData(data).Paths.isEmpty();
}

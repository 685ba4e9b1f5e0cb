/*
 * Puts a list of files into clipboard data in several formats and reads such data back, together
 * with whether the files were cut or copied. Reading tries the GNOME format, then the URI list,
 * then plain text, and stops at the first that yields a local path.
 */
#include "FileClipboard.h"

#include <QMimeData>
#include <QUrl>

namespace {

const QString UriListType = QStringLiteral("text/uri-list");
const QString GnomeType = QStringLiteral("x-special/gnome-copied-files");
const QString KdeCutType = QStringLiteral("application/x-kde-cutselection");

QStringList SplitLines(const QByteArray& text) {
    QStringList lines;
    for (QByteArray line : text.split('\n')) {
        // URI lists end their lines with CR LF. The empty piece after the last line break is
        // skipped later by LocalPaths.
        if (line.endsWith('\r')) line.chop(1);
        lines << QString::fromUtf8(line);
    }
    return lines;
}

// A local path from one line: a file URI or an absolute path.
QString LocalPath(const QString& line) {
    if (line.startsWith(QLatin1Char('/'))) return line;
    const QUrl url(line, QUrl::StrictMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
}

QStringList LocalPaths(const QStringList& lines) {
    QStringList paths;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString path = LocalPath(line);
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

} // namespace

QMimeData* MakeFileMimeData(const QStringList& paths, bool cut) {
    QByteArray uris;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QString& path : paths) {
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        uris += uri + "\r\n";
        gnome += '\n' + uri;
    }
    // Made without a parent, so it belongs to the caller.
    auto* data = new QMimeData;
    data->setData(UriListType, uris);
    data->setData(GnomeType, gnome);
    data->setData(KdeCutType, cut ? "1" : "0");
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

QStringList ParseUriList(const QByteArray& text) {
    return LocalPaths(SplitLines(text));
}

TClipboardFiles ReadFileMimeData(const QMimeData* data) {
    TClipboardFiles files;
    if (data == nullptr) return files;
    if (data->hasFormat(GnomeType)) {
        QStringList lines = SplitLines(data->data(GnomeType));
        if (!lines.isEmpty()) {
            // The action line must be taken off before the rest is read as paths.
            files.Cut = lines.takeFirst().trimmed() == QLatin1String("cut");
            files.Paths = LocalPaths(lines);
            if (!files.Paths.isEmpty()) return files;
        }
    }
    if (data->hasFormat(UriListType)) {
        files.Paths = ParseUriList(data->data(UriListType));
        // When the KDE format is absent its data is empty, and the files count as copied.
        files.Cut = data->data(KdeCutType).startsWith('1');
        if (!files.Paths.isEmpty()) return files;
    }
    // A format tried above may have set Cut without yielding a path; plain text says nothing of
    // cutting.
    files.Cut = false;
    files.Paths =
        data->hasText() ? LocalPaths(data->text().split(QLatin1Char('\n'))) : QStringList();
    return files;
}

bool HoldsFiles(const QMimeData* data) {
    // Parses the data instead of asking for its formats, so a list of web links alone does not
    // count as files.
    return !ReadFileMimeData(data).Paths.isEmpty();
}

#include "window/shell/LocationPath.h"

#include "window/common/PosixPath.h"

namespace {

// The path of a "file:" URL, its escapes turned back into the bytes they
// stand for; a host other than "localhost" names no local file.
QString UrlPath(const QString& url) {
    QString rest = url.mid(5); // after "file:"
    if (rest.startsWith(QLatin1String("//"))) {
        rest = rest.mid(2);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString host = slash < 0 ? rest : rest.left(slash);
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return QString();
        rest = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
    }
    return PathFromNative(QByteArray::fromPercentEncoding(rest.toUtf8()));
}

} // namespace

QString ResolveLocation(const QString& typed, const QString& folder, const QString& home) {
    QString path = typed.trimmed();
    if (path.isEmpty()) return QString();
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        path = UrlPath(path);
        if (path.isEmpty()) return QString();
    } else if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        path = home + path.mid(1);
    }
    if (!path.startsWith(QLatin1Char('/'))) path = JoinPath(folder, path);
    return CleanAbsolutePath(path);
}

/*
 * Keeps the recent folders list and turns folder names between raw bytes and INI text. Reading
 * decodes the stored values and passes them one by one through WithRecentFolder, so the rules on
 * repeats, trailing slashes and length are applied there too. Writing replaces the section and
 * numbers the entries from 1.
 */
#include "window/settings/RecentFolders.h"

#include "window/common/PosixPath.h"
#include "window/settings/IniFile.h"
#include "window/settings/Settings.h"

namespace {

QString FolderKey(int number) {
    return QStringLiteral("Folder%1").arg(number);
}

QByteArray WithoutTrailingSlash(QByteArray folder) {
    // The size check keeps the root: "/music//" becomes "/music", but "/" stays "/".
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

void AppendEscaped(QString& text, uint byte) {
    text += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

QString EscapedPathBytes(const QByteArray& bytes) {
    // The lossless form holds each byte that is not UTF-8 as a lone
    // surrogate U+DC80 + (byte - 0x80): those are the bytes to escape.
    const QString lossless = PathFromNative(bytes);
    QString text;
    text.reserve(lossless.size());
    for (qsizetype i = 0; i < lossless.size(); ++i) {
        const QChar c = lossless.at(i);
        const char16_t u = c.unicode();
        const bool atEnd = i == 0 || i == lossless.size() - 1;
        // A low surrogate after a high one is half of a real character and must stay: U+1F4C0 is
        // D83D DCC0, and DCC0 lies in the tested range. A lone DCE9 less DC00 gives E9, written
        // "%E9".
        if (u >= 0xDC80 && u <= 0xDCFF && !(i > 0 && lossless.at(i - 1).isHighSurrogate()))
            AppendEscaped(text, u - 0xDC00);
        else if (u < 0x20 || u == 0x7F || u == '%' || (u == ' ' && atEnd))
            AppendEscaped(text, u);
        else
            text += c;
    }
    return text;
}

QByteArray PathBytesFromEscaped(const QString& text) {
    QByteArray bytes;
    QString run; // characters since the last escape, as UTF-8 at the end
    const auto flush = [&] {
        bytes += run.toUtf8();
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size()) {
            const int high = HexValue(text.at(i + 1));
            const int low = HexValue(text.at(i + 2));
            if (high >= 0 && low >= 0) {
                // The text before the escape goes out first to keep the order. The escaped byte is
                // added raw, since alone it may not be UTF-8.
                flush();
                bytes += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        run += text.at(i);
    }
    flush();
    return bytes;
}

QByteArrayList WithRecentFolder(const QByteArrayList& folders, const QByteArray& folder) {
    const QByteArray first = WithoutTrailingSlash(folder);
    QByteArrayList result;
    if (!first.isEmpty()) result << first;
    for (const QByteArray& other : folders) {
        if (result.size() >= RecentFolderCount) break;
        const QByteArray entry = WithoutTrailingSlash(other);
        if (!entry.isEmpty() && !result.contains(entry)) result << entry;
    }
    return result;
}

QByteArrayList ReadRecentFolders(const TIniFile& ini) {
    QByteArrayList folders;
    // Each folder read goes to the front, so the oldest is read first and Folder1, read last, ends
    // up on top.
    for (int number = RecentFolderCount; number >= 1; --number) {
        const QString value =
            ini.ReadString(Settings::RecentFoldersSection, FolderKey(number)).trimmed();
        if (!value.isEmpty()) folders = WithRecentFolder(folders, PathBytesFromEscaped(value));
    }
    return folders;
}

void WriteRecentFolders(TIniFile& ini, const QByteArrayList& folders) {
    // Without this, a list shrunk from ten folders to three would leave Folder4 to Folder10
    // behind.
    ini.EraseSection(Settings::RecentFoldersSection);
    for (int i = 0; i < folders.size() && i < RecentFolderCount; ++i)
        ini.WriteString(Settings::RecentFoldersSection, FolderKey(i + 1),
                        EscapedPathBytes(folders[i]));
}

/*
 * Carries file names between the bytes of the system calls and QString without loss, and builds
 * the path and file queries on top of that. SequenceLength decides which bytes are text;
 * PathFromNative holds each other byte as a lone surrogate, and NativePath uses IsEscape to find
 * those and turn them back. Functions that ask the file system encode through NativePath just
 * before the call, while joining, cleaning and splitting work on the text form. Nothing is cached,
 * so each query reflects the file system at that moment.
 */
#include "window/common/PosixPath.h"

#include "analysis/ErrnoMessage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {

constexpr char16_t EscapeBase = 0xDC00; // a byte b >= 0x80 is kept as EscapeBase + b

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes[at], or 0 when the byte
// there does not start one. Overlong forms, surrogates and values above
// U+10FFFF are not valid.
int SequenceLength(const unsigned char* bytes, int size, int at) {
    // The lead byte fixes the length and gives the top bits of the value. C0 and C1 could only
    // start overlong two-byte forms, and F5 and above would pass U+10FFFF, so they are refused
    // here.
    const unsigned char lead = bytes[at];
    if (lead < 0x80) return 1;
    int length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes counts as invalid, which also keeps the loop
    // below inside the buffer.
    if (at + length > size) return 0;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[at + i])) return 0;
        value = (value << 6) | (bytes[at + i] & 0x3F);
    }
    // The lead alone does not rule these out: E0 80 AF has the right shape but decodes to 0x2F,
    // below the 0x800 that three bytes must reach, and ED A0 80 decodes to the surrogate 0xD800.
    if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) ||
        (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return length;
}

// The range check alone is not enough: U+1F480 is stored as D83D DC80, and its second half looks
// just like the escape for byte 0x80. The unit before it tells them apart.
bool IsEscape(const QChar* text, int at) {
    const char16_t c = text[at].unicode();
    if (c < EscapeBase + 0x80 || c > EscapeBase + 0xFF) return false;
    // A low surrogate after a high one is half of a real character.
    return at == 0 || !text[at - 1].isHighSurrogate();
}

} // namespace

bool IsUtf8(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = int(bytes.size());
    for (int at = 0; at < size;) {
        const int length = SequenceLength(data, size, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

QString PathFromNative(const QByteArray& bytes) {
    if (IsUtf8(bytes)) return QString::fromUtf8(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = int(bytes.size());
    QString path;
    path.reserve(size);
    for (int at = 0; at < size;) {
        const int length = SequenceLength(data, size, at);
        if (length == 0) {
            // Only one byte is consumed, so decoding picks up again at the very next one: 61 FF 62
            // becomes "a", U+DCFF, "b".
            path += QChar(char16_t(EscapeBase + data[at]));
            ++at;
        } else {
            path += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        }
    }
    return path;
}

QByteArray NativePath(const QString& path) {
    const QChar* text = path.constData();
    const int size = int(path.size());
    bool escaped = false;
    for (int at = 0; at < size && !escaped; ++at)
        escaped = IsEscape(text, at);
    if (!escaped) return path.toUtf8();
    QByteArray bytes;
    bytes.reserve(size);
    int start = 0;
    for (int at = 0; at < size; ++at) {
        if (!IsEscape(text, at)) continue;
        // The text since the last escape is encoded as one run, so surrogate pairs inside it stay
        // whole; then the escape gives back its single byte, U+DCFF becoming FF.
        bytes += QStringView(text + start, at - start).toUtf8();
        bytes += char(text[at].unicode() - EscapeBase);
        start = at + 1;
    }
    bytes += QStringView(text + start, size - start).toUtf8();
    return bytes;
}

QString ShownPath(const QString& path) {
    QString shown = path;
    for (int at = 0; at < shown.size(); ++at)
        if (IsEscape(shown.constData(), at)) shown[at] = QChar::ReplacementCharacter;
    return shown;
}

QString EscapedBytes(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well (\x5C), so a backslash in the result always begins an
        // escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x") +
                    QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return text;
}

bool LStat(const QString& path, struct stat& facts) {
    return ::lstat(NativePath(path).constData(), &facts) == 0;
}

bool PathExists(const QString& path) {
    struct stat facts {};
    return LStat(path, facts);
}

bool IsFolder(const QString& path) {
    struct stat facts {};
    return ::stat(NativePath(path).constData(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

QStringList ChildNames(const QString& folder) {
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(NativePath(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            // Skips exactly "." and ".."; hidden names such as ".a" or "..a" are kept.
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            names << QByteArray(name);
        }
        ::closedir(dir);
    }
    // Sorted before decoding, because UTF-16 order can differ from byte order once escapes or
    // surrogate pairs are present.
    std::sort(names.begin(), names.end());
    QStringList children;
    for (const QByteArray& name : names)
        children << PathFromNative(name);
    return children;
}

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString CleanAbsolutePath(const QString& path) {
    // By hand: QDir and QFileInfo turn the bytes that are not UTF-8 into
    // U+FFFD.
    QString absolute = path;
    if (!path.startsWith(QLatin1Char('/'))) {
        QByteArray here(4096, '\0');
        if (::getcwd(here.data(), std::size_t(here.size())) != nullptr) {
            here.truncate(qsizetype(std::strlen(here.constData())));
            absolute = JoinPath(PathFromNative(here), path);
        }
    }
    QStringList parts;
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            // At the root ".." has nothing to remove and is dropped: "/../a" gives "/a", and
            // "/a/b//../c" gives "/a/c".
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << part;
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QString ParentPath(const QString& path) {
    const QString clean = CleanAbsolutePath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    // A slash at 0 means the parent is the root, so "/usr" and "/" both give "/" instead of an
    // empty text.
    return slash <= 0 ? QStringLiteral("/") : clean.left(slash);
}

QString FileNameOf(const QString& path) {
    // With no slash lastIndexOf gives -1, so the whole text is returned; a path ending in "/"
    // gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(ErrnoMessage(error));
}

TFileId FileIdOf(const struct stat& facts) {
    return {facts.st_dev, facts.st_ino};
}

std::optional<TFileId> FileIdOf(const QString& path, bool follow) {
    struct stat facts {};
    const QByteArray name = NativePath(path);
    const int result =
        follow ? ::stat(name.constData(), &facts) : ::lstat(name.constData(), &facts);
    if (result != 0) return std::nullopt;
    return FileIdOf(facts);
}

bool FolderOrAboveIs(const QString& folder, const TFileId& id) {
    // Given a null buffer, realpath allocates the result, which must be released with free. A
    // folder that cannot be resolved answers false.
    char* resolved = ::realpath(NativePath(folder).constData(), nullptr);
    if (resolved == nullptr) return false;
    QByteArray path(resolved);
    std::free(resolved);
    for (;;) {
        struct stat facts {};
        // A level that cannot be examined counts as no match, and the climb goes on.
        if (::stat(path.constData(), &facts) == 0 && FileIdOf(facts) == id) return true;
        if (path == "/") return false;
        const int slash = path.lastIndexOf('/');
        // Keeping one character at the top turns "/a" into "/", which the test above needs to end
        // the loop.
        path.truncate(slash > 0 ? slash : 1);
    }
}

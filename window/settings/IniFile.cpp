#include "window/settings/IniFile.h"

#include "window/common/PosixPath.h"

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct TIniFile::TImpl {
    CSimpleIniA Ini{true /*UTF-8*/, false /*multi-key*/, false /*multi-line*/};
    TImpl() { Ini.SetSpaces(false); }
};

namespace {

// The reasons a settings file cannot be read or written, in the user's
// language: they end up in the window's error message.
struct TIniFileTexts {
    Q_DECLARE_TR_FUNCTIONS(TIniFile)
};

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Writes all of data to fd, retrying after short writes and signals.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The process's umask, read without changing it: umask() can only be read
// by setting it, and for that moment every file another thread makes (an
// export, a batch's journal) would get no mask at all. Linux shows it in
// /proc/self/status; without that, the set-and-restore is all there is.
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// SimpleIni skips a line that opens a section without closing it ("[MP3"),
// but the keys after it then land in a section named by the rest of the text
// up to the next key's "=", line breaks included, and every save adds a line
// to that name. Turning such a line into a comment keeps the user's text and
// lets the keys stay in the section above, as the skip intends.
std::string CommentOutOpenSections(std::string data) {
    const auto newline = [](char c) { return c == '\n' || c == '\r'; };
    std::size_t line = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (line < data.size()) {
        std::size_t at = line;
        while (at < data.size() && (data[at] == ' ' || data[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < data.size() && !newline(data[end]))
            ++end;
        if (at < end && data[at] == '[' && data.find(']', at) >= end) {
            data.insert(at, 1, ';');
            ++end;
        }
        line = end;
        while (line < data.size() && newline(data[line]))
            ++line;
    }
    return data;
}

} // namespace

TIniFile::TIniFile() : Impl(std::make_unique<TImpl>()) {}
TIniFile::~TIniFile() = default;

TIniFile::TLoadResult TIniFile::Load(const QString& path, QString* error) {
    Impl->Ini.Reset();
    const std::string name = Utf8(path);
    // Without O_NONBLOCK a FIFO in the settings file's place would stall the
    // window until some writer came; only a regular file is read.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return TLoadResult::Missing;
        if (error) *error = QStringLiteral("%1: %2").arg(path, ErrnoText(errno));
        return TLoadResult::Failed;
    }
    struct stat facts {};
    const bool statFailed = ::fstat(fd, &facts) != 0;
    if (statFailed || !S_ISREG(facts.st_mode)) {
        const int err = statFailed ? errno : S_ISDIR(facts.st_mode) ? EISDIR : 0;
        ::close(fd);
        if (error)
            *error = err != 0 ? QStringLiteral("%1: %2").arg(path, ErrnoText(err))
                              : TIniFileTexts::tr("%1: not a regular file").arg(path);
        return TLoadResult::Failed;
    }
    std::string data;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            if (error) *error = QStringLiteral("%1: %2").arg(path, ErrnoText(err));
            return TLoadResult::Failed;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (Impl->Ini.LoadData(CommentOutOpenSections(std::move(data))) < 0) {
        Impl->Ini.Reset();
        if (error) *error = TIniFileTexts::tr("%1: not an INI file").arg(path);
        return TLoadResult::Failed;
    }
    return TLoadResult::Loaded;
}

bool TIniFile::Save(const QString& path, QString* error) const {
    std::string text;
    if (Impl->Ini.Save(text) < 0) {
        if (error) *error = TIniFileTexts::tr("%1: the settings could not be laid out").arg(path);
        return false;
    }

    // Write beside the real file, so that the rename stays on one file system
    // and a link keeps pointing at the file it pointed at.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty()) target = info.canonicalFilePath();
    const std::string name = Utf8(target);
    std::string temp = Utf8(QFileInfo(target).absolutePath() + QStringLiteral("/.") +
                            QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));

    auto fail = [&](int err, const char* step) {
        if (error)
            *error =
                QStringLiteral("%1: %2 (%3)")
                    .arg(target, ErrnoText(err), QCoreApplication::translate("TIniFile", step));
        return false;
    };

    // The temporary file and the rename would replace a file the user made
    // read-only behind their back; only a file they may write is replaced.
    if (::access(name.c_str(), W_OK) != 0 && errno != ENOENT)
        return fail(errno, QT_TRANSLATE_NOOP("TIniFile", "checking the file"));

    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(errno, QT_TRANSLATE_NOOP("TIniFile", "creating a temporary file"));

    // Keep the permissions of the file being replaced; a new file gets the
    // ordinary permissions the user's umask allows.
    struct stat old {};
    mode_t mode;
    if (::stat(name.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~CurrentUmask();
    }

    int err = 0;
    const char* step = "";
    if (::fchmod(fd, mode) != 0) {
        err = errno, step = QT_TRANSLATE_NOOP("TIniFile", "setting permissions");
    } else if (!WriteAll(fd, text)) {
        err = errno, step = QT_TRANSLATE_NOOP("TIniFile", "writing");
    } else if (::fsync(fd) != 0) {
        err = errno, step = QT_TRANSLATE_NOOP("TIniFile", "flushing");
    }
    if (::close(fd) != 0 && err == 0) err = errno, step = QT_TRANSLATE_NOOP("TIniFile", "closing");
    if (err == 0 && ::rename(temp.c_str(), name.c_str()) != 0)
        err = errno, step = QT_TRANSLATE_NOOP("TIniFile", "replacing");
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(err, step);
    }
    return true;
}

QString TIniFile::ToText() const {
    std::string text;
    Impl->Ini.Save(text);
    return QString::fromStdString(text);
}

bool TIniFile::FromText(const QString& text) {
    Impl->Ini.Reset();
    return Impl->Ini.LoadData(CommentOutOpenSections(Utf8(text))) >= 0;
}

bool TIniFile::HasSection(const QString& section) const {
    return Impl->Ini.GetSection(Utf8(section).c_str()) != nullptr;
}

bool TIniFile::HasKey(const QString& section, const QString& key) const {
    return Impl->Ini.GetValue(Utf8(section).c_str(), Utf8(key).c_str(), nullptr) != nullptr;
}

QStringList TIniFile::Sections() const {
    CSimpleIniA::TNamesDepend names;
    Impl->Ini.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList result;
    for (const auto& entry : names)
        result << QString::fromUtf8(entry.pItem);
    return result;
}

QStringList TIniFile::Keys(const QString& section) const {
    CSimpleIniA::TNamesDepend names;
    Impl->Ini.GetAllKeys(Utf8(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList result;
    for (const auto& entry : names)
        result << QString::fromUtf8(entry.pItem);
    return result;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const char* value = Impl->Ini.GetValue(Utf8(section).c_str(), Utf8(key).c_str(), nullptr);
    return value ? QString::fromUtf8(value) : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Impl->Ini.SetValue(Utf8(section).c_str(), Utf8(key).c_str(), Utf8(value).c_str());
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    Impl->Ini.Delete(Utf8(section).c_str(), Utf8(key).c_str(), true);
}

void TIniFile::EraseSection(const QString& section) {
    Impl->Ini.Delete(Utf8(section).c_str(), nullptr);
}

int ParseIniInteger(const QString& text, int def) {
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s.remove(0, 1);
    } else if (s.size() > 1 && s[0] == QLatin1Char('0') &&
               (s[1] == QLatin1Char('x') || s[1] == QLatin1Char('X'))) {
        base = 16;
        s.remove(0, 2);
    }
    // Only digits may follow: QString::toULongLong would also accept blanks
    // and a second sign.
    if (s.isEmpty()) return def;
    for (const QChar c : s) {
        const bool digit = base == 10 ? c.isDigit() && c.unicode() < 128
                                      : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!digit) return def;
    }
    bool ok = false;
    const qulonglong magnitude = s.toULongLong(&ok, base);
    if (!ok) return def;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull) return def;
        const auto bits = static_cast<quint32>(magnitude);
        const auto value = static_cast<qint32>(bits);
        return negative ? static_cast<int>(0u - bits) : value;
    }
    if (negative) {
        if (magnitude > 2147483648ull) return def;
        return static_cast<int>(-static_cast<long long>(magnitude));
    }
    if (magnitude > 2147483647ull) return def;
    return static_cast<int>(magnitude);
}

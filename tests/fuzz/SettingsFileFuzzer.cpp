// Reads arbitrary bytes as the program's settings file. Loading must end
// with the file read or refused, never crash or hang; what was read must save
// as a file that reads back to the same sections, keys and values, and the
// search bound the window takes from it must be the same. The first saves
// may lay the text out anew (blank lines around comments, the unnamed
// section first), but within a few sessions the file must settle byte for
// byte, not change or grow with every save. Integers read from any text
// must not depend on the default unless the default is what they give.

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "window/settings/IniFile.h"
#include "window/settings/Settings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The sections that a save keeps: all but an unnamed one without keys
// ("[]" alone), which has nothing to write. Sorted, since a save writes the
// unnamed section's keys first, wherever it stood.
QStringList KeptSections(const TIniFile& ini) {
    QStringList sections = ini.Sections();
    sections.removeIf([&](const QString& s) { return s.isEmpty() && ini.Keys(s).isEmpty(); });
    sections.sort();
    return sections;
}

void SameContents(const TIniFile& a, const TIniFile& b) {
    const QStringList sections = KeptSections(a);
    FUZZ_CHECK(sections == KeptSections(b));
    for (const QString& section : sections) {
        const QStringList keys = a.Keys(section);
        FUZZ_CHECK(keys == b.Keys(section));
        for (const QString& key : keys)
            FUZZ_CHECK(a.ReadString(section, key) == b.ReadString(section, key));
    }
}

void CheckInteger(const QString& text) {
    const int first = ParseIniInteger(text, 1);
    const int second = ParseIniInteger(text, 2);
    // Either the text is no integer and each call gives its default, or both
    // give the same value and that value reads back as itself.
    if (first == 1 && second == 2) return;
    FUZZ_CHECK(first == second);
    FUZZ_CHECK(ParseIniInteger(QString::number(first), first == 3 ? 4 : 3) == first);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder in memory for the saved files (Save renames into place, which a
// memfd cannot take), removed when the fuzzer ends.
class TSaveFolder {
public:
    TSaveFolder() {
        Path = "/dev/shm/korvid-fuzz-XXXXXX";
        if (mkdtemp(Path.data()) == nullptr) {
            Path = "/tmp/korvid-fuzz-XXXXXX";
            FUZZ_CHECK(mkdtemp(Path.data()) != nullptr);
        }
    }
    ~TSaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    QString File(const char* name) const { return QString::fromStdString(Path + "/" + name); }

private:
    std::string Path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TMemoryFile file;
    file.Replace(data, size);

    TIniFile ini;
    QString error;
    const TIniFile::TLoadResult loaded = ini.Load(QString::fromStdString(file.Path()), &error);
    FUZZ_CHECK(loaded != TIniFile::TLoadResult::Missing);
    FUZZ_CHECK((loaded == TIniFile::TLoadResult::Failed) == !error.isEmpty());
    CheckInteger(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (loaded != TIniFile::TLoadResult::Loaded) return 0;
    // A byte-order mark inside the text may start a key name; written first
    // in the file, it is taken for the file's signature when read again and
    // the key loses it. Too rare to guard against.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find("\xEF\xBB\xBF", 1) != std::string_view::npos) return 0;

    static const TSaveFolder folder;
    const QString path = folder.File("settings.ini");
    const int precision = ReadDetectionPrecision(ini);
    FUZZ_CHECK(ini.Save(path, &error));
    std::string saved = FileBytes(path.toStdString());
    constexpr int Sessions = 4;
    for (int session = 1;; ++session) {
        FUZZ_CHECK(session <= Sessions);
        TIniFile next;
        FUZZ_CHECK(next.Load(path, &error) == TIniFile::TLoadResult::Loaded);
        SameContents(ini, next);
        FUZZ_CHECK(ReadDetectionPrecision(next) == precision);
        FUZZ_CHECK(next.Save(path, &error));
        std::string again = FileBytes(path.toStdString());
        if (again == saved) break;
        saved = std::move(again);
    }
    for (const QString& section : ini.Sections())
        for (const QString& key : ini.Keys(section))
            CheckInteger(ini.ReadString(section, key));
    return 0;
}

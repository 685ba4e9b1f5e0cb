#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A settings file in the INI format (sections in brackets, key=value lines),
// read and written through SimpleIni. Section and key names compare without
// regard to case, as INI files have always done. Everything the program does
// not touch (other sections, other keys, comments) is written back unchanged,
// so a user's own entries survive a save.
class TIniFile {
public:
    TIniFile();
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    enum class TLoadResult { Loaded, Missing, Failed };

    // Replaces the contents with those of the file at path. A missing file
    // leaves the contents empty and gives Missing; a file that exists but
    // cannot be read or parsed gives Failed with the reason in *error.
    TLoadResult Load(const QString& path, QString* error = nullptr);

    // Writes the contents to path atomically: a temporary file in the same
    // folder is written, flushed and renamed over path, so a crash or a full
    // disk never leaves a half-written settings file. A symbolic link at path
    // is followed, so the link stays a link. A file the user may not write
    // (made read-only, say) is not replaced. On failure the old file is
    // untouched and *error names the path and the reason.
    bool Save(const QString& path, QString* error = nullptr) const;

    // The text of the contents as Save writes it.
    QString ToText() const;
    // Replaces the contents by parsing text; false when it is not INI text.
    bool FromText(const QString& text);

    bool HasSection(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // The value of key in section, or def when there is none.
    QString ReadString(const QString& section, const QString& key,
                       const QString& def = QString()) const;
    // Creates the section and the key as needed.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};

// Reads an integer as INI files of this program always have: decimal with an
// optional sign, or hexadecimal after a leading "$" or "0x"/"0X". Leading and
// trailing blanks are ignored. Anything else, and a value that does not fit
// 32 bits, gives def. Hexadecimal values above 0x7FFFFFFF wrap into the
// negative range, as 32-bit hexadecimal constants do.
int ParseIniInteger(const QString& text, int def);

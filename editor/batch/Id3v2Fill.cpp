/*
 * Turns a parsed ID3v2 tag into the trimmed texts a batch fills its fields with. ReadId3v2Fields
 * obtains the tag, after comparing the open file with a snapshot if one is given, and
 * Id3v2FieldsOf maps it field by field, with the genre and track going through their own
 * conversions. Errors travel in the result, with the fields left empty.
 */
#include "editor/batch/Id3v2Fill.h"

#include "analysis/TagBlock.h"
#include "analysis/TagFields.h"
#include "analysis/TextFunctions.h"
#include "editor/id3v2/Id3v2Read.h"

#include <fcntl.h>

namespace {

// Text of nothing but blanks counts as empty and does not touch the field.
void Put(TFieldTexts& fields, TTagField field, std::string text) {
    text = TrimText(text);
    if (!text.empty()) At(fields, field) = std::move(text);
}

// The digits at the start of a text, and where they end.
std::string LeadingDigits(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return std::string(text.substr(0, end));
}

// A genre code from '17', '(17)' or '(17)Rock'; -1 when the value names none.
int GenreCodeOf(std::string_view value) {
    const bool parenthesised = !value.empty() && value.front() == '(';
    if (parenthesised) value.remove_prefix(1);
    const std::string digits = LeadingDigits(value);
    // The limit of three digits also keeps std::stoi within its range; '0017' is refused.
    if (digits.empty() || digits.size() > 3) return -1;
    const std::string_view rest = value.substr(digits.size());
    // '(17)Rock' passes because ')' follows the digits; '(17' and '17 Rock' give -1.
    if (parenthesised ? rest.empty() || rest.front() != ')' : !rest.empty()) return -1;
    const int code = std::stoi(digits);
    return code <= 255 ? code : -1;
}

// Gives -1 for no match, as GenreCodeOf does, so that Id3v2GenreText can try one after the other.
int CodeOfName(std::string_view name) {
    const std::optional<std::uint8_t> code = GenreOfName(name);
    return code ? *code : -1;
}

// The text after '(17)' in '(17)Rock'; empty for other values.
std::string_view NameAfterCode(std::string_view value) {
    if (value.empty() || value.front() != '(') return {};
    const std::size_t close = value.find(')');
    return close == std::string_view::npos ? std::string_view{} : value.substr(close + 1);
}

} // namespace

std::string Id3v2GenreText(const std::vector<std::string>& values) {
    // All values are tried against the table before any is taken as plain text, so 'Foo' followed
    // by '(17)' gives the name of code 17.
    for (const std::string& raw : values) {
        const std::string value = TrimText(raw);
        int code = GenreCodeOf(value);
        if (code < 0) code = CodeOfName(value);
        // Reached only without a usable code: '(999)Rock' is found by its name, while '(130)Rock'
        // keeps code 130 and falls through to the second loop.
        if (code < 0) code = CodeOfName(NameAfterCode(value));
        if (code >= 0 && code < GenreCount) return GenreName(code);
    }
    for (const std::string& raw : values) {
        const std::string value = TrimText(raw);
        if (value.empty()) continue;
        const int code = GenreCodeOf(value);
        if (code >= 0) {
            const std::string extended = Id3v2ExtendedGenreName(code);
            if (!extended.empty()) return extended;
        }
        return value;
    }
    return {};
}

std::string Id3v2TrackText(const std::string& text) {
    const std::string trimmed = TrimText(text);
    const std::string digits = LeadingDigits(trimmed);
    return digits.empty() ? trimmed : digits;
}

TId3v2Fields Id3v2FieldsOf(const TId3v2Tag& tag) {
    TId3v2Fields result;
    result.HasTag = tag.HasTag;
    result.Version = tag.Version;
    result.Error = tag.Error;
    // HasTag, Version and Error are already copied, so the caller can tell a missing tag from an
    // unreadable one.
    if (!tag.HasTag || !tag.Error.empty()) return result;
    TFieldTexts& fields = result.Fields;
    Put(fields, TTagField::Title, tag.Title);
    Put(fields, TTagField::Artist, tag.Artist);
    Put(fields, TTagField::Album, tag.Album);
    // Year 0 stands for no year and must not become the text '0'.
    if (tag.Year != 0) Put(fields, TTagField::Year, std::to_string(tag.Year));
    if (!tag.Track.empty()) Put(fields, TTagField::Track, Id3v2TrackText(tag.Track));
    Put(fields, TTagField::Genre, Id3v2GenreText(tag.Genres));
    Put(fields, TTagField::Comment, tag.Comment);
    return result;
}

TId3v2Fields ReadId3v2Fields(const std::string& path, const TFileSnapshot* expected) {
    if (!expected) return Id3v2FieldsOf(ReadId3v2Tag(path));
    TId3v2Fields result;
    TPosixFile file;
    struct stat st {};
    // The snapshot check and the reading use this one descriptor, so a file renamed over the path
    // in between cannot slip in.
    int error = file.Open(path, O_RDONLY);
    if (error == 0) error = file.Stat(st);
    if (error != 0) {
        result.Error = "it cannot be read: " + ErrnoMessage(error);
        return result;
    }
    // The fill belongs to the file the batch read; another one in its
    // place, or the same one changed, would put someone else's fields in.
    const std::string change = SnapshotChange(*expected, SnapshotOf(st));
    if (!change.empty()) {
        result.Error = change;
        return result;
    }
    return Id3v2FieldsOf(ReadId3v2Tag(file, st));
}

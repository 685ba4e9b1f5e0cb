#include "editor/batch/Id3v2Fill.h"

#include "analysis/TagBlock.h"
#include "analysis/TagFields.h"
#include "analysis/TextFunctions.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

namespace {

std::string Utf8(const TagLib::String& text) {
    return text.to8Bit(true);
}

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
    if (digits.empty() || digits.size() > 3) return -1;
    const std::string_view rest = value.substr(digits.size());
    if (parenthesised ? rest.empty() || rest.front() != ')' : !rest.empty()) return -1;
    const int code = std::stoi(digits);
    return code <= 255 ? code : -1;
}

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

const TagLib::ID3v2::Frame* FirstFrame(const TagLib::ID3v2::Tag& tag, const char* id) {
    const TagLib::ID3v2::FrameList& frames = tag.frameListMap()[id];
    return frames.isEmpty() ? nullptr : frames.front();
}

std::vector<std::string> FrameValues(const TagLib::ID3v2::Tag& tag, const char* id) {
    std::vector<std::string> values;
    const auto* frame =
        dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(FirstFrame(tag, id));
    if (frame)
        for (const TagLib::String& value : frame->fieldList())
            values.push_back(Utf8(value));
    return values;
}

// The comment people wrote: a COMM frame without a description. Players
// keep their own data in described COMM frames ('iTunNORM', 'iTunSMPB'),
// which are not comments for a person.
std::string CommentText(const TagLib::ID3v2::Tag& tag) {
    for (const TagLib::ID3v2::Frame* frame : tag.frameListMap()["COMM"]) {
        const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment && comment->description().isEmpty()) return Utf8(comment->text());
    }
    return {};
}

} // namespace

std::string Id3v2GenreText(const std::vector<std::string>& values) {
    for (const std::string& raw : values) {
        const std::string value = TrimText(raw);
        int code = GenreCodeOf(value);
        if (code < 0) code = CodeOfName(value);
        if (code < 0) code = CodeOfName(NameAfterCode(value));
        if (code >= 0 && code < GenreCount) return GenreName(code);
    }
    for (const std::string& raw : values) {
        const std::string value = TrimText(raw);
        if (value.empty()) continue;
        const int code = GenreCodeOf(value);
        if (code >= 0) {
            const std::string extended = Utf8(TagLib::ID3v1::genre(code));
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

TId3v2Fields ReadId3v2Fields(const std::string& path) {
    TId3v2Fields result;
    // Without the audio properties: only the tag is wanted, and reading the
    // properties would scan the frames.
    TagLib::MPEG::File file(path.c_str(), false);
    if (!file.isOpen() || !file.isValid()) {
        result.Error = "TagLib cannot read the file";
        return result;
    }
    if (!file.hasID3v2Tag()) return result;
    const TagLib::ID3v2::Tag& tag = *file.ID3v2Tag();
    result.HasTag = true;
    result.Version = static_cast<int>(tag.header()->majorVersion());

    TFieldTexts& fields = result.Fields;
    Put(fields, TTagField::Title, Utf8(tag.title()));
    Put(fields, TTagField::Artist, Utf8(tag.artist()));
    Put(fields, TTagField::Album, Utf8(tag.album()));
    if (tag.year() != 0) Put(fields, TTagField::Year, std::to_string(tag.year()));
    const std::vector<std::string> track = FrameValues(tag, "TRCK");
    if (!track.empty()) Put(fields, TTagField::Track, Id3v2TrackText(track.front()));
    Put(fields, TTagField::Genre, Id3v2GenreText(FrameValues(tag, "TCON")));
    Put(fields, TTagField::Comment, CommentText(tag));
    return result;
}

#include "editor/id3v2/Id3v2Read.h"

#include "analysis/ErrnoMessage.h"
#include "editor/id3v2/Id3v2Check.h"
#include "editor/id3v2/TagLibStream.h"

#include <algorithm>
#include <fcntl.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>

namespace {

// The name TagLib's messages would show; it never opens anything by it.
constexpr const char* StreamName = "ID3v2 tag";

// A TagLib file that is nothing but a stream to read an ID3v2 tag from.
// TagLib's MPEG file would also look for ID3v1 and APE tags at the end and
// read an APE tag whole, however long; the tag at the start is all that is
// wanted here.
class TTagOnlyFile final : public TagLib::File {
public:
    explicit TTagOnlyFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

std::string Utf8(const TagLib::String& text) {
    return text.to8Bit(true);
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

std::string CommentText(const TagLib::ID3v2::Tag& tag) {
    for (const TagLib::ID3v2::Frame* frame : tag.frameListMap()["COMM"]) {
        const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment && comment->description().isEmpty()) return Utf8(comment->text());
    }
    return {};
}

// Checks the tag's bytes, then lets TagLib parse them from memory.
TId3v2Tag ParseChecked(const TagLib::ByteVector& bytes) {
    TId3v2Tag result;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const TId3v2Header header = ReadId3v2Header(data, bytes.size());
    if (!header.Found) return result;
    result.HasTag = true;
    result.Version = header.Major;
    const TId3v2Check check = CheckId3v2Tag(data, bytes.size());
    if (!check.Ok()) {
        result.Error = check.Refusal;
        return result;
    }
    TMemoryStream stream(bytes, StreamName);
    TTagOnlyFile file(&stream);
    const TagLib::ID3v2::Tag tag(&file, 0);
    result.Title = Utf8(tag.title());
    result.Artist = Utf8(tag.artist());
    result.Album = Utf8(tag.album());
    result.Year = tag.year();
    const std::vector<std::string> track = FrameValues(tag, "TRCK");
    if (!track.empty()) result.Track = track.front();
    result.Genres = FrameValues(tag, "TCON");
    result.Comment = CommentText(tag);
    return result;
}

} // namespace

TId3v2Tag ReadId3v2Tag(const std::string& path) {
    TPosixFile file;
    struct stat st {};
    TId3v2Tag result;
    if (const int error = file.Open(path, O_RDONLY)) {
        result.Error = "it cannot be opened: " + ErrnoMessage(error);
        return result;
    }
    if (const int error = file.Stat(st)) {
        result.Error = "it cannot be examined: " + ErrnoMessage(error);
        return result;
    }
    return ReadId3v2Tag(file, st);
}

TId3v2Tag ReadId3v2Tag(const TPosixFile& file, const struct stat& st) {
    TId3v2Tag result;
    if (!S_ISREG(st.st_mode)) {
        result.Error = "it is not a regular file";
        return result;
    }
    TDescriptorStream stream(file, st.st_size, StreamName);
    const TagLib::ByteVector start = stream.readBlock(10);
    const TId3v2Header header =
        ReadId3v2Header(reinterpret_cast<const unsigned char*>(start.data()), start.size());
    if (stream.ReadError() == 0 && header.Found) {
        // A tag longer than is ever read is refused by its header alone:
        // its bytes are not read at all.
        const std::uint64_t wanted =
            header.CompleteSize() > TId3v2Limits{}.TagBytes ? start.size() : header.CompleteSize();
        stream.seek(0);
        const TagLib::ByteVector bytes = stream.readBlock(wanted);
        if (stream.ReadError() == 0) return ParseChecked(bytes);
    }
    if (stream.ReadError() != 0)
        result.Error = "it cannot be read: " + ErrnoMessage(stream.ReadError());
    return result;
}

TId3v2Tag ReadId3v2TagFromBytes(const unsigned char* bytes, std::size_t size) {
    const TId3v2Header header = ReadId3v2Header(bytes, size);
    const std::size_t taken =
        header.Found
            ? static_cast<std::size_t>(std::min<std::uint64_t>(size, header.CompleteSize()))
            : std::min<std::size_t>(size, 10);
    return ParseChecked(
        TagLib::ByteVector(reinterpret_cast<const char*>(bytes), static_cast<unsigned int>(taken)));
}

std::string Id3v2ExtendedGenreName(int code) {
    return Utf8(TagLib::ID3v1::genre(code));
}

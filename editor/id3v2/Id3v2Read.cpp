#include "editor/id3v2/Id3v2Read.h"

#include "analysis/ErrnoMessage.h"
#include "editor/id3v2/Id3v2Check.h"
#include "editor/id3v2/TagLibStream.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <set>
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

// The comment a person wrote: the first COMM frame without a description.
const TagLib::ID3v2::CommentsFrame* PlainComment(const TagLib::ID3v2::Tag& tag) {
    for (const TagLib::ID3v2::Frame* frame : tag.frameListMap()["COMM"]) {
        const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment && comment->description().isEmpty()) return comment;
    }
    return nullptr;
}

// v2.2's names of the frames a reader steps over, as TagLib names them
// when it reads them.
std::string Id3v24Name(const std::string& id) {
    static const struct {
        const char* V22;
        const char* V24;
    } names[] = {{"PIC", "APIC"}, {"ULT", "USLT"}, {"SLT", "SYLT"}, {"GEO", "GEOB"},
                 {"CNT", "PCNT"}, {"POP", "POPM"}, {"UFI", "UFID"}, {"WXX", "WXXX"},
                 {"CRA", "AENC"}, {"LNK", "LINK"}, {"MCI", "MCDI"}, {"ETC", "ETCO"}};
    for (const auto& name : names)
        if (id == name.V22) return name.V24;
    return id;
}

void CountFrame(std::vector<TId3v2FrameCount>& counts, const std::string& id) {
    for (TId3v2FrameCount& count : counts)
        if (count.Id == id) {
            ++count.Count;
            return;
        }
    counts.push_back({id, 1});
}

// The frames of the tag besides those the fields were read from.
std::vector<TId3v2FrameCount> OtherFramesOf(const TagLib::ID3v2::Tag& tag,
                                            const TagLib::ID3v2::Frame* comment) {
    std::set<const TagLib::ID3v2::Frame*> shown;
    for (const char* id : {"TIT2", "TPE1", "TALB", "TDRC", "TRCK", "TCON"})
        if (const TagLib::ID3v2::Frame* frame = FirstFrame(tag, id)) shown.insert(frame);
    if (comment) shown.insert(comment);
    std::vector<TId3v2FrameCount> counts;
    for (const TagLib::ID3v2::Frame* frame : tag.frameList())
        if (shown.count(frame) == 0)
            CountFrame(counts, std::string(frame->frameID().data(), frame->frameID().size()));
    return counts;
}

// Checks the tag's bytes, then lets TagLib parse them from memory.
TId3v2Tag ParseChecked(const TagLib::ByteVector& bytes) {
    TId3v2Tag result;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const TId3v2Header header = ReadId3v2Header(data, bytes.size());
    if (!header.Found) return result;
    result.HasTag = true;
    result.Version = header.Major;
    result.Size = header.CompleteSize();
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
    const TagLib::ID3v2::CommentsFrame* comment = PlainComment(tag);
    if (comment) result.Comment = Utf8(comment->text());
    result.OtherFrames = OtherFramesOf(tag, comment);
    return result;
}

std::string ReadFailure(int error) {
    return "it cannot be read: " + ErrnoMessage(error);
}

// The first read of a file: the tag whole when the tag is no longer, else
// the window the walk over its frames starts from.
constexpr std::uint64_t FirstRead = 16 * 1024;

// The frames a person reads: text frames (title to track, and those such as
// TXXX that TagLib may fold into them) and comments.
bool HoldsText(const std::string& id) {
    return !id.empty() && (id[0] == 'T' || id == "COMM" || id == "COM");
}

TagLib::ByteVector Bytes(const std::vector<unsigned char>& bytes) {
    return TagLib::ByteVector(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<unsigned int>(bytes.size()));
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

TId3v2Tag ReadId3v2Texts(const TId3v2Reader& read, std::uint64_t size) {
    TId3v2Tag result;
    // One read of the start holds the whole of most tags without pictures,
    // and the first frames of one with them.
    std::vector<unsigned char> start;
    if (const int error = read(0, static_cast<std::size_t>(FirstRead), start)) {
        result.Error = ReadFailure(error);
        return result;
    }
    const TId3v2Header header = ReadId3v2Header(start.data(), start.size());
    if (!header.Found) return result;
    // Refused by its header alone, as a whole read refuses it: nothing more
    // is read.
    if (header.CompleteSize() > TId3v2Limits{}.TagBytes || header.Major < 2 || header.Major > 4) {
        start.resize(std::min<std::size_t>(start.size(), 10));
        return ParseChecked(Bytes(start));
    }
    // Read whole already, or cut short by the end of the file.
    if (header.CompleteSize() <= start.size() || start.size() < FirstRead) {
        start.resize(std::min<std::size_t>(start.size(), header.CompleteSize()));
        return ParseChecked(Bytes(start));
    }
    const std::vector<unsigned char> first(start.begin(), start.begin() + 10);
    const TId3v2Walk walk = WalkId3v2Frames(read, size, HoldsText, FirstRead, std::move(start));
    if (walk.ReadError != 0) {
        result.HasTag = true;
        result.Version = header.Major;
        result.Error = ReadFailure(walk.ReadError);
        return result;
    }
    // TagLib gives a compressed frame, and one that states its length, the
    // bytes from its start to the end of the tag, and reads as far as its
    // zlib stream or its length say, past its own size if they say so: what
    // follows it in the file must follow it, so such a tag is read whole.
    const auto readsPast = [&header](const TId3v2FrameSpot& frame) {
        if (header.Major < 3 || !HoldsText(frame.Id) || frame.Bytes.size() < 10) return false;
        const unsigned char format = frame.Bytes[9];
        return header.Major == 3 ? (format & 0x80) != 0 : (format & 0x09) != 0;
    };
    if (walk.NeedsWholeTag || std::any_of(walk.Frames.begin(), walk.Frames.end(), readsPast)) {
        std::vector<unsigned char> whole;
        if (const int error = read(0, static_cast<std::size_t>(header.CompleteSize()), whole)) {
            result.Error = ReadFailure(error);
            return result;
        }
        return ParseChecked(Bytes(whole));
    }

    // A tag of the text frames alone, laid out as the file's: TagLib reads
    // from it what it would read of them in the whole tag.
    std::vector<unsigned char> tag = first;
    // No extended header and no footer: the frames follow the header.
    tag[5] &= static_cast<unsigned char>(~0x50);
    std::vector<TId3v2FrameCount> skipped;
    for (const TId3v2FrameSpot& frame : walk.Frames) {
        if (!HoldsText(frame.Id)) {
            CountFrame(skipped, Id3v24Name(frame.Id));
            continue;
        }
        // A frame may run up to its header's size past the end of the tag
        // (or the file): TagLib takes what there is, and so it stays the
        // last of them here too.
        const std::size_t at = tag.size();
        tag.insert(tag.end(), frame.Bytes.begin(), frame.Bytes.end());
        // The size as the walk took it, in the form no reader doubts: an
        // iTunes size looked up against the frames that follow it in the
        // file would be looked up against others here.
        if (header.Major == 4) PutSyncSafe(tag.data() + at + 4, frame.Size);
    }
    PutSyncSafe(tag.data() + 6, static_cast<std::uint32_t>(tag.size() - 10));
    result = ParseChecked(Bytes(tag));
    result.Size = header.CompleteSize();
    skipped.insert(skipped.end(), result.OtherFrames.begin(), result.OtherFrames.end());
    result.OtherFrames.clear();
    for (const TId3v2FrameCount& count : skipped)
        for (int i = 0; i < count.Count; ++i)
            CountFrame(result.OtherFrames, count.Id);
    return result;
}

TId3v2Tag ReadId3v2Texts(const TPosixFile& file, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) {
        TId3v2Tag result;
        result.Error = "it is not a regular file";
        return result;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const TId3v2Reader read = [&file, size](std::uint64_t pos, std::size_t length,
                                            std::vector<unsigned char>& into) {
        const std::size_t take =
            pos >= size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(length, size - pos));
        into.resize(take);
        return take == 0 ? 0 : file.ReadAt(static_cast<std::int64_t>(pos), into.data(), take);
    };
    return ReadId3v2Texts(read, size);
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

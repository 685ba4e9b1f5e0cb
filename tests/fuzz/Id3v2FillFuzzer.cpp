// Reads arbitrary bytes as the start of a file with an ID3v2 tag, twice: from
// memory, and through a descriptor of an in-memory file as a fill reads a
// file. Both must end, within the fuzzer's time and its limit on any one
// allocation, and agree. The flags (tests/fuzz/Id3v2FillFuzzer.flags) allow
// inputs of 64 KB, which zlib could inflate to 64 MB, and no allocation
// over 16 MB: what the check lets through stays under that, so a frame
// TagLib inflates that the check did not count shows as a crash. The
// fields then go through the fill's rules. The read of the texts alone,
// which walks the frames itself and hands TagLib only the text frames, must
// give the fields the whole read gives.
//
// Input: the file's first bytes.

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "analysis/Utf8Text.h"
#include "editor/batch/Id3v2Fill.h"
#include "editor/id3v2/Id3v2Check.h"
#include "editor/id3v2/Id3v2Read.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

bool ValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

bool Same(const TId3v2Tag& a, const TId3v2Tag& b) {
    return a.HasTag == b.HasTag && a.Version == b.Version && a.Error == b.Error &&
           a.Title == b.Title && a.Artist == b.Artist && a.Album == b.Album && a.Year == b.Year &&
           a.Track == b.Track && a.Genres == b.Genres && a.Comment == b.Comment;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TMemoryFile file;
    static const TTagEncoding encoding;

    const TId3v2Tag tag = ReadId3v2TagFromBytes(data, size);
    file.Replace(data, size);
    FUZZ_CHECK(Same(tag, ReadId3v2Tag(file.Path())));

    // Read in pieces, as from a file.
    const TId3v2Reader read = [data, size](std::uint64_t pos, std::size_t length,
                                           std::vector<unsigned char>& into) {
        const std::size_t take = pos >= size ? 0 : std::min<std::size_t>(length, size - pos);
        into.assign(data + pos, data + pos + take);
        return 0;
    };
    const TId3v2Tag texts = ReadId3v2Texts(read, size);
    FUZZ_CHECK(texts.HasTag == tag.HasTag && texts.Version == tag.Version);
    // A tag refused for what reading its pictures would cost can still give
    // its texts; one whose texts a whole read gives gives the same alone.
    if (tag.Error.empty()) FUZZ_CHECK(Same(texts, tag));

    const TId3v2Header header = ReadId3v2Header(data, size);
    FUZZ_CHECK(tag.HasTag == header.Found);
    if (!tag.HasTag) FUZZ_CHECK(tag.Error.empty() && tag.Title.empty() && tag.Genres.empty());
    if (tag.HasTag && tag.Error.empty()) FUZZ_CHECK(tag.Version >= 2 && tag.Version <= 4);
    if (!tag.Error.empty()) FUZZ_CHECK(tag.Title.empty() && tag.Comment.empty());

    // What a fill proposes is UTF-8 a tag's rules can judge.
    const TId3v2Fields fields = Id3v2FieldsOf(tag);
    for (const std::optional<std::string>& text : fields.Fields) {
        if (!text) continue;
        FUZZ_CHECK(!text->empty() && ValidUtf8(*text));
        const TTagTextFit fit = FitTagText(encoding, *text, 30);
        FUZZ_CHECK(fit.Encodable || !fit.Reason.empty());
        FUZZ_CHECK(fit.KeptBytes <= 30 && fit.Kept <= fit.Characters);
    }
    return 0;
}

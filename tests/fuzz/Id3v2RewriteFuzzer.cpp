// Rewrites arbitrary bytes as an ID3v2 tag with some of the seven frames
// replaced, as a copy from ID3v1 does. Whatever the bytes, the rewrite ends
// and either refuses with a reason or gives a tag that reads back as one of
// the same version and flags; its pieces give the old bytes back exactly,
// and a tag of the old size differs from the old one only in the bytes it
// says change.
//
// Input: one byte that says which frames are written (a bit each, TIT2 to
// COMM), then the bytes at the start of the file.

#include "FuzzCheck.h"
#include "editor/id3v2/Id3v2Check.h"
#include "editor/id3v2/Id3v2Layout.h"
#include "editor/id3v2/Id3v2Rewrite.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::pair<const char*, const char*> all[] = {
        {"TIT2", "A title"}, {"TPE1", "Жанна"}, {"TALB", "Café"},   {"TYER", "1999"},
        {"TRCK", "3/12"},    {"TCON", "Rock"},  {"COMM", "a note"}, {"TDRC", "2001"}};
    std::vector<TId3v2FrameText> frames;
    for (std::size_t bit = 0; bit < std::size(all); ++bit)
        if (data[0] & (1u << bit)) frames.push_back({all[bit].first, all[bit].second});
    const unsigned char* tag = data + 1;
    const std::size_t available = size - 1;
    const TId3v2Header header = ReadId3v2Header(tag, available);
    const std::size_t oldSize =
        header.Found
            ? static_cast<std::size_t>(std::min<std::uint64_t>(header.CompleteSize(), available))
            : 0;

    const TId3v2Rewrite r = RewriteId3v2Tag(tag, oldSize, frames);
    if (!r.Error.empty()) {
        FUZZ_CHECK(r.Tag.empty());
        return 0;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(r.Tag.data());
    const TId3v2Layout after = ReadId3v2Layout(bytes, r.Tag.size());
    FUZZ_CHECK(after.Ok());
    FUZZ_CHECK(after.Complete == r.Tag.size());
    FUZZ_CHECK(after.Frames.size() >= frames.size());
    if (oldSize == 0) {
        FUZZ_CHECK(after.Major == 3 && r.OldFromNew.empty());
        return 0;
    }
    const TId3v2Layout before = ReadId3v2Layout(tag, oldSize);
    FUZZ_CHECK(after.Major == before.Major && after.Revision == before.Revision &&
               after.Flags == before.Flags);
    bool ok = false;
    const std::string old = Id3v2OldTagFromPieces(r.Tag, r.OldFromNew, ok);
    FUZZ_CHECK(ok);
    FUZZ_CHECK(old == std::string(reinterpret_cast<const char*>(tag), oldSize));
    if (r.SameSize) {
        FUZZ_CHECK(r.Tag.size() == oldSize);
        FUZZ_CHECK(r.OldBytes.size() == r.NewBytes.size());
        std::string patched = old;
        FUZZ_CHECK(r.ChangeOffset + r.OldBytes.size() <= patched.size());
        FUZZ_CHECK(patched.compare(r.ChangeOffset, r.OldBytes.size(), r.OldBytes) == 0);
        patched.replace(r.ChangeOffset, r.NewBytes.size(), r.NewBytes);
        FUZZ_CHECK(patched == r.Tag);
    }
    return 0;
}

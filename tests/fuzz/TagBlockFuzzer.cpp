// The tag block, read and written, over arbitrary bytes:
//  - a block read, built again and read again gives the same fields, and the
//    rebuilt block is stable from then on;
//  - fields set through the setters read back as set (texts cut to their
//    capacity, trailing blanks dropped), for texts without zero bytes and a
//    track that is not a blank;
//  - writing the block into an arbitrary file replaces a trailing block or
//    appends, and removing it again leaves exactly the bytes before it.
//
// Input: 128 bytes of block (zero-filled when short), a track byte, a genre
// byte, then title, artist, album, year and comment separated by '\n', then
// the rest as the file to write into.

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TagBlock.h"
#include "analysis/TagWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool SameFields(const TAudioFileInfo& a, const TAudioFileInfo& b) {
    return a.TagMarker == b.TagMarker.View() && a.Title == b.Title.View() &&
           a.Artist == b.Artist.View() && a.Album == b.Album.View() && a.Year == b.Year.View() &&
           a.Comment == b.Comment.View() && a.Genre == b.Genre && a.Track == b.Track;
}

TAudioFileInfo Read(const TTagBlock& block) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    ReadTagBlock(block, info);
    return info;
}

// The text as a block field gives it back: cut to `capacity`, without zero
// bytes (the caller removes them) and without trailing blanks.
std::string Stored(std::string text, std::size_t capacity) {
    text.resize(std::min(text.size(), capacity));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void BlockRoundTrip(const TTagBlock& block) {
    const TAudioFileInfo first = Read(block);
    const TTagBlock built = BuildTagBlock(first);
    const TAudioFileInfo second = Read(built);
    FUZZ_CHECK(SameFields(first, second));
    FUZZ_CHECK(BuildTagBlock(second) == built);
}

void SetterRoundTrip(const std::vector<std::string>& texts, std::uint8_t track,
                     std::uint8_t genre) {
    std::vector<std::string> clean = texts;
    for (std::string& text : clean)
        text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    TMPEGAudio audio;
    audio.SetTitle(clean[0]);
    audio.SetArtist(clean[1]);
    audio.SetAlbum(clean[2]);
    audio.SetYear(clean[3]);
    audio.SetComment(clean[4]);
    audio.SetTrack(track);
    audio.SetGenre(genre);
    const TAudioFileInfo back = Read(BuildTagBlock(audio.Info));
    FUZZ_CHECK(back.Title == Stored(clean[0], 30));
    FUZZ_CHECK(back.Artist == Stored(clean[1], 30));
    FUZZ_CHECK(back.Album == Stored(clean[2], 30));
    FUZZ_CHECK(back.Year == Stored(clean[3], 4));
    FUZZ_CHECK(back.Genre == genre);
    // A blank in the track byte reads as no track.
    if (track == ' ') return;
    FUZZ_CHECK(back.Track == track);
    FUZZ_CHECK(back.Comment == Stored(clean[4], track != 0 ? 28 : 30));
}

void FileRoundTrip(const std::vector<unsigned char>& before, const TTagBlock& block) {
    static const TMemoryFile file;
    file.Replace(before.data(), before.size());
    const bool tagged = before.size() > TagBlockSize &&
                        std::equal(before.end() - TagBlockSize, before.end() - TagBlockSize + 3,
                                   std::string_view("TAG").begin());
    const std::vector<unsigned char> prefix(
        before.begin(), before.end() - (tagged ? static_cast<std::ptrdiff_t>(TagBlockSize) : 0));

    FUZZ_CHECK(WriteTagBlock(file.Path(), block) == 0);
    std::vector<unsigned char> expected = prefix;
    expected.insert(expected.end(), block.begin(), block.end());
    FUZZ_CHECK(file.Contents() == expected);

    FUZZ_CHECK(RemoveTagBlock(file.Path()) == 0);
    // A file of the block alone is too short to lose it.
    FUZZ_CHECK(file.Contents() == (prefix.empty() ? expected : prefix));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TTagBlock block{};
    std::copy_n(data, std::min(size, TagBlockSize), block.begin());
    std::size_t at = std::min(size, TagBlockSize);
    const std::uint8_t track = at < size ? data[at++] : 0;
    const std::uint8_t genre = at < size ? data[at++] : NoGenre;

    std::vector<std::string> texts;
    while (texts.size() < 5) {
        const auto* begin = data + at;
        const auto* end = std::find(begin, data + size, '\n');
        texts.emplace_back(begin, end);
        at = end == data + size ? size : at + (end - begin) + 1;
    }
    const std::vector<unsigned char> file(data + at, data + size);
    // Without the marker there is nothing to read, and nothing to remove.
    std::copy_n("TAG", 3, block.begin());

    BlockRoundTrip(block);
    SetterRoundTrip(texts, track, genre);
    FileRoundTrip(file, block);
    return 0;
}

// Analyses arbitrary bytes with an arbitrary search bound, twice and all in
// memory: the frame search over the whole bytes, and over a source that
// hands them out a few at a time, as a file read through a small buffer
// does (this is what moves the search's refills). Both must end, agree on
// every fact, and keep the promises of the result: an accepted pair is a
// valid header within the bound, a failed search points at most one past the
// end, and the outcome says what the result and the record say.
//
// Input: four bytes of search bound (big-endian, signed), one byte of view
// size (1 to 256), then the file.

#include "FuzzCheck.h"
#include "analysis/ByteSource.h"
#include "analysis/FrameHeader.h"
#include "analysis/FrameSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Bytes in memory handed out at most `chunk` bytes beyond what is needed at
// a time.
class TChunkedSource final : public TByteSource {
public:
    TChunkedSource(const unsigned char* data, std::size_t size, std::size_t chunk)
        : Whole(data, size), Chunk(chunk) {}
    TByteView View(std::int64_t pos, std::size_t need) override {
        TByteView view = Whole.View(pos, need);
        view.Size = std::min(view.Size, std::max(need, Chunk));
        return view;
    }

private:
    TMemorySource Whole;
    std::size_t Chunk;
};

bool SameRecord(const TAudioFileInfo& a, const TAudioFileInfo& b) {
    return a.TagMarker == b.TagMarker.View() && a.Title == b.Title.View() &&
           a.Artist == b.Artist.View() && a.Album == b.Album.View() && a.Year == b.Year.View() &&
           a.Comment == b.Comment.View() && a.Genre == b.Genre && a.Track == b.Track &&
           a.Duration == b.Duration && a.FileLength == b.FileLength && a.Version == b.Version &&
           a.Layer == b.Layer && a.SampleRate == b.SampleRate && a.BitRate == b.BitRate &&
           a.Mode == b.Mode && a.Copyright == b.Copyright && a.Original == b.Original &&
           a.ErrorProt == b.ErrorProt && a.Padding == b.Padding && a.FrameLength == b.FrameLength &&
           a.FileName == b.FileName && a.FileDate == b.FileDate && a.FileAttr == b.FileAttr &&
           a.VolumeLabel == b.VolumeLabel.View();
}

struct TSearched {
    TAudioFileInfo Info;
    TFrameSearchResult Found;
    int Pumps = 0;
};

// The search as LoadFile runs it, from the file facts it gathers.
TSearched Search(TByteSource& source, std::size_t length, std::int32_t precision) {
    TSearched run;
    ResetAudioFileInfo(run.Info);
    run.Info.FileName = "/fuzz/x.mp3";
    run.Info.FileLength = static_cast<std::int64_t>(length);
    run.Info.FileDate = 0x52644A84;
    run.Info.FileAttr = 0x20;
    run.Info.VolumeLabel = "FUZZ";
    run.Found = SearchFrames(
        source, precision, [&run] { ++run.Pumps; }, run.Info);
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const auto precision = static_cast<std::int32_t>(BigEndian32(data));
    const std::size_t chunk = std::size_t{data[4]} + 1;
    const std::uint8_t* contents = data + 5;
    const std::size_t length = size - 5;
    const auto end = static_cast<std::int64_t>(length);

    TMemorySource whole(contents, length);
    const TSearched a = Search(whole, length, precision);
    TChunkedSource pieces(contents, length, chunk);
    const TSearched b = Search(pieces, length, precision);

    const TFrameSearchResult& found = a.Found;
    FUZZ_CHECK(found.Result == b.Found.Result && found.Outcome == b.Found.Outcome);
    FUZZ_CHECK(found.HeaderPosition == b.Found.HeaderPosition);
    FUZZ_CHECK(found.Completed == b.Found.Completed);
    FUZZ_CHECK(a.Pumps == b.Pumps);
    FUZZ_CHECK(SameRecord(a.Info, b.Info));

    // The record never loses the file facts.
    FUZZ_CHECK(a.Info.FileLength == end && a.Info.FileDate == 0x52644A84);
    FUZZ_CHECK(found.HeaderPosition >= 0 && found.HeaderPosition <= end + 1);

    // The outcome agrees with the result: memory never fails a read, so a
    // read failure is the file ending before bytes the search needed.
    const TOutcomeKind kind = found.Outcome.Kind;
    FUZZ_CHECK((found.Result == 0) == (kind == TOutcomeKind::Done));
    FUZZ_CHECK(kind == TOutcomeKind::Done || kind == TOutcomeKind::NoFramePair ||
               kind == TOutcomeKind::CutShort || kind == TOutcomeKind::NoFrameCount ||
               kind == TOutcomeKind::ReadFailed);
    FUZZ_CHECK(found.Outcome.Errno == 0);
    if (kind == TOutcomeKind::Done || kind == TOutcomeKind::NoFrameCount)
        FUZZ_CHECK(found.Completed);
    if (kind == TOutcomeKind::ReadFailed) FUZZ_CHECK(!found.Completed);
    if (kind == TOutcomeKind::NoFrameCount) FUZZ_CHECK(a.Info.BitRate == -1);

    if (found.Result == 0) {
        FUZZ_CHECK(IsValidInfo(a.Info));
        FUZZ_CHECK(found.HeaderPosition < end);
        // Without leading ID3v2 tags the bound counts from offset 0.
        if (precision > 0 && (length < 3 || std::memcmp(contents, "ID3", 3) != 0))
            FUZZ_CHECK(found.HeaderPosition <= precision);
    }
    return 0;
}

// Analyses arbitrary bytes with an arbitrary search bound, twice: LoadFile
// over the bytes as a file (read through its buffered source) and the frame
// search over the same bytes in memory. Both must end, agree on every fact
// and keep the promises of the result: an accepted pair is a valid header
// within the bound, a failed search points at most one past the end.
//
// Input: four bytes of search bound (big-endian, signed), then the file.

#include "ByteSource.h"
#include "FrameSearch.h"
#include "FuzzCheck.h"
#include "MPEGAudio.h"
#include "MemoryFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TMemoryFile file;
    if (size < 4) return 0;
    const auto precision = static_cast<std::int32_t>(BigEndian32(data));
    const std::uint8_t* contents = data + 4;
    const std::size_t length = size - 4;
    file.Replace(contents, length);

    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.FileDetectionPrecision = precision;
    int filePumps = 0;
    audio.PumpHook = [&filePumps] { ++filePumps; };
    audio.SetFileName(file.Path());
    const std::int32_t result = audio.LoadFile();
    const TAudioFileInfo& info = audio.Info;

    if (length <= 5) {
        FUZZ_CHECK(result == 0 && !audio.IsValid() && info.FileLength == 0);
        return 0;
    }
    FUZZ_CHECK(info.FileLength == static_cast<std::int64_t>(length));

    // The same search over memory, from the file facts LoadFile gathered.
    TAudioFileInfo memory;
    ResetAudioFileInfo(memory);
    memory.FileName = info.FileName;
    memory.FileLength = info.FileLength;
    memory.FileDate = info.FileDate;
    memory.FileAttr = info.FileAttr;
    memory.VolumeLabel = info.VolumeLabel.View();
    TMemorySource source(contents, length);
    int memoryPumps = 0;
    const TFrameSearchResult found = SearchFrames(
        source, precision, [&memoryPumps] { ++memoryPumps; }, memory);

    FUZZ_CHECK(result == found.Result);
    FUZZ_CHECK(audio.HeaderPosition == found.HeaderPosition);
    FUZZ_CHECK(filePumps == memoryPumps);
    FUZZ_CHECK(SameRecord(info, memory));

    FUZZ_CHECK(audio.HeaderPosition >= 0 &&
               audio.HeaderPosition <= static_cast<std::int64_t>(length) + 1);
    if (result == 0) {
        FUZZ_CHECK(audio.IsValid());
        FUZZ_CHECK(audio.HeaderPosition < static_cast<std::int64_t>(length));
        // Without leading ID3v2 tags the bound counts from offset 0.
        if (precision > 0 && std::memcmp(contents, "ID3", 3) != 0)
            FUZZ_CHECK(audio.HeaderPosition <= precision);
    }
    return 0;
}

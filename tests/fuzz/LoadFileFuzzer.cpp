// Analyses arbitrary bytes with an arbitrary search bound, three times:
// LoadFile over the bytes as a file, the frame search over the same bytes in
// memory, and the frame search over the file read through a buffer of an
// arbitrary small size (LoadFile's buffer holds these small files whole, so
// this is what moves the buffer). All must end, agree on every fact and keep
// the promises of the result: an accepted pair is a valid header within the
// bound, a failed search points at most one past the end.
//
// Input: four bytes of search bound (big-endian, signed), one byte of
// buffer size (1 to 256), then the file.

#include "ByteSource.h"
#include "FrameSearch.h"
#include "FuzzCheck.h"
#include "MPEGAudio.h"
#include "MemoryFile.h"
#include "PosixFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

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
    if (size < 5) return 0;
    const auto precision = static_cast<std::int32_t>(BigEndian32(data));
    const std::size_t chunk = std::size_t{data[4]} + 1;
    const std::uint8_t* contents = data + 5;
    const std::size_t length = size - 5;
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

    // The same search over memory and through a small buffer, from the file
    // facts LoadFile gathered.
    const auto search = [&](TByteSource& source) {
        TAudioFileInfo searched;
        ResetAudioFileInfo(searched);
        searched.FileName = info.FileName;
        searched.FileLength = info.FileLength;
        searched.FileDate = info.FileDate;
        searched.FileAttr = info.FileAttr;
        searched.VolumeLabel = info.VolumeLabel.View();
        int pumps = 0;
        const TFrameSearchResult found = SearchFrames(
            source, precision, [&pumps] { ++pumps; }, searched);
        FUZZ_CHECK(result == found.Result);
        FUZZ_CHECK(audio.HeaderPosition == found.HeaderPosition);
        FUZZ_CHECK(filePumps == pumps);
        FUZZ_CHECK(SameRecord(info, searched));
    };
    TMemorySource memory(contents, length);
    search(memory);
    TPosixFile opened;
    FUZZ_CHECK(opened.Open(file.Path(), O_RDONLY) == 0);
    TFileSource buffered(opened, static_cast<std::int64_t>(length), chunk);
    search(buffered);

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

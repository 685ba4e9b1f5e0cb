#pragma once

#include "analysis/DateTime.h"
#include "analysis/ShortString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The texts of the ID3v2 tag at the start of a file, whole, in UTF-8: the
// seven fields as a reader outside this library found them (the library
// reads no ID3v2 frames itself). The track is its number without a total,
// the genre a name; a field the tag lacks is empty.
struct TWholeTagTexts {
    std::string Title, Artist, Album, Year, Track, Genre, Comment;
};

// Everything the analysis learns about one audio file. The tag fields keep
// the ID3v1 capacities; the file name and the sizes do not: Linux paths are
// longer than 255 bytes and files larger than 2 GiB exist.
struct TAudioFileInfo {
    TShortString<3> TagMarker; // "TAG" when a tag block was read, else "BAD"
    TShortString<30> Title;
    TShortString<30> Artist;
    TShortString<30> Album;
    TShortString<4> Year;
    TShortString<30> Comment;
    std::uint8_t Genre = 0;      // 255: no genre
    std::uint8_t Track = 0;      // 0: no track
    std::uint16_t Duration = 0;  // whole seconds, saturating at 65535
    std::int64_t FileLength = 0; // bytes
    std::uint8_t Version = 0;    // 0 unknown, 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
    std::uint8_t Layer = 0;      // 0 unknown, 1..3
    std::int32_t SampleRate = 0; // Hz
    std::int32_t BitRate = 0;    // kbit/s; -1 variable
    std::uint8_t Mode = 0;       // 0 stereo, 1 joint, 2 dual, 3 single channel
    bool Copyright = false;
    bool Original = false;
    bool ErrorProt = false;
    bool Padding = false;
    std::uint16_t FrameLength = 0; // bytes, saturating at 65535
    std::string FileName;          // full path, never cut
    std::int32_t FileDate = 0;     // MS-DOS packed date (high 16 bits) and time
    std::uint16_t FileAttr = 0;    // DOS attribute bits derived from POSIX
    TShortString<20> VolumeLabel;
    // The file's ID3v2 texts, for the macros that give them; null when the
    // file has no ID3v2 tag or nobody read it (the analysis never does).
    std::shared_ptr<const TWholeTagTexts> Id3v2;
};

// The reset state of a record: marker "BAD", genre 255, every other field
// empty or 0 (the file name too). The analysis object adds the template
// refresh; the frame search uses this alone when it rejects a candidate.
void ResetAudioFileInfo(TAudioFileInfo& info);

// Queries of a record that everyone reading one shares; the analysis
// object's HasTag, GetTitle, GetArtist and FileDateTime answer with them.

// True when a tag block was read (the marker "TAG").
bool IsTagged(const TAudioFileInfo& info);
// The title; for a file without tag the default when one is given (the
// analysis object's DefaultTitle, which nothing in the programs sets).
std::string TitleOf(const TAudioFileInfo& info, std::string_view defaultTitle = {});
std::string ArtistOf(const TAudioFileInfo& info, std::string_view defaultArtist = {});
// The date-time value of FileDate; 0 when FileDate is 0 or no date.
TDateTime FileDateTimeOf(const TAudioFileInfo& info);

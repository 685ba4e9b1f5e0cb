#pragma once

// Analysed files for the macro and name tests: MPEG-1 Layer III frames built
// in code, written to a temporary folder and read back with LoadFile.

#include "MPEGAudio.h"
#include "TagBlock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace macrotest {

// The formats the examples assume: ',' groups thousands, '.' is the decimal
// point.
inline TFormatSettings PinnedFormats() {
    TFormatSettings formats;
    formats.ShortDateFormat = "dd.mm.yyyy";
    formats.LongTimeFormat = "hh:nn:ss";
    formats.DateSeparator = '.';
    formats.TimeSeparator = ':';
    formats.ThousandSeparator = ',';
    formats.DecimalSeparator = '.';
    return formats;
}

// A folder that removes itself and everything in it.
class TTempFolder {
public:
    TTempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "macrotest-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        Path = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::filesystem::path Path;
};

// The tag fields a test file carries.
struct TTestTag {
    std::string Title, Artist, Album, Year, Comment;
    std::uint8_t Genre = 255, Track = 0;
};

// Frames of MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo, original:
// header FF FB 90 64, 417 bytes each.
inline std::vector<unsigned char> Frames(int count) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < count; ++i) {
        const unsigned char header[] = {0xFF, 0xFB, 0x90, 0x64};
        bytes.insert(bytes.end(), header, header + 4);
        bytes.insert(bytes.end(), 417 - 4, 0x00);
    }
    return bytes;
}

// Writes frames (and a tag block) to `path`, creating its folders, and sets
// the modification time to 2021-03-04 05:06:08 local time.
inline void WriteAudioFile(const std::filesystem::path& path, int frames,
                           const std::optional<TTestTag>& tag = std::nullopt) {
    std::filesystem::create_directories(path.parent_path());
    std::vector<unsigned char> bytes = Frames(frames);
    if (tag) {
        TAudioFileInfo info;
        info.Title = tag->Title;
        info.Artist = tag->Artist;
        info.Album = tag->Album;
        info.Year = tag->Year;
        info.Comment = tag->Comment;
        info.Genre = tag->Genre;
        info.Track = tag->Track;
        const TTagBlock block = BuildTagBlock(info);
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 8;
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// An object with pinned formats and clock, analysing `path`.
inline void Analyse(TMPEGAudio& audio, const std::filesystem::path& path) {
    audio.FormatSettings = PinnedFormats();
    audio.AutoLoad = false;
    audio.SetFileName(path.string());
    ASSERT_EQ(audio.LoadFile(), 0) << path;
    ASSERT_TRUE(audio.IsValid()) << path;
}

} // namespace macrotest

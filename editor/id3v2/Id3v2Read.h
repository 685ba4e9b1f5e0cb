#pragma once

#include "analysis/PosixFile.h"
#include "editor/id3v2/Id3v2Frames.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

// Reading the ID3v2 tag at the start of a file (versions 2.2, 2.3 and 2.4)
// through TagLib, for the fills of a batch and for whatever shows the tag.
// This header brings no TagLib type: the code behind it is built into the
// tag and text module (editor/tagtext), which the first call loads, and
// TagLib with it.
//
// The file is opened once, without blocking (a FIFO put in its place must
// not hang the read), and must be a regular file by its fstat. The tag's
// bytes are read through that descriptor into memory, checked for what
// reading them costs (Id3v2Check.h) and parsed by TagLib from that memory:
// what was checked is what TagLib reads, whatever happens to the file
// meanwhile. TagLib never sees the file's name.

// How many frames of one id a tag holds.
struct TId3v2FrameCount {
    std::string Id; // "APIC"; v2.2 ids as v2.4 names them where TagLib knows them
    int Count = 0;
    bool operator==(const TId3v2FrameCount& other) const {
        return Id == other.Id && Count == other.Count;
    }
};

struct TId3v2Tag {
    // The file starts with an ID3v2 tag.
    bool HasTag = false;
    // Its major version: 2, 3 or 4.
    int Version = 0;
    // Its bytes in the file as its header gives them: header, frames,
    // padding and footer.
    std::uint64_t Size = 0;
    // Why the tag could not be read: the file could not be opened or read,
    // is not a regular file, or its tag would cost too much to read (the
    // check's refusal). Empty otherwise, also when there is no tag.
    std::string Error;

    // The texts, whole, in UTF-8 (TagLib's reading of each frame's
    // encoding), empty for a frame the tag lacks. Title, artist and album
    // are those of TIT2, TPE1 and TALB; for several values TagLib joins
    // them with " ".
    std::string Title, Artist, Album;
    // The year of TDRC (TYER in v2.3, TYE in v2.2), 0 for none.
    unsigned Year = 0;
    // The first TRCK value as written ("3/12").
    std::string Track;
    // The values of the first TCON frame, as TagLib gives them: it makes
    // v2.3's "(17)" "17", and "(17)Rock" "Rock".
    std::vector<std::string> Genres;
    // The first COMM frame without a description: the comment a person
    // wrote. Players keep their data in described ones ("iTunNORM").
    std::string Comment;
    // Every frame besides those the fields above come from (the first of
    // each, and the comment's), by id in the order first met: pictures,
    // lyrics, players' data.
    std::vector<TId3v2FrameCount> OtherFrames;
};

// Opens the file at `path` and reads its tag.
TId3v2Tag ReadId3v2Tag(const std::string& path);
// The tag of a file the caller has open; `st` is its fstat.
TId3v2Tag ReadId3v2Tag(const TPosixFile& file, const struct stat& st);
// The tag at the start of bytes in memory: the first bytes of a file, or
// all of them.
TId3v2Tag ReadId3v2TagFromBytes(const unsigned char* bytes, std::size_t size);

// The same tag, reading of the file only what the fields above come from:
// the tag's frame headers and its text and comment frames. A picture of
// megabytes is stepped over, never read, never handed to TagLib; it counts
// among OtherFrames all the same. What TagLib parses is what a whole read
// would give it of those frames, checked as ReadId3v2Tag checks it. (A tag
// unsynchronised as a whole, as versions 2.2 and 2.3 may be, is read whole:
// its frames cannot be found before it is decoded.)
TId3v2Tag ReadId3v2Texts(const TPosixFile& file, const struct stat& st);
// The same from any reader of a file of `size` bytes.
TId3v2Tag ReadId3v2Texts(const TId3v2Reader& read, std::uint64_t size);

// The name of genre `code` in the list many players extend the ID3v1 table
// with (126 "Folk-Rock" up to 191); empty for codes without one.
std::string Id3v2ExtendedGenreName(int code);

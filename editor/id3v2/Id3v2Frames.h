#pragma once

#include "editor/id3v2/Id3v2Check.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The frames of an ID3v2 tag found the way TagLib 1.13 walks them, without
// reading their bodies: from each frame's header to the next, until padding
// (a zero byte), a frame TagLib would not take, or the end. A reader that
// wants a few frames of a tag whose picture takes megabytes reads the
// headers and those frames, and steps over the rest.
//
// Pure: the bytes come from a reader handed in; no file, no TagLib.

// Reads up to `length` bytes at `pos` of the file into `into` (fewer at the
// end of the file); 0, or the errno of a failed read.
using TId3v2Reader =
    std::function<int(std::uint64_t pos, std::size_t length, std::vector<unsigned char>& into)>;

struct TId3v2FrameSpot {
    std::string Id;           // as stored: "TIT2", "APIC", "TT2" in v2.2
    std::uint64_t Offset = 0; // of the frame's header, from the start of the file
    std::uint32_t Size = 0;   // of the body, as the walk read it from the header
    std::size_t HeaderSize = 10;
    // The frame's header and body, for a frame the walk was asked to keep;
    // shorter when the file ends inside it.
    std::vector<unsigned char> Bytes;
    std::uint64_t End() const { return Offset + HeaderSize + Size; }
};

// Which frames the walk keeps the bytes of, by their stored id.
using TId3v2Keep = std::function<bool(const std::string& id)>;

struct TId3v2Walk {
    TId3v2Header Header;
    // The walk needs the tag's bytes decoded as a whole first: versions 2.2
    // and 2.3 unsynchronise the whole tag, so frame sizes count decoded
    // bytes. Frames is empty then.
    bool NeedsWholeTag = false;
    std::vector<TId3v2FrameSpot> Frames;
    int ReadError = 0; // the errno of a read that failed; the walk ends there
};

// Walks the tag at the start of a file of `fileSize` bytes, keeping the
// bytes of the frames `keep` names. The reader is asked for pieces of at
// least `window` bytes where it can, so that small frames come from few
// reads and a large one is stepped over; `start`, when given, holds the
// file's first bytes, read already.
TId3v2Walk WalkId3v2Frames(const TId3v2Reader& read, std::uint64_t fileSize,
                           const TId3v2Keep& keep = {}, std::size_t window = 16 * 1024,
                           std::vector<unsigned char> start = {});

// Writes `value` as four bytes of seven bits each, as a tag's size (and a
// v2.4 frame's) is written.
void PutSyncSafe(unsigned char* at, std::uint32_t value);

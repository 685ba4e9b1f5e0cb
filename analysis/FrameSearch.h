#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/ByteSource.h"
#include "analysis/Outcome.h"
#include "analysis/TagBlock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

// The search for the first MPEG frame pair, the VBR header of the first
// frame and the ID3v1 tag block at the end, over any byte source.

struct TFrameSearchResult {
    // 0 a frame pair was accepted; -1 none was, a VBR header carried no
    // frame count, or a read failed.
    std::int32_t Result = -1;
    // Which of those it was: Done, NoFramePair, CutShort (the first header
    // found has no room for the next one before the end), NoFrameCount or
    // ReadFailed (with errno, or 0 when the file ended before bytes the
    // search needed after a frame pair).
    TOutcome Outcome{TOutcomeKind::NoFramePair, 0};
    // False when a read failed: the analysis stopped where it was.
    bool Completed = false;
    // Offset of the first frame of the accepted pair; after an exhausted
    // search the length + 1, or the offset of a candidate whose second
    // header did not decode.
    std::int64_t HeaderPosition = 0;
    // The file's last 128 bytes as read for the tag, tag block or not: set
    // when the analysis came as far as the tag of a file longer than that.
    std::optional<TTagBlock> LastBytes;
};

// Analyses `source`, whose length and file facts (FileLength, FileName,
// FileDate, FileAttr, VolumeLabel) are already in `info`, the rest of it
// reset. ID3v2 tags at the start are stepped over (fewer than four bytes
// after them leave nothing to search); the search then looks at
// every byte position from their end on, at most `precision` bytes further
// (none when precision <= 0), for a header that decodes as valid and is
// followed, FrameLength bytes on, by a second one. `pump` runs whenever the
// position reaches a multiple of 300, as a byte-by-byte reader would see it.
// On acceptance `info` holds the second header's facts, the VBR facts and the
// tag fields; a rejected candidate resets all but the file facts.
TFrameSearchResult SearchFrames(TByteSource& source, std::int32_t precision,
                                const std::function<void()>& pump, TAudioFileInfo& info);

// The read size that lets one read cover the search window, the second
// header and the VBR probe for a bound up to 64 KiB.
std::size_t SearchChunkSize(std::int32_t precision);

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A tag with some of its text frames replaced and every other frame kept
// byte for byte, in the order they stood (Id3v2Layout.h); frames the tag
// lacks follow the last one. The tag keeps its version, revision and
// flags; a file without a tag gets an ID3v2.3 tag, the version every
// player reads. The new frames are rendered by TagLib (Id3v2FrameRender.h).
//
// The new tag takes the old one's room when it fits there, the padding
// giving up what the frames grow by; else it takes GrowPadding bytes of
// padding beyond its frames. A tag with a footer has no padding, so it
// keeps its room only when its frames keep their size.
//
// Besides the tag, the rewrite says how to undo it: for a tag of the old
// size, the bytes that change (old and new); for any tag, how the old tag
// is made from the new one, as pieces that copy the kept frames from the
// new tag and give the rest (the header, the frames replaced, padding that
// held bytes) as they were. The journal keeps that instead of the old tag,
// which may carry a picture of megabytes.

struct TId3v2FrameText {
    std::string Id;   // "TIT2", "TPE1", "TALB", "TYER" (v2.3) or "TDRC" (v2.4), "TRCK", "TCON",
                      // "COMM" (the comment without a description)
    std::string Text; // UTF-8, not empty
};

// A piece of the old tag: bytes as they were, a run of zeros, or bytes of
// the new tag.
struct TId3v2Piece {
    enum class TKind : std::uint8_t { Bytes = 1, Zeros = 2, FromNew = 3 };
    TKind Kind = TKind::Bytes;
    std::uint32_t Length = 0;
    std::uint32_t From = 0; // FromNew: the offset in the new tag
    std::string Bytes;      // Bytes: the bytes

    bool operator==(const TId3v2Piece& other) const {
        return Kind == other.Kind && Length == other.Length && From == other.From &&
               Bytes == other.Bytes;
    }
};

// The old tag from the new one and the pieces; empty with `ok` false when a
// piece reaches past the new tag.
std::string Id3v2OldTagFromPieces(const std::string& newTag, const std::vector<TId3v2Piece>& pieces,
                                  bool& ok);

struct TId3v2Rewrite {
    // Why the tag cannot be rewritten (its layout, a comment frame that
    // cannot be read); empty otherwise.
    std::string Error;
    // The new tag, header to footer, padding included.
    std::string Tag;
    int Major = 3;
    // The new tag has the old tag's size.
    bool SameSize = false;
    // SameSize: the bytes from ChangeOffset on that the rewrite changes,
    // as they were and as they become (both empty when nothing changes).
    std::size_t ChangeOffset = 0;
    std::string OldBytes, NewBytes;
    // The old tag made from the new one (empty for a file without a tag).
    std::vector<TId3v2Piece> OldFromNew;
};

// Padding a tag that grows out of its room is given, so that the next
// change of a few texts fits in it.
inline constexpr std::size_t Id3v2GrowPadding = 1024;
// The most bytes the pieces may give as they were: the journal holds them.
inline constexpr std::size_t Id3v2MostKeptBytes = 512 * 1024;

// Rewrites the tag in `oldTag` (its complete bytes, `oldSize` of them; 0
// for a file without a tag) with the frames given.
TId3v2Rewrite RewriteId3v2Tag(const unsigned char* oldTag, std::size_t oldSize,
                              const std::vector<TId3v2FrameText>& frames);

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where the frames of an ID3v2 tag lie in its bytes, for a writer that
// replaces a few frames and keeps every other one byte for byte: a frame it
// does not know, a picture, a frame flagged compressed or encrypted, all
// stay exactly as they were, which no reader that parses and renders the
// whole tag again can promise (TagLib's render drops v2.3 frames it thinks
// obsolete, RVA2 and TSIZ among them).
//
// The walk finds the frames where TagLib finds them (sizes as TagLib reads
// them, iTunes' v2.3 sizes in v2.4 tags and v2.2 ids in v2.3 tags included,
// see Id3v2Check.h), so the frames kept and replaced are the ones every
// reader of the tag sees. What follows the last frame is padding to every
// reader, whatever its bytes.
//
// Pure: bytes in, a layout out.

// The ten bytes at a tag's start: "ID3", version, revision, flags, size.
inline constexpr std::size_t Id3v2HeaderSize = 10;

// Tag header flags.
inline constexpr unsigned char Id3v2TagUnsynchronised = 0x80, Id3v2TagExtendedHeader = 0x40,
                               Id3v2TagFooter = 0x10;

struct TId3v2FrameSpan {
    std::string Id;           // "TIT2"; three characters for an iTunes v2.2 id in a v2.3 tag
    std::size_t Offset = 0;   // of the frame's header, from the tag's first byte
    std::size_t Size = 0;     // header and body
    unsigned char Status = 0; // the first flag byte (what to do when the tag changes)
    unsigned char Format = 0; // the second (compression, encryption, grouping, ...)
};

struct TId3v2Layout {
    // The bytes start with "ID3".
    bool Found = false;
    int Major = 0;
    int Revision = 0;
    unsigned char Flags = 0;
    // Header, body and footer, as the header gives them.
    std::size_t Complete = 0;
    // Where the body ends: padding runs from FramesEnd to here, a footer
    // follows.
    std::size_t BodyEnd = 0;
    // Behind the last frame.
    std::size_t FramesEnd = Id3v2HeaderSize;
    bool Footer = false;
    std::vector<TId3v2FrameSpan> Frames;
    // Why this tag cannot be rewritten frame by frame, as a sentence ("its
    // ID3v2.2 tag ..."); empty when it can.
    std::string Refusal;

    bool Ok() const { return Found && Refusal.empty(); }
    // The first frame with this id, or null.
    const TId3v2FrameSpan* Find(const std::string& id) const;
};

// The layout of the tag at the start of `bytes`, which must hold the whole
// tag (Complete bytes; fewer is refused: the file ends inside its tag). Bytes
// that do not start with "ID3" give Found false and no refusal.
TId3v2Layout ReadId3v2Layout(const unsigned char* bytes, std::size_t size);

// The bytes of a frame's fields as a reader takes them: without the bytes
// its flags add (group, data length) and, in v2.4, with its own
// unsynchronisation undone. False for a compressed or encrypted frame,
// whose fields cannot be read so.
bool Id3v2FrameFields(const TId3v2Layout& layout, const TId3v2FrameSpan& frame,
                      const unsigned char* tag, std::string& fields);

// Of a COMM frame's fields: its language and whether its description is
// empty (the comment a person wrote; players keep their data in described
// ones). False when the fields are too short to tell.
bool Id3v2CommentKind(const std::string& fields, std::string& language, bool& described);

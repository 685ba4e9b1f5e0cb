#pragma once

#include <string>
#include <string_view>

// One text or comment frame of an ID3v2 tag, rendered by TagLib's frame
// classes: the header for the tag's version (v2.3 sizes as plain numbers,
// v2.4 in seven bits a byte) and the fields. This header brings no TagLib
// type, so the code behind it can move into a module of its own.
//
// The text goes in as ISO-8859-1 when every character is one of its own,
// else as UTF-16 with a byte order mark, which every player that reads
// ID3v2.3 reads; a frame replacing one in UTF-8 or big-endian UTF-16 (v2.4
// only) keeps that encoding.

struct TId3v2FrameRequest {
    std::string Id;   // "TIT2", "TCON", "COMM", ...: four characters
    std::string Text; // UTF-8
    int Major = 3;    // 3 or 4
    // The encoding byte of the frame it replaces (0 ISO-8859-1, 1 UTF-16,
    // 2 UTF-16BE, 3 UTF-8), or -1 for none.
    int Replaces = -1;
    // COMM: the frame's language (three letters), its description empty.
    std::string Language = "eng";
};

// The frame's bytes, header and fields; empty when the id is not four
// characters or the version is not 3 or 4.
std::string RenderId3v2Frame(const TId3v2FrameRequest& request);

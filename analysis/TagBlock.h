#pragma once

#include "analysis/AudioFileInfo.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int GenreCount = 126; // codes 0..125 have names
constexpr std::uint8_t NoGenre = 255;
constexpr std::size_t TagBlockSize = 128;

extern const std::array<const char*, GenreCount> GenreNames;

// The name of a genre code; empty above 125 (and for negative codes).
std::string GenreName(int code);

using TTagBlock = std::array<unsigned char, TagBlockSize>;

// The block layout (offsets from its first byte): "TAG" 0, title 3, artist
// 33, album 63, year 93 (4 bytes), comment 97 (30 bytes), genre 127. An
// ID3v1.1 block stores the track at 126 behind a zero byte at 125.

// Bytes of the text fields: title, artist, album and comment take 30, the
// year 4; with a track number the comment gives up its last two bytes and
// keeps 28.
constexpr std::size_t TagTextBytes = 30, TagYearBytes = 4, TagCommentWithTrackBytes = 28;

// True when the block carries a track number: byte 125 is zero and byte 126
// is neither zero nor a blank.
bool HasTrackByte(const TTagBlock& block);

// Fills the tag fields of info from a 128-byte block when it starts "TAG";
// otherwise info is left as it is. Texts end at their first zero byte and
// lose trailing blanks. With a track byte the comment is bytes 97 to 124,
// else all 30 bytes and Track 0.
void ReadTagBlock(const TTagBlock& block, TAudioFileInfo& info);
// Lays out the 128-byte block from the tag fields of info, zero-filled. With
// Track not 0 the comment keeps 28 characters, byte 125 is zero and byte 126
// the track; with Track 0 the comment keeps all 30 characters.
TTagBlock BuildTagBlock(const TAudioFileInfo& info);

#pragma once

#include "AudioFileInfo.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int GenreCount = 126;    // codes 0..125 have names
constexpr std::uint8_t NoGenre = 255;
constexpr std::size_t TagBlockSize = 128;

extern const std::array<const char*, GenreCount> GenreNames;

// The name of a genre code; empty above 125 (and for negative codes).
std::string GenreName(int code);

using TTagBlock = std::array<unsigned char, TagBlockSize>;

// Fills the tag fields of info from a 128-byte block when it starts "TAG".
void ReadTagBlock(const TTagBlock& block, TAudioFileInfo& info);
// Lays out the 128-byte block from the tag fields of info.
TTagBlock BuildTagBlock(const TAudioFileInfo& info);

#pragma once

#include "TagBlock.h"

#include <cstdint>
#include <string>

// Writing and removing the ID3v1 block at the end of a file, without ever
// touching a byte before it.

// Puts `block` at the end of the file at `path`: over the last 128 bytes when
// they are a tag block and the file is longer than 128 bytes, else behind
// the end. The result is what removing the old block and appending the new
// one would give, but no moment exists in which the file holds no tag. The
// data reach the disk (fsync) before the file is closed.
// Returns 0, -1 when the path is not a regular file, or the errno of a failed
// opening for writing (the file unchanged). A failed read, write or sync
// throws std::system_error with its errno after the file is closed; a failed
// write first puts the old end of the file back.
std::int32_t WriteTagBlock(const std::string& path, const TTagBlock& block);

// Cuts the last 128 bytes off the file when they are a tag block and the file
// is longer than 128 bytes; otherwise leaves it alone. Results and errors as
// WriteTagBlock.
std::int32_t RemoveTagBlock(const std::string& path);

// A program that writes tags calls this once at start. Past the file-size
// limit (ulimit -f) the kernel sends SIGXFSZ, whose default action ends the
// program in the middle of an append and leaves part of a block at the end
// of the file; ignored, the write fails with EFBIG and is undone like any
// other failed write.
void IgnoreFileSizeSignal();

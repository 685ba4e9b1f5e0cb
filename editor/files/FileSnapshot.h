#pragma once

#include "analysis/ErrnoMessage.h"
#include "analysis/PosixFile.h"
#include "analysis/TagBlock.h"

#include <cstdint>
#include <string>
#include <sys/stat.h>

// What a batch knows of a file so that it can tell, later, whether the file
// is still the one it read: the same file (device and inode), unchanged
// (size and modification time).

struct TFileTime {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    bool operator==(const TFileTime& other) const {
        return Seconds == other.Seconds && Nanoseconds == other.Nanoseconds;
    }
    bool operator!=(const TFileTime& other) const { return !(*this == other); }
};

struct TFileSnapshot {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    TFileTime Modified;

    bool SameFile(const TFileSnapshot& other) const {
        return Device == other.Device && Inode == other.Inode;
    }
    bool operator==(const TFileSnapshot& other) const {
        return SameFile(other) && Size == other.Size && Modified == other.Modified;
    }
    bool operator!=(const TFileSnapshot& other) const { return !(*this == other); }
};

TFileSnapshot SnapshotOf(const struct stat& st);

// The identity of a directory entry itself (lstat: a symbolic link, not its
// target); an empty text, or why there is none.
std::string EntryIdentity(const std::string& path, TFileSnapshot& identity);

// A sentence for a refusal: how `now` differs from `before` ("it is another
// file now", "its size changed from 1000 to 1128 bytes", "it was modified
// since"); empty when they are equal.
std::string SnapshotChange(const TFileSnapshot& before, const TFileSnapshot& now);

// Syncs a folder, so that the names made, changed or removed in it are on
// disk: 0 or the errno.
int SyncFolder(const std::string& path);

// A file as a batch finds it before writing: who it is and the block at its
// end. Error is empty when the file was read; HasBlock is true when the file
// is longer than 128 bytes and its last 128 bytes start with "TAG", the rule
// the tag writer follows too.
struct TFileEnd {
    std::string Error;
    TFileSnapshot Identity;
    bool HasBlock = false;
    TTagBlock Block{};

    // The same block state: a block with these bytes, or none.
    bool SameEnd(const TFileEnd& other) const {
        return HasBlock == other.HasBlock && (!HasBlock || Block == other.Block);
    }
};
TFileEnd ReadFileEnd(const std::string& path);
// The end of a file the caller has open, `st` its fstat.
TFileEnd ReadFileEnd(const TPosixFile& file, const struct stat& st);
// The same from the file's last 128 bytes read by the caller through that
// descriptor (an analysis that kept them), without reading again.
TFileEnd FileEndOf(const struct stat& st, const TTagBlock& lastBytes);

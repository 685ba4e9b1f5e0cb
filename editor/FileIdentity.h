#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

// Which file a path named when it was read, and where that file is now.
// A file keeps its device and inode number through a rename within its
// file system, and a file put in its place under the same name gets
// another; so the pair tells a renamed file from a replaced one. A file
// system may give a freed inode number to the next file made, so the kind
// of file and, where the file system keeps it, the time of its making
// count as well.

struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    unsigned Type = 0;         // S_IFMT bits
    std::int64_t BornSec = -1; // birth time; -1 where the file system keeps none
    std::uint32_t BornNsec = 0;
    bool operator==(const TFileIdentity& other) const {
        return Device == other.Device && Inode == other.Inode && Type == other.Type &&
               BornSec == other.BornSec && BornNsec == other.BornNsec;
    }
};

// The identity of the file at path (links followed, unless noFollow);
// empty when the path cannot be examined, with errno set.
std::optional<TFileIdentity> IdentityOf(const std::string& path, bool noFollow = false);

enum class TWhereabouts {
    Same,   // the path still names the file
    Moved,  // the file is in the same folder under another name
    Gone,   // deleted, moved to another folder, or replaced under its name
    Unsure, // the path cannot be examined (no permission, ...): nothing is known
};

struct TLocated {
    TWhereabouts Where = TWhereabouts::Same;
    std::string Path; // Moved: the file's path now
};

// Looks for the file with identity `file` that path named: at path itself,
// else among the entries of path's folder. A regular file is preferred to a
// symbolic link that leads to it.
TLocated LocateFile(const std::string& path, const TFileIdentity& file);

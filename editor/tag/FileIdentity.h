#pragma once

#include "analysis/FileFacts.h"

#include <cstdint>
#include <optional>
#include <string>

// Which file a path named when it was read, and where that file is now.
// A file keeps its device and inode number (the analysis' TFileIdentity)
// through a rename within its file system, and a file put in its place
// under the same name gets another; so the pair tells a renamed file from a
// replaced one. A file system may give a freed inode number to the next
// file made, so the kind of file and, where the file system keeps it, the
// time of its making count as well.

struct TFileStamp {
    TFileIdentity File;
    unsigned Type = 0;         // S_IFMT bits
    std::int64_t BornSec = -1; // birth time; -1 where the file system keeps none
    std::uint32_t BornNsec = 0;
    bool operator==(const TFileStamp& other) const {
        return File == other.File && Type == other.Type && BornSec == other.BornSec &&
               BornNsec == other.BornNsec;
    }
};

// The stamp of the file at path (links followed, unless noFollow);
// empty when the path cannot be examined, with errno set.
std::optional<TFileStamp> StampOf(const std::string& path, bool noFollow = false);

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

// Looks for the file stamped `file` that path named: at path itself,
// else among the entries of path's folder. A regular file is preferred to a
// symbolic link that leads to it.
TLocated LocateFile(const std::string& path, const TFileStamp& file);

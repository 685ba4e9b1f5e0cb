#pragma once

#include "analysis/PosixFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>

// A file rewritten with new bytes at its start (a tag that grew), without
// ever leaving a half-written file under its name: the new file is written
// beside the old one under a temporary name (the new start, then the rest
// of the old file copied unchanged), the copied bytes are compared with the
// old file's, the new file gets what an in-place write would have left the
// old one (owner and group, mode, every extended attribute with the ACLs),
// and only once it is on disk is it renamed over the old name. Until the
// rename the name leads to the old file, whole; after it, to the new one.
//
// The steps are apart so that a batch can sync many new files at once
// (syncfs) between writing them and renaming them; a single file calls
// them in turn.

// The place of a file to be replaced: its folder, open, and its name
// there; a symbolic link at the end is resolved, since a rename over it
// would replace the link rather than the file.
struct TReplaceTarget {
    std::string Path;  // the file's own path
    std::string Name;  // its name in the folder
    TPosixFile Folder; // the folder, open for renames in it
};
// Fills `target` for the file at `path`: empty, or why the place cannot be
// had. `named`, when given, receives what the name in the folder leads to
// (not following a link), for NameLeadsTo: the look that found the place
// is the one that tells whose it is.
std::string ResolveReplaceTarget(const std::string& path, TReplaceTarget& target,
                                 struct stat* named = nullptr);

// Why the name no longer leads to the file `st` describes (another file has
// it, or none); empty when it does.
std::string NameStillLeadsTo(const TReplaceTarget& target, const struct stat& st);
// The same for a name whose fstatat (AT_SYMLINK_NOFOLLOW) gave `named`.
std::string NameLeadsTo(const struct stat& named, const struct stat& st);

// The test seam: runs before each step with its name ("write", "copy",
// "keep", "rename"); an errno it returns makes the step fail with it.
using TReplaceFault = std::function<int(const char* step)>;

// Writes the new file `tempName` in the target's folder: `head`, then the
// bytes of `source` (whose fstat is `st`) from `from` to its end, each piece
// read back from the new file and compared with what was read from the
// source (whose size and time are then found unchanged); then gives it the
// source's owner, group, extended attributes and mode. `out` is left open on the
// new file, for its sync and its identity; `made`, when given, receives its
// fstat once every byte is written (what the owner, attributes and mode
// change afterwards is none of its identity, size or time). Empty, or why
// not, with nothing left behind: any of that failed, the source changed
// meanwhile, or the name `tempName` is taken.
std::string WriteReplacement(const TReplaceTarget& target, const std::string& tempName,
                             const std::string& head, const TPosixFile& source,
                             const struct stat& st, std::int64_t from, TPosixFile& out,
                             const TReplaceFault& fault = {}, struct stat* made = nullptr);

// Renames `tempName` over the target's name: 0 or the errno. The folder is
// the caller's to sync.
int CommitReplacement(const TReplaceTarget& target, const std::string& tempName,
                      const TReplaceFault& fault = {});

// Removes `tempName` from the target's folder when it is a regular file
// there (a replacement not committed, or one a crash left).
void RemoveReplacement(const TPosixFile& folder, const std::string& tempName);

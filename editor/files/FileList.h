#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// One file to work on, in the order the paths given (the command line's, the
// window's selection) and the folder walk give it. An item whose Error is
// set could not be listed: it is reported in its place and counts as a
// failure.
struct TFileItem {
    std::string Path; // as given, or the folder as given joined with the names below it
    std::string Error;
    // Identity of the file, so that two names of one file are never written
    // at the same time.
    dev_t Device = 0;
    ino_t Inode = 0;
};

struct TWalkOptions {
    std::vector<std::string> Masks; // shell patterns matched against file names, ASCII case ignored
    bool Recursive = false;
    // Stops the walk after this many items (a preview needs only the first
    // few); 0 for all.
    std::size_t Limit = 0;
    // Set from anywhere to stop the walk early; the items found so far are
    // returned.
    const std::atomic<bool>* Cancel = nullptr;
};

// Splits "*.mp?;*.MP2" at ";" into its patterns; blanks around a pattern
// and empty patterns are dropped.
std::vector<std::string> SplitMasks(std::string_view masks);

// Whether a file name (not a path) matches one of the patterns.
bool MatchesMasks(const std::string& name, const std::vector<std::string>& masks);

// Expands paths into files, in order: a file stands for
// itself whatever its name; a folder gives its files that match the masks
// and, when recursive, its subfolders' files, in byte order of their names
// at each level. Symbolic links to files are followed; links to folders
// inside a walk are not (they could loop). Hidden files are included.
std::vector<TFileItem> ExpandPaths(const std::vector<std::string>& paths,
                                   const TWalkOptions& options);

// True when `path` names one of the items' files (by identity, so another
// name of the same file counts too); false when it names no file. Writing
// a document there would destroy a file it lists before anyone noticed.
bool IsOneOfFiles(const std::string& path, const std::vector<TFileItem>& items);

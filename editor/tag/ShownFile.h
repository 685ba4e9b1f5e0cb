#pragma once

#include "analysis/InfoRows.h"
#include "editor/tag/FileIdentity.h"

#include <optional>
#include <string>
#include <vector>

// The file the editor shows, kept in step with the disk: which file it is,
// where it is, what a front end watches for it and the rows shown for it. A
// rename within its folder is followed; a file deleted, moved away or
// replaced under its name is let go, so that a save never writes to a file
// the user no longer sees. The front end owns the watch (an inotify watch
// on the folder, a timer, nothing) and asks here what to watch and what a
// change means.

// Where the file shown is watched: the folder that holds it and its entry
// there, as file-system bytes. A folder is watched rather than the file:
// a rename of the file is an event of its folder, and a watch on a file is
// given its path as text, which cannot name every file's bytes.
struct TShownFileWatch {
    std::string Folder; // empty: nothing to watch
    std::string Name;   // the entry of Folder that is the file

    bool operator==(const TShownFileWatch& other) const {
        return Folder == other.Folder && Name == other.Name;
    }
    bool operator!=(const TShownFileWatch& other) const { return !(*this == other); }
};

class TShownFile {
public:
    // Shows `rows` for the file at the full path `path`; `stamp` was taken
    // before the file was read, so that a file put in its place meanwhile
    // is another file. Without a stamp the file is never followed nor let go.
    void Show(std::string path, std::optional<TFileStamp> stamp, TInfoRowTexts rows);
    // The file again as read now (after a write, an undo): its rows, and
    // the stamp of the file the path names, should the write have made it
    // anew (none: the stamp stays).
    void Update(TInfoRowTexts rows, std::optional<TFileStamp> stamp = std::nullopt);
    // No file shown.
    void Clear();

    bool IsShown() const { return Shown; }
    // The full path of the file shown; empty when none is.
    const std::string& Path() const { return FilePath; }
    // The rows shown for it; the cleared rows when none is.
    const TInfoRowTexts& Rows() const { return RowTexts; }

    // The folder and entry to watch; empty when no file is shown.
    TShownFileWatch Watch() const;
    // Whether a change of these entries of the watched folder may have
    // moved or removed the file shown.
    bool Concerns(const std::vector<std::string>& names) const;

    // Where the file shown is now: Same when it is still at Path, or when
    // nothing can be known (no file shown, no stamp, a path that cannot be
    // examined); Moved with the new path; Gone.
    TLocated Locate() const;
    // The file was found under another name of its folder.
    void MovedTo(std::string path);

private:
    bool Shown = false;
    std::string FilePath;
    std::optional<TFileStamp> Stamp;
    TInfoRowTexts RowTexts = ClearedInfoRows();
};

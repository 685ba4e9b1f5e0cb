#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

// The folder of a file as the exported document reaches it: relative to the
// document's own folder, so that a playlist keeps working when the tree it
// sits in moves.

// The way from folder `from` to folder `to`, both absolute and written as
// FolderPart writes them (ending with "/"): ".." for each part of `from`
// they do not share, then the rest of `to`; "" for the same folder, else
// ending with "/". Lexical: the file system is not asked.
std::string RelativeFolder(std::string_view from, std::string_view to);

// Relative folders from one document's folder, each asked once. A way that
// only descends is kept as the paths spell it; a way that climbs is taken
// between the folders' real places, since ".." climbs from where a folder
// really is, which is not its path's parent when the path goes through a
// symbolic link.
class TRelativeFolders {
public:
    // An absolute folder ending with "/".
    explicit TRelativeFolders(std::string documentFolder);

    // `folder` absolute, ending with "/".
    const std::string& From(const std::string& folder);

private:
    std::string Document;
    std::string RealDocument; // empty until needed; "/" ended
    bool RealDocumentTried = false;
    std::unordered_map<std::string, std::string> Known;
};

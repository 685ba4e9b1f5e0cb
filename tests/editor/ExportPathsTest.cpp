// Folders relative to the exported document, with and without symbolic
// links on the way.

#include "editor/export/ExportPaths.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ExportPaths, RelativeFolderClimbsAndDescends) {
    struct Case {
        const char* from;
        const char* to;
        const char* way;
    };
    const Case cases[] = {
        {"/m/", "/m/", ""},
        {"/m/", "/m/a/b/", "a/b/"},
        {"/m/a/b/", "/m/", "../../"},
        {"/m/lists/", "/m/music/x/", "../music/x/"},
        {"/", "/m/", "m/"},
        {"/m/", "/", "../"},
        {"/ab/", "/a/", "../a/"}, // parts compare whole, not as prefixes
        {"/m//a/", "/m/a/c d/", "c d/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeFolder(c.from, c.to), c.way) << c.from << " -> " << c.to;
}

// Whether two paths lead to one file; false when either leads nowhere.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The document sits in a folder reached through a link: ".." from there
// climbs from the link's target, so the way is taken between real folders.
TEST(ExportPaths, WaysThroughLinksLeadToTheFile) {
    namespace fs = std::filesystem;
    fixtures::TempFolder root;
    const std::string base = root.Path() + "/";
    fs::create_directories(base + "music/album");
    fs::create_directories(base + "deep/store/lists");
    fs::create_directory_symlink(base + "deep/store/lists", base + "lists");
    fs::create_directory_symlink(base + "music/album", base + "music/linked");
    root.Write("music/album/a.mp3", {1, 2, 3});

    struct Case {
        const char* document;
        const char* folder;
        const char* way;
    };
    const Case cases[] = {
        {"lists/", "music/album/", "../../../music/album/"},
        // Descending through a link keeps the link's name.
        {"", "music/linked/", "music/linked/"},
        {"music/", "music/linked/", "linked/"},
        {"deep/store/lists/", "music/album/", "../../../music/album/"},
    };
    for (const auto& c : cases) {
        TRelativeFolders folders(base + c.document);
        const std::string& way = folders.From(base + c.folder);
        EXPECT_EQ(way, c.way) << c.document << " -> " << c.folder;
        EXPECT_TRUE(SameFile(base + c.document + way + "a.mp3", base + "music/album/a.mp3"))
            << c.document << " -> " << c.folder;
    }
}

} // namespace

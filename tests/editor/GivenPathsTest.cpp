// Paths given one by one that share a folder are typed from the folder's
// listing instead of a stat each; the items must be what a stat of each
// path gives, whatever the path names and whoever runs.

#include "AudioFixtures.h"
#include "ChildProcess.h"
#include "TempFolder.h"
#include "editor/files/FileList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Describe(const std::vector<TFileItem>& items) {
    std::ostringstream text;
    for (const TFileItem& item : items)
        text << item.Path << " [" << item.Error << "] " << item.Device << ":" << item.Inode << "\n";
    return text.str();
}

// What the paths gave when each was given alone, so that each had a stat
// of its own.
std::vector<TFileItem> OneByOne(const std::vector<std::string>& paths, const TWalkOptions& walk) {
    std::vector<TFileItem> items;
    for (const std::string& path : paths) {
        const std::vector<TFileItem> one = ExpandPaths({path}, walk);
        items.insert(items.end(), one.begin(), one.end());
    }
    return items;
}

// A folder with every kind of entry a path can name, given by many paths,
// some twice, and some that name nothing there.
struct TMixedFolder {
    TMixedFolder() : Root(0755) {
        const fixtures::Bytes bytes = fixtures::ConstantRateAudio({}, 3);
        for (int i = 0; i < 10; ++i)
            Paths.push_back(Root.Write("song" + std::to_string(i) + ".mp3", bytes));
        Root.Write(".hidden.mp3", bytes);
        EXPECT_EQ(mkdir(Root.Path("sub").c_str(), 0755), 0);
        Root.Write("sub/inner.mp3", bytes);
        EXPECT_EQ(symlink("song1.mp3", Root.Path("link.mp3").c_str()), 0);
        EXPECT_EQ(symlink("sub", Root.Path("folderlink").c_str()), 0);
        EXPECT_EQ(symlink("nowhere.mp3", Root.Path("dangling.mp3").c_str()), 0);
        EXPECT_EQ(mkfifo(Root.Path("fifo.mp3").c_str(), 0644), 0);
        for (const char* name : {".hidden.mp3", "sub", "link.mp3", "folderlink", "dangling.mp3",
                                 "fifo.mp3", "missing.mp3", "song3.mp3", "sub/", "sub/.."})
            Paths.push_back(Root.Path(name));
    }

    fixtures::TempFolder Root;
    std::vector<std::string> Paths;
};

TEST(GivenPaths, SharingAFolderGiveWhatAStatOfEachGives) {
    TMixedFolder folder;
    const TWalkOptions walk{{"*.mp3"}, false};
    const std::vector<TFileItem> items = ExpandPaths(folder.Paths, walk);
    EXPECT_EQ(Describe(items), Describe(OneByOne(folder.Paths, walk)));
    // Relative paths take the working folder as theirs.
    ASSERT_EQ(chdir(folder.Root.Path().c_str()), 0);
    std::vector<std::string> relative;
    for (const std::string& path : folder.Paths)
        relative.push_back(path.substr(folder.Root.Path().size() + 1));
    EXPECT_EQ(Describe(ExpandPaths(relative, walk)), Describe(OneByOne(relative, walk)));
    ASSERT_EQ(chdir("/"), 0);
}

// A folder that can be listed but not searched, and one that can be
// searched but not listed: the stat says what the listing cannot. The
// owner's rights are taken away too, for the child runs as the owner when
// the tests do not run as root.
TEST(GivenPaths, FoldersWithoutOneOfTheirRightsGiveWhatAStatGives) {
    TMixedFolder listOnly, searchOnly;
    chmod(listOnly.Root.Path().c_str(), 0644);
    chmod(searchOnly.Root.Path().c_str(), 0311);
    std::vector<std::string> paths = listOnly.Paths;
    paths.insert(paths.end(), searchOnly.Paths.begin(), searchOnly.Paths.end());
    const fixtures::ChildOutcome child = fixtures::RunUnprivileged([&]() -> std::string {
        const TWalkOptions walk{{"*.mp3"}, false};
        const std::string together = Describe(ExpandPaths(paths, walk));
        const std::string alone = Describe(OneByOne(paths, walk));
        if (together.find("Permission denied") == std::string::npos)
            return "the folder without its search right was read:\n" + together;
        return together == alone ? "" : "together:\n" + together + "alone:\n" + alone;
    });
    chmod(listOnly.Root.Path().c_str(), 0755);
    chmod(searchOnly.Root.Path().c_str(), 0755);
    if (!child.Ran) GTEST_SKIP() << child.Message;
    EXPECT_EQ(child.Message, "");
}

} // namespace

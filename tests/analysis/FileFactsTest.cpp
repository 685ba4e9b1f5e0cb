#include "analysis/FileFacts.h"
#include "ChildProcess.h"
#include "TempFolder.h"
#include "analysis/SharedFileFacts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

TEST(FullPath, JoinsAndCleans) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(FullPath("/music/x.mp3"), "/music/x.mp3");
    EXPECT_EQ(FullPath("/music//./x.mp3"), "/music/x.mp3");
    EXPECT_EQ(FullPath("/music/../x.mp3"), "/music/../x.mp3");
    EXPECT_EQ(FullPath("x.mp3"), (here == "/" ? "" : here) + "/x.mp3");
    EXPECT_EQ(FullPath("/music/"), "/music/");
    EXPECT_EQ(FullPath("/"), "/");
    EXPECT_EQ(FullPath(""), "");
}

TEST(RegularFileExists, OnlyForRegularFiles) {
    fixtures::TempFolder folder;
    const std::string file = folder.Write("x.mp3", {1, 2, 3});
    const std::string link = folder.Path("link.mp3");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    EXPECT_TRUE(RegularFileExists(file));
    EXPECT_TRUE(RegularFileExists(link));
    EXPECT_FALSE(RegularFileExists(folder.Path()));
    EXPECT_FALSE(RegularFileExists(folder.Path("missing")));
    EXPECT_FALSE(RegularFileExists("/dev/null"));
    EXPECT_FALSE(RegularFileExists(""));
}

TEST(FileAttributes, DerivedFromPosix) {
    fixtures::TempFolder folder(0755);
    const std::string plain = folder.Write("x.mp3", {1});
    const std::string hidden = folder.Write(".x.mp3", {1});
    struct stat st {};
    ASSERT_EQ(stat(plain.c_str(), &st), 0);
    EXPECT_EQ(FileAttributes(plain, st), AttrArchive);
    EXPECT_EQ(FileAttributes(hidden, st), AttrArchive | AttrHidden);
    struct stat dir {};
    ASSERT_EQ(stat(folder.Path().c_str(), &dir), 0);
    EXPECT_EQ(FileAttributes(folder.Path(), dir) & AttrDirectory, AttrDirectory);

    ASSERT_EQ(chmod(plain.c_str(), 0444), 0);
    const fixtures::ChildOutcome outcome = fixtures::RunUnprivileged([&]() -> std::string {
        const std::uint16_t attr = FileAttributes(plain, st);
        return attr == (AttrArchive | AttrReadOnly) ? "" : "attributes " + std::to_string(attr);
    });
    if (!outcome.Ran) GTEST_SKIP() << outcome.Message;
    EXPECT_EQ(outcome.Message, "");
}

TEST(VolumeLabel, DecodesUdevEscapes) {
    EXPECT_EQ(DecodeLabelEscapes("My\\x20Disk"), "My Disk");
    EXPECT_EQ(DecodeLabelEscapes("A\\x2fB\\x5c"), "A/B\\");
    EXPECT_EQ(DecodeLabelEscapes("odd\\x2"), "odd\\x2");
    EXPECT_EQ(DecodeLabelEscapes("bad\\xzz"), "bad\\xzz");
}

// A folder of label links like /dev/disk/by-label, whose one entry is a
// device node with the number of the file system holding the test folder.
TEST(VolumeLabel, FoundThroughTheDeviceOfTheFile) {
    fixtures::TempFolder folder;
    const std::string file = folder.Write("x.mp3", {1});
    const std::string labels = folder.Path("by-label");
    ASSERT_EQ(mkdir(labels.c_str(), 0700), 0);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    const std::string other = labels + "/Other";
    if (mknod(other.c_str(), S_IFBLK | 0600, makedev(major(st.st_dev), minor(st.st_dev) + 1)) != 0)
        GTEST_SKIP() << "cannot make device nodes here (needs root): " << std::strerror(errno);
    EXPECT_EQ(GetVolumeLabelIn(labels, file), "");
    const std::string mine = labels + "/Music\\x20Disk";
    ASSERT_EQ(mknod(mine.c_str(), S_IFBLK | 0600, st.st_dev), 0);
    EXPECT_EQ(GetVolumeLabelIn(labels, file), "Music Disk");
    TSharedFileFacts shared(labels);
    EXPECT_EQ(shared.VolumeLabel(st.st_dev), "Music Disk");
    // Looked up once: a label gone meanwhile is still the run's label.
    ASSERT_EQ(unlink(mine.c_str()), 0);
    EXPECT_EQ(shared.VolumeLabel(st.st_dev), "Music Disk");
    EXPECT_EQ(TSharedFileFacts(labels).VolumeLabel(st.st_dev), "");
    EXPECT_EQ(GetVolumeLabelIn(labels, folder.Path("missing")), "");
    EXPECT_EQ(GetVolumeLabelIn(folder.Path("no-such-folder"), file), "");
}

} // namespace

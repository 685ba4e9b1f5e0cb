/*
 * Checks how names become full paths, which names count as regular files, how attribute bits
 * follow from POSIX facts, and how a volume label is found by device number. The tests that need
 * files make real ones in a temporary folder. Part of the attribute test runs in an unprivileged
 * child process, and the label lookups need the right to make device nodes; where that is not
 * possible they skip. The label tests go from the plain lookup in a folder to TSharedFileFacts,
 * which remembers its answers and is then asked by many threads at once.
 */
#include "analysis/FileFacts.h"
#include "ChildProcess.h"
#include "TempFolder.h"
#include "analysis/SharedFileFacts.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Double slashes and single dots are dropped, but ".." stays: behind a symbolic link, /music/..
// need not be the root folder. A trailing slash is kept, and an empty name stays empty instead of
// becoming the current folder.
TEST(FullPath, JoinsAndCleans) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(FullPath("/music/x.mp3"), "/music/x.mp3");
    EXPECT_EQ(FullPath("/music//./x.mp3"), "/music/x.mp3");
    EXPECT_EQ(FullPath("/music/../x.mp3"), "/music/../x.mp3");
    // In the root folder the result must be /x.mp3, not //x.mp3.
    EXPECT_EQ(FullPath("x.mp3"), (here == "/" ? "" : here) + "/x.mp3");
    EXPECT_EQ(FullPath("/music/"), "/music/");
    EXPECT_EQ(FullPath("/"), "/");
    EXPECT_EQ(FullPath(""), "");
}

// A link counts as what it leads to. Folders, devices, missing names and the empty name are all
// refused.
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
    // Mode 0755 lets the unprivileged child below reach the files.
    fixtures::TempFolder folder(0755);
    const std::string plain = folder.Write("x.mp3", {1});
    const std::string hidden = folder.Write(".x.mp3", {1});
    struct stat st {};
    ASSERT_EQ(stat(plain.c_str(), &st), 0);
    EXPECT_EQ(FileAttributes(plain, st), AttrArchive);
    // The facts passed are those of the plain file, so the hidden bit can come only from the dot
    // that starts the name.
    EXPECT_EQ(FileAttributes(hidden, st), AttrArchive | AttrHidden);
    const int fd = open(plain.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(FileAttributes(plain, st, fd), AttrArchive);
    close(fd);
    struct stat dir {};
    ASSERT_EQ(stat(folder.Path().c_str(), &dir), 0);
    EXPECT_EQ(FileAttributes(folder.Path(), dir) & AttrDirectory, AttrDirectory);

    ASSERT_EQ(chmod(plain.c_str(), 0444), 0);
    // The file that takes the name, in a folder anyone may change.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    // Writable for everyone, so once it has taken the other file's name, that name must no longer
    // read as read-only.
    const std::string writable = folder.Write("w.mp3", {1});
    ASSERT_EQ(chmod(writable.c_str(), 0666), 0);
    // Root may write to a file of mode 0444, so the read-only bit shows only to a user without
    // root's rights. The function returns the first difference, or an empty text if all is well.
    const fixtures::ChildOutcome outcome = fixtures::RunUnprivileged([&]() -> std::string {
        const std::uint16_t attr = FileAttributes(plain, st);
        if (attr != (AttrArchive | AttrReadOnly)) return "attributes " + std::to_string(attr);
        // Asked through the descriptor: the same answer, about the file
        // opened, whatever has taken its name since.
        const int fd = open(plain.c_str(), O_RDONLY);
        if (fd < 0) return "cannot open the file";
        if (FileAttributes(plain, st, fd) != attr) return "the descriptor says otherwise";
        // The name now leads to the writable file, while the descriptor still holds the old one.
        // Both calls below get the same name and the same stat data, so only the descriptor can
        // make their answers differ.
        if (rename(writable.c_str(), plain.c_str()) != 0) return "cannot replace the file";
        const std::uint16_t opened = FileAttributes(plain, st, fd);
        const std::uint16_t named = FileAttributes(plain, st);
        close(fd);
        if (opened != (AttrArchive | AttrReadOnly)) return "the file opened is not read-only";
        return named == AttrArchive ? "" : "the file now named is not writable";
    });
    if (!outcome.Ran) GTEST_SKIP() << outcome.Message;
    EXPECT_EQ(outcome.Message, "");
}

// An escape is \x and two hex digits, so \x2f becomes a slash. One that is cut short or has other
// characters stays as it is.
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
    // The next minor number belongs to another device, so this label must not be taken for the
    // file's.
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
    // What is remembered belongs to the object: a new one looks again and finds the label gone.
    EXPECT_EQ(TSharedFileFacts(labels).VolumeLabel(st.st_dev), "");
    EXPECT_EQ(GetVolumeLabelIn(labels, folder.Path("missing")), "");
    EXPECT_EQ(GetVolumeLabelIn(folder.Path("no-such-folder"), file), "");
}

// Many threads asking for the labels of more devices than the facts keep
// without a lock: every answer is the label of the device asked for, the
// first asking or the hundredth.
TEST(VolumeLabel, SharedFactsAnswerManyThreadsAndDevices) {
    fixtures::TempFolder folder;
    const std::string labels = folder.Path("by-label");
    ASSERT_EQ(mkdir(labels.c_str(), 0700), 0);
    constexpr int Devices = 40;
    auto device = [](int k) { return makedev(250, unsigned(k)); };
    for (int k = 0; k < Devices; ++k) {
        const std::string link = labels + "/Label" + std::to_string(k);
        if (mknod(link.c_str(), S_IFBLK | 0600, device(k)) != 0)
            GTEST_SKIP() << "cannot make device nodes here (needs root): " << std::strerror(errno);
    }
    TSharedFileFacts shared(labels);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                for (int i = 0; i < Devices + 2; ++i) {
                    // There are 42 devices, and 7 divides 42, so one round meets just six of them,
                    // seven times each: thread 0 starts with 0, 7, 14, 21, 28, 35 and 0 again. The
                    // round number shifts this by one, so any seven rounds in a row cover all 42,
                    // and each thread begins at another place.
                    const int k = (i * 7 + t * 5 + round) % (Devices + 2);
                    // Devices 40 and 41 have no node in the folder, so that the answer for a
                    // missing label is asked for repeatedly too.
                    const std::string expected = k < Devices ? "Label" + std::to_string(k) : "";
                    if (shared.VolumeLabel(device(k)) != expected) ++wrong;
                }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace

// Writing an exported document whole or not at all.

#include "editor/export/ExportOutput.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The tests here call WriteExportFile on paths in a temporary folder and judge it by three things:
// the errno value it returns, with 0 for success, the bytes then on disk, and the names left in
// the folder. The listing is sorted because directory_iterator gives no fixed order. A stray
// temporary file would show up there as an extra name.
std::vector<unsigned char> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Read(const std::string& path) {
    const auto bytes = fixtures::ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The names in the folder: a failed or cancelled write leaves none behind.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExportOutputTest, ReplacesTheFileKeepingItsPermissions) {
    fixtures::TempFolder dir;
    const std::string path = dir.Write("list.m3u", Bytes("old\n"));
    // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement with
    // default rights would be noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(WriteExportFile(path, "new\n"), 0);
    EXPECT_EQ(Read(path), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits: 0100640 & 07777 is 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"list.m3u"});

    EXPECT_EQ(WriteExportFile(dir.Path("fresh.txt"), "x"), 0);
    EXPECT_EQ(Read(dir.Path("fresh.txt")), "x");
}

// A link to the document stays a link; its file gets the text.
TEST(ExportOutputTest, WritesThroughASymbolicLink) {
    fixtures::TempFolder dir;
    fs::create_directory(dir.Path("real"));
    dir.Write("real/list.txt", Bytes("old"));
    fs::create_symlink("real/list.txt", dir.Path("link.txt"));
    EXPECT_EQ(WriteExportFile(dir.Path("link.txt"), "new"), 0);
    // is_symlink looks at the link itself. A rename onto the link's own path would have put a
    // plain file there.
    EXPECT_TRUE(fs::is_symlink(dir.Path("link.txt")));
    EXPECT_EQ(Read(dir.Path("real/list.txt")), "new");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"link.txt", "real"}));
}

TEST(ExportOutputTest, CancelledOrFailedWriteLeavesTheTargetAsItWas) {
    fixtures::TempFolder dir;
    const std::string path = dir.Write("list.txt", Bytes("old"));
    // Set before the call, so the outcome does not depend on timing.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(WriteExportFile(path, "new", &cancel), ECANCELED);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"list.txt"});

    cancel = true;
    EXPECT_EQ(WriteExportFile(dir.Path("none.txt"), "new", &cancel), ECANCELED);
    EXPECT_FALSE(fs::exists(dir.Path("none.txt")));

    // A folder in the target's place: the rename fails, the new file goes.
    fs::create_directory(dir.Path("folder"));
    EXPECT_EQ(WriteExportFile(dir.Path("folder"), "new"), EISDIR);
    // A missing parent folder is an error and is not created, as the listing below confirms.
    EXPECT_EQ(WriteExportFile(dir.Path("missing/list.txt"), "new"), ENOENT);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder", "list.txt"}));
}

} // namespace

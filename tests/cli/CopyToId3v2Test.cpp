// `mirolta set --to-v2`: the dry run shows every frame that would change
// and changes nothing; the copy writes them, `mirolta undo` gives every
// file back byte for byte; JSON says the same per file; options that would
// mix the copy with other changes are a usage error; a file that cannot be
// written is refused with its reason.

#include "Id3v2Fixtures.h"
#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace {

using clitest::RunMirolta;
using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::TempFolder;

Bytes Frame(const std::string& id, const std::string& text) {
    return fixtures::Id3v2Frame(3, id, fixtures::TextBody(0, text));
}

// An ID3v2.3 tag with room, holding a longer title than ID3v1 can and
// another artist; then audio and the ID3v1 tag.
Bytes WithBothTags() {
    const std::string title = "A Title Longer Than Thirty Bytes Can Hold";
    return fixtures::Concat(
        {fixtures::Id3v2TagOf(3, fixtures::Concat({Frame("TIT2", title), Frame("TPE1", "Old")}), 0,
                              256),
         clitest::TaggedAudio(
             fixtures::TrackTag(title.substr(0, 30), "New Artist", "", "", "", 0, 255), 8)});
}

Bytes WithId3v1Only() {
    return clitest::TaggedAudio(fixtures::TrackTag("Title", "Caf\xE9", "Album", "1999", "", 2, 17),
                                8);
}

struct TFolder {
    TempFolder Files{0755};
    TempFolder State;

    clitest::RunResult Run(const std::vector<std::string>& args, bool asNobody = false) const {
        clitest::RunOptions options;
        options.StateHome = asNobody ? std::string() : State.Path();
        options.AsNobody = asNobody;
        return RunMirolta(args, options);
    }
};

TEST(CopyToId3v2, ADryRunShowsTheFramesAndTheCopyWritesThemUndoneByteForByte) {
    TFolder dir;
    const std::string both = dir.Files.Write("both.mp3", WithBothTags());
    const std::string v1 = dir.Files.Write("v1.mp3", WithId3v1Only());
    const Bytes bothBefore = ReadFileBytes(both), v1Before = ReadFileBytes(v1);

    const auto dry = dir.Run({"set", "--to-v2", "--dry-run", both, v1});
    ASSERT_EQ(dry.Exit, 0) << dry.Err;
    EXPECT_EQ(dry.Out, both + "\n" +
                           "  ID3v2.3 tag, written in place\n"
                           "  Artist (TPE1): 'Old' → 'New Artist'\n" +
                           v1 + "\n" +
                           "  ID3v2.3 tag added, written as a new copy of the file\n"
                           "  Title (TIT2): '' → 'Title'\n"
                           "  Artist (TPE1): '' → 'Café'\n"
                           "  Album (TALB): '' → 'Album'\n"
                           "  Year (TYER): '' → '1999'\n"
                           "  Track (TRCK): '' → '2'\n"
                           "  Genre (TCON): '' → 'Rock'\n");
    EXPECT_EQ(ReadFileBytes(both), bothBefore);
    EXPECT_EQ(ReadFileBytes(v1), v1Before);

    const auto copy = dir.Run({"set", "--to-v2", "--json", both, v1});
    ASSERT_EQ(copy.Exit, 0) << copy.Err;
    const std::vector<std::string> lines = clitest::Lines(copy.Out);
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["Status"], "written");
    EXPECT_EQ(first["Version"], "2.3");
    EXPECT_EQ(first["NewTag"], false);
    EXPECT_EQ(first["Way"], "in place");
    EXPECT_EQ(
        first["Changes"],
        nlohmann::json::parse(R"({"TPE1":{"Field":"Artist","Old":"Old","New":"New Artist"}})"));
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["NewTag"], true);
    EXPECT_EQ(second["Way"], "replaced");
    EXPECT_EQ(second["Changes"].size(), 6u);
    EXPECT_EQ(second["Changes"]["TPE1"]["New"], "Café");

    // Done, the copy has nothing left to change.
    const auto again = dir.Run({"set", "--to-v2", "--dry-run", both, v1});
    EXPECT_EQ(again.Out, both + ": unchanged\n" + v1 + ": unchanged\n");

    const auto undo = dir.Run({"undo"});
    ASSERT_EQ(undo.Exit, 0) << undo.Err;
    EXPECT_EQ(ReadFileBytes(both), bothBefore);
    EXPECT_EQ(ReadFileBytes(v1), v1Before);
    // It says what it put back: the ID3v1 tags were never changed.
    EXPECT_EQ(undo.Out,
              both + "\n  ID3v2 tag put back as it was\n" + v1 + "\n  ID3v2 tag removed\n");
}

// In the history of operations the copy is one like the others: listed by
// what it did, and undone in its turn after a later change of the ID3v1
// tags.
TEST(CopyToId3v2, IsAnOperationOfTheUndoHistory) {
    TFolder dir;
    const std::string path = dir.Files.Write("a.mp3", WithId3v1Only());
    const Bytes before = ReadFileBytes(path);
    ASSERT_EQ(dir.Run({"set", "--to-v2", path}).Exit, 0);
    ASSERT_EQ(dir.Run({"set", "--artist", "Later", path}).Exit, 0);
    const auto list = dir.Run({"undo", "--list"});
    ASSERT_EQ(list.Exit, 0) << list.Err;
    EXPECT_NE(list.Out.find("the copy of the ID3v1 tags of 1 file into ID3v2"), std::string::npos)
        << list.Out;
    const auto undo = dir.Run({"undo", "--steps", "2"});
    ASSERT_EQ(undo.Exit, 0) << undo.Err;
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(CopyToId3v2, TakesNoOtherChange) {
    TFolder dir;
    const std::string path = dir.Files.Write("a.mp3", WithId3v1Only());
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"--artist", "X"},
                                                  {"--from-v2"},
                                                  {"--fit"},
                                                  {"--ascii"},
                                                  {"--case", "upper"},
                                                  {"--from-name", ""}}) {
        std::vector<std::string> args = {"set", "--to-v2"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(path);
        const auto run = dir.Run(args);
        EXPECT_EQ(run.Exit, 2) << extra[0];
        EXPECT_NE(run.Err.find("--to-v2"), std::string::npos) << run.Err;
    }
}

TEST(CopyToId3v2, AFileThatCannotBeWrittenIsRefusedWithItsReason) {
    std::string why;
    if (!clitest::NobodyAvailable(why)) GTEST_SKIP() << why;
    TFolder dir;
    const std::string path = dir.Files.Write("read-only.mp3", WithBothTags());
    const std::string none = dir.Files.Write("no-id3v1.mp3", clitest::CbrAudio(8));
    chmod(path.c_str(), 0444);
    const Bytes before = ReadFileBytes(path);
    const auto run = dir.Run({"set", "--to-v2", path, none}, true);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find(path + ": Permission denied"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(none + ": it has no ID3v1 tag to copy"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFileBytes(path), before);
}

} // namespace

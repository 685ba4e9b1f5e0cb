// `mirolta set` and `mirolta remove`: the bytes they leave on disk, and
// what `info` reads back.

#include "MiroltaRun.h"
#include "TempFolder.h"
#include "analysis/PosixFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace {

using clitest::RunMirolta;
using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::TempFolder;

// The starting tag for most tests here. Its track 3 and genre 8 are what later checks expect to
// find when a command leaves those fields alone.
fixtures::TagSpec OldTag() {
    return fixtures::TrackTag("Old Title", "Old Artist", "Old Album", "1980", "Old Comment", 3, 8);
}

// An ID3v1 tag is the last 128 bytes of a file, so offsets into this block are offsets into the
// tag. The file must hold at least 128 bytes, or the start iterator would fall before the data.
Bytes LastBlock(const std::string& path) {
    const Bytes all = ReadFileBytes(path);
    return Bytes(all.end() - 128, all.end());
}

// Reads the tag back through a separate run of the program, so a check sees what reached the disk.
// `encoding` must be the code page the text was set with to get the same letters back. A failed
// run is recorded without stopping here, and output that is not JSON makes the parse throw, which
// ends the test as a failure.
nlohmann::json InfoJson(const std::string& file, const std::string& encoding = "ISO-8859-1") {
    const auto run = RunMirolta({"info", "--json", "--encoding", encoding, file});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    return nlohmann::json::parse(run.Out);
}

TEST(Set, InfoReadsBackWhatWasSet) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    // Accented letters take two bytes each in these UTF-8 arguments but one in the tag, so the
    // text has to be converted and not copied.
    const auto run =
        RunMirolta({"set", "--title", "Déjà vu", "--artist", "Ørsted", "--album", "Été", "--year",
                    "2001", "--comment", "naïve", "--genre", "Dance Hall", "--track", "12", file});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");

    const auto j = InfoJson(file);
    EXPECT_EQ(j["Title"], "Déjà vu");
    EXPECT_EQ(j["Artist"], "Ørsted");
    EXPECT_EQ(j["Album"], "Été");
    EXPECT_EQ(j["Year"], "2001");
    EXPECT_EQ(j["Comment"], "naïve");
    EXPECT_EQ(j["Genre"], 125);
    EXPECT_EQ(j["Track"], 12);
    // Latin-1 bytes on disk, the track after a zero byte.
    const Bytes block = LastBlock(file);
    // The three bytes "TAG" come first, so the title starts at offset 3. Its seven letters fill
    // offsets 3 to 9, one byte each.
    EXPECT_EQ(Bytes(block.begin() + 3, block.begin() + 10),
              (Bytes{'D', 0xE9, 'j', 0xE0, ' ', 'v', 'u'}));
    EXPECT_EQ(block[125], 0);
    EXPECT_EQ(block[126], 12);
    EXPECT_EQ(block[127], 125);
}

TEST(Set, ChangesOnlyTheGivenFields) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    const Bytes before = ReadFileBytes(file);
    ASSERT_EQ(RunMirolta({"set", "--album", "New", file}).Exit, 0);

    const Bytes after = ReadFileBytes(file);
    // The loop below indexes both arrays by one counter, so a difference in length has to end the
    // test here.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // For bytes ahead of the tag this unsigned subtraction wraps to a huge number. The
        // comparison of `i` on the next line is tested first, so a wrapped offset is never taken
        // for the album.
        const std::size_t offset = i - (after.size() - 128);
        // The album follows the 3-byte marker, a 30-byte title and a 30-byte artist: 3 + 30 + 30 =
        // 63, and its own 30 bytes end at 92.
        const bool inAlbum = i >= after.size() - 128 && offset >= 63 && offset < 93;
        if (!inAlbum) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    const auto j = InfoJson(file);
    EXPECT_EQ(j["Album"], "New");
    EXPECT_EQ(j["Title"], "Old Title");
    EXPECT_EQ(j["Track"], 3);
    EXPECT_EQ(j["Genre"], 8);
}

TEST(Set, AnUntaggedFileGetsATagWithoutGenre) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    const std::size_t length = ReadFileBytes(file).size();
    ASSERT_EQ(RunMirolta({"set", "--title", "First", file}).Exit, 0);
    // The tag is appended behind the audio, so the file grows by exactly one block.
    EXPECT_EQ(ReadFileBytes(file).size(), length + 128);
    const auto j = InfoJson(file);
    EXPECT_EQ(j["HasTag"], true);
    EXPECT_EQ(j["Title"], "First");
    // Genre 255 stands for none. Code 0 could not do that, as it is a genre of its own, while
    // track 0 does mean no track.
    EXPECT_EQ(j["Genre"], 255);
    EXPECT_EQ(j["Track"], 0);
}

TEST(Set, CyrillicRoundTripsThroughWindows1251) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    auto run = RunMirolta(
        {"set", "--encoding", "windows-1251", "--title", "Привет мир", "--artist", "Кино", file});
    ASSERT_EQ(run.Exit, 0) << run.Err;

    const Bytes block = LastBlock(file);
    // Ten characters become ten bytes at offsets 3 to 12. The eleventh byte compared, at 13, shows
    // that the rest of the field is filled with zeros.
    EXPECT_EQ(Bytes(block.begin() + 3, block.begin() + 14),
              (Bytes{0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, ' ', 0xEC, 0xE8, 0xF0, 0}));
    auto j = InfoJson(file, "windows-1251");
    EXPECT_EQ(j["Title"], "Привет мир");
    EXPECT_EQ(j["Artist"], "Кино");
    // Read as Latin-1 the same bytes are other letters, still valid UTF-8.
    j = InfoJson(file);
    // The bytes CA E8 ED EE are "Кино" in windows-1251 and "Êèíî" in Latin-1. The tag does not
    // record its code page, so the reader has to choose it.
    EXPECT_EQ(j["Artist"], "Êèíî");
}

TEST(Set, TextTheCodePageCannotHoldIsRefusedBeforeWriting) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    const Bytes before = ReadFileBytes(file);
    // The album would fit the default code page and comes first, yet it must not be written when
    // the title is refused.
    const auto run = RunMirolta({"set", "--album", "Fine", "--title", "Привет", file});
    // Exit code 2 means the command itself was refused; a file that fails during the work gives 1,
    // as in the tests further down.
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "mirolta: --title: the code page ISO-8859-1 cannot hold the character "
                       "'П' (U+041F)\n");
    EXPECT_EQ(ReadFileBytes(file), before);
}

struct UsageCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* Name;
    std::vector<std::string> Args; // the file is appended
    // Only a part of the message, usually the option at fault, so the rest of the wording can
    // change without breaking the case.
    const char* ErrContains;
};

class SetUsageErrors : public testing::TestWithParam<UsageCase> {};

TEST_P(SetUsageErrors, TouchNoFile) {
    const UsageCase& c = GetParam();
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    const Bytes before = ReadFileBytes(file);
    // The parameter is shared and const, so the file name is added to a copy. For the case
    // "NothingToSet" the result is `set` and the file, with no field between them.
    std::vector<std::string> args = c.Args;
    args.push_back(file);
    const auto run = RunMirolta(args);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Out, "");
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(run.Err.rfind("mirolta: ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find(c.ErrContains), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFileBytes(file), before);
}

// The value 256 is the first that a one-byte field cannot hold, so genre and track are both tried
// just past their upper end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetUsageErrors,
    testing::Values(
        UsageCase{"UnknownGenre", {"set", "--genre", "Polkadot"}, "--genre"},
        UsageCase{"GenreCodeTooLarge", {"set", "--genre", "256"}, "0 to 255"},
        UsageCase{"TrackTooLarge", {"set", "--track", "256"}, "--track"},
        // A track byte 32 reads back as comment text, so no track at all.
        UsageCase{"Track32", {"set", "--track", "32"}, "--track: \"32\" cannot be stored"},
        UsageCase{"NegativeTrack", {"set", "--track=-1"}, "--track"},
        UsageCase{"TrackNotANumber", {"set", "--track", "7a"}, "--track"},
        UsageCase{"EmptyTrack", {"set", "--track", ""}, "--track"},
        // The good field does not get written either.
        UsageCase{"OneBadAmongGood", {"set", "--title", "X", "--track", "x"}, "--track"},
        UsageCase{"NothingToSet", {"set"}, "nothing to set"},
        UsageCase{"UnknownOption", {"set", "--titel", "X"}, "--titel"},
        UsageCase{"UnknownCodePage", {"set", "--encoding", "cp-none", "--title", "X"}, "cp-none"},
        UsageCase{"RemoveWithField", {"remove", "--title", "X"}, "--title"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.Name; });

TEST(Set, GenreNamesIgnoreCaseAndCodesAreNumbers) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    // One file takes all of these in turn. Each code differs from the one before it, so a write
    // that did nothing would show up as the previous value.
    const std::pair<const char*, int> cases[] = {{"dance hall", 125}, {"R&B", 14},  {"0", 0},
                                                 {"126", 126},        {"255", 255}, {"007", 7}};
    for (const auto& [genre, code] : cases) {
        ASSERT_EQ(RunMirolta({"set", "--genre", genre, file}).Exit, 0) << genre;
        EXPECT_EQ(InfoJson(file)["Genre"], code) << genre;
    }
    ASSERT_EQ(RunMirolta({"set", "--track", "07", file}).Exit, 0);
    EXPECT_EQ(InfoJson(file)["Track"], 7);
}

TEST(Set, ALongTextIsCutWithAWarning) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    const std::string title = "abcdefghijklmnopqrstuvwxyz0123456789"; // 36 characters
    const auto run = RunMirolta({"set", "--title", title, file});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Err, "mirolta: warning: --title is cut to its first 30 characters (the field "
                       "holds 30 bytes in ISO-8859-1)\n");
    // The 26 letters and the digits 0123 make up the 30 characters kept; "456789" is lost. The cut
    // is only a warning, so the run still succeeds.
    EXPECT_EQ(InfoJson(file)["Title"], title.substr(0, 30));
}

TEST(Set, AFullCommentMakesRoomForTheTrack) {
    // With a track number the comment keeps 28 bytes and a zero before the
    // track, so it reads back as it was written.
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    // One character more than the 28 that fit beside a track, though it would fit the full 30-byte
    // field.
    const std::string comment(29, 'c');
    auto run = RunMirolta({"set", "--comment", comment, "--track", "5", file});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_NE(run.Err.find("--comment is cut to its first 28 characters"), std::string::npos);
    auto j = InfoJson(file);
    EXPECT_EQ(j["Comment"], comment.substr(0, 28));
    EXPECT_EQ(j["Track"], 5);

    // Without one it keeps all 30, and no track is read from its last byte.
    const std::string full(30, 'c');
    // The track 5 set above has to be cleared first. A `set` keeps the fields it is not given, so
    // the track would still claim the last two bytes of the comment field.
    ASSERT_EQ(RunMirolta({"set", "--track", "0", file}).Exit, 0);
    run = RunMirolta({"set", "--comment", full, file});
    EXPECT_EQ(run.Exit, 0);
    j = InfoJson(file);
    EXPECT_EQ(j["Comment"], full);
    EXPECT_EQ(j["Track"], 0);
}

TEST(Set, AFileThatIsNotMpegAudioIsNotWritten) {
    TempFolder dir;
    const std::string text = dir.Write("notes.mp3", fixtures::Filler(3000));
    const std::string good = dir.Write("good.mp3", clitest::CbrAudio());
    // The bad file is named first, to show that its failure does not keep the good one from being
    // written.
    const auto run = RunMirolta({"set", "--title", "X", text, good});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + text + ": not an MPEG audio file\n");
    EXPECT_EQ(ReadFileBytes(text), fixtures::Filler(3000));
    EXPECT_EQ(InfoJson(good)["Title"], "X");
}

TEST(Set, AReadOnlyFileIsReportedAndUnchanged) {
    std::string why;
    if (!clitest::NobodyAvailable(why)) GTEST_SKIP() << why;
    // Another user has to be able to enter the folder, so that the refusal comes from the file's
    // own mode.
    TempFolder dir(0755);
    const std::string file = dir.Write("ro.mp3", clitest::TaggedAudio(OldTag()));
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const Bytes before = ReadFileBytes(file);
    // Root is not held back by permission bits, so the program has to run as an unprivileged user
    // for mode 0444 to matter.
    clitest::RunOptions asNobody;
    asNobody.AsNobody = true;
    for (const char* command : {"set", "remove"}) {
        std::vector<std::string> args{command, file};
        // The field goes between the command and the file, giving `set --title X FILE`; `remove`
        // takes no field.
        if (std::string(command) == "set") args.insert(args.begin() + 1, {"--title", "X"});
        const auto run = RunMirolta(args, asNobody);
        EXPECT_EQ(run.Exit, 1) << command;
        EXPECT_EQ(run.Err, "mirolta: " + file + ": Permission denied\n") << command;
        EXPECT_EQ(ReadFileBytes(file), before) << command;
    }
}

TEST(Set, OneFileNamedTwiceIsWrittenCorrectly) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    std::vector<std::string> args{"set", "--jobs", "4", "--title", "Twice"};
    for (int i = 0; i < 40; ++i)
        args.push_back(file);
    ASSERT_EQ(RunMirolta(args).Exit, 0);
    const Bytes after = ReadFileBytes(file);
    // Growth by a single block shows that the 40 mentions, spread over four jobs, did not each
    // append a tag: later ones must find the first one's tag and replace it.
    EXPECT_EQ(after.size(), clitest::CbrAudio().size() + 128);
    EXPECT_EQ(InfoJson(file)["Title"], "Twice");
}

// Another program holding the file's write lock (korvid saving, another
// mirolta) is waited for, not written over.
TEST(Set, WaitsWhileAnotherProgramWritesTheFile) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    const Bytes before = ReadFileBytes(file);
    TPosixFile holder;
    ASSERT_EQ(holder.Open(file, O_RDWR), 0);
    ASSERT_EQ(holder.TryLock(), 0);
    clitest::RunResult run;
    std::thread setter([&] { run = RunMirolta({"set", "--title", "New", file}); });
    // Gives the other run time to reach the lock. A slow start cannot fail the check below, since
    // the file is then untouched as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadFileBytes(file), before) << "written while another program held the file";
    // The lock has to be let go before the join; otherwise the setter would wait for the lock and
    // this thread for the setter.
    holder.Close();
    setter.join();
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(InfoJson(file)["Title"], "New");
}

// Two runs over the same files, one setting the title, one the artist: each
// reads the tag under the lock, so neither undoes the other's change.
TEST(Set, TwoRunsOnTheSameFilesKeepBothEdits) {
    TempFolder dir;
    for (int i = 0; i < 100; ++i)
        dir.Write("f" + std::to_string(i) + ".mp3", clitest::TaggedAudio(OldTag(), 4));
    // Each result is written by one thread and read only after both joins, so neither needs a
    // lock.
    clitest::RunResult titles, artists;
    std::thread first([&] { titles = RunMirolta({"set", "--title", "T", dir.Path()}); });
    std::thread second([&] { artists = RunMirolta({"set", "--artist", "A", dir.Path()}); });
    first.join();
    second.join();
    ASSERT_EQ(titles.Exit, 0) << titles.Err;
    ASSERT_EQ(artists.Exit, 0) << artists.Err;
    // Each file prints its title and artist as one piece. All pieces should be equal, so the order
    // of the files does not matter, and a lost edit would leave text from the old tag in one of
    // them.
    const auto run = RunMirolta({"info", "--template", "%T,T%/%A,T% ", dir.Path()});
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "T/A ";
    EXPECT_EQ(run.Out, expected);
}

TEST(Remove, CutsTheTagOffAndLeavesOtherFilesAlone) {
    TempFolder dir;
    const Bytes audio = clitest::CbrAudio();
    const std::string tagged = dir.Write("tagged.mp3", clitest::TaggedAudio(OldTag()));
    const std::string untagged = dir.Write("untagged.mp3", audio);
    // Not MPEG audio, though it ends in a tag block: it keeps every byte.
    const Bytes other = fixtures::Concat({fixtures::Filler(3000), fixtures::TagBlock(OldTag())});
    const std::string notAudio = dir.Write("other.mp3", other);

    const auto run = RunMirolta({"remove", tagged, untagged, notAudio});
    // The file that is not audio alone causes this code. A file without a tag is no failure: there
    // is nothing to cut, and it stays as it was.
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + notAudio + ": not an MPEG audio file\n");
    EXPECT_EQ(ReadFileBytes(tagged), audio);
    EXPECT_EQ(ReadFileBytes(untagged), audio);
    EXPECT_EQ(ReadFileBytes(notAudio), other);
    EXPECT_EQ(InfoJson(tagged)["HasTag"], false);
}

} // namespace

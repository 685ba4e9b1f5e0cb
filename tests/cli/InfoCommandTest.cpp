// `mirolta info`: the inspector rows, JSON lines and templates of real files.

#include "MiroltaRun.h"
#include "TempFolder.h"
#include "analysis/FileFacts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace {

using clitest::Lines;
using clitest::RunMirolta;
using fixtures::TempFolder;

// 2021-03-04 05:06:08 UTC; the runs use TZ=UTC.
constexpr std::time_t Modified = 1614834368;

// The base tag of several tests here. It comes back by value, so a test may change one field, as
// those that set their own Title do. Genre 17 is the number that prints as Rock.
fixtures::TagSpec SongTag() {
    return fixtures::TrackTag("Song", "Band", "Record", "1999", "Fine", 7, 17);
}

TEST(Info, PrintsTheInspectorRowsUnderThePath) {
    TempFolder dir;
    const std::string file = dir.Write("song.mp3", clitest::TaggedAudio(SongTag()));
    // Set after the write, because writing the file would renew its time. The Modified row can
    // then be compared as fixed text.
    clitest::SetModified(file, Modified);

    // Both divisions drop their remainder: 144000 * 128 / 44100 = 417.96 gives a frame size of
    // 417, and 41828 * 8 / 128000 = 2.61 gives 2 seconds.
    const auto run = RunMirolta({"info", file});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // 100 frames of 417 bytes and the tag: 41,828 bytes, 2 seconds at
    // 128 kbit/s. C.UTF-8 has no thousands separator.
    EXPECT_EQ(run.Out, file + "\n"
                              "  Title:            Song\n"
                              "  Artist:           Band\n"
                              "  Album:            Record\n"
                              "  Year:             1999\n"
                              "  Genre:            Rock\n"
                              "  Track:            7\n"
                              "  Comment:          Fine\n"
                              "  Size:             41828 (.04 M)\n"
                              "  Modified:         04.03.2021 05:06:08\n"
                              "  Header Offset:    0\n"
                              "  Duration:         00:00:02 (2 sec)\n"
                              "  Version:          MPEG 1.0 Layer 3\n"
                              "  Sample Rate:      44100 Hz\n"
                              "  Bit Rate:         128 kbps\n"
                              "  Mode:             Joint-Stereo\n"
                              "  Frame Size:       417\n"
                              "  Copyrighted:      False\n"
                              "  Original:         True\n"
                              "  Error Protection: False\n"
                              "\n");
}

TEST(Info, VariableRateFileShowsVbr) {
    TempFolder dir;
    const std::string file =
        dir.Write("vbr.mp3", fixtures::XingAudio({}, 50, fixtures::XingFrames, 50));
    const auto run = RunMirolta({"info", file});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    // The row is searched for with its line break, so a number or a unit after VBR would fail. The
    // other rows are left to the test above.
    EXPECT_NE(run.Out.find("  Bit Rate:         VBR\n"), std::string::npos) << run.Out;
}

TEST(Info, JsonLineMatchesAHandComputedFile) {
    // 1000 bytes without a sync pattern, then 500 frames of MPEG-1 Layer III
    // at 160 kbit/s, 48000 Hz, single channel, CRC-protected, copyrighted,
    // not original, then a version 1.1 tag.
    fixtures::FrameSpec shape;
    // These values differ from what the plain fixture shows in the rows test, so a field that is
    // fixed or read from the wrong header bits would be noticed.
    shape.BitRate = 160;
    shape.SampleRate = 48000;
    shape.Mode = 3;
    shape.Crc = true;
    shape.Copyright = true;
    shape.Original = false;
    const fixtures::TagSpec tag =
        fixtures::TrackTag("Hand Computed", "Tester", "Fixtures", "2024", "line by line", 9, 17);
    TempFolder dir;
    const std::string file =
        dir.Write("hand.mp3",
                  fixtures::Concat({fixtures::Filler(1000), fixtures::ConstantRateAudio(shape, 500),
                                    fixtures::TagBlock(tag)}));
    clitest::SetModified(file, Modified);

    const auto run = RunMirolta({"info", "--json", file});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto lines = Lines(run.Out);
    // A fatal check, since lines[0] below needs at least one line. It also holds the output to one
    // line for one file.
    ASSERT_EQ(lines.size(), 1u) << run.Out;
    // The ordered variant keeps the keys as they stand in the text. Plain nlohmann::json would
    // sort them by name, and the comparison of the order below would mean nothing.
    const auto j = nlohmann::ordered_json::parse(lines[0]);

    std::vector<std::string> keys;
    for (const auto& item : j.items())
        keys.push_back(item.key());
    // Names and order are both compared, so a key added, dropped or moved fails here even if each
    // value below still matches.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "FileName",  "Result",    "IsValid",    "HeaderPosition", "HasTag",
                        "Title",     "Artist",    "Album",      "Year",           "Comment",
                        "Genre",     "GenreName", "Track",      "Duration",       "FileLength",
                        "Version",   "Layer",     "SampleRate", "BitRate",        "Mode",
                        "Copyright", "Original",  "ErrorProt",  "Padding",        "FrameLength",
                        "FileDate",  "FileAttr",  "VolumeLabel"}));

    // 144000 * 160 / 48000 = 480 bytes a frame; 1000 + 500 * 480 + 128 =
    // 241128 bytes; 241128 * 8 / 160000 = 12.06, so 12 seconds.
    EXPECT_EQ(j["FileName"], file);
    EXPECT_EQ(j["Result"], 0);
    EXPECT_EQ(j["IsValid"], true);
    // Offsets count from zero: the filler takes bytes 0 to 999. That start is still within the
    // default search, while the 3000 bytes used in PrecisionBoundsTheFirstFrameSearch are not.
    EXPECT_EQ(j["HeaderPosition"], 1000);
    EXPECT_EQ(j["HasTag"], true);
    EXPECT_EQ(j["Title"], "Hand Computed");
    EXPECT_EQ(j["Artist"], "Tester");
    EXPECT_EQ(j["Album"], "Fixtures");
    EXPECT_EQ(j["Year"], "2024");
    EXPECT_EQ(j["Comment"], "line by line");
    EXPECT_EQ(j["Genre"], 17);
    EXPECT_EQ(j["GenreName"], "Rock");
    EXPECT_EQ(j["Track"], 9);
    EXPECT_EQ(j["Duration"], 12);
    EXPECT_EQ(j["FileLength"], 241128);
    EXPECT_EQ(j["Version"], 1);
    EXPECT_EQ(j["Layer"], 3);
    EXPECT_EQ(j["SampleRate"], 48000);
    EXPECT_EQ(j["BitRate"], 160);
    EXPECT_EQ(j["Mode"], 3);
    EXPECT_EQ(j["Copyright"], true);
    EXPECT_EQ(j["Original"], false);
    EXPECT_EQ(j["ErrorProt"], true);
    // 480 comes out whole at this rate, so the frames need no padding byte to keep the bit rate.
    EXPECT_EQ(j["Padding"], false);
    EXPECT_EQ(j["FrameLength"], 480);
    // Local time without a zone mark, which equals the UTC time only because the runs use TZ=UTC.
    EXPECT_EQ(j["FileDate"], "2021-03-04T05:06:08");
    EXPECT_EQ(j["FileAttr"], 0x20); // archive: a regular file its owner may write
    // The label depends on the machine running the test, so the expected value is asked for at run
    // time. This proves that the command passes the label on, not that the label itself is right.
    EXPECT_EQ(j["VolumeLabel"], GetVolumeLabel(file));
}

TEST(Info, JsonHasALineForAFileThatFails) {
    TempFolder dir;
    const std::string text = dir.Write("notes.mp3", fixtures::Filler(4000));
    const auto run = RunMirolta({"info", "--json", text});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + text + ": not an MPEG audio file\n");
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["Result"], -1);
    EXPECT_EQ(j["IsValid"], false);
    EXPECT_EQ(j["FileLength"], 4000);
    // The record ends with why it holds no audio.
    EXPECT_EQ(j["Error"], "not an MPEG audio file");
    const std::string end = R"(,"Error":"not an MPEG audio file"})"
                            "\n";
    EXPECT_EQ(run.Out.substr(run.Out.size() - end.size()), end);
}

// A file that could not be read at all has no record to give: its line
// names it and says why, as set and remove do; every other line is as it
// was, without "Error".
TEST(Info, JsonNamesAFileThatCouldNotBeReadAndSaysWhy) {
    TempFolder dir;
    const std::string good = dir.Write("good.mp3", clitest::CbrAudio());
    const std::string fifo = dir.Path("pipe.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    clitest::RunOptions inDir;
    inDir.WorkingFolder = dir.Path();
    // Given by name (missing, relative, a FIFO) and met in a folder walk.
    const auto run = RunMirolta({"info", "--json", "missing.mp3", good, fifo, dir.Path()}, inDir);
    EXPECT_EQ(run.Exit, 1);
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 5u) << run.Out;
    const nlohmann::json missing = {{"FileName", dir.Path("missing.mp3")}, {"Error", "not found"}};
    const nlohmann::json notRegular = {{"FileName", fifo}, {"Error", "not a regular file"}};
    EXPECT_EQ(nlohmann::json::parse(lines[0]), missing);
    EXPECT_EQ(nlohmann::json::parse(lines[2]), notRegular);
    // The walk lists good.mp3 before pipe.mp3.
    EXPECT_EQ(nlohmann::json::parse(lines[4]), notRegular);
    for (const std::size_t i : {1u, 3u}) {
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["FileName"], good);
        EXPECT_EQ(j["IsValid"], true);
        EXPECT_FALSE(j.contains("Error")) << lines[i];
    }
    // The key order is the one the line is written in.
    EXPECT_EQ(lines[0], R"({"FileName":")" + dir.Path("missing.mp3") + R"(","Error":"not found"})");
}

TEST(Info, FailuresAreReportedInTheirPlaceAndTheOthersGoOn) {
    TempFolder dir;
    const std::string a = dir.Write("a.mp3", clitest::CbrAudio());
    const std::string missing = dir.Path("missing.mp3");
    const std::string junk = dir.Write("junk.mp3", fixtures::Filler(5000));
    const std::string tiny = dir.Write("tiny.mp3", {0xFF, 0xFB, 0x90});
    const std::string single = dir.Write("single.mp3", clitest::CbrAudio(1));
    const std::string b = dir.Write("b.mp3", clitest::CbrAudio());

    const auto run =
        RunMirolta({"info", "--template", "%FN,T%;", b, missing, junk, tiny, single, a});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out, "b.mp3;a.mp3;");
    EXPECT_EQ(run.Err, "mirolta: " + missing + ": not found\n" + "mirolta: " + junk +
                           ": not an MPEG audio file\n" + "mirolta: " + tiny +
                           ": not an MPEG audio file (too short)\n" + "mirolta: " + single +
                           ": the file ends inside its first frames\n");
}

TEST(Info, PermissionDeniedIsSaidInWords) {
    std::string why;
    if (!clitest::NobodyAvailable(why)) GTEST_SKIP() << why;
    TempFolder dir(0755);
    const std::string file = dir.Write("locked.mp3", clitest::CbrAudio());
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    clitest::RunOptions asNobody;
    asNobody.AsNobody = true;
    const auto run = RunMirolta({"info", file}, asNobody);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + file + ": Permission denied\n");
    EXPECT_EQ(run.Out, "");
    // A file that cannot be opened has no record to give in JSON.
    const auto json = RunMirolta({"info", "--json", file}, asNobody);
    EXPECT_EQ(json.Exit, 1);
    EXPECT_EQ(nlohmann::json::parse(json.Out),
              (nlohmann::json{{"FileName", file}, {"Error", "Permission denied"}}));
}

// Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does here,
// so a plain open would hang the run instead of failing.
TEST(Info, AFifoIsRefusedWithoutWaitingForIt) {
    TempFolder dir;
    const std::string fifo = dir.Path("pipe.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Given by name, and met in a folder.
    const auto run = RunMirolta({"info", fifo, dir.Path()});
    EXPECT_EQ(run.Exit, 1);
    // The same path is reported twice because a file named directly and met again in a folder is
    // not merged into one.
    EXPECT_EQ(run.Err, "mirolta: " + fifo + ": not a regular file\n" + "mirolta: " + fifo +
                           ": not a regular file\n");
}

TEST(Info, PrecisionBoundsTheFirstFrameSearch) {
    TempFolder dir;
    const std::string file =
        dir.Write("late.mp3", fixtures::Concat({fixtures::Filler(3000), clitest::CbrAudio()}));
    auto run = RunMirolta({"info", "--json", file});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(nlohmann::json::parse(run.Out)["IsValid"], false);

    // A precision of 0 lets the search reach offset 3000, which the default does not. The file is
    // the same in both runs, so only the option can make the difference.
    run = RunMirolta({"info", "--json", "--precision", "0", file});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out)["HeaderPosition"], 3000);
}

TEST(Info, TemplatePrintsNoLineBreakOfItsOwn) {
    TempFolder dir;
    fixtures::TagSpec tag = SongTag();
    tag.Title = "Caf\xE9"; // Latin-1, as the tag holds it
    const std::string file = dir.Write("song.mp3", clitest::TaggedAudio(tag));

    // R,3,0 sets the track right in three places filled with zeros, so 7 becomes 007. The file is
    // given twice to show that nothing is put between two results.
    auto run = RunMirolta({"info", "--template", "%TR,R,3,0% %T,T% by %A,T%", file, file});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "007 Café by Band007 Café by Band");

    // Without a format the title is padded to 30 places: 4 characters and 26 blanks. Counting the
    // 5 bytes of its UTF-8 would leave one blank fewer. %NL% gives both CR and LF.
    run = RunMirolta({"info", "--template", "[%T%]%NL%", file});
    // The width counts characters, not the bytes of their UTF-8.
    EXPECT_EQ(run.Out, "[Café" + std::string(26, ' ') + "]\r\n");

    // Literal text stands as written; a character code names a character of
    // the tag's code page; a fill may be any one character.
    run = RunMirolta({"info", "--template", "é:%GNR,T%:%233%:%T,R,6,·%", file});
    EXPECT_EQ(run.Out, "é:17:é:··Café");

    // The line break at the end belongs to the template file and is printed like other literal
    // text, which is why the output ends with one here.
    const std::string templ = dir.Write("t.txt", {'%', 'A', ',', 'T', '%', '\n'});
    run = RunMirolta({"info", "--template-file", templ, file});
    EXPECT_EQ(run.Out, "Band\n");
}

// The template is UTF-8 like the names it meets: it may hold characters the
// tag's code page lacks, and a character code follows the code page.
TEST(Info, TemplatesAreNotBoundToTheCodePage) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    // The file has no tag, so its genre number prints as 255. Code 200 is È in Latin-1 and, in the
    // next run, И in windows-1251, while the literal Cyrillic text stays the same in both.
    auto run = RunMirolta({"info", "--template", "Жанр:%GNR,T%:%200%", file});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "Жанр:255:È");

    run = RunMirolta({"info", "--encoding", "windows-1251", "--template", "Жанр:%200%", file});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "Жанр:И");

    run = RunMirolta({"info", "--template-file", dir.Path("none.txt"), file});
    // A template that cannot be read ends the run with 2, unlike the 1 given when an audio file
    // fails.
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "mirolta: " + dir.Path("none.txt") + ": not found\n");
}

// File names are the file system's bytes: they reach the template as they
// are, whatever the tag's code page, and only the tag's texts are decoded.
TEST(Info, FileNamesAreNeverPutIntoTheCodePage) {
    TempFolder dir;
    const std::string latin = dir.Write("café - Tést.mp3", clitest::CbrAudio());
    // The last two fields are cut from the name at " - ", the second without the extension. If the
    // name were decoded as Latin-1, each é would come out as two characters.
    auto run = RunMirolta({"info", "--template", "%FN,T%|%FNS,T%|%EA,T%|%ET,T%", latin});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "café - Tést.mp3|café - Tést.mp3|café|Tést");

    // A Cyrillic name under the default Latin-1, and beside it a title in
    // windows-1251; widths count the name's characters.
    const std::string cyrillic = dir.Write("Жанна - Песня.mp3", clitest::CbrAudio());
    // The name has 17 characters, so three dots fill it to 20. Its UTF-8 takes 27 bytes, and a
    // width counted in bytes would add none. With no tag to read, %GA% takes the part before " - "
    // and pads it to 30.
    run = RunMirolta({"info", "--template", "[%FN,R,20,.%][%GA%]", cyrillic});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "[...Жанна - Песня.mp3][Жанна" + std::string(25, ' ') + "]");

    fixtures::TagSpec tag = SongTag();
    tag.Title = "\xCF\xE5\xF1\xED\xFF"; // "Песня" in windows-1251
    const std::string tagged = dir.Write("Жанна.mp3", clitest::TaggedAudio(tag));
    // One line joins a UTF-8 name with a windows-1251 title. Passing both through the code page
    // would garble the name, and passing neither would garble the title.
    run = RunMirolta(
        {"info", "--encoding", "windows-1251", "--template", "%FN,T% %T,T% %GT,T%", tagged});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "Жанна.mp3 Песня Песня");
}

} // namespace

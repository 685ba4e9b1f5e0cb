// `mirolta list` on folders of generated files: the presets, options that
// replace a template's parts, template files, the output file and the
// failures a user meets.

#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <pty.h>
#include <thread>
#include <unistd.h>

namespace {

using clitest::Lines;
using clitest::RunMirolta;
using fixtures::TempFolder;

// Copies the bytes one for one, with no decoding and no stop at a zero byte, so a comparison with
// a literal is exact and a mismatch prints as text.
std::string Text(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Whether the CSV reader the tests compare with is here, and if not, why.
bool CsvReaderAvailable(std::string& why) {
    if (std::system("python3 -c 'import csv, json' 2>/dev/null") == 0) return true;
    why = "python3 with its csv module is not installed";
    return false;
}

// The rows of a CSV file as Python's csv module reads them, as a
// spreadsheet would; an empty list when it could not.
std::vector<std::vector<std::string>> ReadCsv(const TempFolder& dir, const std::string& csv) {
    const std::string script = dir.Path("read.py");
    dir.Write("read.py", [] {
        const std::string text = "import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    json.dump(list(csv.reader(f)), sys.stdout)\n";
        return std::vector<unsigned char>(text.begin(), text.end());
    }());
    std::FILE* pipe = popen(("python3 '" + script + "' '" + csv + "'").c_str(), "r");
    if (!pipe) return {};
    std::string json;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        json.append(buffer, n);
    if (pclose(pipe) != 0) {
        ADD_FAILURE() << json;
        return {};
    }
    return nlohmann::json::parse(json).get<std::vector<std::vector<std::string>>>();
}

// A row's fields by the header's names.
std::map<std::string, std::string> Fields(const std::vector<std::vector<std::string>>& rows,
                                          std::size_t row) {
    std::map<std::string, std::string> field;
    for (std::size_t i = 0; i < rows[0].size() && i < rows[row].size(); ++i)
        field[rows[0][i]] = rows[row][i];
    return field;
}

// music/Abba - One.mp3     tagged: Abba, One, Gold, 1992, track 1; 1000 frames
// music/Abba - Two.mp3     tagged: Abba, Two, Gold, 1992, track 2; 500 frames
// music/sub/Cher - Believe.mp3   untagged; 2000 frames
// A frame is 417 bytes at 128 kbit/s and 44100 Hz, a tag 128 bytes, and
// the playing time bytes / 16000, cut: 417128 B 26 s, 208628 B 13 s,
// 834000 B 52 s; together 1459756 B (1.4 MB) and 91 s.
class ListCommand : public testing::Test {
protected:
    // The folder "lists" has to exist before a test writes into it: the program does not create
    // the folder of its output file but fails with "not found", as the last part of
    // FailuresAreReportedAndTheListWritten shows.
    void SetUp() override {
        std::filesystem::create_directories(Dir.Path("music/sub"));
        std::filesystem::create_directories(Dir.Path("lists"));
        Dir.Write("music/Abba - One.mp3",
                  clitest::TaggedAudio(fixtures::TrackTag("One", "Abba", "Gold", "1992", "", 1, 1),
                                       1000));
        Dir.Write(
            "music/Abba - Two.mp3",
            clitest::TaggedAudio(fixtures::TrackTag("Two", "Abba", "Gold", "1992", "", 2, 1), 500));
        // With no tag block, the artist and title of this file can come only from its name, which
        // is what the "Cher" groups and the "Cher - Believe" playlist entry rely on.
        Dir.Write("music/sub/Cher - Believe.mp3", clitest::CbrAudio(2000));
    }

    // Runs in the test's own folder, so arguments, output paths and expected messages can be
    // relative and do not depend on where the folder was made. The arguments are taken by value
    // because "list" is put in front of them.
    clitest::RunResult List(std::vector<std::string> args) const {
        args.insert(args.begin(), "list");
        clitest::RunOptions options;
        options.WorkingFolder = Dir.Path();
        return RunMirolta(args, options);
    }

    // gtest builds a new fixture for each test, so a test may add files or templates here without
    // changing what another one lists.
    TempFolder Dir;
};

TEST_F(ListCommand, TextPresetIsTheDefault) {
    const auto run = List({"-r", "music"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 12u) << run.Out;
    // One artist but two groups: Cher is known from a file name only, and the artist count does
    // not include her.
    EXPECT_EQ(lines[0], "Files: 3  Artists: 1  Playing time: 00:01:31  Size: 1.4 MB");
    EXPECT_EQ(lines[2], "1. Abba");
    // Forty characters reach just into the album column, which starts at index 37, so this fixes
    // the column positions without fixing the rest of the row.
    EXPECT_EQ(lines[3].substr(0, 40), "   1  One                            Gol");
    // The two Abba files: 26 + 13 = 39 s, and 417128 + 208628 = 625756 B, which is 0.597 of
    // 1048576 and rounds to 0.6 MB.
    EXPECT_EQ(lines[5], "      Files: 2  Playing time: 00:00:39  Size: 0.6 MB");
    // The untagged file is grouped by the artist its name gives.
    EXPECT_EQ(lines[7], "2. Cher");
    EXPECT_EQ(lines[9], "      Files: 1  Playing time: 00:00:52  Size: 0.8 MB");
    EXPECT_EQ(lines[11], "Groups: 2  Files: 3  Playing time: 00:01:31  Size: 1.4 MB");
    EXPECT_EQ(List({"-r", "--template", "text", "music"}).Out, run.Out);
}

// The playlist written beside other folders: its paths climb to the files;
// on standard output they are relative to the working folder.
TEST_F(ListCommand, PlaylistPathsAreRelativeToThePlaylist) {
    const auto run = List({"-r", "--template", "m3u", "-o", "lists/all.m3u", "music"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    // "lists" and "music" are neighbours, so each path climbs one level with "../" first. The last
    // entry shows that a file without a tag still gets a title line, taken from its name.
    EXPECT_EQ(Text(fixtures::ReadFileBytes(Dir.Path("lists/all.m3u"))),
              "#EXTM3U\n"
              "#EXTINF:26,Abba - One\n"
              "../music/Abba - One.mp3\n"
              "#EXTINF:13,Abba - Two\n"
              "../music/Abba - Two.mp3\n"
              "#EXTINF:52,Cher - Believe\n"
              "../music/sub/Cher - Believe.mp3\n");
    // The upper-case name also checks that presets are found whatever their case.
    const auto out = List({"-r", "--template", "M3U", "music"});
    // Index 2 is the first path, after the #EXTM3U line and the first #EXTINF line.
    EXPECT_EQ(Lines(out.Out)[2], "music/Abba - One.mp3");
}

// The CSV as a spreadsheet reads it: Python's csv module gives back every
// field, separators, quotes and line breaks included.
TEST_F(ListCommand, CsvReadsBackFieldForField) {
    std::string why;
    if (!CsvReaderAvailable(why)) GTEST_SKIP() << why;
    fixtures::TagSpec tag =
        fixtures::TrackTag("Hello, \"World\"", "Tom\nJerry", "A;B", "1999", "one\r\ntwo", 7, 17);
    tag.Title = "Hello, \"World\" caf\xe9";
    Dir.Write("music/Smith, John - Song.mp3", clitest::TaggedAudio(tag, 300));
    const auto run = List({"--template", "csv", "-o", "lists/all.csv", "music"});
    ASSERT_EQ(run.Exit, 0) << run.Err;

    const auto rows = ReadCsv(Dir, Dir.Path("lists/all.csv"));
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), rows[0].size());
    // The walk gives the names in byte order: "Abba - One", "Abba - Two",
    // "Smith, John - Song".
    std::map<std::string, std::string> field = Fields(rows, 3);
    EXPECT_EQ(field["No"], "3");
    EXPECT_EQ(field["Folder"], Dir.Path("music") + "/");
    EXPECT_EQ(field["File name"], "Smith, John - Song.mp3");
    EXPECT_EQ(field["Title"], "Hello, \"World\" café");
    EXPECT_EQ(field["Artist"], "Tom\nJerry");
    EXPECT_EQ(field["Album"], "A;B");
    EXPECT_EQ(field["Year"], "1999");
    EXPECT_EQ(field["Comment"], "one\r\ntwo");
    EXPECT_EQ(field["Genre"], "Rock");
    EXPECT_EQ(field["Genre code"], "17");
    EXPECT_EQ(field["Track"], "7");
    EXPECT_EQ(field["Duration (s)"], "7"); // 300 * 417 + 128 = 125228 B
    EXPECT_EQ(field["Length (bytes)"], "125228");
    EXPECT_EQ(field["Bit rate (kbit/s)"], "128");
    EXPECT_EQ(field["Mode"], "Joint-Stereo");
}

// Tag texts and names that a spreadsheet would run as formulas (a link it
// fetches, a program it starts) read back as text behind an apostrophe;
// the numbers of the other fields stay numbers.
TEST_F(ListCommand, CsvFormulasReadBackAsText) {
    std::string why;
    if (!CsvReaderAvailable(why)) GTEST_SKIP() << why;
    fixtures::TagSpec tag =
        fixtures::TrackTag("=HYPERLINK(\"http://x/\",\"y\")", "+1+cmd|' /C calc'!A0", "-2+3",
                           "1999", "@SUM(A1:A9)", 7, 17);
    Dir.Write("music/=1+1.mp3", clitest::TaggedAudio(tag, 300));
    Dir.Write("music/\t=2.mp3", clitest::CbrAudio(300));
    const auto run = List({"--template", "csv", "-o", "lists/all.csv", "music"});
    ASSERT_EQ(run.Exit, 0) << run.Err;

    const auto rows = ReadCsv(Dir, Dir.Path("lists/all.csv"));
    // Byte order: "\t=2", "=1+1", "Abba - One", "Abba - Two".
    ASSERT_EQ(rows.size(), 5u);
    std::map<std::string, std::string> field = Fields(rows, 1);
    EXPECT_EQ(field["File name"], "'\t=2.mp3");
    field = Fields(rows, 2);
    EXPECT_EQ(field["No"], "2");
    EXPECT_EQ(field["File name"], "'=1+1.mp3");
    EXPECT_EQ(field["Title"], "'=HYPERLINK(\"http://x/\",\"y\")");
    EXPECT_EQ(field["Artist"], "'+1+cmd|' /C calc'!A0");
    EXPECT_EQ(field["Album"], "'-2+3");
    EXPECT_EQ(field["Comment"], "'@SUM(A1:A9)");
    EXPECT_EQ(field["Track"], "7");
    EXPECT_EQ(field["Genre code"], "17");
}

TEST_F(ListCommand, HtmlPresetIsOnePage) {
    const auto run = List({"-r", "--template", "html", "music"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // rfind with position 0 can match only at the start, so this checks that the page begins with
    // the doctype.
    EXPECT_EQ(run.Out.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(run.Out.find("<p>Files: 3, artists: 1, playing time: 00:01:31, size: 1.4 MB</p>"),
              std::string::npos);
    EXPECT_NE(run.Out.find("<h2>Abba</h2>"), std::string::npos);
    EXPECT_NE(run.Out.find("<h2>Cher</h2>"), std::string::npos);
    EXPECT_EQ(run.Out.substr(run.Out.size() - 8), "</html>\n");
}

// Options replace the template's parts; an empty option removes one.
TEST_F(ListCommand, OptionsReplaceTheTemplatesParts) {
    // The empty --group-by puts all files into one group, so "[Abba]", taken from its first file,
    // appears once and Cher gets no heading. The order follows playing time: 13 s, 26 s, 52 s,
    // where name order would put One before Two. With escaping off, "<files>" comes out as typed,
    // though the preset is html.
    const auto run = List({"-r",
                           "--template",
                           "html",
                           "--header",
                           "",
                           "--group-header",
                           "[%GA,T%]",
                           "--item",
                           "%GFN,T%: %GT,T%",
                           "--group-footer",
                           "",
                           "--footer",
                           "%FC,T% <files>",
                           "--group-by",
                           "",
                           "--sort",
                           "%D,R,5,0%",
                           "--escape",
                           "none",
                           "music"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "[Abba]\n1: Two\n2: One\n3: Believe\n3 <files>\n");
}

TEST_F(ListCommand, TemplateFileNamesItselfByItsFileName) {
    // The "%#%" at the end of the first item line swallows the line break, so both template lines
    // make one output line, and the blank before "(" is the one that opens the second. The "<" and
    // ">" of the header stay as they are under html escaping, which therefore leaves the
    // template's own text alone.
    Dir.Write("catalogue.tmpl", [] {
        const std::string text = "# by length\n"
                                 "sort = %L,R,12,0%\n"
                                 "escape = html\n"
                                 "[header]\n"
                                 "<%TN,T%> in %OD,T% at %OP,T%\n"
                                 "[item]\n"
                                 "%N,T% %FPR,T%%FN,T%%#%\n"
                                 " (%GT,T%)\n";
        return std::vector<unsigned char>(text.begin(), text.end());
    }());
    const auto run = List({"-r", "--template", "catalogue.tmpl", "-o", "lists/c.txt", "music"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // %TN is the template's name without its extension, %OD the output's file name and %OP its
    // absolute folder. The sort puts the shortest file first: 208628, 417128, then 834000 bytes.
    EXPECT_EQ(Text(fixtures::ReadFileBytes(Dir.Path("lists/c.txt"))),
              "<catalogue> in c.txt at " + Dir.Path("lists") +
                  "/\n"
                  "1 ../music/Abba - Two.mp3 (Two)\n"
                  "2 ../music/Abba - One.mp3 (One)\n"
                  "3 ../music/sub/Cher - Believe.mp3 (Believe)\n");
}

TEST_F(ListCommand, UsageErrorsWriteNothing) {
    // The single line "sort" has neither an equals sign nor brackets.
    Dir.Write("bad.tmpl", {'s', 'o', 'r', 't', '\n'});
    // The error need only occur somewhere in standard error, so a case can give the whole message
    // or, as for --escape, just the option's name.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"missing template",
         {"--template", "nothing", "music"},
         "mirolta: nothing: not found (and not a preset: m3u, text, csv or html)\n"},
        {"bad template",
         {"--template", "bad.tmpl", "music"},
         "mirolta: bad.tmpl: line 1: expected 'key = value' or a [section]\n"},
        {"unknown escaping", {"--escape", "xml", "music"}, "--escape"},
        {"output is an input",
         {"-o", "music/Abba - One.mp3", "music"},
         "mirolta: music/Abba - One.mp3: is one of the files to list; not overwritten\n"},
    };
    // Taken before the runs because opening the output for writing would already empty this input;
    // the comparison after the loop shows that the refusal came first.
    const auto before = fixtures::ReadFileBytes(Dir.Path("music/Abba - One.mp3"));
    for (const Case& c : cases) {
        const auto run = List(c.args);
        EXPECT_EQ(run.Exit, 2) << c.name;
        EXPECT_EQ(run.Out, "") << c.name;
        EXPECT_NE(run.Err.find(c.error), std::string::npos) << c.name << ": " << run.Err;
    }
    EXPECT_EQ(fixtures::ReadFileBytes(Dir.Path("music/Abba - One.mp3")), before);
}

// A file that is not audio, or whose name a playlist line cannot hold, is
// reported and left out; the others are listed.
TEST_F(ListCommand, FailuresAreReportedAndTheListWritten) {
    Dir.Write("notes.mp3", fixtures::Filler(3000));
    Dir.Write("two\nlines.mp3", clitest::CbrAudio());
    const auto run =
        List({"--template", "m3u", "--header", "", "--item", "%FN,T%", "--footer", "%FC,T%",
              "notes.mp3", "missing.mp3", "two\nlines.mp3", "music/Abba - Two.mp3"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out, "Abba - Two.mp3\n1\n");
    EXPECT_EQ(run.Err, "mirolta: notes.mp3: not an MPEG audio file\n"
                       "mirolta: missing.mp3: not found\n"
                       "mirolta: two\\nlines.mp3: its path holds a line break, which a playlist "
                       "line cannot hold\n");

    const auto unwritable = List({"-o", "no/such/folder/x.txt", "music"});
    EXPECT_EQ(unwritable.Exit, 1);
    EXPECT_EQ(unwritable.Err, "mirolta: no/such/folder/x.txt: not found\n");
}

// Names are the file system's bytes and the template UTF-8: neither is put
// into the tag's code page, so a name or a text the code page lacks is
// written as it is; only the tags are decoded.
TEST_F(ListCommand, OnlyTagTextsFollowTheCodePage) {
    fixtures::TagSpec tag = fixtures::TrackTag("", "Abba", "", "", "", 3, 1);
    tag.Title = "\xCF\xE5\xF1\xED\xFF"; // "Песня" in windows-1251
    Dir.Write("Жанна.mp3", clitest::TaggedAudio(tag, 100));
    const std::vector<std::string> args = {"--template",     "m3u",      "--header", "", "--item",
                                           "%FN,T% – %T,T%", "Жанна.mp3"};
    // Without --encoding each tag byte is read as Latin-1 and written as UTF-8: CF becomes C3 8F.
    // The file name and the dash of the template pass through unchanged in both runs.
    auto run = List(args);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "Жанна.mp3 – \xC3\x8F\xC3\xA5\xC3\xB1\xC3\xAD\xC3\xBF\n"); // Latin-1
    std::vector<std::string> cyrillic = args;
    cyrillic.insert(cyrillic.begin(), {"--encoding", "windows-1251"});
    run = List(cyrillic);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "Жанна.mp3 – Песня\n");
}

TEST(ListProgress, ShownOnATerminalAndErasedAtTheEnd) {
    TempFolder dir;
    // Counting from 1000 keeps all the names the same length.
    for (int i = 0; i < 250; ++i)
        dir.Write("f" + std::to_string(1000 + i) + ".mp3", clitest::CbrAudio(3));
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
    std::string screen;
    // Empties the terminal while the program runs; otherwise its buffer could fill and block the
    // program's writes to standard error.
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
            screen.append(buffer, static_cast<std::size_t>(n));
    });
    clitest::RunOptions onTerminal;
    onTerminal.StderrFd = slave;
    const auto run = RunMirolta({"list", "--template", "m3u", dir.Path()}, onTerminal);
    // The reader's loop ends only once no descriptor for the slave side is open, so this copy must
    // be closed before the join, which would otherwise wait forever. After the join, "screen" can
    // be read without a lock.
    close(slave);
    reader.join();
    close(master);
    EXPECT_EQ(run.Exit, 0);
    // The #EXTM3U line and two lines for each of the 250 files.
    EXPECT_EQ(Lines(run.Out).size(), 501u);
    EXPECT_NE(screen.find(" of 250 "), std::string::npos) << screen;
    // A carriage return and the sequence that erases to the end of the line, four characters in
    // all, must be the last thing sent.
    EXPECT_EQ(screen.substr(screen.size() - 4), "\r\033[K") << screen;
}

} // namespace

// Control characters from file names, tags and arguments never reach a
// terminal as they are: every command's data output shows them escaped
// there, and writes the exact bytes to a file or a pipe; every error line
// shows them escaped wherever it goes; --json stays exact.

#include "cli/TerminalText.h"
#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

using clitest::Lines;
using clitest::RunMirolta;
using fixtures::TempFolder;

struct EscapeCase {
    const char* Name;
    std::string Text;
    std::string Shown;
};

TEST(EscapeControls, ShowsEveryControlCharacterAndNothingElse) {
    const EscapeCase cases[] = {
        {"plain ASCII and UTF-8 pass", "Café – Жанна", "Café – Жанна"},
        {"title-setting sequence", "\x1b]0;owned\a", "\\x1b]0;owned\\a"},
        {"screen-clearing sequence", "\x1b[2J", "\\x1b[2J"},
        {"forged line", "a.mp3\nmirolta: b.mp3: permission denied",
         "a.mp3\\nmirolta: b.mp3: permission denied"},
        {"tab, lone CR and CR LF", "a\tb\rc\r\n", "a\\tb\\rc\\r\\n"},
        {"NUL, other C0 and DEL", std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
        // U+009B is CSI, the one-character form of ESC [.
        {"C1 in UTF-8",
         "a\xc2\x9b"
         "2Jb\xc2\x85",
         "a\\xc2\\x9b2Jb\\xc2\\x85"},
        // U+00A0 and up are printable; 0xC2 0xA0 is one of them.
        {"no-break space is printable", "a\xc2\xa0z", "a\xc2\xa0z"},
        // A name in an 8-bit code page: 0x9B alone is CSI on such a terminal,
        // 0xE9 is a letter there and stays.
        {"lone bytes of an 8-bit name", "Caf\xe9\x9b", "Caf\xe9\\x9b"},
        {"cut UTF-8 sequence before a control", "\xe2\x82\x1b", "\xe2\\x82\\x1b"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(EscapeControls(c.Text), c.Shown);
    }
}

// A tag that tries to drive the terminal, in a file whose name does too.
class Hostile : public testing::Test {
protected:
    void SetUp() override {
        fixtures::TagSpec tag;
        tag.Title = Title;
        tag.Artist = "\x1b[2J";
        File = Dir.Write("x\x1b]0;name\a.mp3", clitest::TaggedAudio(tag));
    }

    static constexpr const char* Title = "\x1b]0;owned\aSong";
    TempFolder Dir;
    std::string File;
};

// Each command's data output: on a terminal the hostile bytes are shown,
// never obeyed; into a file the same run writes them exactly, for the
// scripts and templates that build data from names and tags. Only the
// values are escaped: a template's own tab, character code and line break
// stay what they are.
TEST_F(Hostile, DataOutputIsEscapedOnATerminalAndExactElsewhere) {
    const std::string shownFile = Dir.Path("x\\x1b]0;name\\a.mp3");
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::string Exact; // a part of the output into a file
        std::string Shown; // the same part on a terminal
    } cases[] = {
        {"info rows",
         {"info", File},
         File + "\n  Title:            " + Title + "\n  Artist:           \x1b[2J\n",
         shownFile + "\n  Title:            \\x1b]0;owned\\aSong\n  Artist:           \\x1b[2J\n"},
        {"info template",
         {"info", "--template", "%T,T%\t%FN,T%%7%%NL%", File},
         std::string(Title) + "\tx\x1b]0;name\a.mp3\a\r\n",
         "\\x1b]0;owned\\aSong\tx\\x1b]0;name\\a.mp3\a\r\n"},
        {"list, a playlist",
         {"list", "--template", "m3u", File},
         "#EXTINF:2,\x1b[2J - " + std::string(Title) + "\nx\x1b]0;name\a.mp3\n",
         "#EXTINF:2,\\x1b[2J - \\x1b]0;owned\\aSong\nx\\x1b]0;name\\a.mp3\n"},
        {"list, the text table",
         {"list", File},
         "1. \x1b[2J\n   1  " + std::string(Title),
         "1. \\x1b[2J\n   1  \\x1b]0;owned\\aSong"},
        {"set, dry run",
         {"set", "--dry-run", "--title", "New", File},
         File + "\n  Title: '" + Title + "' → 'New'\n",
         shownFile + "\n  Title: '\\x1b]0;owned\\aSong' → 'New'\n"},
        {"remove, dry run",
         {"remove", "--dry-run", File},
         File + "\n  ID3v1 tag removed\n",
         shownFile + "\n  ID3v1 tag removed\n"},
        {"rename, dry run",
         {"rename", "--dry-run", "%A,T% %T,T%", File},
         File + " → _[2J _]0;owned_Song.mp3\n",
         shownFile + " → _[2J _]0;owned_Song.mp3\n"},
    };
    // From the files' folder: the playlist's paths are relative to it.
    clitest::RunOptions here;
    here.WorkingFolder = Dir.Path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto piped = RunMirolta(c.Args, here);
        EXPECT_EQ(piped.Exit, 0) << piped.Err;
        EXPECT_NE(piped.Out.find(c.Exact), std::string::npos) << piped.Out;

        clitest::RunResult shown;
        std::string why;
        if (!clitest::RunMiroltaOnTerminal(c.Args, shown, why, here)) GTEST_SKIP() << why;
        EXPECT_EQ(shown.Exit, 0) << shown.Err;
        EXPECT_NE(shown.Out.find(c.Shown), std::string::npos) << shown.Out;
        EXPECT_EQ(shown.Out.find('\x1b'), std::string::npos) << shown.Out;
    }
}

TEST_F(Hostile, JsonKeepsTheTextsExactOnATerminalToo) {
    auto run = RunMirolta({"info", "--json", File});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["Title"], Title);
    EXPECT_EQ(j["FileName"], File);

    std::string why;
    if (!clitest::RunMiroltaOnTerminal({"info", "--json", File}, run, why)) GTEST_SKIP() << why;
    ASSERT_EQ(run.Exit, 0) << run.Err;
    j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["Title"], Title);
    EXPECT_EQ(j["FileName"], File);
}

// A template that builds binary or tab-separated data gets its character
// codes and the values' bytes exactly in a pipe.
TEST(DataOutput, ATemplateBuildsExactBytesIntoAPipe) {
    TempFolder dir;
    fixtures::TagSpec tag;
    tag.Title = "a\tb";
    const std::string file = dir.Write("x.mp3", clitest::TaggedAudio(tag));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    clitest::RunOptions toPipe;
    toPipe.StdoutFd = pipeEnds[1];
    const auto run = RunMirolta({"info", "--template", "%1%%2%%27%%T,T%%9%%255%", file}, toPipe);
    close(pipeEnds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    // Character 255 of the default code page, ISO-8859-1, is "ÿ" in UTF-8.
    EXPECT_EQ(out, "\x01\x02\x1b"
                   "a\tb\t\xc3\xbf");
}

TEST(ErrorLines, ANameCannotForgeAnotherLine) {
    TempFolder dir;
    const std::string forged = "a.mp3\nmirolta: shadow: permission denied";
    const std::string file = dir.Write(forged, fixtures::Filler(100));
    const auto run = RunMirolta({"set", "--title", "X", file});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + dir.Path("a.mp3\\nmirolta: shadow: permission denied") +
                           ": not an MPEG audio file\n");
}

TEST(ErrorLines, ArgumentsInUsageErrorsAreEscaped) {
    TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    // A value the program refuses, and an option it does not know.
    auto run = RunMirolta({"set", "--genre", "\x1b[2J", file});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("\"\\x1b[2J\" is neither"), std::string::npos) << run.Err;
    run = RunMirolta({"info", "--\x1b[2J", file});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << run.Err;
    EXPECT_EQ(Lines(run.Err).size(), 2u) << run.Err;
}

} // namespace

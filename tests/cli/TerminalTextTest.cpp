// Control characters from file names, tags and arguments never reach the
// terminal as they are: the text output and every error line show them
// escaped; --json stays exact.

#include "cli/TerminalText.h"
#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using clitest::Lines;
using clitest::RunMirolta;
using fixtures::TempFolder;

struct EscapeCase {
    const char* Name;
    std::string Text;
    std::string Shown;
    std::string ShownKeepingLayout;
};

TEST(EscapeControls, ShowsEveryControlCharacterAndNothingElse) {
    const EscapeCase cases[] = {
        {"plain ASCII and UTF-8 pass", "Café – Жанна", "Café – Жанна", "Café – Жанна"},
        {"title-setting sequence", "\x1b]0;owned\a", "\\x1b]0;owned\\a", "\\x1b]0;owned\\a"},
        {"screen-clearing sequence", "\x1b[2J", "\\x1b[2J", "\\x1b[2J"},
        {"forged line", "a.mp3\nmirolta: b.mp3: permission denied",
         "a.mp3\\nmirolta: b.mp3: permission denied", "a.mp3\nmirolta: b.mp3: permission denied"},
        {"tab, lone CR and CR LF", "a\tb\rc\r\n", "a\\tb\\rc\\r\\n", "a\tb\\rc\r\n"},
        {"NUL, other C0 and DEL", std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f",
         "\\x00\\x01\\x1f\\x7f"},
        // U+009B is CSI, the one-character form of ESC [.
        {"C1 in UTF-8",
         "a\xc2\x9b"
         "2Jb\xc2\x85",
         "a\\xc2\\x9b2Jb\\xc2\\x85", "a\\xc2\\x9b2Jb\\xc2\\x85"},
        // U+00A0 and up are printable; 0xC2 0xA0 is one of them.
        {"no-break space is printable", "a\xc2\xa0z", "a\xc2\xa0z", "a\xc2\xa0z"},
        // A name in an 8-bit code page: 0x9B alone is CSI on such a terminal,
        // 0xE9 is a letter there and stays.
        {"lone bytes of an 8-bit name", "Caf\xe9\x9b", "Caf\xe9\\x9b", "Caf\xe9\\x9b"},
        {"cut UTF-8 sequence before a control", "\xe2\x82\x1b", "\xe2\\x82\\x1b", "\xe2\\x82\\x1b"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(EscapeControls(c.Text), c.Shown);
        EXPECT_EQ(EscapeControls(c.Text, true), c.ShownKeepingLayout);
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

TEST_F(Hostile, TheRowsShowTheEscapes) {
    const auto run = RunMirolta({"info", File});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out.find('\x1b'), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find('\a'), std::string::npos) << run.Out;
    const auto lines = Lines(run.Out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], Dir.Path("x\\x1b]0;name\\a.mp3"));
    EXPECT_EQ(lines[1], "  Title:            \\x1b]0;owned\\aSong");
    EXPECT_EQ(lines[2], "  Artist:           \\x1b[2J");
}

TEST_F(Hostile, TheTemplateShowsTheEscapesAndKeepsItsOwnLineBreaks) {
    const auto run = RunMirolta({"info", "--template", "%T,T%\n%A,T%\t%FN,T%\n", File});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "\\x1b]0;owned\\aSong\n\\x1b[2J\tx\\x1b]0;name\\a.mp3\n");
}

TEST_F(Hostile, JsonKeepsTheTextsExact) {
    const auto run = RunMirolta({"info", "--json", File});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["Title"], Title);
    EXPECT_EQ(j["FileName"], File);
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

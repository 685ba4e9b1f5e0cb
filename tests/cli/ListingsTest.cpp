// `mirolta macros`, `mirolta genres`, help, version and usage errors.

#include "MiroltaRun.h"
#include "analysis/MacroEngine.h"
#include "analysis/TagBlock.h"

#include <gtest/gtest.h>

namespace {

using clitest::Lines;
using clitest::RunMirolta;

// Cuts the line at each run of two or more blanks, so "TN  Template name" gives "TN" and "Template
// name". Blanks at the end of a line add no cell. An empty cell inside a row melts into the blanks
// around it and shifts the cells after it to the left, so indexes hold only for rows with those
// cells filled.
std::vector<std::string> Columns(const std::string& line) {
    // Columns are separated by two or more blanks; cells hold single blanks.
    std::vector<std::string> cells;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = line.find("  ", i);
        if (end == std::string::npos) end = line.size();
        cells.push_back(line.substr(i, end - i));
        i = line.find_first_not_of(' ', end);
        if (i == std::string::npos) break;
    }
    return cells;
}

TEST(Listings, MacrosInRegistrationOrder) {
    const auto run = RunMirolta({"macros"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto lines = Lines(run.Out);
    const TMacroDefinitions& list = MacroDefinitions();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(list.Count()) + 1);
    EXPECT_EQ(Columns(lines[0]), (std::vector<std::string>{"Short", "Long", "Group", "Kind",
                                                           "Width", "Align", "Description"}));
    // Every column starts where the header's does.
    for (const char* head : {"Long", "Group", "Kind", "Width", "Align", "Description"}) {
        // A blank just before the header's offset shows that no cell of the column to the left has
        // run over into this one.
        const std::size_t column = lines[0].find(head);
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i][column - 1], ' ') << head << " in line " << i;
    }
    const auto first = Columns(lines[1]);
    EXPECT_EQ(first[0], list.Macro(0).ShortName);
    EXPECT_EQ(first[1], list.Macro(0).LongName);
    EXPECT_EQ(first[3], "mkFile");
    EXPECT_EQ(first.back(), list.Macro(0).Description);
    // The composite "FPN", the list macro "TN" after which the ID3v2 tag's
    // macros follow, and the last of those.
    EXPECT_NE(run.Out.find("FilePathName"), std::string::npos);
    const auto tn = Columns(lines[93]);
    EXPECT_EQ(tn[0], "TN");
    EXPECT_EQ(tn[3], "mkList");
    EXPECT_EQ(tn.back(), "Template name");
    const auto last = Columns(lines.back());
    EXPECT_EQ(last[0], "CMNT2");
    EXPECT_EQ(last[1], "ID3v2Comment");
    EXPECT_EQ(last[2], "ID3v2 tag");
    EXPECT_EQ(last[3], "mkFile");
}

TEST(Listings, GenresOneALine) {
    const auto run = RunMirolta({"genres"});
    ASSERT_EQ(run.Exit, 0);
    const auto lines = Lines(run.Out);
    // There is no header here, so a line's index is also its genre code: lines[14] begins with
    // "14".
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(GenreCount));
    EXPECT_EQ(lines.front(), "0 Blues");
    EXPECT_EQ(lines[14], "14 R&B");
    EXPECT_EQ(lines.back(), "125 Dance Hall");
}

TEST(Usage, HelpForEveryCommandAndVersion) {
    // The listings print no tag text: they take no code page.
    for (const char* command : {"info", "set", "remove", "macros", "genres"}) {
        const auto run = RunMirolta({command, "--help"});
        EXPECT_EQ(run.Exit, 0) << command;
        // The check works both ways: the option must be missing from the help of the two listings
        // and present in that of the other commands.
        const bool listing = std::string(command) == "macros" || std::string(command) == "genres";
        EXPECT_EQ(run.Out.find("--encoding") != std::string::npos, !listing) << command;
    }
    EXPECT_NE(RunMirolta({"set", "--help"}).Out.find("--genre"), std::string::npos);
    EXPECT_NE(RunMirolta({"info", "--help"}).Out.find("--template-file"), std::string::npos);
    const auto top = RunMirolta({"--help"});
    EXPECT_EQ(top.Exit, 0);
    EXPECT_NE(top.Out.find("Exit status"), std::string::npos);
    const auto version = RunMirolta({"--version"});
    EXPECT_EQ(version.Exit, 0);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(version.Out.rfind("mirolta ", 0), 0u) << version.Out;
}

// Each case must end with status 2, leave standard output empty and begin its message with
// "mirolta: ". The test creates no x.mp3, as the arguments alone are to be refused.
TEST(Usage, ErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"play"},
        {"info"},
        {"info", "--json", "--template", "%T%", "x.mp3"},
        {"info", "--precision", "many", "x.mp3"},
        {"info", "--jobs", "0", "x.mp3"},
        {"info", "--encoding", "UTF-16", "x.mp3"},
        {"genres", "--encoding", "nonsense"},
    };
    for (const auto& args : cases) {
        const auto run = RunMirolta(args);
        // Names the failing case in the messages; it is empty for the run without arguments.
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(run.Exit, 2) << joined;
        EXPECT_EQ(run.Out, "") << joined;
        EXPECT_EQ(run.Err.rfind("mirolta: ", 0), 0u) << joined << run.Err;
    }
}

} // namespace

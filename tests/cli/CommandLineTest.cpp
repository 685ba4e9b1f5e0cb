// mirolta's command line: a command it does not know is named, each command
// offers only the options that do something there, and --files-from gives
// every file command its paths from a list, read once, as bytes.

#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace {

using clitest::Lines;
using clitest::RunMirolta;
using fixtures::TempFolder;

TEST(CommandLine, AnUnknownCommandIsNamed) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Err;
    };
    const TCase cases[] = {
        {"alone", {"frob"}, "mirolta: no command 'frob'; see mirolta --help\n"},
        {"with arguments",
         {"frob", "--json", "a.mp3"},
         "mirolta: no command 'frob'; see mirolta --help\n"},
        // The name is anyone's bytes, and the message one line on a terminal.
        {"escaped",
         {"fr\x1b]0;x\aob"},
         "mirolta: no command 'fr\\x1b]0;x\\aob'; see mirolta --help\n"},
        // A command's name in the wrong case is no command either.
        {"case", {"INFO", "a.mp3"}, "mirolta: no command 'INFO'; see mirolta --help\n"},
    };
    for (const TCase& c : cases) {
        const auto run = RunMirolta(c.Args);
        EXPECT_EQ(run.Exit, 2) << c.Name;
        EXPECT_EQ(run.Err, c.Err) << c.Name;
        EXPECT_EQ(run.Out, "") << c.Name;
    }
}

TEST(CommandLine, OptionsThatWouldDoNothingAreRefused) {
    // Undo takes its files from the journal, and the listings print no tag
    // text: file options or a code page there would be taken and silently
    // ignored.
    const std::vector<std::vector<std::string>> refused = {
        {"undo", "--precision", "0"},
        {"macros", "--encoding", "windows-1251"},
        {"genres", "--encoding", "windows-1251"},
        {"undo", "--files-from", "-"},
        {"undo", "-r"},
        {"macros", "--mask", "*"},
    };
    for (const auto& args : refused) {
        const auto run = RunMirolta(args);
        EXPECT_EQ(run.Exit, 2) << args[0] << " " << args[1];
        EXPECT_NE(run.Err.find("not expected"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "") << args[0] << " " << args[1];
    }
}

TEST(CommandLine, AFileCommandNeedsPathsFromSomewhere) {
    struct TCase {
        std::vector<std::string> Args;
        std::string Err;
    };
    const TCase cases[] = {
        {{"info"}, "mirolta: PATH (or --files-from FILE) is required\n"},
        {{"set", "--title", "x"}, "mirolta: PATH (or --files-from FILE) is required\n"},
        {{"info", "-0", "a.mp3"}, "mirolta: --null requires --files-from\n"},
        {{"info", "--files-from", "/nonexistent/list"},
         "mirolta: --files-from /nonexistent/list: not found\n"},
        {{"info", "--files-from", "/"}, "mirolta: --files-from /: Is a directory\n"},
    };
    for (const TCase& c : cases) {
        const auto run = RunMirolta(c.Args);
        EXPECT_EQ(run.Exit, 2) << c.Args[0] << " " << c.Args.back();
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), c.Err);
    }
}

// A folder with files whose names a line-based list cannot hold, and one
// whose name is not UTF-8.
class FilesFrom : public testing::Test {
protected:
    TempFolder Dir;
    std::string A = Dir.Write("a.mp3", clitest::CbrAudio());
    std::string B = Dir.Write("b b.mp3", clitest::CbrAudio());
    std::string Broken = Dir.Write("two\nlines.mp3", clitest::CbrAudio());
    std::string Latin = Dir.Write("caf\xE9.mp3", clitest::CbrAudio());

    // The FileName of every line of `info --json`.
    static std::vector<std::string> Names(const std::string& out) {
        std::vector<std::string> names;
        for (const std::string& line : Lines(out))
            names.push_back(nlohmann::json::parse(line).value("FileName", std::string("?")));
        return names;
    }
};

TEST_F(FilesFrom, ListsOfEveryShape) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Args; // after "info --json"
        std::string Input;             // standard input
        std::string ListFile;          // the contents of Dir/list, when not empty
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {"a file, one a line, blank lines skipped",
         {"--files-from", Dir.Path("list")},
         "",
         A + "\n\n" + B + "\n",
         {A, B}},
        {"a list without its last line break",
         {"--files-from", Dir.Path("list")},
         "",
         B + "\n" + A,
         {B, A}},
        {"standard input", {"--files-from", "-"}, A + "\n" + B + "\n", "", {A, B}},
        {"NUL-separated, a line break inside a name",
         {"-0", "--files-from", "-"},
         Broken + std::string(1, '\0') + Latin + std::string(1, '\0'),
         "",
         {Broken, Latin}},
        {"after the paths of the command line", {A, "--files-from", "-"}, B + "\n", "", {A, B}},
        // The NUL list names files as the file system spells them: the bytes
        // pass unchanged, a line break and a Latin-1 byte alike.
        {"a name that is not UTF-8, one a line", {"--files-from", "-"}, Latin + "\n", "", {Latin}},
    };
    for (const TCase& c : cases) {
        if (!c.ListFile.empty()) Dir.Write("list", {c.ListFile.begin(), c.ListFile.end()});
        std::vector<std::string> args = {"info", "--json"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        clitest::RunOptions options;
        options.Input = c.Input;
        const auto run = RunMirolta(args, options);
        EXPECT_EQ(run.Exit, 0) << c.Name << ": " << run.Err;
        // JSON repairs the Latin-1 byte in FileName; the order and the count
        // are what the list said.
        std::vector<std::string> expected;
        for (const std::string& path : c.Expected)
            expected.push_back(nlohmann::json(path).dump(-1, ' ', false,
                                                         nlohmann::json::error_handler_t::replace));
        std::vector<std::string> got;
        for (const std::string& name : Names(run.Out))
            got.push_back(nlohmann::json(name).dump());
        EXPECT_EQ(got, expected) << c.Name;
    }
}

TEST_F(FilesFrom, AnEmptyListIsNothingToDo) {
    clitest::RunOptions options;
    options.Input = "\n\n";
    for (const char* command : {"info", "remove"}) {
        const auto run = RunMirolta({command, "--files-from", "-"}, options);
        EXPECT_EQ(run.Exit, 0) << command << ": " << run.Err;
        EXPECT_EQ(run.Out, "") << command;
    }
}

// Each command that takes files takes them from a list: what it reports
// names the listed file, and only it.
TEST_F(FilesFrom, EveryFileCommandTakesAList) {
    struct TCase {
        std::vector<std::string> Args;
        std::string Expected; // in standard output
    };
    const TCase cases[] = {
        {{"info", "--template", "%FN,T%;"}, "b b.mp3;"},
        {{"set", "--dry-run", "--title", "Listed"}, B + "\n  ID3v1 tag added\n"},
        {{"remove", "--dry-run", "--json"}, "\"Path\":\"" + B + "\""},
        {{"rename", "--dry-run", "x%T,T%"}, B},
        {{"list", "--item", "%FN,T%"}, "b b.mp3\n"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"--files-from", "-"});
        clitest::RunOptions options;
        options.Input = B + "\n";
        const auto run = RunMirolta(args, options);
        EXPECT_EQ(run.Exit, 0) << c.Args[0] << ": " << run.Err;
        EXPECT_NE(run.Out.find(c.Expected), std::string::npos) << c.Args[0] << ": " << run.Out;
        EXPECT_EQ(run.Out.find("a.mp3"), std::string::npos) << c.Args[0] << ": " << run.Out;
    }
}

} // namespace

// What analysing one more file costs in system calls, counted by strace: a
// file of a walked folder, a file given by name or in a --files-from list,
// and a file that `list` lays out each take no more than open, fstat,
// access (for the read-only attribute), two reads and close.

#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using clitest::RunMirolta;

// The calls of a whole run of mirolta with `args`.
long CallsOfRun(const std::vector<std::string>& args, const std::string& counts) {
    clitest::RunOptions options;
    options.Launcher = {"strace", "-f", "-qq", "-c", "-o", counts};
    const auto run = RunMirolta(args, options);
    if (run.Exit != 0) return -1;
    // strace's table ends in "100.00 SECONDS USECS CALLS ERRORS total".
    std::ifstream table(counts);
    std::string line, last;
    while (std::getline(table, line))
        if (line.find(" total") != std::string::npos) last = line;
    std::istringstream words(last);
    std::vector<std::string> fields;
    for (std::string word; words >> word;)
        fields.push_back(word);
    return fields.size() >= 5 ? std::stol(fields[3]) : -1;
}

std::vector<std::string> Joined(std::vector<std::string> command,
                                const std::vector<std::string>& paths) {
    command.insert(command.end(), paths.begin(), paths.end());
    return command;
}

// A --files-from list of `paths`, one a line.
std::string ListOf(const fixtures::TempFolder& dir, const std::string& name,
                   const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths)
        text += path + "\n";
    return dir.Write(name, {text.begin(), text.end()});
}

TEST(SystemCalls, AtMostSixForEachFileWalkedOrGiven) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' allocator makes system calls of its own";
#endif
    std::string why;
    if (!clitest::StraceAvailable(why)) GTEST_SKIP() << why;
    fixtures::TempFolder dir;
    const fixtures::Bytes bytes = clitest::TaggedAudio({});
    std::vector<std::string> small, large;
    std::filesystem::create_directories(dir.Path("a"));
    std::filesystem::create_directories(dir.Path("b"));
    for (int i = 0; i < 300; ++i) {
        const std::string path =
            dir.Write((i < 100 ? "a/" : "b/") + std::to_string(i) + ".mp3", bytes);
        (i < 100 ? small : large).push_back(path);
    }
    large.insert(large.begin(), small.begin(), small.end());
    const std::string counts = dir.Path("counts");
    // The difference between 100 and 300 files leaves the start out.
    const std::vector<std::string> info = {"info", "--json", "-j", "1", "-r"};
    const std::vector<std::string> list = {"list", "-j", "1", "-r"};
    const std::vector<std::string> walked = {dir.Path("a")},
                                   walkedMore = {dir.Path("a"), dir.Path("b")};
    struct TCase {
        const char* Name;
        std::vector<std::string> Fewer, More; // mirolta's arguments
    };
    const TCase cases[] = {
        {"walked", Joined(info, walked), Joined(info, walkedMore)},
        {"given", Joined(info, small), Joined(info, large)},
        {"files-from", Joined(info, {"--files-from", ListOf(dir, "small.list", small)}),
         Joined(info, {"--files-from", ListOf(dir, "large.list", large)})},
        {"list walked", Joined(list, walked), Joined(list, walkedMore)},
        {"list given", Joined(list, small), Joined(list, large)},
    };
    for (const TCase& c : cases) {
        const long fewer = CallsOfRun(c.Fewer, counts), more = CallsOfRun(c.More, counts);
        ASSERT_GT(fewer, 0) << c.Name;
        ASSERT_GT(more, fewer) << c.Name;
        // Six, and a share of the few calls that read each folder once
        // and write the output 64 KiB at a time.
        EXPECT_LE(static_cast<double>(more - fewer) / 200, 6.1)
            << c.Name << ": " << fewer << " and " << more << " calls";
    }
}

} // namespace

// Folders, masks, order, parallel work and the progress line of mirolta.

#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <pty.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using clitest::Lines;
using clitest::RunMirolta;
using fixtures::TempFolder;

// A folder of small audio files and other things:
//   a.mp3  B.MP3  c.txt  .hidden.mp2  sub/d.mp2  sub/deeper/e.mp3  z.mpeg
class Walk : public testing::Test {
protected:
    void SetUp() override {
        const auto audio = clitest::CbrAudio(4);
        for (const char* name : {"a.mp3", "B.MP3", "c.txt", ".hidden.mp2", "z.mpeg"})
            Dir.Write(name, audio);
        ASSERT_EQ(mkdir(Dir.Path("sub").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(Dir.Path("sub/deeper").c_str(), 0755), 0);
        Dir.Write("sub/d.mp2", audio);
        Dir.Write("sub/deeper/e.mp3", audio);
    }

    std::string Names(std::vector<std::string> args) {
        args.insert(args.begin(), {"info", "--template", "%FN,T% "});
        const auto run = RunMirolta(args, {false, -1, Dir.Path()});
        EXPECT_EQ(run.Exit, 0) << run.Err;
        return run.Out;
    }

    TempFolder Dir;
};

TEST_F(Walk, AFolderGivesItsMatchingFilesInByteOrder) {
    // Upper case sorts before lower case; hidden files count; the mask
    // ignores case.
    EXPECT_EQ(Names({"."}), ".hidden.mp2 B.MP3 a.mp3 ");
}

TEST_F(Walk, RecursionVisitsSubfoldersInTheirPlace) {
    EXPECT_EQ(Names({"-r", "."}), ".hidden.mp2 B.MP3 a.mp3 d.mp2 e.mp3 ");
}

TEST_F(Walk, MasksAreSeparatedBySemicolons) {
    EXPECT_EQ(Names({"--mask", "*.MPEG; *.txt ;", "."}), "c.txt z.mpeg ");
    EXPECT_EQ(Names({"--mask", "?.mp3", "-r", "."}), "B.MP3 a.mp3 e.mp3 ");
}

TEST_F(Walk, NamedFilesStandForThemselvesInTheGivenOrder) {
    // A named file needs no mask; folders and files mix in the given order.
    EXPECT_EQ(Names({"z.mpeg", "sub", "a.mp3", "sub/deeper/e.mp3"}), "z.mpeg d.mp2 a.mp3 e.mp3 ");
}

TEST_F(Walk, ALinkToAFolderIsNotWalked) {
    // A link back up the tree would otherwise loop.
    ASSERT_EQ(symlink("..", Dir.Path("sub/up").c_str()), 0);
    ASSERT_EQ(symlink("a.mp3", Dir.Path("link.mp3").c_str()), 0);
    EXPECT_EQ(Names({"-r", "."}), ".hidden.mp2 B.MP3 a.mp3 link.mp3 d.mp2 e.mp3 ");
}

TEST_F(Walk, AnUnreadableFolderIsAFailureInItsPlace) {
    std::string why;
    if (!clitest::NobodyAvailable(why)) GTEST_SKIP() << why;
    ASSERT_EQ(chmod(Dir.Path().c_str(), 0755), 0);
    // Closed to its owner too: an unprivileged test runs mirolta as itself.
    ASSERT_EQ(chmod(Dir.Path("sub").c_str(), 0000), 0);
    clitest::RunOptions asNobody{true, -1, Dir.Path()};
    const auto run = RunMirolta({"info", "--template", "%FN,T% ", "-r", "."}, asNobody);
    ASSERT_EQ(chmod(Dir.Path("sub").c_str(), 0755), 0); // for the folder's removal
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out, ".hidden.mp2 B.MP3 a.mp3 ");
    EXPECT_EQ(run.Err, "mirolta: ./sub: Permission denied\n");
}

// Many files, some of them broken, so that failures fall between outputs.
class Many : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < Count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "f%04d.mp3", i);
            if (i % 37 == 5)
                Dir.Write(name, fixtures::Filler(100));
            else
                Dir.Write(name, clitest::CbrAudio(3 + i % 5));
        }
    }

    static constexpr int Count = 400;
    TempFolder Dir;
};

TEST_F(Many, OutputOrderDoesNotDependOnTheNumberOfThreads) {
    const auto one = RunMirolta({"info", "--json", "--jobs", "1", Dir.Path()});
    const auto four = RunMirolta({"info", "--json", "--jobs", "4", Dir.Path()});
    const auto chosen = RunMirolta({"info", Dir.Path()});
    EXPECT_EQ(one.Exit, 1);
    EXPECT_EQ(Lines(one.Out).size(), static_cast<std::size_t>(Count));
    EXPECT_EQ(four.Out, one.Out);
    EXPECT_EQ(four.Err, one.Err);
    EXPECT_EQ(chosen.Err, one.Err);
    // Failures are reported in file order, one line each.
    const auto errors = Lines(one.Err);
    ASSERT_EQ(errors.size(), 11u);
    EXPECT_EQ(errors.front(), "mirolta: " + Dir.Path("f0005.mp3") + ": not an MPEG audio file");
    EXPECT_EQ(errors.back(), "mirolta: " + Dir.Path("f0375.mp3") + ": not an MPEG audio file");
    // No progress line when standard error is not a terminal.
    EXPECT_EQ(one.Err.find('\r'), std::string::npos);
}

TEST_F(Many, ProgressLineOnATerminalIsErasedAtTheEnd) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
    std::string screen;
    std::thread reader([&] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break; // EIO once the last writer closed
            screen.append(buffer, static_cast<std::size_t>(n));
        }
    });
    clitest::RunOptions onTerminal;
    onTerminal.StderrFd = slave;
    const auto run = RunMirolta({"info", "--json", Dir.Path()}, onTerminal);
    close(slave);
    reader.join();
    close(master);

    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(Lines(run.Out).size(), static_cast<std::size_t>(Count));
    EXPECT_NE(screen.find("mirolta: 1 of 400 "), std::string::npos) << screen;
    // Error lines still appear whole, each on a line of its own.
    EXPECT_NE(
        screen.find("\r\033[Kmirolta: " + Dir.Path("f0005.mp3") + ": not an MPEG audio file\r\n"),
        std::string::npos)
        << screen;
    // Nothing is left on the last line: anything drawn after the last line
    // break was erased.
    const std::string erase = "\r\033[K";
    std::string last = screen.substr(screen.rfind('\n') + 1);
    if (const auto at = last.rfind(erase); at != std::string::npos)
        last.erase(0, at + erase.size());
    EXPECT_EQ(last, "") << screen;
}

TEST(Progress, NotShownForAFewFiles) {
    TempFolder dir;
    std::vector<std::string> args{"info", "--json"};
    for (int i = 0; i < 200; ++i)
        args.push_back(dir.Write("f" + std::to_string(i) + ".mp3", clitest::CbrAudio(3)));
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
    clitest::RunOptions onTerminal;
    onTerminal.StderrFd = slave;
    const auto run = RunMirolta(args, onTerminal);
    close(slave);
    char buffer[256];
    const ssize_t n = read(master, buffer, sizeof buffer);
    close(master);
    EXPECT_EQ(run.Exit, 0);
    EXPECT_LE(n, 0) << std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
}

} // namespace

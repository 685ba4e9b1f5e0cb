// mirolta loads TagLib and ICU only for the commands that need them, and
// says once, clearly, when the module that holds them cannot be loaded.

#include "MiroltaRun.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using clitest::RunMirolta;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The dynamic loader's account of every file it opens, on standard error.
clitest::RunOptions TracingLoads() {
    clitest::RunOptions options;
    options.Launcher = {"env", "LD_DEBUG=files"};
    return options;
}

TEST(TagTextLoad, OnlyTheCommandsThatNeedThemLoadTagLibAndIcu) {
    fixtures::TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    const std::string listed = file + "\n";
    const std::string list = dir.Write("list.txt", {listed.begin(), listed.end()});
    struct TCase {
        std::vector<std::string> Args;
        bool Loads;
    };
    const TCase cases[] = {
        {{"--version"}, false},
        {{"info", file}, false},
        {{"info", "--json", file}, false},
        {{"info", "--json", "--files-from", list}, false},
        {{"info", "--template", "%T% %A%", file}, false},
        {{"list", file}, false},
        {{"list", "--template", "csv", file}, false},
        {{"list", "--template", "html", file}, false},
        {{"list", "--template", "m3u", file}, false},
        {{"set", "-n", "--title", "X", file}, false},
        {{"set", "-n", "--encoding", "windows-1251", "--title", "X", file}, false},
        {{"genres"}, false},
        {{"set", "-n", "--ascii", file}, true},
        {{"set", "-n", "--from-v2", file}, true},
        {{"set", "-n", "--fit", "--title", "Жанна", file}, true},
        // The copy reads the ID3v2 tag and renders the frames it replaces.
        {{"set", "-n", "--to-v2", file}, true},
        // The whole texts of the ID3v2 tag, for a template that asks.
        {{"info", "--template", "%T2%", file}, true},
        {{"list", "--item", "%A2%", file}, true},
    };
    for (const TCase& c : cases) {
        const auto run = RunMirolta(c.Args, TracingLoads());
        const std::string what = c.Args[0] + " " + c.Args.back();
        // The trace shows the loads at all (it names libc), so a missing
        // name means a library not loaded.
        ASSERT_TRUE(Contains(run.Err, "libc.so.6")) << what << ": no trace\n" << run.Err;
        EXPECT_EQ(Contains(run.Err, "libkorvid-tagtext.so"), c.Loads) << what;
        EXPECT_EQ(Contains(run.Err, "libtag.so"), c.Loads) << what;
        EXPECT_EQ(Contains(run.Err, "libicuuc.so"), c.Loads) << what;
    }
}

// An installed mirolta whose module is broken: the commands that need it
// stop before any file with the loader's reason; the others never notice.
TEST(TagTextLoad, AModuleThatCannotLoadIsSaidOnce) {
    fixtures::TempFolder dir(0755);
    const std::string a = dir.Write("a.mp3", clitest::CbrAudio());
    const std::string b = dir.Write("b.mp3", clitest::CbrAudio());
    // The installed layout: bin/mirolta and lib/<triplet>/korvid/.
    fixtures::TempFolder root(0755);
    const std::string program = root.Path("bin/mirolta");
    const std::string module = root.Path(std::string(KORVID_MODULE_DIR) + "/libkorvid-tagtext.so");
    std::filesystem::create_directories(root.Path("bin"));
    std::filesystem::create_directories(std::filesystem::path(module).parent_path());
    std::filesystem::copy_file(MIROLTA_EXE, program);
    fixtures::WriteFileBytes(module, {'n', 'o', 't', '\n'});
    clitest::RunOptions options;
    // The copy runs in the place of the built program.
    options.Launcher = {"sh", "-c", "shift; exec \"$0\" \"$@\"", program};

    for (const char* fill : {"--ascii", "--from-v2", "--fit", "--to-v2"}) {
        const auto run = RunMirolta({"set", fill, a, b}, options);
        EXPECT_EQ(run.Exit, 2) << fill;
        EXPECT_EQ(clitest::Lines(run.Err).size(), 1u) << run.Err;
        EXPECT_TRUE(Contains(run.Err, std::string("mirolta: ") + fill +
                                          ": cannot load the tag and text module: "))
            << run.Err;
        EXPECT_TRUE(Contains(run.Err, "libkorvid-tagtext.so: file too short")) << run.Err;
        EXPECT_EQ(run.Out, "") << fill;
    }
    const auto info = RunMirolta({"info", "--json", a}, options);
    EXPECT_EQ(info.Exit, 0) << info.Err;
}

} // namespace

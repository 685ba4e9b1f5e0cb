// Exporting a collection of 100,000 files (warm cache): the whole `mirolta
// list` command with the text preset (analysis on every core, grouping,
// sorting, totals, the document written to /dev/null), and its two halves
// in the process: the threaded analysis and the layout of the document from
// analysed records, for the text and CSV presets. The files (3 frames and a
// tag each, in 100 folders of 1000) are made once in a temporary folder.

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "analysis/TagEncoding.h"
#include "editor/export/ExportDocument.h"
#include "editor/export/ExportPresets.h"
#include "editor/export/ExportScan.h"
#include "editor/files/WorkThreads.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. Handing it to posix_spawn gives the child the
// benchmark's own environment.
extern char** environ;

namespace {

constexpr int Folders = 100, FilesPerFolder = 1000;

class Collection {
public:
    Collection() {
        for (int f = 0; f < Folders; ++f) {
            const std::string folder = "Artist " + std::to_string(f);
            std::filesystem::create_directory(Root.Path(folder));
            for (int i = 0; i < FilesPerFolder; ++i) {
                // Twelve tracks make an album: file 25 is track 2 of "Album 2". The last album of
                // a folder gets only 4, as 1000 = 83 * 12 + 4.
                fixtures::TagSpec tag = fixtures::TrackTag("Title " + std::to_string(i), folder,
                                                           "Album " + std::to_string(i / 12),
                                                           "1999", "", i % 12 + 1, 17);
                const std::string name = folder + "/" + std::to_string(i) + ".mp3";
                Paths.push_back(
                    Root.Write(name, fixtures::Concat({fixtures::ConstantRateAudio({}, 3),
                                                       fixtures::TagBlock(tag)})));
            }
        }
    }

    fixtures::TempFolder Root;
    std::vector<std::string> Paths;
};

// The static is built on the first call and shared by the benchmarks after that. Each of them
// calls this before its timed loop, so writing the files is not measured.
const Collection& Files() {
    static const Collection collection;
    return collection;
}

TExportScanOptions AllCores() {
    TExportScanOptions options;
    options.Jobs = UsableCores();
    return options;
}

TExportSettings Preset(const char* key) {
    TExportSettings settings;
    // The lookup result is dereferenced directly, so `key` must name a preset that
    // FindExportPreset knows.
    settings.Template = PresetTemplate(*FindExportPreset(key));
    // A fixed clock keeps the time of day out of the document, so repeated runs lay out the same
    // text.
    settings.Env.Clock = [] { return 45000.5; };
    return settings;
}

void BM_ListCommandText100k(benchmark::State& state) {
    const std::string root = Files().Root.Path();
    std::vector<std::string> args = {MIROLTA_EXE, "list", "-r",        "--template",
                                     "text",      "-o",   "/dev/null", root};
    // posix_spawn wants writable char pointers ending in a null one. They point into the strings
    // of `args`, which must not change or go away while `argv` is in use.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        // Unlike posix_spawnp, this does not search PATH, so MIROLTA_EXE has to be a path. Failure
        // comes back as a nonzero return value.
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("mirolta did not start");
            return;
        }
        int status = 0;
        // Waiting inside the loop puts the child's whole run into the wall time; this process's
        // CPU time does not include it.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("mirolta failed");
            return;
        }
    }
}
BENCHMARK(BM_ListCommandText100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_ScanAllCores100k(benchmark::State& state) {
    const Collection& files = Files();
    for (auto _ : state) {
        TExportScan scan = ScanExportFiles(files.Paths, AllCores());
        // A count below the number of paths would make the run look faster than it is, so it is
        // reported as an error.
        if (scan.Files.size() != files.Paths.size()) state.SkipWithError("a file failed");
        benchmark::DoNotOptimize(scan);
    }
}
BENCHMARK(BM_ScanAllCores100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BuildBench(benchmark::State& state, const char* preset) {
    const TExportScan scan = ScanExportFiles(Files().Paths, AllCores());
    const TExportSettings settings = Preset(preset);
    const TTagEncoding latin1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // BuildExportDocument consumes its records, so each iteration needs a fresh copy of the
        // scan. The copying falls inside the measured time.
        std::vector<TAudioFileInfo> records = scan.Files;
        const TExportDocument document = BuildExportDocument(std::move(records), settings, latin1);
        bytes = document.Text.size();
    }
    // The size of the last document built, in units of a million bytes.
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_BuildText100k(benchmark::State& state) {
    BuildBench(state, "text");
}
BENCHMARK(BM_BuildText100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_BuildCsv100k(benchmark::State& state) {
    BuildBench(state, "csv");
}
BENCHMARK(BM_BuildCsv100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

// What filling from ID3v2 costs on one file, hostile or not: each run reads
// the file, fills and checks its row as a batch does (mirolta and the window
// alike) in a child process, and reports the child's processor time as the
// iteration's time and its peak resident memory beyond that of the same read
// of a plain tagged file in this run ("ExtraMB"). The aim is at most 64 MB
// and one second for any file; the hostile files are the ones that once
// cost gigabytes: a zlib-compressed title that inflates to 200 MB, a title
// of 8 MB, half a million values, and the longest title still read.

#include "AudioFixtures.h"
#include "Id3v2Fixtures.h"
#include "TempFolder.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/BatchRecipe.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace fixtures;

struct TChildCost {
    double Seconds = 0; // processor time, user and system
    long PeakKilobytes = 0;
    bool Ok = false;
};

TChildCost FillInChild(const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        TBatchRow row = ReadBatchRow(path, 2048);
        TBatchRecipe recipe;
        recipe.FromId3v2 = true;
        ApplyRecipe(row, recipe, TTagEncoding());
        benchmark::DoNotOptimize(CheckBatchRow(row, TTagEncoding()));
        _exit(0);
    }
    TChildCost cost;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return cost;
    cost.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    cost.Seconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    cost.PeakKilobytes = usage.ru_maxrss;
    return cost;
}

Bytes Title(const Bytes& body, unsigned char format = 0) {
    return Id3v2Frame(4, "TIT2", body, format);
}

Bytes FileWith(const Bytes& frames) {
    return Concat({Id3v2TagOf(4, frames), ConstantRateAudio(FrameSpec{}, 20)});
}

// The plain file's peak, measured once per run, is the floor.
long PlainPeak(const std::string& path) {
    static const long peak = FillInChild(path).PeakKilobytes;
    return peak;
}

// The file is made and written first and its memory given back, so that
// the children, which start with what this process holds, measure the read.
void FillBench(benchmark::State& state, const std::function<Bytes()>& make) {
    TempFolder folder;
    const std::string plain = folder.Write(
        "plain.mp3",
        FileWith(Concat({Title(TextBody(0, "Title")), Id3v2Frame(4, "TPE1", TextBody(0, "A"))})));
    std::string path;
    double fileKilobytes = 0;
    {
        const Bytes file = make();
        path = folder.Write("x.mp3", file);
        fileKilobytes = static_cast<double>(file.size()) / 1024;
    }
    malloc_trim(0);
    const long floor = PlainPeak(plain);
    long peak = 0;
    for (auto _ : state) {
        const TChildCost cost = FillInChild(path);
        if (!cost.Ok) {
            state.SkipWithError("the child did not end well");
            return;
        }
        state.SetIterationTime(cost.Seconds);
        peak = std::max(peak, cost.PeakKilobytes);
    }
    state.counters["ExtraMB"] = static_cast<double>(peak - floor) / 1024;
    state.counters["FileKB"] = fileKilobytes;
}

void BM_FillPlainTag(benchmark::State& state) {
    FillBench(state, [] { return FileWith(Title(TextBody(0, "Title"))); });
}
BENCHMARK(BM_FillPlainTag)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillZlibBombTitle200MB(benchmark::State& state) {
    FillBench(state, [] {
        return FileWith(Title(CompressedBody(4, TextBody(0, std::string(200u << 20, 'A'))),
                              V24Compressed | V24LengthGiven));
    });
}
BENCHMARK(BM_FillZlibBombTitle200MB)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillTitle8MB(benchmark::State& state) {
    FillBench(state, [] { return FileWith(Title(TextBody(0, std::string(8u << 20, 'A')))); });
}
BENCHMARK(BM_FillTitle8MB)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillHalfAMillionValues(benchmark::State& state) {
    FillBench(state, [] {
        std::string values;
        for (int i = 0; i < 500000; ++i)
            values += std::string("v") + '\0';
        return FileWith(Id3v2Frame(4, "TXXX", TextBody(0, values)));
    });
}
BENCHMARK(BM_FillHalfAMillionValues)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillLongestTitleRead(benchmark::State& state) {
    FillBench(state, [] { return FileWith(Title(TextBody(0, std::string(1000000, 'T')))); });
}
BENCHMARK(BM_FillLongestTitleRead)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// LoadFile on a constant-rate file, on a Xing file and on 10 MB of bytes
// that hold no frame pair with the search unbounded, and SaveTag on a tagged
// file. Files live in a temporary folder ($TMPDIR or /tmp).

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "analysis/MPEGAudio.h"

#include <benchmark/benchmark.h>
#include <random>
#include <stdexcept>

namespace {

using fixtures::Bytes;
using fixtures::Concat;

// About four minutes of 128 kbit/s audio with a tag block, as most files are.
Bytes TaggedConstantRateFile() {
    fixtures::TagSpec tag;
    tag.Title = "Title";
    tag.Artist = "Artist";
    return Concat(
        {fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 9000), fixtures::TagBlock(tag)});
}

Bytes XingFile() {
    fixtures::TagSpec tag;
    tag.Title = "Title";
    return Concat({fixtures::XingAudio(fixtures::FrameSpec{}, 9000, fixtures::XingFrames, 9000),
                   fixtures::TagBlock(tag)});
}

// Random bytes: frame syncs occur, but no pair at the right distance.
Bytes NonAudioBytes(std::size_t size) {
    std::mt19937 random(20240601);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

void LoadBench(benchmark::State& state, const Bytes& bytes, std::int32_t precision,
               std::int32_t expected) {
    fixtures::TempFolder folder;
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.FileDetectionPrecision = precision;
    audio.SetFileName(folder.Write("x.mp3", bytes));
    if (audio.LoadFile() != expected) {
        state.SkipWithError("the file does not analyse as intended");
        return;
    }
    for (auto _ : state) {
        audio.SetFileName(folder.Path("x.mp3"));
        benchmark::DoNotOptimize(audio.LoadFile());
    }
    if (precision <= 0)
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(bytes.size()));
}

void BM_LoadFileConstantRate(benchmark::State& state) {
    LoadBench(state, TaggedConstantRateFile(), 2048, 0);
}
BENCHMARK(BM_LoadFileConstantRate);

void BM_LoadFileXing(benchmark::State& state) {
    LoadBench(state, XingFile(), 2048, 0);
}
BENCHMARK(BM_LoadFileXing);

void BM_LoadFileNonAudio10MBWholeFile(benchmark::State& state) {
    LoadBench(state, NonAudioBytes(10 * 1000 * 1000), 0, -1);
}
BENCHMARK(BM_LoadFileNonAudio10MBWholeFile)->Unit(benchmark::kMillisecond);

// Each save overwrites the block in place, flushes it to disk and analyses
// the file again.
void BM_SaveTagOnATaggedFile(benchmark::State& state) {
    fixtures::TempFolder folder;
    TMPEGAudio audio;
    audio.FileDetectionPrecision = 2048;
    audio.SetFileName(folder.Write("x.mp3", TaggedConstantRateFile()));
    int n = 0;
    for (auto _ : state) {
        audio.SetTitle("Title " + std::to_string(++n));
        if (audio.SaveTag() != 0) {
            state.SkipWithError("SaveTag failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveTagOnATaggedFile)->Unit(benchmark::kMicrosecond);

} // namespace

// Template expansion on an analysed file: a 20-item template mixing file,
// system, composite and special items with alignment, width, fill and case
// fields; a long template of that one repeated, to show expansion grows
// linearly; and name lookups through the index.

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "analysis/MPEGAudio.h"
#include "analysis/MacroEngine.h"

#include <benchmark/benchmark.h>

namespace {

// 20 items: 12 file, 2 system, 2 composite, 4 special.
const std::string TwentyItems = "%FN,L,30%|%T,R,20,.,U%|%A,T,,,C%|%ALB%|%Y,T%|%G,C,15,*%|"
                                "%TR,R,3,0%|%DF,R,6%|%LC,T%|%BR%|%SRK%|%GALN,T,,,L%|"
                                "%PV,T%|%CD%|%FPN,T%|%GAT,L,60,-%|%TB%%65%%NL%%#%";

class AnalysedFile {
public:
    AnalysedFile() {
        const fixtures::TagSpec tag =
            fixtures::TrackTag("a title of some length", "alpha beta", "Album", "1999", "", 7, 17);
        const std::string path =
            Folder.Write("Artist - Title.mp3",
                         fixtures::Concat({fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 100),
                                           fixtures::TagBlock(tag)}));
        Audio.AutoLoad = false;
        Audio.Clock = [] { return 45000.5; };
        Audio.SetFileName(path);
        Ok = Audio.LoadFile() == 0;
    }

    fixtures::TempFolder Folder;
    TMPEGAudio Audio;
    bool Ok = false;
};

void BM_ExpandTwentyItems(benchmark::State& state) {
    AnalysedFile file;
    if (!file.Ok) {
        state.SkipWithError("the test file does not analyse");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Audio.ExpandTemplate(TwentyItems));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 20);
}
BENCHMARK(BM_ExpandTwentyItems);

// The same template repeated: time per item should not grow with length.
void BM_ExpandLongTemplate(benchmark::State& state) {
    AnalysedFile file;
    if (!file.Ok) {
        state.SkipWithError("the test file does not analyse");
        return;
    }
    std::string templ;
    for (int i = 0; i < state.range(0); ++i)
        templ += TwentyItems;
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Audio.ExpandTemplate(templ));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 20 * state.range(0));
}
BENCHMARK(BM_ExpandLongTemplate)->Arg(1)->Arg(10)->Arg(100);

void BM_FindMacro(benchmark::State& state) {
    const TMacroDefinitions& list = MacroDefinitions();
    const char* names[] = {"FN", "GuessedArtistLastName", "tn", "GLK", "nope"};
    for (auto _ : state)
        for (const char* name : names)
            benchmark::DoNotOptimize(list.FindMacro(name));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 5);
}
BENCHMARK(BM_FindMacro);

} // namespace

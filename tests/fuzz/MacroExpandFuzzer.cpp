// Expands arbitrary bytes as a template. The first byte picks whether there
// is an analysed file, a list context, an expansion in UTF-8 with tag texts
// decoded from windows-1251, and an escaping with soft line breaks; the
// record holds tag texts with a delimiter and high bytes in them. Expansion
// must not crash, throw, hang or grow an item past the width bound.

#include "analysis/MPEGAudio.h"
#include "analysis/MacroEngine.h"
#include "analysis/TagEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

TMPEGAudio MakeAudio() {
    TMPEGAudio audio;
    audio.ResetData();
    audio.Info.FileName = "/music/Alpha Beta - 100% Song.mp3";
    audio.Info.TagMarker = "TAG";
    audio.Info.Title = "%FN% title";
    audio.Info.Artist = "Alpha Beta";
    audio.Info.Album = "\xCF\xF0\xE8\xE2\xE5\xF2 \x98"; // windows-1251, one byte it lacks
    audio.Info.Track = 7;
    audio.Info.Genre = 17;
    audio.Info.Duration = 3725;
    audio.Info.FileLength = 1234567;
    audio.Info.Version = 1;
    audio.Info.Layer = 3;
    audio.Info.SampleRate = 44100;
    audio.Info.BitRate = -1;
    audio.Info.FileDate = 0x52644A84;
    audio.Clock = [] { return 45000.25; };
    return audio;
}

// Marks every value, as an escaping that makes values longer would.
std::string Bracket(std::string_view value) {
    return "[" + std::string(value) + "]";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TMPEGAudio audio = MakeAudio();
    static const TMacroEnvironment env{TFormatSettings{}, [] { return 45000.25; }};
    static const TTagEncoding cyrillic("windows-1251");
    static const TMacroEnvironment utf8 = [] {
        TMacroEnvironment e = env;
        e.TagEncoding = &cyrillic;
        return e;
    }();
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string templ(reinterpret_cast<const char*>(data + 1), size - 1);
    TExpandOptions options;
    if (mode & 8) {
        options.Escape = Bracket;
        options.SoftLineBreaks = true;
    }
    const std::string result =
        MacroDefinitions().Expand(templ, (mode & 1) ? &audio.Info : nullptr, (mode & 2) ? 1 : 0,
                                  (mode & 4) ? utf8 : env, options);
    // Every item yields at most the width bound (in characters of up to 4
    // bytes in UTF-8), escaped, or its own text, or an error; literal text
    // passes through unchanged or, after a soft new line, loses a line break.
    std::size_t items = 0;
    for (char c : templ)
        items += c == '%';
    const std::size_t widest =
        ((mode & 4) ? 4 * MaxMacroWidth + 256 : MaxMacroWidth + 64) + ((mode & 8) ? 2 : 0);
    if (result.size() > templ.size() + (items / 2 + 1) * widest) std::abort();
    return 0;
}

// Writes the seed corpora of the fuzz targets from the test fixtures and the
// macro catalogue: MakeFuzzSeeds <folder> fills <folder>/<Target>/ with one
// file per seed, in each target's input layout. Seeds are small, so that
// the fuzzer spends its time on variations rather than on long inputs.

#include "AudioFixtures.h"
#include "analysis/MacroCatalogue.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::Concat;
using fixtures::FrameSpec;

class TSeedFolder {
public:
    TSeedFolder(const std::filesystem::path& root, const std::string& target)
        : Folder(root / target) {
        std::filesystem::create_directories(Folder);
    }
    void Add(const std::string& name, const Bytes& bytes) {
        std::ofstream out(Folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (Folder / name).string());
        ++Count;
    }
    void Add(const std::string& name, const std::string& text) {
        Add(name, Bytes(text.begin(), text.end()));
    }
    int Written() const { return Count; }

private:
    std::filesystem::path Folder;
    int Count = 0;
};

FrameSpec Shape(int version, int layer, int bitRate, int sampleRate, int mode = 1) {
    FrameSpec s;
    s.Version = version;
    s.Layer = layer;
    s.BitRate = bitRate;
    s.SampleRate = sampleRate;
    s.Mode = mode;
    return s;
}

Bytes Tag(const std::string& title, const std::string& comment, int track, unsigned char genre) {
    fixtures::TagSpec t;
    t.Title = title;
    t.Artist = "Artist";
    t.Year = "1999";
    t.Comment = comment;
    if (track > 0) {
        t.GuardByte = 0;
        t.TrackByte = track;
    }
    t.Genre = genre;
    return fixtures::TagBlock(t);
}

Bytes BigEndian(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

// Files for the analysis: every version and layer, VBR headers, leading
// tags and junk, a tag at the end, and files the search must reject.
std::vector<std::pair<std::string, Bytes>> AudioFiles() {
    const FrameSpec mpeg1 = Shape(1, 3, 128, 44100);
    FrameSpec crc = mpeg1;
    crc.Crc = true;
    FrameSpec padded = Shape(1, 3, 128, 44100);
    padded.Padding = true;
    return {
        {"mpeg1-layer3", fixtures::ConstantRateAudio(mpeg1, 4)},
        {"mpeg1-layer2", fixtures::ConstantRateAudio(Shape(1, 2, 192, 48000), 4)},
        {"mpeg1-layer1", fixtures::ConstantRateAudio(Shape(1, 1, 384, 32000), 4)},
        {"mpeg2-layer3-mono", fixtures::ConstantRateAudio(Shape(2, 3, 64, 22050, 3), 4)},
        {"mpeg25-layer3", fixtures::ConstantRateAudio(Shape(3, 3, 16, 8000), 4)},
        {"crc", fixtures::ConstantRateAudio(crc, 4)},
        {"padding-then-none",
         Concat({fixtures::Frame(mpeg1), fixtures::Frame(padded), fixtures::Frame(mpeg1)})},
        {"xing", fixtures::XingAudio(mpeg1, 4, fixtures::XingFrames | fixtures::XingBytes, 4)},
        {"xing-mono-mpeg2",
         fixtures::XingAudio(Shape(2, 3, 64, 22050, 3), 4, fixtures::XingFrames, 4)},
        {"xing-without-count", fixtures::XingAudio(mpeg1, 4, fixtures::XingBytes, 0)},
        {"vbri", fixtures::VbriAudio(mpeg1, 4, 4)},
        {"id3v2", Concat({fixtures::ID3v2Tag(300), fixtures::ConstantRateAudio(mpeg1, 3)})},
        {"id3v2-footer-twice", Concat({fixtures::ID3v2Tag(20, true, 4), fixtures::ID3v2Tag(30),
                                       fixtures::ConstantRateAudio(mpeg1, 3)})},
        {"junk-first", Concat({fixtures::Filler(700), fixtures::ConstantRateAudio(mpeg1, 3)})},
        {"stray-header", Concat({fixtures::Filler(10), fixtures::HeaderBytes(mpeg1),
                                 fixtures::Filler(50), fixtures::ConstantRateAudio(mpeg1, 3)})},
        {"tagged", Concat({fixtures::ConstantRateAudio(mpeg1, 3), Tag("Title", "", 3, 17)})},
        {"tag-only", Tag("Title", "Comment", 0, 255)},
        {"zeros", fixtures::Filler(600, 0)},
        {"tiny", fixtures::HeaderBytes(mpeg1)},
        {"id3v2-then-end", Concat({fixtures::ID3v2Tag(100), fixtures::Filler(2)})},
    };
}

void LoadFileSeeds(TSeedFolder& seeds) {
    // The byte after the bound sets the test's own read buffer: 1 to 256.
    for (const auto& [name, file] : AudioFiles())
        for (const std::int32_t precision : {0, 2048, 40, -1})
            seeds.Add(
                name + "-bound-" + std::to_string(precision),
                Concat(
                    {BigEndian(precision), {static_cast<unsigned char>(precision & 0xFF)}, file}));
}

void TagBlockSeeds(TSeedFolder& seeds) {
    const std::vector<std::pair<std::string, Bytes>> blocks = {
        {"v11", Tag("Song", "A comment", 7, 13)},
        {"v10-full-comment", Tag("Song", "A comment of thirty characters", 0, 1)},
        {"blanks", Tag("  Song   ", "ends in blanks   ", 0, 255)},
        {"high-bytes", Tag("\xC4\xD6\xDC", "\xE9t\xE9", 200, 125)},
    };
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"untagged", fixtures::ConstantRateAudio(FrameSpec{}, 2)},
        {"tagged", Concat({fixtures::ConstantRateAudio(FrameSpec{}, 2), Tag("Old", "", 1, 2)})},
        {"tag-only", Tag("Old", "", 0, 2)},
        {"empty", {}},
    };
    const std::string texts = "Title\nArtist\nAlbum\n2024\nA comment of thirty characters\n";
    for (const auto& [blockName, block] : blocks)
        for (const auto& [fileName, file] : files) {
            Bytes seed = block;
            seed.push_back(blockName == "v11" ? 7 : 0);
            seed.push_back(17);
            seed.insert(seed.end(), texts.begin(), texts.end());
            seed.insert(seed.end(), file.begin(), file.end());
            seeds.Add(blockName + "-" + fileName, seed);
        }
}

// Every macro by both names, plain and with options, with and without a
// file (the first byte's bit 0) and a list context (bit 1).
void MacroSeeds(TSeedFolder& seeds) {
    int n = 0;
    for (const TMacroRow& row : MacroCatalogue()) {
        for (const std::string_view name : {row.ShortName, row.LongName}) {
            if (name.empty()) continue;
            const std::string item(name);
            seeds.Add("macro-" + std::to_string(n++), "\x03%" + item + "%");
            seeds.Add("macro-" + std::to_string(n++), "\x01[%" + item + ",R,12,*,U%]");
        }
        if (!row.Definition.empty())
            seeds.Add("macro-" + std::to_string(n++), "\x03" + std::string(row.Definition));
    }
    using namespace std::string_literals;
    for (const std::string& text :
         {"\x01%A% - %T%.mp3"s, "\x00plain text"s, "\x01%%"s, "\x01%T,C,40,-,F%"s, "\x01%unknown%"s,
          "\x01%T"s, "\x02%GN,,5,0%"s, "\x01%T,L,-3%"s,
          // In UTF-8 (bit 2): tag texts decoded, fills and widths in characters.
          "\x05%ALB,C,20,\xC2\xB7,U%|%233%|%FN,R,40,\xE2\x82\xAC%"s,
          // Escaped, soft new lines dropping their line break (bit 3).
          "\x0b%T%%#%\n%N%. %FN%\r\n"s, "\x0d%ALB%%#%\n%T,C,12%"s})
        seeds.Add("macro-" + std::to_string(n++), text);
}

// Settings files as the program writes them and as people edit them:
// comments, other sections, integers in every form the reader takes.
void SettingsSeeds(TSeedFolder& seeds) {
    const std::vector<std::string> precisions = {"2048",  "$800",       "0x800",     "-1", "0",
                                                 " +17 ", "2147483648", "$FFFFFFFF", "x"};
    int n = 0;
    for (const std::string& precision : precisions)
        seeds.Add("settings-" + std::to_string(n++),
                  "; the user's own notes\n[MP3]\nFileDetectionPrecision=" + precision +
                      "\n[main form]\nLeft=10\nTop=20\nWidth=800\nHeight=600\nMaximized=0\n"
                      "ShellList.Path=/music/\nShellList.Filter=*.mp?\nShellList.ViewStyle=3\n"
                      "[BarManager]\nVersion=1\nfile.Hidden=bbCut,bbCopy\nState=AAAA/wAAAAA=\n");
    seeds.Add("settings-" + std::to_string(n++),
              "\xEF\xBB\xBF[MP3]\r\nFileDetectionPrecision = 100\r\n");
    seeds.Add("settings-" + std::to_string(n++), "[A]\nx=1\nx=2\n[a]\ny=\n=z\n[B]]\n# c\n");
    seeds.Add("settings-" + std::to_string(n++), "no section=1\n[Player]\nVolume=7\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeFuzzSeeds <folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    TSeedFolder load(root, "LoadFileFuzzer");
    LoadFileSeeds(load);
    TSeedFolder tag(root, "TagBlockFuzzer");
    TagBlockSeeds(tag);
    TSeedFolder macro(root, "MacroExpandFuzzer");
    MacroSeeds(macro);
    TSeedFolder settings(root, "SettingsFileFuzzer");
    SettingsSeeds(settings);
    std::cout << "seeds: LoadFileFuzzer " << load.Written() << ", TagBlockFuzzer " << tag.Written()
              << ", MacroExpandFuzzer " << macro.Written() << ", SettingsFileFuzzer "
              << settings.Written() << "\n";
    return 0;
}

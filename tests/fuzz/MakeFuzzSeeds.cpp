// Writes the seed corpora of the fuzz targets from the test fixtures and the
// macro catalogue: MakeFuzzSeeds <folder> fills <folder>/<Target>/ with one
// file per seed, in each target's input layout. Seeds are small, so that
// the fuzzer spends its time on variations rather than on long inputs.

#include "AudioFixtures.h"
#include "Id3v2Fixtures.h"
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

// One fuzz target's corpus folder, made on construction. Each seed becomes one file and is counted
// for the summary main prints.
class TSeedFolder {
public:
    TSeedFolder(const std::filesystem::path& root, const std::string& target)
        : Folder(root / target) {
        std::filesystem::create_directories(Folder);
    }
    // A name used twice in one folder would overwrite the first seed and still be counted, so
    // callers keep names distinct with a prefix, a bound or a running number.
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

// Version 3 stands for MPEG 2.5, as in the "mpeg25-layer3" seed. Fields not set here keep
// FrameSpec's defaults; callers set Crc and Padding afterwards.
FrameSpec Shape(int version, int layer, int bitRate, int sampleRate, int mode = 1) {
    FrameSpec s;
    s.Version = version;
    s.Layer = layer;
    s.BitRate = bitRate;
    s.SampleRate = sampleRate;
    s.Mode = mode;
    return s;
}

// A track above 0 makes an ID3v1.1 tag: a zero guard byte and the track number take the last two
// of the comment's 30 bytes, leaving 28 for text. With track 0 the comment may fill all 30.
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

// The byte order in which LoadFileFuzzer reads its bound. The value is made unsigned before the
// shifts, so a negative bound keeps its bit pattern: -1 gives FF FF FF FF, 2048 gives 00 00 08 00.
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
    // At 128 kbit/s and 44100 Hz a frame has 144 * 128000 / 44100 = 417 bytes, rounded down, and
    // padding makes it 418. In "padding-then-none" the distance to the next header thus depends on
    // each header's own padding bit.
    FrameSpec padded = Shape(1, 3, 128, 44100);
    padded.Padding = true;
    // "stray-header" has a lone header at offset 10 whose frame would end at 427, while the real
    // frames start at 64, so the search must not settle on it.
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

// Pairs each file with four bounds. The byte after the bound is its low byte, to which the target
// adds 1: bounds 0 and 2048 give chunks of 1 byte, 40 gives 41 and -1 gives 256. Bound 40 also
// falls short of the frames behind 700 bytes of junk.
void LoadFileSeeds(TSeedFolder& seeds) {
    // The byte after the bound sets the test's own read buffer: 1 to 256.
    for (const auto& [name, file] : AudioFiles())
        for (const std::int32_t precision : {0, 2048, 40, -1})
            seeds.Add(
                name + "-bound-" + std::to_string(precision),
                Concat(
                    {BigEndian(precision), {static_cast<unsigned char>(precision & 0xFF)}, file}));
}

// A seed is a tag block, two single bytes, five lines of text and a file, in this order. Every
// block meets every file, which makes 4 * 4 = 16 seeds.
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
            // 7 repeats the track in the "v11" block; the others get 0, even "high-bytes", whose
            // tag has track 200.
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
    // The s suffix keeps the length, so the second text starts with a real zero mode byte; as a
    // plain literal it would be empty, and the target returns at once on empty input. Mode bits
    // add up: 0x0b is 8 + 2 + 1, escaping with a list context and a file, and 0x0d is 8 + 4 + 1,
    // escaping in UTF-8 with a file.
    for (const std::string& text :
         {"\x01%A% - %T%.mp3"s, "\x00plain text"s, "\x01%%"s, "\x01%T,C,40,-,F%"s, "\x01%unknown%"s,
          "\x01%T"s, "\x02%GN,,5,0%"s, "\x01%T,L,-3%"s,
          // In UTF-8 (bit 2): tag texts decoded, fills and widths in characters.
          "\x05%ALB,C,20,\xC2\xB7,U%|%233%|%FN,R,40,\xE2\x82\xAC%"s,
          // Escaped, soft new lines dropping their line break (bit 3).
          "\x0b%T%%#%\n%N%. %FN%\r\n"s, "\x0d%ALB%%#%\n%T,C,12%"s})
        seeds.Add("macro-" + std::to_string(n++), text);
}

// Files that start with ID3v2 tags of every version and layout the fill
// reads: texts in ISO-8859-1, UTF-16 and UTF-8, compressed frames,
// unsynchronised tags and frames, extended headers, a footer, chapters, a
// picture, and iTunes' v2.3 sizes in a v2.4 tag; the same for the rewrite
// of a copy into ID3v2 tags.
void Id3v2FillSeeds(TSeedFolder& seeds, TSeedFolder& rewrite) {
    using namespace fixtures;
    const Bytes audio = ConstantRateAudio(FrameSpec{}, 2);
    // The encoding byte is 0 for ISO-8859-1, 1 for UTF-16 and 3 for UTF-8. The value must already
    // be in that encoding, hence the Utf16 calls beside each 1.
    const auto text = [](int major, const char* id, unsigned char encoding,
                         const std::string& value, unsigned char format = 0) {
        return Id3v2Frame(major, id, TextBody(encoding, value), format);
    };
    // A comment frame holds a language, a description ended by a zero byte (empty here) and the
    // text. The zero is added as a char because it would end a plain literal.
    const std::string comment = std::string("eng") + '\0' + "a note";
    const Bytes fields3 =
        Concat({text(3, "TIT2", 1, Utf16("Title")), text(3, "TPE1", 0, "Artist"),
                text(3, "TALB", 0, "Album"), text(3, "TYER", 0, "1999"), text(3, "TRCK", 0, "3/12"),
                text(3, "TCON", 0, "(17)Rock"), text(3, "COMM", 0, comment)});
    // The length 9 counts "Rock", the zero byte between the two genres and "Jazz"; without it the
    // string would stop at "Rock". In the UTF-16 comment the empty description ends in two zero
    // bytes, not one.
    const Bytes fields4 =
        Concat({text(4, "TIT2", 3, "Caf\xC3\xA9"), text(4, "TDRC", 0, "2004-05-06"),
                text(4, "TCON", 3, std::string("Rock\0Jazz", 9)),
                text(4, "COMM", 1, "eng" + Utf16("") + std::string(2, '\0') + Utf16("note"))});
    const Bytes compressed3 =
        Id3v2Frame(3, "TIT2", CompressedBody(3, TextBody(0, "Packed title")), V23Compressed);
    // In v2.4 a compressed frame must also give its data length, so two flags are set where v2.3
    // needs one.
    const Bytes compressed4 = Id3v2Frame(4, "TPE1", CompressedBody(4, TextBody(1, Utf16("Packed"))),
                                         V24Compressed | V24LengthGiven);
    // A chapter starts with its identifier, ended by a zero byte, and 16 bytes of times and
    // offsets. The frames inside it follow, here a TIT2 that is the chapter's title and not the
    // tag's.
    Bytes chapter = {'c', 'h', '1', 0};
    chapter.resize(chapter.size() + 16, 0);
    chapter = Concat({chapter, text(4, "TIT2", 0, "Chapter one")});
    Bytes itunes = text(4, "TXXX", 0, std::string(200, 'x'));
    // The body is one encoding byte and 200 characters, 201 bytes. A v2.4 size carries 7 bits a
    // byte and would read 00 00 01 49; the plain v2.3 form is 00 00 00 C9. The two differ only
    // from 128 up, so the text must stay this long.
    itunes[4] = 0, itunes[5] = 0, itunes[6] = 0, itunes[7] = 201; // a v2.3 size
    // The run of 0xFF bytes gives unsynchronisation something to do: it puts a zero byte between
    // two of them.
    const Bytes picture =
        Id3v2Frame(3, "APIC", Concat({{0}, Bytes{'i', 'm', 'g', 0, 3, 'd', 0}, Bytes(64, 0xFF)}));
    const Bytes large = Concat({{0}, Bytes{'i', 'm', 'g', 0, 3, 'd', 0}, Bytes(20000, 0x5A)});
    // The same body of 20008 bytes needs a frame of its own for each version, because the size is
    // written as 00 00 4E 28 in v2.3 and as 00 01 1C 28 in v2.4.
    const Bytes large3 = Id3v2Frame(3, "APIC", large);
    const Bytes large4 = Id3v2Frame(4, "APIC", large);
    // The extended headers count their size differently. The v2.3 one says 6 and leaves out the
    // size field itself, so it takes 10 bytes; the v2.4 one says 6 for all of its 6 bytes. Several
    // tags hold two TIT2 frames, a special one ahead of the plain one.
    const std::vector<std::pair<std::string, Bytes>> tags = {
        {"v22", Id3v2TagOf(2, Concat({text(2, "TT2", 0, "Title"), text(2, "TP1", 1, Utf16("A")),
                                      text(2, "TCO", 0, "(8)"), text(2, "COM", 0, comment)}))},
        {"v23", Id3v2TagOf(3, fields3, 0, 32)},
        {"v23-compressed", Id3v2TagOf(3, Concat({compressed3, fields3}))},
        {"v23-unsynchronised",
         Id3v2TagOf(3, Unsynchronise(Concat({picture, fields3})), TagUnsynchronised)},
        {"v23-extended-header",
         Id3v2TagOf(3, Concat({Bytes{0, 0, 0, 6, 0, 0, 0, 0, 0, 0}, fields3}), TagExtendedHeader,
                    16)},
        {"v24", Id3v2TagOf(4, fields4)},
        {"v24-compressed", Id3v2TagOf(4, Concat({compressed4, fields4}))},
        {"v24-unsynchronised-frame",
         Id3v2TagOf(4, Concat({Id3v2Frame(4, "TIT2", Unsynchronise(TextBody(0, "\xFF\xFF")),
                                          V24Unsynchronised),
                               fields4}))},
        {"v24-extended-header-footer",
         Id3v2TagOf(4, Concat({SyncSafe(6), {1, 0}, fields4}), TagExtendedHeader | TagFooter, 16)},
        {"v24-chapter", Id3v2TagOf(4, Concat({Id3v2Frame(4, "CHAP", chapter), fields4}))},
        {"v24-itunes-sizes", Id3v2TagOf(4, Concat({itunes, fields4}))},
        // Past the first read of the texts alone: their frames are found by
        // a walk over the pictures.
        {"v23-large-picture-first", Id3v2TagOf(3, Concat({large3, fields3}), 0, 64)},
        {"v24-large-picture-between",
         Id3v2TagOf(4, Concat({text(4, "TIT2", 0, "First"), large4, itunes, fields4}))},
    };
    for (const auto& [name, tag] : tags) {
        seeds.Add(name, Concat({tag, audio}));
        // The same tags for the rewrite, every frame written (the first
        // byte), and a file without a tag.
        rewrite.Add(name, Concat({{0x7F}, tag, audio}));
    }
    // 0x7F sets bits 0 to 6, the frames TIT2 to COMM in the rewrite target's table, and leaves out
    // bit 7, TDRC. With no old tag the target expects a new v2.3 one.
    rewrite.Add("no-tag", Concat({{0x7F}, audio}));
}

// Settings files as the program writes them and as people edit them:
// comments, other sections, integers in every form the reader takes.
void SettingsSeeds(TSeedFolder& seeds) {
    // "$800" and "0x800" are both 2048 in hexadecimal, 2147483648 is one more than a signed 32-bit
    // integer holds, and "x" is no number at all.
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
    // A repeated key, sections that differ only in case, an empty value, an empty key and a
    // doubled bracket.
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
    // The folder names are those of the fuzz targets, and each filler writes the input layout of
    // its own target.
    TSeedFolder load(root, "LoadFileFuzzer");
    LoadFileSeeds(load);
    TSeedFolder tag(root, "TagBlockFuzzer");
    TagBlockSeeds(tag);
    TSeedFolder macro(root, "MacroExpandFuzzer");
    MacroSeeds(macro);
    TSeedFolder settings(root, "SettingsFileFuzzer");
    SettingsSeeds(settings);
    TSeedFolder id3v2(root, "Id3v2FillFuzzer");
    TSeedFolder rewrite(root, "Id3v2RewriteFuzzer");
    Id3v2FillSeeds(id3v2, rewrite);
    std::cout << "seeds: LoadFileFuzzer " << load.Written() << ", TagBlockFuzzer " << tag.Written()
              << ", MacroExpandFuzzer " << macro.Written() << ", SettingsFileFuzzer "
              << settings.Written() << ", Id3v2FillFuzzer " << id3v2.Written()
              << ", Id3v2RewriteFuzzer " << rewrite.Written() << "\n";
    return 0;
}

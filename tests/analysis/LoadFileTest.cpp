#include "AudioFixtures.h"
#include "ChildProcess.h"
#include "TempFolder.h"
#include "analysis/FileAnalysis.h"
#include "analysis/FrameHeader.h"
#include "analysis/FrameSearch.h"
#include "analysis/MPEGAudio.h"
#include "analysis/PosixFile.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fixtures::Bytes;
using fixtures::Concat;
using fixtures::FrameSpec;

constexpr std::int64_t PastTheEnd = -100; // stands for FileLength + 1
constexpr int Any = -1000;                // not checked

FrameSpec Mpeg1() {
    return FrameSpec{};
}
FrameSpec Mpeg2() {
    FrameSpec s;
    s.Version = 2;
    s.SampleRate = 22050;
    s.BitRate = 64;
    s.Mode = 3;
    return s;
}
FrameSpec Mpeg25() {
    FrameSpec s = Mpeg2();
    s.Version = 3;
    s.SampleRate = 8000;
    s.BitRate = 16;
    return s;
}
FrameSpec Padded(FrameSpec s) {
    s.Padding = true;
    return s;
}

using K = TOutcomeKind;

struct LoadCase {
    const char* Name;
    std::function<Bytes()> Make;
    std::int32_t Precision;
    std::int32_t Result;
    TOutcomeKind Kind; // the reason beside the result
    std::int64_t HeaderPosition;
    bool Valid;
    int BitRate = Any;
    int Duration = Any;
    int FrameLength = Any;
};

// Test names show the case name instead of the bytes of the case.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.Name;
}

// Every field of a record, for comparing two of them.
std::string RecordText(const TAudioFileInfo& i) {
    std::ostringstream out;
    out << i.TagMarker.View() << '|' << i.Title.View() << '|' << i.Artist.View() << '|'
        << i.Album.View() << '|' << i.Year.View() << '|' << i.Comment.View() << '|' << +i.Genre
        << '|' << +i.Track << '|' << i.Duration << '|' << i.FileLength << '|' << +i.Version << '|'
        << +i.Layer << '|' << i.SampleRate << '|' << i.BitRate << '|' << +i.Mode << '|'
        << i.Copyright << i.Original << i.ErrorProt << i.Padding << '|' << i.FrameLength << '|'
        << i.FileName << '|' << i.FileDate << '|' << i.FileAttr << '|' << i.VolumeLabel.View();
    return out.str();
}

class LoadFileTable : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadFileTable, Analyses) {
    const LoadCase& c = GetParam();
    fixtures::TempFolder folder;
    const Bytes bytes = c.Make();
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.FileDetectionPrecision = c.Precision;
    audio.SetFileName(folder.Write("x.mp3", bytes));
    EXPECT_EQ(audio.LoadFile(), c.Result);
    EXPECT_EQ(audio.LoadOutcome.Kind, c.Kind) << audio.LoadOutcome.Text();
    EXPECT_EQ(audio.LoadOutcome.Errno, 0);
    const auto length = static_cast<std::int64_t>(bytes.size());
    EXPECT_EQ(audio.HeaderPosition, c.HeaderPosition == PastTheEnd ? length + 1 : c.HeaderPosition);
    EXPECT_EQ(audio.IsValid(), c.Valid);
    EXPECT_EQ(audio.Info.FileLength, length <= 5 ? 0 : length);
    EXPECT_EQ(audio.Info.FileName, folder.Path("x.mp3"));
    if (c.BitRate != Any) {
        EXPECT_EQ(audio.Info.BitRate, c.BitRate);
    }
    if (c.Duration != Any) {
        EXPECT_EQ(audio.Info.Duration, c.Duration);
    }
    if (c.FrameLength != Any) {
        EXPECT_EQ(audio.Info.FrameLength, c.FrameLength);
    }

    // The library's entry point finds what the object keeps, field by field.
    TAnalysisOptions options;
    options.Precision = c.Precision;
    const TFileAnalysis found = AnalyseFile(folder.Path("x.mp3"), options);
    EXPECT_EQ(found.Result, c.Result);
    EXPECT_EQ(audio.LoadResult, c.Result);
    EXPECT_EQ(found.Outcome, audio.LoadOutcome);
    EXPECT_EQ(found.HeaderPosition, audio.HeaderPosition);
    EXPECT_EQ(found.File, audio.AnalysedFile);
    EXPECT_EQ(found.LastBytes, audio.LastBytes);
    EXPECT_EQ(found.Usable(), c.Kind == K::Done);
    EXPECT_EQ(RecordText(found.Info), RecordText(audio.Info));
}

Bytes Cbr(int frames, FrameSpec shape = Mpeg1()) {
    return fixtures::ConstantRateAudio(shape, frames);
}

// A candidate at 10 that looks valid, a Layer I header, whose second header
// would lie 488 bytes on, inside the payload of the real frames; the real
// frames start one byte later, inside the candidate's four bytes. Only a
// search that goes on one byte after the rejected candidate finds them there.
Bytes StrayHeaderOverlappingTheFirstFrame() {
    return Concat({fixtures::Filler(10), {0xFF}, Cbr(10, FrameSpec{3, 3, 64, 11025})});
}

// A single frame and the first two bytes of a second header: reading that
// header runs past the end.
Bytes FrameAndHalfAHeader() {
    Bytes b = Cbr(2);
    b.resize(417 + 2);
    return b;
}

// A frame that protects itself with a CRC, ending `past` bytes after the
// end of the file (0: exactly at it).
Bytes CrcFrameCut(int past) {
    FrameSpec shape = Mpeg1();
    shape.Crc = true;
    Bytes b = fixtures::Frame(shape);
    b.resize(b.size() - static_cast<std::size_t>(past));
    return b;
}

// Frames of 96 bytes (32 kbit/s at 48000 Hz): the pair fits, but the file
// ends before the 116 bytes after "Xing".
Bytes XingCutShort() {
    Bytes b = fixtures::XingAudio(FrameSpec{1, 3, 32, 48000}, 2, fixtures::XingFrames, 5000);
    b.resize(120);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadFileTable,
    testing::Values(
        LoadCase{"Empty", [] { return Bytes{}; }, 2048, 0, K::TooShort, 0, false},
        LoadCase{"FiveBytes",
                 [] {
                     return Bytes{0xFF, 0xFB, 0x90, 0x64, 0};
                 },
                 2048, 0, K::TooShort, 0, false},
        LoadCase{"ZerosOnly", [] { return Bytes(4000, 0); }, 2048, -1, K::NoFramePair, PastTheEnd,
                 false, 0, 0, 0},
        // 1000 frames of 417 bytes at 128 kbit/s: 417000 * 8 / 128000 = 26.06 s.
        LoadCase{"ConstantRate", [] { return Cbr(1000); }, 2048, 0, K::Done, 0, true, 128, 26, 417},
        LoadCase{"BehindJunk",
                 [] {
                     return Concat({fixtures::Filler(1000), Cbr(100)});
                 },
                 2048, 0, K::Done, 1000, true},
        LoadCase{"BeyondTheBound",
                 [] {
                     return Concat({fixtures::Filler(3000), Cbr(100)});
                 },
                 2048, -1, K::NoFramePair, PastTheEnd, false},
        LoadCase{"BeyondTheBoundWholeFile",
                 [] {
                     return Concat({fixtures::Filler(3000), Cbr(100)});
                 },
                 0, 0, K::Done, 3000, true},
        // The bound 2048 covers headers that start at offsets 0 to 2045.
        LoadCase{"LastCandidateWithinTheBound",
                 [] {
                     return Concat({fixtures::Filler(2045), Cbr(10)});
                 },
                 2048, 0, K::Done, 2045, true},
        LoadCase{"FirstCandidatePastTheBound",
                 [] {
                     return Concat({fixtures::Filler(2046), Cbr(10)});
                 },
                 2048, -1, K::NoFramePair, PastTheEnd, false},
        LoadCase{"StrayHeaderRejected", StrayHeaderOverlappingTheFirstFrame, 2048, 0, K::Done, 11,
                 true, 64, Any, 417},
        // The record shows the second frame's facts.
        LoadCase{"SecondFramePadded",
                 [] {
                     return Concat({fixtures::Frame(Mpeg1()), Cbr(5, Padded(Mpeg1()))});
                 },
                 2048, 0, K::Done, 0, true, 128, Any, 418},
        // 576 samples a frame: 72000 * 64 / 22050 = 208 bytes to the next header.
        LoadCase{"Mpeg2Layer3", [] { return Cbr(100, Mpeg2()); }, 2048, 0, K::Done, 0, true, 64,
                 Any, 208},
        LoadCase{"Mpeg25Layer3", [] { return Cbr(100, Mpeg25()); }, 2048, 0, K::Done, 0, true, 16,
                 Any, 144},
        // 3 Layer I frames of 32 bytes: shorter than a tag block, which is not
        // looked for.
        LoadCase{"ShorterThanATagBlock",
                 [] {
                     return Cbr(3, FrameSpec{1, 1, 32, 48000});
                 },
                 2048, 0, K::Done, 0, true, 32, 0, 32},
        // 4 Layer I frames of 32 bytes: a whole file of 128 bytes.
        LoadCase{"TinyLayer1File",
                 [] {
                     return Cbr(4, FrameSpec{1, 1, 32, 48000});
                 },
                 2048, 0, K::Done, 0, true, 32, 0, 32},
        // 5000 frames of 1152 samples at 44100 Hz: 130.6 s.
        LoadCase{"Xing",
                 [] { return fixtures::XingAudio(Mpeg1(), 20, fixtures::XingFrames, 5000); }, 2048,
                 0, K::Done, 0, true, -1, 131, 20 * 417 / 5000},
        LoadCase{"XingWithByteCount",
                 [] {
                     return fixtures::XingAudio(Mpeg1(), 20,
                                                fixtures::XingFrames | fixtures::XingBytes, 5000);
                 },
                 2048, 0, K::Done, 0, true, -1, 131, 1},
        // A count of 2^24 + 1 read as a full word saturates the playing time.
        LoadCase{"XingFrameCountAbove24Bits",
                 [] { return fixtures::XingAudio(Mpeg1(), 20, fixtures::XingFrames, 0x1000001); },
                 2048, 0, K::Done, 0, true, -1, 65535, 0},
        LoadCase{"XingWithoutFrameCount",
                 [] { return fixtures::XingAudio(Mpeg1(), 20, fixtures::XingBytes, 5000); }, 2048,
                 -1, K::NoFrameCount, 0, true, -1, 0},
        LoadCase{"XingFrameCountZero",
                 [] { return fixtures::XingAudio(Mpeg1(), 20, fixtures::XingFrames, 0); }, 2048, -1,
                 K::NoFrameCount, 0, true, -1, 0},
        // MPEG-2 stereo and MPEG-1 single channel put "Xing" 21 bytes on.
        LoadCase{"XingMpeg2Stereo",
                 [] {
                     FrameSpec stereo = Mpeg2();
                     stereo.Mode = 0;
                     return fixtures::XingAudio(stereo, 50, fixtures::XingFrames, 5000);
                 },
                 2048, 0, K::Done, 0, true, -1, 131, 50 * 208 / 5000},
        LoadCase{"XingMpeg1Mono",
                 [] {
                     FrameSpec mono = Mpeg1();
                     mono.Mode = 3;
                     return fixtures::XingAudio(mono, 20, fixtures::XingFrames, 5000);
                 },
                 2048, 0, K::Done, 0, true, -1, 131, 20 * 417 / 5000},
        // One frame counted for 160 of them: the average frame length of
        // 66720 bytes stops at the 16-bit field's 65535.
        LoadCase{"XingAverageFrameLengthCapped",
                 [] { return fixtures::XingAudio(Mpeg1(), 160, fixtures::XingFrames, 1); }, 2048, 0,
                 K::Done, 0, true, -1, 0, 65535},
        // 5000 frames of 576 samples at 22050 Hz: 130.6 s; single channel puts
        // "Xing" 13 bytes on.
        LoadCase{"XingMpeg2",
                 [] { return fixtures::XingAudio(Mpeg2(), 50, fixtures::XingFrames, 5000); }, 2048,
                 0, K::Done, 0, true, -1, 131, 50 * 208 / 5000},
        LoadCase{"Vbri", [] { return fixtures::VbriAudio(Mpeg1(), 20, 5000); }, 2048, 0, K::Done, 0,
                 true, -1, 131, 1},
        LoadCase{"VbriFrameCountZero", [] { return fixtures::VbriAudio(Mpeg1(), 20, 0); }, 2048, -1,
                 K::NoFrameCount, 0, true, -1, 0},
        LoadCase{"FramePairAtTheVeryEnd",
                 [] { return Concat({fixtures::Frame(Mpeg1()), fixtures::HeaderBytes(Mpeg1())}); },
                 2048, 0, K::Done, 0, true, 128},
        LoadCase{"SecondHeaderCutShort", FrameAndHalfAHeader, 2048, -1, K::CutShort, 0, true},
        LoadCase{"XingCutShort", XingCutShort, 2048, -1, K::ReadFailed, 0, true, -1, 0},
        // A frame with a CRC may end up to 2 bytes before where the file
        // would need to: it is kept as a candidate, and reading the second
        // header then runs past the end. Without a CRC, or a byte further,
        // it is rejected in full.
        LoadCase{"CrcFrameEndingWithTheFile", [] { return CrcFrameCut(0); }, 2048, -1,
                 K::CutShort, 0, true},
        LoadCase{"CrcFrameOneBytePastTheEnd", [] { return CrcFrameCut(1); }, 2048, -1,
                 K::CutShort, 0, true},
        LoadCase{"CrcFrameTwoBytesPastTheEnd", [] { return CrcFrameCut(2); }, 2048, -1,
                 K::CutShort, PastTheEnd, false},
        // A single frame: no second header to confirm it.
        LoadCase{"FrameEndingWithTheFile", [] { return fixtures::Frame(Mpeg1()); }, 2048, -1,
                 K::CutShort, PastTheEnd, false},
        // A lone header whose frame would end past the file: rejected in full.
        LoadCase{"FrameLongerThanTheFile",
                 [] { return Concat({fixtures::HeaderBytes(Mpeg1()), Bytes(300, 0)}); }, 2048, -1,
                 K::CutShort, PastTheEnd, false},
        // A download cut inside its first frame, after the ID3v2 tag.
        LoadCase{"CutInsideTheFirstFrameAfterAnID3v2Tag",
                 [] {
                     Bytes b = Concat({fixtures::ID3v2Tag(1000), Cbr(3)});
                     b.resize(1010 + 200);
                     return b;
                 },
                 2048, -1, K::CutShort, PastTheEnd, false},
        // The first header found is a stray one, rejected by what follows
        // its frame; a later one running past the end does not make junk a
        // file cut short.
        LoadCase{"StrayHeaderBeforeOneRunningPastTheEnd",
                 [] {
                     return Concat({fixtures::HeaderBytes(Mpeg1()), fixtures::Filler(496),
                                    fixtures::HeaderBytes(Mpeg1()), fixtures::Filler(100)});
                 },
                 2048, -1, K::NoFramePair, PastTheEnd, false}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.Name; });

// ID3v2 tags in front of the audio are stepped over; the bound counts from
// their end and the playing time counts the bytes after them.
struct LeadingTagCase {
    const char* Name;
    Bytes Prefix;
    std::int32_t Result;
    std::int64_t HeaderPosition;
};

// Test names show the case name instead of the bytes of the case.
void PrintTo(const LeadingTagCase& c, std::ostream* os) {
    *os << c.Name;
}

class LeadingTags : public testing::TestWithParam<LeadingTagCase> {};

TEST_P(LeadingTags, AreSkipped) {
    const LeadingTagCase& c = GetParam();
    fixtures::TempFolder folder;
    const Bytes bytes = Concat({c.Prefix, Cbr(1000)});
    TMPEGAudio audio;
    audio.FileDetectionPrecision = 2048;
    audio.SetFileName(folder.Write("x.mp3", bytes));
    EXPECT_EQ(audio.Info.FileLength, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(audio.LoadFile(), c.Result);
    EXPECT_EQ(audio.HeaderPosition, c.HeaderPosition == PastTheEnd
                                        ? static_cast<std::int64_t>(bytes.size()) + 1
                                        : c.HeaderPosition);
    if (c.Result == 0) {
        EXPECT_EQ(audio.Info.Duration, 26);
    } // 417000 bytes of audio
}

Bytes NotSyncsafe() {
    Bytes tag = fixtures::ID3v2Tag(5000);
    tag[8] |= 0x80;
    return tag;
}

Bytes RunsPastTheEnd() {
    Bytes tag = fixtures::ID3v2Tag(10);
    tag[6] = 0x7F; // 256 MiB
    return tag;
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, LeadingTags,
    testing::Values(LeadingTagCase{"LargeTag", fixtures::ID3v2Tag(100000), 0, 100010},
                    LeadingTagCase{"TagWithFooter", fixtures::ID3v2Tag(5000, true, 4), 0, 5020},
                    LeadingTagCase{"TwoTags",
                                   Concat({fixtures::ID3v2Tag(3000), fixtures::ID3v2Tag(4000)}), 0,
                                   7020},
                    LeadingTagCase{"TagThenJunkWithinTheBound",
                                   Concat({fixtures::ID3v2Tag(3000), fixtures::Filler(2000)}), 0,
                                   5010},
                    LeadingTagCase{"NotSyncsafeIsNotSkipped", NotSyncsafe(), -1, PastTheEnd},
                    LeadingTagCase{"RunningPastTheEndIsNotSkipped",
                                   Concat({RunsPastTheEnd(), Bytes(5000, 0)}), -1, PastTheEnd}),
    [](const testing::TestParamInfo<LeadingTagCase>& info) { return info.param.Name; });

// A file that ends with its ID3v2 tag, or up to three bytes after it, holds
// no candidate: the search is exhausted and the analysis finishes, rather
// than failing to read a header past the end.
TEST(LoadFile, AFileEndingWithItsLeadingTagIsAnExhaustedSearch) {
    fixtures::TempFolder folder;
    for (std::size_t after : {0, 1, 3}) {
        const Bytes bytes = Concat({fixtures::ID3v2Tag(100), fixtures::Filler(after)});
        const auto length = static_cast<std::int64_t>(bytes.size());
        TMPEGAudio audio;
        audio.AutoLoad = false;
        audio.MacroTemplate = "%L,T%";
        audio.SetFileName(folder.Write("x.mp3", bytes));
        EXPECT_EQ(audio.LoadFile(), -1) << after;
        EXPECT_EQ(audio.LoadOutcome, (TOutcome{K::NoFramePair, 0})) << after;
        EXPECT_EQ(audio.HeaderPosition, length + 1) << after;
        // Refreshed at the end of the analysis: the template sees the length.
        EXPECT_EQ(audio.MacroText, std::to_string(length)) << after;
    }
}

TEST(LoadFile, ReadsTheTagBlockAndTheFileFacts) {
    fixtures::TempFolder folder;
    const fixtures::TagSpec tag = fixtures::TrackTag("Title", "Artist", "", "", "", 4, 17);
    const std::string path = folder.Write("x.mp3", Concat({Cbr(100), fixtures::TagBlock(tag)}));
    TMPEGAudio audio;
    audio.SetFileName(path);
    EXPECT_TRUE(audio.IsValid());
    EXPECT_TRUE(audio.HasTag());
    EXPECT_EQ(audio.GetTitle(), "Title");
    EXPECT_EQ(audio.Info.Track, 4);
    EXPECT_EQ(audio.GetGenreText(), "Rock");
    EXPECT_NE(audio.Info.FileDate, 0);
    EXPECT_NE(audio.FileDateTime(), 0.0);
    EXPECT_EQ(audio.Info.FileAttr & 0x20, 0x20);
}

// A batch keeps the last 128 bytes the analysis read instead of reading
// them again, so they must be the file's, and an analysis that did not read
// them (a later one of the same record) may not leave the earlier file's.
TEST(LoadFile, KeepsTheLastBytesItReadOfThatFileOnly) {
    fixtures::TempFolder folder;
    const Bytes block =
        fixtures::TagBlock(fixtures::TrackTag("Title", "Artist", "", "", "", 4, 17));
    // Long enough that the end is a read of its own, not the first chunk's.
    const std::string tagged = folder.Write("x.mp3", Concat({Cbr(100), block}));
    const Bytes plain = Cbr(3);
    const std::string small = folder.Write("small.mp3", plain);
    TMPEGAudio audio;
    audio.FileDetectionPrecision = 2048;
    audio.SetFileName(tagged);
    ASSERT_TRUE(audio.LastBytes.has_value());
    EXPECT_TRUE(std::equal(block.begin(), block.end(), audio.LastBytes->begin()));

    audio.SetFileName(small);
    ASSERT_TRUE(audio.IsValid());
    ASSERT_TRUE(audio.LastBytes.has_value());
    EXPECT_TRUE(std::equal(plain.end() - 128, plain.end(), audio.LastBytes->begin()));

    for (const std::string& other :
         {folder.Write("nothing.mp3", Bytes(4000, 0)), folder.Path("missing.mp3")}) {
        audio.SetFileName(tagged);
        audio.SetFileName(other);
        EXPECT_FALSE(audio.LastBytes.has_value()) << other;
    }
}

TEST(LoadFile, AFileWithoutFramePairKeepsOnlyTheFileFacts) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write(".hidden.mp3", Bytes(4000, 0));
    TMPEGAudio audio;
    audio.FileDetectionPrecision = 2048;
    audio.SetFileName(path);
    EXPECT_NE(audio.Info.FileDate, 0);
    EXPECT_EQ(audio.Info.FileAttr, 0x20 | 0x02);
    EXPECT_EQ(audio.Info.TagMarker, "BAD");
    EXPECT_EQ(audio.Info.Genre, 255);
}

TEST(LoadFile, OldTimestampsStillGiveADate) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write("x.mp3", Cbr(10));
    const timespec times[2] = {{0, 0}, {0, 0}}; // 1970
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.SetFileName(path);
    EXPECT_EQ(audio.LoadFile(), 0);
    EXPECT_TRUE(audio.IsValid());
    const TDateTimeParts date = DecodeDateTime(audio.FileDateTime());
    EXPECT_EQ(date.Year, 1980);
}

TEST(LoadFile, MissingFileGivesTheNotFoundText) {
    TMPEGAudio audio;
    audio.HeaderPosition = 77;
    audio.SetFileName("/nonexistent-folder/x.mp3");
    EXPECT_EQ(audio.LoadFile(), -1);
    EXPECT_EQ(audio.LoadOutcome, (TOutcome{K::NotFound, 0}));
    EXPECT_EQ(audio.Info.Title, "[not found: x.mp3]");
    EXPECT_EQ(audio.Info.FileName, "/nonexistent-folder/x.mp3");
    EXPECT_FALSE(audio.HasTag());
    EXPECT_FALSE(audio.IsValid());
    EXPECT_EQ(audio.HeaderPosition, 77);
    EXPECT_EQ(audio.GetShortFileName(), "Error converting long filename to short.");

    audio.SetFileName("/nonexistent-folder/a-rather-long-file-name.mp3");
    EXPECT_EQ(audio.Info.Title, "[not found: a-rather-long-file");
    // Names are UTF-8: the 30 bytes end before a character they would split.
    audio.SetFileName("/nonexistent-folder/abcdefghijklmnopq\u00e9t\u00e9.mp3");
    EXPECT_EQ(audio.Info.Title, "[not found: abcdefghijklmnopq");
    audio.SetFileName("/nonexistent-folder/abcdefghijklmnop\u00e9t\u00e9.mp3");
    EXPECT_EQ(audio.Info.Title, "[not found: abcdefghijklmnop\u00e9");
}

// Only a regular file is analysed: opening a FIFO would wait for a writer.
TEST(LoadFile, FoldersAndFifosAreNoFiles) {
    fixtures::TempFolder folder;
    const std::string fifo = folder.Path("pipe.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {fifo, folder.Path()}) {
        TMPEGAudio audio;
        audio.AutoLoad = false;
        audio.SetFileName(path);
        EXPECT_EQ(audio.LoadFile(), -1) << path;
        EXPECT_EQ(audio.LoadOutcome, (TOutcome{K::NotRegular, 0})) << path;
        EXPECT_EQ(audio.Info.Title.View().substr(0, 12), "[not found: ");
    }
}

TEST(LoadFile, RelativeNamesBecomeFullPaths) {
    fixtures::TempFolder folder;
    folder.Write("x.mp3", Cbr(10));
    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    TMPEGAudio audio;
    audio.SetFileName("./x.mp3");
    const std::int32_t result = audio.LoadFile();
    ASSERT_EQ(chdir(here.c_str()), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(audio.Info.FileName, folder.Path("x.mp3"));
}

// A program analysing many files shares the working folder and the labels,
// and skips the look before opening a name its folder walk saw as a file:
// the records must be the ones the object's plain analysis gives, whatever
// the name leads to by then.
TEST(LoadFile, SharedFactsAndAnExpectedFileGiveTheSameRecord) {
    fixtures::TempFolder folder(0755);
    folder.Write("x.mp3", Cbr(10));
    folder.Write("short.mp3", {1, 2});
    ASSERT_EQ(mkfifo(folder.Path("pipe.mp3").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(folder.Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.Path("closed").c_str(), 0755), 0);
    folder.Write("closed/y.mp3", Cbr(10));
    ASSERT_EQ(chmod(folder.Path("closed").c_str(), 0600), 0);
    ASSERT_EQ(chmod(folder.Write("unreadable.mp3", Cbr(10)).c_str(), 0200), 0);
    const std::vector<std::string> names = {
        "x.mp3", "./x.mp3", folder.Path("x.mp3"), "short.mp3",     "missing.mp3", "pipe.mp3",
        "sub",   "sub/",    "closed/y.mp3",       "unreadable.mp3"};
    // A difference, or empty.
    const auto compare = [&]() -> std::string {
        TSharedFileFacts facts;
        TAnalysisOptions sharing;
        sharing.SharedFacts = &facts;
        sharing.ExpectRegularFile = true;
        for (const std::string& name : names) {
            TMPEGAudio plain;
            plain.AutoLoad = false;
            plain.SetFileName(name);
            const std::int32_t result = plain.LoadFile();
            const TFileAnalysis shared = AnalyseFile(name, sharing);
            if (shared.Result != result) return name + ": another result";
            if (shared.Outcome != plain.LoadOutcome) return name + ": " + shared.Outcome.Text();
            const TAudioFileInfo &a = plain.Info, &b = shared.Info;
            if (a.FileName != b.FileName || a.Title.View() != b.Title.View() ||
                a.FileAttr != b.FileAttr || a.VolumeLabel.View() != b.VolumeLabel.View() ||
                a.FileLength != b.FileLength || a.FileDate != b.FileDate ||
                plain.IsValid() != IsValidInfo(shared.Info))
                return name + ": another record";
        }
        return {};
    };
    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    const std::string asMe = compare();
    // Refusals that only a user without root's rights meets.
    const fixtures::ChildOutcome asNobody = fixtures::RunUnprivileged(compare);
    ASSERT_EQ(chdir(here.c_str()), 0);
    EXPECT_EQ(asMe, "");
    if (!asNobody.Ran) GTEST_SKIP() << asNobody.Message;
    EXPECT_EQ(asNobody.Message, "");
}

TEST(LoadFile, PathsLongerThan255CharactersAreKeptWhole) {
    fixtures::TempFolder folder;
    std::string path = folder.Path();
    for (int i = 0; i < 3; ++i) {
        path += "/" + std::string(100, 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    path += "/x.mp3";
    const std::string name = path.substr(folder.Path().size() + 1);
    folder.Write(name, Cbr(10));
    TMPEGAudio audio;
    audio.SetFileName(path);
    EXPECT_TRUE(audio.IsValid());
    EXPECT_EQ(audio.GetFileName(), path);
    EXPECT_EQ(audio.GetShortFileName(), path);
}

TEST(LoadFile, AutoLoadDecidesWhetherSetFileNameAnalyses) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write("x.mp3", Cbr(10));
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.SetFileName(path);
    EXPECT_EQ(audio.Info.FileLength, 0);
    audio.AutoLoad = true;
    audio.SetFileName(path);
    EXPECT_EQ(audio.Info.FileLength, 4170);
}

TEST(LoadFile, UnreadableFileGivesErrno) {
    fixtures::TempFolder folder(0755);
    const std::string path = folder.Write("x.mp3", Cbr(10));
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    // Behind a folder that may not be searched the file cannot even be
    // found: the existence test fails (-1), for a reason that is no absence.
    ASSERT_EQ(mkdir(folder.Path("closed").c_str(), 0700), 0);
    const std::string closed = folder.Write("closed/y.mp3", Cbr(10));
    ASSERT_EQ(chmod(folder.Path("closed").c_str(), 0600), 0);
    const fixtures::ChildOutcome outcome = fixtures::RunUnprivileged([&]() -> std::string {
        TMPEGAudio audio;
        audio.SetFileName(path);
        const std::int32_t result = audio.LoadFile();
        if (result != EACCES) return "result " + std::to_string(result);
        if (audio.LoadOutcome != TOutcome{K::OpenFailed, EACCES}) return audio.LoadOutcome.Text();
        if (audio.Info.FileName != path) return "file name " + audio.Info.FileName;
        if (audio.Info.FileLength != 0 || audio.Info.TagMarker != "BAD") return "not reset";
        audio.SetFileName(closed);
        if (audio.LoadFile() != -1) return "behind a closed folder: not -1";
        if (audio.LoadOutcome != TOutcome{K::OpenFailed, EACCES})
            return "behind a closed folder: " + audio.LoadOutcome.Text();
        return {};
    });
    if (!outcome.Ran) GTEST_SKIP() << outcome.Message;
    EXPECT_EQ(outcome.Message, "");
}

// The pump runs whenever the position reaches a multiple of 300, as it
// would if the search read one byte at a time.
TEST(LoadFile, PumpsEvery300Bytes) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write("x.mp3", Bytes(3000, 0));
    for (const auto& [precision, calls] : {std::pair{0, 10}, std::pair{2048, 6}}) {
        TMPEGAudio audio;
        int pumped = 0;
        audio.PumpHook = [&] { ++pumped; };
        audio.FileDetectionPrecision = precision;
        audio.SetFileName(path);
        EXPECT_EQ(pumped, calls) << precision;
    }
}

// The pump runs window events, which may change the file in mid-search.
TEST(LoadFile, AFileThatShrinksOrVanishesIsAFailedAnalysis) {
    fixtures::TempFolder folder;
    const Bytes bytes = Concat({Bytes(600000, 0), Cbr(10)});
    const std::string path = folder.Write("x.mp3", bytes);
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.SetFileName(path);
    audio.PumpHook = [&] {
        // A failed cut shows as a passing analysis below.
        if (truncate(path.c_str(), 1000) != 0) return;
    };
    EXPECT_EQ(audio.LoadFile(), -1);
    // The file ended before the size it had: the read says so as EIO.
    EXPECT_EQ(audio.LoadOutcome, (TOutcome{K::ReadFailed, EIO}));

    folder.Write("x.mp3", bytes);
    audio.PumpHook = [&] { unlink(path.c_str()); };
    audio.SetFileName(path);
    EXPECT_EQ(audio.LoadFile(), 0); // the open file is still read to its end
    EXPECT_EQ(audio.HeaderPosition, 600000);
    EXPECT_EQ(audio.LoadFile(), -1);
    EXPECT_EQ(audio.LoadOutcome, (TOutcome{K::NotFound, 0}));
}

TEST(LoadFile, NeverThrows) {
    fixtures::TempFolder folder;
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.PumpHook = [] { throw std::runtime_error("from the window"); };
    audio.SetFileName(folder.Write("x.mp3", Bytes(1000, 0)));
    std::int32_t result = 0;
    EXPECT_NO_THROW(result = audio.LoadFile());
    EXPECT_EQ(result, -1);
    EXPECT_EQ(audio.LoadOutcome, (TOutcome{K::Interrupted, 0}));
}

// A typical file costs one read for the search window and one for the tag
// block, whatever the bound up to 64 KiB.
TEST(SearchFrames, ReadsATypicalFileInTwoReads) {
    fixtures::TempFolder folder;
    const Bytes bytes = Concat({fixtures::Filler(1500), Cbr(1000)});
    const std::string path = folder.Write("x.mp3", bytes);
    for (std::int32_t precision : {2048, 65536}) {
        TPosixFile file;
        ASSERT_EQ(file.Open(path, O_RDONLY), 0);
        TAudioFileInfo info;
        ResetAudioFileInfo(info);
        info.FileLength = static_cast<std::int64_t>(bytes.size());
        info.FileDate = 1;
        TFileSource source(file, info.FileLength, SearchChunkSize(precision));
        const TFrameSearchResult found = SearchFrames(source, precision, {}, info);
        EXPECT_EQ(found.Result, 0);
        EXPECT_EQ(found.HeaderPosition, 1500);
        EXPECT_EQ(source.ReadCount(), 2) << precision;
    }
}

// How many reads a file costs by where its first frame lies: a frame at the
// start needs only the short first read and the tag's; one late in the
// search window grows the buffer once.
TEST(SearchFrames, ReadsOnlyWhatTheFrameNeeds) {
    struct TCase {
        const char* Name;
        Bytes File;
        std::int32_t Precision;
        std::int64_t HeaderPosition;
        int Reads;
    };
    const TCase cases[] = {
        {"frame at the start", Concat({Cbr(50), fixtures::TagBlock({})}), 2048, 0, 2},
        {"second header past the first read", Concat({fixtures::Filler(1800), Cbr(50)}), 2048, 1800,
         3},
        // The tag's header, the frame after its 9010 bytes, the tag block.
        {"behind an ID3v2 tag", Concat({fixtures::ID3v2Tag(9000), Cbr(50)}), 2048, 9010, 3},
        // The first read, then the rest of the 256 KiB chunk, which is all.
        {"no frame in the whole file", fixtures::Filler(20000), 0, 20001, 2},
    };
    fixtures::TempFolder folder;
    for (const TCase& c : cases) {
        const std::string path = folder.Write("x.mp3", c.File);
        TPosixFile file;
        ASSERT_EQ(file.Open(path, O_RDONLY), 0);
        TAudioFileInfo info;
        ResetAudioFileInfo(info);
        info.FileLength = static_cast<std::int64_t>(c.File.size());
        info.FileDate = 1;
        TFileSource source(file, info.FileLength, SearchChunkSize(c.Precision));
        const TFrameSearchResult found = SearchFrames(source, c.Precision, {}, info);
        EXPECT_EQ(found.HeaderPosition, c.HeaderPosition) << c.Name;
        EXPECT_EQ(source.ReadCount(), c.Reads) << c.Name;
    }
}

// Whatever the sizes of the reads, the search over a file finds what it
// finds over the same bytes in memory: the buffer's growing and moving
// never hands the search other bytes than the file's.
TEST(SearchFrames, FileReadsGiveWhatMemoryGives) {
    std::mt19937 random(28);
    const std::vector<Bytes> seeds = {
        Concat({fixtures::Filler(1900), Cbr(6)}),
        Concat({fixtures::ID3v2Tag(300), Cbr(5, Mpeg2()), fixtures::TagBlock({})}),
        fixtures::XingAudio(Mpeg1(), 5, fixtures::XingFrames | fixtures::XingBytes, 5),
        fixtures::VbriAudio(Mpeg1(), 5, 9)};
    fixtures::TempFolder folder;
    const std::string path = folder.Path("x.mp3");
    for (int round = 0; round < 400; ++round) {
        Bytes bytes = seeds[random() % seeds.size()];
        bytes.resize(random() % (bytes.size() + 1));
        for (int flips = random() % 4; flips > 0 && !bytes.empty(); --flips)
            bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        fixtures::WriteFileBytes(path, bytes);
        const std::int32_t precision = static_cast<std::int32_t>(random() % 3) * 1000;
        const std::size_t chunk = 1 + random() % 3000, first = 1 + random() % 3000;

        auto search = [&](TByteSource& source, TAudioFileInfo& info) {
            ResetAudioFileInfo(info);
            info.FileLength = static_cast<std::int64_t>(bytes.size());
            info.FileDate = 1;
            return SearchFrames(source, precision, {}, info);
        };
        TMemorySource memory(bytes);
        TAudioFileInfo expected, got;
        const TFrameSearchResult inMemory = search(memory, expected);
        TPosixFile file;
        ASSERT_EQ(file.Open(path, O_RDONLY), 0);
        TFileSource source(file, static_cast<std::int64_t>(bytes.size()), chunk, first);
        const TFrameSearchResult fromFile = search(source, got);
        const std::string what = "round " + std::to_string(round) + ", chunk " +
                                 std::to_string(chunk) + ", first " + std::to_string(first);
        ASSERT_EQ(fromFile.Result, inMemory.Result) << what;
        ASSERT_EQ(fromFile.Outcome, inMemory.Outcome) << what;
        ASSERT_EQ(fromFile.HeaderPosition, inMemory.HeaderPosition) << what;
        ASSERT_EQ(fromFile.LastBytes, inMemory.LastBytes) << what;
        ASSERT_EQ(got.BitRate, expected.BitRate) << what;
        ASSERT_EQ(got.Duration, expected.Duration) << what;
        ASSERT_EQ(got.FrameLength, expected.FrameLength) << what;
        ASSERT_EQ(got.Title.Str(), expected.Title.Str()) << what;
    }
}

// The search works on bytes in memory just as on a file.
TEST(SearchFrames, OverBytesInMemory) {
    const Bytes bytes = Concat({fixtures::Filler(700), Cbr(50), fixtures::TagBlock({})});
    TMemorySource source(bytes);
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    info.FileLength = static_cast<std::int64_t>(bytes.size());
    info.FileDate = 1;
    const TFrameSearchResult found = SearchFrames(source, 0, {}, info);
    EXPECT_EQ(found.Result, 0);
    EXPECT_TRUE(found.Completed);
    EXPECT_EQ(found.HeaderPosition, 700);
    EXPECT_EQ(info.TagMarker, "TAG");
}

// Every byte sequence is accepted: frame files cut at random places and with
// random bytes changed never make the search read outside its source, and
// the results stay within their ranges.
TEST(SearchFrames, AcceptsMangledFiles) {
    std::mt19937 random(7);
    const std::vector<Bytes> seeds = {
        Cbr(20), Concat({fixtures::ID3v2Tag(300), Cbr(5, Mpeg2())}),
        fixtures::XingAudio(Mpeg1(), 5, fixtures::XingFrames | fixtures::XingBytes, 5),
        fixtures::VbriAudio(Mpeg1(), 5, 9),
        Concat({Cbr(3, FrameSpec{1, 1, 32, 48000}), fixtures::TagBlock({})})};
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = seeds[random() % seeds.size()];
        bytes.resize(random() % (bytes.size() + 1));
        for (int flips = random() % 8; flips > 0 && !bytes.empty(); --flips)
            bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        // An exact-size copy, so that a read past the end is seen by ASan.
        const std::unique_ptr<unsigned char[]> exact(new unsigned char[bytes.size() + 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        TMemorySource source(exact.get(), bytes.size());
        TAudioFileInfo info;
        ResetAudioFileInfo(info);
        info.FileLength = static_cast<std::int64_t>(bytes.size());
        info.FileDate = 1;
        const std::int32_t precision = static_cast<std::int32_t>(random() % 3) * 700;
        const TFrameSearchResult found = SearchFrames(source, precision, {}, info);
        ASSERT_TRUE(found.Result == 0 || found.Result == -1);
        ASSERT_GE(found.HeaderPosition, 0);
        ASSERT_LE(found.HeaderPosition, info.FileLength + 1);
        if (found.Result == 0) {
            ASSERT_TRUE(IsValidInfo(info));
            ASSERT_LT(found.HeaderPosition, info.FileLength);
        }
    }
}

} // namespace

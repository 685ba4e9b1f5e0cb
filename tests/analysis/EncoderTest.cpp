// Files made by real encoders (lame, twolame): what they write in front of
// and inside the first frame (LAME/Xing headers, ID3v2 padding) must analyse
// as the audio they hold.

#include "TempFolder.h"
#include "analysis/MPEGAudio.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The shell does the lookup: command -v exits with 0 for a program it can find, and its output is
// thrown away. The name goes into the command line as it stands, so it must be a plain word.
bool HaveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Five seconds of a mono 16-bit sine tone at `rate` Hz, as raw samples.
std::vector<unsigned char> SineTone(int rate) {
    std::vector<unsigned char> bytes;
    const int count = rate * 5;
    for (int i = 0; i < count; ++i) {
        // 440 Hz at 44100 samples a second gives about 100 samples a period, and the amplitude of
        // 8000 stays well inside 16 bits.
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        // Low byte first, as the --little-endian option given to lame states.
        bytes.push_back(static_cast<unsigned char>(sample & 0xFF));
        bytes.push_back(static_cast<unsigned char>((sample >> 8) & 0xFF));
    }
    return bytes;
}

// One encoder run and the facts its output must show. BitRate -1 stands for a variable rate and
// Version 3 for MPEG 2.5.
struct EncoderCase {
    const char* Name;
    const char* Program;
    int InputRate;
    const char* Options; // between the input and the output file
    int Version, Layer, BitRate;
};

void PrintTo(const EncoderCase& c, std::ostream* os) {
    *os << c.Name;
}

class EncodedFiles : public testing::TestWithParam<EncoderCase> {};

TEST_P(EncodedFiles, AnalyseAsTheirAudio) {
    const EncoderCase& c = GetParam();
    if (!HaveProgram(c.Program)) GTEST_SKIP() << c.Program << " is not installed";
    fixtures::TempFolder folder;
    const std::string raw = folder.Write("tone.raw", SineTone(c.InputRate));
    const std::string mp3 = folder.Path("tone.mp3");
    // The options stand before both file names. The paths are not quoted, so the path of the
    // temporary folder must hold no blanks.
    const std::string command =
        std::string(c.Program) + " " + c.Options + " " + raw + " " + mp3 + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    TMPEGAudio audio;
    // The bound must be set first, since SetFileName already analyses the file while AutoLoad is
    // on. LoadFile then repeats the analysis and hands out its result.
    audio.FileDetectionPrecision = 2048;
    audio.SetFileName(mp3);
    EXPECT_EQ(audio.LoadFile(), 0);
    EXPECT_TRUE(audio.IsValid());
    EXPECT_EQ(audio.Info.Version, c.Version);
    EXPECT_EQ(audio.Info.Layer, c.Layer);
    EXPECT_EQ(audio.Info.BitRate, c.BitRate);
    // Encoders add some silence and fill up the last frame, so the length in whole seconds need
    // not be exactly 5.
    EXPECT_NEAR(audio.Info.Duration, 5, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, EncodedFiles,
    testing::Values(
        EncoderCase{"LameConstantRate", "lame", 44100,
                    "-r -s 44.1 --bitwidth 16 --signed --little-endian -m m -b 128", 1, 3, 128},
        EncoderCase{"LameXing", "lame", 44100,
                    "-r -s 44.1 --bitwidth 16 --signed --little-endian -m m -V 4", 1, 3, -1},
        EncoderCase{"LameMpeg2", "lame", 22050,
                    "-r -s 22.05 --bitwidth 16 --signed --little-endian -m m -b 64", 2, 3, 64},
        EncoderCase{"LameMpeg2Xing", "lame", 22050,
                    "-r -s 22.05 --bitwidth 16 --signed --little-endian -m m -V 4", 2, 3, -1},
        EncoderCase{"LameMpeg25", "lame", 8000,
                    "-r -s 8 --bitwidth 16 --signed --little-endian -m m -b 16", 3, 3, 16},
        EncoderCase{"LameBehindLargeID3v2", "lame", 44100,
                    "-r -s 44.1 --bitwidth 16 --signed --little-endian -m m -b 128 "
                    "--tt Title --pad-id3v2-size 20000",
                    1, 3, 128},
        EncoderCase{"TwolameLayer2", "twolame", 44100, "-r -s 44100 -N 1 -b 96", 1, 2, 96}),
    [](const testing::TestParamInfo<EncoderCase>& info) { return info.param.Name; });

TEST(EncodedFiles, Id3v1TagWrittenByLame) {
    if (!HaveProgram("lame")) GTEST_SKIP() << "lame is not installed";
    fixtures::TempFolder folder;
    const std::string raw = folder.Write("tone.raw", SineTone(44100));
    const std::string mp3 = folder.Path("tone.mp3");
    // With --id3v1-only the fields can come only from the 128 bytes at the end of the file. The
    // inner quotes keep the blank of the title within one shell argument.
    const std::string command = "lame -r -s 44.1 --bitwidth 16 --signed --little-endian -m m "
                                "--id3v1-only --tt 'A title' --ta Artist --tn 5 --tc Comment " +
                                raw + " " + mp3 + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    TMPEGAudio audio;
    audio.SetFileName(mp3);
    ASSERT_TRUE(audio.HasTag());
    EXPECT_EQ(audio.GetTitle(), "A title");
    EXPECT_EQ(audio.GetArtist(), "Artist");
    EXPECT_EQ(audio.Info.Comment, "Comment");
    // ID3v1.1 keeps the track number in the last byte of the comment field, which this short
    // comment leaves free.
    EXPECT_EQ(audio.Info.Track, 5);
}

} // namespace

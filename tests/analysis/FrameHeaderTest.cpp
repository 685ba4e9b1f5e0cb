/*
 * Feeds 32-bit MPEG frame headers to DecodeHeader and checks the fields, frame length and playing
 * time it leaves in a record. Most records come from WithFileFacts, because a header decodes as
 * valid only in a record that already has a file length and date. A table covers single headers,
 * valid and refused, and a sweep compares the legal combinations with the fixture's own formula.
 * The remaining tests cover the limits of the time and length calculations, the texts TMPEGAudio
 * derives from its record, and the rule for a valid bit rate.
 */
#include "analysis/FrameHeader.h"
#include "AudioFixtures.h"
#include "analysis/MPEGAudio.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// A record whose file facts let a header decode as valid.
TAudioFileInfo WithFileFacts(std::int64_t length = 4000000) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    info.FileLength = length;
    // Any date but zero will do. In the DOS packing the upper 16 bits are the date, here 1 January
    // 1980.
    info.FileDate = 0x21 << 16;
    return info;
}

// A header word and the whole record expected from it. Refused words have expectations too, since
// decoding may fill some fields before it fails: a reserved sample rate still leaves the bit rate
// of 128. The frame length is 0 in every refused case. Version 3 stands for MPEG 2.5.
struct HeaderCase {
    const char* Name;
    std::uint32_t Word;
    bool Valid;
    int Version, Layer, SampleRate, BitRate, Mode;
    bool ErrorProt, Padding, Original, Copyright;
    int FrameLength;
    const char* VersionText;
};

// Test names show the case name instead of the bytes of the case.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.Name;
}

class DecodeHeaderTable : public testing::TestWithParam<HeaderCase> {};

TEST_P(DecodeHeaderTable, DecodesTheFields) {
    const HeaderCase& c = GetParam();
    TMPEGAudio audio;
    audio.Info = WithFileFacts();
    // An EXPECT and not an ASSERT, so that a wrong verdict still shows which fields were decoded.
    EXPECT_EQ(DecodeHeader(c.Word, audio.Info), c.Valid);
    const TAudioFileInfo& i = audio.Info;
    EXPECT_EQ(i.Version, c.Version);
    EXPECT_EQ(i.Layer, c.Layer);
    EXPECT_EQ(i.SampleRate, c.SampleRate);
    EXPECT_EQ(i.BitRate, c.BitRate);
    EXPECT_EQ(i.Mode, c.Mode);
    EXPECT_EQ(i.ErrorProt, c.ErrorProt);
    EXPECT_EQ(i.Padding, c.Padding);
    EXPECT_EQ(i.Original, c.Original);
    EXPECT_EQ(i.Copyright, c.Copyright);
    EXPECT_EQ(i.FrameLength, c.FrameLength);
    EXPECT_EQ(audio.GetVersionText(), c.VersionText);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DecodeHeaderTable,
    testing::Values(HeaderCase{"Mpeg1Layer3", 0xFFFB9064, true, 1, 3, 44100, 128, 1, false, false,
                               true, false, 417, "MPEG 1.0 Layer 3"},
                    HeaderCase{"Padded", 0xFFFB9264, true, 1, 3, 44100, 128, 1, false, true, true,
                               false, 418, "MPEG 1.0 Layer 3"},
                    HeaderCase{"Crc", 0xFFFA9064, true, 1, 3, 44100, 128, 1, true, false, true,
                               false, 417, "MPEG 1.0 Layer 3"},
                    // 576 samples a frame: 72000 * 64 / 22050 = 208 bytes.
                    HeaderCase{"Mpeg2Layer3", 0xFFF380C4, true, 2, 3, 22050, 64, 3, false, false,
                               true, false, 208, "MPEG 2.0 Layer 3"},
                    HeaderCase{"Mpeg25Layer3", 0xFFE380C4, true, 3, 3, 11025, 64, 3, false, false,
                               true, false, 417, "MPEG 2.5 Layer 3"},
                    HeaderCase{"Layer1", 0xFFFF9000, true, 1, 1, 44100, 288, 0, false, false, false,
                               false, 312, "MPEG 1.0 Layer 1"},
                    HeaderCase{"Mpeg2Layer2", 0xFFF580C4, true, 2, 2, 22050, 64, 3, false, false,
                               true, false, 417, "MPEG 2.0 Layer 2"},
                    HeaderCase{"CopyrightBit", 0xFFFB9068, true, 1, 3, 44100, 128, 1, false, false,
                               false, true, 417, "MPEG 1.0 Layer 3"},
                    HeaderCase{"ReservedVersion", 0xFFEB9064, false, 0, 0, 0, 0, 0, false, false,
                               false, false, 0, "MPEG Unknown Layer 0"},
                    HeaderCase{"ReservedLayer", 0xFFF99064, false, 1, 0, 44100, 0, 1, false, false,
                               true, false, 0, "MPEG 1.0 Layer 0"},
                    HeaderCase{"FreeFormat", 0xFFFB0064, false, 1, 3, 44100, 0, 1, false, false,
                               true, false, 0, "MPEG 1.0 Layer 3"},
                    HeaderCase{"ForbiddenBitRate", 0xFFFBF064, false, 1, 3, 44100, 0, 1, false,
                               false, true, false, 0, "MPEG 1.0 Layer 3"},
                    HeaderCase{"ReservedSampleRate", 0xFFFB9C64, false, 1, 3, 0, 128, 1, false,
                               false, true, false, 0, "MPEG 1.0 Layer 3"},
                    HeaderCase{"NoSync", 0xFFDB9064, false, 0, 0, 0, 0, 0, false, false, false,
                               false, 0, "MPEG Unknown Layer 0"}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.Name; });

TEST(DecodeHeader, ClearsTheFrameFactsOfTheRecordAndKeepsTheRest) {
    TAudioFileInfo info = WithFileFacts();
    info.Title = "kept";
    info.FileName = "/music/x.mp3";
    // A padded header comes first, so that the failing one has a version, a length, a padding flag
    // and a duration to clear.
    ASSERT_TRUE(DecodeHeader(0xFFFB9264, info));
    EXPECT_FALSE(DecodeHeader(0x00000000, info));
    EXPECT_EQ(info.Version, 0);
    EXPECT_EQ(info.FrameLength, 0);
    EXPECT_FALSE(info.Padding);
    EXPECT_EQ(info.Duration, 0);
    EXPECT_EQ(info.Title, "kept");
    EXPECT_EQ(info.FileName, "/music/x.mp3");
    EXPECT_EQ(info.FileLength, 4000000);
}

// The shortest file accepted has 6 bytes. The date must merely differ from 0, so 1 is enough.
TEST(DecodeHeader, NeedsTheFileFacts) {
    TAudioFileInfo info = WithFileFacts(5);
    EXPECT_FALSE(DecodeHeader(0xFFFB9064, info));
    info = WithFileFacts(6);
    info.FileDate = 0;
    EXPECT_FALSE(DecodeHeader(0xFFFB9064, info));
    info.FileDate = 1;
    EXPECT_TRUE(DecodeHeader(0xFFFB9064, info));
}

TEST(DecodeHeader, ConstantRateDurationOfTheWholeFile) {
    // 4000000 bytes * 8 / 128000 bit/s = 250 s.
    TAudioFileInfo info = WithFileFacts(4000000);
    ASSERT_TRUE(DecodeHeader(0xFFFB9064, info));
    EXPECT_EQ(info.Duration, 250);
    // 3 GB at 32 kbit/s would be 750000 s: the 16-bit field saturates.
    info = WithFileFacts(3000000000LL);
    // The 1 in the third byte is the bit rate index for 32 kbit/s.
    ASSERT_TRUE(DecodeHeader(0xFFFB1064, info));
    EXPECT_EQ(info.Duration, 65535);
}

// Every header of every version, layer, bit rate and sample rate: the
// library's frame length agrees with the fixture's independent formula.
TEST(CalcFrameLength, AgreesWithTheSampleCountOfEveryKindOfFrame) {
    // Indexed by the version number, so the first list stays empty.
    const std::vector<int> rates[4] = {
        {}, {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    for (int version = 1; version <= 3; ++version)
        for (int layer = 1; layer <= 3; ++layer)
            for (int index = 1; index < 15; ++index)
                for (int rate : rates[version])
                    for (bool padding : {false, true}) {
                        fixtures::FrameSpec shape;
                        shape.Version = version;
                        shape.Layer = layer;
                        shape.BitRate = BitRateOf(version, layer, index);
                        shape.SampleRate = rate;
                        shape.Padding = padding;
                        TAudioFileInfo info = WithFileFacts();
                        // The fixture packs the shape into a word and the library takes it apart
                        // again. An ASSERT stops the sweep at the first header refused.
                        ASSERT_TRUE(DecodeHeader(fixtures::HeaderWord(shape), info));
                        EXPECT_EQ(info.FrameLength, fixtures::FrameLength(shape))
                            << version << "/" << layer << "/" << shape.BitRate << "/" << rate;
                        EXPECT_EQ(SamplesPerFrame(version, layer), fixtures::FrameSamples(shape));
                    }
}

TEST(CalcFrameLength, NoSampleRateOrLayerGivesZero) {
    // Without a sample rate the formula would divide by zero, so the answer must be 0.
    EXPECT_EQ(CalcFrameLength(1, 3, 0, 128, false), 0);
    EXPECT_EQ(CalcFrameLength(1, 0, 44100, 128, false), 0);
    // Padding adds a whole slot in Layer I, before the multiplication by 4: 78 + 1 slots make 316
    // bytes, not 313.
    EXPECT_EQ(CalcFrameLength(1, 1, 44100, 288, true), 4 * 79);
}

TEST(SecondsToTime, IsATimeOfDay) {
    // 3725 = 1 * 3600 + 2 * 60 + 5. The result is a fraction of a day, so its date part is day
    // zero of the calendar used, 30 December 1899.
    const TDateTimeParts t = DecodeDateTime(SecondsToTime(3725));
    EXPECT_EQ(t.Hour, 1);
    EXPECT_EQ(t.Minute, 2);
    EXPECT_EQ(t.Second, 5);
    EXPECT_EQ(t.Day, 30);
    EXPECT_DOUBLE_EQ(SecondsToTime(0), 0.0);
    // The largest value the 16-bit duration can hold: 18 * 3600 + 12 * 60 + 15 = 65535. It is less
    // than a day, so the hours never wrap.
    const TDateTimeParts max = DecodeDateTime(SecondsToTime(65535));
    EXPECT_EQ(max.Hour, 18);
    EXPECT_EQ(max.Minute, 12);
    EXPECT_EQ(max.Second, 15);
    EXPECT_LT(SecondsToTime(65535), 1.0);
}

// A new record and a reset one differ. Genre number 0 is a real genre, Blues, so a reset has to
// store a number without a name. Mode 0 has no such way out and reads as Stereo even when no frame
// is known.
TEST(TextQueries, ResetAndNewRecords) {
    TMPEGAudio audio;
    EXPECT_EQ(audio.GetGenreText(), "Blues"); // all zero before the first reset
    EXPECT_TRUE(audio.Info.TagMarker.Empty());
    audio.ResetData();
    EXPECT_EQ(audio.GetVersionText(), "MPEG Unknown Layer 0");
    EXPECT_EQ(audio.GetLayerText(), "Unknown");
    EXPECT_EQ(audio.GetModeText(), "Stereo");
    EXPECT_EQ(audio.GetGenreText(), "");
    EXPECT_EQ(audio.Info.TagMarker, "BAD");
    EXPECT_FALSE(audio.IsValid());
}

TEST(TextQueries, TablesAndFlags) {
    TMPEGAudio audio;
    audio.Info = WithFileFacts();
    ASSERT_TRUE(DecodeHeader(0xFFFA906C, audio.Info)); // CRC, copyright, original
    EXPECT_EQ(audio.GetLayerText(), "III");
    EXPECT_EQ(audio.GetModeText(), "Joint-Stereo");
    EXPECT_EQ(audio.GetCopyrightText("Yes", "No"), "Yes");
    EXPECT_EQ(audio.GetOriginalText("*", " "), "*");
    EXPECT_EQ(audio.GetErrorProtText("Yes", "No"), "Yes");
    // The texts are made from the record at each call, so a changed field shows without decoding
    // again.
    audio.Info.Copyright = false;
    EXPECT_EQ(audio.GetCopyrightText("Yes", "No"), "No");
    audio.Info.Mode = 3;
    EXPECT_EQ(audio.GetModeText(), "Single-Channel");
    audio.Info.Duration = 3725;
    EXPECT_DOUBLE_EQ(audio.GetDurationTime(), SecondsToTime(3725));
}

// -1 is the mark of a variable bit rate and the one negative value that passes.
TEST(IsValid, AcceptsVariableBitRateAndRefusesBelow) {
    TAudioFileInfo info = WithFileFacts();
    ASSERT_TRUE(DecodeHeader(0xFFFB9064, info));
    info.BitRate = -1;
    EXPECT_TRUE(IsValidInfo(info));
    info.BitRate = -2;
    EXPECT_FALSE(IsValidInfo(info));
}

} // namespace

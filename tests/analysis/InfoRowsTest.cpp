/*
 * Checks the table of info rows and the texts made from an analysed record. Analysed fills a
 * TMPEGAudio by hand, FormatInfoRows turns it into one text for each row using the given
 * separators and tag code page, and Text picks a row by its id. This works only while the id of a
 * row equals its place in the table, which the first test makes sure of. The later tests change
 * one field or separator at a time, then try the size and number patterns alone, and last the rows
 * shown when nothing is loaded.
 */
#include "analysis/InfoRows.h"

#include "analysis/DateTime.h"
#include "analysis/TagEncoding.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using R = TInfoRowId;

// Fixed separators keep the expected texts independent of the locale of the machine. A thousands
// separator of '\0' turns grouping off.
TFormatSettings Formats(char thousands = ',', char decimal = '.', char time = ':') {
    TFormatSettings f;
    f.ThousandSeparator = thousands;
    f.DecimalSeparator = decimal;
    f.TimeSeparator = time;
    return f;
}

// A record as a successful analysis leaves it: MPEG-1 Layer III, 128 kbit/s,
// tagged, modified 4 March 2021 at 05:06:08.
TMPEGAudio Analysed() {
    TMPEGAudio a;
    a.ResetData();
    TAudioFileInfo& i = a.Info;
    i.TagMarker = "TAG";
    i.Title = "Song";
    i.Artist = "Band";
    i.Album = "Record";
    i.Year = "1999";
    i.Comment = "Fine";
    i.Genre = 17;
    i.Track = 7;
    // Set apart from the length on purpose of the row tests: 4567890 bytes at 128 kbit/s would
    // play for 285 s, so a row showing 245 has taken the stored duration.
    i.Duration = 245;
    i.FileLength = 4567890;
    i.Version = 1;
    i.Layer = 3;
    i.SampleRate = 44100;
    i.BitRate = 128;
    i.Mode = 1;
    i.Original = true;
    i.FrameLength = 417;
    // DOS times count seconds in steps of two, so the seconds must be even to come back unchanged.
    i.FileDate = PackDosDateTime({2021, 3, 4, 5, 6, 8, 0});
    a.HeaderPosition = 1000;
    return a;
}

std::string Text(const TInfoRowTexts& texts, R id) {
    return texts[static_cast<std::size_t>(id)];
}

TEST(InfoRows, TableIsIndexedByIdAndFoundByNameIgnoringCase) {
    for (std::size_t i = 0; i < InfoRowCount; ++i)
        EXPECT_EQ(static_cast<std::size_t>(InfoRows[i].Id), i) << InfoRows[i].Name;
    // An ASSERT, because the next line follows the pointer.
    ASSERT_NE(FindInfoRow("IRHEADERAT"), nullptr);
    EXPECT_EQ(FindInfoRow("IRHEADERAT")->Caption, "Header Offset");
    EXPECT_EQ(FindInfoRow("irNothing"), nullptr);
    // The category captions pad with runs of blanks so their notes line up.
    EXPECT_EQ(InfoRow(R::irIDTagInfo).Caption, "ID3 Tag Info      <Updatable>");
    EXPECT_EQ(InfoRow(R::irMPEGInfo).Caption, "MPEG Info        <Read Only>");
}

TEST(InfoRows, TheSevenTagRowsAreTheOnlyEditableOnes) {
    int tags = 0;
    for (const TInfoRow& row : InfoRows) {
        // Being a tag row and being editable must always go together, and the rows without a text
        // function must be exactly the category headings.
        EXPECT_EQ(row.IsTag, !row.ReadOnly) << row.Name;
        EXPECT_EQ(row.Text == nullptr, row.Kind == TInfoRowKind::Category) << row.Name;
        tags += row.IsTag;
    }
    EXPECT_EQ(tags, 7);
    EXPECT_EQ(InfoRow(R::irGenre).Kind, TInfoRowKind::Pick);
    // Every row with a value is written once when a file is shown.
    for (const TInfoRow& row : InfoRows) {
        // Counting the matches finds a row that is missing from the order as well as one that is
        // listed twice. Category headings must not occur in it.
        int written = 0;
        for (R id : InfoRowWriteOrder)
            written += id == row.Id;
        EXPECT_EQ(written, row.Kind == TInfoRowKind::Category ? 0 : 1) << row.Name;
    }
}

TEST(InfoRows, AnAnalysedFileReadsAsTheWindowShowsIt) {
    // The size is 4567890 / 1048576 = 4.356, shown as 4.36, and 245 s are 4 * 60 + 5. Category
    // rows have an empty text, and flags read True or False.
    const TInfoRowTexts t = FormatInfoRows(Analysed(), Formats(), TTagEncoding());
    const std::pair<R, const char*> expected[] = {
        {R::irIDTagInfo, ""},
        {R::irTitle, "Song"},
        {R::irArtist, "Band"},
        {R::irAlbum, "Record"},
        {R::irYear, "1999"},
        {R::irGenre, "Rock"},
        {R::irTrack, "7"},
        {R::irComment, "Fine"},
        {R::irMPEGInfo, ""},
        {R::irSize, "4,567,890 (4.36 M)"},
        {R::irModified, "04.03.2021 05:06:08"},
        {R::irHeaderAt, "1000"},
        {R::irDuration, "00:04:05 (245 sec)"},
        {R::irVersion, "MPEG 1.0 Layer 3"},
        {R::irSampleRate, "44100 Hz"},
        {R::irBitRate, "128 kbps"},
        {R::irMode, "Joint-Stereo"},
        {R::irFrameSize, "417"},
        {R::irCopyrighted, "False"},
        {R::irOriginal, "True"},
        {R::irErrorProtection, "False"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(Text(t, id), text) << InfoRow(id).Name;
}

// Change edits a fresh record from Analysed, so a case names only what differs from the ordinary
// file, and only the text of Row is compared.
struct RowCase {
    const char* Name;
    std::function<void(TMPEGAudio&)> Change;
    TFormatSettings Format;
    R Row;
    const char* Expected;
};

class InfoRowCases : public testing::TestWithParam<RowCase> {};

TEST_P(InfoRowCases, FormatsTheRow) {
    const RowCase& c = GetParam();
    TMPEGAudio audio = Analysed();
    c.Change(audio);
    EXPECT_EQ(Text(FormatInfoRows(audio, c.Format, TTagEncoding()), c.Row), c.Expected);
}

// For the cases that vary only the separators.
const auto Same = [](TMPEGAudio&) {};

// Genre numbers end at 125, so 126 and 255 both give an empty text, as does track 0. The size
// pattern writes no needless zeros: 524288 bytes are .5 M, and 1234 bytes round to 0.00, which
// leaves nothing before the M. A file date of 0 shows as day zero, 30.12.1899. With the default
// encoding the Latin-1 byte E9 becomes the two UTF-8 bytes C3 A9.
INSTANTIATE_TEST_SUITE_P(
    Rows, InfoRowCases,
    testing::Values(
        // A variable-rate file has no one bit rate to show.
        RowCase{"Vbr", [](TMPEGAudio& a) { a.Info.BitRate = -1; }, Formats(), R::irBitRate, "VBR"},
        RowCase{"TrackZeroIsEmpty", [](TMPEGAudio& a) { a.Info.Track = 0; }, Formats(), R::irTrack,
                ""},
        RowCase{"Track255", [](TMPEGAudio& a) { a.Info.Track = 255; }, Formats(), R::irTrack,
                "255"},
        RowCase{"NoGenreIsEmpty", [](TMPEGAudio& a) { a.Info.Genre = 255; }, Formats(), R::irGenre,
                ""},
        RowCase{"Genre126HasNoName", [](TMPEGAudio& a) { a.Info.Genre = 126; }, Formats(),
                R::irGenre, ""},
        RowCase{"LastGenre", [](TMPEGAudio& a) { a.Info.Genre = 125; }, Formats(), R::irGenre,
                "Dance Hall"},
        RowCase{"OneMebibyte", [](TMPEGAudio& a) { a.Info.FileLength = 1048576; }, Formats(),
                R::irSize, "1,048,576 (1 M)"},
        RowCase{"HalfAMebibyte", [](TMPEGAudio& a) { a.Info.FileLength = 524288; }, Formats(),
                R::irSize, "524,288 (.5 M)"},
        RowCase{"SmallFile", [](TMPEGAudio& a) { a.Info.FileLength = 1234; }, Formats(), R::irSize,
                "1,234 ( M)"},
        RowCase{"LocaleSeparators", Same, Formats('.', ','), R::irSize, "4.567.890 (4,36 M)"},
        RowCase{"NoThousandsSeparator", Same, Formats('\0'), R::irSize, "4567890 (4.36 M)"},
        RowCase{"DurationTimeSeparator", Same, Formats(',', '.', '.'), R::irDuration,
                "00.04.05 (245 sec)"},
        RowCase{"LongestDuration", [](TMPEGAudio& a) { a.Info.Duration = 65535; }, Formats(),
                R::irDuration, "18:12:15 (65535 sec)"},
        RowCase{"ModifiedTimeSeparator", Same, Formats(',', '.', '.'), R::irModified,
                "04.03.2021 05.06.08"},
        RowCase{"NoFileDate", [](TMPEGAudio& a) { a.Info.FileDate = 0; }, Formats(), R::irModified,
                "30.12.1899 00:00:00"},
        RowCase{"Copyrighted", [](TMPEGAudio& a) { a.Info.Copyright = true; }, Formats(),
                R::irCopyrighted, "True"},
        RowCase{"ErrorProtected", [](TMPEGAudio& a) { a.Info.ErrorProt = true; }, Formats(),
                R::irErrorProtection, "True"},
        RowCase{"SingleChannel", [](TMPEGAudio& a) { a.Info.Mode = 3; }, Formats(), R::irMode,
                "Single-Channel"},
        RowCase{"Latin1Title", [](TMPEGAudio& a) { a.Info.Title = "Caf\xE9"; }, Formats(),
                R::irTitle, "Caf\xC3\xA9"},
        RowCase{"LeadingBlanksStay", [](TMPEGAudio& a) { a.Info.Comment = "  x"; }, Formats(),
                R::irComment, "  x"}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.Name; });

TEST(InfoRows, TagTextsAreDecodedWithTheTagCodePage) {
    TMPEGAudio audio = Analysed();
    audio.Info.Artist = "\xCF\xF0\xE8\xE2\xE5\xF2"; // "Привет" in windows-1251
    // The code page comes from the caller and the text comes out as UTF-8, so six tag bytes become
    // twelve.
    const TInfoRowTexts t = FormatInfoRows(audio, Formats(), TTagEncoding("windows-1251"));
    EXPECT_EQ(Text(t, R::irArtist), "Привет");
}

struct PatternCase {
    std::int64_t Bytes;
    const char* Megabytes;
};

TEST(InfoRows, MegabytePatternRoundsToTwoDecimalsAndDropsZeros) {
    // The pairs sit on both sides of a rounding limit. 0.005 M is 5242.88 bytes, so 5242 gives
    // nothing and 5243 gives .01. In the same way 1.045 M is 1095761.92 bytes, which parts 1.04
    // from 1.05. Large values get no thousands separator: 10240, not 10,240.
    const PatternCase cases[] = {
        {0, ""},
        {5242, ""},
        {5243, ".01"},
        {524288, ".5"},
        {1048576, "1"},
        {1153434, "1.1"},
        {1153433, "1.1"},
        {4567890, "4.36"},
        // Halves round up: 0.995 lies between 1043333 and 1043334 bytes.
        {1043333, ".99"},
        {1043334, "1"},
        {1048575, "1"},
        {10737418240, "10240"},
        {1095761, "1.04"},
        {1095762, "1.05"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(FormatMegabytes(c.Bytes, '.'), c.Megabytes) << c.Bytes;
}

TEST(InfoRows, ThousandsPatternGroupsDigits) {
    EXPECT_EQ(FormatThousands(0, ','), "0");
    EXPECT_EQ(FormatThousands(999, ','), "999");
    EXPECT_EQ(FormatThousands(1000, ','), "1,000");
    // Needs more than 32 bits, and four groups take three separators.
    EXPECT_EQ(FormatThousands(123456789012, ' '), "123 456 789 012");
    // The minus sign does not count as a digit when the groups are formed.
    EXPECT_EQ(FormatThousands(-1234, ','), "-1,234");
}

// With no file loaded, a check row still reads False, while headings and all other rows are empty.
TEST(InfoRows, ClearedRowsAreEmptyButCheckRowsSayFalse) {
    const TInfoRowTexts t = ClearedInfoRows();
    for (const TInfoRow& row : InfoRows)
        EXPECT_EQ(t[static_cast<std::size_t>(row.Id)],
                  row.Kind == TInfoRowKind::Check ? "False" : "")
            << row.Name;
}

} // namespace

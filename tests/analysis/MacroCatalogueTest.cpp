/*
 * Checks the table of template macros in two ways: the registered list is compared row by row with
 * an expected shape, and items are expanded on small audio files written for each test. The value
 * tests share one fixture: Load writes and analyses a file and then pins the clock, and Check
 * expands templates and compares the texts. Expansion reads the object's record and format
 * settings each time, so many tests overwrite those fields between checks instead of writing
 * another file. Changes stay in the object, so later checks in a test depend on the earlier steps.
 * The ID3v2 test calls the shared definitions directly, because it supplies an environment with a
 * tag encoding.
 */
#include "analysis/MacroCatalogue.h"
#include "MacroTestFile.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TagEncoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

// The catalogue's shape, row by row: short name, long name, kind, width,
// alignment and group.
const char* const ExpectedShape[] = {
    "FN|FileName|mkFile|40|L|Mpeg audio file",
    "FNS|FileNameShort|mkFile|40|L|Mpeg audio file",
    "FP|FilePath|mkFile|40|L|Mpeg audio file",
    "VL|VolumeLabel|mkFile|11|L|Mpeg audio file",
    "T|Title|mkFile|30|L|Mpeg audio file",
    "ET|ExtractedTitle|mkFile|30|L|Mpeg audio file",
    "GT|GuessedTitle|mkFile|30|L|Mpeg audio file",
    "FD|FileDate|mkFile|10|L|Mpeg audio file",
    "FDTFS|FileDateTimeForSort|mkFile|14|L|Mpeg audio file",
    "FT|FileTime|mkFile|11|L|Mpeg audio file",
    "A|Artist|mkFile|30|L|Mpeg audio file",
    "EA|ExtractedArtist|mkFile|30|L|Mpeg audio file",
    "GA|GuessedArtist|mkFile|30|L|Mpeg audio file",
    "GAFNT|GuessedArtistFirstNameTag|mkFile|30|L|Tarvo macros",
    "GALNT|GuessedArtistLastNameTag|mkFile|30|L|Tarvo macros",
    "GAFNF|GuessedArtistFirstNameFile|mkFile|30|L|Tarvo macros",
    "GALNF|GuessedArtistLastNameFile|mkFile|30|L|Tarvo macros",
    "GAFN|GuessedArtistFirstName|mkFile|30|L|Tarvo macros",
    "GALN|GuessedArtistLastName|mkFile|30|L|Tarvo macros",
    "EE|ExtractedExt|mkFile|4|L|Tarvo macros",
    "ALB|Album|mkFile|35|L|Mpeg audio file",
    "Y|Year|mkFile|4|L|Mpeg audio file",
    "CMNT|Comment|mkFile|30|L|Mpeg audio file",
    "G|Genre|mkFile|25|L|Mpeg audio file",
    "GNR|GenreNr|mkFile|3|R|Mpeg audio file",
    "TR|Track|mkFile|3|R|Mpeg audio file",
    "D|Duration|mkFile|8|R|Mpeg audio file",
    "DC|DurationComma|mkFile|10|R|Mpeg audio file",
    "DM|DurationMinutes|mkFile|7|R|Mpeg audio file",
    "DMC|DurationMinutesComma|mkFile|9|R|Mpeg audio file",
    "DF|DurationForm|mkFile|8|R|Mpeg audio file",
    "L|Length|mkFile|12|R|Mpeg audio file",
    "LC|LengthComma|mkFile|15|R|Mpeg audio file",
    "LK|LengthKB|mkFile|9|R|Mpeg audio file",
    "LKC|LengthKBComma|mkFile|11|R|Mpeg audio file",
    "LM|LengthMB|mkFile|9|R|Mpeg audio file",
    "V|Version|mkFile|3|L|Mpeg audio file",
    "LY|Layer|mkFile|3|L|Mpeg audio file",
    "LYN|LayerNr|mkFile|1|L|Mpeg audio file",
    "SR|SampleRate|mkFile|5|R|Mpeg audio file",
    "SRK|SampleRateKHz|mkFile|4|R|Mpeg audio file",
    "BR|BitRate|mkFile|3|R|Mpeg audio file",
    "EP|ErrorProt|mkFile|3|L|Mpeg audio file",
    "EP*|ErrorProt*|mkFile|1|L|Mpeg audio file",
    "C|Copyright|mkFile|3|L|Mpeg audio file",
    "C*|Copyright*|mkFile|1|L|Mpeg audio file",
    "O|Original|mkFile|3|L|Mpeg audio file",
    "O*|Original*|mkFile|3|L|Mpeg audio file",
    "M|Mode|mkFile|12|L|Mpeg audio file",
    "S|Stereo|mkFile|6|L|Mpeg audio file",
    "PV|ProgramVersion|mkSystem|11|L|System",
    "CD|CurrentDate|mkSystem|10|R|System",
    "CT|CurrentTime|mkSystem|8|R|System",
    "NL|NewLine|mkNoExec|2|L|Special",
    "#|SoftNewLine|mkNoExec|2|L|Special",
    "TB|Tab|mkNoExec|1|L|Special",
    "nnn|nnn|mkNoExec|1|L|Special",
    "||mkNoExec|1|L|Special",
    "FPN|FilePathName|mkComposite|80|L|Mpeg audio file",
    "GAT|GuessedArtistTitle|mkComposite|80|L|Mpeg audio file",
    "FPR|FilePathRelative|mkList|40|L|List data",
    "N|No|mkList|6|R|List data",
    "FC|FileCount|mkList|6|R|List data",
    "FCC|FileCountComma|mkList|7|R|List data",
    "GN|GroupNo|mkList|6|R|Group Data",
    "GFN|GroupFileNo|mkList|6|R|Group Data",
    "GFC|GroupFileCount|mkList|6|R|Group Data",
    "GFCC|GroupFileCountComma|mkList|7|R|Group Data",
    "AC|ArtistCount|mkList|6|R|List data",
    "GC|GroupCount|mkList|6|R|List data",
    "GD|GroupDuration|mkList|8|R|Group Data",
    "GDC|GroupDurationComma|mkList|10|R|Group Data",
    "GDM|GroupDurationMinutes|mkList|7|R|Group Data",
    "GDMC|GroupDurationMinutesComma|mkList|9|R|Group Data",
    "GDF|GroupDurationForm|mkList|8|R|Group Data",
    "GL|GroupLength|mkList|12|R|Group Data",
    "GLC|GroupLengthComma|mkList|15|R|Group Data",
    "GLK|GroupLengthKB|mkList|9|R|Group Data",
    "GLK|GroupLengthKBComma|mkList|11|R|Group Data",
    "GLM|GroupLengthMB|mkList|9|R|Group Data",
    "DS|DurationSum|mkList|8|R|List data",
    "DSC|DurationSumComma|mkList|10|R|List data",
    "DSM|DurationSumMinutes|mkList|7|R|List data",
    "DSMC|DurationSumMinutesComma|mkList|9|R|List data",
    "DSF|DurationSumForm|mkList|8|R|List data",
    "LS|LengthSum|mkList|12|R|List data",
    "LSC|LengthSumComma|mkList|15|R|List data",
    "LKS|LengthKBSum|mkList|9|R|List data",
    "LKSC|LengthKBSumComma|mkList|11|R|List data",
    "LMS|LengthMBSum|mkList|9|R|List data",
    "OD|OutputDoc|mkList|40|L|Output document",
    "OP|OutputPath|mkList|40|L|Output document",
    "TN|TemplateName|mkList|40|L|Output document",
    "T2|ID3v2Title|mkFile|60|L|ID3v2 tag",
    "A2|ID3v2Artist|mkFile|60|L|ID3v2 tag",
    "ALB2|ID3v2Album|mkFile|60|L|ID3v2 tag",
    "Y2|ID3v2Year|mkFile|4|L|ID3v2 tag",
    "TR2|ID3v2Track|mkFile|3|R|ID3v2 tag",
    "G2|ID3v2Genre|mkFile|25|L|ID3v2 tag",
    "CMNT2|ID3v2Comment|mkFile|60|L|ID3v2 tag",
};

// Joins the fields in the column order of ExpectedShape, so one string comparison covers a whole
// row and a failure prints both rows in full. The entry with two empty names gives
// "||mkNoExec|1|L|Special". A new column must be added here and in the table together.
std::string Shape(const TMacro& m) {
    std::ostringstream out;
    out << m.ShortName << '|' << m.LongName << '|' << MacroKindName(m.Kind) << '|' << m.Width << '|'
        << m.Align << '|' << m.Group;
    return out.str();
}

TEST(MacroCatalogue, RegistersEveryRowInOrder) {
    const TMacroDefinitions& list = MacroDefinitions();
    // Both sizes are asserted, not just expected, because the loop runs to list.Count() and uses
    // the same index in ExpectedShape; a longer list would read past the end of the array.
    ASSERT_EQ(std::size(ExpectedShape), MacroCatalogueSize);
    ASSERT_EQ(list.Count(), static_cast<int>(MacroCatalogueSize));
    for (int i = 0; i < list.Count(); ++i) {
        const TMacro& m = list.Macro(i);
        EXPECT_EQ(Shape(m), ExpectedShape[i]) << "row " << i + 1;
        // The case letter is 'N' in each row, so it is checked here instead of taking a column in
        // the shape table. Row numbers in the messages count from 1, while the index counts from
        // 0.
        EXPECT_EQ(m.CaseMode, 'N') << "row " << i + 1;
        EXPECT_FALSE(m.Description.empty()) << "row " << i + 1;
        // Only file and system rows compute a value.
        const bool computes = !std::holds_alternative<std::monostate>(m.ValueProc);
        // Comparing two truth values tests both directions: a file or system row without a routine
        // fails, and so does a list, composite or special row that has one.
        EXPECT_EQ(computes, m.Kind == mkFile || m.Kind == mkSystem) << "row " << i + 1;
        // This also works both ways: a composite must have a definition to expand, and a row of
        // another kind must have none.
        EXPECT_EQ(m.Definition.empty(), m.Kind != mkComposite) << "row " << i + 1;
        // The registered list and the table agree.
        EXPECT_EQ(m.Description, MacroCatalogue()[static_cast<std::size_t>(i)].Description);
    }
    // Macro() takes indexes from 0, so 58 and 59 are the rows FPN and GAT. Inserting a row above
    // them shifts these numbers and those in the lookup test below.
    EXPECT_EQ(list.Macro(58).Definition, "%FP,T%%FN,T%");
    EXPECT_EQ(list.Macro(59).Definition, "%GA,T% - %GT,T%");
    EXPECT_EQ(list.Macro(8).Description, "File Date time formated for sorting (yyyymmddhhmmss).");
    // Row 57 has neither a short nor a long name. An item with nothing between its delimiters
    // finds it, which is how "%%" comes to stand for one percent sign.
    EXPECT_EQ(list.Macro(57).Description, "Percent sign (%)");
}

TEST(MacroCatalogue, TheLastRowWithANameWins) {
    const TMacroDefinitions& list = MacroDefinitions();
    // Rows 77 and 78 both have the short name GLK, and the lookup returns the later one. Changing
    // their order would change what "%GLK%" means in a template.
    EXPECT_EQ(list.FindMacro("glk"), 78);           // "GroupLengthKBComma"
    EXPECT_EQ(list.FindMacro("GroupLengthKB"), 77); // reachable by its long name only
    EXPECT_EQ(list.FindMacro("filename"), 0);
    // The star is an ordinary character of the name, not a wildcard: "EP" is row 42 and "EP*" is
    // row 43.
    EXPECT_EQ(list.FindMacro("EP*"), 43);
    EXPECT_EQ(list.FindMacro("nope"), -1);
}

// The catalogue on analysed files in a temporary folder, with pinned formats
// (',' thousands, '.' decimals) and a pinned clock.
class CatalogueValues : public ::testing::Test {
protected:
    // Goes through the object's own ExpandTemplate, so a test can change audio.FormatSettings or
    // audio.Clock and see the effect in the next expansion.
    std::string Expand(const TMPEGAudio& audio, std::string_view templ) const {
        return audio.ExpandTemplate(std::string(templ));
    }
    // The file name is part of the test data, since the extracted and guessed rows split it into
    // artist and title. An object may be loaded again with another file. A fatal assertion in here
    // ends only this helper, not the test that called it.
    void Load(TMPEGAudio& audio, const std::string& name,
              const std::optional<fixtures::TagSpec>& tag = std::nullopt,
              const fixtures::FrameSpec& shape = {}) {
        const std::string path = Folder.Path("Music/" + name);
        macrotest::WriteAudioFile(path, 3, tag, shape);
        macrotest::Analyse(audio, path);
        const TDateTimeParts now{2024, 6, 1, 13, 14, 15, 0};
        TDateTime value = 0;
        ASSERT_TRUE(TryEncodeDateTime(now, value));
        // The lambda takes the value by copy because the clock is called after Load has returned,
        // when the local variable is gone. Each load therefore leaves the object at 1 June 2024,
        // 13:14:15.
        audio.Clock = [value] { return value; };
    }

    // The artist has two words so that the first-name and last-name rows give different texts. The
    // last two arguments are track 7 and genre 17, which the genre row shows as "Rock".
    static fixtures::TagSpec SongTag() {
        return fixtures::TrackTag("Song", "Alpha Beta", "Album", "1999", "Note", 7, 17);
    }

    struct Case {
        std::string templ, expected;
    };
    // The '|' in the templates is plain text that is copied to the result; it only keeps the
    // values of several items apart. The expectations are not fatal, so one failing case does not
    // hide the next.
    void Check(const TMPEGAudio& audio, std::initializer_list<Case> cases) const {
        for (const auto& c : cases)
            EXPECT_EQ(Expand(audio, c.templ), c.expected) << c.templ;
    }

    // GoogleTest builds a new fixture object for each test, so tests do not see one another's
    // files. The folder has to last through the expansions too, because the short-name row looks
    // at the disk when it is expanded.
    fixtures::TempFolder Folder;
};

TEST_F(CatalogueValues, AnUntaggedFileIsNamedByItsFileName) {
    TMPEGAudio audio;
    Load(audio, "Artist - Title.mp3");
    // The path row ends with the slash, so the composite FPN can join path and name without adding
    // a separator.
    const std::string folder = Folder.Path("Music/");
    // With no tag, the guessed rows fall back to the two halves of the file name, while "%T%"
    // stays blank over its width of 30. "Artist - Title" has 14 characters, so GAT adds 66 spaces
    // to reach 80. An artist of one word counts as a last name, which leaves the first name empty.
    Check(audio, {
                     {"%GAT%", "Artist - Title" + std::string(66, ' ')},
                     {"%GA,T%", "Artist"},
                     {"%GT,T%|%ET,T%|%EA,T%|%EE%", "Title|Title|Artist|.mp3"},
                     {"%GAFN,T%", ""},
                     {"%GALN,T%", "Artist"},
                     {"%GAFNT,T%|%GALNT,T%|%GAFNF,T%|%GALNF,T%", "|||Artist"},
                     {"%T%", std::string(30, ' ')},
                     {"%FN,T%", "Artist - Title.mp3"},
                     {"%FNS,T%", "Artist - Title.mp3"},
                     {"%FP,T%", folder},
                     {"%FPN,T%", folder + "Artist - Title.mp3"},
                     {"%G,T%|%GNR,T%|%TR,T%", "|255|0"},
                 });
}

TEST_F(CatalogueValues, TagAndFrameFacts) {
    TMPEGAudio audio;
    Load(audio, "file.mp3", SongTag());
    // Items without parameters show the default widths: the genre number is right-aligned in 3
    // places as " 17", and "No" is filled to "No ". O* is 3 wide and C* only 1, hence "*  " beside
    // a single space. For the length, 1379 / 1024 is about 1.35, so LK gives 1.
    Check(audio, {
                     {"%T,T%|%A,T%|%ALB,T%|%Y,T%|%CMNT,T%", "Song|Alpha Beta|Album|1999|Note"},
                     {"%G,T%|%GNR%|%TR%", "Rock| 17|  7"},
                     {"%GAT,T%", "Alpha Beta - Song"},
                     {"%GAFN,T%|%GALN,T%", "Alpha|Beta"},
                     {"%V%|%LY%|%LYN%|%SR%|%BR%", "1.0|III|3|44100|128"},
                     {"%M,T%|%S,T%", "Joint-Stereo|Stereo"},
                     {"%EP%|%EP*%|%C%|%C*%|%O%|%O*%", "No | |No | |Yes|*  "},
                     {"%EP*,T%|%O*,T%", "|*"},
                     {"%SRK,T%", "44.1"},
                     {"%L,T%|%LK,T%", "1379|1"},
                 });
    audio.Info.VolumeLabel = "MyDisk";
    Check(audio, {{"%VL%", "MyDisk     "}, {"%VL,T%", "MyDisk"}});
}

// Rows whose neighbours give the same value on an untagged file without
// flags, each on a fixture where the two part: a swapped routine shows.
TEST_F(CatalogueValues, NeighbouringRowsTellTheirSourcesApart) {
    TMPEGAudio tagged;
    Load(tagged, "First Last - Title.mp3", SongTag());
    // File name and tag disagree on purpose. The extracted rows and those ending in F read the
    // name, those ending in T read the tag, and the plain guessed rows prefer the tag when both
    // have a value.
    Check(tagged, {
                      {"%ET,T%|%GT,T%", "Title|Song"},
                      {"%EA,T%|%GA,T%", "First Last|Alpha Beta"},
                      {"%GAFNT,T%|%GAFNF,T%|%GAFN,T%", "Alpha|First|Alpha"},
                      {"%GALNT,T%|%GALNF,T%|%GALN,T%", "Beta|Last|Beta"},
                  });

    fixtures::FrameSpec copyrighted;
    copyrighted.Copyright = true;
    copyrighted.Original = false;
    TMPEGAudio flagged;
    Load(flagged, "c.mp3", std::nullopt, copyrighted);
    Check(flagged, {{"%EP%|%EP*%|%C%|%C*%|%O%|%O*%", "No | |Yes|*|No |   "}});
    fixtures::FrameSpec protectedShape;
    protectedShape.Crc = true;
    Load(flagged, "p.mp3", std::nullopt, protectedShape);
    Check(flagged, {{"%EP%|%EP*%|%C%|%C*%", "Yes|*|No | "}});

    // The short name is the path itself while the file exists; once it is
    // gone only the name remains, and the short name says it has none.
    TMPEGAudio gone;
    Load(gone, "gone.mp3");
    // The file must exist while Load analyses it and be gone before the expansion. The removal is
    // asserted, as the check below would mean nothing with the file still there.
    ASSERT_EQ(std::remove(Folder.Path("Music/gone.mp3").c_str()), 0);
    Check(gone, {{"%FN,T%|%FNS,T%", "gone.mp3|Error converting long filename to short."}});
}

TEST_F(CatalogueValues, NumbersFollowTheirFormats) {
    TMPEGAudio audio;
    Load(audio, "a.mp3");
    // 187 seconds are 3 minutes and 7 seconds, so DF gives "3:07"; as a decimal, 187 / 60 = 3.117
    // is rounded to "3.1".
    audio.Info.Duration = 187;
    Check(audio, {{"%D%", "     187"}, {"%DM,T%", "3.1"}, {"%DMC,T%", "3.1"}, {"%DF,T%", "3:07"}});
    // DF leaves out whole hours: 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as
    // "2:05".
    audio.Info.Duration = 3725;
    Check(audio, {{"%DF,T%", "2:05"}, {"%DC,T%", "3,725"}, {"%DF%", "    2:05"}});
    // 65535 / 60 is 1092.25, a tie that is rounded away from zero to 1,092.3.
    audio.Info.Duration = 65535;
    Check(audio, {{"%DC%", "    65,535"}, {"%DM,T%", "1,092.3"}});
    // The two kilobyte rows differ in more than the comma: 1800 / 1024 is about 1.76, which LK
    // cuts to 1 and LKC rounds to 2.
    audio.Info.FileLength = 1800;
    Check(audio, {{"%LK,T%", "1"}, {"%LKC,T%", "2"}});
    audio.Info.FileLength = 1234567;
    Check(audio, {{"%L,T%", "1234567"}, {"%LC,T%", "1,234,567"}, {"%LM,T%", "1.2"}});
    audio.Info.FileLength = 5'000'000'000; // beyond 32 bits
    Check(audio, {{"%L,T%", "5000000000"}, {"%LC,T%", "5,000,000,000"}, {"%LM,T%", "4768.4"}});
    audio.Info.SampleRate = 8000;
    // These values are special cases: a bit rate of -1 is written as "VBR", and genre 255 has no
    // name although its number is still printed.
    audio.Info.BitRate = -1;
    audio.Info.Mode = 3;
    audio.Info.Genre = 255;
    Check(audio, {{"%SRK,T%", "8.0"},
                  {"%BR,T%", "VBR"},
                  {"%S,T%", "Mono"},
                  {"%G,T%", ""},
                  {"%GNR,T%", "255"}});
    // Length, sample rate and duration keep their values from the steps above, so only the
    // separators change. 65535 seconds are 18 hours, 12 minutes and 15 seconds, which DF now
    // writes as "12.15".
    audio.FormatSettings.ThousandSeparator = '.';
    audio.FormatSettings.DecimalSeparator = ',';
    audio.FormatSettings.TimeSeparator = '.';
    Check(audio, {{"%LC,T%", "5.000.000.000"}, {"%SRK,T%", "8,0"}, {"%DF,T%", "12.15"}});
}

TEST_F(CatalogueValues, DatesComeFromTheFileAndTheClock) {
    TMPEGAudio audio;
    Load(audio, "a.mp3");
    Check(audio, {
                     {"%FD%", "04.03.2021"},
                     {"%FDTFS%", "20210304050608"},
                     {"%FT%", "05:06:08   "},
                     {"%CD%|%CT%", "01.06.2024|13:14:15"},
                     {"%PV%|%PV,R,13,.%", "Mirolta 1.8|..Mirolta 1.8"},
                 });
    audio.FormatSettings.ShortDateFormat = "yyyy-mm-dd";
    audio.FormatSettings.LongTimeFormat = "h:nn AM/PM";
    Check(audio, {{"%FD,T%|%CD,T%|%CT,T%", "2021-03-04|2024-06-01|1:14 PM"}});
    // A locale whose formats name the day and the month, with its own words
    // for the halves of the day.
    audio.FormatSettings.ShortDateFormat = "dddd d mmm yyyy";
    audio.FormatSettings.LongTimeFormat = "h:nn ampm";
    // The name arrays count from 0, with Sunday as the first day: 2 and 5 are March and June, 4
    // and 6 are Thursday and Saturday. Only the names needed for the file date, 4 March 2021, and
    // the pinned clock, 1 June 2024, are replaced.
    audio.FormatSettings.ShortMonthNames[2] = "mrt";
    audio.FormatSettings.ShortMonthNames[5] = "jun";
    audio.FormatSettings.LongDayNames[4] = "donderdag";
    audio.FormatSettings.LongDayNames[6] = "zaterdag";
    audio.FormatSettings.TimeAMString = "vm.";
    audio.FormatSettings.TimePMString = "nm.";
    Check(audio, {{"%FD,T%|%FT,T%", "donderdag 4 mrt 2021|5:06 vm."},
                  {"%CD,T%|%CT,T%", "zaterdag 1 jun 2024|1:14 nm."}});
    // No file date: the zero date-time.
    audio.Info.FileDate = 0;
    // Puts the pinned formats back, since the Dutch names and patterns set above would otherwise
    // still apply to the zero date.
    audio.FormatSettings = macrotest::PinnedFormats();
    Check(audio, {{"%FD%|%FT,T%", "30.12.1899|00:00:00"}});
}

// The ID3v2 rows give what the caller read of the tag, whole and in UTF-8,
// each falling back to its ID3v1 field where the tag has no text for it.
TEST_F(CatalogueValues, TheID3v2RowsGiveTheWholeTextsOrTheID3v1Fields) {
    TMPEGAudio audio;
    Load(audio, "a.mp3",
         fixtures::TrackTag("The Chase Is Better Than the C", "Mot\xF6rhead", "Another Perfect",
                            "1983", "Note", 11, 17));
    // The environment stores only the address of this encoding, so it needs a name and must live
    // as long as env is used. It turns the tag's byte F6 into "ö".
    const TTagEncoding latin1("ISO-8859-1");
    TMacroEnvironment env{macrotest::PinnedFormats(), {}};
    env.TagEncoding = &latin1;
    // Captures by reference, so the ID3v2 texts attached to audio.Info further down are seen by
    // later calls. The clock in env is empty, and no template used here asks for the current date
    // or time.
    const auto expand = [&](std::string_view templ) {
        return MacroDefinitions().Expand(templ, &audio.Info, 0, env);
    };
    const std::string fields = "%T2,T%|%A2,T%|%ALB2,T%|%Y2,T%|%TR2,R,2,0%|%G2,T%|%CMNT2,T%";
    // Without ID3v2 texts: the ID3v1 fields, decoded.
    EXPECT_EQ(expand(fields), "The Chase Is Better Than the C|Motörhead|Another Perfect|1983|11|"
                              "Rock|Note");
    // Album and comment are left unset on purpose: in the second expansion they still come from
    // the ID3v1 fields, while the other five change. The title has 32 characters, two more than an
    // ID3v1 title can hold.
    TWholeTagTexts whole;
    whole.Title = "The Chase Is Better Than the Cat";
    whole.Artist = "Motörhead";
    whole.Year = "1984";
    whole.Track = "3";
    whole.Genre = "Speed Metal";
    audio.Info.Id3v2 = std::make_shared<const TWholeTagTexts>(whole);
    EXPECT_EQ(expand(fields), "The Chase Is Better Than the Cat|Motörhead|Another Perfect|1984|03|"
                              "Speed Metal|Note");
    // Widths count characters, and a bare item takes the wider default.
    EXPECT_EQ(expand("%A2,L,6%|%a2,r,12,.%"), "Motörh|...Motörhead");
    // The default width is 60, so the 32-character title gets 28 spaces. Subtracting size() is
    // right only because this title is plain ASCII, where bytes and characters are equal in
    // number.
    EXPECT_EQ(expand("%ID3v2Title%"), whole.Title + std::string(60 - whole.Title.size(), ' '));
}

TEST(MacroCatalogue, ATemplateNeedsTheID3v2TagOnlyWhenAnItemAsksForIt) {
    // A list of its own, so the two composites added below do not end up in the shared definitions
    // that other tests count and index.
    TMacroDefinitions list;
    RegisterMacroCatalogue(list);
    list.AddMacro("WT", "WholeTitled", 80, 'L', 'N', "A composite", "Test", mkComposite, {},
                  "%TR,R,2,0% - %T2,T%");
    // Reaches T2 only through WT, so the search has to follow definitions inside definitions to
    // answer true.
    list.AddMacro("NT", "Nested", 80, 'L', 'N', "A composite", "Test", mkComposite, {}, "<%WT%>");
    // The names are matched without regard to case or surrounding blanks. GAT and FPN are
    // composites as well, but their definitions hold no ID3v2 row, so being a composite is not
    // enough. "%T2 and more text%" is closed, but its whole text is the name, and no row is called
    // that.
    const struct {
        const char* Template;
        bool Needs;
    } cases[] = {
        {"%TR,R,2,0% - %T,T%", false},
        {"%TR,R,2,0% - %T2,T%", true},
        {"%id3v2comment%", true},
        {" %  g2 , R , 5 % ", true},
        {"%GAT% %FPN%", false},
        {"%WT%", true},
        {"%nt,T%", true},
        {"50%% %T2", false}, // the unclosed item names nothing
        {"%T2 and more text%", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateNeedsId3v2(c.Template, list), c.Needs) << c.Template;
}

// List and document rows have no value routine, and expanding through the audio object gives them
// no list context. The item is then copied back with its parameters and delimiters, so a later
// pass can still find it in the text.
TEST_F(CatalogueValues, ListAndDocumentRowsStayAsWritten) {
    TMPEGAudio audio;
    Load(audio, "a.mp3");
    Check(audio, {{"%FC%", "%FC%"}, {"%TN,R,5%", "%TN,R,5%"}, {"%GLK%|%OD%", "%GLK%|%OD%"}});
}

} // namespace

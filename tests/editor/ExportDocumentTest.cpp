// Exported documents from analysed records: order, groups, the values of
// the list macros, the presets, escaping and the code page.

#include "editor/export/ExportDocument.h"
#include "TempFolder.h"
#include "analysis/TagEncoding.h"
#include "editor/export/ExportPresets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

TFormatSettings English() {
    TFormatSettings formats;
    formats.ThousandSeparator = ',';
    formats.DecimalSeparator = '.';
    formats.TimeSeparator = ':';
    return formats;
}

struct TRecord {
    const char* Path; // below the test's folder
    const char* Artist;
    const char* Title;
    const char* Album;
    const char* Year;
    int Track;
    int Seconds;
    std::int64_t Bytes;
    bool Tagged = true;
};

// Four files, given in an order that no template keeps:
//   Cher/x.mp3      Cher, Believe, track 1, 3599 s, 1535 B
//   Abba/one.mp3    Abba, One, Gold, track 2, 200 s, 3000000 B
//   misc/...        no tag, 1 s, 1 B
//   Abba/two.mp3    Abba, Two, Gold, track 1, 100 s, 1048576 B
const TRecord Collection[] = {
    {"music/Cher/x.mp3", "Cher", "Believe", "", "1998", 1, 3599, 1535},
    {"music/Abba/one.mp3", "Abba", "One", "Gold", "1992", 2, 200, 3000000},
    {"music/misc/Misc Artist - Loose.mp3", "", "", "", "", 0, 1, 1, false},
    {"music/Abba/two.mp3", "Abba", "Two", "Gold", "1992", 1, 100, 1048576},
};

class ExportDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Base = Root.Path() + "/";
        std::filesystem::create_directories(Base + "lists");
        for (const TRecord& record : Collection) {
            std::filesystem::create_directories(
                std::filesystem::path(Base + record.Path).parent_path());
            Root.Write(record.Path, {0});
        }
    }

    TAudioFileInfo Record(const TRecord& r) const {
        TAudioFileInfo info;
        ResetAudioFileInfo(info);
        info.FileName = Base + r.Path;
        if (r.Tagged) info.TagMarker = "TAG";
        info.Artist = r.Artist;
        info.Title = r.Title;
        info.Album = r.Album;
        info.Year = r.Year;
        info.Track = static_cast<std::uint8_t>(r.Track);
        info.Duration = static_cast<std::uint16_t>(r.Seconds);
        info.FileLength = r.Bytes;
        info.Version = 1;
        info.Layer = 3;
        info.SampleRate = 44100;
        info.BitRate = 128;
        return info;
    }

    std::vector<TAudioFileInfo> Records() const {
        std::vector<TAudioFileInfo> records;
        for (const TRecord& r : Collection)
            records.push_back(Record(r));
        return records;
    }

    TExportSettings Settings(TExportTemplate templ, const std::string& output = "lists/out.txt") {
        TExportSettings settings;
        settings.Template = std::move(templ);
        settings.OutputFile = output.empty() ? "" : Base + output;
        settings.Env.Formats = English();
        settings.Env.Clock = [] { return 45000.5; };
        return settings;
    }

    std::string Build(const TExportSettings& settings) {
        return BuildExportDocument(Records(), settings, Latin1).Text;
    }

    fixtures::TempFolder Root;
    std::string Base;
    const TTagEncoding Latin1{"ISO-8859-1"};
};

// Every list, group and output-document macro, in each section: grouped by
// the tag's artist (empty for the untagged file: its group comes first),
// files ordered by track within a group.
TEST_F(ExportDocumentTest, ListMacrosHaveTheirValues) {
    TExportTemplate t;
    t.Name = "Rows";
    t.GroupBy = "%A,T%";
    t.Sort = "%TR,R,3,0%";
    t.Header = "FC=%FC,T% FCC=%FCC,T% AC=%AC,T% GC=%GC,T% "
               "N=[%N,T%] GN=[%GN,T%] GFN=[%GFN,T%] GFC=[%GFC,T%] GD=[%GD,T%] FPR=[%FPR,T%] "
               "A=%A,T%\n";
    t.GroupHeader = "%GN,T%/%GC,T% [%A,T%] GFC=%GFC,T% GFCC=%GFCC,T% N=%N,T% GFN=%GFN,T%\n";
    t.Item = "%No,T% %GroupNo,T%.%GroupFileNo,T% %FPR,T%%FN,T%\n";
    t.GroupFooter = "GD=%GD,T% GDC=%GDC,T% GDM=%GDM,T% GDMC=%GDMC,T% GDF=%GDF,T% "
                    "GL=%GL,T% GLC=%GLC,T% GLK=%GroupLengthKB,T% GLKC=%GLK,T% GLM=%GLM,T%\n";
    t.Footer = "DS=%DS,T% DSC=%DSC,T% DSM=%DSM,T% DSMC=%DSMC,T% DSF=%DSF,T%\n"
               "LS=%LS,T% LSC=%LSC,T% LKS=%LKS,T% LKSC=%LKSC,T% LMS=%LMS,T%\n"
               "OD=%OD,T% OP=%OP,T% TN=%TN,T% N=[%N,T%] GN=[%GN,T%] GFC=[%GFC,T%]\n";
    // Sums by hand: the group "Abba" 300 s and 4048576 B (3953.7 KB, 3.86 MB);
    // the list 3900 s and 4050112 B (3955.2 KB, 3.86 MB). "GLK" names the
    // rounded kilobytes (the later row of that short name).
    const std::string expected =
        "FC=4 FCC=4 AC=2 GC=3 N=[] GN=[] GFN=[] GFC=[] GD=[] FPR=[] A=%A,T%\n"
        "1/3 [] GFC=1 GFCC=1 N=1 GFN=1\n"
        "1 1.1 ../music/misc/Misc Artist - Loose.mp3\n"
        "GD=1 GDC=1 GDM=0.0 GDMC=0.0 GDF=00:00:01 GL=1 GLC=1 GLK=0 GLKC=0 GLM=0.0\n"
        "2/3 [Abba] GFC=2 GFCC=2 N=2 GFN=1\n"
        "2 2.1 ../music/Abba/two.mp3\n"
        "3 2.2 ../music/Abba/one.mp3\n"
        "GD=300 GDC=300 GDM=5.0 GDMC=5.0 GDF=00:05:00 GL=4048576 GLC=4,048,576 GLK=3953 "
        "GLKC=3,954 GLM=3.9\n"
        "3/3 [Cher] GFC=1 GFCC=1 N=4 GFN=1\n"
        "4 3.1 ../music/Cher/x.mp3\n"
        "GD=3599 GDC=3,599 GDM=60.0 GDMC=60.0 GDF=00:59:59 GL=1535 GLC=1,535 GLK=1 GLKC=1 "
        "GLM=0.0\n"
        "DS=3900 DSC=3,900 DSM=65.0 DSMC=65.0 DSF=01:05:00\n"
        "LS=4050112 LSC=4,050,112 LKS=3955 LKSC=3,955 LMS=3.9\n"
        "OD=out.txt OP=" +
        Base + "lists/ TN=Rows N=[] GN=[] GFC=[]\n";
    EXPECT_EQ(Build(Settings(t)), expected);
}

// Counts and sums large enough for their thousands separators, and a
// document without groups: all files form one.
TEST_F(ExportDocumentTest, TotalsOfALargeList) {
    std::vector<TAudioFileInfo> records(1234, Record(Collection[0]));
    TExportTemplate t;
    t.GroupHeader = "%GFCC,T% %GDC,T% %GDMC,T% %GDF,T% %GLC,T% %GLK,T% %GLM,T%\n";
    t.Footer = "%FCC,T% %GC,T% %DSC,T% %DSM,T% %DSMC,T% %DSF,T% %LSC,T% %LKS,T% %LKSC,T% "
               "%LMS,T%\n";
    for (TAudioFileInfo& r : records)
        r.FileLength = 1000000;
    // 1234 files of 3599 s: 4441166 s, 74019.43 minutes, 1233 h 39 min 26 s;
    // 1234000000 B: 1205078.1 KB, 1176.8 MB.
    const TExportDocument document = BuildExportDocument(records, Settings(t), Latin1);
    EXPECT_EQ(document.Text, "1,234 4,441,166 74,019.4 1233:39:26 1,234,000,000 1,205,078 1176.8\n"
                             "1,234 1 4,441,166 74019.4 74,019.4 1233:39:26 1,234,000,000 1205078 "
                             "1,205,078 1176.8\n");
}

TEST_F(ExportDocumentTest, AnEmptyListHasItsHeaderAndFooterOnly) {
    TExportTemplate t;
    t.Header = "files %FC,T%, groups %GC,T%, artists %AC,T%\n";
    t.GroupHeader = "group\n";
    t.Item = "item\n";
    t.Footer = "%DSF,T% %LMS,T% %LKSC,T%\n";
    const TExportDocument document = BuildExportDocument({}, Settings(t), Latin1);
    EXPECT_EQ(document.Text, "files 0, groups 0, artists 0\n00:00:00 0.0 0\n");
}

// Lines of a document.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether two paths lead to one file; false when either leads nowhere.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The playlist keeps the order given; its paths lead from the playlist's
// folder to the files.
TEST_F(ExportDocumentTest, PlaylistPathsResolveFromThePlaylist) {
    for (const char* output : {"lists/play.m3u", "play.m3u", "music/Abba/play.m3u"}) {
        const std::string text = Build(Settings(PresetTemplate(*FindExportPreset("m3u")), output));
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 9u) << text;
        EXPECT_EQ(lines[0], "#EXTM3U");
        const std::string folder = std::filesystem::path(Base + output).parent_path().string();
        for (std::size_t i = 0; i < std::size(Collection); ++i) {
            EXPECT_EQ(lines[1 + 2 * i].rfind("#EXTINF:", 0), 0u) << lines[1 + 2 * i];
            EXPECT_TRUE(SameFile(folder + "/" + lines[2 + 2 * i], Base + Collection[i].Path))
                << output << ": " << lines[2 + 2 * i];
        }
    }
    EXPECT_EQ(Build(Settings(PresetTemplate(*FindExportPreset("m3u")), "lists/play.m3u")),
              "#EXTM3U\n"
              "#EXTINF:3599,Cher - Believe\n"
              "../music/Cher/x.mp3\n"
              "#EXTINF:200,Abba - One\n"
              "../music/Abba/one.mp3\n"
              "#EXTINF:1,Misc Artist - Loose\n"
              "../music/misc/Misc Artist - Loose.mp3\n"
              "#EXTINF:100,Abba - Two\n"
              "../music/Abba/two.mp3\n");
}

// Grouped by the artist from the tag or the file name, by album and track
// within a group, with each group's totals and the list's.
TEST_F(ExportDocumentTest, TextPresetTable) {
    const std::string text = Build(Settings(PresetTemplate(*FindExportPreset("text"))));
    EXPECT_EQ(text,
              "Files: 4  Artists: 2  Playing time: 01:05:00  Size: 3.9 MB\n"
              "\n"
              "1. Abba\n"
              "   1  Two                            Gold                           1992   1   "
              "1:40     1.0 MB\n"
              "   2  One                            Gold                           1992   2   "
              "3:20     2.9 MB\n"
              "      Files: 2  Playing time: 00:05:00  Size: 3.9 MB\n"
              "\n"
              "2. Cher\n"
              "   1  Believe                                                       1998   1  "
              "59:59     0.0 MB\n"
              "      Files: 1  Playing time: 00:59:59  Size: 0.0 MB\n"
              "\n"
              "3. Misc Artist\n"
              "   1  Loose                                                                0   "
              "0:01     0.0 MB\n"
              "      Files: 1  Playing time: 00:00:01  Size: 0.0 MB\n"
              "\n"
              "Groups: 3  Files: 4  Playing time: 01:05:00  Size: 3.9 MB\n");
}

TEST_F(ExportDocumentTest, CsvPresetRowsOneALine) {
    const std::vector<std::string> lines =
        Lines(Build(Settings(PresetTemplate(*FindExportPreset("csv")))));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "No,Folder,File name,Title,Artist,Album,Year,Comment,Genre,Genre code,"
                        "Track,Duration (s),Length (bytes),Version,Layer,Sample rate (Hz),"
                        "Bit rate (kbit/s),Mode,Copyright,Original,Error protection,Modified,"
                        "Volume label");
    EXPECT_EQ(lines[2], "2," + Base +
                            "music/Abba/,one.mp3,One,Abba,Gold,1992,,,255,2,200,3000000,1.0,III,"
                            "44100,128,Stereo,No,No,No,18991230000000,");
}

TEST_F(ExportDocumentTest, HtmlPresetEscapesTagTexts) {
    std::vector<TAudioFileInfo> records = Records();
    records[0].Title = "<b>Tom & \"Jerry\"</b>";
    const std::string text =
        BuildExportDocument(records, Settings(PresetTemplate(*FindExportPreset("html"))), Latin1)
            .Text;
    EXPECT_EQ(text.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(text.find("<title>HTML catalogue</title>"), std::string::npos);
    EXPECT_NE(text.find("<h2>Cher</h2>"), std::string::npos);
    EXPECT_NE(text.find("<tr><td class=\"n\">1</td><td>&lt;b&gt;Tom &amp; &quot;Jerry&quot;"
                        "&lt;/b&gt;</td><td></td><td>1998</td><td class=\"n\">1</td><td></td>"
                        "<td class=\"n\">59:59</td><td class=\"n\">0.0</td></tr>\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 16), "</body>\n</html>\n");
}

// The same values through each escaping; the template's own text, with
// its separators and markup, stays as written.
TEST_F(ExportDocumentTest, EachEscapingKeepsTheDocumentWhole) {
    std::vector<TAudioFileInfo> records = {Record(Collection[0])};
    records[0].Title = "<a href=\"x\">A, B;\nC</a>";
    records[0].Artist = "Tom & Jerry's";
    struct Case {
        TExportEscape escape;
        const char* expected;
    };
    const Case cases[] = {
        {TExportEscape::None, "<td>,<a href=\"x\">A, B;\nC</a>,Tom & Jerry's,x.mp3\n"},
        {TExportEscape::Html, "<td>,&lt;a href=&quot;x&quot;&gt;A, B;\nC&lt;/a&gt;,"
                              "Tom &amp; Jerry&#39;s,x.mp3\n"},
        {TExportEscape::Csv, "<td>,\"<a href=\"\"x\"\">A, B;\nC</a>\",Tom & Jerry's,x.mp3\n"},
        {TExportEscape::M3u, "<td>,<a href=\"x\">A, B; C</a>,Tom & Jerry's,x.mp3\n"},
    };
    for (const auto& c : cases) {
        TExportTemplate t;
        t.Escape = c.escape;
        t.Item = "<td>,%T,T%,%A,T%,%FN,T%\n";
        EXPECT_EQ(BuildExportDocument(records, Settings(t), Latin1).Text, c.expected)
            << ExportEscapeName(c.escape);
    }
}

// Tag texts are bytes in the code page, the template and the paths UTF-8;
// the document is UTF-8. Only the tag texts are decoded: a path or a
// template text the code page cannot hold stays as written, and widths
// count characters.
TEST_F(ExportDocumentTest, OnlyTagTextsAreDecodedFromTheCodePage) {
    std::vector<TAudioFileInfo> records = {Record(Collection[0])};
    records[0].Artist = "\xC0\xE1\xE2\xE0"; // "Абва" in windows-1251, "Àáâà" in Latin-1
    records[0].FileName = Base + "Ёлка.mp3";
    TExportTemplate t;
    t.Name = "Список";
    t.Item = "%TN,T%: %A,T% – %FN,T% [%FN,R,10,.%]\n";
    const struct {
        const char* Name;
        TTagEncoding Encoding;
        std::string Expected;
    } cases[] = {
        {"windows-1251", TTagEncoding("WINDOWS-1251"), "Список: Абва – Ёлка.mp3 [..Ёлка.mp3]\n"},
        {"Latin-1", TTagEncoding("ISO-8859-1"), "Список: Àáâà – Ёлка.mp3 [..Ёлка.mp3]\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildExportDocument(records, Settings(t), c.Encoding).Text, c.Expected) << c.Name;
}

} // namespace

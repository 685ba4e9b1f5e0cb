// The JSON lines mirolta writes by hand must be the bytes nlohmann's
// compact dump gave before, for every text a file name or a tag can hold:
// nlohmann stays the reference here.

#include "cli/JsonLine.h"
#include "analysis/AudioFileInfo.h"
#include "analysis/FileAnalysis.h"
#include "analysis/FrameHeader.h"
#include "analysis/TagEncoding.h"
#include "cli/InfoCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace {

// Checks the hand-written JSON output against a reference built by nlohmann, first for single
// strings and then for whole lines. The string tests send the same bytes through Ours and
// Reference, once with fixed cases and once with generated ones. The line test fills one analysis
// record, builds the expected line member by member as an ordered tree, and compares its dump with
// InfoJsonLine, then does the same for the short error line.
std::string Reference(const std::string& text) {
    // The -1 asks for the compact form and false leaves non-ASCII characters as UTF-8. The replace
    // handler turns malformed UTF-8 into U+FFFD; the default one would throw on it.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Ours(const std::string& text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

struct TStringCase {
    const char* Name;
    // A std::string, so that a case can hold a NUL byte: the one with \x00 gives its length, 4,
    // explicitly.
    std::string Text;
    // The whole literal expected, with its surrounding quotes.
    std::string Json;
};

TEST(JsonString, EscapesAndRepairsAsTheReferenceDoes) {
    // How many U+FFFD come out depends on where a sequence breaks. F0 9F 8E is a valid start cut
    // short, so it gives one; in E0 80 AF the 80 may not follow E0, so each of the three bytes
    // gives its own.
    const TStringCase cases[] = {
        {"plain", "Song", "\"Song\""},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"named controls", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"other controls in lower-case hex", std::string("\x00\x01\x1b\x1f", 4),
         R"("\u0000\u0001\u001b\u001f")"},
        {"DEL passes", "\x7f", "\"\x7f\""},
        {"two- to four-byte characters pass", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5",
         "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\""},
        {"a Latin-1 byte", "Caf\xE9", "\"Caf\xEF\xBF\xBD\""},
        {"a lead byte cut by the end", "x\xE2\x82", "\"x\xEF\xBF\xBD\""},
        {"a lead byte before a quote: the quote is kept", "\xC3\"", "\"\xEF\xBF\xBD\\\"\""},
        {"overlong two bytes: two replacements", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong three bytes", "\xE0\x80\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a truncated four-byte sequence is one part", "\xF0\x9F\x8E!", "\"\xEF\xBF\xBD!\""},
    };
    for (const TStringCase& c : cases) {
        EXPECT_EQ(Ours(c.Text), c.Json) << c.Name;
        // The reference is held to the same table, so a change in nlohmann's behaviour shows up
        // here too.
        EXPECT_EQ(Ours(c.Text), Reference(c.Text)) << c.Name;
    }
}

// Random bytes, weighted towards the ones UTF-8 and JSON treat specially.
TEST(JsonString, MatchesTheReferenceOnRandomBytes) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(28);
    const unsigned char special[] = {0x00, 0x1F, '"',  '\\', 0x7F, 0x80, 0xBF, 0xC0,
                                     0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5,
                                     0xFF, 0xA0, 0x90, 0x8F, 0x9F, 'a',  '\n'};
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 11, so the empty string is covered and many sequences are cut off
        // by the end.
        std::string text(random() % 12, '\0');
        for (char& c : text)
            c = static_cast<char>(random() % 2 ? special[random() % sizeof special] : random());
        ASSERT_EQ(Ours(text), Reference(text)) << ::testing::PrintToString(text);
    }
}

// A whole line: the members, their order and their forms, for a record
// with every kind of value, against the same line built as a tree; a file
// read without audio adds why, and a file not read at all has a line of
// its name and why.
TEST(JsonLine, InfoLineIsTheTreeDump) {
    TFileAnalysis file;
    TAudioFileInfo& info = file.Info;
    // The name holds a byte that is not UTF-8, a quote and a tab. It is compared undecoded, so
    // \xE9 becomes U+FFFD, while the title and artist go through the encoding.
    info.FileName = "/music/Caf\xE9 \"live\"\t.mp3";
    info.TagMarker = "TAG";
    info.Title = "Ti\\tle";
    info.Artist = "\xC6\xD8"; // "ÆØ" in ISO-8859-1
    info.Year = "1999";
    info.Genre = 17;
    info.Track = 255;
    info.Duration = 65535;
    // 5 * 2^32 = 21474836480, a length that does not fit in 32 bits.
    info.FileLength = std::int64_t{5} << 32;
    info.Version = 1;
    info.Layer = 3;
    info.SampleRate = 44100;
    info.BitRate = -1;
    info.Copyright = true;
    info.FrameLength = 417;
    info.FileAttr = 0x23;
    info.VolumeLabel = "M\xFCsic";
    file.HeaderPosition = -7;
    // Result stays -1 for both outcomes below, so the Error member must follow Outcome and not
    // Result.
    file.Result = -1;
    const TTagEncoding encoding("ISO-8859-1");

    for (const TOutcomeKind kind : {TOutcomeKind::Done, TOutcomeKind::NoFramePair})
        for (std::int32_t date : {0, 0x5A6B2C41}) {
            file.Outcome = {kind, 0};
            info.FileDate = date;
            // The ordered tree keeps members as inserted; plain nlohmann::json would sort them by
            // key and lose the order under test.
            nlohmann::ordered_json tree;
            tree["FileName"] = info.FileName;
            tree["Result"] = -1;
            // IsValid and HasTag are taken from the program's own functions, so only their place
            // and form are checked here.
            tree["IsValid"] = IsValidInfo(info);
            tree["HeaderPosition"] = file.HeaderPosition;
            tree["HasTag"] = IsTagged(info);
            tree["Title"] = encoding.Decode(TitleOf(info));
            tree["Artist"] = encoding.Decode(ArtistOf(info));
            tree["Album"] = "";
            tree["Year"] = "1999";
            tree["Comment"] = "";
            tree["Genre"] = 17;
            tree["GenreName"] = "Rock";
            tree["Track"] = 255;
            tree["Duration"] = 65535;
            tree["FileLength"] = info.FileLength;
            tree["Version"] = 1;
            tree["Layer"] = 3;
            tree["SampleRate"] = 44100;
            tree["BitRate"] = -1;
            tree["Mode"] = 0;
            tree["Copyright"] = true;
            tree["Original"] = false;
            tree["ErrorProt"] = false;
            tree["Padding"] = false;
            tree["FrameLength"] = 417;
            // A date of 0 is written as null. 0x5A6B2C41 unpacks as a DOS date and time: 0x5A6B is
            // 45 years after 1980, month 3, day 11; 0x2C41 is 5 h, 34 min and 1 two-second unit.
            if (date == 0)
                tree["FileDate"] = nullptr;
            else
                tree["FileDate"] = "2025-03-11T05:34:02";
            tree["FileAttr"] = 0x23;
            tree["VolumeLabel"] = info.VolumeLabel.Str();
            if (kind != TOutcomeKind::Done) tree["Error"] = file.Outcome.Text();
            const std::string expected =
                tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
            EXPECT_EQ(InfoJsonLine(file, encoding), expected) << date;
        }

    nlohmann::ordered_json error;
    error["FileName"] = info.FileName;
    // The line break in the reason must come out escaped, or the record would spread over two
    // lines.
    error["Error"] = "it \"cannot\" be read:\n\xFF";
    EXPECT_EQ(InfoErrorJsonLine(info.FileName, "it \"cannot\" be read:\n\xFF"),
              error.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

} // namespace

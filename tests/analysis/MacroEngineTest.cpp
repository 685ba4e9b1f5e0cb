#include "analysis/MacroEngine.h"
#include "MacroTestFile.h"
#include "analysis/MPEGAudio.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::string_literals;

namespace {

const TMacroEnvironment Env{macrotest::PinnedFormats(), [] { return 44000.5; }};

// The catalogue on an analysed file '<tmp>/music/a.mp3' with track 7.
class MacroExpansion : public ::testing::Test {
protected:
    void SetUp() override {
        Path = Folder.Path("music/a.mp3");
        fixtures::TagSpec tag;
        tag.Title = "Hello World";
        tag.GuardByte = 0;
        tag.TrackByte = 7;
        macrotest::WriteAudioFile(Path, 3, tag);
        macrotest::Analyse(Audio, Path);
    }
    std::string Expand(std::string_view templ, std::int32_t context = 0) const {
        return MacroDefinitions().Expand(templ, &Audio.Info, context, Env);
    }

    fixtures::TempFolder Folder;
    std::string Path;
    TMPEGAudio Audio;
};

TEST_F(MacroExpansion, ItemsTakeAlignmentWidthFillAndCase) {
    struct Case {
        std::string templ, expected;
    };
    const Case cases[] = {
        {"", ""},
        {"no items here", "no items here"},
        {"Rate 100%", "Rate 100<<<ERROR!!! No end of item definition!>>>"},
        {"50%% off", "50% off"},
        {"%,R,5%", "%"},
        {"%FN%", "a.mp3" + std::string(35, ' ')},
        {"%FN,T%", "a.mp3"},
        {"%FN,L%", "a.mp3"},
        {"%FN,,20%", "a.mp3" + std::string(35, ' ')}, // no alignment: width ignored
        {"%fn,r,10,*%", "*****a.mp3"},
        {"%FN,C,9,-,U%", "--A.MP3--"},
        {"%FileName,x,20%", "a.mp3" + std::string(35, ' ')},
        {"% FN , R , 7 , _ %", "__a.mp3"},
        {"%TR,R,3,0%", "007"},
        {"%T,T,,,U%", "HELLO WORLD"},
        {"%T,T,,,l%", "hello world"},
        {"%T,L,12,.,N%", "Hello World."},
        {"%65%", "A"},
        {"%321%", "A"},
        {"%0%", "\x01"},
        {"%256%", "\x01"},
        {"%99999999999%", "\x01"}, // beyond 32 bits
        {"%65,R,3,.%", "..A"},
        {"%nl%", "\r\n"},
        {"%NL,L,5,.%", "\r\n..."},
        {"%#%", ""},
        {"%SoftNewLine,R,3,x%", "xxx"},
        {"%tb%%Tab%", "\t\t"},
        {"%XYZ,R,5%", "%XYZ,R,5%"},
        {"% xyz %", "% xyz %"},
        {"%FC%", "%FC%"},
        {"%TN,R,5%", "%TN,R,5%"},
        {"%nnn%", "NNNis NoExec Item!"},
        {"%FPN,T%", Path},
        {"%PV,T%-%pv%", "Mirolta 1.8-Mirolta 1.8"},
        {"a%T,T%b%TR,T%c", "aHello Worldb7c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;
}

// Every case letter through the engine; the fill is added after the case
// rule and is never re-cased, a letter fill included.
TEST_F(MacroExpansion, CaseRulesApplyToTheValueAlone) {
    Audio.SetTitle("hello wORLD-x");
    struct Case {
        std::string templ, expected;
    };
    const Case cases[] = {
        {"%T,T,,,C%", "Hello WORLD-X"},       {"%T,T,,,c%", "Hello WORLD-X"},
        {"%T,T,,,F%", "Hello wORLD-x"},       {"%T,T,,,U%", "HELLO WORLD-X"},
        {"%T,T,,,L%", "hello world-x"},       {"%T,T,,,N%", "hello wORLD-x"},
        {"%T,T,,,Z%", "hello wORLD-x"},     // unknown: the row's own letter, N
        {"%T,T,,,Upper%", "HELLO WORLD-X"}, // the first letter counts
        {"%T,R,16,a,U%", "aaaHELLO WORLD-X"}, {"%T,L,16,z,C%", "Hello WORLD-Xzzz"},
        {"%T,C,15,f,F%", "fHello wORLD-xf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;

    // Each of the thirteen word starts, and characters that are none.
    Audio.SetTitle("a b!c(d)e,f-g.h/i:j;k<l>m?n");
    EXPECT_EQ(Expand("%T,T,,,C%"), "A B!C(D)E,F-G.H/I:J;K<L>M?N");
    Audio.SetTitle("a_b'c&d[e]f\tg\"h*i+j=k");
    EXPECT_EQ(Expand("%T,T,,,C%"), "A_b'c&d[e]f\tg\"h*i+j=k");
}

TEST_F(MacroExpansion, WidthsAreBoundedAndNegativeWidthsSkipAlignment) {
    struct Case {
        std::string templ;
        std::size_t size;
    };
    const Case cases[] = {
        {"%FN,L,2000000000%", 65536}, // clamped
        {"%FN,R,65537,.%", 65536},    // clamped
        {"%FN,C,65536%", 65536},
        {"%FN,L,4294967296%", 5}, // not a 32-bit number: no alignment
        {"%FN,L,-5%", 5},         // negative: the bare value
        {"%FN,L,-2147483648%", 5},
        {"%FN,L,0%", 40},    // 0: the default width
        {"%FN,L,12abc%", 5}, // not a number
        {"%FN,L,+12%", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.templ).size(), c.size) << c.templ;
}

TEST_F(MacroExpansion, ValuesAreNeverScannedAgain) {
    Audio.SetTitle("100% %FN% done");
    EXPECT_EQ(Expand("%T,T%"), "100% %FN% done");
    EXPECT_EQ(Audio.ExpandTemplate("[%T,T%]"), "[100% %FN% done]");
}

TEST_F(MacroExpansion, FileItemsNeedAnObjectAndListItemsAContext) {
    EXPECT_EQ(MacroDefinitions().Expand("%FN,T%|%PV,T%", nullptr, 0, Env), "%FN,T%|Mirolta 1.8");
    // A list context turns list rows, which have no value routine, into errors.
    EXPECT_EQ(Expand("%FC%", 1), "FC association error!!! ");
    EXPECT_EQ(Expand("%fc,R,26,.%", 1), "..FC association error!!! ");
}

TEST_F(MacroExpansion, TheObjectKeepsMacroTextInStepWithItsRecord) {
    Audio.MacroTemplate = "%TR,T%/%T,T%/%ALB,T%/%Y,T%/%CMNT,T%/%GNR,T%";
    // Setting the template only stores it.
    EXPECT_EQ(Audio.MacroText, "");
    Audio.SetTrack(9);
    EXPECT_EQ(Audio.MacroText, "9/Hello World////255");
    Audio.SetTitle("T2");
    Audio.SetAlbum("Al");
    Audio.SetYear("1999");
    Audio.SetComment("Co");
    Audio.SetGenre(17);
    EXPECT_EQ(Audio.MacroText, "9/T2/Al/1999/Co/17");
    Audio.SetArtist("Ar");
    Audio.MacroTemplate += "/%A,T%";
    Audio.SetArtist("Ar2");
    EXPECT_EQ(Audio.MacroText, "9/T2/Al/1999/Co/17/Ar2");
    Audio.ResetData();
    EXPECT_EQ(Audio.MacroText, "0/////255/");
    Audio.SetFileName(Path);
    ASSERT_EQ(Audio.LoadFile(), 0);
    EXPECT_EQ(Audio.MacroText, "7/Hello World////255/");
}

// Test-only entries around the catalogue's rules.
std::string FileValue(const TAudioFileInfo&, const TMacroEnvironment&) {
    return "  file value  ";
}
std::string SystemValue(const TMacroEnvironment&) {
    return " system ";
}
std::string ListValue(TMacroContext context) {
    return " list " + std::to_string(context) + " ";
}

TMacroDefinitions TestList() {
    TMacroDefinitions list;
    list.AddMacro("F", "File", 12, 'R', 'U', "", "", mkFile, TFileValueProc{FileValue}, "");
    list.AddMacro("S", "System", 8, 'C', 'N', "", "", mkSystem, TSystemValueProc{SystemValue}, "");
    list.AddMacro("L", "List", 8, 'L', 'N', "", "", mkList, TListValueProc{ListValue}, "");
    // A routine of the wrong shape counts as none.
    list.AddMacro("W", "Wrong", 8, 'R', 'N', "", "", mkSystem, TListValueProc{ListValue}, "");
    list.AddMacro("N", "None", 8, 'R', 'N', "", "", mkFile, {}, "");
    list.AddMacro("X", "NoExec", 3, 'R', 'N', "", "", mkNoExec, {}, "");
    list.AddMacro("C", "Composite", 7, 'R', 'L', "", "", mkComposite, {}, "<%S,T%|%F,T%>");
    list.AddMacro("Self", "", 50, 'L', 'N', "", "", mkComposite, {}, "a%Self,T%");
    list.AddMacro("Ping", "", 0, 'T', 'N', "", "", mkComposite, {}, "p%Pong%");
    list.AddMacro("Pong", "", 0, 'T', 'N', "", "", mkComposite, {}, "q%Ping%");
    list.AddMacro("Fan", "", 0, 'T', 'N', "", "", mkComposite, {}, "%Fan%%Fan%%Fan%%Fan%");
    list.AddMacro("Dup", "", 0, 'T', 'N', "", "", mkSystem, TSystemValueProc{SystemValue}, "");
    list.AddMacro("", "DUP", 0, 'T', 'N', "", "", mkList, TListValueProc{ListValue}, "");
    return list;
}

TEST(MacroEngine, KindsDecideWhatAnItemYields) {
    const TMacroDefinitions list = TestList();
    TAudioFileInfo audio;
    struct Case {
        std::string templ;
        const TAudioFileInfo* audio;
        std::int32_t context;
        std::string expected;
    };
    const Case cases[] = {
        {"%F%", &audio, 0, "  FILE VALUE"}, // trimmed, then the entry's case and width
        {"%F,T,,,n%", &audio, 0, "file value"},
        {"%F%", nullptr, 0, "%F%"},
        {"%S%", nullptr, 0, " system "},
        {"%L%", nullptr, 0, "%L%"},
        {"%L%", nullptr, 42, "list 42 "},
        {"%W%", nullptr, 0, "W association error!!! "},
        {"%n%", &audio, 0, "N association error!!! "},
        {"%n%", nullptr, 0, "%n%"},
        {"%X%", nullptr, 0, "Xis NoExec Item!"},
        {"%NoExec,R,24%", nullptr, 0, "   NOEXECis NoExec Item!"},
        {"%NoExec,R,18%", nullptr, 0, "NOEXECis NoExec It"},
        {"%C%", &audio, 0, "<system"},               // the entry's width 7 cuts
        {"%C,T%", &audio, 0, "<system|file value>"}, // not trimmed
        {"%C,R,25,.%", &audio, 0, "......<system|file value>"},
        {"%C,T%", nullptr, 0, "<system|%f,t%>"},
        // The last match wins: "dup" is the list entry, found by its long name.
        {"%dup,T%", nullptr, 7, "list 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.Expand(c.templ, c.audio, c.context, Env), c.expected) << c.templ;
}

TEST(MacroEngine, RecursiveCompositesEndWithAnError) {
    const TMacroDefinitions list = TestList();
    const std::string error(RecursionErrorText);
    // Sixteen nested definitions, then the error in place of the item.
    EXPECT_EQ(list.Expand("%Self,T%", nullptr, 0, Env), std::string(16, 'a') + error);
    EXPECT_EQ(list.Expand("%Ping%", nullptr, 0, Env), "pqpqpqpqpqpqpqpq" + error);
    // A composite naming itself four times would take 4^16 steps: the budget
    // of each item stops it long before; the next item has a budget of its own.
    const std::string fan = list.Expand("%Fan%", nullptr, 0, Env);
    EXPECT_EQ(fan.size() % error.size(), 0u);
    EXPECT_LE(fan.size(), static_cast<std::size_t>(MaxCompositeExpansions) * 4 * error.size());
    EXPECT_EQ(list.Expand("%Fan%|%Self,T%", nullptr, 0, Env),
              fan + "|" + std::string(16, 'a') + error);
}

TEST(MacroEngine, FindMacroIgnoresCaseAndTakesTheLastMatch) {
    TMacroDefinitions list;
    EXPECT_EQ(list.FindMacro("FN"), -1);
    list.AddMacro("FN", "FileName", 40, 'L', 'N', "", "", mkFile, {}, "");
    list.AddMacro("fn", "Other", 40, 'L', 'N', "", "", mkFile, {}, "");
    list.AddMacro("", "", 1, 'L', 'N', "", "", mkNoExec, {}, "");
    EXPECT_EQ(list.FindMacro("Fn"), 1);
    EXPECT_EQ(list.FindMacro("FILENAME"), 0);
    EXPECT_EQ(list.FindMacro("other"), 1);
    EXPECT_EQ(list.FindMacro(""), 2);
    EXPECT_EQ(list.FindMacro("f\xe9"), -1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Macro(1).LongName, "Other");
    EXPECT_THROW(list.Macro(3), std::out_of_range);
}

TEST(MacroEngine, ExpandItemTakesOneItemWithItsDelimiters) {
    const TMacroDefinitions list = TestList();
    EXPECT_EQ(ExpandItem("%S,T%", list, nullptr, 0, Env), "system");
    EXPECT_EQ(ExpandItem("%%", list, nullptr, 0, Env), "%");
    EXPECT_EQ(ExpandItem("%", list, nullptr, 0, Env), "%");
    EXPECT_EQ(ExpandItem("", list, nullptr, 0, Env), "%");
}

// Brackets a value, so the test sees exactly which texts were escaped.
std::string Bracket(std::string_view value) {
    return "[" + std::string(value) + "]";
}

TEST(MacroEngine, OptionsEscapeValuesAndDropSoftLineBreaks) {
    const TMacroDefinitions list = TestList();
    TMPEGAudio audio;
    TExpandOptions escape;
    escape.Escape = Bracket;
    TExpandOptions soft;
    soft.SoftLineBreaks = true;
    struct Case {
        const char* name;
        std::string templ;
        const TExpandOptions& options;
        std::string expected;
    };
    const Case cases[] = {
        // After case and alignment, over the whole width.
        {"values", "a%S,T%b%L,R,6,.%c%F%", escape, "a[system]b[list 9]c[  FILE VALUE]"},
        // A composite is one value: its own items are not escaped again.
        {"composite", "%C,T%", escape, "[<system|file value>]"},
        {"composite holding an error", "%Self,T%", escape,
         "[" + std::string(16, 'a') + std::string(RecursionErrorText) + "]"},
        {"template's own text", "%TB%%65%%nl%%#%%%%XYZ%%X%%W%", escape,
         "\tA\r\n%%XYZ%Xis NoExec Item!W association error!!! "},
        {"soft breaks", "a%#%\nb%SoftNewLine,L,3%\r\nc%#%\n\nd%#%", soft, "ab   c\nd"},
        {"only right after the item", "a\n%#% \nb", soft, "a\n \nb"},
        {"kept without the option", "a%#%\nb", TExpandOptions{}, "a\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.Expand(c.templ, &audio.Info, 9, Env, c.options), c.expected) << c.name;
    // A file item without a file stays as written, unescaped.
    EXPECT_EQ(list.Expand("%F%", nullptr, 9, Env, escape), "%F%");
}

// Templates that once went wrong, and the kinds of bad input a user can
// type; none may throw, and each gives a bounded text.
TEST(MacroEngine, BadTemplatesNeverThrow) {
    const TMacroDefinitions& list = MacroDefinitions();
    TMPEGAudio audio;
    audio.ResetData();
    audio.Info.FileName = "/m/a%b.mp3";
    const std::string templates[] = {
        "%",
        "%%%",
        "%FN,L,99999999999999999999999%",
        "%FN,L,-99999999999999999999999%",
        "%FN,\xff,5,\xfe,\xfd%",
        "%\xff\xfe%",
        "%,,,,,,,,,,,,%",
        "%FN,L,5,,,,,,extra%",
        "%FN,C,65536,\x00%"s,
        "%\x00%"s,
        "%FN%%FPN%%GAT%%FNS%%VL%%FD%%FT%%CD%%CT%%DF%%LM%%SRK%",
        std::string(10000, '%'),
        std::string(10001, '%'),
        "%" + std::string(100000, ',') + "%",
        "%" + std::string(100000, '9') + "%",
    };
    for (const auto& templ : templates) {
        std::string result;
        EXPECT_NO_THROW(result = list.Expand(templ, &audio.Info, 0, Env)) << templ.substr(0, 40);
        EXPECT_LE(result.size(), templ.size() * 65536 + 65536) << templ.substr(0, 40);
    }
    EXPECT_EQ(list.Expand("%FN,T%", &audio.Info, 0, Env), "a%b.mp3");
    EXPECT_EQ(list.Expand(std::string(10001, '%'), &audio.Info, 0, Env),
              std::string(5000, '%') + std::string(NoEndErrorText));
}

// A brief fuzz: random templates built from delimiters, commas, digits,
// signs, letters of real names and odd bytes. Nothing may throw or hang, and
// every item stays within the width bound.
TEST(MacroEngine, RandomTemplatesExpandSafely) {
    const TMacroDefinitions& list = MacroDefinitions();
    TMPEGAudio audio;
    audio.ResetData();
    audio.Info.FileName = "/music/Artist - Title.mp3";
    const std::string pieces[] = {
        "%", ",",  "FN", "GAT",   "FPN", "T",   "nl", "#",     "TB",        "L",           "R",
        "C", "t",  "U",  "F",     "n",   "-",   "0",  "65",    "20",        "99999999999", "\xff",
        " ", "CD", "PV", "FDTFS", "GLK", "nnn", "FC", "\x00"s, "2000000000"};
    std::mt19937 random(20240601); // fixed seed: a failure repeats
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string templ;
        for (int k = length(random); k > 0; --k)
            templ += pieces[piece(random)];
        std::string result;
        ASSERT_NO_THROW(result = list.Expand(templ, &audio.Info, round % 3, Env)) << templ;
        const std::size_t items =
            static_cast<std::size_t>(std::count(templ.begin(), templ.end(), '%'));
        ASSERT_LE(result.size(), templ.size() + (items / 2 + 1) * 65536) << templ;
    }
}

} // namespace

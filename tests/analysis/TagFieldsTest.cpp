// From typed texts to the fields a tag stores: numbers read from text,
// genre names and codes, texts cut at whole characters, the comment that
// gives two bytes to a track, and what is refused under each input rule.

#include "analysis/TagFields.h"

#include "ChildProcess.h"
#include "analysis/TagBlock.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with the macro tested above, Clang through __has_feature below.
// The memory-limit test at the end of the file skips itself when this is defined.
#define KORVID_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The query needs an #if of its own: on a compiler without __has_feature, a combined condition
// would not parse even behind a defined() check.
#define KORVID_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using F = TTagField;
// The two input rules differ in what they forgive. Rows turns a text that is no number into track
// 0 and an unknown genre into 255; Options refuses both. A track out of range is refused by
// either.
constexpr auto Rows = TTagInput::Rows;
constexpr auto Options = TTagInput::Options;

// Fields left out stay unset, which differs from giving an empty text: an unset field keeps its
// old value when the texts are applied. The enum value is the index, and if a field is given twice
// the last text wins.
TTagTexts Texts(std::initializer_list<std::pair<F, std::string>> given) {
    TTagTexts texts;
    for (const auto& [field, text] : given)
        texts[static_cast<std::size_t>(field)] = text;
    return texts;
}

struct NumberCase {
    const char* Name;
    const char* Text;
    bool IsNumber;
    long long Value;
};

// Value is compared even for texts that are no number, so the reader must leave 0 there and not
// the digits it read before stopping, such as the 7 of "7a".
class WholeNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumbers, Read) {
    const NumberCase& c = GetParam();
    const TWholeNumber number = ReadWholeNumber(c.Text);
    EXPECT_EQ(number.IsNumber, c.IsNumber);
    EXPECT_EQ(number.Value, c.Value);
}

// Blanks around the number and a sign are accepted, but the rest must be digits to the end. The
// huge text stops at ten nines, which needs a type wider than 32 bits and is still far above 255,
// so a later range check refuses it.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumbers,
    testing::Values(NumberCase{"LeadingZero", "07", true, 7},
                    NumberCase{"BlanksAround", " 12 ", true, 12}, NumberCase{"Plus", "+3", true, 3},
                    NumberCase{"Minus", "-1", true, -1},
                    // Stops growing instead of wrapping into range.
                    NumberCase{"Huge", "99999999999999999999999", true, 9999999999LL},
                    NumberCase{"Empty", "", false, 0}, NumberCase{"SignAlone", "-", false, 0},
                    NumberCase{"Letters", "abc", false, 0},
                    NumberCase{"NumberThenLetter", "7a", false, 0},
                    NumberCase{"InnerBlank", "1 2", false, 0}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.Name; });

// Mentions is looked at only for refused cases. An empty one would match any refusal, so a case
// with Value -1 needs a real piece of the message.
struct FieldCase {
    const char* Name;
    F Field;
    TTagInput Input;
    const char* Text;
    int Value;            // -1: refused
    const char* Mentions; // in the refusal
};

class FieldReadings : public testing::TestWithParam<FieldCase> {};

// Only Track and Genre belong in this table: any other field would be sent to ReadGenre.
TEST_P(FieldReadings, ValueOrRefusal) {
    const FieldCase& c = GetParam();
    const TFieldReading read =
        c.Field == F::Track ? ReadTrack(c.Text, c.Input) : ReadGenre(c.Text, c.Input);
    if (c.Value < 0) {
        EXPECT_FALSE(read.Value);
        EXPECT_NE(read.Refusal.find(c.Mentions), std::string::npos) << read.Refusal;
    } else {
        // This must be an ASSERT, because the next line dereferences the value.
        ASSERT_TRUE(read.Value) << read.Refusal;
        EXPECT_EQ(int(*read.Value), c.Value);
        EXPECT_EQ(read.Refusal, "");
    }
}

// Track 32 is refused under both rules because its byte is a space, which reading a block takes
// for comment text; 31 and 33 show that only this one value is affected. Under Rows "17" is an
// unknown name and gives 255, while Options reads "007" as code 7.
INSTANTIATE_TEST_SUITE_P(
    TracksAndGenres, FieldReadings,
    testing::Values(FieldCase{"RowLeadingZero", F::Track, Rows, "07", 7, ""},
                    FieldCase{"RowLettersAreNoTrack", F::Track, Rows, "abc", 0, ""},
                    FieldCase{"RowEmptyIsNoTrack", F::Track, Rows, "", 0, ""},
                    FieldCase{"RowHighest", F::Track, Rows, "255", 255, ""},
                    FieldCase{"Row256", F::Track, Rows, "256", -1,
                              "\"256\" is not a track number from 0 to 255"},
                    FieldCase{"RowNegative", F::Track, Rows, "-1", -1, "0 to 255"},
                    FieldCase{"Row32", F::Track, Rows, " 32 ", -1,
                              "\"32\" cannot be stored as a track"},
                    FieldCase{"Row31", F::Track, Rows, "31", 31, ""},
                    FieldCase{"Row33", F::Track, Rows, "33", 33, ""},
                    FieldCase{"OptionLettersRefused", F::Track, Options, "7a", -1, "0 to 255"},
                    FieldCase{"OptionEmptyRefused", F::Track, Options, "", -1, "0 to 255"},
                    FieldCase{"Option32", F::Track, Options, "32", -1, "comment text"},
                    FieldCase{"OptionZero", F::Track, Options, "0", 0, ""},
                    // Genres.
                    FieldCase{"RowFirst", F::Genre, Rows, "Blues", 0, ""},
                    FieldCase{"RowLast", F::Genre, Rows, "Dance Hall", 125, ""},
                    // The rows take a name only as the table spells it.
                    FieldCase{"RowCaseCounts", F::Genre, Rows, "dance hall", 255, ""},
                    FieldCase{"RowCodeIsNoName", F::Genre, Rows, "17", 255, ""},
                    FieldCase{"RowEmpty", F::Genre, Rows, "", 255, ""},
                    FieldCase{"RowUnknown", F::Genre, Rows, "Polka Metal", 255, ""},
                    FieldCase{"OptionAnyCase", F::Genre, Options, "dance hall", 125, ""},
                    FieldCase{"OptionAmpersand", F::Genre, Options, "r&b", 14, ""},
                    FieldCase{"OptionCodeWithoutName", F::Genre, Options, "126", 126, ""},
                    FieldCase{"OptionLeadingZeros", F::Genre, Options, "007", 7, ""},
                    FieldCase{"OptionNoGenre", F::Genre, Options, "255", 255, ""},
                    FieldCase{"OptionCode256", F::Genre, Options, "256", -1, "0 to 255"},
                    FieldCase{"OptionUnknown", F::Genre, Options, "Polkadot", -1,
                              "\"Polkadot\" is neither a genre name nor a code"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.Name; });

// Other code finds a field's row by its enum value, so the table must keep the order of the enum.
// The second argument of TagFieldBytes says whether a track is stored: the comment then has 28
// bytes and otherwise 30. A track is no text and has no text bytes.
TEST(TagFields, TheTableMatchesTheBlockLayout) {
    for (std::size_t i = 0; i < TagFieldCount; ++i)
        EXPECT_EQ(TagFieldDefs[i].Field, F(i));
    EXPECT_EQ(TagFieldDef(F::Title).Row, TInfoRowId::irTitle);
    EXPECT_EQ(TagFieldDef(F::Comment).Row, TInfoRowId::irComment);
    EXPECT_EQ(TagFieldBytes(F::Year, true), 4u);
    EXPECT_EQ(TagFieldBytes(F::Comment, true), 28u);
    EXPECT_EQ(TagFieldBytes(F::Comment, false), 30u);
    EXPECT_EQ(TagFieldBytes(F::Track, false), 0u);
}

// Some cases hold two bad fields to fix the order of the checks: title, then track, then comment.
// The track has to be known before the comment, since it decides whether the comment has 28 or 30
// bytes.
TEST(TagFields, TheFirstFieldThatCannotBeStoredIsNamed) {
    const struct {
        const char* Name;
        TTagTexts Texts;
        TTagInput Input;
        F Field;
        const char* Mentions;
    } cases[] = {
        {"cyrillic artist", Texts({{F::Artist, "Мир"}}), Rows, F::Artist, "ISO-8859-1"},
        {"cyrillic comment", Texts({{F::Comment, "ok Ж"}}), Rows, F::Comment, "'Ж' (U+0416)"},
        {"track before comment", Texts({{F::Comment, "Ж"}, {F::Track, "300"}}), Rows, F::Track,
         "300"},
        {"title before track", Texts({{F::Title, "Ж"}, {F::Track, "300"}}), Rows, F::Title, "Ж"},
        {"unknown genre option", Texts({{F::Title, "ok"}, {F::Genre, "x"}}), Options, F::Genre,
         "\"x\""},
    };
    for (const auto& c : cases) {
        // The default code page is ISO-8859-1, which has no Cyrillic letters, so one such letter
        // is enough to refuse a text.
        const TTagReading reading = ReadTagTexts(c.Texts, TTagEncoding(), c.Input);
        EXPECT_FALSE(reading.Values) << c.Name;
        EXPECT_EQ(reading.RefusedField, c.Field) << c.Name;
        EXPECT_NE(reading.Refusal.find(c.Mentions), std::string::npos)
            << c.Name << ": " << reading.Refusal;
    }
}

// The record after applying texts to a file tagged with track `track`.
TAudioFileInfo Applied(const TTagTexts& texts, TTagInput input, std::uint8_t track,
                       const TTagEncoding& encoding = TTagEncoding()) {
    // No file is involved: the setters stand in for a tag already read, and every field set here
    // has a value that a test can find unchanged or replaced.
    TMPEGAudio audio;
    audio.SetTitle("Old title");
    audio.SetComment("Old comment");
    audio.SetGenre(17);
    audio.SetTrack(track);
    const TTagReading reading = ReadTagTexts(texts, encoding, input);
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns one. The check on the next line therefore has to guard the
    // dereference.
    EXPECT_TRUE(reading.Values) << reading.Refusal;
    if (reading.Values) ApplyTagValues(audio, *reading.Values);
    return audio.Info;
}

// What counts is the track after the change, not the one before. In "row track no number" the "x"
// reads as track 0 and replaces the file's 9, so all 30 characters stay; when no track text is
// given, the file's 9 remains and the comment is cut to 28.
TEST(TagFields, TheCommentGivesTwoBytesToTheTrackItEndsUpWith) {
    const std::string comment(30, 'c');
    // The track comes from the texts, or from the file when no text sets it.
    const struct {
        const char* Name;
        TTagTexts Texts;
        TTagInput Input;
        std::uint8_t FileTrack;
        std::size_t Kept;
        int Track;
    } cases[] = {
        {"row track set", Texts({{F::Comment, comment}, {F::Track, "4"}}), Rows, 9, 28, 4},
        {"row track no number", Texts({{F::Comment, comment}, {F::Track, "x"}}), Rows, 9, 30, 0},
        {"option with track 0", Texts({{F::Comment, comment}, {F::Track, "0"}}), Options, 9, 30, 0},
        {"option, file has a track", Texts({{F::Comment, comment}}), Options, 9, 28, 9},
        {"option, file has none", Texts({{F::Comment, comment}}), Options, 0, 30, 0},
    };
    for (const auto& c : cases) {
        const TAudioFileInfo info = Applied(c.Texts, c.Input, c.FileTrack);
        EXPECT_EQ(info.Comment.Str(), comment.substr(0, c.Kept)) << c.Name;
        EXPECT_EQ(int(info.Track), c.Track) << c.Name;
        // And the block on disk reads back the same.
        TAudioFileInfo back{};
        // Had the record kept 30 characters beside a track, the block would hold only 28 of them,
        // and the record would show something the file does not.
        ReadTagBlock(BuildTagBlock(info), back);
        EXPECT_EQ(back.Comment.Str(), info.Comment.Str()) << c.Name;
        EXPECT_EQ(back.Track, info.Track) << c.Name;
    }
}

// Genre and track have no text here, and Options would refuse an empty one, so this also shows
// that an unset field is not read as empty.
TEST(TagFields, OnlyGivenFieldsChange) {
    const TAudioFileInfo info = Applied(Texts({{F::Title, "New"}}), Options, 9);
    EXPECT_EQ(info.Title.Str(), "New");
    EXPECT_EQ(info.Comment.Str(), "Old comment");
    EXPECT_EQ(info.Genre, 17);
    EXPECT_EQ(info.Track, 9);
}

TEST(TagFields, TextsAreEncodedAndCutAtWholeCharacters) {
    // Seventeen two-byte characters in UTF-8 are 34 bytes: a 30-byte field
    // keeps fifteen of them, never half of the sixteenth.
    const std::string title = "ДДДДДДДДДДДДДДДДД";
    // The same title gives different results by code page: 34 bytes in UTF-8 are cut to 30, while
    // in windows-1251 its 17 letters take 17 bytes and all fit.
    TAudioFileInfo info =
        Applied(Texts({{F::Title, title}, {F::Year, "2024!"}}), Rows, 0, TTagEncoding("UTF-8"));
    EXPECT_EQ(info.Title.Str(), title.substr(0, 30));
    EXPECT_EQ(info.Year.Str(), "2024");
    info = Applied(Texts({{F::Title, title}}), Rows, 0, TTagEncoding("windows-1251"));
    EXPECT_EQ(info.Title.Str(), std::string(17, '\xC4'));

    // The fit check reports the cut that applying would make. Track 3 narrows the comment to 28,
    // so 29 characters lose one. The genre was not given and must not count as overlong.
    const auto fits =
        FitTagTexts(Texts({{F::Title, title}, {F::Comment, std::string(29, 'c')}, {F::Track, "3"}}),
                    TTagEncoding("UTF-8"), Rows);
    const TTagTextFit& fit = fits[static_cast<std::size_t>(F::Title)];
    EXPECT_TRUE(fit.Overlong());
    EXPECT_EQ(fit.Kept, 15u);
    EXPECT_EQ(fit.Characters, 17u);
    EXPECT_EQ(fits[static_cast<std::size_t>(F::Comment)].Kept, 28u);
    EXPECT_FALSE(fits[static_cast<std::size_t>(F::Genre)].Overlong());
}

// Past the 30 bytes no field holds, a text is only counted: a character
// there that the code page lacks refuses nothing, since no field keeps it,
// while text that is not UTF-8 is refused wherever it is.
TEST(TagFields, TextsAreEncodedOnlyAsFarAsAFieldReaches) {
    // When a text cannot be encoded, kept and characters are both expected to be 0, not the count
    // up to the bad character.
    struct Case {
        const char* name;
        std::string text;
        std::size_t capacity;
        bool encodable;
        std::size_t kept, characters;
    };
    const std::string thirty(30, 'a');
    // Encoding reaches 30 bytes whatever the capacity. So a letter right after 28 characters is
    // refused although a 28-byte comment would drop it, while the same letter after 30 is merely
    // counted: 30 + 5 = 35 characters. "Café" counts 4 bytes because the room is measured in the
    // code page, not in UTF-8.
    const Case cases[] = {
        {"Cyrillic past the title's 30 bytes", thirty + "Жанна", 30, true, 30, 35},
        {"Cyrillic past the comment's 28, within 30", std::string(28, 'a') + "Ж", 28, false, 0, 0},
        {"Cyrillic in the year's own 4 bytes", "19Ж9", 4, false, 0, 0},
        {"not UTF-8 past the room", thirty + "\xC0\xAF", 30, false, 0, 0},
        {"a whole text", "Café", 30, true, 4, 4},
    };
    for (const Case& c : cases) {
        const TTagTextFit fit = FitTagText(TTagEncoding(), c.text, c.capacity);
        EXPECT_EQ(fit.Encodable, c.encodable) << c.name << ": " << fit.Reason;
        EXPECT_EQ(fit.Kept, c.kept) << c.name;
        EXPECT_EQ(fit.Characters, c.characters) << c.name;
    }
    // What is read for a tag is what the check found.
    const TTagReading reading =
        ReadTagTexts(Texts({{F::Title, thirty + "Жанна"}}), TTagEncoding(), Options);
    ASSERT_TRUE(reading.Values) << reading.Refusal;
    // Bytes holds just the 30 that can be stored, yet Characters still counts all 35, so a caller
    // can tell that something was cut.
    const auto& title = reading.Values->Texts[static_cast<std::size_t>(F::Title)];
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Bytes, thirty);
    EXPECT_EQ(title->Characters, 35u);
}

// A text of 64 MB (a tag's title as a fill found it) is fitted and read
// within 64 MB more than the process holds, set by setrlimit in a child.
TEST(TagFields, ALongTextCostsWhatItsFieldHoldsNotItsLength) {
#ifdef KORVID_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so an address-space "
                    "limit cannot be set; the first pass runs this test";
#endif
    // The text is built before the child starts, so its 64 MB are already part of what the process
    // holds when the limit is set.
    const TTagTexts texts = Texts({{F::Title, std::string(64u << 20, 'A')}});
    const std::string& text = *texts[static_cast<std::size_t>(F::Title)];
    const fixtures::ChildOutcome outcome = fixtures::RunInChild([&] {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // The first number in statm is the total size of the process in pages. The allowance on
        // top equals the length of the text, so one further full copy would use it up, and an
        // encoder that converted the whole text first would fail.
        const rlim_t memory = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (64u << 20);
        const rlimit limit{memory, memory};
        if (setrlimit(RLIMIT_AS, &limit) != 0) return std::string("setrlimit failed");
        const TTagTextFit fit = FitTagText(TTagEncoding(), text, 30);
        if (fit.Kept != 30 || fit.Characters != text.size())
            return "kept " + std::to_string(fit.Kept) + " of " + std::to_string(fit.Characters);
        // Reading is tried as well as fitting, under the same limit, since it takes its own path
        // through the text and also has to store the result.
        const TTagReading reading = ReadTagTexts(texts, TTagEncoding(), Options);
        if (!reading.Values) return "refused: " + reading.Refusal;
        return std::string();
    });
    // Ran is checked first, because an empty message stands for success and would say nothing
    // about a child that did not finish.
    ASSERT_TRUE(outcome.Ran) << outcome.Message;
    EXPECT_EQ(outcome.Message, "");
}

} // namespace

// Whether a file's ID3v1 and ID3v2 tags say the same, field by field, after
// the rules of the ID3v1 tag: its code page and its fields' bytes.

#include "editor/tagpair/TagAgreement.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using A = TFieldAgreement;
using F = TTagField;

// Lets a failed comparison print words instead of numbers. A new enumerator needs a case here:
// without one it becomes "?", and two such values would compare as equal.
const char* Name(A agreement) {
    switch (agreement) {
    case A::Same:
        return "Same";
    case A::Cut:
        return "Cut";
    case A::Transliterated:
        return "Transliterated";
    case A::Unheld:
        return "Unheld";
    case A::Differs:
        return "Differs";
    case A::OnlyId3v1:
        return "OnlyId3v1";
    case A::OnlyId3v2:
        return "OnlyId3v2";
    case A::Unholdable:
        return "Unholdable";
    }
    return "?";
}

// A stand-in for ICU's ASCII rules, enough for the texts below.
std::string FakeAscii(std::string_view utf8) {
    // The transparent std::less<> lets find take the string_view as it is, without building a
    // std::string first. A text not in the map comes back unchanged, as plain ASCII would.
    static const std::map<std::string, std::string, std::less<>> forms = {
        {"Жанна", "Zhanna"}, {"Motörhead", "Motorhead"}};
    const auto found = forms.find(utf8);
    return found == forms.end() ? std::string(utf8) : found->second;
}

// The tag counts as present even when the text is empty, so an empty text means an ID3v2 tag that
// lacks this field, not a file without the tag.
TId3v2Fields Id3v2With(F field, const std::string& text) {
    TId3v2Fields fields;
    fields.HasTag = true;
    fields.Version = 4;
    if (!text.empty()) At(fields.Fields, field) = text;
    return fields;
}

// Each case fills one field in both tags and checks the verdict, the text ID3v1 could hold, the
// reason, and whether the pair counts as a disagreement.
TEST(TagAgreement, EachFieldAfterTheRulesOfTheID3v1Tag) {
    const TTagEncoding latin1("ISO-8859-1");
    const TTagEncoding gbk("GBK");
    const std::string chase = "The Chase Is Better Than the Cat";
    // GBK takes two bytes for each of these characters, so 15 of them fill the 30 bytes of a title
    // exactly and the 16th is cut. In UTF-8 each takes three bytes, which is why a case below
    // drops one character by removing 3 bytes.
    const std::string han16 = "一二三四五六七八九十一二三四五六"; // 16 characters, 32 bytes in GBK
    const std::string han15 = "一二三四五六七八九十一二三四五";
    const std::string comment30 = "abcdefghijklmnopqrstuvwxyz1234";
    struct Case {
        const char* Name;
        F Field;
        std::string Id3v1, Id3v2;
        A Expected;
        // The ID3v2 text as the ID3v1 field would keep it. It stays empty for a track or a genre
        // that differs, and the check below expects it empty there.
        std::string Held = {};
        const TTagEncoding* Encoding = nullptr;
        std::string Track = {}; // both tags' track, for the comment's room
    };
    // The limits are met from both sides. A 30-byte comment is cut to 28 beside a track, so 28
    // bytes are a cut there and a difference without one. In the case with two blanks before
    // "Cat", the 30-byte cut ends in those blanks; they go, and 28 bytes remain.
    const Case cases[] = {
        {"the same", F::Title, "Song", "Song", A::Same},
        {"neither has one", F::Title, "", "", A::Same},
        {"blanks around", F::Artist, "Band", "  Band ", A::Same},
        {"the first 30 bytes", F::Title, chase.substr(0, 30), chase, A::Cut, chase.substr(0, 30)},
        {"a blank where the cut falls goes", F::Album, "The Chase Is Better Than the",
         "The Chase Is Better Than the  Cat", A::Cut, "The Chase Is Better Than the"},
        {"cut at a whole character of the code page", F::Title, han15, han16, A::Cut, han15, &gbk},
        {"one character short of that", F::Title, han15.substr(0, han15.size() - 3), han16,
         A::Differs, han15, &gbk},
        {"a comment beside a track keeps 28 bytes", F::Comment, comment30.substr(0, 28), comment30,
         A::Cut, comment30.substr(0, 28), nullptr, "5"},
        {"without a track it keeps 30", F::Comment, comment30.substr(0, 28), comment30, A::Differs,
         comment30},
        {"a row typed past its field compares as saved", F::Title, chase + " and Dog", chase,
         A::Cut, chase.substr(0, 30)},
        {"another text", F::Title, "Old", "New", A::Differs, "New"},
        {"another case", F::Title, "song", "Song", A::Differs, "Song"},
        {"only ID3v2 has one", F::Album, "", "Album", A::OnlyId3v2, "Album"},
        {"only ID3v1 has one", F::Comment, "Ripped by me", "", A::OnlyId3v1},
        {"the code page cannot hold it, ID3v1 holds none", F::Artist, "", "Жанна", A::Unheld},
        {"the code page cannot hold it, ID3v1 holds another", F::Artist, "Anna", "Жанна",
         A::Unholdable},
        {"its ASCII form", F::Artist, "Zhanna", "Жанна", A::Transliterated, "Zhanna"},
        {"an ASCII form of a text the code page holds", F::Artist, "Motorhead", "Motörhead",
         A::Transliterated, "Motorhead"},
        {"the year", F::Year, "1984", "1984", A::Same},
        {"another year", F::Year, "1984", "1983", A::Differs, "1983"},
        {"a track", F::Track, "5", "5", A::Same},
        {"a track with a leading zero", F::Track, "5", "05", A::Same},
        {"track 0 is none", F::Track, "", "0", A::Same},
        {"another track", F::Track, "3", "4", A::Differs},
        {"a track only ID3v2 has", F::Track, "", "7", A::OnlyId3v2},
        {"a track only ID3v1 has", F::Track, "3", "", A::OnlyId3v1},
        {"a track ID3v1 cannot hold, none held", F::Track, "", "300", A::Unheld},
        {"a track ID3v1 cannot hold, another held", F::Track, "3", "A1", A::Unholdable},
        {"a genre", F::Genre, "Rock", "Rock", A::Same},
        {"another genre", F::Genre, "Rock", "Jazz", A::Differs},
        {"a genre only ID3v2 has", F::Genre, "", "Jazz", A::OnlyId3v2},
        {"a genre the table lacks, none held", F::Genre, "", "Synthwave", A::Unheld},
        {"a genre the table lacks, another held", F::Genre, "Rock", "Synthwave", A::Unholdable},
    };
    for (const Case& c : cases) {
        TTagTexts id3v1;
        At(id3v1, c.Field) = c.Id3v1;
        TId3v2Fields id3v2 = Id3v2With(c.Field, c.Id3v2);
        // Both tags agree on the track.
        if (!c.Track.empty()) At(id3v1, F::Track) = At(id3v2.Fields, F::Track) = c.Track;
        const TTagComparison comparison =
            CompareTags(id3v1, id3v2, c.Encoding ? *c.Encoding : latin1, FakeAscii);
        EXPECT_TRUE(comparison.Compared) << c.Name;
        const TFieldComparison& field = At(comparison.Fields, c.Field);
        EXPECT_STREQ(Name(field.Agreement), Name(c.Expected)) << c.Name;
        // These are the verdicts in which ID3v1 holds some text and could hold a form of the ID3v2
        // one, so the form it would hold is checked here.
        if (c.Expected == A::Cut || c.Expected == A::Differs || c.Expected == A::Transliterated) {
            EXPECT_EQ(field.Held, c.Held) << c.Name;
        }
        const bool unholdable = c.Expected == A::Unheld || c.Expected == A::Unholdable;
        // A reason is given exactly when the ID3v1 tag cannot hold the ID3v2 value, whether its
        // own field is empty or holds something else.
        EXPECT_EQ(field.Reason.empty(), !unholdable) << c.Name << ": " << field.Reason;
        // Apart from the tested field only an equal track is ever set, so the verdict on the whole
        // pair must be that of the one field.
        EXPECT_EQ(comparison.Disagree(), field.Differs()) << c.Name;
        // Relies on the order of the enumerators: Differs and those after it count as a
        // disagreement, those before it do not. Moving one across that border changes what is
        // expected here.
        EXPECT_EQ(field.Differs(), c.Expected >= A::Differs) << c.Name;
    }
}

TEST(TagAgreement, TheReasonNamesWhatTheID3v1TagLacks) {
    const TTagEncoding latin1("ISO-8859-1");
    TTagTexts id3v1;
    // The reason is returned by value, because the comparison it is taken from is a temporary that
    // ends with the statement. No ASCII rule is passed, and the ID3v1 side stays empty, so the
    // value being unholdable is all there is to report.
    const auto reason = [&](F field, const std::string& text) {
        return At(CompareTags(id3v1, Id3v2With(field, text), latin1).Fields, field).Reason;
    };
    EXPECT_EQ(reason(F::Title, "Жанна"),
              "the code page ISO-8859-1 cannot hold the character 'Ж' (U+0416)");
    EXPECT_EQ(reason(F::Genre, "Synthwave"), "the ID3v1 genre table has no genre of that name");
    // 32 lies within 1 to 255 and is refused all the same: as a byte it is a blank, which in that
    // place reads as comment text.
    EXPECT_EQ(reason(F::Track, "32"),
              "the ID3v1 tag holds a track number from 1 to 255, but not 32");
}

TEST(TagAgreement, NothingIsComparedWithoutAnID3v2TagToReadFrom) {
    const TTagEncoding latin1;
    TTagTexts id3v1;
    At(id3v1, F::Title) = "Song";
    TId3v2Fields none;
    // This one has a tag, but its error says that the tag could not be read. Either condition
    // alone, no tag or an error, must stop the comparison, or the ID3v1 title would wrongly count
    // as one that only ID3v1 has.
    TId3v2Fields unreadable = Id3v2With(F::Title, "");
    unreadable.Error = "its ID3v2 frames inflate to more than 4 MB";
    for (const TId3v2Fields& id3v2 : {none, unreadable}) {
        const TTagComparison comparison = CompareTags(id3v1, id3v2, latin1);
        EXPECT_FALSE(comparison.Compared);
        EXPECT_FALSE(comparison.Disagree());
    }
    // An ID3v2 tag without a title against an ID3v1 title is a difference.
    EXPECT_TRUE(CompareTags(id3v1, Id3v2With(F::Artist, ""), latin1).Disagree());
}

} // namespace

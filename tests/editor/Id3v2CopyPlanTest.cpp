// Which frames a copy of the ID3v1 tag into the ID3v2 tag changes: an
// ID3v1 field that only says less of what the ID3v2 frame says (cut to its
// bytes, in ASCII, the year of a date, the number of a track, the genre by
// its code) leaves the longer frame alone; an empty field changes nothing.

#include "editor/batch/Id3v2CopyPlan.h"

#include <gtest/gtest.h>

namespace {

// HasTag is set so that a plan starts from a tag that exists; the case of a file without one puts
// a default TId3v2Tag in its place.
TId3v2Tag V2(int version = 4) {
    TId3v2Tag tag;
    tag.HasTag = true;
    tag.Version = version;
    return tag;
}

// A block that is there but holds nothing yet. Without HasTag the plan ends in an error, as
// SaysWhatItCannotCopy checks with a default TBlockFields.
TBlockFields V1() {
    TBlockFields fields;
    fields.HasTag = true;
    return fields;
}

// The plan's changes as one line, "TIT2:'old'>'new'|...".
std::string Line(const TId3v2CopyPlan& plan) {
    // Stays empty when the plan has no changes, which is what the cases that keep the ID3v2 frames
    // expect.
    std::string line;
    for (const TId3v2FrameChange& change : plan.Changes)
        line += (line.empty() ? "" : "|") + change.FrameId + ":'" + change.Old + "'>'" +
                change.New + "'";
    return line;
}

// A transliteration for the tests: the few letters they use.
std::string Ascii(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        // The four letters take two bytes each in UTF-8, so each branch steps i once more;
        // otherwise the second byte would reach the last branch and be copied. "Motörhead" gives
        // "Motorhead", "Жанна" gives "Zhanna".
        if (rest.rfind("ö", 0) == 0) {
            out += 'o';
            ++i;
        } else if (rest.rfind("Ж", 0) == 0) {
            out += "Zh";
            ++i;
        } else if (rest.rfind("а", 0) == 0 || rest.rfind("н", 0) == 0) {
            out += rest.rfind("а", 0) == 0 ? 'a' : 'n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// 43 bytes; its first 30 are "A Title That Runs On Well Past", which end in a letter, so the blank
// at a cut is left to a case of its own.
const std::string Long = "A Title That Runs On Well Past Thirty Bytes";

struct Case {
    const char* name;
    TId3v2Tag v2;
    TBlockFields v1;
    std::string line;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Each case starts from a fresh tag and block, and its two functions fill in only what matters
    // to it. The version comes last because a single case, the year in v2.3, needs another than 4.
    auto add = [&](const char* name, auto v2Fill, auto v1Fill, std::string line, int version = 4) {
        TId3v2Tag v2 = V2(version);
        TBlockFields v1 = V1();
        v2Fill(v2);
        v1Fill(v1);
        cases.push_back({name, v2, v1, std::move(line)});
    };
    add(
        "a title cut to 30 bytes keeps the whole one", [](TId3v2Tag& t) { t.Title = Long; },
        [](TBlockFields& f) { f.Title = Long.substr(0, 30); }, "");
    // Cut at 30 bytes, the ID3v2 title still ends in a blank while the block's has 29 bytes, so
    // the two match only if the blank at the cut is dropped too.
    add(
        "a cut that ends in a blank, trimmed as the block reads it",
        // 29 characters and a blank at the 30th byte
        [](TId3v2Tag& t) { t.Title = "Twenty-nine characters, right and more"; },
        [](TBlockFields& f) { f.Title = "Twenty-nine characters, right"; }, "");
    add(
        "an ASCII form keeps the Unicode one", [](TId3v2Tag& t) { t.Artist = "Motörhead"; },
        [](TBlockFields& f) { f.Artist = "Motorhead"; }, "");
    add(
        "an ASCII form of a text the code page lacks", [](TId3v2Tag& t) { t.Artist = "Жанна"; },
        [](TBlockFields& f) { f.Artist = "Zhanna"; }, "");
    add(
        "another text replaces", [](TId3v2Tag& t) { t.Title = Long; },
        [](TBlockFields& f) { f.Title = "Something Else"; },
        "TIT2:'" + Long + "'>'Something Else'");
    add(
        "a text in the code page comes out in Unicode", [](TId3v2Tag&) {},
        [](TBlockFields& f) { f.Album = "Caf\xE9"; }, "TALB:''>'Café'");
    add(
        "empty fields change nothing",
        [](TId3v2Tag& t) {
            t.Title = "Kept";
            t.Year = 1999;
            t.Track = "4";
            t.Genres = {"Jazz"};
        },
        [](TBlockFields& f) {
            // A number cannot be empty as a text can: NoGenre and track 0 stand for a field that
            // says nothing.
            f.Genre = NoGenre;
            f.Track = 0;
        },
        "");
    add(
        "the year of a date", [](TId3v2Tag& t) { t.Year = 1999; },
        [](TBlockFields& f) { f.Year = "1999"; }, "");
    add(
        "another year, TDRC in v2.4", [](TId3v2Tag& t) { t.Year = 1999; },
        [](TBlockFields& f) { f.Year = "2001"; }, "TDRC:'1999'>'2001'");
    // The tag has no year, and the old value is expected as an empty text, not as a zero.
    add(
        "another year, TYER in v2.3", [](TId3v2Tag&) {}, [](TBlockFields& f) { f.Year = "2001"; },
        "TYER:''>'2001'", 3);
    add(
        "the track's number with a total", [](TId3v2Tag& t) { t.Track = "03/12"; },
        [](TBlockFields& f) { f.Track = 3; }, "");
    // Only the number before the slash is replaced: 3 over "5/12" gives "3/12", since the ID3v1
    // field has no total to offer.
    add(
        "another track keeps the total", [](TId3v2Tag& t) { t.Track = "5/12"; },
        [](TBlockFields& f) { f.Track = 3; }, "TRCK:'5/12'>'3/12'");
    add(
        "the genre by its code in v2.3 style", [](TId3v2Tag& t) { t.Genres = {"(17)"}; },
        [](TBlockFields& f) { f.Genre = 17; }, "");
    add(
        "the genre by name in another case", [](TId3v2Tag& t) { t.Genres = {"rock"}; },
        [](TBlockFields& f) { f.Genre = 17; }, "");
    add(
        "another genre by its name", [](TId3v2Tag& t) { t.Genres = {"Rock"}; },
        [](TBlockFields& f) { f.Genre = 8; }, "TCON:'Rock'>'Jazz'");
    // ID3v1.1 takes the last two of the comment's 30 bytes for a zero and the track number, so
    // beside a track the cut falls at 28 bytes, here after "Hammers".
    add(
        "a comment cut to 28 bytes beside a track",
        [](TId3v2Tag& t) {
            t.Comment = "Recorded live at the Hammersmith Odeon";
            t.Track = "1";
        },
        [](TBlockFields& f) {
            f.Comment = "Recorded live at the Hammers";
            f.Track = 1;
        },
        "");
    // The year is expected as TYER, so a tag made anew is planned as v2.3. Genre 0 is a genre of
    // its own, Blues, and must not be taken for an empty field.
    add(
        "a file without an ID3v2 tag gets all it has", [](TId3v2Tag& t) { t = TId3v2Tag{}; },
        [](TBlockFields& f) {
            f.Title = "T";
            f.Artist = "A";
            f.Album = "B";
            f.Year = "1987";
            f.Comment = "C";
            f.Genre = 0;
            f.Track = 2;
        },
        "TIT2:''>'T'|TPE1:''>'A'|TALB:''>'B'|TYER:''>'1987'|TRCK:''>'2'|TCON:''>'Blues'|COMM:''>'"
        "C'");
    return cases;
}

TEST(Id3v2CopyPlan, ChangesTheFramesWhoseFieldsSayMoreOrOtherwise) {
    const TTagEncoding encoding;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const TId3v2CopyPlan plan = PlanId3v2Copy(c.v2, c.v1, encoding, Ascii);
        // Checked beside the line because a refused plan could have no changes either and would
        // pass for one that keeps everything.
        EXPECT_EQ(plan.Error, "");
        EXPECT_EQ(Line(plan), c.line);
    }
}

TEST(Id3v2CopyPlan, WithoutTheTransliterationAnAsciiFormReplaces) {
    TId3v2Tag v2 = V2();
    v2.Artist = "Motörhead";
    TBlockFields v1 = V1();
    v1.Artist = "Motorhead";
    // An empty rule leaves nothing to tie "Motorhead" to "Motörhead": it is neither the same text
    // nor a cut of it, so it counts as another artist.
    EXPECT_EQ(Line(PlanId3v2Copy(v2, v1, TTagEncoding(), {})), "TPE1:'Motörhead'>'Motorhead'");
}

TEST(Id3v2CopyPlan, TextsComeFromTheTagsCodePage) {
    TBlockFields v1 = V1();
    v1.Title = "\xC6\xE0\xED\xED\xE0"; // windows-1251
    EXPECT_EQ(Line(PlanId3v2Copy(V2(), v1, TTagEncoding("WINDOWS-1251"), Ascii)),
              "TIT2:''>'Жанна'");
}

TEST(Id3v2CopyPlan, SaysWhatItCannotCopy) {
    TBlockFields v1 = V1();
    v1.Year = "19xx";
    v1.Genre = 200;
    // A field that cannot be turned into a frame becomes a note, not an error and not a change, so
    // the other fields of the same tag could still be copied.
    const TId3v2CopyPlan plan = PlanId3v2Copy(V2(), v1, TTagEncoding(), Ascii);
    EXPECT_EQ(Line(plan), "");
    ASSERT_EQ(plan.Notes.size(), 2u);
    EXPECT_EQ(plan.Notes[0], "Year: '19xx' is not a year");
    EXPECT_EQ(plan.Notes[1], "Genre: the genre code 200 has no name");

    TBlockFields none;
    EXPECT_EQ(PlanId3v2Copy(V2(), none, TTagEncoding(), Ascii).Error,
              "it has no ID3v1 tag to copy");
    // The reason the ID3v2 tag could not be read is handed on word for word, although the ID3v1
    // tag is there to copy.
    TId3v2Tag unreadable = V2();
    unreadable.Error = "its ID3v2 frames inflate to more than 4 MB";
    EXPECT_EQ(PlanId3v2Copy(unreadable, V1(), TTagEncoding(), Ascii).Error, unreadable.Error);
}

} // namespace

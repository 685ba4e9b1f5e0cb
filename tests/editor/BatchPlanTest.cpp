/*
 * Covers how a batch row is read from a file, how its cells are checked against what a tag can
 * store, and how a case rule changes them. ReadBatchRow fills a row's old values and the file's
 * end. CheckBatchRow then combines the old values with the set cells into new values, a mark for
 * each cell, an error for the row and a flag that says whether there is anything to write. An
 * unset cell keeps the file's value, while an empty genre or track cell clears it. Some tests
 * build their rows in memory, others read real files from a temporary folder.
 */
#include "editor/batch/BatchPlan.h"

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "editor/batch/BatchCase.h"

#include <gtest/gtest.h>

namespace {

using F = TTagField;

using TCells = std::vector<std::pair<F, std::string>>;

// Cells(F::Title, "a", F::Track, "7"): the cells a row sets.
TCells Cells() {
    // Ends the recursion of the template below. It has to be declared first: a call without
    // arguments gives argument-dependent lookup nothing to search, so the template finds only what
    // stands above it.
    return {};
}
template <typename... Rest> TCells Cells(F field, std::string text, Rest... rest) {
    TCells cells = Cells(rest...);
    // The later pairs are already in the list, so inserting at the front keeps the order of the
    // call: Title, then Track, for the example above.
    cells.insert(cells.begin(), {field, std::move(text)});
    return cells;
}

// The count constructor of std::string repeats a single byte, and "é" takes two in UTF-8, so whole
// copies are appended instead: 16 of them make 32 bytes.
std::string Repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// Album and Year stay at their defaults. Track 5 matters to the comment cases, since a stored
// track takes two of the comment's 30 bytes, and genre 17 is what the name "rock" must come to for
// a row to count as unchanged.
TBlockFields TaggedValues() {
    TBlockFields old;
    old.HasTag = true;
    old.Title = "Old Title";
    old.Artist = "Old Artist";
    old.Comment = "old comment";
    old.Genre = 17;
    old.Track = 5;
    return old;
}

TEST(BatchPlan, CellsAreCheckedAgainstTheTagBeforeWriting) {
    const std::string thirty(30, 'c');
    struct Case {
        const char* name;
        TCells cells;
        F field;            // the cell looked at
        TCellMark mark;     // its mark
        std::string reason; // a part of its reason
        std::string stored; // the field's bytes after the write (text fields)
        std::string error;  // the start of the row's error; empty: the row is written
        bool changes = true;
        std::string codePage = "ISO-8859-1";
        bool tagged = true;
    };
    // The field looked at need not be the one that decides whether the row changes: with genre
    // "Vaporwave" and title "New", the genre cell gets the mark while the title makes the row
    // worth writing.
    const Case cases[] = {
        {"a long title is cut to 30", Cells(F::Title, std::string(35, 'x')), F::Title,
         TCellMark::Cut, "keeps 30 of 35 characters", std::string(30, 'x'), ""},
        // The field that does not fit stays; the row's other cells are written.
        {"a character the code page lacks keeps its field",
         Cells(F::Title, "Жанна", F::Artist, "N"), F::Title, TCellMark::Unencodable, "ISO-8859-1",
         "Old Title", ""},
        {"a row whose only cell does not fit has nothing to write", Cells(F::Title, "Жанна"),
         F::Title, TCellMark::Unencodable, "ISO-8859-1", "Old Title", "", false},
        {"the same text in a code page that has it", Cells(F::Title, "Жанна"), F::Title,
         TCellMark::None, "", "\xC6\xE0\xED\xED\xE0", "", true, "WINDOWS-1251"},
        // 16 two-byte characters are 32 bytes: the field keeps 15 whole.
        {"multi-byte characters are cut whole", Cells(F::Title, Repeat("é", 16)), F::Title,
         TCellMark::Cut, "keeps 15 of 16", Repeat("é", 15), "", true, "UTF-8"},
        {"a track leaves the comment 28 bytes", Cells(F::Comment, thirty), F::Comment,
         TCellMark::Cut, "keeps 28 of 30", std::string(28, 'c'), ""},
        {"clearing the track gives the comment all 30", Cells(F::Comment, thirty, F::Track, ""),
         F::Comment, TCellMark::None, "", thirty, ""},
        {"a year keeps 4 characters", Cells(F::Year, "19999"), F::Year, TCellMark::Cut,
         "keeps 4 of 5", "1999", ""},
        {"an unknown genre is marked and the row still written",
         Cells(F::Genre, "Vaporwave", F::Title, "New"), F::Genre, TCellMark::UnknownGenre,
         "not a genre", "", ""},
        {"track 32 would read back as no track", Cells(F::Track, "32"), F::Track,
         TCellMark::BadTrack, "cannot be stored as a track", "", "Track: ", false},
        {"a track past 255", Cells(F::Track, "256"), F::Track, TCellMark::BadTrack, "from 0 to 255",
         "", "Track: ", false},
        {"a track that is no number", Cells(F::Track, "3/12"), F::Track, TCellMark::BadTrack,
         "\"3/12\"", "", "Track: ", false},
        {"the same text is no change",
         Cells(F::Title, "Old Title", F::Genre, "rock", F::Track, "005"), F::Title, TCellMark::None,
         "", "Old Title", "", false},
        {"a file without a tag changes with any cell set", Cells(F::Title, ""), F::Title,
         TCellMark::None, "", "", "", true, "ISO-8859-1", false},
        {"an unknown genre alone gives an untagged file nothing to write",
         Cells(F::Genre, "Vaporwave"), F::Genre, TCellMark::UnknownGenre, "", "", "", false,
         "ISO-8859-1", false},
    };
    for (const Case& c : cases) {
        const TTagEncoding encoding(c.codePage);
        TBatchRow row;
        // Without this the old values stay at their defaults, as for a file with no tag. There
        // even an empty title is a change, because writing it adds a tag.
        if (c.tagged) row.Old = TaggedValues();
        for (const auto& [field, text] : c.cells)
            At(row.Cells, field) = text;
        const TRowCheck check = CheckBatchRow(row, encoding);
        const TCellCheck& cell = At(check.Cells, c.field);
        EXPECT_EQ(cell.Mark, c.mark) << c.name << ": " << cell.Reason;
        // An empty expected text is found at position 0 of any string, so the cases that give no
        // reason pass here whatever the cell says.
        EXPECT_NE(cell.Reason.find(c.reason), std::string::npos) << c.name << ": " << cell.Reason;
        // rfind with position 0 matches at the start only, so "Track: " fixes the column that
        // failed and leaves the rest of the wording open.
        if (c.error.empty())
            EXPECT_EQ(check.Error, "") << c.name;
        else
            EXPECT_EQ(check.Error.rfind(c.error, 0), 0u) << c.name << ": " << check.Error;
        EXPECT_EQ(check.Changes, c.changes) << c.name;
        // Genre and track have no text to compare, so their cases get a null pointer and skip the
        // check below.
        const std::string* stored = c.field == F::Title     ? &check.New.Title
                                    : c.field == F::Comment ? &check.New.Comment
                                    : c.field == F::Year    ? &check.New.Year
                                                            : nullptr;
        if (stored) {
            EXPECT_EQ(*stored, c.stored) << c.name;
        }
    }
}

TEST(BatchPlan, GenreAndTrackCellsSetCodes) {
    const TTagEncoding encoding;
    TBatchRow row;
    row.Old = TaggedValues();
    // The blanks around the name are passed over, and the leading zero of "07" below does not
    // change the number.
    At(row.Cells, F::Genre) = " hip-hop ";
    At(row.Cells, F::Track) = "07";
    TRowCheck check = CheckBatchRow(row, encoding);
    EXPECT_EQ(check.New.Genre, 7);
    EXPECT_EQ(check.New.Track, 7);

    // An empty cell is still a set cell: it replaces genre 17 and track 5 with NoGenre and 0,
    // where an unset cell would have kept them.
    At(row.Cells, F::Genre) = "";
    At(row.Cells, F::Track) = "";
    check = CheckBatchRow(row, encoding);
    EXPECT_EQ(check.New.Genre, NoGenre);
    EXPECT_EQ(check.New.Track, 0);

    // A code is a genre too, as on the command line.
    At(row.Cells, F::Genre) = "40";
    EXPECT_EQ(CheckBatchRow(row, encoding).New.Genre, 40);

    // An unknown name leaves the file's genre.
    At(row.Cells, F::Genre) = "Vaporwave";
    EXPECT_EQ(CheckBatchRow(row, encoding).New.Genre, 17);
}

// The title cell alone would count as a change. The read error has to win, because nothing was
// read from the file that a write could be checked against.
TEST(BatchPlan, ARowThatCannotBeReadIsNeverWritten) {
    TBatchRow row;
    row.ReadError = "no MPEG audio found";
    At(row.Cells, F::Title) = "New";
    const TRowCheck check = CheckBatchRow(row, TTagEncoding());
    EXPECT_EQ(check.Error, "no MPEG audio found");
    EXPECT_FALSE(check.Changes);
}

TEST(BatchPlan, ReadsFilesThroughTheAnalysis) {
    fixtures::TempFolder folder;
    const fixtures::Bytes audio = fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 10);
    // The \xE9 bytes are "é" in ISO-8859-1, so the title comes back as UTF-8 "Télé" only if the
    // row is decoded by the code page.
    const std::string tagged = folder.Write(
        "tagged.mp3",
        fixtures::Concat({audio, fixtures::TagBlock(fixtures::TrackTag(
                                     "T\xE9l\xE9", "Artist", "Album", "2001", "c", 9, 8))}));
    const std::string plain = folder.Write("plain.mp3", audio);
    const std::string text = folder.Write("notes.txt", fixtures::Filler(4000));

    const TTagEncoding encoding;
    const TBatchRow row = ReadBatchRow(tagged, 2048);
    EXPECT_EQ(row.ReadError, "");
    EXPECT_TRUE(row.Old.HasTag);
    EXPECT_EQ(CellText(row, F::Title, encoding), "Télé");
    EXPECT_EQ(CellText(row, F::Genre, encoding), "Jazz");
    EXPECT_EQ(CellText(row, F::Track, encoding), "9");
    // The size is that of the whole file, the audio plus the 128 bytes of the tag block.
    EXPECT_EQ(row.End.Identity.Size, static_cast<std::int64_t>(audio.size() + 128));

    const TBatchRow untagged = ReadBatchRow(plain, 2048);
    EXPECT_EQ(untagged.ReadError, "");
    EXPECT_FALSE(untagged.Old.HasTag);
    // A missing genre or track shows as empty text, not as the code or the 0 that stands for it.
    EXPECT_EQ(CellText(untagged, F::Genre, encoding), "");
    EXPECT_EQ(CellText(untagged, F::Track, encoding), "");

    // Both a file without MPEG audio and a path that does not exist end as a ReadError in the row,
    // not as an exception.
    EXPECT_NE(ReadBatchRow(text, 2048).ReadError, "");
    EXPECT_NE(ReadBatchRow(folder.Path("missing.mp3"), 2048).ReadError, "");
}

// A row takes the file's end from the analysis' own read: it must be what
// reading the end afterwards finds, since the writer compares the two under
// the lock and refuses a file whose end differs.
TEST(BatchPlan, ARowKeepsTheEndTheFileHas) {
    fixtures::TempFolder folder;
    const fixtures::Bytes block =
        fixtures::TagBlock(fixtures::TrackTag("T", "A", "B", "2001", "c", 9, 8));
    const struct {
        const char* Name;
        fixtures::Bytes Bytes;
        bool Tagged;
    } files[] = {
        {"short tagged", fixtures::Concat({fixtures::ConstantRateAudio({}, 3), block}), true},
        {"long tagged", fixtures::Concat({fixtures::ConstantRateAudio({}, 60), block}), true},
        {"short plain", fixtures::ConstantRateAudio({}, 3), false},
        {"long plain", fixtures::ConstantRateAudio({}, 60), false},
        {"after an ID3v2 tag",
         fixtures::Concat({fixtures::ID3v2Tag(9000), fixtures::ConstantRateAudio({}, 4), block}),
         true},
    };
    for (const auto& file : files) {
        const std::string path = folder.Write(std::string(file.Name) + ".mp3", file.Bytes);
        const TBatchRow row = ReadBatchRow(path, 2048);
        const TFileEnd end = ReadFileEnd(path);
        ASSERT_EQ(row.ReadError, "") << file.Name;
        EXPECT_EQ(row.End.Identity, end.Identity) << file.Name;
        EXPECT_EQ(row.End.HasBlock, end.HasBlock) << file.Name;
        EXPECT_TRUE(row.End.Block == end.Block) << file.Name;
        // Two reads could agree and both be wrong, so the result is also held against what the
        // test wrote.
        EXPECT_EQ(row.End.HasBlock, file.Tagged) << file.Name;
    }
}

TEST(BatchPlan, CaseRulesSetOnlyTheCellsTheyChange) {
    const TTagEncoding encoding;
    TBatchRow row;
    row.Old = TaggedValues();
    At(row.Cells, F::Artist) = "new artist";
    // A set cell is the starting text, otherwise the file's value is: Artist goes from "new
    // artist" to "NEW ARTIST" and "Old Artist" plays no part, while Title starts from "Old Title".
    // The rule is used without a null check because "upper" is a known name; an unknown one gives
    // null.
    ChangeCells(row, {F::Title, F::Artist, F::Album}, FindCaseRule("upper")->Apply, encoding);
    EXPECT_EQ(At(row.Cells, F::Title), "OLD TITLE");
    EXPECT_EQ(At(row.Cells, F::Artist), "NEW ARTIST");
    // The album is empty; upper case leaves it so, and the cell stays unset.
    EXPECT_FALSE(At(row.Cells, F::Album));
}

} // namespace

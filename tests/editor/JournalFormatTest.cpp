#include "editor/journal/JournalFormat.h"

#include <gtest/gtest.h>

namespace {

TFileSnapshot Identity(std::uint64_t inode, std::int64_t size, std::int64_t seconds) {
    TFileSnapshot id;
    id.Device = 0x801;
    id.Inode = inode;
    id.Size = size;
    id.Modified = {seconds, 123456789};
    return id;
}

TTagBlock Block(char title) {
    TTagBlock block{};
    block[0] = 'T', block[1] = 'A', block[2] = 'G', block[3] = static_cast<unsigned char>(title);
    block[127] = 0xFF;
    return block;
}

// Three shapes of entry: a tag replaced, a tag added where there was none, and a rename without
// tag blocks. Their order matters, as WholeBatch refers to them by index.
std::vector<TJournalEntry> Entries() {
    TJournalEntry retagged;
    retagged.Path = "/music/a.mp3";
    retagged.Before = Identity(11, 5000, 1700000000);
    retagged.WritesTag = true;
    retagged.OldHasBlock = true;
    retagged.OldBlock = Block('o');
    retagged.NewHasBlock = true;
    retagged.NewBlock = Block('n');
    TJournalEntry firstTag = retagged;
    firstTag.Path = "/music/b.mp3";
    // 4872 bytes plus a tag block of 128 make the 5000 that WholeBatch records for this file after
    // the write.
    firstTag.Before = Identity(12, 4872, 1700000001);
    firstTag.OldHasBlock = false;
    // The copy brought the old block along. SameEntry compares blocks whatever the flags say, so a
    // block left here would count although OldHasBlock is false.
    firstTag.OldBlock = {};
    TJournalEntry renamed;
    renamed.Path = "/music/c.mp3";
    renamed.NewPath = "/music/03 - C.mp3";
    renamed.Before = Identity(13, 9000, 1700000002);
    return {retagged, firstTag, renamed};
}

bool SameEntry(const TJournalEntry& a, const TJournalEntry& b) {
    return a.Path == b.Path && a.NewPath == b.NewPath && a.Before == b.Before &&
           a.WritesTag == b.WritesTag && a.OldHasBlock == b.OldHasBlock &&
           a.OldBlock == b.OldBlock && a.NewHasBlock == b.NewHasBlock && a.NewBlock == b.NewBlock;
}

// The opening, two files done and the end: the whole life of a batch.
struct TWritten {
    std::string Bytes;
    // Offsets just past the opening, the two done records and the left record. The end record runs
    // from Left to the end of Bytes.
    std::size_t Opening, FirstDone, SecondDone, Left;
};
TWritten WholeBatch() {
    TWritten w;
    TJournalHeader header;
    header.Kind = TBatchKind::Tags;
    header.Started = 1700000100;
    header.Precision = 65536;
    w.Bytes = EncodeJournalOpening(header, Entries());
    w.Opening = w.Bytes.size();
    w.Bytes += EncodeDoneRecord(0, Identity(11, 5000, 1700000200));
    w.FirstDone = w.Bytes.size();
    w.Bytes += EncodeDoneRecord(1, Identity(12, 5000, 1700000201));
    w.SecondDone = w.Bytes.size();
    w.Bytes += EncodeLeftRecord(2);
    w.Left = w.Bytes.size();
    w.Bytes += EncodeCompleteRecord(false);
    return w;
}

TEST(JournalFormat, ABatchReadsBackAsItWasWritten) {
    const TWritten w = WholeBatch();
    const TJournalDecode decoded = DecodeJournal(w.Bytes);
    ASSERT_TRUE(decoded.Journal) << decoded.Error;
    const TJournal& j = *decoded.Journal;
    EXPECT_FALSE(decoded.TornTail);
    EXPECT_EQ(decoded.ValidBytes, w.Bytes.size());
    EXPECT_EQ(j.Header.Kind, TBatchKind::Tags);
    EXPECT_EQ(j.Header.Started, 1700000100);
    EXPECT_EQ(j.Header.Entries, 3u);
    EXPECT_EQ(j.Header.Precision, 65536);
    const std::vector<TJournalEntry> entries = Entries();
    ASSERT_EQ(j.Entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_TRUE(SameEntry(j.Entries[i], entries[i])) << i;
    ASSERT_EQ(j.After.size(), 3u);
    EXPECT_EQ(j.After[0], Identity(11, 5000, 1700000200));
    EXPECT_EQ(j.After[1], Identity(12, 5000, 1700000201));
    EXPECT_FALSE(j.After[2]);
    EXPECT_EQ(j.Left, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(j.Complete);
    EXPECT_FALSE(j.Cancelled);
    EXPECT_FALSE(j.Undone);

    EXPECT_EQ(j.EntriesToUndo(), 2u);

    // An undo that put back the second file but not the first (the third
    // was left alone by the batch), then the rest.
    const std::string partly = w.Bytes + EncodeEntryUndoneRecord(1);
    const TJournal half = *DecodeJournal(partly).Journal;
    EXPECT_EQ(half.EntryUndone, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(half.PartlyUndone());
    EXPECT_EQ(half.EntriesToUndo(), 1u);
    const std::string undone = partly + EncodeEntryUndoneRecord(0) + EncodeUndoneRecord();
    const TJournal whole = *DecodeJournal(undone).Journal;
    EXPECT_TRUE(whole.Undone);
    EXPECT_FALSE(whole.PartlyUndone());
    EXPECT_EQ(whole.EntriesToUndo(), 0u);
}

// A record as the journal lays it out: length, checksum, body.
std::string Record(const std::string& body) {
    std::string record;
    for (const std::uint32_t v : {static_cast<std::uint32_t>(body.size()), Crc32(body)})
        for (int i = 0; i < 4; ++i)
            record.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return record + body;
}

// Users may have a journal of the first layout from before: its header
// has no precision, everything after it reads the same.
TEST(JournalFormat, AJournalOfTheFirstLayoutStillReads) {
    const TWritten w = WholeBatch();
    // Kind, start time and entries, without the precision.
    std::string header = {1, static_cast<char>(TBatchKind::Tags)};
    for (int i = 0; i < 8; ++i)
        header.push_back(static_cast<char>((std::uint64_t(1700000100) >> (8 * i)) & 0xFF));
    header += std::string("\x03\0\0\0", 4);
    const std::size_t oldHeader = JournalMagic.size() + 8 + header.size() + 4;
    const std::string bytes =
        std::string(JournalMagicVersion1) + Record(header) + w.Bytes.substr(oldHeader);

    const TJournalDecode decoded = DecodeJournal(bytes);
    ASSERT_TRUE(decoded.Journal) << decoded.Error;
    const TJournal& j = *decoded.Journal;
    EXPECT_EQ(j.Header.Started, 1700000100);
    EXPECT_EQ(j.Header.Precision, 0); // not recorded: the whole file
    ASSERT_EQ(j.Entries.size(), 3u);
    EXPECT_TRUE(SameEntry(j.Entries[2], Entries()[2]));
    EXPECT_EQ(j.After[1], Identity(12, 5000, 1700000201));
    EXPECT_TRUE(j.Complete);
    EXPECT_FALSE(decoded.TornTail);
}

// A crash can stop the journal after any byte. Past the opening (which is
// synced whole before any file is written), every cut reads as the batch
// up to its last whole record; a cut inside the opening is no journal.
TEST(JournalFormat, ACutAnywhereKeepsTheWholeRecordsBeforeIt) {
    const TWritten w = WholeBatch();
    // The last cut is one byte short of the whole, so the end record is never complete in this
    // loop.
    for (std::size_t cut = JournalMagic.size(); cut < w.Bytes.size(); ++cut) {
        const TJournalDecode decoded = DecodeJournal(std::string_view(w.Bytes).substr(0, cut));
        if (cut < w.Opening) {
            EXPECT_FALSE(decoded.Journal) << cut;
            EXPECT_NE(decoded.Error, "") << cut;
            continue;
        }
        ASSERT_TRUE(decoded.Journal) << cut << ": " << decoded.Error;
        const TJournal& j = *decoded.Journal;
        // The last record end at or before the cut. A cut at FirstDone leaves no torn tail; one
        // byte more still gives FirstDone as ValidBytes, but with TornTail set.
        const std::size_t whole = cut >= w.Left         ? w.Left
                                  : cut >= w.SecondDone ? w.SecondDone
                                  : cut >= w.FirstDone  ? w.FirstDone
                                                        : w.Opening;
        EXPECT_EQ(decoded.ValidBytes, whole) << cut;
        EXPECT_EQ(decoded.TornTail, cut != whole) << cut;
        EXPECT_EQ(j.After[0].has_value(), cut >= w.FirstDone) << cut;
        EXPECT_EQ(j.After[1].has_value(), cut >= w.SecondDone) << cut;
        EXPECT_EQ(j.Left[2], cut >= w.Left) << cut;
        EXPECT_FALSE(j.Complete) << cut;
    }
}

TEST(JournalFormat, ADamagedRecordEndsTheJournalThere) {
    const TWritten w = WholeBatch();
    // A flipped bit in the second done record's body: its checksum fails.
    std::string bytes = w.Bytes;
    bytes[w.FirstDone + 12] ^= 0x01;
    TJournalDecode decoded = DecodeJournal(bytes);
    ASSERT_TRUE(decoded.Journal);
    EXPECT_TRUE(decoded.TornTail);
    EXPECT_EQ(decoded.ValidBytes, w.FirstDone);
    EXPECT_TRUE(decoded.Journal->After[0]);
    EXPECT_FALSE(decoded.Journal->After[1]);
    // The left and end records behind the damage are intact but are not read, so the batch does
    // not count as complete.
    EXPECT_FALSE(decoded.Journal->Complete);

    // A done record for an entry the journal does not have.
    bytes = w.Bytes.substr(0, w.Opening) + EncodeDoneRecord(7, Identity(1, 1, 1));
    // The record itself is whole, but index 7 is outside the three entries, so it is cut off like
    // a torn one.
    decoded = DecodeJournal(bytes);
    ASSERT_TRUE(decoded.Journal);
    EXPECT_TRUE(decoded.TornTail);
    EXPECT_EQ(decoded.ValidBytes, w.Opening);
}

// A copy into ID3v2 tags: its entries carry the old tag's size and CRC and
// the frames written; its write records, how each file changed, with the
// bytes an undo needs (the last record of a file counts).
TEST(JournalFormat, ACopyIntoId3v2TagsReadsBackAsItWasWritten) {
    TJournalHeader header;
    header.Kind = TBatchKind::Id3v2Copy;
    header.Started = 1700000300;
    TJournalEntry inPlace;
    inPlace.Path = "/music/a.mp3";
    inPlace.Before = Identity(21, 9000, 1700000000);
    inPlace.Id3v2.OldTagSize = 2048;
    inPlace.Id3v2.OldTagCrc = 0xDEADBEEF;
    inPlace.Id3v2.Frames = {{"TIT2", "Жанна"}, {"COMM", std::string("a\0b", 3)}};
    TJournalEntry fresh = inPlace;
    fresh.Path = "/music/b.mp3";
    fresh.Id3v2.OldTagSize = 0;
    fresh.Id3v2.OldTagCrc = 0;
    fresh.Id3v2.Frames = {{"TYER", "1999"}};

    TId3v2JournalWrite first;
    first.Way = TId3v2JournalWrite::TWay::InPlace;
    first.Offset = 20;
    first.OldBytes = std::string("old\0", 4);
    first.NewBytes = "new!";
    TId3v2JournalWrite written = first;
    written.NewBytes = "NEW!";
    TId3v2JournalWrite replaced;
    replaced.Way = TId3v2JournalWrite::TWay::Replaced;
    replaced.Path = "/music/real/b.mp3";
    replaced.Replacement = Identity(99, 10100, 1700000400);
    replaced.NewTagSize = 1100;
    replaced.NewTagCrc = 0x12345678;
    replaced.OldTag = {{TJournalPiece::TKind::Bytes, 3, 0, "ID3"},
                       {TJournalPiece::TKind::Zeros, 100, 0, ""},
                       {TJournalPiece::TKind::FromNew, 500, 30, ""}};
    const std::string opening = EncodeJournalOpening(header, {inPlace, fresh});
    const std::string bytes =
        opening + EncodeId3v2WriteRecord(0, first) + EncodeId3v2WriteRecord(1, replaced) +
        EncodeId3v2WriteRecord(0, written) + EncodeDoneRecord(0, Identity(21, 9000, 1700000500));

    const TJournalDecode decoded = DecodeJournal(bytes);
    ASSERT_TRUE(decoded.Journal) << decoded.Error;
    EXPECT_FALSE(decoded.TornTail);
    const TJournal& j = *decoded.Journal;
    EXPECT_EQ(j.Header.Kind, TBatchKind::Id3v2Copy);
    ASSERT_EQ(j.Entries.size(), 2u);
    EXPECT_EQ(j.Entries[0].Path, "/music/a.mp3");
    EXPECT_EQ(j.Entries[0].Before, inPlace.Before);
    EXPECT_EQ(j.Entries[0].Id3v2.OldTagSize, 2048u);
    EXPECT_EQ(j.Entries[0].Id3v2.OldTagCrc, 0xDEADBEEFu);
    EXPECT_EQ(j.Entries[0].Id3v2.Frames, inPlace.Id3v2.Frames);
    EXPECT_EQ(j.Entries[1].Id3v2.Frames, fresh.Id3v2.Frames);
    ASSERT_TRUE(j.Id3v2Writes[0]);
    EXPECT_EQ(j.Id3v2Writes[0]->Offset, 20u);
    EXPECT_EQ(j.Id3v2Writes[0]->OldBytes, first.OldBytes);
    EXPECT_EQ(j.Id3v2Writes[0]->NewBytes, "NEW!");
    ASSERT_TRUE(j.Id3v2Writes[1]);
    const TId3v2JournalWrite& r = *j.Id3v2Writes[1];
    EXPECT_EQ(r.Way, TId3v2JournalWrite::TWay::Replaced);
    EXPECT_EQ(r.Path, replaced.Path);
    EXPECT_EQ(r.Replacement, replaced.Replacement);
    EXPECT_EQ(r.NewTagSize, 1100u);
    EXPECT_EQ(r.NewTagCrc, 0x12345678u);
    ASSERT_EQ(r.OldTag.size(), 3u);
    EXPECT_EQ(r.OldTag[0].Bytes, "ID3");
    EXPECT_EQ(r.OldTag[1].Length, 100u);
    EXPECT_EQ(r.OldTag[2].From, 30u);
    EXPECT_TRUE(j.After[0]);

    // Cut inside a write record, the journal ends before it: that file's
    // change was never made, since the record is synced before it is.
    const std::size_t second = opening.size() + EncodeId3v2WriteRecord(0, first).size();
    const TJournalDecode cut = DecodeJournal(std::string_view(bytes).substr(0, second + 20));
    ASSERT_TRUE(cut.Journal);
    EXPECT_TRUE(cut.TornTail);
    EXPECT_TRUE(cut.Journal->Id3v2Writes[0]);
    EXPECT_FALSE(cut.Journal->Id3v2Writes[1]);

    // A tag batch's journal has no such records: one there ends it.
    const TWritten tags = WholeBatch();
    const TJournalDecode foreign =
        DecodeJournal(tags.Bytes.substr(0, tags.Opening) + EncodeId3v2WriteRecord(0, first));
    ASSERT_TRUE(foreign.Journal);
    EXPECT_TRUE(foreign.TornTail);
}

TEST(JournalFormat, OtherBytesAreNoJournal) {
    EXPECT_FALSE(DecodeJournal("").Journal);
    EXPECT_FALSE(DecodeJournal("KVJRNL02 something").Journal);
    const TWritten w = WholeBatch();
    std::string bytes = w.Bytes;
    bytes[JournalMagic.size() + 9] ^= 0x40; // the header record's body
    // Damage in the header leaves no batch to report, while damage in a done record costs just the
    // records from there on.
    EXPECT_FALSE(DecodeJournal(bytes).Journal);
}

TEST(JournalFormat, Crc32OfKnownTexts) {
    // 768 bytes, each value three times in rising order. That is 96 groups of eight, while the two
    // texts below have 9 and 43 bytes and leave 1 and 3 over.
    std::string everyByte;
    for (int i = 0; i < 3 * 256; ++i)
        everyByte += static_cast<char>(i & 0xFF);
    // The check value every CRC-32 implementation publishes, and values of
    // zlib's crc32 for lengths that are and are not multiples of eight.
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(Crc32(everyByte), 0xB0C0DF2Au);
}

} // namespace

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
    firstTag.Before = Identity(12, 4872, 1700000001);
    firstTag.OldHasBlock = false;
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
    for (std::size_t cut = JournalMagic.size(); cut < w.Bytes.size(); ++cut) {
        const TJournalDecode decoded = DecodeJournal(std::string_view(w.Bytes).substr(0, cut));
        if (cut < w.Opening) {
            EXPECT_FALSE(decoded.Journal) << cut;
            EXPECT_NE(decoded.Error, "") << cut;
            continue;
        }
        ASSERT_TRUE(decoded.Journal) << cut << ": " << decoded.Error;
        const TJournal& j = *decoded.Journal;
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
    EXPECT_FALSE(decoded.Journal->Complete);

    // A done record for an entry the journal does not have.
    bytes = w.Bytes.substr(0, w.Opening) + EncodeDoneRecord(7, Identity(1, 1, 1));
    decoded = DecodeJournal(bytes);
    ASSERT_TRUE(decoded.Journal);
    EXPECT_TRUE(decoded.TornTail);
    EXPECT_EQ(decoded.ValidBytes, w.Opening);
}

TEST(JournalFormat, OtherBytesAreNoJournal) {
    EXPECT_FALSE(DecodeJournal("").Journal);
    EXPECT_FALSE(DecodeJournal("KVJRNL02 something").Journal);
    const TWritten w = WholeBatch();
    std::string bytes = w.Bytes;
    bytes[JournalMagic.size() + 9] ^= 0x40; // the header record's body
    EXPECT_FALSE(DecodeJournal(bytes).Journal);
}

TEST(JournalFormat, Crc32OfKnownTexts) {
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

/*
 * Turns a batch's header, entries and later events into the bytes of a journal, and such bytes
 * back into a TJournal. An encoder gathers one record's body in a TWriter, whose Record() puts
 * length and checksum before it; the decoder cuts records off with NextRecord and reads payloads
 * through a TReader. DecodeJournal is strict about the opening, where one bad entry fails the
 * journal, then replays later records onto per-entry lists until one is torn or unknown. Fields
 * are not named in the bytes, so encoder and decoder must list them in the same order.
 */
#include "editor/journal/JournalFormat.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// The number is the first byte of a record's body on disk, so giving one another meaning would
// misread journals already written.
enum class TRecordType : std::uint8_t {
    Header = 1,
    Entry = 2,
    Done = 3,
    Complete = 4,
    Undone = 5,
    Left = 6,
    EntryUndone = 7,
    Id3v2Entry = 16,
    Id3v2Write = 17
};

// Two of these flags say which blocks follow in the entry. A file without a block that gets one
// has 1 + 4 = 5, and only the new block comes after the flags.
enum TEntryFlags : std::uint8_t { WritesTagFlag = 1, OldBlockFlag = 2, NewBlockFlag = 4 };

constexpr std::size_t RecordHead = 8; // length and checksum
// No record comes near this (a path is at most 4096 bytes); a length beyond
// it is a damaged length field.
constexpr std::uint32_t MaxRecordBody = 1 << 20;

class TWriter {
public:
    // The kind byte goes in at once, so a body is never empty; NextRecord relies on that when it
    // refuses length 0 and reads body[0].
    explicit TWriter(TRecordType type) { Body.push_back(static_cast<char>(type)); }

    void U8(std::uint8_t v) { Body.push_back(static_cast<char>(v)); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    void I64(std::int64_t v) { Little(static_cast<std::uint64_t>(v), 8); }
    void Text(std::string_view text) {
        U32(static_cast<std::uint32_t>(text.size()));
        Body.append(text);
    }
    void Block(const TTagBlock& block) {
        Body.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    void Identity(const TFileSnapshot& id) {
        U64(id.Device);
        U64(id.Inode);
        I64(id.Size);
        I64(id.Modified.Seconds);
        I64(id.Modified.Nanoseconds);
    }

    // An entry-undone body is 1 kind byte and a 4-byte index, so its length field reads 5 and the
    // record takes 8 + 5 = 13 bytes.
    std::string Record() const {
        std::string record;
        AppendLittle(record, Body.size(), 4);
        AppendLittle(record, Crc32(Body), 4);
        return record + Body;
    }

private:
    void Little(std::uint64_t v, int bytes) { AppendLittle(Body, v, bytes); }
    // Lowest byte first whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01 00 00.
    // The caller names the string, since Record() writes its head outside Body.
    static void AppendLittle(std::string& out, std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }

    std::string Body;
};

// Reads a payload; every read past the end fails the whole record.
class TReader {
public:
    explicit TReader(std::string_view bytes) : Bytes(bytes) {}

    bool Ok() const { return Good; }
    bool AtEnd() const { return Good && At == Bytes.size(); }

    // A failed read gives 0 and moves nothing, so decoders can read all their fields and ask once
    // at the end. The cast through unsigned char keeps a byte such as 0x80 from being
    // sign-extended over the higher bytes.
    std::uint64_t Little(int bytes) {
        if (!Need(static_cast<std::size_t>(bytes))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(Bytes[At++])) << (8 * i);
        return v;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    std::int64_t I64() { return static_cast<std::int64_t>(Little(8)); }
    std::string Text() {
        const std::uint32_t size = U32();
        // Checked before the string is made, so a damaged size larger than the payload allocates
        // nothing. After a failed U32 the size is 0, but Need still refuses, because Good stays
        // false.
        if (!Need(size)) return {};
        std::string text(Bytes.substr(At, size));
        At += size;
        return text;
    }
    TTagBlock Block() {
        TTagBlock block{};
        if (!Need(block.size())) return block;
        for (unsigned char& b : block)
            b = static_cast<unsigned char>(Bytes[At++]);
        return block;
    }
    TFileSnapshot Identity() {
        TFileSnapshot id;
        id.Device = U64();
        id.Inode = U64();
        id.Size = I64();
        id.Modified.Seconds = I64();
        id.Modified.Nanoseconds = I64();
        return id;
    }

private:
    // At never exceeds the size, so the subtraction cannot wrap, as At + size might. Good is never
    // set back to true, which makes one failed read fail the record.
    bool Need(std::size_t size) {
        if (Good && Bytes.size() - At >= size) return true;
        Good = false;
        return false;
    }

    std::string_view Bytes;
    std::size_t At = 0;
    bool Good = true;
};

std::string EncodeEntry(const TJournalEntry& entry) {
    TWriter w(TRecordType::Entry);
    w.Text(entry.Path);
    w.Text(entry.NewPath);
    w.Identity(entry.Before);
    w.U8(static_cast<std::uint8_t>((entry.WritesTag ? WritesTagFlag : 0) |
                                   (entry.OldHasBlock ? OldBlockFlag : 0) |
                                   (entry.NewHasBlock ? NewBlockFlag : 0)));
    if (entry.OldHasBlock) w.Block(entry.OldBlock);
    if (entry.NewHasBlock) w.Block(entry.NewBlock);
    return w.Record();
}

std::string EncodeId3v2Entry(const TJournalEntry& entry) {
    TWriter w(TRecordType::Id3v2Entry);
    w.Text(entry.Path);
    w.Identity(entry.Before);
    w.U32(entry.Id3v2.OldTagSize);
    w.U32(entry.Id3v2.OldTagCrc);
    // One byte holds the count, so an entry can carry at most 255 frames.
    w.U8(static_cast<std::uint8_t>(entry.Id3v2.Frames.size()));
    for (const auto& [id, text] : entry.Id3v2.Frames) {
        w.Text(id);
        w.Text(text);
    }
    return w.Record();
}

std::optional<TJournalEntry> DecodeId3v2Entry(TReader& r) {
    TJournalEntry entry;
    entry.Path = r.Text();
    entry.Before = r.Identity();
    entry.WritesTag = true;
    entry.Id3v2.OldTagSize = r.U32();
    entry.Id3v2.OldTagCrc = r.U32();
    const std::uint8_t frames = r.U8();
    for (std::uint8_t i = 0; i < frames && r.Ok(); ++i) {
        std::string id = r.Text();
        std::string text = r.Text();
        entry.Id3v2.Frames.emplace_back(std::move(id), std::move(text));
    }
    if (!r.AtEnd()) return std::nullopt;
    return entry;
}

// The caller has already taken the entry index from the same reader, so the AtEnd() at the end
// vouches for the index as well.
std::optional<TId3v2JournalWrite> DecodeId3v2Write(TReader& r) {
    using TWay = TId3v2JournalWrite::TWay;
    using TKind = TJournalPiece::TKind;
    TId3v2JournalWrite write;
    write.Way = static_cast<TWay>(r.U8());
    if (write.Way == TWay::InPlace) {
        write.Offset = r.U32();
        write.OldBytes = r.Text();
        write.NewBytes = r.Text();
        // Bytes changed in place do not move what follows them, so old and new must be of one
        // length to be exchanged.
        if (write.OldBytes.size() != write.NewBytes.size()) return std::nullopt;
    } else if (write.Way == TWay::Replaced) {
        write.Path = r.Text();
        write.Replacement = r.Identity();
        write.NewTagSize = r.U32();
        write.NewTagCrc = r.U32();
        const std::uint32_t count = r.U32();
        for (std::uint32_t i = 0; i < count && r.Ok(); ++i) {
            TJournalPiece piece;
            piece.Kind = static_cast<TKind>(r.U8());
            piece.Length = r.U32();
            if (piece.Kind == TKind::Bytes)
                piece.Bytes = r.Text();
            else if (piece.Kind == TKind::FromNew)
                piece.From = r.U32();
            else if (piece.Kind != TKind::Zeros)
                return std::nullopt;
            // A piece of bytes states its length twice, in Length and in the text's own size, and
            // the two must agree. Zeros carry Length alone.
            if (piece.Kind == TKind::Bytes && piece.Bytes.size() != piece.Length)
                return std::nullopt;
            write.OldTag.push_back(std::move(piece));
        }
    } else {
        return std::nullopt;
    }
    if (!r.AtEnd()) return std::nullopt;
    return write;
}

std::optional<TJournalEntry> DecodeEntry(TReader& r) {
    TJournalEntry entry;
    entry.Path = r.Text();
    entry.NewPath = r.Text();
    entry.Before = r.Identity();
    const std::uint8_t flags = r.U8();
    entry.WritesTag = flags & WritesTagFlag;
    entry.OldHasBlock = flags & OldBlockFlag;
    entry.NewHasBlock = flags & NewBlockFlag;
    if (entry.OldHasBlock) entry.OldBlock = r.Block();
    if (entry.NewHasBlock) entry.NewBlock = r.Block();
    if (!r.AtEnd()) return std::nullopt;
    return entry;
}

// The next record's type and payload, or nothing when it is not whole.
struct TRecord {
    TRecordType Type;
    std::string_view Payload;
};
// Moves `at` only past a record that is whole, so after a failure it still marks the end of the
// last good one. `at` must not lie beyond the bytes, or the subtraction would wrap.
std::optional<TRecord> NextRecord(std::string_view bytes, std::size_t& at) {
    if (bytes.size() - at < RecordHead) return std::nullopt;
    TReader head(bytes.substr(at, RecordHead));
    const std::uint32_t length = head.U32();
    const std::uint32_t crc = head.U32();
    // With 30 bytes left and a length of 23, only 30 - 8 = 22 can be body, so the record is torn.
    // The check above makes sure the 8 can be taken off.
    if (length == 0 || length > MaxRecordBody || bytes.size() - at - RecordHead < length)
        return std::nullopt;
    const std::string_view body = bytes.substr(at + RecordHead, length);
    if (Crc32(body) != crc) return std::nullopt;
    at += RecordHead + length;
    return TRecord{static_cast<TRecordType>(body[0]), body.substr(1)};
}

} // namespace

bool TJournal::PartlyUndone() const {
    return !Undone && std::find(EntryUndone.begin(), EntryUndone.end(), true) != EntryUndone.end();
}

// Of five entries with one left alone and two put back, two remain. Undone is asked first because
// its record sets no marks per entry. Left and EntryUndone must be as long as Entries, as
// DecodeJournal makes them.
std::size_t TJournal::EntriesToUndo() const {
    if (Undone) return 0;
    std::size_t left = 0;
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (!Left[i] && !EntryUndone[i]) ++left;
    return left;
}

std::uint32_t Crc32(std::string_view bytes) {
    // zlib's crc32 is loaded in both programs already and reads many bytes
    // a step; its length argument is narrower than a string's, so a long
    // body goes in pieces (no record comes near that, but nothing here
    // should depend on it).
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    std::size_t left = bytes.size();
    constexpr std::size_t Piece = std::numeric_limits<uInt>::max();
    // Each result is the start value for the next piece, so the pieces give the same checksum as
    // one call over the whole. Empty input skips the loop and gives 0.
    while (left > 0) {
        const std::size_t n = std::min(left, Piece);
        crc = crc32(crc, p, static_cast<uInt>(n));
        p += n;
        left -= n;
    }
    return static_cast<std::uint32_t>(crc);
}

// The header is a copy, so the count can be set from the list without touching the caller's. Its
// kind picks the layout for all entries, the same choice DecodeJournal makes from the header it
// reads.
std::string EncodeJournalOpening(TJournalHeader header, const std::vector<TJournalEntry>& entries) {
    header.Entries = static_cast<std::uint32_t>(entries.size());
    TWriter w(TRecordType::Header);
    w.U8(static_cast<std::uint8_t>(header.Kind));
    w.I64(header.Started);
    w.U32(header.Entries);
    w.U32(static_cast<std::uint32_t>(header.Precision));
    std::string bytes = std::string(JournalMagic) + w.Record();
    for (const TJournalEntry& entry : entries)
        bytes +=
            header.Kind == TBatchKind::Id3v2Copy ? EncodeId3v2Entry(entry) : EncodeEntry(entry);
    return bytes;
}

std::string EncodeDoneRecord(std::uint32_t index, const TFileSnapshot& after) {
    TWriter w(TRecordType::Done);
    w.U32(index);
    w.Identity(after);
    return w.Record();
}

std::string EncodeLeftRecord(std::uint32_t index) {
    TWriter w(TRecordType::Left);
    w.U32(index);
    return w.Record();
}

std::string EncodeCompleteRecord(bool cancelled) {
    TWriter w(TRecordType::Complete);
    w.U8(cancelled ? 1 : 0);
    return w.Record();
}

std::string EncodeUndoneRecord() {
    return TWriter(TRecordType::Undone).Record();
}

std::string EncodeEntryUndoneRecord(std::uint32_t index) {
    TWriter w(TRecordType::EntryUndone);
    w.U32(index);
    return w.Record();
}

std::string EncodeId3v2WriteRecord(std::uint32_t index, const TId3v2JournalWrite& write) {
    using TWay = TId3v2JournalWrite::TWay;
    using TKind = TJournalPiece::TKind;
    TWriter w(TRecordType::Id3v2Write);
    w.U32(index);
    w.U8(static_cast<std::uint8_t>(write.Way));
    if (write.Way == TWay::InPlace) {
        w.U32(write.Offset);
        w.Text(write.OldBytes);
        w.Text(write.NewBytes);
        return w.Record();
    }
    w.Text(write.Path);
    w.Identity(write.Replacement);
    w.U32(write.NewTagSize);
    w.U32(write.NewTagCrc);
    w.U32(static_cast<std::uint32_t>(write.OldTag.size()));
    for (const TJournalPiece& piece : write.OldTag) {
        w.U8(static_cast<std::uint8_t>(piece.Kind));
        w.U32(piece.Length);
        if (piece.Kind == TKind::Bytes)
            w.Text(piece.Bytes);
        else if (piece.Kind == TKind::FromNew)
            w.U32(piece.From);
    }
    return w.Record();
}

TJournalDecode DecodeJournal(std::string_view bytes) {
    TJournalDecode result;
    // Input shorter than 8 bytes gives a shorter view, which equals neither magic, so empty input
    // ends here too.
    const std::string_view magic = bytes.substr(0, JournalMagic.size());
    const bool first = magic == JournalMagicVersion1;
    if (magic != JournalMagic && !first) {
        result.Error = "not a batch journal";
        return result;
    }
    std::size_t at = JournalMagic.size();
    TJournal journal;

    const std::optional<TRecord> head = NextRecord(bytes, at);
    if (!head || head->Type != TRecordType::Header) {
        result.Error = "the journal has no header";
        return result;
    }
    TReader header(head->Payload);
    journal.Header.Kind = static_cast<TBatchKind>(header.U8());
    journal.Header.Started = header.I64();
    journal.Header.Entries = header.U32();
    // Reading the field from a first-layout header would run past its payload and fail AtEnd().
    // Precision stays 0 there, meaning the whole file.
    if (!first) journal.Header.Precision = static_cast<std::int32_t>(header.U32());
    if (!header.AtEnd()) {
        result.Error = "the journal's header is damaged";
        return result;
    }
    const bool copy = journal.Header.Kind == TBatchKind::Id3v2Copy;
    if (journal.Header.Kind != TBatchKind::Tags && journal.Header.Kind != TBatchKind::Rename &&
        journal.Header.Kind != TBatchKind::Save && journal.Header.Kind != TBatchKind::Remove &&
        !copy) {
        result.Error = "the journal is of a kind of batch this version does not know";
        return result;
    }
    // Grows the list one whole record at a time and never reserves by the header's count. A
    // missing record, one of another type and one that does not decode all leave `entry` empty and
    // fail the journal.
    while (journal.Entries.size() < journal.Header.Entries) {
        const std::optional<TRecord> record = NextRecord(bytes, at);
        TReader r(record ? record->Payload : std::string_view{});
        std::optional<TJournalEntry> entry;
        const TRecordType type = copy ? TRecordType::Id3v2Entry : TRecordType::Entry;
        if (record && record->Type == type) entry = copy ? DecodeId3v2Entry(r) : DecodeEntry(r);
        if (!entry) {
            result.Error = "the journal lists " + std::to_string(journal.Header.Entries) +
                           " files but holds " + std::to_string(journal.Entries.size());
            return result;
        }
        journal.Entries.push_back(std::move(*entry));
    }
    // `at` now stands right behind the last entry, so this covers magic, header and entries and
    // stays the same whatever records are appended later.
    journal.OpeningChecksum = Crc32(bytes.substr(0, at));
    journal.After.resize(journal.Entries.size());
    journal.Left.resize(journal.Entries.size());
    journal.EntryUndone.resize(journal.Entries.size());
    journal.Id3v2Writes.resize(journal.Entries.size());

    // What happened afterwards. Anything that does not read as a whole,
    // known record ends the journal: that is where a crash stopped it.
    while ((result.ValidBytes = at) < bytes.size()) {
        const std::optional<TRecord> record = NextRecord(bytes, at);
        if (!record) {
            result.TornTail = true;
            break;
        }
        TReader r(record->Payload);
        bool known = true;
        if (record->Type == TRecordType::Done) {
            const std::uint32_t index = r.U32();
            const TFileSnapshot after = r.Identity();
            known = r.AtEnd() && index < journal.After.size();
            if (known) journal.After[index] = after;
        } else if (record->Type == TRecordType::Left) {
            const std::uint32_t index = r.U32();
            known = r.AtEnd() && index < journal.Left.size();
            if (known) journal.Left[index] = true;
        } else if (record->Type == TRecordType::Complete) {
            journal.Cancelled = r.U8() != 0;
            known = r.AtEnd();
            journal.Complete = known;
        } else if (record->Type == TRecordType::Undone) {
            known = r.AtEnd();
            journal.Undone = known;
        } else if (record->Type == TRecordType::EntryUndone) {
            const std::uint32_t index = r.U32();
            known = r.AtEnd() && index < journal.EntryUndone.size();
            if (known) journal.EntryUndone[index] = true;
        } else if (record->Type == TRecordType::Id3v2Write && copy) {
            // Only a copy batch knows this record; in others it falls to the last branch. An index
            // that failed to read leaves the reader failed, so `write` comes back empty.
            const std::uint32_t index = r.U32();
            std::optional<TId3v2JournalWrite> write = DecodeId3v2Write(r);
            known = write && index < journal.Id3v2Writes.size();
            if (known) journal.Id3v2Writes[index] = std::move(write);
        } else {
            known = false;
        }
        // NextRecord has moved `at` past this record already, but ValidBytes was taken before, so
        // it still points to the record's start and new records go over it.
        if (!known) {
            result.TornTail = true;
            break;
        }
    }
    result.Journal = std::move(journal);
    return result;
}

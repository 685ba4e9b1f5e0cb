#pragma once

#include "analysis/TagBlock.h"
#include "editor/files/FileSnapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal of a batch: what every file was before the batch touched it,
// so that the batch can be undone byte for byte, after a restart too, and a
// batch cut short by a crash can be undone or completed.
//
// Every write the programs make is such a batch: a tag batch, a rename, and
// the editor's save or removal of one file's tag, each an operation of the
// history the journal's folder keeps (see JournalStore.h).
//
// Layout: the 8 bytes "KVJRNL02", then records. A record is its length (4
// bytes, little endian, counting the body), the CRC-32 of its body (4 bytes,
// little endian) and the body: a kind byte and the payload. A crash can
// leave the last record half-written; its length or its checksum then do
// not fit, and reading stops before it. The opening (the header and every
// entry) is written and synced whole before the batch writes anything;
// records follow as the batch goes: one per file done, one at the end, and
// one per file an undo puts back. Later kinds of batch and of record extend
// the lists below; a reader stops at a kind it does not know, as at a torn
// record, so nothing it cannot read is taken for something else.
//
// Payloads (integers little endian; a text is its length in 4 bytes and
// its bytes; an identity is device, inode, size, seconds and nanoseconds of
// the modification time, 8 bytes each):
//   header       kind (1 byte), start time in seconds since 1970 (8),
//                entries (4), precision (4, signed)
//   entry        path, new path (empty: not renamed), identity before, flags
//                (1 byte: 1 the entry writes a tag, 2 the file ended in a
//                block, 4 the batch leaves a block), the old block (128
//                bytes, when flag 2), the new block (128 bytes, when flag 4)
//   done         entry index (4), identity after
//   left         entry index (4): the batch did not change the file (refused,
//                or its write failed and was undone)
//   complete     cancelled (1 byte: 0 or 1)
//   undone       nothing: every file is as before the batch again
//   entry undone entry index (4): an undo put this file back (or found it
//                so); the others wait for the next undo
// Paths are absolute, the bytes of the file system's names.
//
// A batch that copies ID3v1 tags into ID3v2 tags (kind Id3v2Copy) has
// entries of its own and one more record:
//   ID3v2 entry  path, identity before, the size (4) and CRC-32 (4) of the
//                ID3v2 tag the file starts with (0 and 0 for none), the
//                frames to write: count (1), then each id and text (UTF-8)
//   ID3v2 write  entry index (4), the way (1 byte), then
//                  in place (1): offset (4), the bytes there before and
//                    after (two texts)
//                  replaced (2): the path replaced, the identity of the
//                    file that took its place, the new tag's size (4) and
//                    CRC-32 (4), the old tag as pieces: count (4), then
//                    each kind (1: bytes, 2: zeros, 3: from the new tag),
//                    length (4) and its bytes or the new tag's offset (4)
//                written and synced before the file is changed, so that
//                an undo can give back the old bytes whatever moment a
//                crash came at
// Later kinds of batch and of record take numbers from 16 up for this
// batch, apart from the numbers other batches take.
//
// The first layout, "KVJRNL01", is read too: its header lacks the
// precision, and its paths are as the batch was given them, relative ones
// to the working folder of that run.

inline constexpr std::string_view JournalMagic = "KVJRNL02";
inline constexpr std::string_view JournalMagicVersion1 = "KVJRNL01";

// What the operation was. Save and Remove are one file's tag written or cut
// off in the editor: one entry, as a tag batch of one file lays it out; an
// older reader refuses them as a kind it does not know. Id3v2Copy is a copy
// of ID3v1 tags into ID3v2 tags, with entries and records of its own.
enum class TBatchKind : std::uint8_t { Tags = 1, Rename = 2, Save = 3, Remove = 4, Id3v2Copy = 16 };

struct TJournalHeader {
    TBatchKind Kind = TBatchKind::Tags;
    std::int64_t Started = 0; // seconds since 1970
    std::uint32_t Entries = 0;
    // How far the batch's analysis searched for the first frame of each
    // file (<= 0: the whole file, also for a journal of the first layout):
    // an undo or a completion finds MPEG audio there before it writes.
    std::int32_t Precision = 0;
};

// A piece of an old ID3v2 tag, to be made from the new one (see
// editor/id3v2/Id3v2Rewrite.h): bytes as they were, zeros, or bytes of the
// new tag from an offset.
struct TJournalPiece {
    enum class TKind : std::uint8_t { Bytes = 1, Zeros = 2, FromNew = 3 };
    TKind Kind = TKind::Bytes;
    std::uint32_t Length = 0;
    std::uint32_t From = 0;
    std::string Bytes;
};

// What an entry of a copy into ID3v2 tags knows of its file's tag before,
// and what it writes.
struct TId3v2JournalEntry {
    std::uint32_t OldTagSize = 0; // 0: the file had no ID3v2 tag
    std::uint32_t OldTagCrc = 0;
    // Frame id and new text (UTF-8), in the order written.
    std::vector<std::pair<std::string, std::string>> Frames;
};

// How a copy into an ID3v2 tag changed one file, recorded before it did.
struct TId3v2JournalWrite {
    enum class TWay : std::uint8_t { InPlace = 1, Replaced = 2 };
    TWay Way = TWay::InPlace;
    // InPlace: the bytes from Offset on, before and after.
    std::uint32_t Offset = 0;
    std::string OldBytes, NewBytes;
    // Replaced: the path whose file a new one replaced (the file's own
    // place, symbolic links resolved), that new file, its tag's size and
    // CRC-32, and the old tag made of pieces of the new one.
    std::string Path;
    TFileSnapshot Replacement;
    std::uint32_t NewTagSize = 0;
    std::uint32_t NewTagCrc = 0;
    std::vector<TJournalPiece> OldTag;
};

// One file of a batch.
struct TJournalEntry {
    std::string Path;    // the file's absolute path before the batch
    std::string NewPath; // its path after; empty when the batch does not rename it
    TFileSnapshot Before;
    bool WritesTag = false;
    bool OldHasBlock = false;
    TTagBlock OldBlock{};
    bool NewHasBlock = false;
    TTagBlock NewBlock{};
    // A copy into ID3v2 tags.
    TId3v2JournalEntry Id3v2;
};

struct TJournal {
    TJournalHeader Header;
    std::vector<TJournalEntry> Entries;
    // Per entry: the file as the batch left it, when that was recorded.
    std::vector<std::optional<TFileSnapshot>> After;
    // Per entry: the batch recorded that it left the file as it was.
    std::vector<bool> Left;
    // Per entry: an undo put the file back, or found it as before.
    std::vector<bool> EntryUndone;
    // Per entry of a copy into ID3v2 tags: how its file was changed, when
    // the batch (or a completion) recorded that it changes it; the last
    // record counts.
    std::vector<std::optional<TId3v2JournalWrite>> Id3v2Writes;
    bool Complete = false;
    bool Cancelled = false;
    // Every file is as before the batch again: the undo is finished.
    bool Undone = false;
    // The checksum of the opening's bytes (header and entries): what tells
    // this journal from another of the same moment, so that an undo finds
    // the operations a person saw listed still where they were.
    std::uint32_t OpeningChecksum = 0;

    // An undo has put some files back but not all of them yet.
    bool PartlyUndone() const;
    // The entries an undo has still to put back: neither undone nor left
    // alone by the batch.
    std::size_t EntriesToUndo() const;
};

// The opening: magic, header and entries (the header's count is set from
// the entries).
std::string EncodeJournalOpening(TJournalHeader header, const std::vector<TJournalEntry>& entries);
std::string EncodeDoneRecord(std::uint32_t index, const TFileSnapshot& after);
std::string EncodeLeftRecord(std::uint32_t index);
std::string EncodeCompleteRecord(bool cancelled);
std::string EncodeUndoneRecord();
std::string EncodeEntryUndoneRecord(std::uint32_t index);
std::string EncodeId3v2WriteRecord(std::uint32_t index, const TId3v2JournalWrite& write);

struct TJournalDecode {
    // Empty when the bytes are no journal or its opening is not whole; Error
    // says why.
    std::optional<TJournal> Journal;
    std::string Error;
    // Reading stopped at a record that was not written whole (or was
    // damaged); what came before it stands.
    bool TornTail = false;
    // The bytes up to the end of the last whole record: where the next
    // record goes, over a torn one.
    std::size_t ValidBytes = 0;
};
TJournalDecode DecodeJournal(std::string_view bytes);

// CRC-32 of a byte string, as zlib's crc32() (and PNG) compute it.
std::uint32_t Crc32(std::string_view bytes);

/*
 * Writes one file's new tag in two phases: a preparation that checks the file, renders the tag and
 * fills a record of the change, and a commit that carries the record out. Both measure the file
 * against the stat taken under the lock, which Commit has Reopen compare again before anything is
 * written or renamed. Depending on the record, Commit overwrites bytes in the file itself or
 * renames the copy Prepare left beside it. Refusals travel back as text, empty meaning none, and
 * Abandon lets go of what is still held, also from the destructor.
 */
#include "editor/batch/Id3v2CopyWrite.h"

#include "analysis/MPEGAudio.h"
#include "editor/batch/Id3v2CopyRow.h"
#include "editor/id3v2/Id3v2Rewrite.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// The kind is carried over by its numeric value, so the enumerators of both piece types must keep
// matching values.
std::vector<TJournalPiece> JournalPieces(const std::vector<TId3v2Piece>& pieces) {
    std::vector<TJournalPiece> out;
    out.reserve(pieces.size());
    for (const TId3v2Piece& piece : pieces)
        out.push_back(
            {static_cast<TJournalPiece::TKind>(piece.Kind), piece.Length, piece.From, piece.Bytes});
    return out;
}

// Without a fault set the result is 0, no error; any other value is handled by the caller as the
// errno of a failed step.
int Step(const TReplaceFault& fault, const char* step) {
    return fault ? fault(step) : 0;
}

} // namespace

// Start 1700 and index 3 give '.korvid-1700-3.new', or '.korvid-1700-3.old' for an undo. Prepare,
// Commit and Abandon each build the name anew, so equal arguments must keep giving equal names.
std::string Id3v2CopyTempName(std::int64_t started, std::uint32_t index, bool undo) {
    return ".korvid-" + std::to_string(started) + "-" + std::to_string(index) +
           (undo ? ".old" : ".new");
}

std::string ReadRange(const TPosixFile& file, std::uint32_t offset, std::size_t length,
                      std::string& bytes) {
    bytes.resize(length);
    if (const int error = file.ReadAt(offset, bytes.data(), length))
        return "its ID3v2 tag cannot be read: " + ErrnoMessage(error);
    return {};
}

// With old 'AAAA' and written 'ABBA', 'ABAA' is a mix and 'ACAA' is not. Differing lengths never
// match; three empty strings do.
bool MixOf(const std::string& now, const std::string& old, const std::string& written) {
    if (now.size() != old.size() || now.size() != written.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != old[i] && now[i] != written[i]) return false;
    return true;
}

// The entry and the options are kept by reference, so both must outlive this object.
TId3v2FileWrite::TId3v2FileWrite(const TJournalEntry& entry, std::uint32_t index,
                                 std::int64_t started, const TId3v2CopyOptions& options)
    : Entry(entry), Index(index), Started(started), Options(options),
      File(entry.Path, options.Writes) {}

TId3v2FileWrite::~TId3v2FileWrite() {
    Abandon();
}

// Prepare may have closed the folder already, so it is opened again from FolderPath to remove the
// copy. Clearing Replacing keeps a second call, such as the destructor's, from removing it again.
void TId3v2FileWrite::Abandon() {
    if (Replacing) {
        if (!Target.Folder.IsOpen()) Target.Folder.Open(FolderPath, O_RDONLY | O_DIRECTORY);
        if (Target.Folder.IsOpen())
            RemoveReplacement(Target.Folder, Id3v2CopyTempName(Started, Index, false));
        Replacing = false;
    }
    Target.Folder.Close();
    File.Abandon();
}

// An empty result does not yet mean there is something to write: a tag that needs no change also
// returns empty, with no record. Ask Changes() before using Record() or Commit.
std::string TId3v2FileWrite::Prepare(bool keepOpen) {
    if (const int opened = File.Open()) return TagChangeRefusal(opened).Text();
    // Once the file is open, each refusal leaves through here, so that the lock and descriptors
    // are not held after it.
    auto fail = [&](std::string reason) {
        Abandon();
        return reason;
    };
    // Open looked at the file under the lock; no writer that locks can have
    // changed it since.
    Locked = File.LockedStat();
    // The same file, unchanged since the batch read it, or it is left alone:
    // what was previewed is what is written.
    const TFileSnapshot now = SnapshotOf(Locked);
    // Identity is tested first, so another file under this name is reported as replaced and not as
    // changed.
    if (!now.SameFile(Entry.Before)) return fail(TOutcome{TOutcomeKind::Replaced}.Text());
    if (std::string change = SnapshotChange(Entry.Before, now); !change.empty())
        return fail("changed since it was read: " + change);
    std::string old;
    if (std::string why = ReadId3v2TagBytes(File.Descriptor(), Locked, old); !why.empty())
        return fail(std::move(why));
    // A file without a tag has size 0 and no bytes to sum, so the CRC counts only when a tag was
    // read.
    if (old.size() != Entry.Id3v2.OldTagSize ||
        (!old.empty() && Crc32(old) != Entry.Id3v2.OldTagCrc))
        return fail("changed since it was read: its ID3v2 tag is not the one read");

    std::vector<TId3v2FrameText> frames;
    for (const auto& [id, text] : Entry.Id3v2.Frames)
        frames.push_back({id, text});
    const TId3v2Rewrite rewrite =
        RewriteId3v2Tag(reinterpret_cast<const unsigned char*>(old.data()), old.size(), frames);
    if (!rewrite.Error.empty()) return fail(rewrite.Error);
    const TId3v2CopyWay way = Id3v2WayOf(rewrite, !old.empty());
    if (way == TId3v2CopyWay::None) return fail({});

    TId3v2JournalWrite record;
    if (way == TId3v2CopyWay::InPlace) {
        record.Way = TId3v2JournalWrite::TWay::InPlace;
        record.Offset = static_cast<std::uint32_t>(rewrite.ChangeOffset);
        record.OldBytes = rewrite.OldBytes;
        record.NewBytes = rewrite.NewBytes;
        Record_ = std::move(record);
        if (!keepOpen) File.Abandon();
        return {};
    }
    if (Locked.st_nlink > 1)
        return fail("it has " + std::to_string(Locked.st_nlink) +
                    " names (hard links), and its new tag needs a new copy of the file, which "
                    "the other names would not lead to");
    struct stat named {};
    if (std::string why = ResolveReplaceTarget(Entry.Path, Target, &named); !why.empty())
        return fail(std::move(why));
    // '/music/a.mp3' gives '/music' and '/a.mp3' gives '/'. The path must contain a slash.
    const std::size_t slash = Target.Path.rfind('/');
    FolderPath = slash == 0 ? std::string("/") : Target.Path.substr(0, slash);
    // The name was resolved separately from the opening of the file, so it is checked that both
    // reached the same one.
    if (std::string why = NameLeadsTo(named, Locked); !why.empty()) return fail(why);
    const std::string temp = Id3v2CopyTempName(Started, Index, false);
    TPosixFile copy;
    struct stat made {};
    if (std::string why =
            WriteReplacement(Target, temp, rewrite.Tag, File.Descriptor(), Locked,
                             static_cast<std::int64_t>(old.size()), copy, Options.Fault, &made);
        !why.empty())
        return fail(std::move(why));
    // From here on Abandon has a copy to remove, until Commit has renamed it.
    Replacing = true;
    record.Way = TId3v2JournalWrite::TWay::Replaced;
    record.Path = Target.Path;
    record.Replacement = SnapshotOf(made);
    record.NewTagSize = static_cast<std::uint32_t>(rewrite.Tag.size());
    record.NewTagCrc = Crc32(rewrite.Tag);
    record.OldTag = JournalPieces(rewrite.OldFromNew);
    Record_ = std::move(record);
    if (!keepOpen) {
        Target.Folder.Close();
        File.Abandon();
    }
    return {};
}

std::string TId3v2FileWrite::Reopen() {
    struct stat now {};
    if (File.IsOpen()) {
        // Kept open and locked since Prepare: a writer that takes no lock
        // may still have written it, which its fstat tells.
        if (const int error = File.Descriptor().Stat(now))
            return "it cannot be examined: " + ErrnoMessage(error);
    } else {
        if (const int opened = File.Open()) return TagChangeRefusal(opened).Text();
        now = File.LockedStat();
    }
    // The comparison is with the stat from Prepare, as the record was computed from the file in
    // that state.
    const TFileSnapshot was = SnapshotOf(Locked);
    if (!SnapshotOf(now).SameFile(was)) return TOutcome{TOutcomeKind::Replaced}.Text();
    if (std::string change = SnapshotChange(was, SnapshotOf(now)); !change.empty())
        return "changed since it was read: " + change;
    return {};
}

// Needs a Prepare that returned empty and left a record, which is dereferenced here unchecked.
std::string TId3v2FileWrite::Commit(TFileSnapshot& after) {
    const TId3v2JournalWrite& record = *Record_;
    if (std::string why = Reopen(); !why.empty()) {
        Abandon();
        return why;
    }
    if (record.Way == TId3v2JournalWrite::TWay::InPlace) {
        const TPosixFile& file = File.Descriptor();
        std::size_t written = 0;
        int error = Step(Options.Fault, "in place");
        if (error == 0)
            error = file.WriteAt(record.Offset, record.NewBytes.data(), record.NewBytes.size(),
                                 &written);
        // If 10 of 40 bytes got through, the first 10 old bytes go back to the same offset. When
        // the fault step failed, written is still 0 and there is nothing to restore.
        if (error != 0) {
            // Put back what got through; what could not be put back the
            // journal holds for an undo.
            const bool undone =
                written == 0 || file.WriteAt(record.Offset, record.OldBytes.data(), written) == 0;
            File.Abandon();
            return "its ID3v2 tag cannot be written: " + ErrnoMessage(error) +
                   (undone ? std::string()
                           : ", nor put back as it was (undo puts back the old tag)");
        }
        // The write moved the modification time, so the stat from Prepare no longer describes the
        // file; a new one is taken while the descriptor is open.
        struct stat now {};
        file.Stat(now);
        after = SnapshotOf(now);
        File.Abandon();
        return {};
    }
    // The name must still lead to the file locked and read, or the new copy
    // would replace someone else's file.
    std::string why;
    if (!Target.Folder.IsOpen())
        if (const int error = Target.Folder.Open(FolderPath, O_RDONLY | O_DIRECTORY))
            why = "its folder cannot be opened: " + ErrnoMessage(error);
    if (why.empty()) why = NameStillLeadsTo(Target, Locked);
    if (!why.empty()) {
        Abandon();
        return why;
    }
    const std::string temp = Id3v2CopyTempName(Started, Index, false);
    if (const int error = CommitReplacement(Target, temp, Options.Fault)) {
        Abandon();
        return "its new copy cannot take its name: " + ErrnoMessage(error);
    }
    // The temporary name is gone after the rename, so Abandon must not look for it any more.
    Replacing = false;
    // A rename keeps the inode, size and modification time, so the snapshot taken of the copy
    // still holds under the final name.
    after = record.Replacement;
    Target.Folder.Close();
    File.Abandon();
    return {};
}

/*
 * Takes a journaled copy of tags back, or carries an interrupted one to its end. Both entry points
 * walk the journal's entries and let the recorded write decide the path: no record means the batch
 * had not come to writing that file, an in-place record holds the old and new bytes of one range,
 * and a replaced record describes how to rebuild the old file from the new one. A file is checked
 * against the journal before it is changed, and one that matches neither state is refused with a
 * reason. The journal is marked undone or complete only after the file systems written in place
 * have been synced.
 */
#include "editor/batch/Id3v2CopyUndo.h"

#include "analysis/ErrnoMessage.h"
#include "analysis/MPEGAudio.h"
#include "editor/batch/Id3v2CopyWrite.h"
#include "editor/files/FileSystemSync.h"
#include "editor/id3v2/Id3v2Rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using TWay = TId3v2JournalWrite::TWay;

// Asks the fault hook, when one is set, for an error to use in place of the step's own; 0 lets the
// step run.
int Step(const TReplaceFault& fault, const char* step) {
    return fault ? fault(step) : 0;
}

// What a crash may have left beside a file: the batch's new copy, an
// undo's.
void RemoveLeftCopies(const std::string& path, std::int64_t started, std::uint32_t index) {
    // The temporary names follow from the batch's start, the entry's index and the undo flag
    // alone, so leftovers are found after a restart without having been recorded. A path that no
    // longer resolves is passed over silently.
    TReplaceTarget target;
    if (!ResolveReplaceTarget(path, target).empty()) return;
    RemoveReplacement(target.Folder, Id3v2CopyTempName(started, index, false));
    RemoveReplacement(target.Folder, Id3v2CopyTempName(started, index, true));
}

std::string Size(std::int64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

// The old bytes of a file written in place, back: `changed` when anything
// was written.
std::string RestoreInPlace(const TJournalEntry& entry, const TId3v2JournalWrite& write,
                           const TId3v2CopyOptions& options, TFileSystemSync& devices,
                           bool& changed) {
    TTagFile file(entry.Path, options.Writes);
    if (const int opened = file.Open()) return TagChangeRefusal(opened).Text();
    struct stat st {};
    file.Descriptor().Stat(st);
    const TFileSnapshot now = SnapshotOf(st);
    if (!now.SameFile(entry.Before)) return "another file has its name now";
    // An in-place write keeps the file's length, so another size means that something else has
    // changed the file since.
    if (now.Size != entry.Before.Size)
        return "changed since the batch: it is " + Size(now.Size) + " long, not the " +
               Size(entry.Before.Size) + " it had";
    std::string bytes;
    if (std::string why = ReadRange(file.Descriptor(), write.Offset, write.OldBytes.size(), bytes);
        !why.empty())
        return why;
    // The old bytes are there already, because the write never reached the file or an earlier undo
    // restored it; this succeeds with `changed` still false.
    if (bytes == write.OldBytes) return {};
    // A crash in the middle of the write can leave part old and part new bytes. Such a mix is
    // still the batch's work and may be overwritten; other content is not.
    if (!MixOf(bytes, write.OldBytes, write.NewBytes))
        return "changed since the batch: its ID3v2 tag is neither the old one nor the one the "
               "batch wrote";
    int error = Step(options.Fault, "in place");
    if (error == 0)
        error =
            file.Descriptor().WriteAt(write.Offset, write.OldBytes.data(), write.OldBytes.size());
    if (error != 0) return "its old ID3v2 tag cannot be put back: " + ErrnoMessage(error);
    changed = true;
    // UTIME_OMIT leaves the access time alone, and the modification time goes back to the
    // journal's. This has to follow the write, which sets a new modification time itself.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(entry.Before.Modified.Seconds),
                                static_cast<long>(entry.Before.Modified.Nanoseconds)}};
    futimens(file.Descriptor().Fd(), times);
    // The sync is left to the caller, which does it once for the whole run and marks entries
    // undone only afterwards.
    devices.Remember(st.st_dev, entry.Path);
    return {};
}

// The old file of one a batch replaced, rebuilt beside it and renamed over
// it.
std::string RestoreReplaced(const TJournalEntry& entry, const TId3v2JournalWrite& write,
                            std::int64_t started, std::uint32_t index,
                            const TId3v2CopyOptions& options, bool& changed) {
    TReplaceTarget target;
    if (std::string why = ResolveReplaceTarget(write.Path, target); !why.empty()) return why;
    // Leftover copies go first, since the rebuilt file is about to be written under the second of
    // these names.
    RemoveReplacement(target.Folder, Id3v2CopyTempName(started, index, false));
    RemoveReplacement(target.Folder, Id3v2CopyTempName(started, index, true));
    TTagFile file(target.Path, options.Writes);
    if (const int opened = file.Open()) return TagChangeRefusal(opened).Text();
    struct stat st {};
    file.Descriptor().Stat(st);
    const TFileSnapshot now = SnapshotOf(st);
    const TId3v2JournalEntry& tag = entry.Id3v2;
    // The batch never renamed its copy over it.
    if (now.SameFile(entry.Before)) return {};
    if (!now.SameFile(write.Replacement)) {
        // An undo that was cut short after its rename left the old bytes.
        std::string head;
        // A rebuilt file is a new file, so its identity matches neither the old one nor the
        // batch's copy. The old size together with the old tag's CRC-32 at the start tells it
        // instead.
        if (now.Size == entry.Before.Size &&
            ReadRange(file.Descriptor(), 0, tag.OldTagSize, head).empty() &&
            (tag.OldTagSize == 0 ? head.empty() : Crc32(head) == tag.OldTagCrc))
            return {};
        return "another file has its name now";
    }
    // Only the tag's size differs between the two files. A file of 5000000 bytes whose 2048-byte
    // tag became one of 4096 must now be 5002048 long.
    const std::int64_t expected = entry.Before.Size - tag.OldTagSize + write.NewTagSize;
    if (now.Size != expected)
        return "changed since the batch: it is " + Size(now.Size) + " long, not the " +
               Size(expected) + " the batch left";
    std::string head;
    if (std::string why = ReadRange(file.Descriptor(), 0, write.NewTagSize, head); !why.empty())
        return why;
    // The old tag is built partly from these bytes, so they must be exactly what the batch wrote
    // before the pieces are applied to them.
    if (Crc32(head) != write.NewTagCrc)
        return "changed since the batch: its ID3v2 tag is not the one the batch wrote";
    std::vector<TId3v2Piece> pieces;
    for (const TJournalPiece& piece : write.OldTag)
        pieces.push_back(
            {static_cast<TId3v2Piece::TKind>(piece.Kind), piece.Length, piece.From, piece.Bytes});
    bool ok = false;
    const std::string old = Id3v2OldTagFromPieces(head, pieces, ok);
    // The result is checked by size and CRC-32 while nothing has been written yet, so a journal
    // that does not fit leaves the file as it is.
    if (!ok || old.size() != tag.OldTagSize || (!old.empty() && Crc32(old) != tag.OldTagCrc))
        return "the journal does not give back its old ID3v2 tag";
    // The checks above were made on the open file; the rename will act on the name, which must
    // still lead to that file.
    if (std::string why = NameStillLeadsTo(target, st); !why.empty()) return why;

    const std::string temp = Id3v2CopyTempName(started, index, true);
    TPosixFile rebuilt;
    if (std::string why = WriteReplacement(target, temp, old, file.Descriptor(), st,
                                           write.NewTagSize, rebuilt, options.Fault);
        !why.empty())
        return "its old file cannot be rebuilt: " + why;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(entry.Before.Modified.Seconds),
                                static_cast<long>(entry.Before.Modified.Nanoseconds)}};
    futimens(rebuilt.Fd(), times);
    // The copy is synced, with its restored time, before the rename. Otherwise a crash could leave
    // the file's name on content that never reached the disk.
    int error = rebuilt.Sync();
    if (error == 0) error = CommitReplacement(target, temp, options.Fault);
    if (error != 0) {
        rebuilt.Close();
        RemoveReplacement(target.Folder, temp);
        return "its old file cannot be put back: " + ErrnoMessage(error);
    }
    // Set before the folder's sync, because the rename has happened even if that sync fails; the
    // caller then gets both the change and the reason.
    changed = true;
    if (const int synced = target.Folder.Sync())
        return "put back, but its folder is not confirmed on disk: " + ErrnoMessage(synced);
    return {};
}

// Runs one file's whole write (for a completion): prepare, record, write.
std::string WriteOne(TJournalSession& session, std::uint32_t index,
                     const TId3v2CopyOptions& options, TFileSystemSync& devices, bool& changed) {
    const TJournal& j = session.Journal();
    const TJournalEntry& entry = j.Entries[index];
    // The order below must hold: prepare, sync the new copy, record, sync the journal, commit.
    // With the record on disk first, a crash during the commit leaves an entry that can still be
    // undone or completed.
    TId3v2FileWrite write(entry, index, j.Header.Started, options);
    if (std::string why = write.Prepare(); !why.empty()) return why;
    if (!write.Changes()) return {};
    // A folder is named only when the file is replaced by a new copy. That copy gets a sync of its
    // own here, not the shared one at the end of the run, since it must be on disk before it is
    // renamed into place.
    if (!write.Folder().empty()) {
        TFileSystemSync copy;
        copy.Remember(write.Device(), entry.Path);
        if (const int error = copy.Finish())
            return "its new copy is not confirmed on disk: " + ErrnoMessage(error);
    }
    if (std::string note = session.Id3v2Write(index, write.Record()); !note.empty()) return note;
    if (std::string note = session.Sync(); !note.empty()) return note;
    TFileSnapshot after;
    if (std::string why = write.Commit(after); !why.empty()) return why;
    changed = true;
    if (!write.Folder().empty()) {
        if (const int error = SyncFolder(write.Folder()))
            return "written, but its folder is not confirmed on disk: " + ErrnoMessage(error);
    } else {
        // In-place bytes wait for the caller's single sync at the end, which comes before the
        // journal is marked complete.
        devices.Remember(write.Device(), entry.Path);
    }
    session.Done(index, after);
    return {};
}
} // namespace

TBatchOutcome UndoId3v2Copy(TJournalSession& session, const TBatchProgress& progress,
                            const TId3v2CopyOptions& options) {
    TBatchOutcome outcome;
    const TJournal& j = session.Journal();
    const std::size_t total = j.Entries.size();
    outcome.Files.assign(total, {});
    TFileSystemSync devices;
    // Entries restored in this run, held back until the sync below has succeeded.
    std::vector<std::uint32_t> finished;
    for (std::size_t n = 0; n < total; ++n) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        // Runs from the last entry to the first: with three entries, n = 0, 1, 2 gives 2, 1, 0.
        // Progress still counts upwards.
        const std::size_t i = total - 1 - n;
        const auto index = static_cast<std::uint32_t>(i);
        const TJournalEntry& entry = j.Entries[i];
        if (j.Left[i] || j.EntryUndone[i]) {
            outcome.MarkUnchanged(i);
            progress.Report(n + 1, total);
            continue;
        }
        bool changed = false;
        std::string why;
        const std::optional<TId3v2JournalWrite>& write = j.Id3v2Writes[i];
        // Records are synced before files are written, so an entry without one has an untouched
        // file, with at most a temporary copy beside it.
        if (!write)
            RemoveLeftCopies(entry.Path, j.Header.Started, index);
        else if (write->Way == TWay::InPlace)
            why = RestoreInPlace(entry, *write, options, devices, changed);
        else
            why = RestoreReplaced(entry, *write, j.Header.Started, index, options, changed);
        if (outcome.Mark(i, entry.Path, why, changed)) finished.push_back(index);
        progress.Report(n + 1, total);
    }
    // Only what is on disk is marked undone.
    if (const int error = devices.Finish()) {
        // Returning here leaves the entries unmarked, so a later undo looks at them again; files
        // already restored are recognised by their old bytes.
        outcome.Notes.push_back("the restored tags may not be on disk: " + ErrnoMessage(error));
        return outcome;
    }
    std::string note;
    for (const std::uint32_t i : finished)
        if (note.empty()) note = session.EntryUndone(i);
    // The whole journal is closed as undone only when no entry is left to undo. After a cancel or
    // a refused file, the marks made so far are just synced.
    if (note.empty()) note = j.EntriesToUndo() == 0 ? session.Undone() : session.Sync();
    if (!note.empty()) outcome.Notes.push_back(std::move(note));
    return outcome;
}

TBatchOutcome CompleteId3v2Copy(TJournalSession& session, const TBatchProgress& progress,
                                const TId3v2CopyOptions& options) {
    TBatchOutcome outcome;
    const TJournal& j = session.Journal();
    const std::size_t total = j.Entries.size();
    outcome.Files.assign(total, {});
    TFileSystemSync devices;
    for (std::size_t i = 0; i < total; ++i) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        const auto index = static_cast<std::uint32_t>(i);
        const TJournalEntry& entry = j.Entries[i];
        if (j.Left[i]) {
            outcome.MarkUnchanged(i);
            progress.Report(i + 1, total);
            continue;
        }
        bool changed = false;
        std::string why;
        const std::optional<TId3v2JournalWrite>& write = j.Id3v2Writes[i];
        // The journal already holds the new bytes and their offset, so nothing is prepared or
        // recorded again; the range is checked and written directly.
        if (write && write->Way == TWay::InPlace) {
            // Its new bytes go where a crash left the old ones, or some.
            TTagFile file(entry.Path, options.Writes);
            struct stat st {};
            std::string bytes;
            if (const int opened = file.Open()) {
                why = TagChangeRefusal(opened).Text();
            } else if (file.Descriptor().Stat(st) != 0 || !SnapshotOf(st).SameFile(entry.Before) ||
                       st.st_size != entry.Before.Size) {
                why = "changed since the batch";
            } else if (why = ReadRange(file.Descriptor(), write->Offset, write->NewBytes.size(),
                                       bytes);
                       why.empty() && bytes != write->NewBytes) {
                // Reached only when the range was read and differs from the new bytes. A range
                // that already equals them skips this and is still reported as done below.
                if (!MixOf(bytes, write->OldBytes, write->NewBytes))
                    why = "changed since the batch: its ID3v2 tag is neither the old one nor the "
                          "one the batch wrote";
                else if (const int error = file.Descriptor().WriteAt(
                             write->Offset, write->NewBytes.data(), write->NewBytes.size()))
                    why = "its ID3v2 tag cannot be written: " + ErrnoMessage(error);
                else
                    changed = true;
            }
            if (why.empty()) {
                // Read again after the write, so that the snapshot given to the journal describes
                // the file as it is now.
                file.Descriptor().Stat(st);
                session.Done(index, SnapshotOf(st));
                if (changed) devices.Remember(st.st_dev, entry.Path);
            }
        } else {
            // Not reached, or replaced: a file still as before (its copy
            // never renamed over it) is written now; one that holds the
            // new tag needs nothing.
            bool before = !write;
            // Without a record the file is still to be written. With one, the identity of the file
            // now under the name tells whether the rename took place.
            if (write) {
                TReplaceTarget target;
                struct stat st {};
                if (ResolveReplaceTarget(write->Path, target).empty() &&
                    fstatat(target.Folder.Fd(), target.Name.c_str(), &st, 0) == 0)
                    before = SnapshotOf(st).SameFile(entry.Before);
            }
            if (before) {
                // Clears the interrupted run's copies before WriteOne prepares the file afresh
                // from what it holds now.
                RemoveLeftCopies(entry.Path, j.Header.Started, index);
                why = WriteOne(session, index, options, devices, changed);
            }
        }
        outcome.Mark(i, entry.Path, why, changed);
        progress.Report(i + 1, total);
    }
    // When this sync fails the journal is not marked complete, so the batch stays open to be
    // completed again or undone.
    if (const int error = devices.Finish()) {
        outcome.Notes.push_back("the written tags may not be on disk: " + ErrnoMessage(error));
        return outcome;
    }
    if (std::string note = session.Complete(outcome.Cancelled); !note.empty())
        outcome.Notes.push_back(std::move(note));
    return outcome;
}

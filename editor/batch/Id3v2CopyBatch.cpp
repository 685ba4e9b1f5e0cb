#include "editor/batch/Id3v2CopyBatch.h"

#include "analysis/ErrnoMessage.h"
#include "analysis/MPEGAudio.h"

#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

using TWay = TId3v2JournalWrite::TWay;

int Step(const TReplaceFault& fault, const char* step) {
    return fault ? fault(step) : 0;
}

// The file systems written to in place, each synced once at the end
// (syncfs), through a descriptor of its own: the written file's would keep
// its lock.
class TDeviceSync {
public:
    ~TDeviceSync() {
        for (const auto& [device, fd] : Devices)
            close(fd);
    }
    void Remember(dev_t device, const std::string& path) {
        if (Devices.count(device)) return;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == device) {
            Devices.emplace(device, fd);
            return;
        }
        if (fd >= 0) close(fd);
        // The name leads elsewhere now: the whole system is synced.
        Everything = true;
    }
    // 0, or the errno of the first sync that failed.
    int Finish() {
        int failed = 0;
        for (const auto& [device, fd] : Devices) {
            if (syncfs(fd) != 0 && failed == 0) failed = errno;
            close(fd);
        }
        Devices.clear();
        if (Everything) sync();
        Everything = false;
        return failed;
    }

private:
    std::map<dev_t, int> Devices;
    bool Everything = false;
};

// Runs work(i) for each i below count on up to `jobs` threads, the calling
// one among them. What work throws is caught there: it must not throw.
void Parallel(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work) {
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(std::max(jobs, 1u), count));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i; (i = next++) < count;)
            work(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

// Syncs each folder once: 0, or the errno of the first that failed.
int SyncFolders(const std::set<std::string>& folders) {
    int failed = 0;
    for (const std::string& folder : folders)
        if (const int error = SyncFolder(folder); error != 0 && failed == 0) failed = error;
    return failed;
}

TJournalEntry EntryOf(const TId3v2CopyRow& row, TSharedFileFacts& facts) {
    TJournalEntry entry;
    entry.Path = facts.FullPath(row.Path());
    entry.Before = row.Id3v1.End.Identity;
    entry.WritesTag = true;
    entry.Id3v2.OldTagSize = row.OldTagSize;
    entry.Id3v2.OldTagCrc = row.OldTagCrc;
    for (const TId3v2FrameChange& change : row.Plan.Changes)
        entry.Id3v2.Frames.emplace_back(change.FrameId, change.New);
    return entry;
}

// The file a record says was replaced, with its folder: empty, or why not.
std::string OpenReplaced(const std::string& path, TReplaceTarget& target) {
    return ResolveReplaceTarget(path, target);
}

// What a crash may have left beside a file: the batch's new copy, an
// undo's.
void RemoveLeftCopies(const std::string& path, std::int64_t started, std::uint32_t index) {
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
                           const TId3v2CopyOptions& options, TDeviceSync& devices, bool& changed) {
    TTagFile file(entry.Path, options.Writes);
    if (const int opened = file.Open()) return TagChangeRefusal(opened).Text();
    struct stat st {};
    file.Descriptor().Stat(st);
    const TFileSnapshot now = SnapshotOf(st);
    if (!now.SameFile(entry.Before)) return "another file has its name now";
    if (now.Size != entry.Before.Size)
        return "changed since the batch: it is " + Size(now.Size) + " long, not the " +
               Size(entry.Before.Size) + " it had";
    std::string bytes;
    if (std::string why = ReadRange(file.Descriptor(), write.Offset, write.OldBytes.size(), bytes);
        !why.empty())
        return why;
    if (bytes == write.OldBytes) return {};
    if (!MixOf(bytes, write.OldBytes, write.NewBytes))
        return "changed since the batch: its ID3v2 tag is neither the old one nor the one the "
               "batch wrote";
    int error = Step(options.Fault, "in place");
    if (error == 0)
        error =
            file.Descriptor().WriteAt(write.Offset, write.OldBytes.data(), write.OldBytes.size());
    if (error != 0) return "its old ID3v2 tag cannot be put back: " + ErrnoMessage(error);
    changed = true;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(entry.Before.Modified.Seconds),
                                static_cast<long>(entry.Before.Modified.Nanoseconds)}};
    futimens(file.Descriptor().Fd(), times);
    devices.Remember(st.st_dev, entry.Path);
    return {};
}

// The old file of one a batch replaced, rebuilt beside it and renamed over
// it.
std::string RestoreReplaced(const TJournalEntry& entry, const TId3v2JournalWrite& write,
                            std::int64_t started, std::uint32_t index,
                            const TId3v2CopyOptions& options, bool& changed) {
    TReplaceTarget target;
    if (std::string why = OpenReplaced(write.Path, target); !why.empty()) return why;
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
        if (now.Size == entry.Before.Size &&
            ReadRange(file.Descriptor(), 0, tag.OldTagSize, head).empty() &&
            (tag.OldTagSize == 0 ? head.empty() : Crc32(head) == tag.OldTagCrc))
            return {};
        return "another file has its name now";
    }
    const std::int64_t expected = entry.Before.Size - tag.OldTagSize + write.NewTagSize;
    if (now.Size != expected)
        return "changed since the batch: it is " + Size(now.Size) + " long, not the " +
               Size(expected) + " the batch left";
    std::string head;
    if (std::string why = ReadRange(file.Descriptor(), 0, write.NewTagSize, head); !why.empty())
        return why;
    if (Crc32(head) != write.NewTagCrc)
        return "changed since the batch: its ID3v2 tag is not the one the batch wrote";
    std::vector<TId3v2Piece> pieces;
    for (const TJournalPiece& piece : write.OldTag)
        pieces.push_back(
            {static_cast<TId3v2Piece::TKind>(piece.Kind), piece.Length, piece.From, piece.Bytes});
    bool ok = false;
    const std::string old = Id3v2OldTagFromPieces(head, pieces, ok);
    if (!ok || old.size() != tag.OldTagSize || (!old.empty() && Crc32(old) != tag.OldTagCrc))
        return "the journal does not give back its old ID3v2 tag";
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
    int error = rebuilt.Sync();
    if (error == 0) error = CommitReplacement(target, temp, options.Fault);
    if (error != 0) {
        rebuilt.Close();
        RemoveReplacement(target.Folder, temp);
        return "its old file cannot be put back: " + ErrnoMessage(error);
    }
    changed = true;
    if (const int synced = target.Folder.Sync())
        return "put back, but its folder is not confirmed on disk: " + ErrnoMessage(synced);
    return {};
}

// Runs one file's whole write (for a completion): prepare, record, write.
std::string WriteOne(TJournalSession& session, std::uint32_t index,
                     const TId3v2CopyOptions& options, TDeviceSync& devices, bool& changed) {
    const TJournal& j = session.Journal();
    const TJournalEntry& entry = j.Entries[index];
    TId3v2FileWrite write(entry, index, j.Header.Started, options);
    if (std::string why = write.Prepare(); !why.empty()) return why;
    if (!write.Changes()) return {};
    if (!write.Folder().empty()) {
        TDeviceSync copy;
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
        devices.Remember(write.Device(), entry.Path);
    }
    session.Done(index, after);
    return {};
}

} // namespace

TBatchOutcome CopyToId3v2(const std::vector<TId3v2CopyRow>& rows, TJournalStore& journal,
                          const TBatchProgress& progress, const TId3v2CopyOptions& options) {
    TBatchOutcome outcome(rows.size());
    std::vector<TJournalEntry> entries;
    std::vector<std::size_t> rowOf; // entry -> row
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> entryOfFile;
    std::vector<std::pair<std::size_t, std::size_t>> sameFile; // (row, entry)
    TSharedFileFacts facts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TId3v2CopyRow& row = rows[i];
        if (!row.Error.empty()) {
            outcome.MarkFailed(i, row.Path(), row.Error);
            continue;
        }
        if (!row.Changes()) {
            outcome.MarkUnchanged(i);
            continue;
        }
        TJournalEntry entry = EntryOf(row, facts);
        const auto file = std::make_pair(entry.Before.Device, entry.Before.Inode);
        if (const auto first = entryOfFile.find(file); first != entryOfFile.end()) {
            if (entries[first->second].Id3v2.Frames == entry.Id3v2.Frames)
                sameFile.emplace_back(i, first->second);
            else
                outcome.MarkFailed(i, row.Path(),
                                   "the same file as " + rows[rowOf[first->second]].Path() +
                                       ", which this batch gives other values");
            continue;
        }
        entryOfFile.emplace(file, entries.size());
        entries.push_back(std::move(entry));
        rowOf.push_back(i);
    }
    if (entries.empty()) return outcome;

    TJournalHeader header;
    header.Kind = TBatchKind::Id3v2Copy;
    header.Started = static_cast<std::int64_t>(std::time(nullptr));
    header.Precision = rows[rowOf.front()].Id3v1.Precision;
    TJournalStore::TOpened opened = journal.Begin(header, entries);
    if (!opened.Session) {
        outcome.Error = opened.Error;
        return outcome;
    }
    TJournalSession& session = *opened.Session;
    const TJournal& j = session.Journal();
    auto note = [&](std::string text) {
        if (!text.empty()) outcome.Notes.push_back(std::move(text));
    };

    TDeviceSync devices;
    std::vector<std::size_t> written;
    bool stopped = false;
    std::size_t next = 0;
    while (next < entries.size() && !stopped) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        // A group ends at a count of files, or once its new copies would
        // hold so many bytes: they take room on the disk until renamed.
        const std::size_t first = next;
        std::uint64_t copied = 0;
        for (;
             next < entries.size() && next - first < Id3v2CopyGroup && copied < Id3v2CopyGroupBytes;
             ++next)
            if (rows[rowOf[next]].Way == TId3v2CopyWay::Replaced)
                copied += static_cast<std::uint64_t>(entries[next].Before.Size);
        const std::size_t count = next - first;

        // Each file prepared on its own (several at a time), the journal
        // told in the files' order.
        std::vector<std::unique_ptr<TId3v2FileWrite>> writes(count);
        std::vector<std::string> reasons(count);
        Parallel(count, options.Jobs, [&](std::size_t i) {
            writes[i] = std::make_unique<TId3v2FileWrite>(j.Entries[first + i],
                                                          static_cast<std::uint32_t>(first + i),
                                                          j.Header.Started, options);
            try {
                reasons[i] = writes[i]->Prepare();
            } catch (const std::exception& e) {
                writes[i]->Abandon();
                reasons[i] = e.what();
            }
        });
        TDeviceSync copies;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t k = first + i;
            const auto index = static_cast<std::uint32_t>(k);
            if (!reasons[i].empty() || !writes[i]->Changes()) {
                if (reasons[i].empty())
                    outcome.MarkUnchanged(rowOf[k]);
                else
                    outcome.MarkFailed(rowOf[k], rows[rowOf[k]].Path(), reasons[i]);
                note(session.Left(index));
                writes[i].reset();
                continue;
            }
            if (!writes[i]->Folder().empty()) copies.Remember(writes[i]->Device(), entries[k].Path);
            note(session.Id3v2Write(index, writes[i]->Record()));
        }
        // The new copies on disk, and the records that undo the group,
        // before any file is changed.
        const int failed = copies.Finish();
        const std::string journalError = failed ? std::string() : session.Sync();
        if (failed || !journalError.empty()) {
            const std::string why =
                failed ? TOutcome{TOutcomeKind::NotConfirmed, failed}.Text() : journalError;
            for (std::size_t i = 0; i < count; ++i) {
                if (!writes[i]) continue;
                writes[i]->Abandon();
                outcome.MarkFailed(rowOf[first + i], rows[rowOf[first + i]].Path(),
                                   "not written: " + why);
            }
            note("the batch stopped: " + why);
            stopped = true;
            break;
        }
        std::vector<TFileSnapshot> after(count);
        Parallel(count, options.Jobs, [&](std::size_t i) {
            if (!writes[i]) return;
            try {
                reasons[i] = writes[i]->Commit(after[i]);
            } catch (const std::exception& e) {
                reasons[i] = e.what();
            }
        });
        std::set<std::string> folders;
        for (std::size_t i = 0; i < count; ++i) {
            if (!writes[i]) continue;
            const std::size_t k = first + i;
            if (!reasons[i].empty()) {
                outcome.MarkFailed(rowOf[k], rows[rowOf[k]].Path(), reasons[i]);
                continue;
            }
            if (!writes[i]->Folder().empty())
                folders.insert(writes[i]->Folder());
            else
                devices.Remember(writes[i]->Device(), entries[k].Path);
            outcome.MarkDone(rowOf[k]);
            written.push_back(rowOf[k]);
            note(session.Done(static_cast<std::uint32_t>(k), after[i]));
        }
        if (const int error = SyncFolders(folders))
            note("the folders of renamed files are not confirmed on disk: " + ErrnoMessage(error));
        progress.Report(next, entries.size());
    }

    const int synced = devices.Finish();
    if (synced != 0 || stopped) {
        if (synced != 0) {
            const std::string reason = TOutcome{TOutcomeKind::NotConfirmed, synced}.Text();
            for (std::size_t row : written) {
                outcome.Files[row] = {TFileStatus::Failed, reason};
                outcome.Failures.push_back({rows[row].Path(), reason});
            }
            outcome.Done = 0;
        }
        outcome.Notes.push_back("the batch stays open to be undone or completed");
    } else {
        note(session.Complete(outcome.Cancelled));
    }
    for (const auto& [row, entry] : sameFile)
        outcome.Files[row] = outcome.Files[rowOf[entry]];
    return outcome;
}

TBatchOutcome UndoId3v2Copy(TJournalSession& session, const TBatchProgress& progress,
                            const TId3v2CopyOptions& options) {
    TBatchOutcome outcome;
    const TJournal& j = session.Journal();
    const std::size_t total = j.Entries.size();
    outcome.Files.assign(total, {});
    TDeviceSync devices;
    std::vector<std::uint32_t> finished;
    for (std::size_t n = 0; n < total; ++n) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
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
        if (!write)
            RemoveLeftCopies(entry.Path, j.Header.Started, index);
        else if (write->Way == TWay::InPlace)
            why = RestoreInPlace(entry, *write, options, devices, changed);
        else
            why = RestoreReplaced(entry, *write, j.Header.Started, index, options, changed);
        if (!why.empty()) {
            outcome.MarkFailed(i, entry.Path, why);
        } else {
            finished.push_back(index);
            if (changed)
                outcome.MarkDone(i);
            else
                outcome.MarkUnchanged(i);
        }
        progress.Report(n + 1, total);
    }
    // Only what is on disk is marked undone.
    if (const int error = devices.Finish()) {
        outcome.Notes.push_back("the restored tags may not be on disk: " + ErrnoMessage(error));
        return outcome;
    }
    std::string note;
    for (const std::uint32_t i : finished)
        if (note.empty()) note = session.EntryUndone(i);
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
    TDeviceSync devices;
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
                file.Descriptor().Stat(st);
                session.Done(index, SnapshotOf(st));
                if (changed) devices.Remember(st.st_dev, entry.Path);
            }
        } else {
            // Not reached, or replaced: a file still as before (its copy
            // never renamed over it) is written now; one that holds the
            // new tag needs nothing.
            bool before = !write;
            if (write) {
                TReplaceTarget target;
                struct stat st {};
                if (ResolveReplaceTarget(write->Path, target).empty() &&
                    fstatat(target.Folder.Fd(), target.Name.c_str(), &st, 0) == 0)
                    before = SnapshotOf(st).SameFile(entry.Before);
            }
            if (before) {
                RemoveLeftCopies(entry.Path, j.Header.Started, index);
                why = WriteOne(session, index, options, devices, changed);
            }
        }
        if (!why.empty())
            outcome.MarkFailed(i, entry.Path, why);
        else if (changed)
            outcome.MarkDone(i);
        else
            outcome.MarkUnchanged(i);
        progress.Report(i + 1, total);
    }
    if (const int error = devices.Finish()) {
        outcome.Notes.push_back("the written tags may not be on disk: " + ErrnoMessage(error));
        return outcome;
    }
    if (std::string note = session.Complete(outcome.Cancelled); !note.empty())
        outcome.Notes.push_back(std::move(note));
    return outcome;
}

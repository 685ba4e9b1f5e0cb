/*
 * Turns the rows into a list of planned writes, journals that whole list, and only then lets the
 * writer touch the files. The index of a write in the list ties the stages together: journal
 * entries, result slots and same-file pairs use it, and its Row leads back to the caller's rows.
 * Workers fill separate slots and take turns at the journal session; the outcome is put together
 * after they have ended.
 */
#include "editor/batch/BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Row counts in the caller's rows, not in the writes: with row 0 unchanged and row 1 to be
// written, write 0 has Row 1.
struct TPlannedWrite {
    std::size_t Row;
    TJournalEntry Entry;
};

// The path of the entry is absolute, so that an undo run from another
// working folder finds the file.
TJournalEntry EntryOf(const TBatchRow& row, const TRowCheck& check, TSharedFileFacts& facts) {
    TJournalEntry entry;
    entry.Path = facts.FullPath(row.Path);
    // The old state is what the row read earlier, not a fresh look at the disk. The writer is
    // later told to expect the same End, so the journal describes the very state the write starts
    // from.
    entry.Before = row.End.Identity;
    entry.WritesTag = true;
    entry.OldHasBlock = row.End.HasBlock;
    entry.OldBlock = row.End.Block;
    entry.NewHasBlock = check.New.HasTag;
    if (entry.NewHasBlock) entry.NewBlock = BlockOfFields(check.New);
    return entry;
}

} // namespace

TBatchOutcome WriteTagBatch(const std::vector<TBatchRow>& rows, const TTagEncoding& encoding,
                            TJournalStore& journal, TBlockWriter& writer,
                            const TBatchProgress& progress) {
    std::vector<TRowCheck> checks;
    checks.reserve(rows.size());
    for (const TBatchRow& row : rows)
        checks.push_back(CheckBatchRow(row, encoding));
    return WriteTagBatch(rows, checks, journal, writer, progress);
}

TBatchOutcome WriteTagBatch(const std::vector<TBatchRow>& rows,
                            const std::vector<TRowCheck>& checks, TJournalStore& journal,
                            TBlockWriter& writer, const TBatchProgress& progress, unsigned jobs) {
    TBatchOutcome outcome(rows.size());
    std::vector<TPlannedWrite> writes;
    // Device and inode together, since an inode number is unique only within its file system. The
    // value is an index into `writes`.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> writeOfFile;
    std::vector<std::pair<std::size_t, std::size_t>> sameFile; // (row, write)
    TSharedFileFacts facts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TBatchRow& row = rows[i];
        const TRowCheck& check = checks[i];
        if (!check.Error.empty()) {
            outcome.MarkFailed(i, row.Path, check.Error);
            continue;
        }
        if (!check.Changes) {
            outcome.MarkUnchanged(i);
            continue;
        }
        TJournalEntry entry = EntryOf(row, check, facts);
        const auto file = std::make_pair(entry.Before.Device, entry.Before.Inode);
        if (const auto first = writeOfFile.find(file); first != writeOfFile.end()) {
            const TPlannedWrite& earlierWrite = writes[first->second];
            const TJournalEntry& earlier = earlierWrite.Entry;
            // If rows 0 and 3 name one file and ask for the same block, (3, 0) is kept for the
            // end. If they differ, row 3 fails and row 0 is still written.
            if (earlier.NewHasBlock == entry.NewHasBlock && earlier.NewBlock == entry.NewBlock)
                sameFile.emplace_back(i, first->second);
            else
                outcome.MarkFailed(i, row.Path,
                                   "the same file as " + rows[earlierWrite.Row].Path +
                                       ", which this batch gives other values");
            continue;
        }
        writeOfFile.emplace(file, writes.size());
        writes.push_back({i, std::move(entry)});
    }
    // Past this point `writes` has a front, which the header's precision is taken from.
    if (writes.empty()) return outcome;

    TJournalHeader header;
    header.Kind = TBatchKind::Tags;
    header.Started = static_cast<std::int64_t>(std::time(nullptr));
    header.Precision = rows[writes.front().Row].Precision;
    std::vector<TJournalEntry> entries;
    entries.reserve(writes.size());
    for (const TPlannedWrite& write : writes)
        entries.push_back(write.Entry);
    TJournalStore::TOpened opened = journal.Begin(header, entries);
    if (!opened.Session) {
        outcome.Error = opened.Error;
        return outcome;
    }
    TJournalSession& session = *opened.Session;

    // Each write, on one thread or several: its result and the journal's
    // note, taken into the outcome afterwards in the writes' order, so that
    // the outcome is the same however the threads went.
    struct TDoneWrite {
        bool Tried = false;
        TBlockWriteResult Result;
        std::string JournalNote;
    };
    // Sized once before the threads start and not resized, so each can fill its own slot without
    // the lock.
    std::vector<TDoneWrite> done(writes.size());
    std::mutex journalMutex; // the session, the progress and the count
    std::size_t finished = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    auto work = [&] {
        for (;;) {
            // Asked before an index is taken, so a cancel drops no write already claimed. It is
            // outside the lock: with several threads, calls can overlap.
            if (progress.Cancelled()) {
                cancelled = true;
                return;
            }
            // Each index goes to one thread. With 3 writes and 2 threads, 0, 1 and 2 are written,
            // and drawing 3 or 4 ends a thread.
            const std::size_t k = next++;
            if (k >= writes.size()) return;
            const TJournalEntry& entry = writes[k].Entry;
            TBlockWriteRequest request{entry.Path, rows[writes[k].Row].End, std::nullopt,
                                       std::nullopt};
            if (entry.NewHasBlock) request.Block = entry.NewBlock;
            TDoneWrite& slot = done[k];
            slot.Result = writer.Write(request);
            slot.Tried = true;
            // Taken only after the write, so that slow file work can overlap while journal notes
            // and progress counts go one at a time.
            std::lock_guard<std::mutex> lock(journalMutex);
            const auto index = static_cast<std::uint32_t>(k);
            slot.JournalNote =
                slot.Result.Ok ? session.Done(index, slot.Result.After) : session.Left(index);
            progress.Report(++finished, writes.size());
        }
    };
    // 8 jobs for 3 writes start 3 threads; 0 or 1 runs the work on the calling thread.
    const unsigned threads =
        writer.Concurrent() ? static_cast<unsigned>(std::min<std::size_t>(jobs, writes.size())) : 1;
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
        for (std::thread& thread : pool)
            thread.join();
    }
    // A cancel that came after the last write cancelled nothing.
    outcome.Cancelled = cancelled && finished < writes.size();

    std::vector<std::size_t> written;
    for (std::size_t k = 0; k < writes.size(); ++k) {
        const TDoneWrite& slot = done[k];
        if (!slot.Tried) continue;
        const TPlannedWrite& write = writes[k];
        if (!slot.Result.Ok) {
            outcome.MarkFailed(write.Row, rows[write.Row].Path, slot.Result.Reason);
        } else {
            outcome.MarkDone(write.Row);
            written.push_back(write.Row);
            if (!slot.Result.Note.empty())
                outcome.Notes.push_back(rows[write.Row].Path + ": " + slot.Result.Note);
        }
        if (!slot.JournalNote.empty()) outcome.Notes.push_back(slot.JournalNote);
    }

    // Needed after a cancel too, for the files written before it.
    const int synced = writer.Finish();
    if (synced != 0) {
        const std::string reason = TOutcome{TOutcomeKind::NotConfirmed, synced}.Text();
        // One sync result covers the whole batch, so no single file can be told apart as
        // confirmed, and each one counted as done is turned into a failure.
        for (std::size_t row : written) {
            outcome.Files[row].Status = TFileStatus::Failed;
            outcome.Files[row].Reason = reason;
            outcome.Failures.push_back({rows[row].Path, reason});
        }
        outcome.Done = 0;
        outcome.Notes.push_back("the batch stays open to be undone or completed");
    } else if (std::string note = session.Complete(outcome.Cancelled); !note.empty()) {
        outcome.Notes.push_back(std::move(note));
    }
    // Last, so that a repeated row gets the final status, a failed sync included. Only its Files
    // entry is copied; Done and Failures are not added to.
    for (const auto& [row, write] : sameFile)
        outcome.Files[row] = outcome.Files[writes[write].Row];
    return outcome;
}

/*
 * Writes the tags of the rows that pass their check and need a change, under a journal that lets
 * the batch be undone. All rows are checked and planned first, then the journal is begun with
 * every planned entry, and only then is the first file written; each success is recorded in the
 * session, and the journal is completed once the writer has finished. A row that fails is reported
 * and the rest go on.
 */
#include "BatchRunner.h"

#include <ctime>

namespace {

struct TPlannedWrite {
    const TBatchRow* Row;
    TJournalEntry Entry;
};

// The entry of a row about to be written, from the file as it is now; or
// the reason it cannot be written.
std::string PlanWrite(const TBatchRow& row, const TRowCheck& check, TJournalEntry& entry) {
    // Read again, as time may have passed since the row was filled: a file whose snapshot differs
    // is refused, and the old block put in the entry is the one on disk now.
    const TFileEnd end = ReadFileEnd(row.Path);
    if (!end.Error.empty()) return end.Error;
    if (end.Identity != row.Identity)
        return "changed since it was read: " + SnapshotChange(row.Identity, end.Identity);
    entry.Path = row.Path;
    entry.Before = end.Identity;
    entry.WritesTag = true;
    entry.OldHasBlock = end.HasBlock;
    entry.OldBlock = end.Block;
    entry.NewHasBlock = true;
    entry.NewBlock = BlockOfFields(check.New);
    return {};
}

} // namespace

TBatchOutcome WriteTagBatch(const std::vector<TBatchRow>& rows, const TTagEncoding& encoding,
                            TJournalStore& journal, TBlockWriter& writer,
                            const TBatchProgress& progress) {
    TBatchOutcome outcome;
    std::vector<TPlannedWrite> writes;
    for (const TBatchRow& row : rows) {
        const TRowCheck check = CheckBatchRow(row, encoding);
        if (!check.Error.empty()) {
            outcome.Failures.push_back({row.Path, check.Error});
            continue;
        }
        if (!check.Changes) {
            ++outcome.Unchanged;
            continue;
        }
        TPlannedWrite write{&row, {}};
        if (std::string reason = PlanWrite(row, check, write.Entry); !reason.empty()) {
            outcome.Failures.push_back({row.Path, std::move(reason)});
            continue;
        }
        writes.push_back(std::move(write));
    }
    // Nothing to write, so no journal is begun for an operation without files.
    if (writes.empty()) return outcome;

    TJournalHeader header;
    header.Kind = TBatchKind::Tags;
    header.Started = static_cast<std::int64_t>(std::time(nullptr));
    std::vector<TJournalEntry> entries;
    entries.reserve(writes.size());
    for (const TPlannedWrite& write : writes)
        entries.push_back(write.Entry);
    TJournalStore::TOpened opened = journal.Begin(header, entries);
    // Without a session there is no record to undo from, so the batch ends before the first write.
    if (!opened.Session) {
        outcome.Error = opened.Error;
        return outcome;
    }
    TJournalSession& session = *opened.Session;

    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            // Leaving the loop still runs Finish and Complete below, so the files written so far
            // are closed off as a cancelled batch.
            break;
        }
        const TJournalEntry& entry = writes[i].Entry;
        const TBlockWriteResult written =
            writer.Write({entry.Path, entry.Before, entry.NewBlock, {}});
        if (!written.Ok) {
            outcome.Failures.push_back({entry.Path, written.Reason});
        } else {
            ++outcome.Done;
            if (!written.Note.empty()) outcome.Notes.push_back(entry.Path + ": " + written.Note);
            // The index is the entry's place in the list given to Begin, which was built in the
            // order of writes; the two must stay in step.
            if (std::string note = session.Done(static_cast<std::uint32_t>(i), written.After);
                !note.empty())
                outcome.Notes.push_back(std::move(note));
        }
        progress.Report(i + 1, writes.size());
    }

    if (std::string error = writer.Finish(); !error.empty()) {
        outcome.Notes.push_back("the written tags may not be on disk: " + error +
                                "; the batch stays open to be undone or completed");
        return outcome;
    }
    if (std::string note = session.Complete(outcome.Cancelled); !note.empty())
        outcome.Notes.push_back(std::move(note));
    return outcome;
}

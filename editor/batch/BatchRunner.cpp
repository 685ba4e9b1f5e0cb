#include "editor/batch/BatchRunner.h"

#include <ctime>
#include <map>

namespace {

struct TPlannedWrite {
    std::size_t Row;
    TJournalEntry Entry;
};

// The path of the entry is absolute, so that an undo run from another
// working folder finds the file.
TJournalEntry EntryOf(const TBatchRow& row, const TRowCheck& check, TSharedFileFacts& facts) {
    TJournalEntry entry;
    entry.Path = facts.FullPath(row.Path);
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
    TBatchOutcome outcome(rows.size());
    std::vector<TPlannedWrite> writes;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> writeOfFile;
    std::vector<std::pair<std::size_t, std::size_t>> sameFile; // (row, write)
    TSharedFileFacts facts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TBatchRow& row = rows[i];
        const TRowCheck check = CheckBatchRow(row, encoding);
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

    std::vector<std::size_t> written;
    for (std::size_t k = 0; k < writes.size(); ++k) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        const TPlannedWrite& write = writes[k];
        const TJournalEntry& entry = write.Entry;
        const auto index = static_cast<std::uint32_t>(k);
        TBlockWriteRequest request{entry.Path, rows[write.Row].End, std::nullopt, std::nullopt};
        if (entry.NewHasBlock) request.Block = entry.NewBlock;
        const TBlockWriteResult result = writer.Write(request);
        std::string note;
        if (!result.Ok) {
            outcome.MarkFailed(write.Row, rows[write.Row].Path, result.Reason);
            note = session.Left(index);
        } else {
            outcome.MarkDone(write.Row);
            written.push_back(write.Row);
            if (!result.Note.empty())
                outcome.Notes.push_back(rows[write.Row].Path + ": " + result.Note);
            note = session.Done(index, result.After);
        }
        if (!note.empty()) outcome.Notes.push_back(std::move(note));
        progress.Report(k + 1, writes.size());
    }

    const int synced = writer.Finish();
    if (synced != 0) {
        const std::string reason = TOutcome{TOutcomeKind::NotConfirmed, synced}.Text();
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
    for (const auto& [row, write] : sameFile)
        outcome.Files[row] = outcome.Files[writes[write].Row];
    return outcome;
}

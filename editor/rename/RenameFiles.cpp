/*
 * Carries out a rename plan in passes: rows without a rename are settled in the outcome, the
 * ordered rows are checked again and become journal entries, and files are renamed one by one once
 * the journal has opened a session. The folders are synced last, before the session is completed.
 * Entry i, journal index i and rowOf[i] mean the same file throughout, so the entries must not be
 * reordered or thinned out after Begin.
 */
#include "editor/rename/RenameFiles.h"

#include "analysis/SharedFileFacts.h"
#include "analysis/TextFunctions.h"
#include "editor/files/SafeRename.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace {

std::string RenameFailure(const std::string& newPath, int error) {
    if (error == EEXIST) return "the new name '" + newPath + "' is taken now";
    return ErrnoMessage(error);
}

} // namespace

TBatchOutcome RenameBatch(const TRenamePlan& plan, TJournalStore& journal,
                          const TBatchProgress& progress) {
    TBatchOutcome outcome(plan.Rows.size());
    for (std::size_t i = 0; i < plan.Rows.size(); ++i) {
        const TRenameRow& row = plan.Rows[i];
        if (row.Status == TRenameStatus::Unchanged) outcome.MarkUnchanged(i);
        if (row.Status == TRenameStatus::Clash || row.Status == TRenameStatus::Error)
            outcome.MarkFailed(i, row.Path, row.Reason);
    }
    std::vector<TJournalEntry> entries;
    std::vector<std::size_t> rowOf; // per entry
    TSharedFileFacts facts;
    for (std::size_t index : plan.Order) {
        const TRenameRow& row = plan.Rows[index];
        // Absolute, so that an undo run from another working folder finds
        // the file.
        TJournalEntry entry;
        entry.Path = facts.FullPath(row.Path);
        entry.NewPath = FolderPart(entry.Path) + row.NewName;
        std::string reason = EntryIdentity(row.Path, entry.Before);
        // The plan may be older than the disk: the identity taken at planning is compared with the
        // entry found now, so a file put under the old name since then is not renamed in its
        // place.
        if (reason.empty() && !entry.Before.SameFile(row.Identity))
            reason = "it is another file now";
        if (!reason.empty()) {
            outcome.MarkFailed(index, row.Path, reason);
        } else {
            entries.push_back(std::move(entry));
            // Refused rows leave gaps, so an entry's index is not its row's: with Order {2, 0, 1}
            // and row 0 refused, rowOf is {2, 1}, and entry 1 reports to row 1.
            rowOf.push_back(index);
        }
    }
    if (entries.empty()) return outcome;

    TJournalHeader header;
    header.Kind = TBatchKind::Rename;
    header.Started = static_cast<std::int64_t>(std::time(nullptr));
    TJournalStore::TOpened opened = journal.Begin(header, entries);
    if (!opened.Session) {
        outcome.Error = opened.Error;
        return outcome;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        const TJournalEntry& entry = entries[i];
        const auto index = static_cast<std::uint32_t>(i);
        std::string note;
        // A failure does not end the batch. With b -> c before a -> b, a failed first rename
        // leaves b in place, and the second then fails with EEXIST instead of overwriting it.
        if (const int error = RenameNoReplace(entry.Path, entry.NewPath)) {
            const TRenameRow& row = plan.Rows[rowOf[i]];
            outcome.MarkFailed(rowOf[i], row.Path, RenameFailure(row.NewPath(), error));
            note = opened.Session->Left(index);
        } else {
            outcome.MarkDone(rowOf[i]);
            TFileSnapshot after;
            if (EntryIdentity(entry.NewPath, after).empty())
                note = opened.Session->Done(index, after);
        }
        if (!note.empty()) outcome.Notes.push_back(std::move(note));
        progress.Report(i + 1, entries.size());
    }
    // The new names on disk before the journal says the batch is complete.
    std::set<std::string> folders;
    // A set, so that a folder shared by many files is synced once.
    for (const TJournalEntry& entry : entries)
        folders.insert(FolderPart(entry.NewPath));
    for (const std::string& folder : folders)
        if (const int error = SyncFolder(folder.empty() ? "." : folder))
            outcome.Notes.push_back("cannot sync the folder " + folder + ": " +
                                    ErrnoMessage(error));
    if (std::string note = opened.Session->Complete(outcome.Cancelled); !note.empty())
        outcome.Notes.push_back(std::move(note));
    return outcome;
}

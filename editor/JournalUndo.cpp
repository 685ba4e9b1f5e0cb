/*
 * Takes the last journalled batch back, or carries an unfinished one to its end. Both walk the
 * journal's entries, find each file under its new or old name, and judge a tag entry by size, end
 * block and modification time to see whether the batch's write has reached it. A file changed
 * since the batch is reported and left alone; one already in the wanted state counts as unchanged,
 * so a run can be repeated. Tags are written before names are moved, because the write goes to the
 * path where the file was found. The journal is marked last, after the writer has finished.
 */
#include "JournalUndo.h"

#include "RenameFiles.h"
#include "RenamePlan.h"

namespace {

using TTagState = TFileLocation::TTagState;

constexpr auto BlockSize = static_cast<std::int64_t>(TagBlockSize);

// The size the batch leaves: a block more or less when it added or removed
// one.
std::int64_t SizeAfter(const TJournalEntry& entry) {
    // With 128-byte blocks, a 5000-byte file becomes 5128 when it gains a block and 4872 when it
    // loses one; replacing a block gives 5000 + 128 - 128 = 5000.
    return entry.Before.Size + (entry.NewHasBlock ? BlockSize : 0) -
           (entry.OldHasBlock ? BlockSize : 0);
}

std::string Size(std::int64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

bool EndsIn(const TFileEnd& now, bool hasBlock, const TTagBlock& block) {
    return hasBlock ? now.HasBlock && now.Block == block : !now.HasBlock;
}

// Tells whether the file is as it was before the batch, as the batch left it, or changed by
// something else, and sets the reason only for the last. When after is empty, there is no recorded
// time to compare, and size and block decide alone.
TTagState TagState(const TJournalEntry& entry, const std::optional<TFileIdentity>& after,
                   const TFileEnd& now, std::string& reason) {
    // The bytes are compared as well as the time: on a file system that
    // keeps times to the second or two, a write right after an earlier
    // change can leave the time as it was.
    if (now.Identity == entry.Before && EndsIn(now, entry.OldHasBlock, entry.OldBlock))
        return TTagState::Before;
    const std::int64_t size = now.Identity.Size;
    const bool sizeAfter = size == SizeAfter(entry);
    // When the batch leaves no block, the end is not looked at here: size and time decide.
    const bool blockAfter = !entry.NewHasBlock || EndsIn(now, true, entry.NewBlock);
    const bool timeAfter = !after || now.Identity.Modified == after->Modified;
    if (sizeAfter && blockAfter && timeAfter) return TTagState::After;
    if (!sizeAfter && size != entry.Before.Size)
        reason = "changed since the batch: it is " + Size(size) + " long, neither the " +
                 Size(entry.Before.Size) + " it had nor the " + Size(SizeAfter(entry)) +
                 " the batch left";
    else if (!blockAfter)
        reason = "changed since the batch: its tag is neither the old one nor the one the "
                 "batch wrote";
    else
        reason = "changed since the batch: it was modified after the batch wrote it";
    return TTagState::Changed;
}

// A rename batch renames the directory entry; a tag batch follows links to
// the file it writes.
bool SameEntry(const TJournalEntry& entry, const std::string& path, TFileEnd& end) {
    // LocateEntry passes the same end for each name, so what the previous name yielded must go
    // first.
    end = {};
    if (entry.WritesTag) {
        end = ReadFileEnd(path);
        return end.Error.empty() && end.Identity.SameFile(entry.Before);
    }
    return EntryIdentity(path, end.Identity).empty() && end.Identity.SameFile(entry.Before);
}

// Without an old block the request carries none, and the writer then cuts off the block at the
// end. The old modification time goes back as well, since TagState asks for the whole earlier
// identity before it calls a file untouched.
std::string Restore(const TJournalEntry& entry, const TFileLocation& at, TBlockWriter& writer,
                    TBatchOutcome& outcome) {
    TBlockWriteRequest request;
    request.Path = at.Path;
    request.Expected = at.End.Identity;
    if (entry.OldHasBlock) request.Block = entry.OldBlock;
    request.Modified = entry.Before.Modified;
    const TBlockWriteResult written = writer.Write(request);
    if (!written.Ok) return "its tag could not be put back: " + written.Reason;
    if (!written.Note.empty()) outcome.Notes.push_back(at.Path + ": " + written.Note);
    return {};
}

// Writes the block the batch meant to write and hands the resulting identity back through after,
// for the journal. Unlike Restore, it asks for no particular modification time.
std::string Finish(const TJournalEntry& entry, const TFileLocation& at, TBlockWriter& writer,
                   TBatchOutcome& outcome, TFileIdentity& after) {
    TBlockWriteRequest request;
    request.Path = at.Path;
    request.Expected = at.End.Identity;
    if (entry.NewHasBlock) request.Block = entry.NewBlock;
    const TBlockWriteResult written = writer.Write(request);
    if (!written.Ok) return "its tag could not be written: " + written.Reason;
    if (!written.Note.empty()) outcome.Notes.push_back(at.Path + ": " + written.Note);
    after = written.After;
    return {};
}

std::string Move(const std::string& from, const std::string& to) {
    const int error = RenameNoReplace(from, to);
    if (error == 0) return {};
    return error == EEXIST ? "'" + to + "' is taken" : SystemErrorText(error);
}

// Opens the journal for undo or completion; an error when `refuse` says the
// journal is not in a state for it.
template <typename Refuse>
std::unique_ptr<TJournalSession> Open(TJournalStore& store, TBatchOutcome& outcome, Refuse refuse) {
    TJournalStore::TOpened opened = store.Resume();
    if (!opened.Session) {
        outcome.Error = opened.Error;
        return nullptr;
    }
    if (std::string reason = refuse(opened.Session->Journal()); !reason.empty()) {
        outcome.Error = std::move(reason);
        return nullptr;
    }
    return std::move(opened.Session);
}

} // namespace

TFileLocation LocateEntry(const TJournalEntry& entry, const std::optional<TFileIdentity>& after) {
    TFileLocation at;
    bool another = false;
    // The new name is tried first, as the place where a finished rename leaves the file. NewPath
    // is empty when the entry renames nothing.
    for (const std::string& path : {entry.NewPath, entry.Path}) {
        if (path.empty()) continue;
        if (!SameEntry(entry, path, at.End)) {
            // An inode other than 0 means the path led to some file, just not this one; it decides
            // between the first reason below and the others.
            another = another || at.End.Identity.Inode != 0;
            continue;
        }
        at.Found = true;
        at.Path = path;
        at.Renamed = path == entry.NewPath;
        break;
    }
    if (!at.Found) {
        at.Reason = another                 ? "another file has its name now"
                    : entry.NewPath.empty() ? "not found under its name"
                                            : "not found under its old or its new name";
        return at;
    }
    if (entry.WritesTag) at.Tag = TagState(entry, after, at.End, at.Reason);
    return at;
}

TBatchOutcome UndoLastBatch(TJournalStore& journal, TBlockWriter& writer,
                            const TBatchProgress& progress) {
    TBatchOutcome outcome;
    const std::unique_ptr<TJournalSession> session = Open(journal, outcome, [](const TJournal& j) {
        return j.Undone ? std::string("the last batch was undone already") : std::string();
    });
    if (!session) return outcome;
    const TJournal& j = session->Journal();
    const std::size_t total = j.Entries.size();
    for (std::size_t n = 0; n < total; ++n) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        // Backwards, because names can be passed on: after b became c and a became b, the way back
        // must rename b to a before c can become b again.
        const std::size_t i = total - 1 - n;
        const TJournalEntry& entry = j.Entries[i];
        const TFileLocation at = LocateEntry(entry, j.After[i]);
        std::string reason = at.Found ? std::string() : at.Reason;
        if (reason.empty() && at.Tag == TTagState::Changed) reason = at.Reason;
        bool changed = false;
        if (reason.empty() && entry.WritesTag && at.Tag == TTagState::After) {
            reason = Restore(entry, at, writer, outcome);
            changed = reason.empty();
        }
        if (reason.empty() && at.Renamed) {
            reason = Move(at.Path, entry.Path);
            if (!reason.empty()) reason = "its old name could not be given back: " + reason;
            changed = changed || reason.empty();
        }
        if (!reason.empty())
            outcome.Failures.push_back({at.Found ? at.Path : entry.Path, reason});
        else if (changed)
            ++outcome.Done;
        else
            ++outcome.Unchanged;
        progress.Report(n + 1, total);
    }
    // Marking the journal undone before the data is on disk would close it too early; with an
    // error here the mark stays off and the undo can be run again.
    if (std::string error = writer.Finish(); !error.empty()) {
        outcome.Notes.push_back("the restored tags may not be on disk: " + error);
        return outcome;
    }
    // A cancelled undo leaves the mark off too, so the next one gets past Open and takes up the
    // rest.
    if (!outcome.Cancelled)
        if (std::string note = session->Undone(); !note.empty())
            outcome.Notes.push_back(std::move(note));
    return outcome;
}

TBatchOutcome CompleteLastBatch(TJournalStore& journal, TBlockWriter& writer,
                                const TBatchProgress& progress) {
    TBatchOutcome outcome;
    const std::unique_ptr<TJournalSession> session = Open(journal, outcome, [](const TJournal& j) {
        if (j.Undone) return std::string("the last batch was undone");
        if (j.Complete) return std::string("the last batch is complete");
        return std::string();
    });
    if (!session) return outcome;
    const TJournal& j = session->Journal();
    const std::size_t total = j.Entries.size();
    // Forwards, in the journal's own order, so that a name is freed before a later entry takes it.
    for (std::size_t i = 0; i < total; ++i) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        const TJournalEntry& entry = j.Entries[i];
        const TFileLocation at = LocateEntry(entry, j.After[i]);
        std::string reason = at.Found ? std::string() : at.Reason;
        if (reason.empty() && at.Tag == TTagState::Changed) reason = at.Reason;
        bool changed = false;
        if (reason.empty() && entry.WritesTag && at.Tag == TTagState::Before) {
            TFileIdentity after;
            reason = Finish(entry, at, writer, outcome, after);
            if (reason.empty()) {
                changed = true;
                // The new identity goes to the journal file by file; LocateEntry uses such an
                // identity to notice a later modification.
                session->Done(static_cast<std::uint32_t>(i), after);
            }
        }
        // The file may have been found under its new name already; then no rename is owed.
        if (reason.empty() && !entry.NewPath.empty() && !at.Renamed) {
            reason = Move(at.Path, entry.NewPath);
            if (!reason.empty()) reason = "its new name could not be given: " + reason;
            changed = changed || reason.empty();
        }
        if (!reason.empty())
            outcome.Failures.push_back({at.Found ? at.Path : entry.Path, reason});
        else if (changed)
            ++outcome.Done;
        else
            ++outcome.Unchanged;
        progress.Report(i + 1, total);
    }
    if (std::string error = writer.Finish(); !error.empty()) {
        outcome.Notes.push_back("the written tags may not be on disk: " + error);
        return outcome;
    }
    if (std::string note = session->Complete(outcome.Cancelled); !note.empty())
        outcome.Notes.push_back(std::move(note));
    return outcome;
}

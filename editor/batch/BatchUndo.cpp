#include "editor/batch/BatchUndo.h"

#include "analysis/FileAnalysis.h"
#include "analysis/TextFunctions.h"
#include "editor/batch/Id3v2CopyUndo.h"
#include "editor/files/SafeRename.h"

#include <fcntl.h>
#include <functional>

namespace {

using TTagState = TFileLocation::TTagState;

constexpr auto BlockSize = static_cast<std::int64_t>(TagBlockSize);

// The size the batch leaves: a block more or less when it added or removed
// one.
std::int64_t SizeAfter(const TJournalEntry& entry) {
    return entry.Before.Size + (entry.NewHasBlock ? BlockSize : 0) -
           (entry.OldHasBlock ? BlockSize : 0);
}

std::string Size(std::int64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

bool EndsIn(const TFileEnd& now, bool hasBlock, const TTagBlock& block) {
    return hasBlock ? now.HasBlock && now.Block == block : !now.HasBlock;
}

TTagState TagState(const TJournalEntry& entry, const std::optional<TFileSnapshot>& after,
                   const TFileEnd& now, std::string& reason) {
    // The bytes are compared as well as the time: on a file system that
    // keeps times to the second or two, a write right after an earlier
    // change can leave the time as it was.
    if (now.Identity == entry.Before && EndsIn(now, entry.OldHasBlock, entry.OldBlock))
        return TTagState::Before;
    // A write the batch never recorded as done may have been cut short by
    // the end of the program: the kernel sets the modification time before
    // it copies the bytes, and a kill in between leaves the old bytes with
    // a new time. The file still holds what it held, so it is as before.
    if (!after && now.Identity.SameFile(entry.Before) && now.Identity.Size == entry.Before.Size &&
        EndsIn(now, entry.OldHasBlock, entry.OldBlock))
        return TTagState::Before;
    const std::int64_t size = now.Identity.Size;
    const bool sizeAfter = size == SizeAfter(entry);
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

// The end of the file at `path` and, through the same opening, whether it
// holds MPEG audio within `precision` bytes (`notAudio` says why not).
TFileEnd ReadAudioEnd(const std::string& path, std::int32_t precision, TSharedFileFacts* facts,
                      std::string& notAudio) {
    TPosixFile file;
    struct stat st {};
    int error = file.Open(path, O_RDONLY);
    if (error == 0) error = file.Stat(st);
    if (error != 0) {
        TFileEnd end;
        end.Error = OpenFailure(error).Text();
        return end;
    }
    TAnalysisOptions options;
    options.Precision = precision;
    options.SharedFacts = facts;
    options.ReadFileAttributes = false;
    const TFileAnalysis audio = AnalyseOpenFile(path, file, st, options);
    notAudio = audio.Outcome.Ok() ? std::string() : audio.Outcome.Text();
    // The analysis kept the last 128 bytes when it got as far as the tag.
    return audio.LastBytes ? FileEndOf(st, *audio.LastBytes) : ReadFileEnd(file, st);
}

// A rename batch renames the directory entry; a tag batch follows links to
// the file it writes.
bool SameEntry(const TJournalEntry& entry, const std::string& path, std::int32_t precision,
               TSharedFileFacts* facts, TFileLocation& at) {
    at.End = {};
    at.NotAudio.clear();
    if (entry.WritesTag) {
        at.End = ReadAudioEnd(path, precision, facts, at.NotAudio);
        return at.End.Error.empty() && at.End.Identity.SameFile(entry.Before);
    }
    return EntryIdentity(path, at.End.Identity).empty() && at.End.Identity.SameFile(entry.Before);
}

// Why an entry is not to be acted on whatever the files are like: a rename
// that leaves its folder, which no rename batch does (a forged or damaged
// journal could move a file anywhere its user may write).
std::string EntryProblem(const TJournalEntry& entry) {
    if (entry.NewPath.empty()) return {};
    if (FolderPart(entry.Path) != FolderPart(entry.NewPath))
        return "refused: the journal names it in two folders (" + entry.Path + " and " +
               entry.NewPath + "), and a rename stays in its folder";
    return {};
}

std::string Restore(const TJournalEntry& entry, const TFileLocation& at, TBlockWriter& writer,
                    TBatchOutcome& outcome) {
    if (!at.NotAudio.empty())
        return "its tag was not put back, for it does not read as MPEG audio now: " + at.NotAudio;
    TBlockWriteRequest request;
    request.Path = at.Path;
    request.Expected = at.End;
    if (entry.OldHasBlock) request.Block = entry.OldBlock;
    request.Modified = entry.Before.Modified;
    const TBlockWriteResult written = writer.Write(request);
    if (!written.Ok) return "its tag could not be put back: " + written.Reason;
    if (!written.Note.empty()) outcome.Notes.push_back(at.Path + ": " + written.Note);
    return {};
}

std::string Finish(const TJournalEntry& entry, const TFileLocation& at, TBlockWriter& writer,
                   TBatchOutcome& outcome, TFileSnapshot& after) {
    if (!at.NotAudio.empty())
        return "its tag was not written, for it does not read as MPEG audio now: " + at.NotAudio;
    TBlockWriteRequest request;
    request.Path = at.Path;
    request.Expected = at.End;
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
    return error == EEXIST ? "'" + to + "' is taken" : ErrnoMessage(error);
}

// Opens the journal for undo or completion; an error when `refuse` says the
// journal is not in a state for it.
template <typename Refuse>
std::unique_ptr<TJournalSession> Open(TJournalStore& store, const std::string& operation,
                                      TBatchOutcome& outcome, Refuse refuse) {
    TJournalStore::TOpened opened = store.Resume(operation);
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

// Goes through the journal's files, finds each and refuses those missing or
// changed; `step` does the rest to a file and returns why it failed, or
// sets `changed` when it changed the file. `skip` says which files need
// nothing (an undo passes those undone already). Returns the files that
// needed nothing or were done.
using TFileStep = std::function<std::string(std::size_t, const TFileLocation&, bool& changed)>;
std::vector<std::uint32_t> EachFile(const TJournal& j, bool backwards,
                                    const std::vector<bool>& skip, const TBatchProgress& progress,
                                    TBatchOutcome& outcome, const TFileStep& step) {
    const std::size_t total = j.Entries.size();
    std::vector<std::uint32_t> finished;
    TSharedFileFacts facts;
    outcome.Files.assign(total, {});
    for (std::size_t n = 0; n < total; ++n) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        const std::size_t i = backwards ? total - 1 - n : n;
        // A file the batch recorded as left alone has nothing to undo or
        // complete: it was refused, or its write failed, for a reason given then.
        if (j.Left[i] || skip[i]) {
            outcome.MarkUnchanged(i);
            progress.Report(n + 1, total);
            continue;
        }
        const TJournalEntry& entry = j.Entries[i];
        bool changed = false;
        std::string reason = EntryProblem(entry);
        TFileLocation at;
        if (reason.empty()) {
            at = LocateEntry(entry, j.After[i], j.Header.Precision, &facts);
            reason = !at.Found || at.Tag == TTagState::Changed ? at.Reason : step(i, at, changed);
        }
        if (outcome.Mark(i, at.Found ? at.Path : entry.Path, reason, changed))
            finished.push_back(static_cast<std::uint32_t>(i));
        progress.Report(n + 1, total);
    }
    return finished;
}

} // namespace

TFileLocation LocateEntry(const TJournalEntry& entry, const std::optional<TFileSnapshot>& after,
                          std::int32_t precision, TSharedFileFacts* facts) {
    TFileLocation at;
    bool another = false;
    for (const std::string& path : {entry.NewPath, entry.Path}) {
        if (path.empty()) continue;
        if (!SameEntry(entry, path, precision, facts, at)) {
            another = another || at.End.Identity.Inode != 0;
            continue;
        }
        at.Found = true;
        at.Path = path;
        at.Renamed = path == entry.NewPath;
        break;
    }
    if (!at.Found) {
        at.NotAudio.clear();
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
    return UndoOperation(journal, LastJournalName, writer, progress);
}

TBatchOutcome UndoOperation(TJournalStore& journal, const std::string& operation,
                            TBlockWriter& writer, const TBatchProgress& progress) {
    TBatchOutcome outcome;
    const bool last = operation == LastJournalName;
    const std::unique_ptr<TJournalSession> session =
        Open(journal, operation, outcome, [last](const TJournal& j) {
            if (!j.Undone) return std::string();
            return std::string(last ? "the last batch was undone already"
                                    : "the operation was undone already");
        });
    if (!session) return outcome;
    const TJournal& j = session->Journal();
    if (j.Header.Kind == TBatchKind::Id3v2Copy) return UndoId3v2Copy(*session, progress);
    // Backwards, so that names freed for later files of a rename batch are
    // given back in the order that frees them again.
    const std::vector<std::uint32_t> restored = EachFile(
        j, true, j.EntryUndone, progress, outcome,
        [&](std::size_t i, const TFileLocation& at, bool& changed) {
            const TJournalEntry& entry = j.Entries[i];
            if (entry.WritesTag && at.Tag == TTagState::After) {
                if (std::string reason = Restore(entry, at, writer, outcome); !reason.empty())
                    return reason;
                changed = true;
            }
            if (at.Renamed) {
                if (std::string reason = Move(at.Path, entry.Path); !reason.empty())
                    return "its old name could not be given back: " + reason;
                changed = true;
            }
            return std::string();
        });
    // Only what is on disk is marked undone: a file marked so while its old
    // tag was still on its way would never be looked at again.
    if (const int error = writer.Finish()) {
        outcome.Notes.push_back("the restored tags may not be on disk: " + ErrnoMessage(error));
        return outcome;
    }
    std::string note;
    for (const std::uint32_t i : restored)
        if (note.empty()) note = session->EntryUndone(i);
    if (note.empty()) note = j.EntriesToUndo() == 0 ? session->Undone() : session->Sync();
    if (!note.empty()) outcome.Notes.push_back(std::move(note));
    return outcome;
}

TBatchOutcome CompleteLastBatch(TJournalStore& journal, TBlockWriter& writer,
                                const TBatchProgress& progress) {
    TBatchOutcome outcome;
    const std::unique_ptr<TJournalSession> session =
        Open(journal, LastJournalName, outcome, [](const TJournal& j) {
            if (j.Undone) return std::string("the last batch was undone");
            if (j.PartlyUndone())
                return std::string("the last batch was undone in part; undo the rest instead");
            if (j.Complete) return std::string("the last batch is complete");
            return std::string();
        });
    if (!session) return outcome;
    const TJournal& j = session->Journal();
    if (j.Header.Kind == TBatchKind::Id3v2Copy) return CompleteId3v2Copy(*session, progress);
    EachFile(j, false, std::vector<bool>(j.Entries.size()), progress, outcome,
             [&](std::size_t i, const TFileLocation& at, bool& changed) {
                 const TJournalEntry& entry = j.Entries[i];
                 if (entry.WritesTag && at.Tag == TTagState::Before) {
                     TFileSnapshot after;
                     if (std::string reason = Finish(entry, at, writer, outcome, after);
                         !reason.empty())
                         return reason;
                     session->Done(static_cast<std::uint32_t>(i), after);
                     changed = true;
                 }
                 if (!entry.NewPath.empty() && !at.Renamed) {
                     if (std::string reason = Move(at.Path, entry.NewPath); !reason.empty())
                         return "its new name could not be given: " + reason;
                     changed = true;
                 }
                 return std::string();
             });
    if (const int error = writer.Finish()) {
        outcome.Notes.push_back("the written tags may not be on disk: " + ErrnoMessage(error));
        return outcome;
    }
    if (std::string note = session->Complete(outcome.Cancelled); !note.empty())
        outcome.Notes.push_back(std::move(note));
    return outcome;
}

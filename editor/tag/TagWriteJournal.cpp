/*
 * Records one tag write as a single-entry journal batch, so that it can be undone. Reserve comes
 * first, then Begin stores the file's old end and the new block before the write, and one of Done,
 * Withdraw or LeaveOpen closes the session. An open session marks a write in progress; without
 * one, those three do nothing.
 */
#include "editor/tag/TagWriteJournal.h"

#include "analysis/SharedFileFacts.h"
#include "editor/files/FileSnapshot.h"

#include <ctime>

TTagWriteJournal::TTagWriteJournal(std::string folder, TBatchKind kind, std::int32_t precision)
    : Folder(std::move(folder)), Kind(kind), Precision(precision) {
    // Without a folder Store stays null, so Reserve and Begin test Keeps() before they use it.
    if (Keeps()) Store = std::make_unique<TJournalStore>(Folder);
}

TTagWriteJournal::~TTagWriteJournal() = default;

std::string TTagWriteJournal::Reserve(std::chrono::milliseconds wait) {
    return Keeps() ? Store->Reserve(wait) : std::string();
}

std::string TTagWriteJournal::Begin(const std::string& path, const struct stat& st,
                                    const std::optional<TTagBlock>& lastBytes,
                                    const std::optional<TTagBlock>& block) {
    if (!Keeps()) return {};
    if (Session) {
        if (std::string error = Withdraw(); !error.empty()) return error;
        // The lock went with the session; the next is taken without waiting.
    }
    // A block needs a file longer than itself: with 128-byte blocks, 129 bytes can hold one, while
    // 128 are recorded as having none.
    const bool ends = st.st_size > static_cast<off_t>(TagBlockSize);
    if (ends && !lastBytes) return "the end of the file could not be read to keep for the undo";
    const TFileEnd end = ends ? FileEndOf(st, *lastBytes) : TFileEnd{{}, SnapshotOf(st)};
    TJournalEntry entry;
    entry.Path = TSharedFileFacts().FullPath(path);
    entry.Before = end.Identity;
    entry.WritesTag = true;
    entry.OldHasBlock = end.HasBlock;
    entry.OldBlock = end.Block;
    entry.NewHasBlock = block.has_value();
    if (block) entry.NewBlock = *block;
    TJournalHeader header;
    header.Kind = Kind;
    header.Started = static_cast<std::int64_t>(std::time(nullptr));
    header.Precision = Precision;
    TJournalStore::TOpened opened = Store->Begin(header, {entry});
    if (!opened.Session) return opened.Error;
    Session = std::move(opened.Session);
    // Kept for Done, which compares the written file with it.
    Before = entry.Before;
    return {};
}

std::string TTagWriteJournal::Done(const struct stat& after) {
    if (!Session) return {};
    std::string error;
    // The time the write left lets an undo tell this write from a later
    // one that kept the size; a stat that failed leaves it unknown.
    const TFileSnapshot now = SnapshotOf(after);
    if (now.SameFile(Before)) error = Session->Done(0, now);
    // Skipped after an error, so a batch whose entry could not be marked is not completed.
    if (error.empty()) error = Session->Complete(false);
    Session.reset();
    return error;
}

std::string TTagWriteJournal::Withdraw() {
    if (!Session) return {};
    return Store->Withdraw(std::move(Session));
}

void TTagWriteJournal::LeaveOpen() {
    Session.reset();
}

#pragma once

#include "analysis/TagBlock.h"
#include "editor/journal/JournalStore.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

// The journal of the editor's own writes: a save or a removal of one
// file's tag is an operation of the history as a batch is, so that it can
// be undone as a batch is, after a restart too. The file's end as the write
// finds it (its last 128 bytes, or their absence) is recorded and synced
// before the write; the journal is completed once the write is on disk,
// withdrawn when nothing was written, and left open when the write did not
// end cleanly, so that the next start asks to undo or complete it.

// A journal that could not be begun: nothing may be written.
class TJournalFailure : public std::runtime_error {
public:
    explicit TJournalFailure(const std::string& reason) : std::runtime_error(reason) {}
};

class TTagWriteJournal {
public:
    // `folder` is the journal's folder (JournalFolder of JournalStore.h);
    // empty: the writes are not journalled, and every call does nothing.
    TTagWriteJournal(std::string folder, TBatchKind kind, std::int32_t precision);
    ~TTagWriteJournal();
    TTagWriteJournal(const TTagWriteJournal&) = delete;
    TTagWriteJournal& operator=(const TTagWriteJournal&) = delete;

    bool Keeps() const { return !Folder.empty(); }

    // Takes the journal's lock, waiting up to `wait` for another program's
    // batch: before the file's own lock is taken, in the order every batch
    // takes the two. Empty, or why not.
    std::string Reserve(std::chrono::milliseconds wait);
    // Records the file at `path` as its write finds it under its lock (`st`
    // its fstat, `lastBytes` its last 128 bytes as the analysis there read
    // them) and the block it is to end in (none: the block is cut off),
    // synced. Empty, or why not; nothing may be written then. Called again
    // (the file changed under the write and was read again), it withdraws
    // what it recorded first.
    std::string Begin(const std::string& path, const struct stat& st,
                      const std::optional<TTagBlock>& lastBytes,
                      const std::optional<TTagBlock>& block);
    // The write is on disk, the file now `after`: the journal is complete.
    std::string Done(const struct stat& after);
    // Nothing was written: the journal goes, as if never begun.
    std::string Withdraw();
    // The write did not end cleanly: the journal stays as a batch cut short.
    void LeaveOpen();

private:
    std::string Folder;
    TBatchKind Kind;
    std::int32_t Precision;
    std::unique_ptr<TJournalStore> Store;
    std::unique_ptr<TJournalSession> Session;
    TFileSnapshot Before;
};

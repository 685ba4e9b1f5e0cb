#pragma once

#include "analysis/PosixFile.h"
#include "editor/journal/JournalFormat.h"
#include "editor/journal/TrustedFolder.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The journal's folder: the last batch's journal, the history of the
// operations before it, the lock that keeps two programs (the window and
// mirolta) from running batches at the same time, and the writing of all
// three so that the journal is on disk before a batch writes anything. Only
// a folder and journals of the user's own, closed to others, are used (see
// TrustedFolder.h); a journal is never reached through a symbolic link, and
// it is created for the user alone (0600).
//
// Every write is an operation with a journal of its own: a tag batch, a
// rename, the editor's save or removal of one file's tag. The last one's
// journal is "batch.journal", where every version of the programs has
// looked for it; when the next begins, it moves to the folder "history"
// (0700), named by a number that grows with each move, so that it can still
// be undone after later ones, after a restart too. The history keeps the
// JournalHistoryLength newest operations; an older one goes once it is
// complete or undone, never while an undo has left files of it to put back
// (a file on a drive that is not mounted, to be put back later).

// Where the journal lives: $XDG_STATE_HOME/korvid, else
// $HOME/.local/state/korvid. A relative value counts as unset, as the XDG
// rules ask; empty when neither gives a folder. The front ends pass the
// environment's values.
std::string JournalFolder(const char* xdgStateHome, const char* home);

// The journal of the last operation, in the folder.
inline constexpr const char* LastJournalName = "batch.journal";
// How many operations the history keeps, the last one with them.
inline constexpr std::size_t JournalHistoryLength = 20;

enum class TJournalState : std::uint8_t {
    None,         // no batch recorded
    Running,      // another program is writing a batch now (it holds the lock)
    Interrupted,  // the last batch stopped before its end: undo or complete it
    Complete,     // the last batch ended (or was cancelled); it can be undone
    PartlyUndone, // an undo put some files back; the next undo tries the rest
    Undone,       // the last batch was undone
    Unreadable,   // the journal's bytes are no journal (damaged); Reason says why
    Refused,      // the journal or its folder is not trusted, or cannot be
                  // opened or read; Reason says why, and nothing is done in it
};

struct TJournalStatus {
    TJournalState State = TJournalState::None;
    std::optional<TJournal> Journal; // for Interrupted, Complete, PartlyUndone and Undone
    std::string Reason;
};

// One operation of the history.
struct TJournalOperation {
    // Its journal's name in the folder: LastJournalName for the last one,
    // "history/0000000012.journal" for one before it.
    std::string Name;
    TJournalStatus Status;
};

// The journal of one batch, open for the records that follow its opening,
// with the folder's lock held until the object goes.
class TJournalSession {
public:
    ~TJournalSession();
    TJournalSession(const TJournalSession&) = delete;
    TJournalSession& operator=(const TJournalSession&) = delete;

    const TJournal& Journal() const { return Contents; }
    const std::string& Path() const { return FilePath; }

    // Records that the file of an entry is done, or that the batch left it
    // as it was. Not synced, and gathered into larger writes: should the
    // record be lost, the file's bytes still tell which state it is in.
    // Each returns an empty text, or why the record could not be written.
    std::string Done(std::uint32_t index, const TFileSnapshot& after);
    std::string Left(std::uint32_t index);
    // Records the end of the batch, and syncs the journal.
    std::string Complete(bool cancelled);
    // Records that an undo put the file of an entry back (or found it so).
    // Gathered as Done; the undo ends with Undone or Sync.
    std::string EntryUndone(std::uint32_t index);
    // Records how a copy into an ID3v2 tag is about to change a file.
    // Gathered as Done: the caller calls Sync before it changes the file.
    std::string Id3v2Write(std::uint32_t index, const TId3v2JournalWrite& write);
    // Records that every file is as before the batch, and syncs the journal.
    std::string Undone();
    // Writes and syncs what is gathered.
    std::string Sync();

private:
    friend class TJournalStore;
    TJournalSession(int lock, std::string path, TJournal contents);
    std::string Append(const std::string& record, bool sync);
    int WritePending();

    int Lock = -1;
    std::string FilePath;
    // Begin moved the last operation's journal here (a name of the history).
    std::string Displaced;
    TPosixFile File;
    std::int64_t End = 0;
    std::string Pending; // records not yet written
    TJournal Contents;
};

class TJournalStore {
public:
    explicit TJournalStore(std::string folder) : Root(std::move(folder)) {}
    ~TJournalStore();
    TJournalStore(const TJournalStore&) = delete;
    TJournalStore& operator=(const TJournalStore&) = delete;

    const std::string& Folder() const { return Root; }
    std::string JournalPath() const;

    // The state of the last batch; creates nothing. Running only when
    // another program holds the lock (not after Reserve). Under a
    // reservation the journal cannot change: it is read once, for Status
    // and Begin both.
    TJournalStatus Status() const;

    struct TOpened {
        std::unique_ptr<TJournalSession> Session;
        std::string Error; // why there is no session
    };

    // Starts the journal of a new batch: takes the lock, writes the opening
    // under a temporary name, syncs it, moves the last batch's journal into
    // the history, renames the new one in its place and syncs the folders,
    // all before returning. Refused while another program
    // holds the lock, while an interrupted batch waits to be undone or
    // completed, and while the journal is refused (not trusted or not
    // readable: it may hold what an undo still needs). A damaged journal is
    // moved aside to "batch.journal.unreadable" first. The entries' paths
    // must be absolute.
    TOpened Begin(const TJournalHeader& header, const std::vector<TJournalEntry>& entries);

    // Opens the journal of an operation (a Name of History(); the last
    // batch's by default) to undo or complete it.
    TOpened Resume(const std::string& operation = LastJournalName);

    // The operation just begun changed nothing after all (its one file was
    // refused under its lock): its journal goes, the operation before it is
    // the last again, and the session ends. Empty, or why not; the journal
    // then stays, an operation that needs nothing to be undone.
    std::string Withdraw(std::unique_ptr<TJournalSession> session);

    // The operations kept, newest first: the last batch's (its state as
    // Status gives it) and those of the history. Creates nothing; a journal
    // that cannot be used is listed Refused or Unreadable with the reason.
    std::vector<TJournalOperation> History() const;

    // Takes the folder's lock ahead of Begin or Resume, waiting up to
    // `wait` while another program holds it (making the folder first), so
    // that a program can read the files of its batch while no other batch
    // runs. The store keeps the lock until a session started from it ends,
    // or, with `keep`, through every session until the store goes (an undo
    // of several operations, which no other program may come between).
    // Empty, or why the lock could not be taken.
    std::string Reserve(std::chrono::milliseconds wait, bool keep = false);
    // Whether the store holds a reservation, and its end: the lock goes
    // once no session started from it is left either.
    bool HoldsReservation() const { return Reserved >= 0; }
    void Release();

private:
    // Opens and checks the folder, once: empty, or why it cannot be used.
    // `missing` is set when it does not exist (and `create` is false).
    std::string OpenFolder(bool create, bool* missing = nullptr) const;
    // The reserved lock, or a new one taken without waiting.
    int TakeLock(std::string& error);
    // Opens and checks the history's folder; as OpenFolder.
    std::string OpenHistory(bool create, bool* missing = nullptr) const;
    // Moves the last operation's journal into the history; its new name,
    // or empty and why not in `error`.
    std::string MoveLastToHistory(std::string& error);
    // Lets the oldest operations go, beyond the history's length, that
    // need nothing more.
    void Prune();

    std::string Root;
    mutable TTrustedFolder Checked;
    mutable TTrustedFolder HistoryFolder;
    int Reserved = -1;
    bool KeepReserved = false;
    mutable std::optional<TJournalStatus> ReservedStatus;
};

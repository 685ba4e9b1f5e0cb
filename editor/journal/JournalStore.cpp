/*
 * Keeps the journals of batches in one folder: the last under a fixed name, earlier ones numbered
 * in a history folder, and a lock file that admits one writer at a time. Begin takes the lock,
 * writes a new journal under another name, moves the last one into the history and renames the new
 * one into place; Resume takes the lock and reopens a journal to append to it. Both give out a
 * session that owns a lock descriptor and gathers records before writing them. Files are reached
 * through the folders' descriptors, so OpenFolder or OpenHistory must come first.
 */
#include "editor/journal/JournalStore.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* JournalName = LastJournalName;
// Lies in the same folder as the final name, so that a rename can swap it in as one step.
constexpr const char* NewJournalName = "batch.journal.new";
constexpr const char* HistoryName = "history";
constexpr std::string_view HistorySuffix = ".journal";
constexpr std::size_t HistoryDigits = 10;
constexpr const char* UnreadableName = "batch.journal.unreadable";
constexpr const char* LockName = "lock";
// The journal holds the user's old tags and names: for the user alone.
constexpr mode_t JournalMode = 0600;

std::string Join(const std::string& folder, const char* name) {
    return folder + "/" + name;
}

std::string Failure(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + ErrnoMessage(error);
}

// A journal's name in the history: its number in fixed width, so that the
// names sort as the numbers do.
bool IsHistoryName(std::string_view name) {
    if (name.size() != HistoryDigits + HistorySuffix.size()) return false;
    for (std::size_t i = 0; i < HistoryDigits; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return name.substr(HistoryDigits) == HistorySuffix;
}

std::string HistoryNameOf(unsigned long long number) {
    // 42 becomes eight zeros, 42 and the suffix: 0000000042.journal. The min keeps the count of
    // zeros from wrapping below 0 for a longer number.
    std::string digits = std::to_string(number);
    return std::string(HistoryDigits - std::min(HistoryDigits, digits.size()), '0') + digits +
           std::string(HistorySuffix);
}

// The names of the history's journals, newest (highest number) first.
std::vector<std::string> HistoryNames(const TTrustedFolder& history) {
    std::vector<std::string> names;
    // closedir() closes the descriptor it was given, so the listing gets a copy and the store
    // keeps its own.
    const int fd = fcntl(history.Descriptor(), F_DUPFD_CLOEXEC, 0);
    DIR* folder = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!folder) {
        if (fd >= 0) close(fd);
        return names;
    }
    // The copy shares its position with the store's descriptor.
    rewinddir(folder);
    while (const dirent* entry = readdir(folder))
        if (IsHistoryName(entry->d_name)) names.emplace_back(entry->d_name);
    closedir(folder);
    std::sort(names.rbegin(), names.rend());
    return names;
}

// Opens the journal `name` in the folder, never through a link, and checks
// it: empty, ENOENT in `missing`, or why it is not to be used.
std::string OpenJournal(const TTrustedFolder& folder, const std::string& name, int flags,
                        TPosixFile& file, bool& missing) {
    const std::string path = Join(folder.Path(), name.c_str());
    missing = false;
    if (const int error = file.OpenAt(folder.Descriptor(), name, flags | O_NOFOLLOW, 0)) {
        missing = error == ENOENT;
        if (error == ELOOP) return path + ": not trusted as the journal: it is a symbolic link";
        return Failure("cannot open the journal", path, error);
    }
    // Looks at the open descriptor, not at the name again, so what is checked is the file that
    // will be read.
    struct stat st {};
    if (const int error = file.Stat(st)) return Failure("cannot look at the journal", path, error);
    if (!S_ISREG(st.st_mode)) return path + ": not trusted as the journal: not a regular file";
    return DistrustReason(st, path, "the journal");
}

// The whole file through its descriptor; errno when it cannot be read.
int ReadWhole(const TPosixFile& file, std::string& bytes) {
    struct stat st {};
    if (const int error = file.Stat(st)) return error;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    return file.ReadAt(0, bytes.data(), bytes.size());
}

// The state of the journal file `name` alone (the lock aside), read
// through `file`, which is left open for the caller; and where its last
// whole record ends.
TJournalStatus ReadState(const TTrustedFolder& folder, const std::string& name, int flags,
                         TPosixFile& file, std::size_t* validBytes = nullptr) {
    TJournalStatus status;
    bool missing = false;
    if (std::string reason = OpenJournal(folder, name, flags, file, missing); !reason.empty()) {
        file.Close();
        if (missing) return status;
        status.State = TJournalState::Refused;
        status.Reason = std::move(reason);
        return status;
    }
    const std::string path = Join(folder.Path(), name.c_str());
    std::string bytes;
    if (const int error = ReadWhole(file, bytes)) {
        file.Close();
        status.State = TJournalState::Refused;
        status.Reason = Failure("cannot read the journal", path, error);
        return status;
    }
    TJournalDecode decoded = DecodeJournal(bytes);
    if (!decoded.Journal) {
        // Kept apart from Refused because Begin goes on after moving an unreadable journal aside,
        // but stops at a refused one.
        status.State = TJournalState::Unreadable;
        status.Reason = path + ": " + decoded.Error;
        return status;
    }
    const TJournal& journal = *decoded.Journal;
    // The order decides: a batch that completed and is then undone in part has both marks and must
    // count as PartlyUndone. With none of the three, the records simply stop, so the batch was cut
    // short.
    status.State = journal.Undone           ? TJournalState::Undone
                   : journal.PartlyUndone() ? TJournalState::PartlyUndone
                   : journal.Complete       ? TJournalState::Complete
                                            : TJournalState::Interrupted;
    // Moved only after the state is chosen, since `journal` refers to the object moved from.
    status.Journal = std::move(decoded.Journal);
    if (validBytes) *validBytes = decoded.ValidBytes;
    return status;
}

TJournalStatus ReadState(const TTrustedFolder& folder, const std::string& name = JournalName) {
    TPosixFile file;
    return ReadState(folder, name, O_RDONLY, file);
}

// Takes the folder's lock, polling until `wait` has passed: a descriptor,
// or -1 and why not.
int LockFolder(const TTrustedFolder& folder, std::chrono::milliseconds wait, std::string& error) {
    const std::string path = Join(folder.Path(), LockName);
    // O_CLOEXEC matters for the lock: flock belongs to the open description, and a child that
    // inherited the descriptor would keep the folder locked.
    const int fd = openat(folder.Descriptor(), LockName,
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, JournalMode);
    if (fd < 0) {
        error = Failure("cannot open the lock", path, errno);
        return -1;
    }
    // A lock the umask made unreadable would shut its user out next time.
    // Left as it is when it cannot be changed: opening it is what matters.
    (void)fchmod(fd, JournalMode);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    int failure = 0;
    for (;;) {
        failure = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (failure == EINTR) continue;
        if (failure != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(pause);
        // Pauses run 1, 2, 4 and so on to 64 and then 100 ms, so the wait may run past the
        // deadline by about one pause.
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
    if (failure != 0) {
        error = failure == EWOULDBLOCK
                    ? "another batch is being written now (" + path + " is locked)"
                    : Failure("cannot lock", path, failure);
        close(fd);
        return -1;
    }
    return fd;
}

// True when another open description holds the lock.
bool LockHeld(const TTrustedFolder& folder) {
    const int fd =
        openat(folder.Descriptor(), LockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // A shared lock lets several lookers in at once without taking each other for a writer;
    // close() gives it back. The answer holds only for this moment.
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

constexpr const char* NoFolder =
    "no folder for the journal: neither XDG_STATE_HOME nor HOME is set";

} // namespace

std::string JournalFolder(const char* xdgStateHome, const char* home) {
    if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/korvid";
    if (home && home[0] == '/') return std::string(home) + "/.local/state/korvid";
    return {};
}

// Takes over the lock descriptor, if one is given. Begin and Resume pass -1 and set Lock once the
// steps before it have succeeded, so until then they close it themselves.
TJournalSession::TJournalSession(int lock, std::string path, TJournal contents)
    : Lock(lock), FilePath(std::move(path)), Contents(std::move(contents)) {}

TJournalSession::~TJournalSession() {
    // The last gathered records go out here without a sync, and an error has nowhere to go; call
    // Sync() first where it matters. The lock is closed last, so no other writer starts while this
    // one still writes.
    if (File.IsOpen()) WritePending();
    File.Close();
    if (Lock >= 0) close(Lock);
}

int TJournalSession::WritePending() {
    if (Pending.empty()) return 0;
    // End moves on only after a write that succeeded, so after a failure the next record starts
    // behind the last good one. Pending is emptied either way, which keeps the destructor from
    // writing the same records again.
    const int error = File.WriteAt(End, Pending.data(), Pending.size());
    if (error == 0) End += static_cast<std::int64_t>(Pending.size());
    Pending.clear();
    return error;
}

std::string TJournalSession::Append(const std::string& record, bool sync) {
    // A batch of thousands of files records each one: in writes of this
    // size, not one a file.
    constexpr std::size_t GatherBytes = 64 * 1024;
    Pending += record;
    // A done record takes 53 bytes, so with nothing else gathered the 1237th passes 65536 and
    // starts a write. Until then success means only that the record is held in memory.
    int error = sync || Pending.size() >= GatherBytes ? WritePending() : 0;
    if (error == 0 && sync) error = File.Sync();
    return error == 0 ? std::string() : Failure("cannot write the journal", FilePath, error);
}

// Keeps Contents in step with what a reader of the records would get. The index must be one of the
// opening's entries: DecodeJournal stops at a done record with a larger one and reads nothing
// behind it.
std::string TJournalSession::Done(std::uint32_t index, const TFileSnapshot& after) {
    if (index < Contents.After.size()) Contents.After[index] = after;
    return Append(EncodeDoneRecord(index, after), false);
}

std::string TJournalSession::Left(std::uint32_t index) {
    if (index < Contents.Left.size()) Contents.Left[index] = true;
    return Append(EncodeLeftRecord(index), false);
}

std::string TJournalSession::Complete(bool cancelled) {
    Contents.Complete = true;
    Contents.Cancelled = cancelled;
    return Append(EncodeCompleteRecord(cancelled), true);
}

std::string TJournalSession::EntryUndone(std::uint32_t index) {
    if (index < Contents.EntryUndone.size()) Contents.EntryUndone[index] = true;
    return Append(EncodeEntryUndoneRecord(index), false);
}

// Not synced here: the caller must call Sync() before it changes the file, or a crash could leave
// changed bytes with no record of the old ones.
std::string TJournalSession::Id3v2Write(std::uint32_t index, const TId3v2JournalWrite& write) {
    if (index < Contents.Id3v2Writes.size()) Contents.Id3v2Writes[index] = write;
    return Append(EncodeId3v2WriteRecord(index, write), false);
}

std::string TJournalSession::Undone() {
    Contents.Undone = true;
    return Append(EncodeUndoneRecord(), true);
}

std::string TJournalSession::Sync() {
    return Append({}, true);
}

TJournalStore::~TJournalStore() {
    if (Reserved >= 0) close(Reserved);
}

std::string TJournalStore::OpenFolder(bool create, bool* missing) const {
    if (missing) *missing = false;
    if (Root.empty()) return NoFolder;
    return Checked.Open(Root, create, missing);
}

std::string TJournalStore::OpenHistory(bool create, bool* missing) const {
    if (std::string error = OpenFolder(create, missing); !error.empty()) return error;
    return HistoryFolder.OpenInside(Checked, HistoryName, create, missing);
}

// A lock already held is kept and the wait ignored; `keep` can be switched on by a later call but
// off only by Release().
std::string TJournalStore::Reserve(std::chrono::milliseconds wait, bool keep) {
    KeepReserved = KeepReserved || keep;
    if (Reserved >= 0) return {};
    if (std::string error = OpenFolder(true); !error.empty()) return error;
    std::string error;
    Reserved = LockFolder(Checked, wait, error);
    return error;
}

void TJournalStore::Release() {
    if (Reserved >= 0) close(Reserved);
    Reserved = -1;
    KeepReserved = false;
    ReservedStatus.reset();
}

// Without a reservation one try is made. A plain reservation passes to the session, and Reserved
// becomes -1; a kept one stays and the session gets a copy. The remembered status is dropped
// because the session will change the journal.
int TJournalStore::TakeLock(std::string& error) {
    ReservedStatus.reset();
    if (Reserved < 0) return LockFolder(Checked, std::chrono::milliseconds(0), error);
    if (!KeepReserved) return std::exchange(Reserved, -1);
    // A second descriptor of the same open file description: the lock
    // stays while either is open, so the session's end leaves it held.
    const int lock = fcntl(Reserved, F_DUPFD_CLOEXEC, 0);
    if (lock < 0) error = Failure("cannot keep the lock", Join(Root, LockName), errno);
    return lock;
}

std::string TJournalStore::JournalPath() const {
    return Join(Root, JournalName);
}

TJournalStatus TJournalStore::Status() const {
    // While this store holds the lock, LockHeld must not be asked: its fresh open would collide
    // with the store's own lock and report Running.
    if (Reserved >= 0) {
        // Sessions of a kept reservation change the journal meanwhile.
        if (KeepReserved) return ReadState(Checked);
        // Read once: programs that respect the lock cannot change the journal while it is
        // reserved, and Begin can use the same answer.
        if (!ReservedStatus) ReservedStatus = ReadState(Checked);
        return *ReservedStatus;
    }
    TJournalStatus status;
    bool missing = false;
    if (std::string error = OpenFolder(false, &missing); !error.empty()) {
        // Looking creates nothing: no folder, no batch.
        if (missing) return status;
        status.State = TJournalState::Refused;
        status.Reason = std::move(error);
        return status;
    }
    if (LockHeld(Checked)) {
        status.State = TJournalState::Running;
        status.Reason = "another batch is being written now";
        return status;
    }
    return ReadState(Checked);
}

std::vector<TJournalOperation> TJournalStore::History() const {
    std::vector<TJournalOperation> operations;
    TJournalStatus last = Status();
    if (last.State != TJournalState::None) operations.push_back({JournalName, std::move(last)});
    // No folder, or one that is not trusted: nothing more to look at.
    if (!Checked.IsOpen()) return operations;
    bool missing = false;
    if (std::string error = OpenHistory(false, &missing); !error.empty()) {
        if (!missing) {
            TJournalStatus refused;
            refused.State = TJournalState::Refused;
            refused.Reason = std::move(error);
            operations.push_back({HistoryName, std::move(refused)});
        }
        return operations;
    }
    for (const std::string& name : HistoryNames(HistoryFolder))
        operations.push_back(
            {std::string(HistoryName) + "/" + name, ReadState(HistoryFolder, name)});
    return operations;
}

std::string TJournalStore::MoveLastToHistory(std::string& error) {
    if (error = OpenHistory(true); !error.empty()) return {};
    const std::vector<std::string> names = HistoryNames(HistoryFolder);
    // stoull stops at the dot: 0000000041.journal gives 41, and the moved journal gets 42.
    const unsigned long long last = names.empty() ? 0 : std::stoull(names.front());
    const std::string name = HistoryNameOf(last + 1);
    if (renameat(Checked.Descriptor(), JournalName, HistoryFolder.Descriptor(), name.c_str()) !=
        0) {
        error = Failure("cannot move the last batch's journal into", HistoryFolder.Path(), errno);
        return {};
    }
    return name;
}

void TJournalStore::Prune() {
    // Newest first, so the loop starts at the first one too many: with a length of 10, indexes 0
    // to 8 stay and with the last journal make ten.
    const std::vector<std::string> names = HistoryNames(HistoryFolder);
    bool removed = false;
    // The last batch's journal is one of the history's length.
    for (std::size_t i = JournalHistoryLength - 1; i < names.size(); ++i) {
        const TJournalStatus status = ReadState(HistoryFolder, names[i]);
        // What is not known to need nothing more stays: files left to put
        // back, a journal that cannot be read or trusted.
        if (status.State != TJournalState::Complete && status.State != TJournalState::Undone)
            continue;
        // unlinkat stands before `|| removed`, or the first success would keep later files from
        // being removed.
        removed = unlinkat(HistoryFolder.Descriptor(), names[i].c_str(), 0) == 0 || removed;
    }
    if (removed) HistoryFolder.Sync();
}

TJournalStore::TOpened TJournalStore::Begin(const TJournalHeader& header,
                                            const std::vector<TJournalEntry>& entries) {
    TOpened opened;
    if (opened.Error = OpenFolder(true); !opened.Error.empty()) return opened;
    // Taken out first because TakeLock drops it.
    std::optional<TJournalStatus> known = std::move(ReservedStatus);
    const int lock = TakeLock(opened.Error);
    if (lock < 0) return opened;
    // For failures while the lock is still a bare descriptor: the session does not own it yet, so
    // it must be closed here.
    auto release = [&](std::string error) {
        close(lock);
        opened.Error = std::move(error);
        return std::move(opened);
    };
    // A resumed journal may be read from another working folder, so relative paths would name
    // other files.
    for (const TJournalEntry& entry : entries)
        if (entry.Path.empty() || entry.Path.front() != '/' ||
            (!entry.NewPath.empty() && entry.NewPath.front() != '/'))
            return release("cannot tell the folder of " + entry.Path +
                           " (has the working folder gone?)");

    const int folder = Checked.Descriptor();
    const TJournalStatus last = known ? std::move(*known) : ReadState(Checked);
    if (last.State == TJournalState::Interrupted)
        return release("the last batch was cut short; undo or complete it first");
    if (last.State == TJournalState::Refused) return release(last.Reason);
    if (last.State == TJournalState::Unreadable &&
        renameat(folder, JournalName, folder, UnreadableName) != 0)
        return release(Failure("cannot move aside the unreadable journal", JournalPath(), errno));
    // The last operation stays in the history, to be undone later too.
    const bool keepLast = last.Journal.has_value();
    if (keepLast) {
        if (std::string error = OpenHistory(true); !error.empty()) return release(error);
    }

    const std::string bytes = EncodeJournalOpening(header, entries);
    const std::string fresh = Join(Root, NewJournalName);
    // Decoding the opening just made fills Contents as a later reader would see it, with the
    // per-entry lists sized and the checksum set.
    std::unique_ptr<TJournalSession> session(
        new TJournalSession(-1, JournalPath(), *DecodeJournal(bytes).Journal));
    TPosixFile& file = session->File;
    // What a batch cut short before its rename left is of no use.
    int error = unlinkat(folder, NewJournalName, 0) == 0 || errno == ENOENT ? 0 : errno;
    if (error == 0)
        error = file.OpenAt(folder, NewJournalName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                            JournalMode);
    // The umask may have taken bits the user needs to read it back.
    if (error == 0 && fchmod(file.Fd(), JournalMode) != 0) error = errno;
    // Whole and synced before the renames, so that a crash does not leave half an opening under
    // the final name.
    if (error == 0) error = file.WriteAt(0, bytes.data(), bytes.size());
    if (error == 0) error = file.Sync();
    if (error != 0) {
        file.Close();
        unlinkat(folder, NewJournalName, 0);
        return release(Failure("cannot write the journal", fresh, error));
    }
    // Until the rename below, no journal stands under the last name. A crash in between finds the
    // old one in the history and no file changed by the new batch.
    if (keepLast) {
        std::string moveError;
        session->Displaced = MoveLastToHistory(moveError);
        if (session->Displaced.empty()) {
            file.Close();
            unlinkat(folder, NewJournalName, 0);
            return release(moveError);
        }
    }
    if (renameat(folder, NewJournalName, folder, JournalName) != 0 ||
        (error = Checked.Sync()) != 0 || (keepLast && (error = HistoryFolder.Sync()) != 0)) {
        // error is still 0 only when renameat itself failed; the syncs give their own number.
        if (error == 0) error = errno;
        return release(Failure("cannot put the journal in place", JournalPath(), error));
    }
    if (keepLast) Prune();
    session->End = static_cast<std::int64_t>(bytes.size());
    session->Lock = lock;
    opened.Session = std::move(session);
    return opened;
}

// Takes back what Begin put in place. Pending is dropped so that the destructor writes nothing.
// The session lives until this returns, so the folder changes happen under its lock; moving the
// displaced journal back replaces the new one in one step.
std::string TJournalStore::Withdraw(std::unique_ptr<TJournalSession> session) {
    if (!session) return {};
    session->Pending.clear();
    session->File.Close();
    const int folder = Checked.Descriptor();
    const int moved =
        session->Displaced.empty()
            ? unlinkat(folder, JournalName, 0)
            : renameat(HistoryFolder.Descriptor(), session->Displaced.c_str(), folder, JournalName);
    if (moved != 0) return Failure("cannot withdraw the journal", JournalPath(), errno);
    int error = Checked.Sync();
    if (error == 0 && !session->Displaced.empty()) error = HistoryFolder.Sync();
    return error == 0 ? std::string() : Failure("cannot sync", Root, error);
}

TJournalStore::TOpened TJournalStore::Resume(const std::string& operation) {
    TOpened opened;
    // Only names the store itself gives: the last journal or one of the history.
    const std::string prefix = std::string(HistoryName) + "/";
    const bool inHistory = operation.rfind(prefix, 0) == 0;
    // Only digits and the suffix can follow the prefix, so no slash or ".." reaches the open.
    if (operation != JournalName &&
        !(inHistory && IsHistoryName(operation.substr(prefix.size())))) {
        opened.Error = "no operation of the history is called " + operation;
        return opened;
    }
    bool missing = false;
    if (opened.Error = inHistory ? OpenHistory(false, &missing) : OpenFolder(false, &missing);
        !opened.Error.empty()) {
        if (missing) opened.Error = "no batch has been recorded";
        return opened;
    }
    const int lock = TakeLock(opened.Error);
    if (lock < 0) return opened;
    const TTrustedFolder& folder = inHistory ? HistoryFolder : Checked;
    const std::string name = inHistory ? operation.substr(prefix.size()) : operation;
    std::size_t validBytes = 0;
    // New records go through the descriptor the journal was checked and
    // read through.
    std::unique_ptr<TJournalSession> session(
        new TJournalSession(-1, Join(folder.Path(), name.c_str()), {}));
    TJournalStatus last = ReadState(folder, name, O_RDWR, session->File, &validBytes);
    if (!last.Journal) {
        // The session does not own the lock yet; after the assignment below its destructor closes
        // it, also when Truncate fails.
        close(lock);
        opened.Error =
            last.State == TJournalState::None ? "no batch has been recorded" : last.Reason;
        return opened;
    }
    session->Contents = std::move(*last.Journal);
    session->Lock = lock;
    // New records go where the last whole one ends: behind a torn record
    // they would never be read.
    const auto end = static_cast<std::int64_t>(validBytes);
    // A file of 500 bytes whose last whole record ends at 460 is cut to 460, and End starts there.
    if (const int error = session->File.Truncate(end)) {
        opened.Error = Failure("cannot write the journal", session->FilePath, error);
        return opened;
    }
    session->End = end;
    opened.Session = std::move(session);
    return opened;
}

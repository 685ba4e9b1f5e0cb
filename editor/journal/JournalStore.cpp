#include "editor/journal/JournalStore.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* JournalName = "batch.journal";
constexpr const char* NewJournalName = "batch.journal.new";
constexpr const char* UnreadableName = "batch.journal.unreadable";
constexpr const char* LockName = "lock";

std::string Join(const std::string& folder, const char* name) {
    return folder + "/" + name;
}

std::string Failure(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + ErrnoMessage(error);
}

// Creates the folder and the ones above it, for the user alone.
int MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// The whole file; errno when it cannot be read.
int ReadWhole(const std::string& path, std::string& bytes) {
    TPosixFile file;
    struct stat st {};
    if (const int error = file.Open(path, O_RDONLY)) return error;
    if (const int error = file.Stat(st)) return error;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    return file.ReadAt(0, bytes.data(), bytes.size());
}

// The state of the journal file alone (the lock aside), and where its last
// whole record ends.
TJournalStatus ReadState(const std::string& path, std::size_t* validBytes = nullptr) {
    TJournalStatus status;
    std::string bytes;
    if (const int error = ReadWhole(path, bytes)) {
        if (error == ENOENT) return status;
        status.State = TJournalState::Unreadable;
        status.Reason = Failure("cannot read", path, error);
        return status;
    }
    TJournalDecode decoded = DecodeJournal(bytes);
    if (!decoded.Journal) {
        status.State = TJournalState::Unreadable;
        status.Reason = path + ": " + decoded.Error;
        return status;
    }
    status.State = decoded.Journal->Undone     ? TJournalState::Undone
                   : decoded.Journal->Complete ? TJournalState::Complete
                                               : TJournalState::Interrupted;
    status.Journal = std::move(decoded.Journal);
    if (validBytes) *validBytes = decoded.ValidBytes;
    return status;
}

// Takes the folder's lock, polling until `wait` has passed: a descriptor,
// or -1 and why not.
int LockFolder(const std::string& folder, std::chrono::milliseconds wait, std::string& error) {
    const std::string path = Join(folder, LockName);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Failure("cannot open the lock", path, errno);
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    int failure = 0;
    for (;;) {
        failure = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (failure == EINTR) continue;
        if (failure != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(pause);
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
bool LockHeld(const std::string& folder) {
    const int fd = open(Join(folder, LockName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

} // namespace

std::string JournalFolder(const char* xdgStateHome, const char* home) {
    if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/korvid";
    if (home && home[0] == '/') return std::string(home) + "/.local/state/korvid";
    return {};
}

TJournalSession::TJournalSession(int lock, std::string path, TJournal contents)
    : Lock(lock), FilePath(std::move(path)), Contents(std::move(contents)) {}

TJournalSession::~TJournalSession() {
    if (File.IsOpen()) WritePending();
    File.Close();
    if (Lock >= 0) close(Lock);
}

int TJournalSession::WritePending() {
    if (Pending.empty()) return 0;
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
    int error = sync || Pending.size() >= GatherBytes ? WritePending() : 0;
    if (error == 0 && sync) error = File.Sync();
    return error == 0 ? std::string() : Failure("cannot write the journal", FilePath, error);
}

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

std::string TJournalSession::Undone() {
    Contents.Undone = true;
    return Append(EncodeUndoneRecord(), true);
}

TJournalStore::~TJournalStore() {
    if (Reserved >= 0) close(Reserved);
}

std::string TJournalStore::Reserve(std::chrono::milliseconds wait) {
    if (Reserved >= 0) return {};
    if (Root.empty()) return "no folder for the journal: neither XDG_STATE_HOME nor HOME is set";
    if (const int error = MakeFolders(Root))
        return Failure("cannot make the journal's folder", Root, error);
    std::string error;
    Reserved = LockFolder(Root, wait, error);
    return error;
}

int TJournalStore::TakeLock(std::string& error) {
    const int lock =
        Reserved >= 0 ? Reserved : LockFolder(Root, std::chrono::milliseconds(0), error);
    Reserved = -1;
    ReservedStatus.reset();
    return lock;
}

std::string TJournalStore::JournalPath() const {
    return Join(Root, JournalName);
}

TJournalStatus TJournalStore::Status() const {
    if (Reserved >= 0) {
        if (!ReservedStatus) ReservedStatus = ReadState(JournalPath());
        return *ReservedStatus;
    }
    if (LockHeld(Root)) {
        TJournalStatus status;
        status.State = TJournalState::Running;
        status.Reason = "another batch is being written now";
        return status;
    }
    return ReadState(JournalPath());
}

TJournalStore::TOpened TJournalStore::Begin(const TJournalHeader& header,
                                            const std::vector<TJournalEntry>& entries) {
    TOpened opened;
    if (Root.empty()) {
        opened.Error = "no folder for the journal: neither XDG_STATE_HOME nor HOME is set";
        return opened;
    }
    if (const int error = MakeFolders(Root)) {
        opened.Error = Failure("cannot make the journal's folder", Root, error);
        return opened;
    }
    std::optional<TJournalStatus> known = std::move(ReservedStatus);
    const int lock = TakeLock(opened.Error);
    if (lock < 0) return opened;
    auto release = [&](std::string error) {
        close(lock);
        opened.Error = std::move(error);
        return std::move(opened);
    };

    const TJournalStatus last = known ? std::move(*known) : ReadState(JournalPath());
    if (last.State == TJournalState::Interrupted)
        return release("the last batch was cut short; undo or complete it first");
    if (last.State == TJournalState::Unreadable &&
        rename(JournalPath().c_str(), Join(Root, UnreadableName).c_str()) != 0)
        return release(Failure("cannot move aside the unreadable journal", JournalPath(), errno));

    const std::string bytes = EncodeJournalOpening(header, entries);
    const std::string fresh = Join(Root, NewJournalName);
    std::unique_ptr<TJournalSession> session(
        new TJournalSession(-1, JournalPath(), *DecodeJournal(bytes).Journal));
    int error = session->File.Open(fresh, O_WRONLY | O_CREAT | O_TRUNC);
    if (error == 0) error = session->File.WriteAt(0, bytes.data(), bytes.size());
    if (error == 0) error = session->File.Sync();
    if (error != 0) {
        session->File.Close();
        unlink(fresh.c_str());
        return release(Failure("cannot write the journal", fresh, error));
    }
    if (rename(fresh.c_str(), JournalPath().c_str()) != 0 || (error = SyncFolder(Root)) != 0) {
        if (error == 0) error = errno;
        return release(Failure("cannot put the journal in place", JournalPath(), error));
    }
    session->End = static_cast<std::int64_t>(bytes.size());
    session->Lock = lock;
    opened.Session = std::move(session);
    return opened;
}

TJournalStore::TOpened TJournalStore::Resume() {
    TOpened opened;
    const int lock = TakeLock(opened.Error);
    if (lock < 0) return opened;
    std::size_t validBytes = 0;
    TJournalStatus last = ReadState(JournalPath(), &validBytes);
    if (!last.Journal) {
        close(lock);
        opened.Error =
            last.State == TJournalState::None ? "no batch has been recorded" : last.Reason;
        return opened;
    }
    std::unique_ptr<TJournalSession> session(
        new TJournalSession(lock, JournalPath(), std::move(*last.Journal)));
    // New records go where the last whole one ends: behind a torn record
    // they would never be read.
    const auto end = static_cast<std::int64_t>(validBytes);
    int error = session->File.Open(JournalPath(), O_WRONLY);
    if (error == 0) error = session->File.Truncate(end);
    if (error != 0) {
        opened.Error = Failure("cannot open the journal", JournalPath(), error);
        return opened;
    }
    session->End = end;
    opened.Session = std::move(session);
    return opened;
}

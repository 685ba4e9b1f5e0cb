/*
 * Makes real writes fail by changing the surroundings: a size limit, lost permission, a moved file
 * or a full file system. The first three are guards whose destructors put things back. The limit,
 * the signal action and the effective user belong to the whole process, so while a guard lives
 * they affect other code in it too. The small file system is instead confined to a child process.
 */
#include "WriteFaults.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fixtures {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string AsidePath(const std::string& path) {
    return path + ".away";
}

// Marks a report of RunOnSmallFileSystem's child that says the set-up was
// refused, as opposed to the body's own report.
constexpr char SetupRefused = '\x01';

} // namespace

// A write past the limit raises SIGXFSZ, which by default ends the process; with the signal
// ignored the write fails with EFBIG instead. The signal is therefore dealt with before the limit
// drops.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &Saved) != 0) ThrowErrno("getrlimit");
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &SavedAction) != 0) ThrowErrno("sigaction");
    // Only the soft limit moves, so that it can be raised again.
    rlimit limit = Saved;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        // Kept first, because the sigaction call that undoes the step above may change errno.
        const int error = errno;
        sigaction(SIGXFSZ, &SavedAction, nullptr);
        throw std::system_error(error, std::generic_category(), "setrlimit");
    }
}

// The limit goes back up before the signal gets its old action, the reverse of the constructor, so
// no write meets the low limit with the signal active.
FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    sigaction(SIGXFSZ, &SavedAction, nullptr);
}

// Never throws for a refused set-up but leaves the reason in Failure. An ordinary user loses the
// write bits of the file, 0644 becoming 0444; root, whom mode bits do not stop, becomes "nobody"
// for a while.
Unwritable::Unwritable(std::string path) : Path(std::move(path)) {
    struct stat st {};
    if (stat(Path.c_str(), &st) != 0) {
        Failure = "cannot stat " + Path + ": " + std::strerror(errno);
        return;
    }
    if (geteuid() != 0) {
        SavedMode = st.st_mode & 07777;
        if (chmod(Path.c_str(), SavedMode & ~0222) != 0)
            Failure = "cannot make " + Path + " read-only: " + std::strerror(errno);
        return;
    }
    // As "nobody" the process must be refused by the file's mode, which a file of another owner or
    // one open to others would not ensure.
    if (st.st_uid != 0 || (st.st_mode & 0002) != 0) {
        Failure = Path + " is not a root-owned file closed to others";
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        Failure = "no user \"nobody\" to become";
        return;
    }
    // The group has to change first: once the effective user is no longer root, the process may
    // not switch its group.
    if (setegid(nobody->pw_gid) != 0 || seteuid(nobody->pw_uid) != 0) {
        Failure = std::string("cannot become nobody: ") + std::strerror(errno);
        // Root's group back, as the destructor would; a process left in
        // nobody's group would fail every later test.
        if (setegid(0) != 0) std::abort();
        return;
    }
    SwitchedUser = true;
}

Unwritable::~Unwritable() {
    // The user comes back before the group, since setting the group needs root again.
    if (SwitchedUser) {
        // The saved user is still root, so these cannot fail; a process that
        // stayed "nobody" would fail every later test, so make that loud.
        if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
    } else if (Active()) {
        chmod(Path.c_str(), SavedMode);
    }
}

// The file is renamed, not copied, so a descriptor already open on it still refers to it. The move
// must come first, as mkdir fails while the name is taken.
FileAway::FileAway(std::string path, bool folder) : Path(std::move(path)), Folder(folder) {
    if (rename(Path.c_str(), AsidePath(Path).c_str()) != 0) ThrowErrno("cannot move " + Path);
    if (Folder && mkdir(Path.c_str(), 0755) != 0) ThrowErrno("cannot make the folder " + Path);
}

FileAway::~FileAway() {
    // A file cannot be renamed over a folder, so the folder goes first; rmdir removes it only if
    // it is empty.
    if (Folder) rmdir(Path.c_str());
    rename(AsidePath(Path).c_str(), Path.c_str());
}

// The mount lives in the child's own namespace and is gone when the child ends, so there is no
// unmount. What the body changes in memory is lost too; only its report returns.
ChildOutcome RunOnSmallFileSystem(const std::string& mountPoint, std::size_t bytes,
                                  const std::function<std::string()>& body) {
    ChildOutcome outcome = RunInChild([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0)
            return SetupRefused + std::string("cannot make a mount namespace: ") +
                   std::strerror(errno);
        // Without this the mount below could propagate to the parent's view.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return SetupRefused + std::string("cannot make the mounts private: ") +
                   std::strerror(errno);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (mount("korvid-test", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  options.c_str()) != 0)
            return SetupRefused + std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return body();
    });
    // Turns a refused set-up into Ran = false without the marker byte, so that the caller can skip
    // rather than fail.
    if (outcome.Ran && !outcome.Message.empty() && outcome.Message[0] == SetupRefused)
        return {false, outcome.Message.substr(1)};
    return outcome;
}

// The file stays behind, since removing it would free the space again.
std::uint64_t FillFileSystem(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowErrno("cannot create " + path);
    static const char zeros[4096] = {};
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = write(fd, zeros, sizeof zeros);
        // A short write counts for what it stored: 4096 and then 1000 bytes make 5096, and the
        // next attempt reports the error.
        if (n > 0) {
            total += static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is given EIO and ends the loop instead of
        // repeating for ever.
        const int error = n < 0 ? errno : EIO;
        close(fd);
        if (error == ENOSPC) return total;
        throw std::system_error(error, std::generic_category(), "cannot fill " + path);
    }
}

} // namespace fixtures

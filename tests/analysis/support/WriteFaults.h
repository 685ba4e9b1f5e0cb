#pragma once

// Faults put in the way of a tag write, for tests that prove a failed write
// loses nothing. Each guard sets its fault up when made and takes it away
// when it goes, so one analysis object can meet a fault and then carry on.

#include "ChildProcess.h"

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace fixtures {

// Lowers this process's file-size limit to `bytes`: a write that would take
// a file past it stops there and then fails with EFBIG. SIGXFSZ, which the
// kernel also sends, is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Saved{};
    struct sigaction SavedAction {};
};

// Makes the file at `path` unwritable for this process. Root ignores file
// modes, so as root the process takes "nobody" as its effective user and
// group (the file must be owned by root and not writable by others, the
// folders on its way searchable); otherwise the file's write bits go. The
// real user stays, so the change is undone. Active() is false, with the
// reason in Reason(), when neither works: the caller skips its test.
class Unwritable {
public:
    explicit Unwritable(std::string path);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool Active() const { return Reason().empty(); }
    const std::string& Reason() const { return Failure; }

private:
    std::string Path;
    std::string Failure;
    bool SwitchedUser = false;
    mode_t SavedMode = 0;
};

// Takes the file at `path` away (renamed beside it) and, when `folder` is
// true, puts an empty folder in its place; puts the file back at the end.
class FileAway {
public:
    FileAway(std::string path, bool folder);
    ~FileAway();
    FileAway(const FileAway&) = delete;
    FileAway& operator=(const FileAway&) = delete;

private:
    std::string Path;
    bool Folder;
};

// Runs `body` in a child process that has a file system of its own: a tmpfs
// of `bytes` mounted on the existing empty folder `mountPoint` in a private
// mount namespace, so the mount ends with the child and no one else sees it.
// Ran is false, with the reason, when the machine does not allow it (no
// right to mount): the caller skips its test.
ChildOutcome RunOnSmallFileSystem(const std::string& mountPoint, std::size_t bytes,
                                  const std::function<std::string()>& body);

// Writes zeros to a new file at `path` until the file system is full.
// Returns the number of bytes written; throws when the writing fails for
// another reason than ENOSPC.
std::uint64_t FillFileSystem(const std::string& path);

} // namespace fixtures

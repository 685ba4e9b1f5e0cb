#include "analysis/TagWriter.h"

#include "analysis/ErrnoMessage.h"
#include "analysis/MPEGAudio.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>

namespace {

// Signed like the file lengths it is subtracted from, so a 100-byte file gives the offset -28 and
// not a huge positive one.
constexpr auto BlockSize = static_cast<std::int64_t>(TagBlockSize);

} // namespace

// Options is kept as a reference, so the caller's object must live as long as the TTagFile.
TTagFile::TTagFile(std::string path, const TWriteOptions& options)
    : Path(std::move(path)), Options(options) {}

int TTagFile::Open() {
    if (const int error = File.Open(Path, O_RDWR)) return error;
    // Locked first and looked at then: the one fstat both tells a regular
    // file and gives the facts the change starts from, which no other
    // writer can change once the lock is held.
    if (const int error = Lock()) return error;
    if (File.Stat(Locked) != 0 || !S_ISREG(Locked.st_mode)) {
        File.Close();
        return -1;
    }
    // A file another writer replaced while the lock was awaited (a copy of
    // it renamed over its name, when its ID3v2 tag grew) has lost its last
    // name: a change written into it would be lost with it. A file that
    // never had a name (one in memory, reached through /proc) is still the
    // file its path names, and is written as any other; the second look
    // costs a call only for a file without a name.
    if (Locked.st_nlink == 0) {
        struct stat named {};
        if (::stat(Path.c_str(), &named) != 0 || named.st_dev != Locked.st_dev ||
            named.st_ino != Locked.st_ino) {
            File.Close();
            return ResultFileReplaced;
        }
    }
    return 0;
}

// Polls rather than blocks (F_OFD_SETLKW), so that the wait has an end.
int TTagFile::Lock() {
    const auto deadline = std::chrono::steady_clock::now() + Options.LockWait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const int error = File.TryLock();
        // A file system without locks (some network ones) is written as
        // before: refusing every write there would help no one.
        if (error == 0 || error == ENOLCK || error == EINVAL || error == EOPNOTSUPP) return 0;
        if (error != EWOULDBLOCK) return error;
        // The deadline is looked at after a try, so even a LockWait of 0 makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
        std::this_thread::sleep_for(pause);
        // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms: a short wait ends quickly and a long
        // one costs little.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

struct stat TTagFile::Stat() const {
    struct stat st {};
    if (const int error = File.Stat(st)) Fail(error, "cannot read the size of " + Path);
    return st;
}

std::optional<TCheckedEnd> TTagFile::ReadEnd(std::int64_t length) const {
    if (Stat().st_size != length) return std::nullopt;
    TCheckedEnd end;
    end.Length = length;
    // A file of exactly 128 bytes counts as having no block even if it starts with "TAG", so Write
    // appends to it and Remove leaves it alone.
    if (length <= BlockSize) return end;
    if (const int error = File.ReadAt(length - BlockSize, end.Block.data(), end.Block.size()))
        Fail(error, "cannot read the end of " + Path);
    end.HasBlock = std::equal(end.Block.begin(), end.Block.begin() + 3, "TAG");
    return end;
}

int TTagFile::Fault(TWriteStep step) const {
    return Options.Fault ? Options.Fault(step) : 0;
}

// For failures that leave the file as it was. After a write that could not be undone, the error
// must be thrown with MayBeMixed instead.
void TTagFile::Fail(int error, const std::string& what) const {
    throw TTagWriteError(error, TWriteState::Unchanged, 0, what);
}

bool TTagFile::Write(const TTagBlock& block, std::int64_t analysedLength) {
    const std::optional<TCheckedEnd> end = ReadEnd(analysedLength);
    if (end) Write(block, *end);
    return end.has_value();
}

void TTagFile::Write(const TTagBlock& block, const TCheckedEnd& end) {
    const bool overwrite = end.HasBlock;
    // For a file of 1000 bytes with a block this is 872. When appending, the undo truncates to
    // `at`, so Append has to leave there the offset at which its bytes began.
    std::int64_t at = end.Length - BlockSize;
    std::size_t written = 0;
    int error = Fault(TWriteStep::Write);
    if (error == 0 && overwrite)
        error = File.WriteAt(at, block.data(), block.size(), &written);
    else if (error == 0)
        error = File.Append(block.data(), block.size(), at, written);
    if (error == 0) {
        Changed = true;
        return;
    }
    // Put back what the write got through, and only that: past a size
    // limit, writing more than was changed would fail for no reason.
    int undo = 0;
    // If 50 of 128 bytes were overwritten, the first 50 bytes of the old block go back. With
    // nothing written, undo stays 0 and the failure is reported as Unchanged.
    if (written > 0) {
        undo = Fault(TWriteStep::Undo);
        if (undo == 0)
            undo = overwrite ? File.WriteAt(at, end.Block.data(), written) : File.Truncate(at);
    }
    const std::string what = "cannot write the tag block of " + Path;
    if (undo == 0) Fail(error, what);
    throw TTagWriteError(error, TWriteState::MayBeMixed, undo,
                         what + ", nor undo the write (" + ErrnoMessage(undo) +
                             "): the file may hold a mixed block");
}

bool TTagFile::Remove(std::int64_t analysedLength) {
    const std::optional<TCheckedEnd> end = ReadEnd(analysedLength);
    if (end) Remove(*end);
    return end.has_value();
}

void TTagFile::Remove(const TCheckedEnd& end) {
    // Changed stays false here, so Finish has nothing to flush. The overload taking a length still
    // returns true, as a missing block is no reason to retry.
    if (!end.HasBlock) return;
    // A failed ftruncate changes nothing.
    int error = Fault(TWriteStep::Write);
    if (error == 0) error = File.Truncate(end.Length - BlockSize);
    if (error != 0) Fail(error, "cannot remove the tag block of " + Path);
    Changed = true;
}

int TTagFile::Finish() {
    int error = 0;
    if (Changed && Options.Sync == TSyncMode::EachFile) {
        error = Fault(TWriteStep::Flush);
        if (error == 0) error = File.Sync();
    }
    // Closes even after a failed flush, so the lock is released in either case; the flush error,
    // being the first, is the one returned.
    const int closed = File.Close();
    // A network file system may report a lost write only when closing.
    if (error == 0 && Changed) error = closed;
    return error;
}

namespace {

template <typename TChange>
std::int32_t ChangeAtPath(const std::string& path, const TWriteOptions& options, TChange change) {
    TTagFile file(path, options);
    if (const int result = file.Open()) return result;
    try {
        // Without an analysis of its own, the length the file has now is
        // the one to keep to.
        int attempt = 0;
        // The length is taken afresh for each attempt. With TagChangeAttempts at 3, the third
        // mismatch ends in EWOULDBLOCK.
        while (!change(file, static_cast<std::int64_t>(file.Stat().st_size)))
            if (++attempt == TagChangeAttempts) return EWOULDBLOCK;
    } catch (...) {
        file.Abandon();
        throw;
    }
    // Stands outside the try block because the change is already in the file: the error must say
    // NotConfirmed, not Unchanged.
    if (const int error = file.Finish())
        throw TTagWriteError(error, TWriteState::NotConfirmed, 0,
                             "the tag of " + path + " was written but not confirmed on disk");
    return 0;
}

} // namespace

std::int32_t WriteTagBlock(const std::string& path, const TTagBlock& block,
                           const TWriteOptions& options) {
    return ChangeAtPath(path, options, [&](TTagFile& file, std::int64_t length) {
        return file.Write(block, length);
    });
}

std::int32_t RemoveTagBlock(const std::string& path, const TWriteOptions& options) {
    return ChangeAtPath(path, options,
                        [](TTagFile& file, std::int64_t length) { return file.Remove(length); });
}

void IgnoreFileSizeSignal() {
    // This holds for the whole process, and programs it starts through exec inherit the ignored
    // signal.
    std::signal(SIGXFSZ, SIG_IGN);
}

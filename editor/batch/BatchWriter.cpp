#include "editor/batch/BatchWriter.h"

#include "analysis/MPEGAudio.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the file found under the lock is not the one recorded.
std::string Difference(const TFileEnd& expected, const TFileEnd& now) {
    if (!now.Identity.SameFile(expected.Identity)) return TOutcome{TOutcomeKind::Replaced}.Text();
    if (now.Identity != expected.Identity)
        return "changed since it was read: " + SnapshotChange(expected.Identity, now.Identity);
    return "changed since it was read: its tag is not the one read";
}

} // namespace

TWriteOptions BatchWriteOptions() {
    TWriteOptions options;
    options.Sync = TSyncMode::Caller;
    options.LockWait = std::chrono::seconds(30);
    return options;
}

TLockedBlockWriter::TLockedBlockWriter(TWriteOptions options) : Options(std::move(options)) {}

TLockedBlockWriter::~TLockedBlockWriter() {
    for (const auto& [device, fd] : FileSystems)
        close(fd);
}

int TLockedBlockWriter::Remember(const std::string& path, const TTagFile& file, dev_t device) {
    if (Options.Sync != TSyncMode::Caller) return 0;
    std::lock_guard<std::mutex> lock(Mutex);
    if (FileSystems.count(device)) return 0;
    // A descriptor of its own: the tag file's would keep its lock.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == device) {
        FileSystems.emplace(device, fd);
        return 0;
    }
    if (fd >= 0) close(fd);
    // The name leads elsewhere now: this file is synced on its own.
    return file.Descriptor().Sync();
}

TBlockWriteResult TLockedBlockWriter::Write(const TBlockWriteRequest& request) {
    TBlockWriteResult result;
    TTagFile file(request.Path, Options);
    if (const int opened = file.Open()) {
        result.Reason = TagChangeRefusal(opened).Text();
        return result;
    }
    dev_t device = 0;
    try {
        const struct stat& st = file.LockedStat();
        device = st.st_dev;
        const TFileEnd now = ReadFileEnd(file.Descriptor(), st);
        if (!now.Error.empty() || now.Identity != request.Expected.Identity ||
            !now.SameEnd(request.Expected)) {
            result.Reason = now.Error.empty() ? Difference(request.Expected, now) : now.Error;
            file.Abandon();
            return result;
        }
        // What was just read through this descriptor, under the lock, is
        // what the change starts from: the tag file need not read it again.
        const TCheckedEnd end{now.Identity.Size, now.HasBlock, now.Block};
        if (request.Block)
            file.Write(*request.Block, end);
        else
            file.Remove(end);
        if (request.Modified) {
            const timespec times[2] = {{0, UTIME_OMIT},
                                       {static_cast<time_t>(request.Modified->Seconds),
                                        static_cast<long>(request.Modified->Nanoseconds)}};
            if (futimens(file.Descriptor().Fd(), times) != 0)
                result.Note = "its modification time could not be set: " + ErrnoMessage(errno);
        }
        result.After = SnapshotOf(file.Stat());
    } catch (const TTagWriteError& error) {
        file.Abandon();
        result.Reason = TagWriteFailure(error).Text();
        return result;
    }
    // No writeback is started here: the one sync at the end of the batch
    // writes every block at once, and starting each on its own took more
    // than a quarter of a batch.
    const int synced = Remember(request.Path, file, device);
    const int closed = file.Finish();
    if (const int error = synced ? synced : closed) {
        // The block is in the file; only the disk did not say so.
        result.Reason = TOutcome{TOutcomeKind::NotConfirmed, error}.Text();
        return result;
    }
    result.Ok = true;
    return result;
}

int TLockedBlockWriter::Finish() {
    int failed = 0;
    for (const auto& [device, fd] : FileSystems) {
        if (syncfs(fd) != 0 && failed == 0) failed = errno;
        close(fd);
    }
    FileSystems.clear();
    return failed;
}

/*
 * Replaces or cuts off the tag block at a file's end, after comparing the file with the identity
 * its caller expects. Then it sets the modification time, if one is asked for, and takes the
 * file's identity again for the caller. Each early return leaves Ok false with a Reason, while a
 * time that cannot be set only adds a Note.
 */
#include "BatchWriter.h"

#include "TagWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace {

// The identity of the file at path, or why there is none.
std::string StatPath(const std::string& path, TFileSnapshot& identity) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return ErrnoMessage(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    identity = SnapshotOf(st);
    return {};
}

} // namespace

TBlockWriteResult TSyncingBlockWriter::Write(const TBlockWriteRequest& request) {
    TBlockWriteResult result;
    TFileSnapshot now;
    if (!(result.Reason = StatPath(request.Path, now)).empty()) return result;
    if (now != request.Expected) {
        result.Reason = "changed since it was read: " + SnapshotChange(request.Expected, now);
        return result;
    }
    try {
        const std::int32_t code = request.Block ? WriteTagBlock(request.Path, *request.Block)
                                                : RemoveTagBlock(request.Path);
        if (code == -1) result.Reason = "not a regular file";
        if (code > 0) result.Reason = ErrnoMessage(code);
    } catch (const std::system_error& e) {
        result.Reason = e.what();
    }
    if (!result.Reason.empty()) return result;
    if (request.Modified) {
        // UTIME_OMIT leaves the access time as it is.
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {static_cast<time_t>(request.Modified->Seconds),
                                    static_cast<long>(request.Modified->Nanoseconds)}};
        if (utimensat(AT_FDCWD, request.Path.c_str(), times, 0) != 0)
            result.Note = "its modification time could not be set: " + ErrnoMessage(errno);
    }
    // Taken after the time is set, so that After carries the time the file ends up with.
    if (!(result.Reason = StatPath(request.Path, result.After)).empty()) return result;
    result.Ok = true;
    return result;
}

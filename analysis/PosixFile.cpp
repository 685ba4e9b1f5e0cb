#include "analysis/PosixFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

int ErrnoOr(int fallback) {
    return errno != 0 ? errno : fallback;
}

} // namespace

int TPosixFile::Open(const std::string& path, int flags) {
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        Close();
        return EINVAL;
    }
    return OpenAt(AT_FDCWD, path, flags, 0);
}

int TPosixFile::OpenAt(int folder, const std::string& name, int flags, mode_t mode) {
    Close();
    do {
        Descriptor = openat(folder, name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    } while (Descriptor < 0 && errno == EINTR);
    return Descriptor < 0 ? ErrnoOr(EIO) : 0;
}

int TPosixFile::Stat(struct stat& st) const {
    return fstat(Descriptor, &st) == 0 ? 0 : errno;
}

int TPosixFile::ReadAt(std::int64_t pos, void* buffer, std::size_t size) const {
    auto* out = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // A return of 0 sets no errno, so a stale value would otherwise be reported instead of
        // EIO.
        errno = 0;
        const ssize_t got = pread(Descriptor, out, size, pos);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return ErrnoOr(EIO); // 0: the file ended early
        out += got;
        pos += got;
        size -= static_cast<std::size_t>(got);
    }
    return 0;
}

int TPosixFile::WriteAt(std::int64_t pos, const void* buffer, std::size_t size,
                        std::size_t* written) const {
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    if (written) *written = 0;
    while (done < size) {
        errno = 0;
        // A short write continues behind what got through: after 100 of 128 bytes, the next call
        // writes 28 bytes at pos + 100.
        const ssize_t put = pwrite(Descriptor, in + done, size - done, pos + std::int64_t(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return ErrnoOr(EIO);
        done += static_cast<std::size_t>(put);
        if (written) *written = done;
    }
    return 0;
}

int TPosixFile::Append(const void* buffer, std::size_t size, std::int64_t& start,
                       std::size_t& written) const {
    const auto* in = static_cast<const unsigned char*>(buffer);
    written = 0;
    start = -1;
    const int flags = fcntl(Descriptor, F_GETFL);
    if (flags < 0 || fcntl(Descriptor, F_SETFL, flags | O_APPEND) != 0) return errno;
    int error = 0;
    while (written < size) {
        errno = 0;
        const ssize_t put = write(Descriptor, in + written, size - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = ErrnoOr(EIO);
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    // Each append leaves the file offset at the end of what it wrote.
    const off_t end = lseek(Descriptor, 0, SEEK_CUR);
    // With 128 bytes written and the offset now at 1128, start becomes 1000.
    if (end >= 0) start = end - static_cast<off_t>(written);
    // The old flags must come back even after a failed write: on Linux, pwrite under O_APPEND
    // ignores its offset, which would break WriteAt. An earlier write error takes precedence over
    // one from here.
    if (fcntl(Descriptor, F_SETFL, flags) != 0 && error == 0) error = errno;
    if (end < 0 && error == 0) error = ErrnoOr(EIO);
    return error;
}

int TPosixFile::TryLock() const {
    // Zeroing matters: l_len 0 means up to the end of the file, and an open file description lock
    // requires l_pid 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET; // from the start to the end, however long
    int rc;
    do {
        rc = fcntl(Descriptor, F_OFD_SETLK, &lock);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return 0;
    // A conflict may be reported as EACCES or EAGAIN; on Linux EWOULDBLOCK equals EAGAIN, so
    // callers test one value.
    return errno == EACCES ? EWOULDBLOCK : errno;
}

int TPosixFile::Truncate(std::int64_t length) const {
    int rc;
    do {
        rc = ftruncate(Descriptor, length);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

int TPosixFile::Sync() const {
    return fsync(Descriptor) == 0 ? 0 : errno;
}

int TPosixFile::Close() {
    if (Descriptor < 0) return 0;
    const int fd = Descriptor;
    // Cleared before the close, so a second Close or the destructor cannot close a number the
    // system has since reused.
    Descriptor = -1;
    // Linux releases the descriptor even when close fails; never retry.
    return close(fd) == 0 ? 0 : errno;
}

TFileSource::TFileSource(const TPosixFile& file, std::int64_t length, std::size_t chunkSize,
                         std::size_t firstSize)
    : File(file), Length(length), ChunkSize(std::max<std::size_t>(chunkSize, 1)),
      FirstSize(std::clamp<std::size_t>(firstSize, 1, ChunkSize)) {}

TByteView TFileSource::View(std::int64_t pos, std::size_t need) {
    Error = 0;
    if (pos < 0 || pos > Length || static_cast<std::uint64_t>(Length - pos) < need) return {};
    const auto end = pos + static_cast<std::int64_t>(need);
    const std::int64_t bufferEnd = BufferPos + static_cast<std::int64_t>(Buffer.size());
    if (pos >= BufferPos && end <= bufferEnd) return Slice(pos);

    const auto chunk = static_cast<std::int64_t>(ChunkSize);
    if (!Buffer.empty() && pos >= BufferPos && end <= BufferPos + chunk) {
        // The first read was too short for this file: the buffer grows to a
        // whole chunk from where it starts, so what was read stays, and so
        // do the bytes before `pos` that the search may come back for (the
        // VBR header behind a first header near the end of the first read).
        const std::size_t kept = Buffer.size();
        const auto size = static_cast<std::size_t>(std::min(BufferPos + chunk, Length) - bufferEnd);
        Buffer.resize(kept + size);
        ++Reads;
        Error = File.ReadAt(bufferEnd, Buffer.data() + kept, size);
    } else {
        // A new place; right behind the buffer, the search is going through
        // the file and takes a whole chunk.
        const bool onward = !Buffer.empty() && pos == bufferEnd;
        const std::size_t want = std::max(need, onward ? ChunkSize : FirstSize);
        const auto size = static_cast<std::size_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(Length - pos), want));
        Buffer.resize(size);
        ++Reads;
        Error = File.ReadAt(pos, Buffer.data(), size);
        BufferPos = pos;
    }
    if (Error != 0) {
        Buffer.clear();
        return {};
    }
    return Slice(pos);
}

TByteView TFileSource::Slice(std::int64_t pos) const {
    const auto offset = static_cast<std::size_t>(pos - BufferPos);
    return {Buffer.data() + offset, Buffer.size() - offset};
}

#include "editor/files/FileReplacement.h"

#include "analysis/ErrnoMessage.h"
#include "editor/files/ExtendedAttributes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr std::size_t Chunk = 256 * 1024;

// Two buffers of a chunk each, made once a thread: a batch replaces
// thousands of files, and buffers made (and zeroed) for each were most of
// its time.
unsigned char* Buffer(int which) {
    thread_local std::unique_ptr<unsigned char[]> buffers[2];
    if (!buffers[which]) buffers[which].reset(new unsigned char[Chunk]);
    return buffers[which].get();
}

int Step(const TReplaceFault& fault, const char* step) {
    return fault ? fault(step) : 0;
}

// Writes `head` at the start of `out`, then copies `length` bytes of `in`
// from `from` behind it through a buffer, reading each piece back from
// `out` once written and comparing it with the buffer: the new file's bytes
// as its file system holds them, against the old file's. The source is read
// once (a copy in the kernel and a second read to compare read it twice),
// and a copy whose blocks the file system would share with the original (a
// clone) would compare the original with itself.
struct TCopyResult {
    int ReadError = 0;    // reading the source
    int WriteError = 0;   // writing the new file
    int CompareError = 0; // reading the new file back
    bool Differs = false;
};
TCopyResult CopyAndCompare(const TPosixFile& in, std::int64_t from, const TPosixFile& out,
                           const std::string& head, std::int64_t length) {
    TCopyResult result;
    unsigned char* read = Buffer(0);
    unsigned char* back = Buffer(1);
    std::int64_t inAt = from;
    auto outAt = static_cast<std::int64_t>(head.size());
    bool first = true;
    // The head goes with the first piece, in one write.
    auto write = [&](const unsigned char* bytes, std::size_t size) -> int {
        if (!first) return out.WriteAt(outAt, bytes, size);
        first = false;
        iovec pieces[2] = {{const_cast<char*>(head.data()), head.size()},
                           {const_cast<unsigned char*>(bytes), size}};
        std::size_t total = head.size() + size, done = 0;
        int at = 0;
        while (done < total) {
            const ssize_t wrote = pwritev(out.Fd(), pieces + at, 2 - at, static_cast<off_t>(done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote < 0) return errno;
            if (wrote == 0) return EIO;
            done += static_cast<std::size_t>(wrote);
            for (std::size_t left = static_cast<std::size_t>(wrote); left > 0 && at < 2;) {
                const std::size_t take = std::min(left, pieces[at].iov_len);
                pieces[at].iov_base = static_cast<char*>(pieces[at].iov_base) + take;
                pieces[at].iov_len -= take;
                left -= take;
                if (pieces[at].iov_len == 0) ++at;
            }
        }
        return 0;
    };
    if (length == 0 && (result.WriteError = write(read, 0)) != 0) return result;
    while (length > 0) {
        const auto size = static_cast<std::size_t>(std::min<std::int64_t>(length, Chunk));
        if ((result.ReadError = in.ReadAt(inAt, read, size)) != 0) return result;
        if ((result.WriteError = write(read, size)) != 0) return result;
        if ((result.CompareError = out.ReadAt(outAt, back, size)) != 0) return result;
        if (std::memcmp(read, back, size) != 0) {
            result.Differs = true;
            return result;
        }
        inAt += static_cast<std::int64_t>(size);
        outAt += static_cast<std::int64_t>(size);
        length -= static_cast<std::int64_t>(size);
    }
    return result;
}

bool SameTime(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

std::string ResolveReplaceTarget(const std::string& path, TReplaceTarget& target,
                                 struct stat* named) {
    auto split = [&target] {
        const std::size_t slash = target.Path.rfind('/');
        target.Name = target.Path.substr(slash + 1);
        return slash == 0 ? std::string("/") : target.Path.substr(0, slash);
    };
    struct stat st {};
    // Links on the way lead to the folder as well as its own path does; only
    // a link at the end would be replaced itself, so only then is the whole
    // path resolved. The folder opened first, its name looked at there.
    if (!path.empty() && path.front() == '/') {
        target.Path = path;
        if (target.Folder.Open(split(), O_RDONLY | O_DIRECTORY) == 0 &&
            fstatat(target.Folder.Fd(), target.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISLNK(st.st_mode)) {
            if (named) *named = st;
            return {};
        }
        target.Folder.Close();
    }
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real) return "its place cannot be found: " + ErrnoMessage(errno);
    target.Path = real.get();
    if (const int error = target.Folder.Open(split(), O_RDONLY | O_DIRECTORY))
        return "its folder cannot be opened: " + ErrnoMessage(error);
    if (named && fstatat(target.Folder.Fd(), target.Name.c_str(), named, AT_SYMLINK_NOFOLLOW) != 0)
        return "its name leads nowhere now: " + ErrnoMessage(errno);
    return {};
}

std::string NameLeadsTo(const struct stat& named, const struct stat& st) {
    if (!S_ISREG(named.st_mode) || named.st_dev != st.st_dev || named.st_ino != st.st_ino)
        return "another file has its name now";
    return {};
}

std::string NameStillLeadsTo(const TReplaceTarget& target, const struct stat& st) {
    struct stat now {};
    if (fstatat(target.Folder.Fd(), target.Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return "its name leads nowhere now: " + ErrnoMessage(errno);
    return NameLeadsTo(now, st);
}

std::string WriteReplacement(const TReplaceTarget& target, const std::string& tempName,
                             const std::string& head, const TPosixFile& source,
                             const struct stat& st, std::int64_t from, TPosixFile& out,
                             const TReplaceFault& fault, struct stat* made) {
    const int folder = target.Folder.Fd();
    // Made for the user alone until it holds the whole file and its mode.
    int error = out.OpenAt(folder, tempName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (error == EEXIST)
        return "a file named " + tempName + " is in its folder, where a new copy of it would go";
    if (error != 0) return "a new copy of it cannot be made in its folder: " + ErrnoMessage(error);
    auto fail = [&](std::string reason) {
        out.Close();
        unlinkat(folder, tempName.c_str(), 0);
        return reason;
    };

    const std::int64_t rest = st.st_size - from;
    if ((error = Step(fault, "write")) != 0)
        return fail("its new copy cannot be written: " + ErrnoMessage(error));
    if ((error = Step(fault, "copy")) != 0)
        return fail("its audio cannot be copied: " + ErrnoMessage(error));
    const TCopyResult copied = CopyAndCompare(source, from, out, head, rest);
    if (copied.ReadError != 0)
        return fail("its audio cannot be copied: " + ErrnoMessage(copied.ReadError));
    if (copied.WriteError != 0)
        return fail("its new copy cannot be written: " + ErrnoMessage(copied.WriteError));
    if (copied.CompareError != 0)
        return fail("its copied audio cannot be compared: " + ErrnoMessage(copied.CompareError));
    if (copied.Differs) return fail("its copied audio differs from the original");
    struct stat now {};
    if (source.Stat(now) != 0 || now.st_size != st.st_size || !SameTime(now, st))
        return fail("it was changed while it was copied");

    // What an in-place write would have left: owner and group first (a
    // change of owner takes the set-id bits), then the attributes with the
    // ACLs, then the mode, which then agrees with the ACL's mask.
    struct stat written {};
    if ((error = Step(fault, "keep")) != 0 || (error = out.Stat(written)) != 0)
        return fail("its new copy cannot be examined: " + ErrnoMessage(error));
    if ((written.st_uid != st.st_uid || written.st_gid != st.st_gid) &&
        fchown(out.Fd(), st.st_uid, st.st_gid) != 0)
        return fail("a new copy of it cannot keep its owner and group: " + ErrnoMessage(errno));
    const TAttributeCopy attributes =
        CopyExtendedAttributes(source.Fd(), out.Fd(), TAttributeRule::Every);
    if (attributes.Error != 0)
        return fail(
            (attributes.Name.empty()
                 ? std::string("its extended attributes cannot be read")
                 : "a new copy of it cannot keep its extended attribute " + attributes.Name) +
            ": " + ErrnoMessage(attributes.Error));
    if (fchmod(out.Fd(), st.st_mode & 07777) != 0)
        return fail("a new copy of it cannot keep its mode: " + ErrnoMessage(errno));
    if (made) *made = written;
    return {};
}

int CommitReplacement(const TReplaceTarget& target, const std::string& tempName,
                      const TReplaceFault& fault) {
    const int folder = target.Folder.Fd();
    if (const int error = Step(fault, "rename")) return error;
    return renameat(folder, tempName.c_str(), folder, target.Name.c_str()) == 0 ? 0 : errno;
}

void RemoveReplacement(const TPosixFile& folder, const std::string& tempName) {
    struct stat st {};
    if (fstatat(folder.Fd(), tempName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
        unlinkat(folder.Fd(), tempName.c_str(), 0);
}

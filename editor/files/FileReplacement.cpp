#include "editor/files/FileReplacement.h"

#include "analysis/ErrnoMessage.h"
#include "editor/files/ExtendedAttributes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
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

// Copies `length` bytes from `in` at `from` to `out` at `to`: in the kernel
// where the file system can (a clone of the blocks on some), else through
// a buffer.
int CopyRange(const TPosixFile& in, std::int64_t from, const TPosixFile& out, std::int64_t to,
              std::int64_t length) {
    loff_t inAt = from, outAt = to;
    while (length > 0) {
        const ssize_t copied =
            copy_file_range(in.Fd(), &inAt, out.Fd(), &outAt, static_cast<std::size_t>(length), 0);
        if (copied > 0) {
            length -= copied;
            continue;
        }
        if (copied < 0 && errno == EINTR) continue;
        if (copied == 0) return EIO; // the source ended early
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        break;
    }
    unsigned char* buffer = length > 0 ? Buffer(0) : nullptr;
    while (length > 0) {
        const auto size = static_cast<std::size_t>(std::min<std::int64_t>(length, Chunk));
        if (const int error = in.ReadAt(inAt, buffer, size)) return error;
        if (const int error = out.WriteAt(outAt, buffer, size)) return error;
        inAt += static_cast<std::int64_t>(size);
        outAt += static_cast<std::int64_t>(size);
        length -= static_cast<std::int64_t>(size);
    }
    return 0;
}

// Whether `length` bytes of `a` at `aAt` equal those of `b` at `bAt`, both
// read from their files again; errno in `error` when a read fails.
bool SameBytes(const TPosixFile& a, std::int64_t aAt, const TPosixFile& b, std::int64_t bAt,
               std::int64_t length, int& error) {
    unsigned char* left = Buffer(0);
    unsigned char* right = Buffer(1);
    error = 0;
    while (length > 0) {
        const auto size = static_cast<std::size_t>(std::min<std::int64_t>(length, Chunk));
        if ((error = a.ReadAt(aAt, left, size)) != 0) return false;
        if ((error = b.ReadAt(bAt, right, size)) != 0) return false;
        if (std::memcmp(left, right, size) != 0) return false;
        aAt += static_cast<std::int64_t>(size);
        bAt += static_cast<std::int64_t>(size);
        length -= static_cast<std::int64_t>(size);
    }
    return true;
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

    const auto headSize = static_cast<std::int64_t>(head.size());
    const std::int64_t rest = st.st_size - from;
    if ((error = Step(fault, "write")) != 0 ||
        (error = out.WriteAt(0, head.data(), head.size())) != 0)
        return fail("its new copy cannot be written: " + ErrnoMessage(error));
    if ((error = Step(fault, "copy")) != 0 ||
        (error = CopyRange(source, from, out, headSize, rest)) != 0)
        return fail("its audio cannot be copied: " + ErrnoMessage(error));
    if (!SameBytes(source, from, out, headSize, rest, error))
        return fail(error ? "its copied audio cannot be compared: " + ErrnoMessage(error)
                          : std::string("its copied audio differs from the original"));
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

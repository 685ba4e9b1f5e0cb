/*
 * Turns stat results into identities that can be compared later, and fetches a file's last block
 * together with its identity. Both sources of that block, a read through a descriptor and bytes
 * the caller already holds, pass through one template, so the rule for accepting it stands in one
 * place. Failures come back as text, except from the folder sync, which gives an errno.
 */
#include "editor/files/FileSnapshot.h"

#include "analysis/Outcome.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TFileSnapshot SnapshotOf(const struct stat& st) {
    TFileSnapshot identity;
    identity.Device = static_cast<std::uint64_t>(st.st_dev);
    identity.Inode = static_cast<std::uint64_t>(st.st_ino);
    identity.Size = static_cast<std::int64_t>(st.st_size);
    identity.Modified = {static_cast<std::int64_t>(st.st_mtim.tv_sec),
                         static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
    return identity;
}

std::string EntryIdentity(const std::string& path, TFileSnapshot& identity) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return ErrnoMessage(errno);
    identity = SnapshotOf(st);
    return {};
}

std::string SnapshotChange(const TFileSnapshot& before, const TFileSnapshot& now) {
    // Identity goes first, since comparing the sizes or times of two different files would tell
    // nothing about a change.
    if (!before.SameFile(now)) return "it is another file now";
    if (before.Size != now.Size)
        return "its size changed from " + std::to_string(before.Size) + " to " +
               std::to_string(now.Size) + " bytes";
    if (before.Modified != now.Modified) return "it was modified since";
    return {};
}

int SyncFolder(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The errno is taken before close, which may overwrite it.
    const int error = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return error;
}

TFileEnd ReadFileEnd(const std::string& path) {
    TPosixFile file;
    struct stat st {};
    int error = file.Open(path, O_RDONLY);
    if (error == 0) error = file.Stat(st);
    if (error != 0) {
        TFileEnd end;
        end.Error = OpenFailure(error).Text();
        return end;
    }
    return ReadFileEnd(file, st);
}

namespace {

constexpr auto BlockSize = static_cast<std::int64_t>(TagBlockSize);

// The end of a regular file of `st` whose last 128 bytes `read` fetches
// into its argument (0 or the errno).
template <typename TRead> TFileEnd EndOf(const struct stat& st, TRead read) {
    TFileEnd end;
    if (!S_ISREG(st.st_mode)) {
        end.Error = TOutcome{TOutcomeKind::NotRegular}.Text();
        return end;
    }
    end.Identity = SnapshotOf(st);
    // Shorter files skip the read, so its offset is always positive: 1128 bytes are read from
    // 1000.
    if (end.Identity.Size > BlockSize) {
        if (const int error = read(end.Block)) {
            end.Error = TOutcome{TOutcomeKind::ReadFailed, error}.Text();
            return end;
        }
        end.HasBlock = std::equal(end.Block.begin(), end.Block.begin() + 3, "TAG");
    }
    // Without the mark these are ordinary file bytes, cleared so that they cannot pass for a
    // block.
    if (!end.HasBlock) end.Block = {};
    return end;
}

} // namespace

TFileEnd ReadFileEnd(const TPosixFile& file, const struct stat& st) {
    return EndOf(st, [&](TTagBlock& block) {
        return file.ReadAt(st.st_size - BlockSize, block.data(), block.size());
    });
}

TFileEnd FileEndOf(const struct stat& st, const TTagBlock& lastBytes) {
    // Runs only for a regular file longer than 128 bytes; otherwise lastBytes is ignored.
    return EndOf(st, [&](TTagBlock& block) {
        block = lastBytes;
        return 0;
    });
}

/*
 * Tells whether a path still names the file it once named, by comparing stamps taken with statx,
 * and if not looks for that file among the other names in its folder. StampOf serves both steps:
 * links are followed for the path itself, while a candidate is first examined as the entry it is.
 */
#include "editor/tag/FileIdentity.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// "/m/a.mp3" gives "/m", "/a.mp3" gives "/" and "a.mp3" gives ".", so the result can always be
// opened.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Joined(const std::string& folder, const char* name) {
    return folder == "/" ? folder + name : folder + '/' + name;
}

struct TDirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

} // namespace

std::optional<TFileStamp> StampOf(const std::string& path, bool noFollow) {
    struct statx facts {};
    if (::statx(AT_FDCWD, path.c_str(), noFollow ? AT_SYMLINK_NOFOLLOW : 0,
                STATX_TYPE | STATX_INO | STATX_BTIME, &facts) != 0)
        return std::nullopt;
    TFileStamp identity;
    identity.File = {makedev(facts.stx_dev_major, facts.stx_dev_minor), facts.stx_ino, true};
    identity.Type = facts.stx_mode & S_IFMT;
    // The file system may not supply a birth time even though it was asked for; the mask tells,
    // and without it BornSec stays -1.
    if (facts.stx_mask & STATX_BTIME) {
        identity.BornSec = facts.stx_btime.tv_sec;
        identity.BornNsec = facts.stx_btime.tv_nsec;
    }
    return identity;
}

TLocated LocateFile(const std::string& path, const TFileStamp& file) {
    if (const auto now = StampOf(path)) {
        if (*now == file) return {TWhereabouts::Same, path};
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return {TWhereabouts::Unsure, {}};
    }

    // Renamed within its folder: the names there are read once; a folder
    // that is gone or cannot be read holds nothing of it.
    const std::string folder = FolderOf(path);
    std::unique_ptr<DIR, TDirCloser> dir(opendir(folder.c_str()));
    if (!dir) return {TWhereabouts::Gone, {}};
    std::string link;
    while (const dirent* entry = readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0 ||
            entry->d_type == DT_DIR)
            continue;
        const std::string candidate = Joined(folder, entry->d_name);
        const auto itself = StampOf(candidate, true);
        if (!itself) continue;
        if (*itself == file) return {TWhereabouts::Moved, candidate};
        // A link is only remembered, since the file itself may come later in the listing.
        if (itself->Type == S_IFLNK && link.empty() && StampOf(candidate) == file) link = candidate;
    }
    if (!link.empty()) return {TWhereabouts::Moved, link};
    return {TWhereabouts::Gone, {}};
}

#include "editor/files/FileList.h"

#include "analysis/Outcome.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The entries of a folder that many of the paths given lie in, read once:
// what a walk learns from the folder's listing (an entry's type and
// inode) then spares a stat for each of those paths, so that files given
// one by one (xargs) cost what a walked folder's files cost. Only a
// regular file is taken from the listing; anything else a path names is
// looked at by its own stat, as before.
class TListedFolder {
public:
    // Reads `folder` when it can stand for a stat of its entries: it can be
    // listed and searched (a stat of an entry needs the search right), and
    // it holds no more than `most` entries (reading a huge folder for a few
    // of its files would cost more than their stats).
    TListedFolder(const std::string& folder, std::size_t most) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) return;
        struct stat st {};
        bool usable =
            fstat(dirfd(dir), &st) == 0 && faccessat(dirfd(dir), ".", X_OK, AT_EACCESS) == 0;
        errno = 0;
        while (usable) {
            const dirent* e = readdir(dir);
            if (!e) {
                usable = errno == 0;
                break;
            }
            if (e->d_type == DT_REG) Regular.emplace(e->d_name, e->d_ino);
            if (++Count > most) usable = false;
        }
        closedir(dir);
        Usable = usable;
        Device = st.st_dev;
    }

    // The file's identity when the listing shows a regular file by that name.
    std::optional<std::pair<dev_t, ino_t>> RegularFile(const std::string& name) const {
        if (!Usable) return std::nullopt;
        const auto found = Regular.find(name);
        if (found == Regular.end()) return std::nullopt;
        return std::make_pair(Device, found->second);
    }

private:
    bool Usable = false;
    dev_t Device = 0;
    std::size_t Count = 0;
    std::unordered_map<std::string, ino_t> Regular;
};

// The folder part and the name of a path given, when the name is a plain
// one ("a.mp3" in "music/a.mp3" or in "a.mp3"); nothing for "/", "dir/",
// "." or "..", which only a stat can tell.
std::optional<std::pair<std::string, std::string>> FolderAndName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    if (folder.empty()) folder = "/";
    return std::make_pair(std::move(folder), std::move(name));
}

// Paths given in one folder from this many on have the folder read for
// them; fewer are cheaper stat'ed one by one.
constexpr std::size_t SharedFolderPaths = 8;
// A folder is read for its given paths when it has at most this many
// entries for each of them (and a few thousand in any case).
constexpr std::size_t EntriesPerPath = 64, EntriesAnyway = 4096;

class TWalker {
public:
    TWalker(const TWalkOptions& options, std::vector<TFileItem>& items)
        : Options(options), Items(items) {}

    // True once the walk has all it was asked for, or was cancelled.
    bool Done() const {
        if (Options.Cancel && Options.Cancel->load()) return true;
        return Options.Limit != 0 && Items.size() >= Options.Limit;
    }

    void Folder(const std::string& path) {
        if (Done()) return;
        DIR* dir = opendir(path.c_str());
        if (!dir) {
            Fail(path, errno);
            return;
        }
        struct Entry {
            std::string Name;
            unsigned char Type;
            ino_t Inode;
        };
        std::vector<Entry> entries;
        struct stat folderStat {};
        fstat(dirfd(dir), &folderStat);
        errno = 0;
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            entries.push_back({std::move(name), e->d_type, e->d_ino});
        }
        int readError = errno;
        if (readError) {
            closedir(dir);
            Fail(path, readError);
            return;
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.Name < b.Name; });

        for (const Entry& e : entries) {
            if (Done()) break;
            std::string full = JoinPath(path, e.Name);
            unsigned char type = e.Type;
            struct stat st {};
            bool haveStat = false;
            // A link to a folder is never walked, so only a matching name
            // makes a link worth following.
            if (type == DT_LNK && !MatchesMasks(e.Name, Options.Masks)) continue;
            if (type == DT_UNKNOWN || type == DT_LNK) {
                // Follow a link to learn what it names, but walk no linked
                // folder: the link could lead back up the tree.
                if (fstatat(dirfd(dir), e.Name.c_str(), &st, 0) != 0) {
                    if (MatchesMasks(e.Name, Options.Masks)) Fail(full, errno);
                    continue;
                }
                haveStat = true;
                bool isLink = type == DT_LNK;
                if (type == DT_UNKNOWN) {
                    struct stat lst {};
                    isLink = fstatat(dirfd(dir), e.Name.c_str(), &lst, AT_SYMLINK_NOFOLLOW) == 0 &&
                             S_ISLNK(lst.st_mode);
                }
                if (S_ISDIR(st.st_mode))
                    type = isLink ? DT_LNK : DT_DIR;
                else if (S_ISREG(st.st_mode))
                    type = DT_REG;
                else
                    type = DT_UNKNOWN;
            }
            if (type == DT_DIR) {
                if (Options.Recursive) Folder(full);
                continue;
            }
            if (type == DT_LNK || !MatchesMasks(e.Name, Options.Masks)) continue;
            if (type != DT_REG) {
                Items.push_back({full, "not a regular file", 0, 0});
                continue;
            }
            TFileItem item{full, {}, folderStat.st_dev, e.Inode};
            if (haveStat) item.Device = st.st_dev, item.Inode = st.st_ino;
            Items.push_back(std::move(item));
        }
        closedir(dir);
    }

    void Given(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            Fail(path, errno);
        } else if (S_ISDIR(st.st_mode)) {
            Folder(path);
        } else if (!S_ISREG(st.st_mode)) {
            // Reading a FIFO or a device could block or never end.
            Items.push_back({path, TOutcome{TOutcomeKind::NotRegular, 0}.Text(), 0, 0});
        } else {
            Items.push_back({path, {}, st.st_dev, st.st_ino});
        }
    }

    // The paths given, in order, with the folders many of them share read
    // once (TListedFolder).
    void GivenAll(const std::vector<std::string>& paths) {
        std::unordered_map<std::string, std::size_t> shared;
        for (const std::string& path : paths)
            if (const auto parts = FolderAndName(path)) ++shared[parts->first];
        std::unordered_map<std::string, TListedFolder> listed;
        for (const std::string& path : paths) {
            if (Done()) break;
            const auto parts = FolderAndName(path);
            const std::size_t count = parts ? shared[parts->first] : 0;
            if (count < SharedFolderPaths) {
                Given(path);
                continue;
            }
            auto folder = listed.find(parts->first);
            if (folder == listed.end())
                folder = listed
                             .try_emplace(parts->first, parts->first,
                                          std::max(EntriesAnyway, count * EntriesPerPath))
                             .first;
            if (const auto file = folder->second.RegularFile(parts->second))
                Items.push_back({path, {}, file->first, file->second});
            else
                Given(path);
        }
    }

private:
    void Fail(const std::string& path, int error) {
        Items.push_back({path, OpenFailure(error).Text(), 0, 0});
    }

    const TWalkOptions& Options;
    std::vector<TFileItem>& Items;
};

} // namespace

std::vector<std::string> SplitMasks(std::string_view masks) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start <= masks.size()) {
        std::size_t end = masks.find(';', start);
        if (end == std::string_view::npos) end = masks.size();
        std::string_view mask = masks.substr(start, end - start);
        while (!mask.empty() && mask.front() == ' ')
            mask.remove_prefix(1);
        while (!mask.empty() && mask.back() == ' ')
            mask.remove_suffix(1);
        if (!mask.empty()) result.emplace_back(mask);
        start = end + 1;
    }
    return result;
}

bool MatchesMasks(const std::string& name, const std::vector<std::string>& masks) {
    for (const std::string& mask : masks)
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    return false;
}

std::vector<TFileItem> ExpandPaths(const std::vector<std::string>& paths,
                                   const TWalkOptions& options) {
    std::vector<TFileItem> items;
    TWalker walker(options, items);
    walker.GivenAll(paths);
    return items;
}

bool IsOneOfFiles(const std::string& path, const std::vector<TFileItem>& items) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    for (const TFileItem& item : items)
        if (item.Error.empty() && item.Device == st.st_dev && item.Inode == st.st_ino) return true;
    return false;
}

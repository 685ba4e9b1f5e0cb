/*
 * Opens a folder for the journals and holds its descriptor once the folder is found to belong to
 * the effective user, with no write permission for group or others. Open takes a full path and can
 * make the missing folders above it, while OpenInside works from the descriptor of a parent that
 * must already be open. Both end in Keep, which applies DistrustReason to the opened descriptor.
 * An empty text means success; any other text is the reason for the user.
 */
#include "editor/journal/TrustedFolder.h"

#include "analysis/ErrnoMessage.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// "alice (uid 1000)", or "uid 1000" for a user without a name here.
std::string UserText(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    const std::string number = "uid " + std::to_string(uid);
    // A uid without an entry is no error for getpwuid_r: it returns 0 and leaves found null, so
    // both are tested.
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return number;
    return std::string(found->pw_name) + " (" + number + ")";
}

std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Makes the folder and the ones above it that are missing; 0 or the errno.
int MakeFolders(const std::string& path) {
    // The search starts at 1 to skip the root's slash: /a/b/c tries /a, /a/b, then, with slash at
    // npos, the whole path. Folders that exist keep their mode.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) == 0) {
            // The umask may have taken the user's own bits: the folder is
            // for the user alone, exactly.
            if (chmod(part.c_str(), 0700) != 0) return errno;
        } else if (errno != EEXIST) {
            return errno;
        }
        if (slash == std::string::npos) break;
    }
    return 0;
}

} // namespace

std::string DistrustReason(const struct stat& st, const std::string& path, const char* what) {
    const std::string head = path + ": not trusted as " + what + ": ";
    if (st.st_uid != geteuid())
        return head + "it belongs to " + UserText(st.st_uid) + ", not to " + UserText(geteuid());
    // Mode 0775 leaves only S_IWGRP here and 0777 leaves both bits; 0755 leaves 0 and passes, as
    // reading by others is no reason to refuse.
    const mode_t writable = st.st_mode & (S_IWGRP | S_IWOTH);
    if (writable != 0)
        return head +
               (writable == S_IWGRP   ? "its group may write to it"
                : writable == S_IWOTH ? "others may write to it"
                                      : "its group and others may write to it") +
               " (mode " + ModeText(st.st_mode) + ")";
    return {};
}

TTrustedFolder::~TTrustedFolder() {
    if (Fd >= 0) close(Fd);
}

// Takes over fd: it is stored for the destructor to close, or closed here on refusal. Checking the
// descriptor, not the path, ensures that the folder checked is the one used.
std::string TTrustedFolder::Keep(int fd, const std::string& path) {
    struct stat st {};
    std::string reason = fstat(fd, &st) == 0 ? DistrustReason(st, path, "the journal's folder")
                                             : "cannot look at the journal's folder " + path +
                                                   ": " + ErrnoMessage(errno);
    if (!reason.empty()) {
        close(fd);
        return reason;
    }
    Fd = fd;
    return {};
}

std::string TTrustedFolder::Open(const std::string& path, bool create, bool* missing) {
    if (missing) *missing = false;
    if (Fd >= 0) return {};
    Name = path;
    if (create)
        if (const int error = MakeFolders(path))
            return "cannot make the journal's folder " + path + ": " + ErrnoMessage(error);
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        if (missing) *missing = error == ENOENT;
        return "cannot open the journal's folder " + path + ": " + ErrnoMessage(error);
    }
    return Keep(fd, path);
}

std::string TTrustedFolder::OpenInside(const TTrustedFolder& parent, const char* name, bool create,
                                       bool* missing) {
    if (missing) *missing = false;
    if (Fd >= 0) return {};
    Name = parent.Path() + "/" + name;
    bool made = false;
    if (create) {
        if (mkdirat(parent.Descriptor(), name, 0700) == 0)
            made = true;
        else if (errno != EEXIST)
            return "cannot make the journal's folder " + Name + ": " + ErrnoMessage(errno);
    }
    const int fd =
        openat(parent.Descriptor(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (missing) *missing = error == ENOENT;
        // With O_NOFOLLOW and O_DIRECTORY, a symbolic link or a plain file under this name ends
        // here.
        if (error == ELOOP || error == ENOTDIR)
            return Name + ": not trusted as the journal's folder: it is not a folder of its own";
        return "cannot open the journal's folder " + Name + ": " + ErrnoMessage(error);
    }
    // The umask may have taken the user's own bits from a folder just made.
    if (made && fchmod(fd, 0700) != 0) {
        const int error = errno;
        close(fd);
        return "cannot make the journal's folder " + Name + ": " + ErrnoMessage(error);
    }
    return Keep(fd, Name);
}

// Syncing the folder itself puts its entries on disk, such as a rename in it. Returns 0 or the
// errno.
int TTrustedFolder::Sync() const {
    return fsync(Fd) == 0 ? 0 : errno;
}

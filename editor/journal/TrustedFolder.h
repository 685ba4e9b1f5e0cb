#pragma once

#include <string>
#include <sys/stat.h>

// The journal tells an undo which files to write and where to move them; a
// journal someone else could write would let them choose. So the journal's
// folder and file are trusted only when the effective user owns them and
// neither their group nor others may write to them, after links are
// followed (the rule ssh applies to ~/.ssh). The folder is checked once,
// through the descriptor every later name in it is opened against, so it
// cannot be swapped for another between the check and the use.

// Why a folder or file (its fstat) is not trusted, as "PATH: not trusted as
// WHAT: it belongs to ..."; empty when it is.
std::string DistrustReason(const struct stat& st, const std::string& path, const char* what);

// The journal's folder, open as a descriptor and checked.
class TTrustedFolder {
public:
    TTrustedFolder() = default;
    ~TTrustedFolder();
    TTrustedFolder(const TTrustedFolder&) = delete;
    TTrustedFolder& operator=(const TTrustedFolder&) = delete;

    // Opens `path` (links followed); with `create`, makes it and the
    // folders missing above it first, each for the user alone (0700,
    // whatever the umask). Empty, or why not: ENOENT in `missing` when the
    // folder does not exist and `create` is false.
    std::string Open(const std::string& path, bool create, bool* missing = nullptr);
    // Opens the folder `name` of the trusted folder `parent`, never through
    // a link, and checks it as Open does; with `create`, makes it for the
    // user alone first. Empty, or why not, as Open.
    std::string OpenInside(const TTrustedFolder& parent, const char* name, bool create,
                           bool* missing = nullptr);
    bool IsOpen() const { return Fd >= 0; }
    int Descriptor() const { return Fd; }
    const std::string& Path() const { return Name; }
    // Syncs the folder, so that the names made or changed in it are on
    // disk: 0 or the errno.
    int Sync() const;

private:
    // Keeps the opened folder when the user may trust it (see
    // DistrustReason), else closes it and says why.
    std::string Keep(int fd, const std::string& path);

    int Fd = -1;
    std::string Name;
};

/*
 * Tries the atomic rename first and moves to the next means only on an errno that suggests the
 * previous one is unsupported.
 */
#include "editor/files/SafeRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (link(from.c_str(), to.c_str()) == 0) {
        if (unlink(from.c_str()) == 0) return 0;
        const int error = errno;
        // Takes the new name back, so the file is not left under both.
        unlink(to.c_str());
        return error;
    }
    if (errno != EPERM) return errno;
    struct stat facts {};
    if (lstat(to.c_str(), &facts) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

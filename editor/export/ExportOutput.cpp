#include "editor/export/ExportOutput.h"

#include "analysis/TextFunctions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the text really goes: the file a symbolic link names, else the path.
std::string TargetOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), std::free);
    // A dangling link is replaced by the file.
    return real ? std::string(real.get()) : path;
}

// Opens a new file with a name of its own in `folder`; -1 with errno set.
// The permission bits come from open, so the umask applies as for any new
// file.
// The name is short whatever the target's: a target name near the longest
// allowed must not make the new file's name too long.
int OpenNewFile(const std::string& folder, std::string& tempPath) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + ".export-" + std::to_string(random() % 1000000) + ".part";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

int WriteExportFile(const std::string& path, std::string_view text,
                    const std::atomic<bool>* cancel) {
    const std::string target = TargetOf(path);
    std::string tempPath;
    const int fd = OpenNewFile(FolderPart(target), tempPath);
    if (fd < 0) return errno;

    int fault = 0;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0)
        fault = errno;
    if (!fault) fault = WriteAll(fd, text);
    // Without this a crash soon after the rename could leave the target
    // empty: the name would be on disk before the text.
    if (!fault && ::fsync(fd) != 0) fault = errno;
    if (::close(fd) != 0 && !fault) fault = errno;
    if (!fault && cancel && cancel->load()) fault = ECANCELED;
    if (!fault && ::rename(tempPath.c_str(), target.c_str()) != 0) fault = errno;
    if (fault) ::unlink(tempPath.c_str());
    return fault;
}

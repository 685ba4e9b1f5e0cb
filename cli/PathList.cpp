/*
 * Gathers path lists in two independent steps: one reads a source to its end as raw bytes, the
 * other cuts such bytes at the separator.
 */
#include "cli/PathList.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::vector<std::string> SplitPathList(std::string_view list, bool nulSeparated) {
    const char separator = nulSeparated ? '\0' : '\n';
    std::vector<std::string> paths;
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        const std::string_view path = list.substr(0, end);
        if (!path.empty()) paths.emplace_back(path);
        // The last entry may lack a separator. Going on would add 1 to npos, which wraps to 0, and
        // the loop would never end.
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return paths;
}

int ReadPathList(const std::string& source, std::string& list) {
    const bool standardInput = source == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    list.clear();
    char buffer[1 << 16];
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            list.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            // Bytes read before the failure stay in `list`.
            error = errno;
            break;
        }
    }
    if (!standardInput) ::close(fd);
    return error;
}

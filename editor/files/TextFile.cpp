/*
 * Opens a path, checks through the open descriptor what it is, then collects its bytes in pieces
 * of up to 64 KB.
 */
#include "editor/files/TextFile.h"

#include "analysis/PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int ReadWholeFile(const std::string& path, std::string& text) {
    TPosixFile file;
    if (int fault = file.Open(path, O_RDONLY)) return fault;
    struct stat st {};
    if (int fault = file.Stat(st)) return fault;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    // Read to the end rather than st_size bytes: the file may change meanwhile.
    char buffer[65536];
    for (;;) {
        ssize_t n = read(file.Fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        // Earlier contents of text stay in front, and a later read error leaves the pieces already
        // added.
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

/*
 * Forks a child, runs a callback in it and carries the callback's text back through a pipe. The
 * first byte says what the text is: '?' for a failed change of user, Reported for the callback's
 * own report; no byte at all means that the child ended early. The parent reads to the end of the
 * pipe before it waits, since a child with a report larger than the pipe's buffer would otherwise
 * block forever.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixtures {

namespace {

// Sent before the report so that a child that dies early is told apart from
// one that reports success.
constexpr char Reported = '!';

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

ChildOutcome Run(const std::function<std::string()>& body, bool dropPrivileges) {
    uid_t uid = 0;
    gid_t gid = 0;
    if (dropPrivileges) {
        // Looked up before the fork, so a missing user is reported without a child to clean up.
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr) return {false, "no user \"nobody\" to drop privileges to"};
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {false, std::string("pipe: ") + std::strerror(errno)};
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return {false, std::string("fork: ") + std::strerror(errno)};
    }
    if (pid == 0) {
        close(pipeFds[0]);
        std::string report;
        // The user goes last: once setuid has given up root, the two group calls would be refused.
        if (dropPrivileges &&
            (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
            WriteAll(pipeFds[1], std::string("?cannot become nobody: ") + std::strerror(errno));
            _exit(3);
        }
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("the child threw: ") + e.what();
        } catch (...) {
            report = "the child threw an unknown exception";
        }
        // The marker goes out even when the report is empty, so success arrives as the single byte
        // "!".
        WriteAll(pipeFds[1], Reported + report);
        // _exit skips the exit handlers and stdio buffers that the child inherited from the test
        // process.
        _exit(0);
    }
    // While the parent holds this end open, ReadAll never sees the end of the pipe.
    close(pipeFds[1]);
    const std::string text = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!text.empty() && text[0] == '?') return {false, text.substr(1)};
    if (text.empty() || text[0] != Reported) {
        if (WIFSIGNALED(status))
            return {true, "the child died of signal " + std::to_string(WTERMSIG(status))};
        return {true, "the child ended without a report"};
    }
    return {true, text.substr(1)};
}

} // namespace

ChildOutcome RunInChild(const std::function<std::string()>& body) {
    return Run(body, false);
}

ChildOutcome RunUnprivileged(const std::function<std::string()>& body) {
    return Run(body, geteuid() == 0);
}

} // namespace fixtures

/*
 * Runs the mirolta executable in a child process and hands back its exit status and what it wrote.
 * StartedRun forks the child with its output going to temporary files, and Wait reaps it before
 * reading those files back. RunMirolta does both in one step, while RunMiroltaOnTerminal puts a
 * pseudo-terminal in place of the output file and drains it from a thread. The availability checks
 * are meant to be asked first, so that a test can skip with the reason they give. The rest builds
 * audio files, sets times and owners, and splits output.
 */
#include "MiroltaRun.h"

#include "TempFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace clitest {

namespace {

// The child's descriptor shares its file offset with ours, which therefore stands after the last
// byte written; without the rewind nothing would be read.
std::string ReadBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

// A folder that the user "nobody" owns, for its runs' journal.
struct TNobodysFolder {
    // Only root can give the folder away. For anyone else the run stays under the test's own user,
    // who already owns it.
    TNobodysFolder(uid_t uid, gid_t gid) {
        if (geteuid() == 0 && chown(Folder.Path().c_str(), uid, gid) != 0)
            throw std::runtime_error("chown " + Folder.Path() + ": " + std::strerror(errno));
    }
    fixtures::TempFolder Folder{0755};
};

// Each folder is made once and then shared by the later runs of this test process, so a journal
// outlives a single run. The uid and gid count only in the call that creates the second folder.
std::string OwnStateHome(bool asNobody, uid_t uid, gid_t gid) {
    static const fixtures::TempFolder mine;
    if (!asNobody) return mine.Path();
    static const TNobodysFolder nobodys(uid, gid);
    return nobodys.Folder.Path();
}

} // namespace

StartedRun::StartedRun(const std::vector<std::string>& args, const RunOptions& options) {
    Out = std::tmpfile();
    Err = std::tmpfile();
    if (!Out || !Err) throw std::runtime_error("tmpfile failed");
    // Closed when the child has its copy; the child reads it from its start.
    std::FILE* in = nullptr;
    if (!options.Input.empty()) {
        in = std::tmpfile();
        // The child inherits only the descriptor, so the bytes must leave the stdio buffer and the
        // shared offset must return to 0 before the fork.
        if (!in ||
            std::fwrite(options.Input.data(), 1, options.Input.size(), in) !=
                options.Input.size() ||
            std::fflush(in) != 0 || std::fseek(in, 0, SEEK_SET) != 0)
            throw std::runtime_error("tmpfile for the input failed");
    }
    uid_t uid = 0;
    gid_t gid = 0;
    if (options.AsNobody) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) throw std::runtime_error("no user nobody");
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    const std::string stateHome =
        options.StateHome.empty() ? OwnStateHome(options.AsNobody, uid, gid) : options.StateHome;
    std::vector<std::string> copies(options.Launcher);
    copies.push_back(MIROLTA_EXE);
    copies.insert(copies.end(), args.begin(), args.end());
    // argv points into the strings of copies, so it is filled only after the last insertion, which
    // could have moved them. A launcher {"strace", "-f"} with the argument "genres" gives strace
    // -f, the executable, genres.
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    Child = fork();
    if (Child < 0) {
        if (in) std::fclose(in);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    // The child leaves through _exit, so it neither runs the test process's exit handlers nor
    // flushes its copied buffers. Statuses 124 to 127 tell which step of the preparation failed.
    if (Child == 0) {
        dup2(options.StdoutFd >= 0 ? options.StdoutFd : fileno(Out), 1);
        dup2(options.StderrFd >= 0 ? options.StderrFd : fileno(Err), 2);
        dup2(in ? fileno(in) : open("/dev/null", O_RDONLY), 0);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("TZ", "UTC", 1);
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        // LeakSanitizer cannot work in a traced process, and says so in a
        // fatal error; a sanitizer build checks leaks in the other runs.
        if (!options.Launcher.empty()) {
            // Appended last, so the caller's settings are kept and this one wins:
            // "abort_on_error=1" becomes "abort_on_error=1:detect_leaks=0".
            const char* asan = getenv("ASAN_OPTIONS");
            const std::string off = std::string(asan ? asan : "") + ":detect_leaks=0";
            setenv("ASAN_OPTIONS", off.c_str(), 1);
        }
        if (!options.WorkingFolder.empty() && chdir(options.WorkingFolder.c_str()) != 0) _exit(125);
        // The test process may ignore SIGXFSZ for its own writes; the
        // program must meet the limit as it would under a shell.
        signal(SIGXFSZ, SIG_DFL);
        // The limit also covers the captured output, which goes to regular files.
        if (options.FileSizeLimit != 0) {
            const rlimit limit{options.FileSizeLimit, options.FileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(124);
        }
        // Only root need drop anything: anyone else meets permissions already.
        if (options.AsNobody && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (in) std::fclose(in);
}

// A run still going is killed and then reaped, so that no zombie stays behind. The files are
// closed last because Wait reads them.
StartedRun::~StartedRun() {
    if (Child > 0) {
        kill(Child, SIGKILL);
        Wait();
    }
    if (Out) std::fclose(Out);
    if (Err) std::fclose(Err);
}

// Gives the result once; a second call finds no child and returns the default, with Exit -1 and
// empty texts.
RunResult StartedRun::Wait() {
    RunResult result;
    if (Child <= 0) return result;
    int status = 0;
    while (waitpid(Child, &status, 0) < 0 && errno == EINTR) {
    }
    // Keeps the destructor from killing a process that has since been given the same id.
    Child = -1;
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadBack(Out);
    result.Err = ReadBack(Err);
    return result;
}

RunResult RunMirolta(const std::vector<std::string>& args, const RunOptions& options) {
    return StartedRun(args, options).Wait();
}

bool RunMiroltaOnTerminal(const std::vector<std::string>& args, RunResult& result, std::string& why,
                          RunOptions options) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        why = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    termios raw{};
    if (tcgetattr(slave, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
    }
    std::string screen;
    // Reads while the program runs: a terminal's buffer is small, and a program that filled it
    // would block and never end.
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
            screen.append(buffer, static_cast<std::size_t>(n));
    });
    options.StdoutFd = slave;
    result = RunMirolta(args, options);
    // The last writer gone, the reader meets the end (EIO).
    close(slave);
    reader.join();
    close(master);
    result.Out = std::move(screen);
    return true;
}

bool NobodyAvailable(std::string& why) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        why = "no user \"nobody\" to run as";
        return false;
    }
    if (geteuid() != 0) return true;
    // A build folder inside a folder only root may enter (a checkout under
    // /root) keeps nobody from starting the program at all.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // Tried in a child because a process that has given up root cannot take it back.
    const pid_t child = fork();
    if (child == 0) {
        // The user goes last, since without root the groups could no longer be changed.
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
        _exit(dropped && access(MIROLTA_EXE, X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        why = std::string("the user nobody cannot start ") + MIROLTA_EXE +
              " (its folder is closed to others)";
        return false;
    }
    return true;
}

void GiveToNobody(const std::string& path) {
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) throw std::runtime_error("no user nobody");
    // lchown changes a symbolic link itself, not the file it points to.
    if (lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        throw std::runtime_error("chown " + path + ": " + std::strerror(errno));
}

bool StraceAvailable(std::string& why) {
    const int status = std::system("strace -qq -o /dev/null true >/dev/null 2>&1");
    if (status == 0) return true;
    why = "strace cannot trace a program here (not installed, or ptrace forbidden)";
    return false;
}

fixtures::Bytes CbrAudio(int frames) {
    return fixtures::ConstantRateAudio({}, frames);
}

// An ID3v1 block belongs at the very end of a file, so it follows the frames.
fixtures::Bytes TaggedAudio(const fixtures::TagSpec& tag, int frames) {
    return fixtures::Concat({CbrAudio(frames), fixtures::TagBlock(tag)});
}

void SetModified(const std::string& path, std::time_t when) {
    // Sets the access time as well, both to whole seconds.
    timespec times[2] = {{when, 0}, {when, 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("utimensat " + path + ": " + std::strerror(errno));
}

// A final '\n' adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace clitest

#pragma once

// Runs the built mirolta executable as a user would, and builds the MPEG
// audio files the tests give it.

#include "AudioFixtures.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/types.h>
#include <vector>

namespace clitest {

struct RunResult {
    int Exit = -1;   // the exit status; -1 when the program did not exit normally
    std::string Out; // standard output
    std::string Err; // standard error
};

struct RunOptions {
    // Run as the user "nobody" when running as root, so that file
    // permissions apply (the caller skips when NobodyAvailable is false).
    bool AsNobody = false;
    // A descriptor to use as standard error instead of a captured file (a
    // terminal, for the progress line); Err stays empty then.
    int StderrFd = -1;
    std::string WorkingFolder;
    // A descriptor to use as standard output instead of a captured file
    // (/dev/full, a pipe); Out stays empty then.
    int StdoutFd = -1;
    // A file-size limit (ulimit -f) in bytes for the program, with SIGXFSZ
    // at its default action as a user's shell leaves it; 0 for none.
    std::uint64_t FileSizeLimit = 0;
    // A command that runs the program (strace with its fault injection),
    // found on PATH; empty to run the program itself.
    std::vector<std::string> Launcher{};
    // $XDG_STATE_HOME, where the batch commands keep their journal; empty
    // for a folder of the test process's own (another for runs as
    // "nobody"), so that tests share neither the user's journal nor each
    // other's.
    std::string StateHome{};
    // What the program reads on standard input; /dev/null when empty.
    std::string Input{};
};

// Runs mirolta with the arguments, in the C.UTF-8 locale and UTC.
RunResult RunMirolta(const std::vector<std::string>& args, const RunOptions& options = {});

// Runs mirolta with its standard output on a pseudo-terminal, which passes
// the bytes as written (no line-break translation); Out is what the
// terminal received. False, with the reason in `why`, when no
// pseudo-terminal can be had here.
bool RunMiroltaOnTerminal(const std::vector<std::string>& args, RunResult& result, std::string& why,
                          RunOptions options = {});

// A run of mirolta going on while the test does something else (kills it).
class StartedRun {
public:
    StartedRun(const std::vector<std::string>& args, const RunOptions& options = {});
    ~StartedRun();
    StartedRun(const StartedRun&) = delete;
    StartedRun& operator=(const StartedRun&) = delete;

    pid_t Pid() const { return Child; }
    // Waits for the end of the run.
    RunResult Wait();

private:
    std::FILE* Out = nullptr;
    std::FILE* Err = nullptr;
    pid_t Child = -1;
};

// Whether tests can run mirolta as "nobody", and if not, why.
bool NobodyAvailable(std::string& why);

// Gives a file or folder to the user AsNobody runs as: to "nobody" when the
// tests run as root, else it is the test's own already. Throws when it
// cannot.
void GiveToNobody(const std::string& path);

// Whether strace can run a program here (it needs ptrace, which a container
// may forbid), and if not, why.
bool StraceAvailable(std::string& why);

// The bytes of the files the tests use: MPEG-1 Layer III, 128 kbit/s,
// 44100 Hz joint stereo frames, optionally with an ID3v1 block.
fixtures::Bytes CbrAudio(int frames = 100);
fixtures::Bytes TaggedAudio(const fixtures::TagSpec& tag, int frames = 100);

// Sets a file's modification time (seconds since 1970, UTC).
void SetModified(const std::string& path, std::time_t when);

// Splits text into lines (without their '\n').
std::vector<std::string> Lines(const std::string& text);

} // namespace clitest

#pragma once

// Runs a piece of a test in a child process, so that what it changes about
// the process (its user, its resource limits) ends with the child.
//
// Root ignores file permissions, and CI runs as root: a test of a refused
// write drops privileges to "nobody" in a child. The child reports back a
// text: empty when all went well, else what went wrong.

#include <functional>
#include <string>

namespace fixtures {

struct ChildOutcome {
    bool Ran = false;    // false: the child could not be set up (see Message)
    std::string Message; // when Ran: the child's report, empty for success
};

// Runs `body` in a forked child and returns its report. A child that dies or
// exits without reporting yields a message saying so.
ChildOutcome RunInChild(const std::function<std::string()>& body);

// The same, with the child's group and user set to "nobody" first (when the
// process runs as root; an unprivileged process is run as it is, since file
// permissions already apply to it). Ran is false, with the reason, when no
// such user exists or the switch fails: the caller skips its test then.
ChildOutcome RunUnprivileged(const std::function<std::string()>& body);

} // namespace fixtures

/*
 * Has a separate Python process read the tag and hands its printed JSON back unparsed.
 * MutagenAvailable tells whether that can work at all, so that a test can skip; MutagenTag then
 * runs the script on one file. Both go through the shell, which is why script and path are quoted.
 */
#include "MutagenRead.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace fixtures {

namespace {

constexpr const char* Python = "/usr/bin/python3";

// Read without translation, so that a v2.3 frame is seen as it is stored.
constexpr const char* Script = R"(
import hashlib, json, sys
from mutagen.id3 import ID3, ID3NoHeaderError
try:
    tag = ID3(sys.argv[1], translate=False, load_v1=False)
except ID3NoHeaderError:
    print(json.dumps({"tag": False}))
    sys.exit(0)
texts = {}
for frame in tag.values():
    if frame.FrameID in ("TIT2", "TPE1", "TALB", "TYER", "TDRC", "TRCK", "TCON"):
        texts[frame.FrameID] = [str(t) for t in frame.text]
    if frame.FrameID == "COMM" and frame.desc == "":
        texts["COMM"] = [str(t) for t in frame.text]
print(json.dumps({
    "tag": True,
    "version": "%d.%d" % (tag.version[0], tag.version[1]),
    "frames": {key: repr(frame) for key, frame in tag.items()},
    "unknown": [bytes(f).hex() for f in tag.unknown_frames],
    "texts": texts,
    "pictures": [hashlib.sha256(f.data).hexdigest() for f in tag.getall("APIC")],
}))
)";

// Nothing is special to the shell inside single quotes except the quote itself, so that one closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

bool MutagenAvailable(std::string& why) {
    const std::string check = std::string(Python) + " -c 'import mutagen.id3' 2>/dev/null";
    // A missing interpreter fails here just as a missing module does, and either gives the same
    // reason.
    if (std::system(check.c_str()) == 0) return true;
    why = "mutagen (python3-mutagen) is not installed for " + std::string(Python);
    return false;
}

std::string MutagenTag(const std::string& path, std::string& error) {
    // Error output joins the pipe, so that a Python traceback ends up in the error text.
    const std::string command =
        std::string(Python) + " -c " + Quoted(Script) + " " + Quoted(path) + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "python3 cannot be started";
        return {};
    }
    std::string out;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the script is never cut off while still
    // printing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    // A file without a tag is not a failure: the script prints its JSON and exits with 0. On
    // success error is left as it was.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "mutagen failed: " + out;
        return {};
    }
    return out;
}

} // namespace fixtures

/*
 * Gives a test its own folder on disk and reads and writes whole files as byte vectors. The folder
 * lives as long as its object, and paths are built by joining names to its root. Failures to
 * create, read or write throw, while clean-up stays silent.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace fixtures {

TempFolder::TempFolder(mode_t mode) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/korvid-test-XXXXXX";
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    Root = pattern;
    // chmod sets the mode exactly; the umask does not apply.
    chmod(Root.c_str(), mode);
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

std::string TempFolder::Path(const std::string& name) const {
    return Root + "/" + name;
}

std::string TempFolder::Write(const std::string& name,
                              const std::vector<unsigned char>& bytes) const {
    const std::string path = Path(name);
    WriteFileBytes(path, bytes);
    return path;
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace fixtures

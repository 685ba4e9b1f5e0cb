#pragma once

// A temporary folder for one test, removed with everything in it when the
// object goes. Tests that write files work on copies in here.

#include <string>
#include <sys/types.h>
#include <vector>

namespace fixtures {

class TempFolder {
public:
    // Creates a fresh folder under $TMPDIR (or /tmp); throws on failure.
    // `mode` is applied after creation, e.g. 0755 so that an unprivileged
    // child process can reach the files in it.
    explicit TempFolder(mode_t mode = 0700);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return Root; }
    // The path of `name` inside the folder.
    std::string Path(const std::string& name) const;
    // Writes `bytes` to `name` (created or replaced) and returns its path.
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const;

private:
    std::string Root;
};

// The whole contents of a file; throws when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::string& path);
// Writes `bytes` to the file at `path` (created or replaced), e.g. on the
// file system of RunOnSmallFileSystem; throws when it cannot.
void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);

} // namespace fixtures

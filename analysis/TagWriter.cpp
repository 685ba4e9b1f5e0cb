#include "TagWriter.h"

#include "PosixFile.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <system_error>

namespace {

constexpr auto BlockSize = static_cast<std::int64_t>(TagBlockSize);

// An open file whose failures are thrown, closing the file first.
class TTagFile {
public:
    explicit TTagFile(std::string path) : Path(std::move(path)) {}

    // 0, -1 for something that is not a regular file, or errno.
    int Open() {
        if (const int error = File.Open(Path, O_RDWR)) return error;
        struct stat st {};
        if (const int error = File.Stat(st)) Fail(error, "cannot read the size of");
        if (!S_ISREG(st.st_mode)) {
            File.Close();
            return -1;
        }
        Size = st.st_size;
        return 0;
    }

    std::int64_t Length() const { return Size; }

    // The last 128 bytes when the file is longer than that and they are a
    // tag block.
    bool EndsInTagBlock(TTagBlock& block) {
        if (Size <= BlockSize) return false;
        if (const int error = File.ReadAt(Size - BlockSize, block.data(), block.size()))
            Fail(error, "cannot read the end of");
        return std::equal(block.begin(), block.begin() + 3, "TAG");
    }

    void Write(std::int64_t at, const TTagBlock& block, const TTagBlock* previous) {
        const int error = File.WriteAt(at, block.data(), block.size());
        if (error == 0) return;
        // Put back what was there; the write may have got partly through.
        if (previous)
            File.WriteAt(at, previous->data(), previous->size());
        else
            File.Truncate(at);
        Fail(error, "cannot write the tag block of");
    }

    void Truncate(std::int64_t length) {
        if (const int error = File.Truncate(length)) Fail(error, "cannot remove the tag block of");
    }

    void Finish() {
        if (const int error = File.Sync()) Fail(error, "cannot flush");
        if (const int error = File.Close())
            throw std::system_error(error, std::generic_category(), "cannot close " + Path);
    }

private:
    [[noreturn]] void Fail(int error, const std::string& what) {
        File.Close();
        throw std::system_error(error, std::generic_category(), what + " " + Path);
    }

    std::string Path;
    TPosixFile File;
    std::int64_t Size = 0;
};

} // namespace

std::int32_t WriteTagBlock(const std::string& path, const TTagBlock& block) {
    TTagFile file(path);
    if (const int result = file.Open()) return result;
    TTagBlock previous{};
    if (file.EndsInTagBlock(previous))
        file.Write(file.Length() - BlockSize, block, &previous);
    else
        file.Write(file.Length(), block, nullptr);
    file.Finish();
    return 0;
}

std::int32_t RemoveTagBlock(const std::string& path) {
    TTagFile file(path);
    if (const int result = file.Open()) return result;
    TTagBlock previous{};
    if (file.EndsInTagBlock(previous)) file.Truncate(file.Length() - BlockSize);
    file.Finish();
    return 0;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

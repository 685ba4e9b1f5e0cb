#pragma once

#include "analysis/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

// An open file descriptor, closed when the object goes. Every operation
// reports errno (0 on success); a short read or write that sets no errno is
// reported as EIO, since the file changed under us.
class TPosixFile {
public:
    TPosixFile() = default;
    TPosixFile(const TPosixFile&) = delete;
    TPosixFile& operator=(const TPosixFile&) = delete;
    ~TPosixFile() { Close(); }

    // Opens an existing file without blocking (a FIFO put in the file's
    // place must not hang us) and without becoming a controlling terminal.
    // Creating is not its job: flags with O_CREAT or O_TMPFILE give EINVAL,
    // since they would take a mode from whatever the stack holds.
    int Open(const std::string& path, int flags);
    // The same for `name` in the folder open as `folder` (openat; AT_FDCWD
    // for the working folder); a file O_CREAT makes gets `mode`, less the
    // umask.
    int OpenAt(int folder, const std::string& name, int flags, mode_t mode);
    int Stat(struct stat& st) const;
    int ReadAt(std::int64_t pos, void* buffer, std::size_t size) const;
    // `written`, when given, receives how many bytes reached the file, also
    // when the write fails part of the way.
    int WriteAt(std::int64_t pos, const void* buffer, std::size_t size,
                std::size_t* written = nullptr) const;
    // Writes behind whatever the file ends with at that moment (O_APPEND),
    // so bytes another program appends meanwhile are never overwritten.
    // `start` receives where the bytes went, `written` how many got there.
    int Append(const void* buffer, std::size_t size, std::int64_t& start,
               std::size_t& written) const;
    // Takes the write lock of this opening of the file without waiting: an
    // open file description lock on the whole file, which any other opening
    // (another thread, another program) asking for it has to wait for. It
    // goes with the descriptor. EWOULDBLOCK when someone else holds it.
    int TryLock() const;
    int Truncate(std::int64_t length) const;
    int Sync() const;
    // Closes once; later calls return 0.
    int Close();
    int Fd() const { return Descriptor; }
    bool IsOpen() const { return Descriptor >= 0; }

private:
    int Descriptor = -1;
};

// A byte source over an open file that reads through a buffer. A read at a
// new place (the start of the file, the end of its ID3v2 tags) fetches
// `firstSize` bytes: enough for a frame header there, the second header a
// frame further and the VBR header, which is all a typical file needs.
// Bytes wanted further on but within `chunkSize` of where that read began
// (a frame late in the search window) grow the buffer to that whole chunk,
// keeping what it holds; a read right behind a full chunk (a search through
// bytes that hold no frame) fetches the next chunk at once. No read goes
// past the end of the file, nor fetches fewer bytes than the caller needs.
class TFileSource final : public TByteSource {
public:
    TFileSource(const TPosixFile& file, std::int64_t length, std::size_t chunkSize,
                std::size_t firstSize = FirstReadSize);
    // The longest second-header distance (1728 bytes: Layer II at 384
    // kbit/s and 32 kHz) and four bytes of header fit in it with room to
    // spare. Copying 6 KiB out of the page cache where 2 KiB were read
    // was a tenth of an analysis.
    static constexpr std::size_t FirstReadSize = 2048;
    TByteView View(std::int64_t pos, std::size_t need) override;
    int ReadError() const override { return Error; }
    // How many reads reached the file; for tests and benchmarks.
    int ReadCount() const { return Reads; }

private:
    // The buffered bytes from `pos` on.
    TByteView Slice(std::int64_t pos) const;

    const TPosixFile& File;
    std::int64_t Length;
    std::size_t ChunkSize;
    std::size_t FirstSize;
    std::vector<unsigned char> Buffer;
    std::int64_t BufferPos = 0;
    int Reads = 0;
    int Error = 0;
};

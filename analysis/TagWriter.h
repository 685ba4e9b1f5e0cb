#pragma once

#include "analysis/PosixFile.h"
#include "analysis/TagBlock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>

// Writing and removing the ID3v1 block at the end of a file, without ever
// touching a byte before it, through one descriptor that the caller has
// analysed and that no other tag writer uses meanwhile.

// When a change reaches the disk.
enum class TSyncMode {
    EachFile, // fsync before the file is let go (the default)
    Caller,   // no fsync: the caller syncs the file system once at the end of a batch (syncfs)
};

// The steps of a change at which a test can make a fault.
enum class TWriteStep { Write, Undo, Flush };

struct TWriteOptions {
    TSyncMode Sync = TSyncMode::EachFile;
    // How long to wait while another writer holds the file's lock before
    // giving up with EWOULDBLOCK. Short by default, for the window's sake: a
    // program that keeps its lock never freezes it; a batch waits longer.
    std::chrono::milliseconds LockWait{2000};

    // The test seam. BeforeOpen runs before the path is looked at and
    // opened for a change (a test puts another file at the path there,
    // after every check a caller made). BeforeWrite runs once the file is
    // open, locked and analysed, right before the change (a test swaps or
    // cuts the file there). Fault, when set, runs before each step: an
    // errno it returns makes the step fail with it, without doing it.
    std::function<void()> BeforeOpen;
    std::function<void()> BeforeWrite;
    std::function<int(TWriteStep)> Fault;
};

// What a failed change left in the file.
enum class TWriteState {
    Unchanged,    // the write failed and was undone: the file is as it was
    NotConfirmed, // the change is in the file, but the disk did not confirm it
    MayBeMixed,   // the write failed and so did its undo: the end of the file
                  // may hold part of the new block and part of the old
};

// An input or output failure while the file was open: code() is the errno of
// the failed step, State() what the file holds now, UndoError() the errno of
// the failed undo (MayBeMixed only).
class TTagWriteError : public std::system_error {
public:
    TTagWriteError(int error, TWriteState state, int undoError, const std::string& what)
        : std::system_error(error, std::generic_category(), what), WriteState(state),
          Undo(undoError) {}

    TWriteState State() const { return WriteState; }
    int UndoError() const { return Undo; }

private:
    TWriteState WriteState;
    int Undo;
};

// The end of a file as a caller read it through the tag file's descriptor,
// under its lock: its length, and its last 128 bytes when the file is
// longer than 128 bytes and they start with "TAG".
struct TCheckedEnd {
    std::int64_t Length = 0;
    bool HasBlock = false;
    TTagBlock Block{};
};

// A file opened for a tag change. The lock is an open file description lock
// on the whole file: korvid, mirolta and mirolta's parallel jobs each open
// the file for themselves and take turns. The caller analyses File(), then
// writes or removes; a file whose length is no longer the analysed one is
// left alone, for the caller to analyse again: a length taken before
// another program cut or grew the file would pad it with zeros or
// overwrite its new bytes.
class TTagFile {
public:
    TTagFile(std::string path, const TWriteOptions& options);

    // 0; -1 when the path is not a regular file (the file is not kept open);
    // the errno of a failed opening for reading and writing; EWOULDBLOCK when
    // another writer held the lock for the whole wait (the file stays open,
    // unlocked, for the caller to analyse); ResultFileReplaced when the file
    // lost its name while the lock was awaited (not kept open).
    int Open();
    bool IsOpen() const { return File.IsOpen(); }
    const TPosixFile& Descriptor() const { return File; }
    // The file's facts as Open found them with the lock held (after Open
    // returned 0): what a change starts from, with no second look.
    const struct stat& LockedStat() const { return Locked; }
    // The file's facts now; throws TTagWriteError (Unchanged) on failure.
    struct stat Stat() const;

    // Puts `block` over the last 128 bytes when they are a tag block and the
    // file is longer than 128 bytes, else behind the end: what removing the
    // old block and appending the new one would give, but no moment exists
    // in which the file holds no tag. False, with nothing done, when the file
    // is no longer `analysedLength` bytes long. A failed write is undone;
    // failures throw TTagWriteError.
    bool Write(const TTagBlock& block, std::int64_t analysedLength);
    // Cuts the last 128 bytes off when they are a tag block and the file is
    // longer than 128 bytes. False as Write.
    bool Remove(std::int64_t analysedLength);
    // The same changes for a caller that has just read the file's length and
    // end through Descriptor() under the lock (a batch comparing them with
    // what it recorded): they are not read again. `end` must be what the
    // file holds; its block is what a failed write puts back.
    void Write(const TTagBlock& block, const TCheckedEnd& end);
    void Remove(const TCheckedEnd& end);

    // Brings a change to the disk (unless the caller syncs) and lets the file
    // go: 0, or the errno of the flush or close that failed, after which the
    // change is in the file but not confirmed on disk. The lock goes with
    // the descriptor.
    int Finish();
    // Lets the file go without flushing (after a failure).
    void Abandon() { File.Close(); }

private:
    // The end as it is now, or nothing when the length is not `length`.
    std::optional<TCheckedEnd> ReadEnd(std::int64_t length) const;
    int Fault(TWriteStep step) const;
    [[noreturn]] void Fail(int error, const std::string& what) const;
    int Lock();

    std::string Path;
    const TWriteOptions& Options;
    TPosixFile File;
    struct stat Locked {};
    bool Changed = false;
};

// How often a change starts again because the file's length changed under
// it (a program that takes no lock is writing it) before it gives up with
// EWOULDBLOCK, the file unchanged.
constexpr int TagChangeAttempts = 3;

// Puts `block` at the end of the file at `path` as TTagFile::Write does,
// under the file's lock, and flushes. Returns 0, -1 when the path is not a
// regular file, or the errno of a failed opening or lock wait (the file
// unchanged). A failure while the file is open throws TTagWriteError.
std::int32_t WriteTagBlock(const std::string& path, const TTagBlock& block,
                           const TWriteOptions& options = {});

// Cuts the tag block off as TTagFile::Remove does. Results and errors as
// WriteTagBlock.
std::int32_t RemoveTagBlock(const std::string& path, const TWriteOptions& options = {});

// A program that writes tags calls this once at start. Past the file-size
// limit (ulimit -f) the kernel sends SIGXFSZ, whose default action ends the
// program in the middle of an append and leaves part of a block at the end
// of the file; ignored, the write fails with EFBIG and is undone like any
// other failed write.
void IgnoreFileSizeSignal();

#pragma once

#include <cstdint>
#include <string>

// Why an operation of the analysis object ended as it did. The result codes
// of LoadFile, SaveTag and DeleteTag stay what they always were (0, -1 or the
// errno of a failed opening); an outcome stands beside them and says which of
// the many reasons behind a -1 it was, so that a front end can tell the user
// without looking at the file again.
enum class TOutcomeKind : std::uint8_t {
    Done,         // analysed (a frame pair accepted), or written
    NotFound,     // nothing at the path
    NotRegular,   // a folder, FIFO, socket or device at the path
    TooShort,     // 5 bytes or fewer: the analysis gives 0 but nothing valid
    NoFramePair,  // no frame followed by a second one before the bound or the end
    CutShort,     // no frame pair, and the first frame header found has no room after
                  // it for the next one: a download cut short, a single frame
    NoFrameCount, // the first frame's VBR header gives no frame count
    OpenFailed,   // the path could not be examined or opened: Errno
    ReadFailed,   // a read failed while the file was open: Errno, or 0 when
                  // the file ended before the bytes the analysis needed
    WriteFailed,  // a read, write or truncation of a tag change, undone: Errno
    NotConfirmed, // a tag change is in the file, but its flush or closing failed: Errno
    MayBeMixed,   // a failed write (Errno) whose undo failed too (UndoErrno): the end of
                  // the file may hold part of the new block and part of the old
    InUse,        // another writer held the file's lock too long, or the file's length
                  // kept changing under the change: nothing written
    Replaced,     // the file at the path is not the one the record was read from:
                  // nothing written
    Interrupted,  // a failure from outside (the event pump, memory) ended it
};

struct TOutcome {
    TOutcomeKind Kind = TOutcomeKind::Done;
    int Errno = 0;     // for OpenFailed, ReadFailed, WriteFailed, NotConfirmed and MayBeMixed
    int UndoErrno = 0; // for MayBeMixed: why the write could not be undone

    bool Ok() const { return Kind == TOutcomeKind::Done; }
    // Words for the user, written to follow a path and ": "; "not found",
    // "not an MPEG audio file", "the file ends inside its first frames",
    // "Permission denied", ... Empty when Ok.
    std::string Text() const;
};

// The outcome of a path that could not be examined or opened: NotFound for
// ENOENT and ENOTDIR (nothing there, or a folder on the way missing), else
// OpenFailed with the errno.
TOutcome OpenFailure(int error);

inline bool operator==(const TOutcome& a, const TOutcome& b) {
    return a.Kind == b.Kind && a.Errno == b.Errno && a.UndoErrno == b.UndoErrno;
}
inline bool operator!=(const TOutcome& a, const TOutcome& b) {
    return !(a == b);
}

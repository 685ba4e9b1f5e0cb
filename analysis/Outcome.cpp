/*
 * Turns an outcome into words for the user and sorts the errno of a failed opening into an
 * outcome. Text reads Errno and UndoErrno only for the kinds that carry them.
 */
#include "analysis/Outcome.h"

#include "analysis/ErrnoMessage.h"

#include <cerrno>

std::string TOutcome::Text() const {
    switch (Kind) {
    case TOutcomeKind::Done:
        return {};
    case TOutcomeKind::NotFound:
        return "not found";
    case TOutcomeKind::NotRegular:
        return "not a regular file";
    case TOutcomeKind::TooShort:
        return "not an MPEG audio file (too short)";
    case TOutcomeKind::NoFramePair:
        return "not an MPEG audio file";
    case TOutcomeKind::CutShort:
        return "the file ends inside its first frames";
    case TOutcomeKind::NoFrameCount:
        return "VBR header without a frame count";
    case TOutcomeKind::OpenFailed:
        return ErrnoMessage(Errno);
    case TOutcomeKind::ReadFailed:
        // The parentheses are needed because + binds tighter than ?:. An Errno of 0 means no
        // system error, so the text becomes 'cannot read: the file ends early'.
        return "cannot read: " + (Errno ? ErrnoMessage(Errno) : std::string("the file ends early"));
    case TOutcomeKind::WriteFailed:
        return "cannot write the tag: " + ErrnoMessage(Errno);
    case TOutcomeKind::NotConfirmed:
        return "written but not confirmed on disk: " + ErrnoMessage(Errno);
    case TOutcomeKind::MayBeMixed:
        return "cannot write the tag: " + ErrnoMessage(Errno) +
               ", and undoing the write failed too (" + ErrnoMessage(UndoErrno) +
               "): the file may hold a mixed block";
    case TOutcomeKind::InUse:
        return "in use by another program";
    case TOutcomeKind::Replaced:
        return "another file has taken its place since it was read, so nothing was changed";
    case TOutcomeKind::Interrupted:
        return "the analysis was interrupted";
    }
    // Reached only by a value outside the enumeration; without a default label, compilers can warn
    // about a kind left out above.
    return "unknown outcome";
}

TOutcome OpenFailure(int error) {
    // The errno is dropped here, so both causes give equal outcomes under operator==.
    if (error == ENOENT || error == ENOTDIR) return {TOutcomeKind::NotFound, 0};
    return {TOutcomeKind::OpenFailed, error};
}

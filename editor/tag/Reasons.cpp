/*
 * Builds the editor's refusal texts; a journal failure carries the journal's own reason after the
 * colon.
 */
#include "editor/tag/Reasons.h"

std::string GoneReason() {
    return "The file is no longer there: it was deleted, moved to another folder or replaced.";
}

std::string BusyReason() {
    return "another file is being read or written";
}

std::string JournalFailureReason(const std::string& reason) {
    return "the undo could not be recorded, so nothing was written: " + reason;
}

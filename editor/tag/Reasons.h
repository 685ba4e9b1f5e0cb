#pragma once

#include <string>

// The words for the refusals only the editor knows of. Why a file could
// not be read or written the analysis library says itself (TOutcome::Text),
// in the words the command line uses too.

// Why nothing was written to the file shown: it is no longer where it was.
std::string GoneReason();

// Why an operation was refused: another one runs.
std::string BusyReason();

// Why nothing was written: the write's undo could not be recorded in the
// journal, for the journal's reason.
std::string JournalFailureReason(const std::string& reason);

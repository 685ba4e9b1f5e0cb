#pragma once

#include <string>

// The words for the two refusals only the editor knows of. Why a file could
// not be read or written the analysis library says itself (TOutcome::Text),
// in the words the command line uses too.

// Why nothing was written to the file shown: it is no longer where it was.
std::string GoneReason();

// Why an operation was refused: another one runs.
std::string BusyReason();

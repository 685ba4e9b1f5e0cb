#pragma once

#include <cstdint>
#include <string>

// The words for why the editor could not show or write a file. Every reason
// the core gives is made here, so that one place changes when the analysis
// library learns to say why itself.

// The system's message for an errno value, as the C library words it in the
// process's language.
std::string ErrnoMessage(int error);

// Why LoadFile's result is a failure: the message of a failed opening, or
// for the analysis' own failure (-1) that the file holds no MPEG audio.
std::string LoadFailureReason(std::int32_t result);

// Why nothing was written to the file shown: it is no longer where it was.
std::string GoneReason();

// Why an operation was refused: another one runs.
std::string BusyReason();

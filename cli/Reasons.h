#pragma once

#include <string>

class TMPEGAudio;

// Words for a failed system call: "not found", "permission denied", or the
// system's own message with a small first letter.
std::string ErrnoReason(int error);

// Why an analysis did not give a usable file, from LoadFile's result and
// the record it left: "not found", "not an MPEG audio file", an errno
// reason, ...
std::string LoadFailureReason(const TMPEGAudio& audio, int result);

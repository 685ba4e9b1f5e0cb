#include "Reasons.h"

#include <cstring>

std::string ErrnoMessage(int error) {
    char buffer[256];
    // The GNU strerror_r returns the message, in the buffer or elsewhere.
    return strerror_r(error, buffer, sizeof buffer);
}

std::string LoadFailureReason(std::int32_t result) {
    if (result > 0) return ErrnoMessage(result);
    return "not an MPEG audio file";
}

std::string GoneReason() {
    return "The file is no longer there: it was deleted, moved to another folder or replaced.";
}

std::string BusyReason() {
    return "another file is being read or written";
}

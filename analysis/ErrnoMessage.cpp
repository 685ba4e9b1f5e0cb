#include "analysis/ErrnoMessage.h"

#include <cstring>

std::string ErrnoMessage(int error) {
    char buffer[256];
    // The GNU strerror_r returns the message, in the buffer or a static text;
    // an unknown value gives "Unknown error N".
    return strerror_r(error, buffer, sizeof buffer);
}

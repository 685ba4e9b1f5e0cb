#pragma once

#include <QString>

#include <cstring>

// The system's text for an errno value, as the messages quote it.
inline QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

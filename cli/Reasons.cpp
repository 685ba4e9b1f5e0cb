#include "Reasons.h"

#include "MPEGAudio.h"
#include "TextFunctions.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string ErrnoReason(int error) {
    switch (error) {
    case ENOENT:
        return "not found";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "is a folder";
    case EWOULDBLOCK: // a tag change that another writer kept waiting
        return "in use by another program";
    default:
        break;
    }
    char buffer[256];
    // The GNU strerror_r returns the message, in the buffer or elsewhere.
    std::string text = strerror_r(error, buffer, sizeof buffer);
    // "Input/output error" reads "input/output error"; a leading acronym keeps its capitals.
    if (!text.empty() && !(text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = AsciiLower(text[0]);
    return text;
}

std::string LoadFailureReason(const TMPEGAudio& audio, int result) {
    if (result > 0) return ErrnoReason(result);
    struct stat st {};
    if (::stat(audio.GetFileName().c_str(), &st) != 0) return ErrnoReason(errno);
    if (result == 0) return "not an MPEG audio file (too short)";
    // A frame pair was accepted but its VBR header gave no frame count.
    if (audio.Info.BitRate == -1 && audio.Info.Duration == 0)
        return "VBR header without a frame count";
    return "not an MPEG audio file";
}

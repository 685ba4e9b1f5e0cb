#pragma once

#include <cstdint>

// What the inspector shows of the focused file.
enum TEditState : std::uint8_t {
    esNone = 0,     // no file is shown
    esUntagged = 1, // a file without ID3v1 tag is shown
    esTagged = 2,   // a file is shown with its tag
    esModified = 3, // the user has changed a tag row since the file was shown
};

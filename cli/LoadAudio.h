#pragma once

#include <string>

class TMPEGAudio;

// What analysing one file for a command gave.
struct TLoadOutcome {
    int Result = 0;    // LoadFile's result
    std::string Error; // why the file is not usable MPEG audio; empty when it is
};

// Analyses the file at `path` into `audio`, the first-frame search bounded
// by `precision`; the caller sets anything else the record needs (formats)
// beforehand. A file is usable when the analysis accepted a frame pair;
// otherwise Error is the analysis's own reason (TMPEGAudio::LoadOutcome).
TLoadOutcome LoadAudio(TMPEGAudio& audio, const std::string& path, int precision);

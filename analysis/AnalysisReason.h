#pragma once

#include "analysis/Outcome.h"

#include <cstdint>
#include <string>

// Why a file shows no audio, told to a person who clicked it: the outcome's
// own words (TOutcome::Text), and for the two outcomes that most files which
// are not audio end in, what the outcome alone does not say: that the file is
// empty, and how far the search for a frame looked.
//
//   empty file                                            0 bytes
//   not MPEG audio: only 5 bytes                          1 to 5 bytes
//   not MPEG audio: no frames in the first 2,048 bytes    the bound reached first
//   not MPEG audio: no frames in its 1,500 bytes          the end reached first
//
// `fileSize` is the file's length in bytes (a file of 5 bytes or fewer keeps
// FileLength 0 in its record, so the caller gives the size it saw);
// `precision` the search bound the analysis ran with (0 or less: the whole
// file); counts are grouped by `thousandSeparator` ('\0' for none). Empty for
// an outcome that is Ok.
std::string NoAudioReason(const TOutcome& outcome, std::int64_t fileSize, std::int32_t precision,
                          char thousandSeparator);

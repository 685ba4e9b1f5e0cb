/*
 * Prepares the record with precision and path before its one explicit load, then passes on result
 * and reason.
 */
#include "cli/LoadAudio.h"

#include "analysis/MPEGAudio.h"

TLoadOutcome LoadAudio(TMPEGAudio& audio, const std::string& path, int precision) {
    audio.AutoLoad = false;
    audio.FileDetectionPrecision = precision;
    audio.SetFileName(path);
    TLoadOutcome outcome;
    outcome.Result = audio.LoadFile();
    outcome.Error = audio.LoadOutcome.Text();
    return outcome;
}

#include "LoadAudio.h"

#include "MPEGAudio.h"
#include "Reasons.h"

TLoadOutcome LoadAudio(TMPEGAudio& audio, const std::string& path, int precision) {
    audio.AutoLoad = false;
    audio.FileDetectionPrecision = precision;
    audio.SetFileName(path);
    TLoadOutcome outcome;
    outcome.Result = audio.LoadFile();
    if (outcome.Result != 0 || !audio.IsValid())
        outcome.Error = LoadFailureReason(audio, outcome.Result);
    return outcome;
}

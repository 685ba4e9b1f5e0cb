#include "analysis/AudioFileInfo.h"

void ResetAudioFileInfo(TAudioFileInfo& info) {
    info = TAudioFileInfo{};
    info.TagMarker = "BAD";
    info.Genre = 255;
}

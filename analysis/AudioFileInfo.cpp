/*
 * Resets a record and answers queries on it; the marker alone decides whether a default may
 * replace a tag field.
 */
#include "analysis/AudioFileInfo.h"

void ResetAudioFileInfo(TAudioFileInfo& info) {
    info = TAudioFileInfo{};
    info.TagMarker = "BAD";
    info.Genre = 255;
}

bool IsTagged(const TAudioFileInfo& info) {
    return info.TagMarker == "TAG";
}

// The defaults stand in only for a file without tag, and only when set.
std::string TitleOf(const TAudioFileInfo& info, std::string_view defaultTitle) {
    // A tagged file with an empty title gives the empty title, not the default.
    return IsTagged(info) || defaultTitle.empty() ? info.Title.Str() : std::string(defaultTitle);
}

std::string ArtistOf(const TAudioFileInfo& info, std::string_view defaultArtist) {
    return IsTagged(info) || defaultArtist.empty() ? info.Artist.Str() : std::string(defaultArtist);
}

TDateTime FileDateTimeOf(const TAudioFileInfo& info) {
    TDateTime result = 0;
    // A failed conversion gives 0, the same as no date.
    if (info.FileDate == 0 || !DosDateTimeToDateTime(info.FileDate, result)) return 0;
    return result;
}

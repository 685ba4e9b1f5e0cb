/*
 * Passes the text fields, track and genre of a tag shape to the object's setters; Marker and
 * GuardByte are not used.
 */
#include "TagEdits.h"

#include "analysis/MPEGAudio.h"

namespace fixtures {

void EditFields(TMPEGAudio& audio, const TagSpec& tag) {
    audio.SetTitle(tag.Title);
    audio.SetArtist(tag.Artist);
    audio.SetAlbum(tag.Album);
    audio.SetYear(tag.Year);
    audio.SetComment(tag.Comment);
    audio.SetTrack(static_cast<std::uint8_t>(tag.TrackByte < 0 ? 0 : tag.TrackByte));
    audio.SetGenre(tag.Genre);
}

} // namespace fixtures

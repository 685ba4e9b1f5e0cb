#pragma once

// Edits that give an analysis object every field of a tag shape, as a user
// filling in each field before a save would.

#include "AudioFixtures.h"

class TMPEGAudio;

namespace fixtures {

// Sets title, artist, album, year, comment, track (0 without a track byte)
// and genre from `tag`.
void EditFields(TMPEGAudio& audio, const TagSpec& tag);

} // namespace fixtures

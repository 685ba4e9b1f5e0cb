#pragma once

#include <QString>

// A folder of MP3 files for the handbook's pictures: an album's tracks with
// ID3v1 tags, a file without one, a text file the mask hides and a folder.
// The audio is silent MPEG-1 Layer III frames; the dates are fixed, so that
// the pictures do not change from build to build.

// Fills folder (which exists); false with the reason in *error when a file
// cannot be written.
bool WriteSampleMusic(const QString& folder, QString* error);

// Makes folder with the fixed date; false with the reason in *error.
bool MakeSampleFolder(const QString& folder, QString* error);

// The file the pictures show in the inspector.
extern const char* const SampleShownFile;

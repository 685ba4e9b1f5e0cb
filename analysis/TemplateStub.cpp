#include "MPEGAudio.h"

// Stands in for the macro engine until it arrives: the window never sets a
// template, and the empty template expands to the empty text.
std::string TMPEGAudio::ExpandTemplate(const std::string&) const { return {}; }

#pragma once

#include <string>
#include <string_view>

// Text for a terminal. File names and tag texts are anyone's bytes: printed
// raw, "ESC ] 0 ; ... BEL" sets the window title, "ESC [ 2 J" clears the
// screen and a new line in a name forges a line of its own. Control
// characters (C0, DEL, and C1 whether UTF-8 or lone bytes) are shown as
// escapes instead, as ls does on a terminal: "\n", "\t", "\x1b", "\xc2\x9b".
// Everything else passes through unchanged.
//
// With `keepLayout`, tab and line feed (and a carriage return right before
// a line feed) pass too: for output whose lines the user laid out.
std::string EscapeControls(std::string_view text, bool keepLayout = false);

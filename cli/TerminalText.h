#pragma once

#include "analysis/MacroEngine.h"

#include <cstdio>
#include <string>
#include <string_view>

// Text for a terminal. File names and tag texts are anyone's bytes: printed
// raw, "ESC ] 0 ; ... BEL" sets the window title, "ESC [ 2 J" clears the
// screen and a new line in a name forges a line of its own. Control
// characters (C0, DEL, and C1 whether UTF-8 or lone bytes) are shown as
// escapes instead, as ls does on a terminal: "\n", "\t", "\x1b", "\xc2\x9b".
// Everything else passes through unchanged.
std::string EscapeControls(std::string_view text);

// What a command's data output (the rows of info, a template's text, a
// list document, the lines of a dry run) does with the control characters
// of names and tag texts. A terminal would obey them, so there they are
// shown escaped; a file or a pipe gets the exact bytes, which a script, or
// a template that builds tab-separated or binary data, needs. --json is
// exact either way, and the error lines on standard error are escaped
// wherever they go: each must stay one line, in a log file too.
class TDataOutput {
public:
    explicit TDataOutput(bool terminal = false) : Terminal(terminal) {}
    // For output written to `stream`: escaped when it is a terminal.
    static TDataOutput Of(std::FILE* stream);

    // A name or a text as the output takes it.
    std::string Shown(std::string_view text) const;
    // The same for every macro value of a template (the template's own
    // text is the user's and passes); none when values pass as they are.
    TValueEscape ValueEscape() const;

private:
    bool Terminal;
};

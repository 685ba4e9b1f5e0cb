#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One JSON object written straight into a text, member by member, in the
// compact form mirolta's JSON lines have always had: no blanks, members in
// the order they are added, strings in UTF-8 with only '"', '\', the
// control characters below U+0020 escaped (\b \t \n \f \r by name, the rest
// as \u00xx) and every ill-formed UTF-8 sequence replaced by U+FFFD, one
// replacement for each maximal ill-formed part (file names and volume
// labels are bytes, and a name that is not UTF-8 must still give a line).
// Building a document tree for each file and then printing it took a
// quarter of an `info --json` run; this takes the bytes once.
class TJsonLine {
public:
    // Room for a typical line of `info --json`, so that it grows at most once.
    TJsonLine() {
        Text.reserve(1024);
        Text += '{';
    }

    TJsonLine& String(std::string_view key, std::string_view value);
    TJsonLine& Integer(std::string_view key, std::int64_t value);
    TJsonLine& Bool(std::string_view key, bool value);
    TJsonLine& Null(std::string_view key);

    // The object, closed and followed by '\n'; the writer is spent then.
    std::string Finish();

private:
    void Key(std::string_view key);

    std::string Text;
};

// Appends `value` to `out` as a JSON string with its quotes, escaped and
// repaired as above.
void AppendJsonString(std::string& out, std::string_view value);

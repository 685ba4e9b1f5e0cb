#pragma once

// An independent reader of ID3v2 tags for the tests of writing them:
// mutagen (Debian's python3-mutagen) for the system's python3, which parses
// every frame by the format's rules without TagLib.

#include <string>

namespace fixtures {

// Whether mutagen is there, and if not, why.
bool MutagenAvailable(std::string& why);

// The ID3v2 tag of the file as mutagen reads it (the ID3v1 tag left out),
// as one JSON object: "tag" false for none; else "version" ("2.3"),
// "frames" (each frame's key, as mutagen names it, to its full repr, which
// holds every field and every byte of binary data), "unknown" (frames
// mutagen keeps as bytes, in hex), "texts" (the seven frames' texts by id,
// the comment without a description as "COMM") and "pictures" (the SHA-256
// of each APIC's data). Empty, with `error` set, when it cannot be read.
std::string MutagenTag(const std::string& path, std::string& error);

} // namespace fixtures

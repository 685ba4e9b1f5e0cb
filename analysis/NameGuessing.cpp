#include "analysis/NameGuessing.h"

#include "analysis/MPEGAudio.h"
#include "analysis/TextFunctions.h"

namespace {

// What stands before the last dot; the whole text when it has none.
std::string WithoutExtension(std::string_view name) {
    return std::string(name.substr(0, name.rfind('.')));
}

bool Contains(std::string_view text, std::string_view sought) {
    return text.find(sought) != std::string_view::npos;
}

} // namespace

std::string ExtractedArtist(std::string_view path) {
    const std::string base = NamePart(path);
    if (Contains(base, ArtistTitleSeparator))
        return TrimText(TextBefore(base, ArtistTitleSeparator));
    return WithoutExtension(base);
}

std::string ExtractedTitle(std::string_view path) {
    const std::string base = NamePart(path);
    if (!Contains(base, ArtistTitleSeparator)) return {};
    return WithoutExtension(TrimText(TextAfter(base, ArtistTitleSeparator)));
}

std::string ExtractedExt(std::string_view path) {
    return ExtPart(path);
}

std::string GuessedArtistFirstNameFile(std::string_view path) {
    // TextBefore is empty when the artist has no space.
    return TextBefore(ExtractedArtist(path), FirstNameSeparator);
}

std::string GuessedArtistLastNameFile(std::string_view path) {
    std::string artist = ExtractedArtist(path);
    if (!Contains(artist, FirstNameSeparator)) return artist;
    return TextAfter(artist, FirstNameSeparator);
}

std::string ExtractedArtist(const TMPEGAudio& audio) {
    return ExtractedArtist(audio.GetFileName());
}
std::string ExtractedTitle(const TMPEGAudio& audio) {
    return ExtractedTitle(audio.GetFileName());
}
std::string ExtractedExt(const TMPEGAudio& audio) {
    return ExtractedExt(audio.GetFileName());
}
std::string GuessedArtistFirstNameFile(const TMPEGAudio& audio) {
    return GuessedArtistFirstNameFile(audio.GetFileName());
}
std::string GuessedArtistLastNameFile(const TMPEGAudio& audio) {
    return GuessedArtistLastNameFile(audio.GetFileName());
}

std::string GuessedArtist(const TMPEGAudio& audio) {
    if (audio.HasTag()) return audio.GetArtist();
    std::string artist = ExtractedArtist(audio);
    return artist.empty() ? audio.DefaultArtist.Str() : artist;
}

std::string GuessedTitle(const TMPEGAudio& audio) {
    if (audio.HasTag()) return audio.GetTitle();
    std::string title = ExtractedTitle(audio);
    return title.empty() ? audio.DefaultTitle.Str() : title;
}

bool GuessedArtistIsTagText(const TMPEGAudio& audio) {
    return audio.HasTag() || ExtractedArtist(audio).empty();
}

bool GuessedTitleIsTagText(const TMPEGAudio& audio) {
    return audio.HasTag() || ExtractedTitle(audio).empty();
}

std::string GuessedArtistFirstNameTag(const TMPEGAudio& audio) {
    return audio.HasTag() ? TextBefore(audio.GetArtist(), FirstNameSeparator) : std::string();
}

std::string GuessedArtistLastNameTag(const TMPEGAudio& audio) {
    return audio.HasTag() ? TextAfter(audio.GetArtist(), FirstNameSeparator) : std::string();
}

std::string GuessedArtistFirstName(const TMPEGAudio& audio) {
    return audio.HasTag() ? GuessedArtistFirstNameTag(audio) : GuessedArtistFirstNameFile(audio);
}

std::string GuessedArtistLastName(const TMPEGAudio& audio) {
    return audio.HasTag() ? GuessedArtistLastNameTag(audio) : GuessedArtistLastNameFile(audio);
}

/*
 * Derives artist, title, extension and first and last names from a file's name, its tag or a
 * default text. The path overloads do the text work: they take the name without its folders and
 * split it at a separator. The record overloads pass FileName to them and let IsTagged choose
 * between tag and name, while the TMPEGAudio overloads forward Info, adding the object's default
 * texts where a guess can need one. A changed path rule therefore reaches both other layers.
 */
#include "analysis/NameGuessing.h"

#include "analysis/MPEGAudio.h"
#include "analysis/TextFunctions.h"

namespace {

// What stands before the last dot; the whole text when it has none.
std::string WithoutExtension(std::string_view name) {
    // Without a dot, rfind gives npos and substr keeps everything; '.mp3' gives empty text.
    return std::string(name.substr(0, name.rfind('.')));
}

bool Contains(std::string_view text, std::string_view sought) {
    return text.find(sought) != std::string_view::npos;
}

} // namespace

std::string ExtractedArtist(std::string_view path) {
    const std::string base = NamePart(path);
    // Here the extension is already behind the separator, so a dot belongs to the artist: 'Dr. No
    // - Song.mp3' gives 'Dr. No', which WithoutExtension would cut to 'Dr'.
    if (Contains(base, ArtistTitleSeparator))
        return TrimText(TextBefore(base, ArtistTitleSeparator));
    return WithoutExtension(base);
}

std::string ExtractedTitle(std::string_view path) {
    const std::string base = NamePart(path);
    // 'Song.mp3' yields the artist 'Song' and no title; the empty result is what sends
    // GuessedTitle to its default.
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
    // This test keeps a one-word artist as the last name; TextAfter alone would give empty text,
    // as it does in the tag rule.
    if (!Contains(artist, FirstNameSeparator)) return artist;
    return TextAfter(artist, FirstNameSeparator);
}

std::string ExtractedArtist(const TAudioFileInfo& info) {
    return ExtractedArtist(info.FileName);
}
std::string ExtractedTitle(const TAudioFileInfo& info) {
    return ExtractedTitle(info.FileName);
}
std::string ExtractedExt(const TAudioFileInfo& info) {
    return ExtractedExt(info.FileName);
}
std::string GuessedArtistFirstNameFile(const TAudioFileInfo& info) {
    return GuessedArtistFirstNameFile(info.FileName);
}
std::string GuessedArtistLastNameFile(const TAudioFileInfo& info) {
    return GuessedArtistLastNameFile(info.FileName);
}

std::string GuessedArtist(const TAudioFileInfo& info, std::string_view defaultArtist) {
    // The tag wins even when its artist is blank: neither the file name nor the default is then
    // consulted.
    if (IsTagged(info)) return ArtistOf(info);
    std::string artist = ExtractedArtist(info);
    return artist.empty() ? std::string(defaultArtist) : artist;
}

std::string GuessedTitle(const TAudioFileInfo& info, std::string_view defaultTitle) {
    if (IsTagged(info)) return TitleOf(info);
    std::string title = ExtractedTitle(info);
    return title.empty() ? std::string(defaultTitle) : title;
}

// Must repeat the choices of GuessedArtist: an empty extraction means the default was used, which
// counts as tag text. Change both together, or a text may be decoded with the wrong encoding.
bool GuessedArtistIsTagText(const TAudioFileInfo& info) {
    return IsTagged(info) || ExtractedArtist(info).empty();
}

bool GuessedTitleIsTagText(const TAudioFileInfo& info) {
    return IsTagged(info) || ExtractedTitle(info).empty();
}

std::string GuessedArtistFirstNameTag(const TAudioFileInfo& info) {
    return IsTagged(info) ? TextBefore(ArtistOf(info), FirstNameSeparator) : std::string();
}

std::string GuessedArtistLastNameTag(const TAudioFileInfo& info) {
    return IsTagged(info) ? TextAfter(ArtistOf(info), FirstNameSeparator) : std::string();
}

// The choice depends on the tag's presence, not on its content, so a tagged file with the artist
// 'Gamma' gives an empty first name even if its file name holds one.
std::string GuessedArtistFirstName(const TAudioFileInfo& info) {
    return IsTagged(info) ? GuessedArtistFirstNameTag(info) : GuessedArtistFirstNameFile(info);
}

std::string GuessedArtistLastName(const TAudioFileInfo& info) {
    return IsTagged(info) ? GuessedArtistLastNameTag(info) : GuessedArtistLastNameFile(info);
}

std::string ExtractedArtist(const TMPEGAudio& audio) {
    return ExtractedArtist(audio.Info);
}
std::string ExtractedTitle(const TMPEGAudio& audio) {
    return ExtractedTitle(audio.Info);
}
std::string ExtractedExt(const TMPEGAudio& audio) {
    return ExtractedExt(audio.Info);
}
std::string GuessedArtistFirstNameFile(const TMPEGAudio& audio) {
    return GuessedArtistFirstNameFile(audio.Info);
}
std::string GuessedArtistLastNameFile(const TMPEGAudio& audio) {
    return GuessedArtistLastNameFile(audio.Info);
}
std::string GuessedArtist(const TMPEGAudio& audio) {
    return GuessedArtist(audio.Info, audio.DefaultArtist.View());
}
std::string GuessedTitle(const TMPEGAudio& audio) {
    return GuessedTitle(audio.Info, audio.DefaultTitle.View());
}
bool GuessedArtistIsTagText(const TMPEGAudio& audio) {
    return GuessedArtistIsTagText(audio.Info);
}
bool GuessedTitleIsTagText(const TMPEGAudio& audio) {
    return GuessedTitleIsTagText(audio.Info);
}
std::string GuessedArtistFirstNameTag(const TMPEGAudio& audio) {
    return GuessedArtistFirstNameTag(audio.Info);
}
std::string GuessedArtistLastNameTag(const TMPEGAudio& audio) {
    return GuessedArtistLastNameTag(audio.Info);
}
std::string GuessedArtistFirstName(const TMPEGAudio& audio) {
    return GuessedArtistFirstName(audio.Info);
}
std::string GuessedArtistLastName(const TMPEGAudio& audio) {
    return GuessedArtistLastName(audio.Info);
}

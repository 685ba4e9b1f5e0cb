#pragma once

#include "analysis/AudioFileInfo.h"

#include <string>
#include <string_view>

class TMPEGAudio;

// Artist, title, first name, last name and extension guessed from the name
// of the analysed file and from its tag. Each rule is also the value of the
// macro of the same name. The rules look at the file name alone, never at the
// folders above it, and never fail.

// Stands between artist and title in a file name: 'Artist - Title.mp3'.
// Constant: nothing changes it, so the rules can read it freely.
inline constexpr std::string_view ArtistTitleSeparator = " - ";
// Separates a first name from the rest: 'Alpha Beta Gamma' -> 'Alpha'.
inline constexpr std::string_view FirstNameSeparator = " ";

// Rules over a path alone (the path's folders are ignored). The record and
// object forms below apply them to the record's FileName.

// The part before the first separator, trimmed (its extension stays), or the
// whole name without extension (not trimmed) when there is no separator.
std::string ExtractedArtist(std::string_view path);
// The part after the first separator, trimmed, without extension; empty when
// there is no separator.
std::string ExtractedTitle(std::string_view path);
// The extension with its dot ('.mp3'), or empty.
std::string ExtractedExt(std::string_view path);
// The first and last names of ExtractedArtist: split at its first space; with
// no space the first name is empty and the last name is the whole artist.
std::string GuessedArtistFirstNameFile(std::string_view path);
std::string GuessedArtistLastNameFile(std::string_view path);

// The rules over the record of an analysed file (its name, its tag). The
// guesses fall back on the defaults given, which the analysis object's
// forms take from its DefaultArtist and DefaultTitle.

std::string ExtractedArtist(const TAudioFileInfo& info);
std::string ExtractedTitle(const TAudioFileInfo& info);
std::string ExtractedExt(const TAudioFileInfo& info);
std::string GuessedArtistFirstNameFile(const TAudioFileInfo& info);
std::string GuessedArtistLastNameFile(const TAudioFileInfo& info);

// The tag's artist/title when the file has a tag; otherwise the one extracted
// from the file name, and when that is empty, the default.
std::string GuessedArtist(const TAudioFileInfo& info, std::string_view defaultArtist = {});
std::string GuessedTitle(const TAudioFileInfo& info, std::string_view defaultTitle = {});
// Whether those come from the tag's side (the tag, or the default that
// stands in for it), and so are texts in the tag's code page rather than
// file-system bytes.
bool GuessedArtistIsTagText(const TAudioFileInfo& info);
bool GuessedTitleIsTagText(const TAudioFileInfo& info);

// The tag artist split at its first space; both empty without a tag or
// without a space ('Gamma' has neither a first nor a last name here).
std::string GuessedArtistFirstNameTag(const TAudioFileInfo& info);
std::string GuessedArtistLastNameTag(const TAudioFileInfo& info);

// The tag rule when the file has a tag, else the file-name rule.
std::string GuessedArtistFirstName(const TAudioFileInfo& info);
std::string GuessedArtistLastName(const TAudioFileInfo& info);

// The same rules on the analysis object.
std::string ExtractedArtist(const TMPEGAudio& audio);
std::string ExtractedTitle(const TMPEGAudio& audio);
std::string ExtractedExt(const TMPEGAudio& audio);
std::string GuessedArtistFirstNameFile(const TMPEGAudio& audio);
std::string GuessedArtistLastNameFile(const TMPEGAudio& audio);
std::string GuessedArtist(const TMPEGAudio& audio);
std::string GuessedTitle(const TMPEGAudio& audio);
bool GuessedArtistIsTagText(const TMPEGAudio& audio);
bool GuessedTitleIsTagText(const TMPEGAudio& audio);
std::string GuessedArtistFirstNameTag(const TMPEGAudio& audio);
std::string GuessedArtistLastNameTag(const TMPEGAudio& audio);
std::string GuessedArtistFirstName(const TMPEGAudio& audio);
std::string GuessedArtistLastName(const TMPEGAudio& audio);

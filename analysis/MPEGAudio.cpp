#include "analysis/MPEGAudio.h"

#include "analysis/FileFacts.h"
#include "analysis/FrameHeader.h"
#include "analysis/TagBlock.h"

#include <string>

namespace {

template <std::size_t N>
std::string TableText(const std::array<const char*, N>& table, unsigned code) {
    return code < N ? table[code] : table[0];
}

} // namespace

void PumpMessages(const TPumpHook& hook) {
    if (hook) hook();
}

void TMPEGAudio::RefreshMacroText() {
    MacroText = ExpandTemplate(MacroTemplate);
}

void TMPEGAudio::ResetData() {
    ResetAudioFileInfo(Info);
    RefreshMacroText();
}

bool TMPEGAudio::IsValid() const {
    return IsValidInfo(Info);
}

std::string TMPEGAudio::GetVersionText() const {
    return "MPEG " + TableText(VersionTexts, Info.Version) + " Layer " + std::to_string(Info.Layer);
}

std::string TMPEGAudio::GetLayerText() const {
    return TableText(LayerTexts, Info.Layer);
}

std::string TMPEGAudio::GetModeText() const {
    return TableText(ModeTexts, Info.Mode);
}

TDateTime TMPEGAudio::GetDurationTime() const {
    return SecondsToTime(Info.Duration);
}

std::string TMPEGAudio::GetCopyrightText(std::string_view yes, std::string_view no) const {
    return IfThenText(Info.Copyright, yes, no);
}

std::string TMPEGAudio::GetOriginalText(std::string_view yes, std::string_view no) const {
    return IfThenText(Info.Original, yes, no);
}

std::string TMPEGAudio::GetErrorProtText(std::string_view yes, std::string_view no) const {
    return IfThenText(Info.ErrorProt, yes, no);
}

std::string TMPEGAudio::GetGenreText() const {
    return GenreName(Info.Genre);
}

bool TMPEGAudio::HasTag() const {
    return Info.TagMarker == "TAG";
}

// The defaults stand in only for a file without tag, and only when set.
std::string TMPEGAudio::GetTitle() const {
    return HasTag() || DefaultTitle.Empty() ? Info.Title.Str() : DefaultTitle.Str();
}

std::string TMPEGAudio::GetArtist() const {
    return HasTag() || DefaultArtist.Empty() ? Info.Artist.Str() : DefaultArtist.Str();
}

void TMPEGAudio::SetTitle(std::string_view text) {
    Info.Title = text;
    RefreshMacroText();
}

void TMPEGAudio::SetArtist(std::string_view text) {
    Info.Artist = text;
    RefreshMacroText();
}

void TMPEGAudio::SetAlbum(std::string_view text) {
    Info.Album = text;
    RefreshMacroText();
}

void TMPEGAudio::SetYear(std::string_view text) {
    Info.Year = text;
    RefreshMacroText();
}

void TMPEGAudio::SetComment(std::string_view text) {
    Info.Comment = text;
    RefreshMacroText();
}

void TMPEGAudio::SetGenre(std::uint8_t code) {
    Info.Genre = code;
    RefreshMacroText();
}

void TMPEGAudio::SetTrack(std::uint8_t track) {
    Info.Track = track;
    RefreshMacroText();
}

void TMPEGAudio::SetFileName(const std::string& name) {
    Info.FileName = name;
    AnalysedFile = {};
    if (AutoLoad) LoadFile();
}

std::string TMPEGAudio::GetFileName() const {
    return Info.FileName;
}

TDateTime TMPEGAudio::FileDateTime() const {
    TDateTime result = 0;
    if (Info.FileDate == 0 || !DosDateTimeToDateTime(Info.FileDate, result)) return 0;
    return result;
}

// POSIX file systems keep no 8.3 names: an existing file's short name is its
// own path.
std::string TMPEGAudio::GetShortFileName() const {
    if (!RegularFileExists(Info.FileName)) return "Error converting long filename to short.";
    return Info.FileName;
}

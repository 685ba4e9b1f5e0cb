/*
 * Keeps the in-memory record of one audio file and the texts made from it. The getters pass Info
 * to free functions and store nothing, while the tag setters change Info and expand MacroTemplate
 * again, so MacroText follows an edit made through them. A direct write to Info or MacroTemplate
 * does not refresh it; nothing here writes a tag to disk.
 */
#include "analysis/MPEGAudio.h"

#include "analysis/FileFacts.h"
#include "analysis/FrameHeader.h"
#include "analysis/TagBlock.h"

#include <string>

void PumpMessages(const TPumpHook& hook) {
    // An unset hook is skipped, so callers need not test it first.
    if (hook) hook();
}

void TMPEGAudio::RefreshMacroText() {
    MacroText = ExpandTemplate(MacroTemplate);
}

void TMPEGAudio::ResetData() {
    // The reset comes before the expansion, so MacroText describes the emptied record and not the
    // previous file.
    ResetAudioFileInfo(Info);
    RefreshMacroText();
}

bool TMPEGAudio::IsValid() const {
    return IsValidInfo(Info);
}

std::string TMPEGAudio::GetVersionText() const {
    return VersionTextOf(Info);
}

std::string TMPEGAudio::GetLayerText() const {
    return LayerTextOf(Info);
}

std::string TMPEGAudio::GetModeText() const {
    return ModeTextOf(Info);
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
    return IsTagged(Info);
}

std::string TMPEGAudio::GetTitle() const {
    return TitleOf(Info, DefaultTitle.View());
}

std::string TMPEGAudio::GetArtist() const {
    return ArtistOf(Info, DefaultArtist.View());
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
    // The identity belongs to the former path; kept, it would make ChangeTag refuse the new file
    // as replaced. It is cleared before the load, which may set it again.
    AnalysedFile = {};
    // With AutoLoad off, the other facts and MacroText stay as they were.
    if (AutoLoad) LoadFile();
}

std::string TMPEGAudio::GetFileName() const {
    return Info.FileName;
}

TDateTime TMPEGAudio::FileDateTime() const {
    return FileDateTimeOf(Info);
}

std::string TMPEGAudio::GetShortFileName() const {
    return ShortFileName(Info.FileName);
}

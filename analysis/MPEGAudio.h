#pragma once

#include "AudioFileInfo.h"
#include "DateTime.h"
#include "FormatSettings.h"
#include "Outcome.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Called while a long analysis runs, so that a window can handle its waiting
// paint and timer events. An empty function means there is nothing to pump.
using TPumpHook = std::function<void()>;
void PumpMessages(const TPumpHook& hook);

// The analysis object: the facts of one audio file, its ID3v1 tag, and the
// operations that read them from disk and write the tag back.
class TMPEGAudio {
public:
    TMPEGAudio() = default;

    TAudioFileInfo Info{};
    std::int32_t FileDetectionPrecision = 0; // first-frame search bound; <= 0: whole file
    TShortString<30> DefaultArtist;
    TShortString<30> DefaultTitle;
    bool AutoLoad = true;
    std::int64_t HeaderPosition = 0;
    std::string MacroTemplate;
    std::string MacroText;

    // Locale formats used by the template macros.
    TFormatSettings FormatSettings;
    // Installed by the application; called during the first-frame search.
    TPumpHook PumpHook;

    // Record and header facts.
    void ResetData();
    bool IsValid() const;
    std::string GetVersionText() const;
    std::string GetLayerText() const;
    std::string GetModeText() const;
    TDateTime GetDurationTime() const;
    std::string GetCopyrightText(std::string_view yes, std::string_view no) const;
    std::string GetOriginalText(std::string_view yes, std::string_view no) const;
    std::string GetErrorProtText(std::string_view yes, std::string_view no) const;

    // Tag fields.
    std::string GetGenreText() const;
    bool HasTag() const;
    std::string GetTitle() const;
    std::string GetArtist() const;
    void SetTitle(std::string_view text);
    void SetArtist(std::string_view text);
    void SetAlbum(std::string_view text);
    void SetYear(std::string_view text);
    void SetComment(std::string_view text);
    void SetGenre(std::uint8_t code);
    void SetTrack(std::uint8_t track);

    // File analysis. Result codes: 0 success, -1 a failure of its own, any
    // other value the errno of a failed opening. A file of 5 bytes or fewer
    // gives 0 without being valid, so callers test IsValid as well, or
    // simply LoadOutcome.Ok().
    void SetFileName(const std::string& name);
    std::string GetFileName() const;
    std::int32_t LoadFile();
    TDateTime FileDateTime() const;
    std::string GetShortFileName() const;

    // Why the last LoadFile ended as it did, beside its result code: Done
    // exactly when a frame pair was accepted (result 0 and IsValid);
    // otherwise NotFound, NotRegular, OpenFailed (errno; the result code
    // too when the opening itself failed), TooShort (result 0),
    // NoFramePair, NoFrameCount, ReadFailed (errno) or Interrupted. Text()
    // words it for the user.
    TOutcome LoadOutcome;

    // Tag writing. Same result codes; an input or output failure while the
    // file is open throws std::system_error carrying errno.
    std::int32_t SaveTag();
    std::int32_t DeleteTag();

    // Why the last SaveTag or DeleteTag ended as it did: Done; NotFound,
    // NotRegular or OpenFailed (result -1, nothing written); the OpenFailure of
    // the errno the result carries; or WriteFailed with the errno of the
    // failure that was thrown. The analysis that follows a write sets
    // LoadOutcome as usual.
    TOutcome WriteOutcome;

    // Template members.
    std::string ExpandTemplate(const std::string& templ) const;

    // --- Template expansion environment ------------------------------------
    // The current local time for the "CD" and "CT" macros; empty means the
    // system clock. Tests and batch runs set a fixed one. (FormatSettings above
    // supplies the date, time and number formats.)
    std::function<TDateTime()> Clock;

private:
    void RefreshMacroText();
};

#include "cli/InfoCommand.h"

#include "analysis/InfoRows.h"
#include "analysis/MacroEngine.h"
#include "analysis/TagBlock.h"
#include "cli/JsonLine.h"
#include "cli/LoadAudio.h"
#include "cli/TerminalText.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// "yyyy-mm-ddThh:nn:ss" in local time, as the record holds it; none when
// the record has no file date.
std::optional<std::string> FileDateText(const TMPEGAudio& audio) {
    TDateTime value = audio.FileDateTime();
    if (audio.Info.FileDate == 0 || value == 0) return std::nullopt;
    TDateTimeParts p = DecodeDateTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.Year, p.Month, p.Day,
                  p.Hour, p.Minute, p.Second);
    return text;
}

} // namespace

std::string InfoRowsBlock(const std::string& path, const TMPEGAudio& audio,
                          const TFormatSettings& format, const TTagEncoding& encoding) {
    TInfoRowTexts texts = FormatInfoRows(audio, format, encoding);
    std::size_t width = 0;
    for (const TInfoRow& row : InfoRows)
        if (row.Kind != TInfoRowKind::Category) width = std::max(width, row.Caption.size());
    std::string block = EscapeControls(path) + "\n";
    for (const TInfoRow& row : InfoRows) {
        if (row.Kind == TInfoRowKind::Category) continue;
        const std::string& text = texts[static_cast<std::size_t>(row.Id)];
        block += "  ";
        block += row.Caption;
        block += ':';
        if (!text.empty())
            block.append(width - row.Caption.size() + 1, ' ') += EscapeControls(text);
        block += '\n';
    }
    return block + "\n";
}

std::string InfoJsonLine(const TMPEGAudio& audio, int result, const TTagEncoding& encoding) {
    const TAudioFileInfo& info = audio.Info;
    TJsonLine line;
    line.String("FileName", info.FileName)
        .Integer("Result", result)
        .Bool("IsValid", audio.IsValid())
        .Integer("HeaderPosition", audio.HeaderPosition)
        .Bool("HasTag", audio.HasTag())
        .String("Title", encoding.Decode(audio.GetTitle()))
        .String("Artist", encoding.Decode(audio.GetArtist()))
        .String("Album", encoding.Decode(info.Album.View()))
        .String("Year", encoding.Decode(info.Year.View()))
        .String("Comment", encoding.Decode(info.Comment.View()))
        .Integer("Genre", info.Genre)
        .String("GenreName", GenreName(info.Genre))
        .Integer("Track", info.Track)
        .Integer("Duration", info.Duration)
        .Integer("FileLength", info.FileLength)
        .Integer("Version", info.Version)
        .Integer("Layer", info.Layer)
        .Integer("SampleRate", info.SampleRate)
        .Integer("BitRate", info.BitRate)
        .Integer("Mode", info.Mode)
        .Bool("Copyright", info.Copyright)
        .Bool("Original", info.Original)
        .Bool("ErrorProt", info.ErrorProt)
        .Bool("Padding", info.Padding)
        .Integer("FrameLength", info.FrameLength);
    if (const std::optional<std::string> date = FileDateText(audio))
        line.String("FileDate", *date);
    else
        line.Null("FileDate");
    // File names and labels are bytes; a name that is not UTF-8 shows
    // U+FFFD where it breaks, rather than failing the line.
    return line.Integer("FileAttr", info.FileAttr)
        .String("VolumeLabel", info.VolumeLabel.View())
        .Finish();
}

std::string InfoTemplateText(const TMPEGAudio& audio, const std::string& templ,
                             const TTagEncoding& encoding) {
    TMacroEnvironment env{audio.FormatSettings, audio.Clock};
    env.TagEncoding = &encoding;
    // The template's own line breaks and tabs stay; a tag's or a name's
    // control characters are shown, not obeyed.
    return EscapeControls(MacroDefinitions().Expand(templ, &audio, 0, env), true);
}

TFileOutcome InfoFile(const TFileItem& item, const TInfoSettings& settings,
                      const TFormatSettings& format, const TTagEncoding& encoding) {
    TMPEGAudio audio;
    audio.FormatSettings = format;
    audio.SharedFacts = settings.Facts;
    // The list found a regular file there (or says why not).
    audio.ExpectRegularFile = item.Error.empty();
    const TLoadOutcome loaded = LoadAudio(audio, item.Path, settings.Precision);
    const bool usable = loaded.Error.empty();

    TFileOutcome outcome;
    outcome.Error = loaded.Error;
    if (settings.Style == TInfoStyle::Json) {
        outcome.Output = InfoJsonLine(audio, loaded.Result, encoding);
    } else if (usable && settings.Style == TInfoStyle::Rows) {
        outcome.Output = InfoRowsBlock(item.Path, audio, format, encoding);
    } else if (usable) {
        outcome.Output = InfoTemplateText(audio, settings.Template, encoding);
    }
    return outcome;
}

/*
 * Analyses one file and renders it as rows, as a JSON line or through a template, handing back
 * text and error instead of printing them. InfoFile leads: a listing error ends the work early,
 * otherwise the analysis runs and the style picks the renderer. Output and Error are filled
 * separately, so a JSON result can carry both, while rows and templates give text only for a
 * usable file. What files share, such as the working folder, comes in through settings.Facts.
 */
#include "cli/InfoCommand.h"

#include "analysis/FileFacts.h"
#include "analysis/FrameHeader.h"
#include "analysis/InfoRows.h"
#include "analysis/MacroEngine.h"
#include "analysis/TagBlock.h"
#include "cli/JsonLine.h"
#include "cli/TerminalText.h"
#include "editor/tagpair/WholeTexts.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// "yyyy-mm-ddThh:nn:ss" in local time, as the record holds it; none when
// the record has no file date.
std::optional<std::string> FileDateText(const TAudioFileInfo& info) {
    TDateTime value = FileDateTimeOf(info);
    // Either zero means no date: the one in the record itself or the one the conversion gives.
    if (info.FileDate == 0 || value == 0) return std::nullopt;
    TDateTimeParts p = DecodeDateTime(value);
    // The usual text takes 19 characters and a terminator; snprintf would cut a longer one rather
    // than run past the end. Single digits are padded, so 7:08:09 ends the text as T07:08:09.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.Year, p.Month, p.Day,
                  p.Hour, p.Minute, p.Second);
    return text;
}

} // namespace

std::string InfoRowsBlock(const std::string& path, const TFileAnalysis& file,
                          const TFormatSettings& format, const TTagEncoding& encoding,
                          const TDataOutput& output) {
    TInfoRowTexts texts = FormatInfoRows(file, format, encoding);
    // The widest caption among the rows that are printed. Categories are left out here as in the
    // loop below, or a long heading would push all the texts to the right.
    std::size_t width = 0;
    for (const TInfoRow& row : InfoRows)
        if (row.Kind != TInfoRowKind::Category) width = std::max(width, row.Caption.size());
    std::string block = output.Shown(path) + "\n";
    for (const TInfoRow& row : InfoRows) {
        if (row.Kind == TInfoRowKind::Category) continue;
        // Looked up by the row's Id, not by its place in the loop, so skipped categories do not
        // shift the texts.
        const std::string& text = texts[static_cast<std::size_t>(row.Id)];
        block += "  ";
        block += row.Caption;
        block += ':';
        // Lines the texts up in one column: with a width of 12, a caption of 5 gets 8 blanks after
        // its colon and the widest gets 1. The subtraction cannot go below zero, as width is the
        // maximum over these same rows. An empty text adds nothing, which leaves no blanks at the
        // line's end.
        if (!text.empty()) block.append(width - row.Caption.size() + 1, ' ') += output.Shown(text);
        block += '\n';
    }
    return block + "\n";
}

std::string InfoJsonLine(const TFileAnalysis& file, const TTagEncoding& encoding) {
    const TAudioFileInfo& info = file.Info;
    // Members are written as they are added, so the order of the calls below is the order in the
    // line.
    TJsonLine line;
    line.String("FileName", info.FileName)
        .Integer("Result", file.Result)
        .Bool("IsValid", IsValidInfo(info))
        .Integer("HeaderPosition", file.HeaderPosition)
        .Bool("HasTag", IsTagged(info))
        .String("Title", encoding.Decode(TitleOf(info)))
        .String("Artist", encoding.Decode(ArtistOf(info)))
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
    // A missing date is written as null rather than left out, so the key is there in each record.
    if (const std::optional<std::string> date = FileDateText(info))
        line.String("FileDate", *date);
    else
        line.Null("FileDate");
    // File names and labels are bytes; a name that is not UTF-8 shows
    // U+FFFD where it breaks, rather than failing the line.
    line.Integer("FileAttr", info.FileAttr).String("VolumeLabel", info.VolumeLabel.View());
    // A file that was read but holds no audio says why, as the error line
    // of a file that could not be read does.
    if (!file.Usable()) line.String("Error", file.Outcome.Text());
    return line.Finish();
}

std::string InfoErrorJsonLine(const std::string& fileName, const std::string& error) {
    // The temporary writer lives until the end of this full expression, and Finish returns the
    // text by value, so nothing refers to the writer afterwards.
    return TJsonLine().String("FileName", fileName).String("Error", error).Finish();
}

bool AnalysisReadTheFile(const TFileAnalysis& file) {
    // The listed kinds are those where the bytes were read, with or without audio found. A kind
    // not listed counts as unread, so a new one gets the short JSON line until it is added here.
    switch (file.Outcome.Kind) {
    case TOutcomeKind::Done:
    case TOutcomeKind::TooShort:
    case TOutcomeKind::NoFramePair:
    case TOutcomeKind::CutShort:
    case TOutcomeKind::NoFrameCount:
        return true;
    default:
        return false;
    }
}

std::string InfoTemplateText(const TFileAnalysis& file, const std::string& templ,
                             const TFormatSettings& format, const TTagEncoding& encoding,
                             const TDataOutput& output) {
    TMacroEnvironment env{format, {}};
    // Only a pointer is kept, which is enough because the environment does not outlive this call.
    env.TagEncoding = &encoding;
    TExpandOptions options;
    // The escape is handed to the expansion instead of being applied to its result, because the
    // template's own characters must stay as written.
    options.ShowEscape = output.ValueEscape();
    return MacroDefinitions().Expand(templ, &file.Info, 0, env, options);
}

TFileOutcome InfoFile(const TFileItem& item, const TInfoSettings& settings,
                      const TFormatSettings& format, const TTagEncoding& encoding) {
    TFileOutcome outcome;
    if (!item.Error.empty()) {
        // Not found or no regular file when the paths were listed.
        outcome.Error = item.Error;
        // Only JSON gives a line for such a file; in the other styles Output stays empty. The name
        // is made a full path, through the shared facts when the run has them.
        if (settings.Style == TInfoStyle::Json)
            outcome.Output = InfoErrorJsonLine(settings.Facts ? settings.Facts->FullPath(item.Path)
                                                              : FullPath(item.Path),
                                               item.Error);
        return outcome;
    }
    TAnalysisOptions analysis;
    analysis.Precision = settings.Precision;
    // May be null, as in the default settings.
    analysis.SharedFacts = settings.Facts;
    // The list found a regular file there (or says why not).
    analysis.ExpectRegularFile = item.Error.empty();
    // The ID3v2 texts are read only for a template that asks for them.
    const TFileAnalysis file = settings.Style == TInfoStyle::Template && settings.ReadId3v2
                                   ? AnalyseWithId3v2Texts(item.Path, analysis)
                                   : AnalyseFile(item.Path, analysis);
    const bool usable = file.Usable();

    // Set before the style is looked at, so a failure is told in the same way for rows, JSON and
    // templates.
    outcome.Error = file.Outcome.Text();
    if (settings.Style == TInfoStyle::Json) {
        // A file that was read but ended as TooShort still gets the full record, with its reason
        // added by InfoJsonLine; one that could not be opened gets only its name and the reason.
        outcome.Output = AnalysisReadTheFile(file)
                             ? InfoJsonLine(file, encoding)
                             : InfoErrorJsonLine(file.Info.FileName, outcome.Error);
    } else if (usable && settings.Style == TInfoStyle::Rows) {
        outcome.Output = InfoRowsBlock(item.Path, file, format, encoding, settings.Output);
    } else if (usable) {
        outcome.Output =
            InfoTemplateText(file, settings.Template, format, encoding, settings.Output);
    }
    // An unusable file in rows or template style arrives here with no Output, and Error alone
    // speaks for it.
    return outcome;
}

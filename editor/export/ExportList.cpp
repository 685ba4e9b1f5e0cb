/*
 * Gives the list macros of an export template their text and adds up the totals they show. A
 * macro's routine turns its context back into the TExportScope being expanded, then reads the
 * list, group or entry that scope points at. The totals share one set of formatting functions,
 * which two templates bind either to the whole list's sums or to the current group's. ListValues
 * ties the routines to long names, and the macro definitions are built from the catalogue by
 * looking up its list rows there. The routines only read, so sums and numbers must be filled in
 * before a section is expanded.
 */
#include "editor/export/ExportList.h"

#include "analysis/MacroCatalogue.h"
#include "editor/export/ExportTotals.h"

#include <array>

namespace {

// Undoes the cast made by TExportScope::Context(), so the context must come from there and its
// scope must still be alive.
const TExportScope& ScopeOf(TMacroContext context) {
    return *reinterpret_cast<const TExportScope*>(context);
}

// Totals in the forms of the per-file macros they add up.
using TSumsText = std::string (*)(const TExportSums& sums, const TFormatSettings& formats);

// The settings go unused here, but the signature has to match TSumsText for the function to be a
// template argument of OfList and OfGroup.
std::string Files(const TExportSums& s, const TFormatSettings&) {
    return std::to_string(s.Files);
}
std::string FilesGrouped(const TExportSums& s, const TFormatSettings& f) {
    return GroupedText(s.Files, f);
}
std::string Seconds(const TExportSums& s, const TFormatSettings&) {
    return std::to_string(s.Seconds);
}
std::string SecondsGrouped(const TExportSums& s, const TFormatSettings& f) {
    return GroupedText(s.Seconds, f);
}
// Converts the summed seconds once: two files of 90 seconds are formatted from 180, not from two
// separately converted lengths. The flag chooses between the plain and the grouped form.
std::string Minutes(const TExportSums& s, const TFormatSettings& f) {
    return MinutesText(s.Seconds, false, f);
}
std::string MinutesGrouped(const TExportSums& s, const TFormatSettings& f) {
    return MinutesText(s.Seconds, true, f);
}
std::string Clock(const TExportSums& s, const TFormatSettings& f) {
    return HoursMinutesSecondsText(s.Seconds, f);
}
std::string Bytes(const TExportSums& s, const TFormatSettings&) {
    return std::to_string(s.Bytes);
}
std::string BytesGrouped(const TExportSums& s, const TFormatSettings& f) {
    return GroupedText(s.Bytes, f);
}
std::string KiloBytes(const TExportSums& s, const TFormatSettings&) {
    return KiloBytesText(s.Bytes);
}
std::string KiloBytesGrouped(const TExportSums& s, const TFormatSettings& f) {
    return KiloBytesGroupedText(s.Bytes, f);
}
std::string MegaBytes(const TExportSums& s, const TFormatSettings& f) {
    return MegaBytesText(s.Bytes, f);
}

// Binding the formatting function at compile time leaves a plain function that takes just the
// context, as ListValues needs. The scope's List and Formats must both be set.
template <TSumsText Text> std::string OfList(TMacroContext context) {
    const TExportScope& scope = ScopeOf(context);
    return Text(scope.List->Sums, *scope.Formats);
}

// Without a group the text is empty. The test has to come before the indexing, since None is the
// largest std::size_t and no real index.
template <TSumsText Text> std::string OfGroup(TMacroContext context) {
    const TExportScope& scope = ScopeOf(context);
    if (scope.Group == TExportScope::None) return {};
    return Text(scope.List->Groups[scope.Group].Sums, *scope.Formats);
}

std::string FilePathRelative(TMacroContext context) {
    const TExportScope& scope = ScopeOf(context);
    if (scope.Entry == TExportScope::None) return {};
    return scope.List->Entries[scope.Entry].FolderRelative;
}
// Numbers the file in the whole list, across groups: entry 0 gives "1".
std::string FileNo(TMacroContext context) {
    const TExportScope& scope = ScopeOf(context);
    return scope.Entry == TExportScope::None ? std::string() : std::to_string(scope.Entry + 1);
}
std::string GroupNo(TMacroContext context) {
    const TExportScope& scope = ScopeOf(context);
    return scope.Group == TExportScope::None ? std::string() : std::to_string(scope.Group + 1);
}
// NumberInGroup already counts from 1, so nothing is added here, unlike in FileNo.
std::string GroupFileNo(TMacroContext context) {
    const TExportScope& scope = ScopeOf(context);
    if (scope.Entry == TExportScope::None) return {};
    return std::to_string(scope.List->Entries[scope.Entry].NumberInGroup);
}
std::string ArtistCount(TMacroContext context) {
    return std::to_string(ScopeOf(context).List->Artists);
}
std::string GroupCount(TMacroContext context) {
    return std::to_string(ScopeOf(context).List->Groups.size());
}
std::string OutputDoc(TMacroContext context) {
    return ScopeOf(context).List->OutputDoc;
}
std::string OutputPath(TMacroContext context) {
    return ScopeOf(context).List->OutputPath;
}
std::string TemplateName(TMacroContext context) {
    return ScopeOf(context).List->TemplateName;
}

// The value of each list macro, by the catalogue's long name (row 79 shares
// its short name with row 78).
struct TListValue {
    std::string_view LongName;
    TListValueProc Proc;
};

// The size must match the rows: with a larger size the spare elements would have an empty name and
// a null Proc.
constexpr std::array<TListValue, 33> ListValues = {{
    {"FilePathRelative", FilePathRelative},
    {"No", FileNo},
    {"FileCount", OfList<Files>},
    {"FileCountComma", OfList<FilesGrouped>},
    {"GroupNo", GroupNo},
    {"GroupFileNo", GroupFileNo},
    {"GroupFileCount", OfGroup<Files>},
    {"GroupFileCountComma", OfGroup<FilesGrouped>},
    {"ArtistCount", ArtistCount},
    {"GroupCount", GroupCount},
    {"GroupDuration", OfGroup<Seconds>},
    {"GroupDurationComma", OfGroup<SecondsGrouped>},
    {"GroupDurationMinutes", OfGroup<Minutes>},
    {"GroupDurationMinutesComma", OfGroup<MinutesGrouped>},
    {"GroupDurationForm", OfGroup<Clock>},
    {"GroupLength", OfGroup<Bytes>},
    {"GroupLengthComma", OfGroup<BytesGrouped>},
    {"GroupLengthKB", OfGroup<KiloBytes>},
    {"GroupLengthKBComma", OfGroup<KiloBytesGrouped>},
    {"GroupLengthMB", OfGroup<MegaBytes>},
    {"DurationSum", OfList<Seconds>},
    {"DurationSumComma", OfList<SecondsGrouped>},
    {"DurationSumMinutes", OfList<Minutes>},
    {"DurationSumMinutesComma", OfList<MinutesGrouped>},
    {"DurationSumForm", OfList<Clock>},
    {"LengthSum", OfList<Bytes>},
    {"LengthSumComma", OfList<BytesGrouped>},
    {"LengthKBSum", OfList<KiloBytes>},
    {"LengthKBSumComma", OfList<KiloBytesGrouped>},
    {"LengthMBSum", OfList<MegaBytes>},
    {"OutputDoc", OutputDoc},
    {"OutputPath", OutputPath},
    {"TemplateName", TemplateName},
}};

// A name that is not in ListValues gives a value-initialized TValueProc and no error, so a new
// list row in the catalogue needs a row there too.
TValueProc ListValueOf(std::string_view longName) {
    for (const TListValue& value : ListValues)
        if (value.LongName == longName) return value.Proc;
    return {};
}

} // namespace

// The sums are 64 bits wide because byte totals outgrow 32 bits: 1000 files of 5000000 bytes make
// 5000000000.
void TExportSums::Add(const TAudioFileInfo& info) {
    ++Files;
    Seconds += info.Duration;
    Bytes += info.FileLength;
}

const TMacroDefinitions& ExportMacroDefinitions() {
    // A local static is initialized by one thread while others that arrive wait, so callers need
    // no lock of their own.
    static const TMacroDefinitions list = [] {
        TMacroDefinitions definitions;
        for (const TMacroRow& row : MacroCatalogue()) {
            // Only list rows take their routine from this file; the other kinds keep the one the
            // catalogue gives them.
            const TValueProc proc = row.Kind == mkList ? ListValueOf(row.LongName) : row.ValueProc;
            definitions.AddMacro(row.ShortName, row.LongName, row.Width, row.Align, row.CaseMode,
                                 row.Description, row.Group, row.Kind, proc, row.Definition);
        }
        return definitions;
    }();
    return list;
}

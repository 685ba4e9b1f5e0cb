/*
 * Builds the inspector's rows from the analysis library's table and words their values for the
 * screen. AllInspectorRows walks InfoRows, lets MakeInspectorRow turn each entry into a grid row
 * and puts the ID3v2 rows in after the comment. UsualInfoValues runs sample numbers through the
 * library's formatters to get texts for measuring.
 */
#include "window/inspector/InspectorRows.h"

#include "analysis/DateTime.h"
#include "analysis/TagBlock.h"
#include "window/common/LibraryTexts.h"
#include "window/inspector/Id3v2Rows.h"

#include <QCoreApplication>

namespace {

TRowKind KindOf(TInfoRowKind kind) {
    switch (kind) {
    case TInfoRowKind::Category:
        return TRowKind::Category;
    case TInfoRowKind::Check:
        return TRowKind::Check;
    case TInfoRowKind::Pick:
        return TRowKind::Pick;
    case TInfoRowKind::Text:
        break;
    }
    // Reached by Text, and by a value outside the enumeration.
    return TRowKind::Text;
}

QString Latin1(std::string_view text) {
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QStringList GenrePickList() {
    QStringList entries{QString()};
    for (const char* name : GenreNames)
        entries << QString::fromLatin1(name);
    return entries;
}

TInspectorRow MakeInspectorRow(const TInfoRow& def) {
    TInspectorRow row;
    row.Name = Latin1(def.Name);
    row.Caption = LibraryText(def.Caption);
    row.Kind = KindOf(def.Kind);
    // Before the first file is shown there is nothing to edit.
    row.ReadOnly = def.ReadOnly || def.IsTag;
    // Any Pick row of the table gets the genre names, whatever its id.
    if (row.Kind == TRowKind::Pick) row.PickList = GenrePickList();
    return row;
}

std::vector<TInspectorRow> AllInspectorRows() {
    std::vector<TInspectorRow> rows;
    for (const TInfoRow& row : InfoRows) {
        rows.push_back(MakeInspectorRow(row));
        // InspectorIndex adds Id3v2CategoryRows to each id after the comment, so this place and
        // the number of rows added here must agree with it.
        if (row.Id == TInfoRowId::irComment)
            for (const TId3v2RowDef& def : Id3v2Rows)
                rows.push_back(MakeId3v2InspectorRow(def));
    }
    return rows;
}

QStringList UsualInfoValues(const TFormatSettings& format) {
    TDateTime date = 0;
    TryEncodeDateTime({2028, 12, 28, 20, 58, 58, 0}, date);
    // The largest number of eight digits.
    const std::int64_t size = 99999999;
    const std::string texts[] = {
        FormatDayMonthYearTime(date, format.TimeSeparator),
        FormatHoursMinutesSeconds(3599, format.TimeSeparator) + " (3599 sec)",
        FormatThousands(size, format.ThousandSeparator) + " (" +
            FormatMegabytes(size, format.DecimalSeparator) + " M)",
        "MPEG 2.5 Layer 3",
        "Single-Channel",
    };
    // As they are shown: in the user's language.
    QStringList values;
    for (const std::string& text : texts)
        values << LibraryText(text);
    return values;
}

QString ShownRowText(const TInfoRow& row, const std::string& text) {
    // A title that happens to match a phrase of the library must not be translated.
    return row.IsTag ? QString::fromStdString(text) : LibraryText(text);
}

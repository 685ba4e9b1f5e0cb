#pragma once

#include "analysis/InfoRows.h"
#include "window/inspector/InspectorModel.h"

#include <string>
#include <vector>

// The main window's inspector shows the rows of the analysis library's one
// table (InfoRows), in its order, and below the ID3v1 rows the category of
// the ID3v2 tag (Id3v2Rows.h); InspectorIndex says where a row of the table
// stands.

// The entries of the genre drop-down: an empty entry for no genre, then the
// name of every genre code in code order, so entry n + 1 is code n.
QStringList GenrePickList();

// The inspector row of a table row, caption translated (LibraryTexts.h). The tag rows start
// locked: they open for editing only while a file is shown.
TInspectorRow MakeInspectorRow(const TInfoRow& row);

// The longest texts the info rows usually show, in the given formats: the
// date of Modified, a duration under an hour, a file under 100 MB, the
// longest version and mode, as they are shown (translated). Digits stand
// for any digit (see WithWidestDigits). The inspector is made wide enough for these.
QStringList UsualInfoValues(const TFormatSettings& format);

// How a row's text, as the analysis library words it, reads in the
// inspector: a tag row's text as it stands (the user's own words), every
// other row's in the user's language.
QString ShownRowText(const TInfoRow& row, const std::string& text);

// The rows of the ID3v2 tag's category (Id3v2Rows.h), which stand between
// the ID3v1 rows and the MPEG facts.
inline constexpr int Id3v2CategoryRows = 11;

// The inspector index of a table row.
inline int InspectorIndex(TInfoRowId id) {
    const int index = static_cast<int>(id);
    return id > TInfoRowId::irComment ? index + Id3v2CategoryRows : index;
}

// Every row of the inspector in display order: the table's, with the ID3v2
// tag's category after the ID3v1 rows.
std::vector<TInspectorRow> AllInspectorRows();

#pragma once

#include "analysis/InfoRows.h"
#include "window/inspector/InspectorModel.h"

// The main window's inspector shows the rows of the analysis library's one
// table (InfoRows), in its order, so that the row index in the inspector is
// the row's TInfoRowId.

// The entries of the genre drop-down: an empty entry for no genre, then the
// name of every genre code in code order, so entry n + 1 is code n.
QStringList GenrePickList();

// The inspector row of a table row, caption translated. The tag rows start
// locked: they open for editing only while a file is shown.
TInspectorRow MakeInspectorRow(const TInfoRow& row);

// The longest texts the info rows usually show, in the given formats: the
// date of Modified, a duration under an hour, a file under 100 MB, the
// longest version and mode. Digits stand for any digit (see
// WithWidestDigits). The inspector is made wide enough for these.
QStringList UsualInfoValues(const TFormatSettings& format);

// The inspector index of a table row.
inline int InspectorIndex(TInfoRowId id) {
    return static_cast<int>(id);
}

#pragma once

#include "analysis/FormatSettings.h"
#include "analysis/TagFields.h"
#include "editor/tagpair/ShownId3v2.h"
#include "editor/tagpair/TagAgreement.h"
#include "window/inspector/InspectorModel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class TInspector;

// The inspector's category of the ID3v2 tag, below the ID3v1 rows: what the
// tag at the start of the file holds, read-only, each text beside the ID3v1
// row it may differ from. One table: the rows, their names and captions.

enum class TId3v2RowId : std::size_t {
    irID3v2Info,
    irV2Version,
    irV2Size,
    irV2Title,
    irV2Artist,
    irV2Album,
    irV2Year,
    irV2Track,
    irV2Genre,
    irV2Comment,
    irV2OtherFrames,
};
inline constexpr std::size_t Id3v2RowCount = 11;

struct TId3v2RowDef {
    TId3v2RowId Id;
    const char* Name;    // "irV2Title"
    const char* Caption; // untranslated, context "TfmMain"
    bool IsCategory;
    std::optional<TTagField> Field; // the ID3v1 field it is compared with
};

// In display order: Id3v2Rows[i].Id == TId3v2RowId(i).
extern const std::array<TId3v2RowDef, Id3v2RowCount> Id3v2Rows;

// The inspector row of a table row, caption translated; always read-only.
TInspectorRow MakeId3v2InspectorRow(const TId3v2RowDef& def);

// Where the category stands: right after the ID3v1 rows.
int Id3v2InspectorIndex(TId3v2RowId id);
// Whether an inspector row is one of the category's.
bool IsId3v2InspectorRow(int row);

// Writes the rows for what `shown` holds, and marks every text that differs
// from the ID3v1 rows as `comparison` says (the reason in its tool tip); a
// text the ID3v1 tag holds cut, in ASCII or not at all is not marked but
// says so in its tool tip. No repaint.
void WriteId3v2Rows(TInspector& inspector, const TShownId3v2& shown,
                    const TTagComparison& comparison, const TFormatSettings& format);

// The words for the other frames of a tag: "3 (2 × picture, lyrics)", and
// their ids for the tool tip.
QString OtherFramesText(const std::vector<TId3v2FrameCount>& frames);
QString OtherFramesHint(const std::vector<TId3v2FrameCount>& frames);

// What the ID3v2 row of a field says of its difference from the ID3v1 row;
// empty for a field without anything to say.
QString AgreementHint(const TFieldComparison& field);

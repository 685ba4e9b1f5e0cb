#pragma once

#include "analysis/TagFields.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

struct TFileTags;
struct TFolderEntry;

// The columns of the file list's report view: the file's own facts, then
// the tag columns that View › Tag Columns shows. The model, the view and
// the settings read this one table.

enum class TListColumn : int {
    Name,
    Size,
    Type,
    Modified,
    Title,
    Artist,
    Album,
    Year,
    Track,
    Genre,
    Duration,
    BitRate,
    ID3v2,
};

struct TListColumnDef {
    TListColumn Id;
    const char* Caption; // translated where it is shown, in the context of TFolderModel
    bool Tag;            // read from the file's tags; shown only with the tag columns
    bool Numeric;        // right-aligned
    int Width;           // the design width in pixels
};

inline constexpr TListColumnDef ListColumns[] = {
    {TListColumn::Name, QT_TRANSLATE_NOOP("TFolderModel", "Name"), false, false, 200},
    {TListColumn::Size, QT_TRANSLATE_NOOP("TFolderModel", "Size"), false, true, 80},
    {TListColumn::Type, QT_TRANSLATE_NOOP("TFolderModel", "Type"), false, false, 80},
    {TListColumn::Modified, QT_TRANSLATE_NOOP("TFolderModel", "Date Modified"), false, false, 130},
    {TListColumn::Title, QT_TRANSLATE_NOOP("TFolderModel", "Title"), true, false, 150},
    {TListColumn::Artist, QT_TRANSLATE_NOOP("TFolderModel", "Artist"), true, false, 120},
    {TListColumn::Album, QT_TRANSLATE_NOOP("TFolderModel", "Album"), true, false, 120},
    {TListColumn::Year, QT_TRANSLATE_NOOP("TFolderModel", "Year"), true, true, 45},
    {TListColumn::Track, QT_TRANSLATE_NOOP("TFolderModel", "Track"), true, true, 45},
    {TListColumn::Genre, QT_TRANSLATE_NOOP("TFolderModel", "Genre"), true, false, 90},
    {TListColumn::Duration, QT_TRANSLATE_NOOP("TFolderModel", "Duration"), true, true, 65},
    {TListColumn::BitRate, QT_TRANSLATE_NOOP("TFolderModel", "Bit Rate"), true, true, 70},
    {TListColumn::ID3v2, QT_TRANSLATE_NOOP("TFolderModel", "ID3v2"), true, true, 45},
};
inline constexpr int ListColumnCount = int(sizeof ListColumns / sizeof ListColumns[0]);
static_assert(int(TListColumn::ID3v2) == ListColumnCount - 1, "one row per column, in order");

inline const TListColumnDef& ListColumn(int column) {
    return ListColumns[column];
}

// The text of a cell. A tag column of a file whose tags are not read yet
// is empty; so is every tag column of a folder.
QString CellText(TListColumn column, const TFolderEntry& entry, const TFileTags* tags);

// The widest texts a column usually holds, for sizing it from the font: a
// size near a gigabyte, a date and time in every month, four-digit years;
// empty for columns whose texts vary without a bound (names, titles). A
// digit stands for any digit.
QStringList UsualCellTexts(TListColumn column);

// The ID3v1 field a tag column shows; none for the other columns.
std::optional<TTagField> FieldOfColumn(TListColumn column);

// What marks a file whose two tags disagree: "≠" after its ID3v2 version,
// and the cells of the fields they disagree in drawn in this colour (made
// readable on the view's palette by its delegate).
inline constexpr QChar DisagreementMark = QChar(0x2260);
QColor DisagreementColour();
// Whether a cell carries that colour: the ID3v2 column of a file whose tags
// disagree, and the column of a field they disagree in.
bool ShowsDisagreement(TListColumn column, const TFileTags& tags);
// The tool tip of a cell of a file whose two tags disagree: on the ID3v2
// column the fields they disagree in, on a field's column what the ID3v2
// tag holds there; empty elsewhere.
QString DisagreementTip(TListColumn column, const TFileTags& tags);

// The mark a file carries in the Title column once read: "not MPEG audio",
// "ends inside its first frames" (a file cut short), "no ID3v1 tag", or
// empty for a tagged audio file.
QString TagMark(const TFileTags& tags);

// The order of two entries by a column's values: < 0, 0 or > 0. Tag columns
// put tagged files first, then files without an ID3v1 tag, then those that
// are not MPEG audio, then those not read yet.
int CompareCells(TListColumn column, const TFolderEntry& a, const TFileTags* aTags,
                 const TFolderEntry& b, const TFileTags* bTags);

// Names in the order people expect: letters without regard to case, runs
// of digits by their value ("track 9" before "track 10"); names that differ
// only in case fall back to code order so the order is total.
int CompareNames(QStringView a, QStringView b);

// A key for sorting many names at once: two names' keys compare (code unit
// by code unit, a shorter key first when it begins the other) as
// CompareNames compares the names, but for the final fall-back to code
// order. Letters are folded; each run of digits becomes a length mark
// ('0' + its count of digits without leading zeros, at most '9', with the
// full count after a '9') and those digits.
QString NameSortKey(QStringView name);

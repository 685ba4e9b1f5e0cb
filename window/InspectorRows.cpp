/*
 * Defines the inspector's rows as a constant table and turns its entries into the rows the
 * inspector takes. Captions stay untranslated in the table; MakeInspectorRow translates them and
 * gives a Pick row its genre list.
 */
#include "InspectorRows.h"

#include "TagBlock.h"

#include <QCoreApplication>

// Only marks the text for the translation tools, since the table is built before a translator can
// be installed. The context must equal the one MakeInspectorRow passes to translate, or the
// captions stay untranslated.
#define TR(text) QT_TRANSLATE_NOOP("TfmMain", text)

// The category captions carry runs of blanks so that the notes in angle
// brackets line up under each other.
const std::array<TInspectorRowDef, 21> MainInspectorRows = {{
    {"irIDTagInfo", TR("ID3 Tag Info      <Updatable>"), TRowKind::Category, true},
    {"irTitle", TR("Title"), TRowKind::Text, true},
    {"irArtist", TR("Artist"), TRowKind::Text, true},
    {"irAlbum", TR("Album"), TRowKind::Text, true},
    {"irYear", TR("Year"), TRowKind::Text, true},
    {"irGenre", TR("Genre"), TRowKind::Pick, true},
    {"irTrack", TR("Track"), TRowKind::Text, true},
    {"irComment", TR("Comment"), TRowKind::Text, true},
    {"irMPEGInfo", TR("MPEG Info        <Read Only>"), TRowKind::Category, true},
    {"irSize", TR("Size"), TRowKind::Text, true},
    {"irModified", TR("Modified"), TRowKind::Text, true},
    {"irHeaderAt", TR("Header Offset"), TRowKind::Text, true},
    {"irDuration", TR("Duration"), TRowKind::Text, true},
    {"irVersion", TR("Version"), TRowKind::Text, true},
    {"irSampleRate", TR("Sample Rate"), TRowKind::Text, true},
    {"irBitRate", TR("Bit Rate"), TRowKind::Text, true},
    {"irMode", TR("Mode"), TRowKind::Text, true},
    {"irFrameSize", TR("Frame Size"), TRowKind::Text, true},
    {"irCopyrighted", TR("Copyrighted"), TRowKind::Check, true},
    {"irOriginal", TR("Original"), TRowKind::Check, true},
    {"irErrorProtection", TR("Error Protection"), TRowKind::Check, true},
}};

#undef TR

// Each name must match a Name in MainInspectorRows; here they are its entries 1 to 7.
const std::array<const char*, 7> TagRowNames = {"irTitle", "irArtist", "irAlbum",  "irYear",
                                                "irGenre", "irTrack",  "irComment"};

QStringList GenrePickList() {
    // The leading blank shifts the names by one: GenreNames[0] is entry 1 and GenreNames[12] is
    // entry 13.
    QStringList entries{QString()};
    for (const char* name : GenreNames)
        entries << QString::fromLatin1(name);
    return entries;
}

TInspectorRow MakeInspectorRow(const TInspectorRowDef& def) {
    TInspectorRow row;
    row.Name = QString::fromLatin1(def.Name);
    // The caption is fixed in the language installed at this moment; a later change of language
    // needs new rows.
    row.Caption = QCoreApplication::translate("TfmMain", def.Caption);
    row.Kind = def.Kind;
    row.ReadOnly = def.ReadOnly;
    // irGenre is the one Pick row in the table.
    if (def.Kind == TRowKind::Pick) row.PickList = GenrePickList();
    return row;
}

/*
 * Fills the inspector's ID3v2 rows from a tag that has been read and from its comparison with the
 * ID3v1 tag. One static table ties each row to its caption and, where there is one, the field it
 * is compared on. Row positions are worked out from the enum order, so the grid's rows must be
 * added in table order directly after the ID3v1 comment row. WriteId3v2Rows blanks every value
 * first, then writes as much as the reading state and the tag's error allow. Captions and frame
 * names stay untranslated in the tables and are looked up when used.
 */
#include "window/inspector/Id3v2Rows.h"

#include "analysis/InfoRows.h"
#include "editor/batch/Id3v2Fill.h"
#include "window/common/LibraryTexts.h"
#include "window/common/PluralCount.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"

#include <QCoreApplication>

namespace {

// Only marks a literal for translation extraction; the lookup happens later in Tr, which must use
// the same context or the text would stay untranslated.
#define TR(text) QT_TRANSLATE_NOOP("TfmMain", text)

using R = TId3v2RowId;
using F = TTagField;

QString Tr(const char* text) {
    return QCoreApplication::translate("TfmMain", text);
}

// The kinds of frames people know by name; any other goes by its id.
const struct {
    const char* Id;
    const char* Name;
} FrameNames[] = {
    {"APIC", TR("picture")},
    {"USLT", TR("lyrics")},
    {"SYLT", TR("synced lyrics")},
    {"COMM", TR("comment")},
    {"TXXX", TR("user text")},
    {"WXXX", TR("user link")},
    {"PRIV", TR("private data")},
    {"GEOB", TR("embedded object")},
    {"POPM", TR("rating")},
    {"PCNT", TR("play count")},
    {"UFID", TR("file identifier")},
    {"CHAP", TR("chapter")},
    {"CTOC", TR("table of contents")},
    {"RVA2", TR("volume adjustment")},
    {"MCDI", TR("CD identifier")},
};

// The match is exact and case-sensitive. An id not in the table comes back unchanged, so a frame
// of an unfamiliar kind still shows up.
QString FrameName(const std::string& id) {
    for (const auto& frame : FrameNames)
        if (id == frame.Id) return Tr(frame.Name);
    return QString::fromStdString(id);
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString Quoted(const std::string& text) {
    return QStringLiteral("\u201C%1\u201D").arg(Utf8(text));
}

// The genres as the tag holds them, each by its name where it gives a code.
QString GenresText(const std::vector<std::string>& values) {
    QStringList names;
    // Each value is converted by itself so that several genres stay apart. One whose name comes
    // out empty is dropped, leaving no stray separator: names A, empty and B give "A / B".
    for (const std::string& value : values)
        if (const std::string name = Id3v2GenreText({value}); !name.empty()) names << Utf8(name);
    return names.join(QStringLiteral(" / "));
}

QString FieldText(F field, const TId3v2Tag& tag) {
    switch (field) {
    case F::Title:
        return Utf8(tag.Title);
    case F::Artist:
        return Utf8(tag.Artist);
    case F::Album:
        return Utf8(tag.Album);
    case F::Year:
        // Year 0 means no year. The empty text lets WriteId3v2Rows put its placeholder there
        // instead of a zero.
        return tag.Year == 0 ? QString() : QString::number(tag.Year);
    case F::Track:
        return Utf8(tag.Track);
    case F::Genre:
        return GenresText(tag.Genres);
    case F::Comment:
        return Utf8(tag.Comment);
    }
    return {};
}

// Sets the warning and hint on every call, so a call with the defaults also clears whatever an
// earlier tag left on the row.
void Put(TInspector& inspector, R id, const QString& text, bool warning = false,
         const QString& hint = {}) {
    const int row = Id3v2InspectorIndex(id);
    inspector.SetText(row, text);
    inspector.SetWarning(row, warning, hint);
}

#undef TR

} // namespace

// clang-format off
const std::array<TId3v2RowDef, Id3v2RowCount> Id3v2Rows = {{
    // Padded as the other categories are, so that the notes line up.
    {R::irID3v2Info,     "irID3v2Info",     QT_TRANSLATE_NOOP("TfmMain", "ID3v2 Tag Info    <Read Only>"), true,  std::nullopt},
    {R::irV2Version,     "irV2Version",     QT_TRANSLATE_NOOP("TfmMain", "Version"),                       false, std::nullopt},
    {R::irV2Size,        "irV2Size",        QT_TRANSLATE_NOOP("TfmMain", "Size"),                          false, std::nullopt},
    {R::irV2Title,       "irV2Title",       QT_TRANSLATE_NOOP("TfmMain", "Title"),                         false, F::Title},
    {R::irV2Artist,      "irV2Artist",      QT_TRANSLATE_NOOP("TfmMain", "Artist"),                        false, F::Artist},
    {R::irV2Album,       "irV2Album",       QT_TRANSLATE_NOOP("TfmMain", "Album"),                         false, F::Album},
    {R::irV2Year,        "irV2Year",        QT_TRANSLATE_NOOP("TfmMain", "Year"),                          false, F::Year},
    {R::irV2Track,       "irV2Track",       QT_TRANSLATE_NOOP("TfmMain", "Track"),                         false, F::Track},
    {R::irV2Genre,       "irV2Genre",       QT_TRANSLATE_NOOP("TfmMain", "Genre"),                         false, F::Genre},
    {R::irV2Comment,     "irV2Comment",     QT_TRANSLATE_NOOP("TfmMain", "Comment"),                       false, F::Comment},
    {R::irV2OtherFrames, "irV2OtherFrames", QT_TRANSLATE_NOOP("TfmMain", "Other Frames"),                  false, std::nullopt},
}};
// clang-format on

static_assert(Id3v2RowCount == Id3v2CategoryRows, "the inspector makes room for every row");

TInspectorRow MakeId3v2InspectorRow(const TId3v2RowDef& def) {
    TInspectorRow row;
    row.Name = QString::fromLatin1(def.Name);
    row.Caption = Tr(def.Caption);
    row.Kind = def.IsCategory ? TRowKind::Category : TRowKind::Text;
    row.ReadOnly = true;
    return row;
}

// The heading has enum value 0 and lands one row below the ID3v1 comment; irV2Title, with value 3,
// lands four rows below it.
int Id3v2InspectorIndex(TId3v2RowId id) {
    return InspectorIndex(TInfoRowId::irComment) + 1 + static_cast<int>(id);
}

// The range includes the heading and excludes its end: with the heading at row 20, rows 20 to 30
// belong and row 31 does not.
bool IsId3v2InspectorRow(int row) {
    const int first = Id3v2InspectorIndex(R::irID3v2Info);
    return row >= first && row < first + static_cast<int>(Id3v2RowCount);
}

// Sums the frames but lists each kind once, with a multiplier only above one: three COMM and one
// PCNT give "4 (3 × comment, play count)".
QString OtherFramesText(const std::vector<TId3v2FrameCount>& frames) {
    int total = 0;
    QStringList kinds;
    for (const TId3v2FrameCount& frame : frames) {
        total += frame.Count;
        kinds << (frame.Count > 1
                      ? QStringLiteral("%1 \u00D7 %2").arg(frame.Count).arg(FrameName(frame.Id))
                      : FrameName(frame.Id));
    }
    // Without this an empty list would read "0 ()".
    if (total == 0) return QStringLiteral("0");
    return QStringLiteral("%1 (%2)").arg(total).arg(kinds.join(QStringLiteral(", ")));
}

QString OtherFramesHint(const std::vector<TId3v2FrameCount>& frames) {
    QStringList lines;
    for (const TId3v2FrameCount& frame : frames)
        lines << QStringLiteral("%1 \u00D7 %2: %3")
                     .arg(frame.Count)
                     .arg(Utf8(frame.Id), FrameName(frame.Id));
    return lines.join(QLatin1Char('\n'));
}

// The switch picks the sentence from the agreement alone; the reason is used only where the ID3v1
// tag is unable to hold the value.
QString AgreementHint(const TFieldComparison& field) {
    using A = TFieldAgreement;
    const QString reason = LibraryText(field.Reason);
    switch (field.Agreement) {
    case A::Same:
        return {};
    case A::Cut:
        // The number goes in before the tag's text, so a "%1" inside that text is not taken for a
        // placeholder.
        return QCoreApplication::translate("TfmMain", "The ID3v1 tag holds its first %1 bytes: %2.")
            .arg(field.Bytes)
            .arg(Quoted(field.Held));
    case A::Transliterated:
        return QCoreApplication::translate("TfmMain", "The ID3v1 tag holds it in ASCII: %1.")
            .arg(Quoted(field.Held));
    case A::Unheld:
        return QCoreApplication::translate("TfmMain", "The ID3v1 tag cannot hold it: %1.")
            .arg(reason);
    case A::Differs:
        return QCoreApplication::translate("TfmMain", "Differs from the ID3v1 tag, which says %1.")
            .arg(Quoted(field.Id3v1));
    case A::OnlyId3v1:
        return QCoreApplication::translate("TfmMain",
                                           "The ID3v2 tag has none; the ID3v1 tag says %1.")
            .arg(Quoted(field.Id3v1));
    case A::OnlyId3v2:
        return QCoreApplication::translate("TfmMain", "The ID3v1 tag has none.");
    case A::Unholdable:
        // The two-argument form of arg fills both places in one pass, so a "%2" within the ID3v1
        // text stays as it is.
        return QCoreApplication::translate(
                   "TfmMain", "Differs from the ID3v1 tag, which says %1; it cannot hold this: %2.")
            .arg(Quoted(field.Id3v1), reason);
    }
    return {};
}

void WriteId3v2Rows(TInspector& inspector, const TShownId3v2& shown,
                    const TTagComparison& comparison, const TFormatSettings& format) {
    // The early returns below rely on this: rows they don't write must not keep the previous
    // file's texts, marks or hints.
    for (const TId3v2RowDef& def : Id3v2Rows)
        if (!def.IsCategory) Put(inspector, def.Id, QString());
    switch (shown.State()) {
    case TShownId3v2::TState::None:
        return;
    case TShownId3v2::TState::Reading:
        Put(inspector, R::irV2Version, QCoreApplication::translate("TfmMain", "reading\u2026"));
        return;
    case TShownId3v2::TState::Read:
        break;
    }
    const TId3v2Tag& tag = shown.Tag();
    const QString error = LibraryText(tag.Error);
    // With no tag, the error tells two cases apart: empty means the file was read and has none,
    // otherwise the file itself could not be read.
    if (!tag.HasTag) {
        if (error.isEmpty())
            Put(inspector, R::irV2Version, QCoreApplication::translate("TfmMain", "none"));
        else
            Put(inspector, R::irV2Version, QCoreApplication::translate("TfmMain", "unreadable"),
                true,
                QCoreApplication::translate("TfmMain", "The file cannot be read: %1.").arg(error));
        return;
    }
    const QString version = QStringLiteral("2.%1").arg(tag.Version);
    // A tag is there but its content was not read, so only the version is shown, marked, and the
    // remaining rows stay blank.
    if (!error.isEmpty()) {
        Put(inspector, R::irV2Version, version, true,
            QCoreApplication::translate("TfmMain", "The tag is not read: %1.").arg(error));
        return;
    }
    Put(inspector, R::irV2Version, version);
    // Counted apart: Qt 6.4's lupdate loops on a call among translate()'s
    // arguments.
    const int sizeCount = PluralCount(static_cast<qint64>(tag.Size));
    // sizeCount only selects the plural form; the number shown is the full size, put in through %1
    // with the user's thousand separator.
    Put(inspector, R::irV2Size,
        QCoreApplication::translate("TfmMain", "%1 byte(s)", nullptr, sizeCount)
            .arg(QString::fromStdString(
                FormatThousands(static_cast<std::int64_t>(tag.Size), format.ThousandSeparator))));
    for (const TId3v2RowDef& def : Id3v2Rows) {
        // The heading, version, size and other frames have no ID3v1 counterpart to compare with.
        if (!def.Field) continue;
        const TFieldComparison& field = At(comparison.Fields, *def.Field);
        QString text = FieldText(*def.Field, tag);
        // A mark on an empty value would not show.
        if (field.Differs() && text.isEmpty())
            text = QCoreApplication::translate("TfmMain", "(none)");
        // The hint is passed even when the row is not marked, which is how a text that was merely
        // cut or transliterated explains itself without a warning colour.
        Put(inspector, def.Id, text, field.Differs(), AgreementHint(field));
    }
    // Never marked, as these frames are not compared; the tool tip adds the raw ids that the
    // friendly names hide.
    Put(inspector, R::irV2OtherFrames, OtherFramesText(tag.OtherFrames), false,
        OtherFramesHint(tag.OtherFrames));
}

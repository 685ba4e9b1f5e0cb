/*
 * Produces the texts, marks, tool tips and sort order of the file list's cells from an entry and
 * its tags, keeping no state of its own. CellText and CompareCells deal with the file's own facts
 * directly and pass the tag columns on to TagText, or to TagRank and then CompareTagValues. The
 * natural order of names exists twice, pairwise in CompareNames and as a precomputed key in
 * NameSortKey; a change to folding or to the treatment of digits must reach both, or the two sort
 * differently.
 */
#include "window/shell/ListColumns.h"

#include "window/common/LibraryTexts.h"
#include "window/shell/FileTags.h"
#include "window/shell/FolderEntry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

// ASCII digits only, unlike QChar::isDigit, which accepts those of other scripts; the length marks
// and digit comparisons below count on codes '0' to '9'.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Case folding; ASCII, by far the most common in names, without a call.
char32_t Folded(QChar c) {
    // Works on one UTF-16 unit, so a letter stored as a surrogate pair stays unfolded, in
    // CompareNames and NameSortKey alike.
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    return QChar::toCaseFolded(char32_t(u));
}

template <class T> int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// 0 tagged audio, 1 audio without an ID3v1 tag (for the ID3v1 columns),
// 2 not audio, 3 not read.
int TagRank(TListColumn column, const TFileTags* tags) {
    if (tags == nullptr) return 3;
    if (!tags->Audio) return 2;
    // These three columns do not depend on the ID3v1 tag: an audio file without one ranks 1 under
    // Title but 0 under Duration, where its seconds still sort it.
    const bool fromID3v1 = column != TListColumn::Duration && column != TListColumn::BitRate &&
                           column != TListColumn::ID3v2;
    return fromID3v1 && !tags->HasTag ? 1 : 0;
}

// Called only when both files have rank 0 for the column. Year goes through CompareNames, which
// reads digits by value, so "998" comes before "2001"; Track uses the parsed number, not the text
// shown.
int CompareTagValues(TListColumn column, const TFileTags& a, const TFileTags& b) {
    switch (column) {
    case TListColumn::Title:
        return CompareNames(a.Title, b.Title);
    case TListColumn::Artist:
        return CompareNames(a.Artist, b.Artist);
    case TListColumn::Album:
        return CompareNames(a.Album, b.Album);
    case TListColumn::Year:
        return CompareNames(a.Year, b.Year);
    case TListColumn::Track:
        return Compare(a.TrackNumber, b.TrackNumber);
    case TListColumn::Genre:
        return CompareNames(a.Genre, b.Genre);
    case TListColumn::Duration:
        return Compare(a.Seconds, b.Seconds);
    case TListColumn::BitRate:
        return Compare(a.Kbps, b.Kbps);
    case TListColumn::ID3v2:
        return Compare(a.ID3v2, b.ID3v2);
    default:
        return 0;
    }
}

QString TagText(TListColumn column, const TFileTags& tags) {
    switch (column) {
    case TListColumn::Title:
        // The Title cell doubles as the place for the file's mark, so TagMark is asked only when
        // there is no ID3v1 title to show.
        return tags.HasTag ? tags.Title : TagMark(tags);
    case TListColumn::Artist:
        return tags.Artist;
    case TListColumn::Album:
        return tags.Album;
    case TListColumn::Year:
        return tags.Year;
    case TListColumn::Track:
        return tags.Track;
    case TListColumn::Genre:
        return tags.Genre;
    case TListColumn::Duration:
        return tags.Duration;
    case TListColumn::BitRate:
        // "128 kbps" as the inspector words it, in the user's language.
        return LibraryText(tags.BitRate);
    case TListColumn::ID3v2:
        return TagsDisagree(&tags) ? tags.ID3v2Text() + QLatin1Char(' ') + DisagreementMark
                                   : tags.ID3v2Text();
    default:
        return QString();
    }
}

QString FieldCaption(TTagField field) {
    // Searches FieldOfColumn backwards; a column without a field yields nullopt, which equals no
    // field and is passed over.
    for (const TListColumnDef& column : ListColumns)
        if (FieldOfColumn(column.Id) == field)
            return QCoreApplication::translate("TFolderModel", column.Caption);
    // The comment has no column of its own.
    return QCoreApplication::translate("TShellList", "Comment");
}

} // namespace

// The one mapping between columns and fields: cell colouring, tool tips and FieldCaption all
// follow it, so a new field column needs its case here.
std::optional<TTagField> FieldOfColumn(TListColumn column) {
    switch (column) {
    case TListColumn::Title:
        return TTagField::Title;
    case TListColumn::Artist:
        return TTagField::Artist;
    case TListColumn::Album:
        return TTagField::Album;
    case TListColumn::Year:
        return TTagField::Year;
    case TListColumn::Track:
        return TTagField::Track;
    case TListColumn::Genre:
        return TTagField::Genre;
    default:
        return std::nullopt;
    }
}

QColor DisagreementColour() {
    // The inspector's warning red, so that a difference looks alike in both.
    return QColor(192, 0, 0);
}

bool ShowsDisagreement(TListColumn column, const TFileTags& tags) {
    if (!TagsDisagree(&tags)) return false;
    if (column == TListColumn::ID3v2) return true;
    const std::optional<TTagField> field = FieldOfColumn(column);
    // DifferenceIn gives a null pointer when the two tags agree in this field, and the cell then
    // keeps its usual colour.
    return field && DifferenceIn(tags, *field);
}

QString DisagreementTip(TListColumn column, const TFileTags& tags) {
    if (!TagsDisagree(&tags)) return QString();
    if (column == TListColumn::ID3v2) {
        QStringList fields;
        for (const TTagDifference& difference : tags.Differences)
            fields << FieldCaption(difference.Field);
        return QCoreApplication::translate("TShellList", "The ID3v2 tag differs from the ID3v1 "
                                                         "tag in: %1.")
            .arg(fields.join(QStringLiteral(", ")));
    }
    const std::optional<TTagField> field = FieldOfColumn(column);
    const TTagDifference* difference = field ? DifferenceIn(tags, *field) : nullptr;
    if (!difference) return QString();
    // A field missing from the ID3v2 tag gets its own sentence, as the other one would quote an
    // empty text.
    if (difference->Id3v2.isEmpty())
        return QCoreApplication::translate("TShellList", "The ID3v2 tag has none.");
    return QCoreApplication::translate("TShellList", "The ID3v2 tag says \u201C%1\u201D.")
        .arg(difference->Id3v2);
}

QString TagMark(const TFileTags& tags) {
    // The first test that holds decides: a file cut short is called that even when Audio is false
    // as well.
    if (tags.CutShort)
        return QCoreApplication::translate("TShellList", "ends inside its first frames");
    if (!tags.Audio) return QCoreApplication::translate("TShellList", "not MPEG audio");
    if (!tags.HasTag) return QCoreApplication::translate("TShellList", "no ID3v1 tag");
    return QString();
}

QStringList UsualCellTexts(TListColumn column) {
    const QLocale locale = QLocale::system();
    QStringList texts;
    switch (column) {
    case TListColumn::Size:
        // Just below a unit's limit the number has the most digits: in an English locale these
        // give about "953.67 MiB" and "976.56 KiB", covering two unit names.
        texts << locale.formattedDataSize(999999999) << locale.formattedDataSize(999999);
        break;
    // Day 28 exists in every month, so all twelve dates are valid.
    case TListColumn::Modified:
        // A format that names the month is as wide as its longest name.
        for (int month = 1; month <= 12; ++month)
            texts << locale.toString(QDateTime(QDate(2028, month, 28), QTime(20, 58, 58)),
                                     QLocale::ShortFormat);
        break;
    case TListColumn::Year:
        texts << QStringLiteral("2000");
        break;
    case TListColumn::Track:
        texts << QStringLiteral("99");
        break;
    case TListColumn::Duration:
        texts << QStringLiteral("00:00:00");
        break;
    case TListColumn::BitRate:
        // Passed through LibraryText as the real cells are, so the measured words are the
        // translated ones.
        texts << LibraryText(QStringLiteral("320 kbps")) << LibraryText(QStringLiteral("VBR"));
        break;
    case TListColumn::ID3v2:
        texts << QStringLiteral("2.4 ") + DisagreementMark;
        break;
    default:
        break;
    }
    return texts;
}

QString CellText(TListColumn column, const TFolderEntry& entry, const TFileTags* tags) {
    switch (column) {
    case TListColumn::Name:
        return entry.Shown;
    case TListColumn::Size:
        return entry.Folder ? QString() : QLocale::system().formattedDataSize(entry.Size);
    case TListColumn::Type:
        return entry.Type;
    case TListColumn::Modified:
        // Modified counts nanoseconds and Qt wants milliseconds: 1700000000123456789 becomes
        // 1700000000123. CompareCells uses the undivided value, so files showing the same minute
        // still sort by time.
        return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(entry.Modified / 1000000),
                                          QLocale::ShortFormat);
    default:
        return entry.Folder || tags == nullptr ? QString() : TagText(column, *tags);
    }
}

int CompareCells(TListColumn column, const TFolderEntry& a, const TFileTags* aTags,
                 const TFolderEntry& b, const TFileTags* bTags) {
    switch (column) {
    case TListColumn::Name:
        return CompareNames(a.Shown, b.Shown);
    case TListColumn::Size:
        return Compare(a.Size, b.Size);
    case TListColumn::Type:
        return CompareNames(a.Type, b.Type);
    case TListColumn::Modified:
        return Compare(a.Modified, b.Modified);
    default:
        break;
    }
    const int aRank = TagRank(column, aTags);
    const int bRank = TagRank(column, bTags);
    // Unequal ranks decide at once, and equal ranks other than 0 make the files equal, as they
    // have no values to compare. Only rank 0 on both sides goes on, which also guarantees that
    // neither tag pointer is null below.
    if (aRank != bRank || aRank != 0) return Compare(aRank, bRank);
    return CompareTagValues(column, *aTags, *bTags);
}

// "track 9" becomes "track 19" and "track 10" becomes "track 210", so the marks '1' and '2' settle
// the order before any digit is compared. "007" and "7" both give "17"; a caller needing a total
// order must break such ties itself.
QString NameSortKey(QStringView name) {
    QString key;
    key.reserve(name.size() + 2);
    for (qsizetype i = 0; i < name.size();) {
        if (!IsDigit(name[i])) {
            key += QChar(char16_t(Folded(name[i])));
            ++i;
            continue;
        }
        // Leading zeros are left out of the count and the key; a run of zeros alone has no digits
        // left and becomes the single mark '0'.
        qsizetype start = i;
        while (start < name.size() && name[start] == QLatin1Char('0'))
            ++start;
        qsizetype end = start;
        while (end < name.size() && IsDigit(name[end]))
            ++end;
        // Every mark lies among the digits' codes, so against any other
        // character it compares as a digit does.
        const qsizetype digits = end - start;
        key += QChar(char16_t(u'0' + std::min<qsizetype>(digits, 9)));
        // From nine digits on the mark is '9' for all, so the count follows as one code unit: nine
        // digits give U+0009, which sorts before U+000A for ten.
        if (digits >= 9) key += QChar(char16_t(std::min<qsizetype>(digits, 0xFFFF)));
        key += name.mid(start, digits);
        i = end;
    }
    return key;
}

int CompareNames(QStringView a, QStringView b) {
    // What both begin with alike compares equal; only a run of digits that
    // the difference falls into must be read from its start.
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype same = 0;
    while (same < shorter && a[same] == b[same])
        ++same;
    // Needed for zeros inside a number: "a101" and "a11" share "a1", and the rests "01" and "1"
    // would count as equal. Stepping back to the first digit compares 101 with 11.
    while (same > 0 && IsDigit(a[same - 1]))
        --same;
    qsizetype i = same, j = same;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Whole numbers: fewer significant digits is smaller, then digit
            // by digit; leading zeros do not count.
            qsizetype aStart = i, bStart = j;
            while (aStart < a.size() && a[aStart] == QLatin1Char('0'))
                ++aStart;
            while (bStart < b.size() && b[bStart] == QLatin1Char('0'))
                ++bStart;
            qsizetype aEnd = aStart, bEnd = bStart;
            while (aEnd < a.size() && IsDigit(a[aEnd]))
                ++aEnd;
            while (bEnd < b.size() && IsDigit(b[bEnd]))
                ++bEnd;
            // The numbers are never converted, so a run of any length compares without overflow:
            // "010" has two significant digits and follows "9" with one.
            if (aEnd - aStart != bEnd - bStart) return aEnd - aStart < bEnd - bStart ? -1 : 1;
            for (qsizetype k = 0; k < aEnd - aStart; ++k)
                if (a[aStart + k] != b[bStart + k]) return a[aStart + k] < b[bStart + k] ? -1 : 1;
            // Equal values may differ in length, as "007" and "7" do, so each side moves on by its
            // own run.
            i = aEnd;
            j = bEnd;
            continue;
        }
        const char32_t x = Folded(a[i]);
        const char32_t y = Folded(b[j]);
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // At most one name has something left here, and the one that goes on comes later.
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    // Only case or leading zeros can still differ: "Abc" comes before "abc" and "007" before "7".
    // The result is 0 for identical names alone.
    return Compare(a.compare(b), 0);
}

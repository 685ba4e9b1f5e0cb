/*
 * Decides whether one folder entry passes the list's filter. FilterVerdict applies the quick
 * filter first, picked by index from the QuickFilters table, and then the text, which is tried on
 * the name before the tag columns. A step that cannot be decided without tags answers Waiting, and
 * the same call with the tags gives the final verdict.
 */
#include "window/shell/ListFilter.h"

#include "window/shell/FileTags.h"
#include "window/shell/FolderEntry.h"
#include "window/shell/ListColumns.h"

#include <QtGlobal>

#include <iterator>

namespace {

bool WithoutId3v1(const TFileTags& tags) {
    // A file without MPEG audio fails here, so it falls to "notaudio" and is not listed under
    // both.
    return tags.Audio && !tags.HasTag;
}

bool NotAudio(const TFileTags& tags) {
    return !tags.Audio;
}

// The list's mark of the two tags: the inspector's comparison.
bool TagsDisagreeIn(const TFileTags& tags) {
    return TagsDisagree(&tags);
}

} // namespace

// clang-format off
const TQuickFilterDef QuickFilters[] = {
    {"all",      QT_TRANSLATE_NOOP("TListFilter", "All Files"),            nullptr},
    {"noid3v1",  QT_TRANSLATE_NOOP("TListFilter", "Without an ID3v1 Tag"), WithoutId3v1},
    {"notaudio", QT_TRANSLATE_NOOP("TListFilter", "Not MPEG Audio"),       NotAudio},
    {"disagree", QT_TRANSLATE_NOOP("TListFilter", "ID3v1 and ID3v2 Disagree"), TagsDisagreeIn},
};
// clang-format on
const int QuickFilterCount = int(std::size(QuickFilters));

int QuickFilterIndex(const QString& name) {
    for (int i = 0; i < QuickFilterCount; ++i)
        if (name == QLatin1String(QuickFilters[i].Name)) return i;
    return 0;
}

TFilterVerdict FilterVerdict(const TListFilter& filter, const TFolderEntry& entry,
                             const TFileTags* tags) {
    // The index is used as it is, so filter.Quick must lie between 0 and QuickFilterCount - 1, as
    // QuickFilterIndex returns it.
    const TQuickFilterDef& quick = QuickFilters[filter.Quick];
    if (quick.Passes) {
        // Folders are not files a tag could be missing from.
        if (entry.Folder) return TFilterVerdict::Hidden;
        if (!tags) return TFilterVerdict::Waiting;
        if (!quick.Passes(*tags)) return TFilterVerdict::Hidden;
    }
    // A match in the name settles the verdict before tags are asked for, so with "all" such a file
    // never waits.
    if (filter.Text.isEmpty() || entry.Shown.contains(filter.Text, Qt::CaseInsensitive))
        return TFilterVerdict::Shown;
    if (!filter.TagTexts || entry.Folder) return TFilterVerdict::Hidden;
    if (!tags) return TFilterVerdict::Waiting;
    for (const TListColumnDef& column : ListColumns)
        if (column.Tag &&
            CellText(column.Id, entry, tags).contains(filter.Text, Qt::CaseInsensitive))
            return TFilterVerdict::Shown;
    return TFilterVerdict::Hidden;
}

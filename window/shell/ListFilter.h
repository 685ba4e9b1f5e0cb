#pragma once

#include <QString>

struct TFileTags;
struct TFolderEntry;

// What the file list shows of its folder beside the mask: the entries whose
// name (or, with the tag columns on, whose tag columns' texts) hold a text,
// and a quick filter on what the files' tags say. The model applies it row
// by row; the rules are here, apart from any widget or model.

// The quick filters, one row each; the list's box offers them in this order.
// A filter's test sees a file whose tags are read; a folder never passes.
struct TQuickFilterDef {
    const char* Name;                      // for the settings and the tests: "all", "noid3v1", ...
    const char* Caption;                   // translated in the context "TListFilter"
    bool (*Passes)(const TFileTags& tags); // null for "all"
};

// "all": no quick filter; "noid3v1": MPEG audio without an ID3v1 tag;
// "notaudio": no MPEG audio found (a file cut short included); "disagree":
// files whose ID3v1 and ID3v2 tags say otherwise (TagsDisagree, the marks
// of the tag columns).
extern const TQuickFilterDef QuickFilters[];
extern const int QuickFilterCount;
// The index of the quick filter called name; 0 ("all") for none.
int QuickFilterIndex(const QString& name);

struct TListFilter {
    QString Text;          // empty: every name passes
    int Quick = 0;         // index into QuickFilters
    bool TagTexts = false; // the text is looked for in the tag columns' texts too

    bool Active() const { return !Text.isEmpty() || Quick != 0; }
    // Whether a file's verdict needs its tags read.
    bool NeedsTags() const { return Quick != 0 || (TagTexts && !Text.isEmpty()); }
    bool operator==(const TListFilter& other) const {
        return Text == other.Text && Quick == other.Quick && TagTexts == other.TagTexts;
    }
    bool operator!=(const TListFilter& other) const { return !(*this == other); }
};

enum class TFilterVerdict {
    Shown,
    Hidden,
    // Not known until the file's tags are read (null tags, a verdict that
    // needs them): hidden until then.
    Waiting,
};

// The verdict on one entry; tags null while they are not read. The text is
// matched without regard to case, anywhere in the name or a text.
TFilterVerdict FilterVerdict(const TListFilter& filter, const TFolderEntry& entry,
                             const TFileTags* tags);

#include "editor/tagpair/CopyToId3v1.h"

#include "editor/batch/BatchFields.h"

TCopyToId3v1 CopyId3v2ToRows(const TTagTexts& rows, const TId3v2Fields& tag) {
    TCopyToId3v1 copy;
    copy.Rows = rows;
    for (const TTagFieldDef& def : TagFieldDefs) {
        std::optional<std::string>& row = At(copy.Rows, def.Field);
        if (!row) row = std::string();
        const std::optional<std::string>& text = At(tag.Fields, def.Field);
        if (!text) continue;
        if (def.Field == TTagField::Genre && !GenreOfName(*text)) {
            copy.Left.push_back(
                {def.Field, *text, "the ID3v1 genre table has no genre of that name"});
            continue;
        }
        std::string copied = *text;
        if (def.Field == TTagField::Track) {
            const TFieldReading track = ReadTrack(*text, TTagInput::Options);
            if (!track.Value) {
                copy.Left.push_back({def.Field, *text, track.Refusal});
                continue;
            }
            // As the row shows a track read from a tag: "07" as 7, 0 as none.
            copied = *track.Value == 0 ? std::string() : std::to_string(*track.Value);
        }
        if (*row != copied) copy.Changed.push_back(def.Field);
        row = std::move(copied);
    }
    return copy;
}

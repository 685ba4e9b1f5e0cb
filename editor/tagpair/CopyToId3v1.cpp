/*
 * Lays an ID3v2 tag's texts over a copy of the rows: how CompareTags classes each field alone
 * decides whether its row stays, is overwritten, or stays with the refused text reported.
 */
#include "editor/tagpair/CopyToId3v1.h"

#include "editor/batch/BatchFields.h"

TCopyToId3v1 CopyId3v2ToRows(const TTagTexts& rows, const TId3v2Fields& tag,
                             const TTagEncoding& encoding, const TAsciiForm& ascii) {
    using A = TFieldAgreement;
    TCopyToId3v1 copy;
    copy.Rows = rows;
    // A tag that is absent or has an error makes every field Same, so nothing is copied.
    const TTagComparison comparison = CompareTags(rows, tag, encoding, ascii);
    for (const TTagFieldDef& def : TagFieldDefs) {
        std::optional<std::string>& row = At(copy.Rows, def.Field);
        if (!row) row = std::string();
        const TFieldComparison& field = At(comparison.Fields, def.Field);
        switch (field.Agreement) {
        case A::Same:
        case A::Cut:
        case A::Transliterated:
        case A::OnlyId3v1:
            continue;
        case A::Unheld:
        case A::Unholdable:
            copy.Left.push_back({def.Field, field.Id3v2, field.Reason});
            continue;
        case A::Differs:
        case A::OnlyId3v2:
            break;
        }
        // The text as the fill gives it; a track as the row shows one read
        // from a tag ("07" as 7).
        std::string copied = field.Id3v2;
        // The value is set here: CompareTrack got one from the same ReadTrack call, and a track
        // without one went to Left.
        if (def.Field == TTagField::Track)
            copied = std::to_string(*ReadTrack(copied, TTagInput::Options).Value);
        copy.Changed.push_back(def.Field);
        row = std::move(copied);
    }
    return copy;
}

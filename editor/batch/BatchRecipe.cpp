/*
 * Turns a recipe into new cell texts for one row: fills set cells outright, then the text changes
 * rework what each cell shows, so they also reach fields no fill touched.
 */
#include "editor/batch/BatchRecipe.h"

#include "editor/batch/Id3v2Fill.h"

#include <vector>

bool TBatchRecipe::Empty() const {
    // A value that is set but empty still counts, since FillRow puts it into the cell.
    for (const std::optional<std::string>& value : Values)
        if (value) return false;
    return !FromId3v2 && FromName == TNameFill::None && !Fit && !Ascii && !Case;
}

std::string ApplyRecipe(TBatchRow& row, const TBatchRecipe& recipe, const TTagEncoding& encoding) {
    if (!row.ReadError.empty()) return {};
    if (recipe.FromId3v2) {
        const TId3v2Fields tag = ReadId3v2Fields(row.Path, &row.End.Identity);
        if (!tag.Error.empty()) return tag.Error;
        if (!tag.HasTag) return "it has no ID3v2 tag";
        FillRow(row, tag.Fields);
    }
    if (recipe.FromName == TBatchRecipe::TNameFill::Guess) {
        FillRow(row, GuessFieldsFromName(row.Path));
    } else if (recipe.FromName == TBatchRecipe::TNameFill::Pattern) {
        const TNameMatch match = MatchNamePattern(recipe.Pattern, row.Path);
        // Cells filled from the ID3v2 tag stay set on this return, so the caller must heed the
        // reason.
        if (!match.Matched) return "its path does not fit the pattern";
        FillRow(row, match.Fields);
    }
    FillRow(row, recipe.Values);
    const std::vector<TTagField> words(WordFields.begin(), WordFields.end());
    if (recipe.Fit) ChangeCells(row, words, recipe.Fit, encoding);
    // With Ascii and "upper", an untouched title 'Café' becomes the cell 'Cafe', then 'CAFE'.
    if (recipe.Ascii) ChangeCells(row, words, recipe.Ascii, encoding);
    if (recipe.Case) ChangeCells(row, words, recipe.Case->Apply, encoding);
    return {};
}

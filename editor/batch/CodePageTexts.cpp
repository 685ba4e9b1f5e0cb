// The texts a code page guess is made from; the guess itself needs ICU and
// lives in the tag and text module (CodePageGuess.cpp).

#include "editor/batch/CodePageGuess.h"

#include "editor/batch/BatchPlan.h"

std::vector<std::string> CollectTagTexts(const std::vector<std::string>& paths,
                                         const TBatchProgress& progress) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (progress.Cancelled()) break;
        const TFileEnd end = ReadFileEnd(paths[i]);
        if (end.Error.empty() && end.HasBlock) {
            const TBlockFields fields = FieldsOfBlock(&end.Block);
            for (const std::string* text :
                 {&fields.Title, &fields.Artist, &fields.Album, &fields.Comment})
                if (!text->empty()) texts.push_back(*text);
        }
        progress.Report(i + 1, paths.size());
    }
    return texts;
}

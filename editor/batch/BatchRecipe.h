#pragma once

#include "editor/batch/BatchCase.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/NamePattern.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The fills of a batch that runs without a person between them (the
// command line), applied to each row in one order: the fields of the
// file's ID3v2 tag, then those its path gives, then the values given for
// every file, then the characters the code page cannot hold in Latin,
// ASCII and a case rule over the text fields as they then stand. Later steps win, so a value given
// for every file overrides what the tag or the name said, and the case rule sees the final texts.
struct TBatchRecipe {
    bool FromId3v2 = false;
    // Fields from the file's path: by the name-guessing rules ("Artist -
    // Title"), or by a pattern.
    enum class TNameFill : std::uint8_t { None, Guess, Pattern };
    TNameFill FromName = TNameFill::None;
    TNamePattern Pattern;
    // The same texts for every file.
    TFieldTexts Values;
    // Text to ASCII (TAsciiTransliterator::ToAscii, or a lock around it
    // where rows are filled on several threads); empty for none.
    std::function<std::string(std::string_view)> Ascii;
    // Only the characters the code page cannot hold in Latin letters
    // (TCodePageFitter::Fit for the batch's code page, locked as Ascii);
    // applied before Ascii; empty for none.
    std::function<std::string(std::string_view)> Fit;
    const TCaseRule* Case = nullptr;

    bool Empty() const;
};

// The fields that ASCII and the case rules change: the texts people read.
inline constexpr std::array<TTagField, 4> WordFields = {TTagField::Title, TTagField::Artist,
                                                        TTagField::Album, TTagField::Comment};

// Fills the cells of a row read from its file. Returns why the row cannot
// be filled as asked, in which case it is not to be written: the file has
// no ID3v2 tag or TagLib cannot read it, or its path does not fit the
// pattern. A row that could not be read is left alone.
std::string ApplyRecipe(TBatchRow& row, const TBatchRecipe& recipe, const TTagEncoding& encoding);

#pragma once

#include "editor/batch/BatchOutcome.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Which code page the ID3v1 texts of many files were written in. A tag
// does not say; files tagged on a Russian or Czech system hold bytes that
// read as nonsense in another page ("Àðóïïà êðîâè" for "Группа крови").
// The candidates are ranked by two judges over all the texts together
// (one 30-byte field says little): ICU's charset detection, which knows
// the letter statistics of many languages, and a plausibility score of the
// texts as each candidate reads them, which needs no statistics and knows
// every page iconv knows. Nothing here changes the code page in use.
//
// The judging needs ICU: Plausibility and GuessCodePage live in the tag and
// text module (editor/tagtext), which the first of them loads.

// How plausible texts (UTF-8) are as a person would have written them: 1
// when nothing in them is odd, down to 0. Looked at are the characters
// beyond ASCII, for that is where code pages differ: an undefined byte or
// a control character; letters of two scripts in one word ("GrцЯe"); a
// capital after a small letter inside a word ("цЯСППЮ"); a symbol, a
// superscript or a currency sign against a letter ("Pøíli¹"); a Latin word
// made mostly of accented letters ("Ãðóïïà"). Each counts against the
// number of characters beyond ASCII.
double Plausibility(const std::vector<std::string>& texts);

struct TCodePageRank {
    std::string Name;           // the candidate's name, as given
    int Score = 0;              // 0 to 100: the two judges together
    double Plausible = 0;       // Plausibility of the texts read in it
    int DetectorConfidence = 0; // ICU's confidence in it (or in a page of
                                // the same letters), 0 to 100
};

struct TCodePageGuess {
    // Every candidate iconv knows as a single-byte page, best first; equal
    // scores keep the candidates' order.
    std::vector<TCodePageRank> Ranks;
    // The texts that hold bytes beyond ASCII, each once, in the order
    // given, at most MaxSamples: what the candidates read differently.
    std::vector<std::string> Samples;
    // How many of the texts hold bytes beyond ASCII; 0: every page reads
    // them alike, and there is nothing to rank.
    std::size_t Telling = 0;
};
inline constexpr std::size_t MaxCodePageSamples = 12;

// Ranks the candidates (iconv names) for the tag texts (their bytes).
TCodePageGuess GuessCodePage(const std::vector<std::string>& texts,
                             const std::vector<std::string>& candidates);

// The texts of the ID3v1 tags of the files (title, artist, album and
// comment, their bytes without the trailing blanks), for a guess: files
// without a tag, and those that cannot be read, give none. Reported after
// each file; a Cancel stops with the texts so far.
std::vector<std::string> CollectTagTexts(const std::vector<std::string>& paths,
                                         const TBatchProgress& progress);

#pragma once

#include "analysis/TagEncoding.h"

#include <memory>
#include <string>
#include <string_view>

// Text made to fit a tag's code page, changing nothing that fits: the
// characters the code page cannot hold are written in Latin letters that
// it can ('Жанна' becomes 'Zhanna' in Latin-1, 'Motörhead' keeps its ö).
//
// ICU writes them in Latin by the BGN rules for Russian (Ж → Zh) and its
// Any-Latin rules for every other script, looking at the text around them
// for context; a letter the page still lacks loses its accent (Latin-
// ASCII), and what is left without a form in the page becomes '?'.
//
// ICU lives in the tag and text module (editor/tagtext), which the first
// use loads: a program that never fits a text never loads ICU.

// The rules as ICU builds them; only the module knows their insides.
struct TFitRules;
// Builds the rules. Throws std::runtime_error with ICU's reason when they
// cannot be built (ICU's data missing), or with the module's when the
// module cannot be loaded.
TFitRules* NewFitRules();
void FreeFitRules(TFitRules* rules);
// The UTF-8 text with every character `encoding` cannot hold replaced; a
// text that is not valid UTF-8 is given back as it is.
std::string FitToCodePage(const TFitRules& rules, std::string_view utf8,
                          const TTagEncoding& encoding);

// Building the rules takes ICU a while, so one object serves many texts. An
// object is not safe to share between threads.
class TCodePageFitter {
public:
    // Throws as NewFitRules.
    TCodePageFitter() : Rules(NewFitRules(), &FreeFitRules) {}

    std::string Fit(std::string_view utf8, const TTagEncoding& encoding) const {
        return FitToCodePage(*Rules, utf8, encoding);
    }

private:
    std::unique_ptr<TFitRules, void (*)(TFitRules*)> Rules;
};

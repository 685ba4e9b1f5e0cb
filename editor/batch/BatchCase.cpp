#include "editor/batch/BatchCase.h"

#include "analysis/TextFunctions.h"

namespace {

const std::array<TCaseRule, CaseRuleCount> Rules = {{
    {"upper", 'U', "UPPER CASE", [](std::string_view t) { return UpperCaseText(t); }},
    {"lower", 'L', "lower case", [](std::string_view t) { return LowerCaseText(t); }},
    // The words start where the template engine starts them: after a blank,
    // a bracket, a hyphen, a dot and the like.
    {"words", 'C', "First Letter Of Each Word",
     [](std::string_view t) { return CapitalizeWords(t, WordStartChars); }},
    {"first", 'F', "First letter only", [](std::string_view t) { return CapitalizeFirst(t); }},
}};

} // namespace

const std::array<TCaseRule, CaseRuleCount>& CaseRules() {
    return Rules;
}

const TCaseRule* FindCaseRule(std::string_view name) {
    const std::string upper = UpperCaseText(name);
    for (const TCaseRule& rule : Rules)
        if (upper == UpperCaseText(rule.Name) || (upper.size() == 1 && upper[0] == rule.Letter))
            return &rule;
    return nullptr;
}

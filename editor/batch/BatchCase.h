#pragma once

#include <array>
#include <string>
#include <string_view>

// The case rules a batch applies to its fields: the template engine's own
// ('%T,T,0, ,U%'), through the same text functions. As everywhere in the
// library they change the ASCII letters only, so UTF-8 text stays whole.
struct TCaseRule {
    std::string_view Name; // as the command line names it: "upper"
    char Letter;           // as a template's case field names it: 'U'
    std::string_view Description;
    std::string (*Apply)(std::string_view text);
};

inline constexpr std::size_t CaseRuleCount = 4;
const std::array<TCaseRule, CaseRuleCount>& CaseRules();

// The rule named `name` ("words") or by its letter ("C"), ASCII case
// ignored; null when there is none.
const TCaseRule* FindCaseRule(std::string_view name);

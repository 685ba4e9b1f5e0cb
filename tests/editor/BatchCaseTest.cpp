#include "editor/batch/BatchCase.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchCase, TheTemplateEnginesRulesByNameOrLetter) {
    struct Case {
        std::string rule, text, result;
    };
    const Case cases[] = {
        {"upper", "hello-world (live)", "HELLO-WORLD (LIVE)"},
        {"lower", "Hello-World (LIVE)", "hello-world (live)"},
        // Words start after blanks, hyphens and brackets; nothing is lowered.
        {"words", "hello-world (live) mIXED", "Hello-World (Live) MIXED"},
        {"first", "hello world", "Hello world"},
        {"U", "abc", "ABC"},
        {"c", "a b", "A B"},
        // Only ASCII letters change, so UTF-8 text stays whole.
        {"upper", "café über", "CAFé üBER"},
        {"words", "élan vital", "élan Vital"},
    };
    for (const Case& c : cases) {
        const TCaseRule* rule = FindCaseRule(c.rule);
        ASSERT_NE(rule, nullptr) << c.rule;
        EXPECT_EQ(rule->Apply(c.text), c.result) << c.rule << " " << c.text;
    }
    EXPECT_EQ(FindCaseRule("title"), nullptr);
    EXPECT_EQ(FindCaseRule(""), nullptr);
}

} // namespace

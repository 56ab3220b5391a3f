/*
 * Checks that a catalogue's Plural-Forms header is parsed into a rule that picks the right form
 * for a count, and that malformed headers give no rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/Plural.h"

TEST(PluralRule, PicksTheFormOfEachLanguagesRule)
{
    struct Case {
        const char* header;
        unsigned long n;
        int form;
    };
    const char* polish =
        "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
    // Polish 22 ends in 2 and 22 % 100 is at least 20, so it takes form 1. For 12 and 112 the
    // remainder by 100 is 12, between 10 and 19, so they take form 2. With plural=n, 5 is past the
    // two forms and falls back to 0, as does the division by zero.
    const Case cases[] = {
        {"Plural-Forms: nplurals=2; plural=(n != 1);", 1, 0},
        {"Plural-Forms: nplurals=2; plural=(n != 1);", 0, 1},
        {"Plural-Forms: nplurals=2; plural=(n != 1);", 2, 1},
        {"Plural-Forms: nplurals=2; plural=(n > 1);", 0, 0},  // French: 0 is singular
        {"Plural-Forms: nplurals=2; plural=(n > 1);", 1, 0},
        {"Plural-Forms: nplurals=2; plural=(n > 1);", 2, 1},
        {"Plural-Forms: nplurals=1; plural=0;", 7, 0},
        {polish, 1, 0},
        {polish, 3, 1},
        {polish, 5, 2},
        {polish, 12, 2},
        {polish, 22, 1},
        {polish, 112, 2},
        // A rule that yields a form past nplurals picks the first.
        {"Plural-Forms: nplurals=2; plural=n;", 5, 0},
        {"Plural-Forms: nplurals=2; plural=n/0;", 5, 0},
    };
    for (const Case& c : cases) {
        const auto rule = text::PluralRule::FromHeader(c.header);
        ASSERT_TRUE(rule) << c.header;
        EXPECT_EQ(rule->FormFor(c.n), c.form) << c.header << " n=" << c.n;
    }
}

TEST(PluralRule, RefusesMalformedRules)
{
    // Either half missing, no forms at all, an unclosed parenthesis, a condition without its else,
    // an unknown variable and a count in words.
    for (const char* header :
         {"", "Plural-Forms: nplurals=2;", "Plural-Forms: plural=(n != 1);", "Plural-Forms: nplurals=0; plural=0;",
          "Plural-Forms: nplurals=2; plural=(n != 1;", "Plural-Forms: nplurals=2; plural=n ? 1;",
          "Plural-Forms: nplurals=2; plural=x;", "Plural-Forms: nplurals=two; plural=n;"})
        EXPECT_FALSE(text::PluralRule::FromHeader(header)) << header;
    // Deep nesting is refused, not a stack overflow.
    EXPECT_FALSE(text::PluralRule::FromHeader("Plural-Forms: nplurals=2; plural=" + std::string(100000, '(') + "n"));
}

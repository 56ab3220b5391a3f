// The catalogue reader, formatting, the English of missing entries and the
// pseudo-language.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "text/Catalogue.h"
#include "text/Translate.h"
#include "support/Beside.h"

namespace {

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that cannot
// be opened gives an empty string.
std::string ReadFixture()
{
    std::ifstream in(BesideTest(TABLORIN_FIXTURE_MO), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The language in force outlives a test, so it is put back here, which also happens when an ASSERT
// leaves the test early.
struct English : ::testing::Test {
    void TearDown() override { text::UseLanguage("en"); }
};

}  // namespace

TEST(CatalogueFile, RefusesBytesThatAreNotAWholeCatalogue)
{
    const std::string good = ReadFixture();
    // The cases below are cut from or patched into these bytes, so their refusal proves something
    // only if the whole fixture opens.
    ASSERT_TRUE(text::Catalogue::Open(good));
    EXPECT_FALSE(text::Catalogue::Open(""));
    EXPECT_FALSE(text::Catalogue::Open(std::string(28, '\0')));
    EXPECT_FALSE(text::Catalogue::Open(good.substr(0, good.size() / 2)));  // tables pointing past the end
    // One byte differs and the length is kept, so the refusal has to come from checking the entry
    // count against the size.
    std::string huge = good;
    huge[8] = '\xff';  // more entries than the bytes hold
    EXPECT_FALSE(text::Catalogue::Open(huge));
}

TEST_F(English, MissingFuzzyAndEmptyEntriesShowTheEnglish)
{
    const std::string bytes = ReadFixture();
    ASSERT_TRUE(text::UseCatalogue("pl", bytes));
    EXPECT_EQ(text::Tr("Correct!!!"), "Dobrze!!!");
    EXPECT_EQ(text::Tr("Reference Table"), "Reference Table");  // fuzzy
    EXPECT_EQ(text::Tr("Random Times Table"), "Random Times Table");  // untranslated
    EXPECT_EQ(text::Tr("OK"), "OK");  // missing
    EXPECT_EQ(text::TrC("QShortcut", "Shift"), "Shift-PL");
    EXPECT_EQ(text::Tr("Shift"), "Shift");  // the same text without its context is another entry
    // Lookup reports a missing entry as no result, where Tr falls back to the English.
    EXPECT_FALSE(text::Lookup({}, "OK"));
    // Indexed by n: the singular at 1, one plural for 2 to 4, another for 0 and 5. TrN only
    // chooses the pattern; %d is still unfilled.
    const char* forms[] = {"%d tabliczek", "%d tabliczka", "%d tabliczki",
                           "%d tabliczki", "%d tabliczki", "%d tabliczek"};
    for (unsigned long n = 0; n <= 5; ++n)
        EXPECT_EQ(text::TrN("%d Time Table", "%d Times Table", n), forms[n]) << n;
    EXPECT_EQ(text::TrN("%d Time Tables", "%d Times Tables", 2), "%d Times Tables");  // missing: English plural
}

TEST_F(English, TheEnglishIsTheSource)
{
    text::UseLanguage("en");
    EXPECT_EQ(text::Tr("Correct!!!"), "Correct!!!");
    EXPECT_EQ(text::TrN("%d Time Table", "%d Times Table", 1), "%d Time Table");
    EXPECT_EQ(text::TrN("%d Time Table", "%d Times Table", 0), "%d Times Table");
    // A refused language returns false and leaves English in force.
    EXPECT_FALSE(text::UseLanguage("tlh"));
    EXPECT_EQ(text::CurrentLanguage(), "en");
}

TEST(Format, FillsDirectivesInOrderOrByPosition)
{
    struct Case {
        const char* pattern;
        const char* out;
    };
    // Each pattern gets the arguments 7, 8 and 56. %s and %d alike take the next one, while %3$s
    // takes the third; 9 and 0 lie outside 1 to 3 and give nothing.
    const Case cases[] = {
        {"%s x %s is: %s", "7 x 8 is: 56"},
        {"%d out of %d   [%d%%]", "7 out of 8   [56%]"},
        {"%3$s = %1$s x %2$s", "56 = 7 x 8"},
        {"%s %s %s %s", "7 8 56 "},  // one too many: nothing, never garbage
        {"100% sure", "100% sure"},  // a lone per cent sign stays
        {"%", "%"},
        {"%9$s|", "|"},
        {"%0$s|", "|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::Format(c.pattern, {"7", "8", "56"}), c.out) << c.pattern;
}

TEST(Pseudo, LengthensByFortyPerCentKeepingPlaceholdersAndAccessKeys)
{
    // Counts code points, not bytes, by skipping UTF-8 continuation bytes: ö is C3 B6, of which
    // only C3 counts.
    auto characters = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    for (const char* english : {"Correct!!!", "&Reset scores", "Correct answers: %d out of %d   [%d%%]",
                                "Wrong, %s x %s is: %s", "OK", "%3$s = %1$s"}) {
        const std::string p = text::Pseudo(english);
        // The factor 1.4 in whole numbers: OK has 2 characters, 2 * 14 = 28, so its pseudo text
        // needs at least 3.
        EXPECT_GE(characters(p) * 10, characters(english) * 14) << p;
        EXPECT_EQ(p.front(), '[');
        EXPECT_EQ(p.back(), ']');
        // A damaged directive could leave a per cent sign behind, so both texts must agree on
        // whether one remains: it does for [%d%%], from the doubled sign, and for none of the
        // others.
        EXPECT_EQ(text::Format(p, {"7", "8", "56"}).find('%') == std::string::npos,
                  text::Format(english, {"7", "8", "56"}).find('%') == std::string::npos)
            << p;
    }
    EXPECT_EQ(text::Pseudo("&Reset").substr(0, 3), "[&R");  // the key stays a letter to type
    EXPECT_NE(text::Pseudo("Correct").find("\xc3\xb6"), std::string::npos);  // ö
    const std::string placeholders = text::Pseudo("%d out of %d   [%d%%]");
    EXPECT_EQ(text::Format(placeholders, {"1", "2", "50"}).find("[1 "), 0u) << placeholders;
}

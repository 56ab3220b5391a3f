// Every catalogue built into the program: complete, and each translation
// keeps the placeholders of its English text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/Catalogue.h"
#include "text/Translate.h"

namespace {

// The printf directives of a text, in the order the arguments fill them:
// "%2$s" counts as the second, "%%" as none.
std::multiset<std::string> Directives(std::string_view s)
{
    // A multiset, so that translations may reorder the arguments but not drop, add or retype one.
    std::multiset<std::string> out;
    int next = 0;
    // Stops one short of the end, since a lone % in last place has no letter to go with it.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '%')
            continue;
        std::size_t j = i + 1;
        while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '$'))
            ++j;
        if (j >= s.size())
            break;
        // Jumps past both signs, or the second would be taken for the start of a directive.
        if (s[j] == '%') {
            i = j;
            continue;
        }
        const std::string_view position = s.substr(i + 1, j - i - 1);
        const auto dollar = position.find('$');
        // A number before $ names the argument; otherwise the next one in turn is meant. "%2$s"
        // gives "2s" wherever it stands, while the second plain "%s" gives "2s" by its place.
        const int index =
            dollar == std::string_view::npos ? ++next : std::stoi(std::string(position.substr(0, dollar)));
        out.insert(std::to_string(index) + s[j]);
        i = j;
    }
    return out;
}

// Cuts an entry at its NUL bytes, which separate the singular from the plural and one plural form
// from the next. Text without a NUL, even empty, comes back as one part. The parts are views into
// s, so its bytes must outlive them.
std::vector<std::string_view> Split(std::string_view s)
{
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t nul = s.find('\0', at);
        parts.push_back(s.substr(at, nul == std::string_view::npos ? std::string_view::npos : nul - at));
        if (nul == std::string_view::npos)
            return parts;
        at = nul + 1;
    }
}

// Identifies each entry by its first part, the English singular; the header entry has the empty
// key.
std::set<std::string> Keys(const text::Catalogue& c)
{
    std::set<std::string> keys;
    for (std::uint32_t i = 0; i < c.Size(); ++i)
        keys.insert(std::string(Split(c.Original(i))[0]));
    return keys;
}

}  // namespace

TEST(Catalogues, EnglishAndTheLanguagesOfLinguasAndNoPseudoOnOffer)
{
    std::vector<std::string> expected{"en"};
    std::istringstream linguas(TABLORIN_LINGUAS);  // po/LINGUAS, as the build read it
    for (std::string code; linguas >> code;)
        expected.push_back(code);
    // Catches an empty list of languages, with which the comparison below could pass on English
    // alone.
    EXPECT_GT(expected.size(), 1u);
    EXPECT_EQ(text::Languages(), expected);
}

TEST(Catalogues, EveryEntryTranslatedWithItsPlaceholdersAndPluralForms)
{
    std::set<std::string> reference;
    for (const std::string& code : text::Languages()) {
        // English is the source text itself, so no catalogue is looked up for it.
        if (code == "en")
            continue;
        SCOPED_TRACE(code);
        const auto bytes = text::BuiltInCatalogue(code);
        ASSERT_TRUE(bytes);
        const auto catalogue = text::Catalogue::Open(*bytes);
        ASSERT_TRUE(catalogue);
        const auto header = catalogue->Find("");
        ASSERT_TRUE(header && text::PluralRule::FromHeader(*header)) << "no plural rule";
        const int forms = catalogue->Plural().Forms();
        // msgfmt leaves fuzzy and untranslated entries out: the same texts in
        // every language means none is missing in any.
        const std::set<std::string> keys = Keys(*catalogue);
        // The first catalogue sets the keys that those after it must match.
        if (reference.empty())
            reference = keys;
        EXPECT_EQ(keys, reference);
        EXPECT_GT(keys.size(), 40u);
        for (std::uint32_t i = 0; i < catalogue->Size(); ++i) {
            const std::vector<std::string_view> english = Split(catalogue->Original(i));
            if (english[0].empty())
                continue;  // the header
            const std::vector<std::string_view> translated = Split(catalogue->Translation(i));
            SCOPED_TRACE(std::string(english.back()));
            // Two English parts mean a singular and a plural, which need as many translations as
            // the language has forms, be it one or six. Other entries need exactly one.
            if (english.size() == 2)
                EXPECT_EQ(static_cast<int>(translated.size()), forms);
            else
                EXPECT_EQ(translated.size(), 1u);
            for (std::string_view t : translated) {
                EXPECT_FALSE(t.empty());
                // Each form is held against the English plural, so a translated singular must keep
                // its placeholder too.
                EXPECT_EQ(Directives(t), Directives(english.back())) << t;
                // Texts that end a line in English end it in translation too.
                EXPECT_EQ(t.back() == '\n', english.back().back() == '\n') << t;
            }
        }
    }
}

TEST(Catalogues, DirectivesAreCountedByArgument)
{
    EXPECT_EQ(Directives("%s x %s is: %s"), (std::multiset<std::string>{"1s", "2s", "3s"}));
    EXPECT_EQ(Directives("%2$s : %1$s x %3$s"), (std::multiset<std::string>{"1s", "2s", "3s"}));
    EXPECT_EQ(Directives("[%d%%]"), (std::multiset<std::string>{"1d"}));
    // The German text lacks the per cent: it yields 1d and 2d, the English one 1d, 2d and 3d.
    EXPECT_NE(Directives("%d von %d"), Directives("%d out of %d   [%d%%]"));
}

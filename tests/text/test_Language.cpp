#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Language.h"

TEST(Language, FollowsGettextsOrderOfTheEnvironment)
{
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang, *picked;
    };
    const Case cases[] = {
        {"", "", "", "", "en"},
        {"", "", "", "de_DE.UTF-8", "de"},
        {"", "", "", "fr_CA.UTF-8@euro", "fr"},
        {"", "", "nl_BE.UTF-8", "de_DE.UTF-8", "nl"},
        {"", "it_IT.UTF-8", "nl_BE.UTF-8", "de_DE.UTF-8", "it"},
        {"es:fr", "", "", "de_DE.UTF-8", "es"},
        {"pt_BR:fr", "", "", "de_DE.UTF-8", "fr"},  // no Portuguese: the next one asked for
        {"pt_BR", "", "", "de_DE.UTF-8", "de"},  // then the locale's own language
        {"en_GB:de", "", "", "de_DE.UTF-8", "en"},  // English asked for first
        {"de", "C", "", "fr_FR.UTF-8", "en"},  // the C locale ignores LANGUAGE
        {"de", "", "", "C.UTF-8", "en"},
        {"de", "", "", "POSIX", "en"},
        {"", "", "", "ja_JP.UTF-8", "en"},
        {"qps", "", "", "en_US.UTF-8", "qps"},
    };
    const std::vector<std::string> available{"en", "de", "es", "fr", "it", "nl", "qps"};
    for (const Case& c : cases)
        EXPECT_EQ(text::PickLanguage(text::RequestedLanguages(c.language, c.lcAll, c.lcMessages, c.lang), available),
                  c.picked)
            << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    EXPECT_EQ(text::PickLanguage({text::FromWindowsLocaleName("de-AT")}, available), "de");
    EXPECT_EQ(text::PickLanguage({text::FromWindowsLocaleName("qps-ploc")}, available), "qps");
    EXPECT_EQ(text::PickLanguage({text::FromWindowsLocaleName("ko-KR")}, available), "en");
}

// Another country's variant of a language comes before the next language
// asked for and before English; the country asked for is kept.
TEST(Language, AVariantOfTheLanguageAskedForBeforeTheNextOne)
{
    struct Case {
        std::vector<std::string> requested;
        const char *language, *country;
    };
    const std::vector<std::string> available{"en", "de", "fr", "pt_BR", "ar", "fa", "he"};
    const Case cases[] = {
        {{"pt_PT.UTF-8"}, "pt_BR", "PT"},  // Portugal reads the Brazilian catalogue
        {{"pt_PT", "fr"}, "pt_BR", "PT"},  // before the next language asked for
        {{"pt"}, "pt_BR", ""},
        {{"pt_BR.UTF-8"}, "pt_BR", "BR"},
        {{"ar_EG.UTF-8"}, "ar", "EG"},
        {{"ar_MA.UTF-8@latin"}, "ar", "MA"},
        {{"de_CH"}, "de", "CH"},  // the language itself before a variant of it
        {{"es_ES", "de_AT"}, "de", "AT"},  // none of Spanish: the next language
        {{"es_ES"}, "en", ""},
        {{"en_GB", "pt_PT"}, "en", "GB"},
        {{"", "he_IL"}, "he", "IL"},
    };
    for (const Case& c : cases) {
        const text::LocaleChoice choice = text::PickLocale(c.requested, available);
        EXPECT_EQ(choice.language, c.language) << c.requested.front();
        EXPECT_EQ(choice.country, c.country) << c.requested.front();
    }
    // A variant is taken in the order the program lists them.
    EXPECT_EQ(text::PickLanguage({"pt_PT"}, {"en", "pt_AO", "pt_BR"}), "pt_AO");
    EXPECT_EQ(text::PickLanguage({text::FromWindowsLocaleName("pt-PT")}, available), "pt_BR");
}

TEST(Language, TheCommandLineNamesALanguage)
{
    using Args = std::vector<std::string>;
    EXPECT_EQ(text::LanguageOption(Args{"Tablorin", "--language", "uk"}), "uk");
    EXPECT_EQ(text::LanguageOption(Args{"Tablorin", "--language=ar_EG"}), "ar_EG");
    EXPECT_EQ(text::LanguageOption(Args{"Tablorin", "-platform", "xcb", "--language", "he"}), "he");
    EXPECT_EQ(text::LanguageOption(Args{"Tablorin", "--language"}), "");  // no language after it
    EXPECT_EQ(text::LanguageOption(Args{"Tablorin", "--languages=uk", "--lang", "uk"}), "");
    EXPECT_EQ(text::LanguageOption(Args{"Tablorin"}), "");
}

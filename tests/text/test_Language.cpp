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

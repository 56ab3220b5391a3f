/*
 * Checks trimming, conversion between UTF-8 and UTF-16, and lower-casing by single characters,
 * mostly through tables of inputs and results.
 */
#include <gtest/gtest.h>

#include "text/Text.h"

namespace {

TEST(Trim, OnlyTheEnds)
{
    // The length is given because the text holds a NUL, where a plain literal would end. Control
    // characters are trimmed like spaces.
    EXPECT_EQ(text::Trim(std::string(" \0\x1f a b \x20\n", 10)), "a b");
    EXPECT_EQ(text::Trim("   "), "");
    EXPECT_EQ(text::Trim("!x!"), "!x!");
}

TEST(Utf16, FileNamesComeBackAsTheSystemGaveThem)
{
    const std::u16string names[] = {
        u"C:\\Łódź\\Tablorin.exe",
        u"C:\\Дети\\子供\\Übung",
        u"\U0001F600 outside the basic plane",
        std::u16string(u"lone \xD800 high, lone \xDC00 low, reversed \xDC00\xD800"),
        u"",
    };
    // Lone surrogates must survive the round trip as well, so each is written as three bytes of
    // its own, such as ED A0 80 for D800.
    for (const auto& name : names)
        EXPECT_EQ(text::Utf16FromUtf8(text::Utf8FromUtf16(name)), name);
    EXPECT_EQ(text::Utf8FromUtf16(u"Łódź"), "Łódź");
    EXPECT_EQ(text::Utf8FromUtf16(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(text::Utf8FromUtf16(std::u16string(1, u'\xD800')), "\xED\xA0\x80");
}

TEST(Utf16, BytesThatAreNotUtf8BecomeReplacementCharacters)
{
    // In these rows each bad byte gives its own replacement character. The literals around \x80
    // are split because b would be read as another hex digit.
    const std::pair<std::string, std::u16string> rows[] = {
        {"caf\xE9", u"caf\xFFFD"},  // Latin-1
        {"\xC3", u"\xFFFD"},  // cut short
        {"\xC0\xAF", u"\xFFFD\xFFFD"},  // overlong '/'
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
        {"a\x80"
         "b",
         u"a\xFFFD"
         u"b"},
    };
    for (const auto& [bytes, text] : rows)
        EXPECT_EQ(text::Utf16FromUtf8(bytes), text) << bytes;
}

TEST(LowerCase, SimpleMappingOfEveryScript)
{
    // Characters without a lower-case partner come back unchanged, among them @ and [, the
    // neighbours of A to Z.
    const std::pair<char32_t, char32_t> rows[] = {
        {U'A', U'a'}, {U'Z', U'z'}, {U'a', U'a'},   {U'@', U'@'},   {U'[', U'['},
        {U'Ü', U'ü'}, {U'×', U'×'}, {U'Þ', U'þ'},   {U'ß', U'ß'},   {U'Ł', U'ł'},
        {U'ł', U'ł'}, {U'Ź', U'ź'}, {U'Ÿ', U'ÿ'},   {U'Д', U'д'},   {U'Ё', U'ё'},
        {U'Ω', U'ω'}, {U'Ա', U'ա'}, {U'Ａ', U'ａ'}, {U'子', U'子'}, {U'\U00010400', U'\U00010428'},
    };
    for (const auto& [upper, lower] : rows)
        EXPECT_EQ(text::LowerCase(upper), lower) << static_cast<unsigned>(upper);
}

}  // namespace

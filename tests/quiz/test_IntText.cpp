/*
 * Pins down which texts StrToInt reads as 32-bit integers, and how IntToStr writes them back. One
 * table pairs accepted texts with values; the other lists texts that must throw EConvertError with
 * a message quoting the input unchanged.
 */
#include <gtest/gtest.h>

#include "quiz/IntText.h"

using quiz::EConvertError;
using quiz::StrToInt;

namespace {

struct Accepted {
    const char* text;
    std::int32_t value;
};

TEST(StrToInt, AcceptsTheGrammar)
{
    // Leading spaces, one sign, then decimal digits or hex after $, x or 0x: "-$10" is -(1 * 16 +
    // 0) = -16. The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit an
    // int.
    const Accepted cases[] = {
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"144", 144},
        {" 7", 7},
        {"   12", 12},
        {"+5", 5},
        {"-5", -5},
        {" -08", -8},
        {"$F", 15},
        {"$ff", 255},
        {"x1A", 26},
        {"X1a", 26},
        {"0x1", 1},
        {"0X1F", 31},
        {"-$10", -16},
        {"+0x10", 16},
        {"$0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", -2147483647 - 1},
        {"0000000000000000000042", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << "text: '" << c.text << "'";
}

TEST(StrToInt, RejectsWithTheExactMessage)
{
    // Trailing blanks and tabs fail, unlike leading spaces. "$80000000" is one past the maximum
    // without a sign, yet accepted with a minus.
    const char* cases[] = {
        "",    " ",          "   ",         "+",         "-",          "$",
        "x",   "0x",         "-$",          "7 ",        "12.",        "5.",
        "%",   "1'2",        "'",           "1e3",       "12a",        "--5",
        "+-5", "- 5",        "\t7",         "7\t",       "$G",         "0x1G",
        "１",  "2147483648", "-2147483649", "$80000000", "$100000000", "99999999999999999999",
    };
    for (const char* text : cases) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, PlainDecimal)
{
    EXPECT_EQ(quiz::IntToStr(0), "0");
    EXPECT_EQ(quiz::IntToStr(144), "144");
    EXPECT_EQ(quiz::IntToStr(1234567), "1234567");
    EXPECT_EQ(quiz::IntToStr(-5), "-5");
}

}  // namespace

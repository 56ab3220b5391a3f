#include <gtest/gtest.h>

#include "text/Text.h"

namespace {

TEST(Trim, OnlyTheEnds)
{
    EXPECT_EQ(text::Trim(std::string(" \0\x1f a b \x20\n", 10)), "a b");
    EXPECT_EQ(text::Trim("   "), "");
    EXPECT_EQ(text::Trim("!x!"), "!x!");
}

}  // namespace

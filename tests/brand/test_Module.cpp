/*
 * Tests how a brand trailer is wrapped in a custom section of a WebAssembly module and found there
 * again. Custom builds sections independently of the code under test, and Find runs the search
 * over a module held in a string. The cases cover the exact bytes written, the positions reported,
 * and modules that are cut off or badly encoded.
 */
#include <gtest/gtest.h>

#include "brand/Module.h"
#include "brand/SponsorLink.h"
#include "brand/UMisc.h"
#include "support/Trailer.h"

namespace {

using namespace std::string_literals;

// A valid module with one exported function that does nothing: its type, its
// function, its export "f" and its code.
const std::string Tiny = "\0asm\1\0\0\0"s + "\x01\x04\x01\x60\x00\x00"s + "\x03\x02\x01\x00"s +
                         "\x07\x05\x01\x01"
                         "f\x00\x00"s +
                         "\x0a\x04\x01\x02\x00\x0b"s;

// A custom section of that name and payload, its sizes in the shortest form.
std::string Custom(const std::string& name, const std::string& payload)
{
    // The name's length is written as a single byte, which is a valid LEB128 number only for names
    // shorter than 128 bytes.
    const std::string content = std::string(1, static_cast<char>(name.size())) + name + payload;
    std::string size;
    // Seven bits go out at a time, lowest first, with the high bit set while more follow. 270
    // gives 0x0E with that bit, 0x8E, and then 0x02. The test comes after the output, so a size of
    // 0 still yields one byte.
    for (std::size_t v = content.size();; v >>= 7) {
        size += static_cast<char>((v & 0x7F) | (v >> 7 ? 0x80 : 0));
        if (!(v >> 7))
            break;
    }
    return std::string(1, '\0') + size + content;
}

bool Find(const std::string& module, std::vector<brand::BrandSection>& found)
{
    // Near the end the reader hands back fewer bytes than asked for, and substr throws for a
    // position past the end, so a search that strays there fails the test.
    return brand::FindBrandSections(
        module.size(), [&](std::uint64_t at, std::size_t n) { return module.substr(static_cast<std::size_t>(at), n); },
        found);
}

TEST(MakeBrandSection, TheTrailerIsTheModulesLast255Bytes)
{
    const std::string trailer = brand::MakeTrailer("SCHOOL-42");
    const std::string section = brand::MakeBrandSection(trailer);
    // Id 0, size 270 (1 + 14 + 255) as LEB128, the name's length and the name.
    EXPECT_EQ(section.substr(0, 18), "\x00\x8e\x02\x0etablorin.brand"s);
    // The 18 bytes ahead of the trailer are the id, two bytes of size, the name's length and the
    // 14 letters of the name.
    EXPECT_EQ(section.size(), 18 + brand::TrailerSize);
    EXPECT_EQ(section, Custom("tablorin.brand", trailer));
    const std::string branded = Tiny + section;
    EXPECT_EQ(branded.substr(branded.size() - brand::TrailerSize), trailer);
    std::string code;
    EXPECT_TRUE(brand::GetBrandInfoFromBytes(branded, code));
    EXPECT_EQ(code, "SCHOOL-42");
    EXPECT_EQ(brand::SponsorLinkFromBytes(branded), brand::BrandedLink("SCHOOL-42"));
    EXPECT_EQ(brand::SponsorLinkFromBytes(Tiny), brand::DefaultLink());
    std::vector<brand::BrandSection> found;
    ASSERT_TRUE(Find(branded, found));
    ASSERT_EQ(found.size(), 1u);
    // begin is the section's id byte, payload the first byte after the name and end the position
    // just past the section.
    EXPECT_EQ(found[0].begin, Tiny.size());
    EXPECT_EQ(found[0].payload, Tiny.size() + 18);
    EXPECT_EQ(found[0].end, branded.size());
}

TEST(FindBrandSections, ModulesWholeAndBroken)
{
    const std::string brand = brand::MakeBrandSection(brand::MakeTrailer("x"));
    const std::string other = Custom("name", "\x00\x01\x00"s);
    struct Case {
        const char* name;
        std::string module;
        bool valid;
        std::vector<std::uint64_t> begins;
    };
    // Sizes may take up to five bytes and 32 bits: 84 80 80 80 00 is a long form of 4, while a
    // fifth byte of 0x10 would add 2^32. A section with the right name is reported whatever its
    // payload. A module that breaks off is invalid as a whole, and the brand section seen before
    // the break is not reported.
    const Case cases[] = {
        {"empty module", "\0asm\1\0\0\0"s, true, {}},
        {"tiny module", Tiny, true, {}},
        {"branded", Tiny + brand, true, {Tiny.size()}},
        {"branded, then another section after it", Tiny + brand + other, true, {Tiny.size()}},
        {"branded twice", Tiny + brand + other + brand, true, {Tiny.size(), Tiny.size() + brand.size() + other.size()}},
        {"a longer name", Tiny + Custom("tablorin.brandX", "y"), true, {}},
        {"a shorter name", Tiny + Custom("tablorin.bran", "y"), true, {}},
        {"our name, another payload", Tiny + Custom("tablorin.brand", "y"), true, {Tiny.size()}},
        {"size in five bytes, not the shortest form",
         "\0asm\1\0\0\0"s + "\x01\x84\x80\x80\x80\x00\x01\x60\x00\x00"s,
         true,
         {}},
        {"nothing", "", false, {}},
        {"the magic alone", "\0asm"s, false, {}},
        {"version 2", "\0asm\2\0\0\0"s, false, {}},
        {"a program", "MZ" + std::string(200, '\0'), false, {}},
        {"a section cut off", Tiny.substr(0, Tiny.size() - 1), false, {}},
        {"an id alone", Tiny + "\x01"s, false, {}},
        {"a size cut off", Tiny + "\x01\x80"s, false, {}},
        {"a size of six bytes", Tiny + "\x01\x80\x80\x80\x80\x80\x00"s, false, {}},
        {"a size above 32 bits", Tiny + "\x01\x80\x80\x80\x80\x10"s, false, {}},
        {"a size of 2^32 - 1", Tiny + "\x01\xff\xff\xff\xff\x0f"s, false, {}},
        {"a custom section with no name", Tiny + "\x00\x00"s, false, {}},
        {"a name past its section", Tiny + "\x00\x02\x0etablorin.brand"s, false, {}},
        {"branded, then a section cut off", Tiny + brand + "\x01\x05\x01"s, false, {}},
    };
    for (const Case& c : cases) {
        // Starts with a made-up entry, so that a search which adds to the list without clearing
        // it, on success or on failure, is noticed.
        std::vector<brand::BrandSection> found{{1, 2, 3}};
        EXPECT_EQ(Find(c.module, found), c.valid) << c.name;
        std::vector<std::uint64_t> begins;
        for (const auto& f : found)
            begins.push_back(f.begin);
        EXPECT_EQ(begins, c.begins) << c.name;
    }
}

// Only the first four bytes count here: version 2, which FindBrandSections refuses, still starts
// as a module, and three bytes of the magic are too few.
TEST(StartsAsModule, TheMagicWhateverTheVersion)
{
    EXPECT_TRUE(brand::StartsAsModule(Tiny));
    EXPECT_TRUE(brand::StartsAsModule("\0asm\2\0\0\0"s));
    EXPECT_TRUE(brand::StartsAsModule("\0asm"s));
    EXPECT_FALSE(brand::StartsAsModule("\0as"s));
    EXPECT_FALSE(brand::StartsAsModule("MZ"));
    EXPECT_FALSE(brand::StartsAsModule(""));
}

}  // namespace

/*
 * Decodes the sponsor picture into several box sizes, checking dimensions and buffer length, then
 * offers input that is no complete picture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "picture/Jpeg.h"
#include "support/Beside.h"

namespace {

std::vector<std::uint8_t> SponsorPicture()
{
    // A file that can't be opened gives an empty vector, which the calling test stops on before
    // decoding.
    std::ifstream in(BesideTest(TABLORIN_SPONSOR_JPG), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DecodeJpeg, TheSponsorPictureAtTheSmallestScaleThatCoversTheBox)
{
    const std::vector<std::uint8_t> jpeg = SponsorPicture();
    ASSERT_FALSE(jpeg.empty());
    struct Row {
        int fitWidth, fitHeight, width, height;
    };
    // For a 105x137 box, a quarter (59x85) is too small, so half (118x170) is expected. An eighth,
    // rounded up to 30x43, is the floor even for 1x1. A box of 0x0, or one wider than the picture,
    // gets full size.
    for (const Row& r : {Row{0, 0, 236, 340}, Row{236, 340, 236, 340}, Row{105, 137, 118, 170}, Row{59, 85, 59, 85},
                         Row{30, 43, 30, 43}, Row{1, 1, 30, 43}, Row{237, 1, 236, 340}}) {
        picture::RgbImage image;
        ASSERT_TRUE(picture::DecodeJpeg(jpeg.data(), jpeg.size(), image, r.fitWidth, r.fitHeight));
        EXPECT_EQ(image.width, r.width) << r.fitWidth << "x" << r.fitHeight;
        EXPECT_EQ(image.height, r.height) << r.fitWidth << "x" << r.fitHeight;
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height * 3));
    }
}

TEST(DecodeJpeg, AnythingElseIsRefusedQuietly)
{
    // Opens with genuine JPEG markers and then breaks off, so a matching start must not be enough.
    const std::uint8_t header[] = {0xFF, 0xD8, 0xFF, 0xE0, 'n', 'o', 't'};
    const std::vector<std::uint8_t> text(500, 'x');
    picture::RgbImage image;
    EXPECT_FALSE(picture::DecodeJpeg(nullptr, 0, image));
    EXPECT_FALSE(picture::DecodeJpeg(header, sizeof header, image));
    EXPECT_FALSE(picture::DecodeJpeg(text.data(), text.size(), image));
}

}  // namespace

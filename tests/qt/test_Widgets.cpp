/*
 * Feeds the image widget bytes that hold no picture and checks that the bitmap stays null and only
 * the background is painted.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "qt/Widgets.h"

namespace {

TEST(Image, CorruptJpegDrawsNothing)
{
    forms::TImage image;
    image.resize(105, 137);
    image.setAutoFillBackground(true);
    for (const QByteArray& data : {QByteArray(), QByteArray("\xff\xd8\xff\xe0 not a picture"), QByteArray(500, 'x')}) {
        image.SetJpeg(data);
        const QImage drawn = image.grab().toImage();
        // Decoded() must be true here although the bitmap is null, so a failed decode shows only
        // in Bitmap().
        EXPECT_TRUE(image.Decoded());
        EXPECT_TRUE(image.Bitmap().isNull());
        // Nothing but the background: every pixel as the first.
        int other = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                other += drawn.pixel(x, y) != drawn.pixel(0, 0);
        EXPECT_EQ(other, 0) << data.size() << " bytes";
    }
}

}  // namespace

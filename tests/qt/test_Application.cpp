#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>

#include "qt/WindowSetup.h"

namespace {

TEST(ApplicationIcon, HasTheFourSizes)
{
    const QIcon icon = forms::ApplicationIcon();
    for (int size : {16, 32, 48, 128}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
        // A small times table, not a close sign: a dark corner cell with the
        // times sign, the white product cell, on an orange tile.
        const QImage image = icon.pixmap(size).toImage();
        const auto at = [&](double fx, double fy) { return image.pixelColor(int(fx * size), int(fy * size)); };
        EXPECT_LT(at(0.12, 0.12).lightness(), 110) << size << ": the corner cell";
        EXPECT_EQ(at(0.85, 0.85), QColor(Qt::white)) << size << ": the product cell";
        const QColor tile = at(0.5, 0.03);
        EXPECT_GT(tile.red(), 150) << size << ": the tile";
        EXPECT_LT(tile.blue(), 60) << size << ": the tile";
    }
}

}  // namespace

namespace {

// Wayland matches a window to its desktop entry by the app id, X11 by the
// window's class: both the entry's, whatever name started the program.
TEST(Application, NamedAsItsDesktopEntry)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.tablorin.Tablorin");
    EXPECT_EQ(QCoreApplication::applicationName(), "Tablorin");
}

}  // namespace

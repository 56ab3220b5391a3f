/*
 * Checks the reference window, form3, which shows the times table picked by a reference menu item
 * or by Shift with a function key. Its cells are made at the first showing and only get new text
 * afterwards, so the tests compare counts, texts and places across repeated openings. Closing and
 * Esc both hide the window, and after Esc the focus goes back to the main window's answer box.
 * Where keys are sent to the window, the tests first wait until it is active.
 */
#include <QMenu>
#include <QMenuBar>

#include "FormsTest.h"

namespace {

using Form3Test = FormsTest;

TEST_F(Form3Test, CellsAreMadeWhenTheWindowIsFirstShown)
{
    Start();
    EXPECT_EQ(form3->findChildren<forms::TPanel*>().size(), 0);
    ReferenceItem(7)->trigger();
    ASSERT_SOON(form3->isVisible());
    EXPECT_EQ(form3->findChildren<forms::TPanel*>().size(), 72);
    form3->close();
    ReferenceItem(8)->trigger();  // made once
    EXPECT_EQ(form3->findChildren<forms::TPanel*>().size(), 72);
}

TEST_F(Form3Test, ShowsTheWholeTableOfSeven)
{
    Start();
    EXPECT_FALSE(form3->isVisible());
    QTest::keyClick(Edit1(), Qt::Key_F7, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form3.get(), SoonMs));
    EXPECT_EQ(form3->windowTitle(), "Reference Table");
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(form3->Left(r)->text(), "7");
        EXPECT_EQ(form3->Middle(r)->text(), QString::number(r));
        EXPECT_EQ(form3->Result(r)->text(), QString::number(7 * r));
        // Names are a column prefix with the row number after it, so row 10 of the results is
        // p310, which holds 70.
        EXPECT_EQ(form3->Left(r)->objectName(), QString("p1%1").arg(r));
        EXPECT_EQ(form3->Result(r)->objectName(), QString("p3%1").arg(r));
    }
    EXPECT_EQ(form3->findChild<forms::TPanel*>("p310")->text(), "70");
    EXPECT_EQ(form3->findChild<forms::TPanel*>("x1")->text(), "X");
    EXPECT_EQ(form3->findChild<forms::TPanel*>("Panel66")->text(), "=");
    // The rows aren't exactly aligned: p29 sits one pixel to the right of p28, so a layout worked
    // out from one common offset would fail here.
    EXPECT_EQ(form3->findChild<forms::TPanel*>("p29")->geometry(), QRect(90, 2, 24, 24));
    EXPECT_EQ(form3->findChild<forms::TPanel*>("p28")->geometry(), QRect(89, 2, 24, 24));
    EXPECT_EQ(form3->findChild<forms::TPanel*>("Panel2")->geometry(), QRect(0, 330, 188, 30));
    EXPECT_EQ(form3->size(), QSize(188, 360));
    // The opacity is about 0.784; the tolerance is a little over one step of 1/255, which is
    // 0.0039.
    EXPECT_NEAR(form3->windowOpacity(), 200.0 / 255.0, 0.005);
    EXPECT_EQ(form3->Left(1)->TextColor(), QColor(0, 0, 255));
}

TEST_F(Form3Test, AnotherTableChangesInPlaceAndShortcutsStillWork)
{
    Start({4, 1, 5});
    QTest::keyClick(Edit1(), Qt::Key_F7, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form3.get(), SoonMs));
    // From the reference window: Shift+F3 switches it, Ctrl+F3 picks practice table 3.
    QTest::keyClick(form3.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(form3->Result(12)->text(), "36");
    EXPECT_TRUE(form3->isActiveWindow());
    // Replaces what is left of the script. A chosen table fixes the left factor, so one number is
    // enough: 3 x 6.
    script.assign({6});
    QTest::keyClick(form3.get(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(Panel1()->text(), "3");
    EXPECT_EQ(Panel2()->text(), "6");
    EXPECT_TRUE(PracticeItem(3)->isChecked());
    EXPECT_TRUE(form3->isVisible());
}

TEST_F(Form3Test, EscHidesOnReleaseAndTheAnswerBoxGetsTheFocus)
{
    Start();
    QTest::keyClick(Edit1(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form3.get(), SoonMs));
    // Press and release are sent apart because the window must stay until the key comes up.
    QTest::keyPress(form3.get(), Qt::Key_Escape);
    EXPECT_TRUE(form3->isVisible());
    QTest::keyRelease(form3.get(), Qt::Key_Escape);
    EXPECT_FALSE(form3->isVisible());
    EXPECT_SOON(form1->isActiveWindow());
    EXPECT_SOON(Edit1()->hasFocus());

    // Whatever the modifiers.
    QTest::keyClick(Edit1(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form3.get(), SoonMs));
    QTest::keyClick(form3.get(), Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(form3->isVisible());
}

TEST_F(Form3Test, ClosingOnlyHidesAndTheMovedPlaceIsKept)
{
    Start();
    QTest::keyClick(Edit1(), Qt::Key_F4, Qt::ShiftModifier);
    ASSERT_SOON(form3->isVisible());
    const QRect screen = form3->screen()->availableGeometry();
    EXPECT_NEAR(form3->geometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(form3->geometry().center().y(), screen.center().y(), 2);
    QPointer<forms::TForm3> alive = form3.get();
    form3->move(40, 50);
    form3->close();
    EXPECT_FALSE(alive.isNull());
    EXPECT_FALSE(form3->isVisible());
    EXPECT_EQ(form3->Left(1)->text(), "4");  // keeps the last table while hidden
    QTest::keyClick(Edit1(), Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_SOON(form3->isVisible());
    // Reopening must not centre the window again: the place it was moved to outlives the hiding.
    EXPECT_EQ(form3->pos(), QPoint(40, 50));
    EXPECT_EQ(form3->Result(3)->text(), "27");
}

TEST_F(Form3Test, AltWithAMenuLetterOpensTheMainWindowsMenu)
{
    Start();
    QTest::keyClick(Edit1(), Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form3.get(), SoonMs));
    // S is the access key in a menu title of the main window; the reference window has to pass it
    // on.
    QTest::keyClick(form3.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_SOON(Menu("PracticeaSpecificTable1")->isVisible());
    QTest::keyClick(Menu("PracticeaSpecificTable1"), Qt::Key_Escape);
    QTest::keyClick(Menu("PracticeaSpecificTable1"), Qt::Key_Escape);
    EXPECT_SOON(!Menu("PracticeaSpecificTable1")->isVisible());
}

TEST_F(Form3Test, ThreeDigitProductsStayClearOfTheCellsBevel)
{
    Start();
    ReferenceItem(12)->trigger();
    ASSERT_SOON(form3->isVisible());
    forms::TPanel* cell = form3->Result(12);
    EXPECT_EQ(cell->text(), "144");
    // The ink columns depend on the font, so the family is checked before they are measured.
    EXPECT_EQ(QFontInfo(cell->font()).family(), "Liberation Sans");
    const auto [first, last] = InkColumns(cell);
    // Two columns stay free at each edge: in a cell 24 wide the ink may cover columns 2 to 21.
    EXPECT_GE(first, 2);
    EXPECT_LE(last, cell->width() - 3);
}

}  // namespace

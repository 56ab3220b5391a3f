/*
 * Checks the dialog that ShowResult opens with the verdict on an answer: its layout, text and
 * colour, the ways to close it, its lifetime and its relation to the main window. Show carries the
 * tests that open the dialog directly: it installs a ModalWatch, calls ShowResult, and lets the
 * watch read the panel and hand the dialog to the test's callback. That callback must leave the
 * dialog closed, as ShowResult returns only then. The last two tests use the FormsTest windows and
 * bare TBitBtn objects instead.
 */
#include <QCloseEvent>
#include <QWindow>

#include "FormsTest.h"
#include "qt/UFrmResult.h"

namespace {

// Opens ShowResult and lets act close the dialog; reports what it showed.
struct Shown {
    QString text;
    QColor colour;
    bool closed = false;
};

Shown Show(int product, int answer, const char* left, const char* right, std::function<void(forms::TFrmResult*)> act)
{
    Shown shown;
    // The watch is set up before ShowResult because the dialog runs inside that call. An ASSERT in
    // the lambda leaves only the lambda, so act is skipped for a modal of another type.
    ModalWatch watch([&](QWidget* modal) {
        auto* dialog = qobject_cast<forms::TFrmResult*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown.text = Control<forms::TPanel>(dialog, "Panel1")->text();
        shown.colour = Control<forms::TPanel>(dialog, "Panel1")->TextColor();
        EXPECT_SOON(Control<forms::TBitBtn>(dialog, "BitBtn1")->hasFocus());
        act(dialog);
    });
    forms::ShowResult(product, answer, left, right);
    shown.closed = true;
    return shown;
}

TEST(ShowResult, DialogLayout)
{
    Show(1, 1, "1", "1", [](forms::TFrmResult* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Tablorin");
        EXPECT_EQ(dialog->size(), QSize(370, 148));
        EXPECT_EQ(Control<forms::TBitBtn>(dialog, "BitBtn1")->geometry(), QRect(271, 112, 75, 25));
        EXPECT_EQ(Control<forms::TPanel>(dialog, "Panel1")->geometry(), QRect(24, 17, 321, 81));
        EXPECT_EQ(Control<forms::TBitBtn>(dialog, "BitBtn1")->text(), "OK");
        EXPECT_FALSE(Control<forms::TBitBtn>(dialog, "BitBtn1")->icon().isNull());
        EXPECT_TRUE(Control<forms::TBitBtn>(dialog, "BitBtn1")->isDefault());
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        dialog->close();
    });
}

TEST(ShowResult, VerdictTextAndColour)
{
    const auto ok = Show(56, 56, "7", "8", [](auto* d) { QTest::keyClick(d, Qt::Key_Return); });
    EXPECT_EQ(ok.text, "Correct!!!");
    EXPECT_EQ(ok.colour, QColor(0, 0, 255));
    // 7 x 8 is 56 and the answer is 54: the text names the factors and the right product, not the
    // answer given.
    const auto wrong = Show(56, 54, "7", "8", [](auto* d) { QTest::keyClick(d, Qt::Key_Return); });
    EXPECT_EQ(wrong.text, "Wrong, 7 x 8 is: 56");
    EXPECT_EQ(wrong.colour, QColor(255, 0, 0));
}

TEST(ShowResult, EnterSpaceOkAndTheCloseBoxCloseItButEscDoesNot)
{
    const std::pair<const char*, std::function<void(forms::TFrmResult*)>> ways[] = {
        {"Enter", [](auto* d) { QTest::keyClick(Control<forms::TBitBtn>(d, "BitBtn1"), Qt::Key_Return); }},
        {"keypad Enter",
         [](auto* d) { QTest::keyClick(Control<forms::TBitBtn>(d, "BitBtn1"), Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Space", [](auto* d) { QTest::keyClick(Control<forms::TBitBtn>(d, "BitBtn1"), Qt::Key_Space); }},
        {"click on OK", [](auto* d) { QTest::mouseClick(Control<forms::TBitBtn>(d, "BitBtn1"), Qt::LeftButton); }},
        {"close box", [](auto* d) { d->close(); }},
        {"Esc and Shift+Enter, then Enter",
         [](auto* d) {
             // None of these three keys may close the dialog; the plain Enter after the check
             // does, so that Show can return.
             QTest::keyClick(Control<forms::TBitBtn>(d, "BitBtn1"), Qt::Key_Escape);
             QTest::keyClick(d, Qt::Key_Escape, Qt::ShiftModifier);
             QTest::keyClick(Control<forms::TBitBtn>(d, "BitBtn1"), Qt::Key_Return, Qt::ShiftModifier);
             EXPECT_TRUE(d->isVisible());
             QTest::keyClick(Control<forms::TBitBtn>(d, "BitBtn1"), Qt::Key_Return);
         }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Show(4, 4, "2", "2", way).closed);
    }
}

TEST(ShowResult, EachVerdictGetsAFreshDialog)
{
    // QPointer turns null when its widget is destroyed, so the check after Show tells a deleted
    // dialog from one that is merely hidden.
    QPointer<QWidget> first;
    Show(1, 1, "1", "1", [&](auto* d) {
        first = d;
        d->close();
    });
    EXPECT_TRUE(first.isNull());
}

}  // namespace

// The verdict and the error box are hinted as transient for the main window,
// so that a window manager keeps them over it, yet neither is owned by it.
using DialogTest = FormsTest;

TEST_F(DialogTest, VerdictAndErrorBoxAreTransientForTheMainWindow)
{
    Start({6, 2});
    // With 6 x 2 asked, 12 brings up the verdict; 5. is no integer whatever the next question is,
    // so it brings up the error box.
    for (const char* answer : {"12", "5."}) {
        SCOPED_TRACE(answer);
        Type(answer);
        // Both start at values that the checks below refuse, so a modal that never appeared can't
        // pass.
        const QWindow* transientParent = nullptr;
        const QWidget* owner = form1.get();
        EXPECT_TRUE(Enter([&](QWidget* modal) {
            transientParent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
            owner = modal->parentWidget();
            modal->close();
        }));
        EXPECT_EQ(transientParent, form1->windowHandle());
        EXPECT_EQ(owner, nullptr);
        Edit1()->clear();
    }
}

TEST(ShowResult, TheTickIsMadeOnceAtTheScreensPixelRatio)
{
    forms::TBitBtn first, second;
    // Equal cache keys mean that both buttons share one icon's data.
    EXPECT_EQ(first.icon().cacheKey(), second.icon().cacheKey());
    const qreal ratio = qApp->devicePixelRatio();
    const QPixmap drawn = first.icon().pixmap(QSize(16, 16), ratio);
    // At a ratio of 2 the 16 x 16 icon must hold 32 x 32 pixels, and the corner at (6, 12) is read
    // at (12, 24).
    EXPECT_EQ(drawn.size(), QSize(16, 16) * ratio) << "ratio " << ratio;
    EXPECT_EQ(drawn.toImage().pixelColor(QPoint(6, 12) * ratio).green(), 128) << "the tick's corner";
}

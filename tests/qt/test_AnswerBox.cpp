// The answer box: which keys reach it, what they type, and pasting.
#include <QClipboard>

#include "FormsTest.h"

namespace {

using Form1Test = FormsTest;

// One key press: the box holds start with the cursor at its end, and must hold expected
// afterwards.
struct KeyCase {
    const char* name;
    const char* start;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* expected;
};

TEST_F(Form1Test, KeyFilterLetsOnlyDigitsAndThreeMarksThrough)
{
    Start();
    // Gives the paste rows something to show: had Ctrl+V worked, its row would read "12" instead
    // of staying empty. The Shift+Insert row comes after Ctrl+C and Ctrl+X, so it also needs them
    // to have left the clipboard alone.
    QApplication::clipboard()->setText("12");
    const KeyCase cases[] = {
        {"A", "", Qt::Key_A, Qt::NoModifier, ""},
        {"Space", "", Qt::Key_Space, Qt::NoModifier, ""},
        {"Minus", "", Qt::Key_Minus, Qt::NoModifier, ""},
        {"Shift+Plus", "", Qt::Key_Plus, Qt::ShiftModifier, ""},
        {"Comma", "", Qt::Key_Comma, Qt::NoModifier, ""},
        {"Shift+Dollar", "", Qt::Key_Dollar, Qt::ShiftModifier, ""},
        {"Period", "", Qt::Key_Period, Qt::NoModifier, "."},
        {"Shift+Percent", "", Qt::Key_Percent, Qt::ShiftModifier, "%"},
        {"Apostrophe", "", Qt::Key_Apostrophe, Qt::NoModifier, "'"},
        {"0", "", Qt::Key_0, Qt::NoModifier, "0"},
        {"9 on 4", "4", Qt::Key_9, Qt::NoModifier, "49"},
        {"a fourth character is refused", "123", Qt::Key_4, Qt::NoModifier, "123"},
        {"no paste by Ctrl+V", "", Qt::Key_V, Qt::ControlModifier, ""},
        {"Ctrl+C on 5", "5", Qt::Key_C, Qt::ControlModifier, "5"},
        {"Ctrl+X on 5", "5", Qt::Key_X, Qt::ControlModifier, "5"},
        {"Ctrl+Z on 5", "5", Qt::Key_Z, Qt::ControlModifier, "5"},
        {"Ctrl+A on 5", "5", Qt::Key_A, Qt::ControlModifier, "5"},
        {"Ctrl+H is backspace", "56", Qt::Key_H, Qt::ControlModifier, "5"},
        {"Backspace on 56", "56", Qt::Key_Backspace, Qt::NoModifier, "5"},
        {"Escape on 56", "56", Qt::Key_Escape, Qt::NoModifier, "56"},
        {"Tab on 5", "5", Qt::Key_Tab, Qt::NoModifier, "5"},
        {"Shift+Insert pastes, unfiltered", "", Qt::Key_Insert, Qt::ShiftModifier, "12"},
        {"Alt+7", "", Qt::Key_7, Qt::AltModifier, ""},
        {"Ctrl+Enter is a line feed: refused, not Enter", "5", Qt::Key_Return, Qt::ControlModifier, "5"},
        {"Ctrl+keypad Enter on 5", "5", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "5"},
    };
    // None of these keys may judge the answer.
    ModalWatch verdict([](QWidget* modal) { modal->close(); });
    // The rows share one box, so each resets its text first. Moving to the end without selecting
    // makes 9 on "4" give "49" rather than replace the 4.
    for (const auto& c : cases) {
        Edit1()->setText(c.start);
        Edit1()->end(false);
        QTest::keyClick(Edit1(), c.key, c.mods);
        EXPECT_EQ(Edit1()->text(), c.expected) << c.name;
    }
    // The watch covers the whole loop, so a single verdict window from any row fails here. The
    // score would also reveal an answer counted without a window.
    EXPECT_FALSE(verdict.seen);
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
}

TEST_F(Form1Test, KeysThatTypeNothingEditAsUsual)
{
    Start();
    Edit1()->setText("12");
    Edit1()->end(false);
    // Left puts the cursor between 1 and 2, so the 5 lands in the middle: "152". Home and Delete
    // then take off the 1.
    QTest::keyClick(Edit1(), Qt::Key_Left);
    Type("5");
    EXPECT_EQ(Edit1()->text(), "152");
    QTest::keyClick(Edit1(), Qt::Key_Home);
    QTest::keyClick(Edit1(), Qt::Key_Delete);
    EXPECT_EQ(Edit1()->text(), "52");
}

TEST_F(Form1Test, PastedTextBypassesTheFilterButNotTheLength)
{
    Start();
    // Minus, space and letters are all refused when typed, yet the paste keeps the first two
    // kinds. Only the three-character limit applies, cutting "-5 abc" to "-5 " with its trailing
    // space.
    QApplication::clipboard()->setText("-5 abc");
    QTest::keyClick(Edit1(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit1()->text(), "-5 ");
}

}  // namespace

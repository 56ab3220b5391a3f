/*
 * Checks the main window, form1, with its question panels, answer box, score line, menus and
 * sponsor picture, mostly as a user would drive it. Start opens the windows with a script of
 * numbers for the questions: a random question takes two, one from a chosen table takes one. An
 * answer goes in through Type and Enter, and the callback given to Enter inspects the modal box
 * and must close it. After a verdict the score has been counted and a new question follows; after
 * the error box the score and question stay. Other tests cover menus, keyboard focus, layout,
 * drawing and the end of the program.
 */
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>

#include "FormsTest.h"
#include "qt/UFrmResult.h"
#include "qt/WindowSetup.h"
#include "picture/Jpeg.h"
#include "ui/Menus.h"
#include "ui/Rules.h"

namespace {

using Form1Test = FormsTest;

TEST_F(Form1Test, StartsWithARealQuestionAndAnEmptyScore)
{
    Start({9, 12});
    EXPECT_EQ(form1->windowTitle(), "Tablorin");
    EXPECT_EQ(Panel1()->text(), "9");
    EXPECT_EQ(Panel2()->text(), "12");
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    // The bar's maximum is the number of answers judged and its value the number of right ones, so
    // both begin at 0.
    EXPECT_EQ(ProgressBar1()->maximum(), 0);
    EXPECT_EQ(ProgressBar1()->value(), 0);
    EXPECT_TRUE(Action("RandomTimesTable1")->isChecked());
    EXPECT_EQ(Label1()->text(), "Sponsored by Corvalen");
    EXPECT_EQ(Panel4()->text(), "X");
    EXPECT_EQ(Panel5()->text(), "=");
    EXPECT_TRUE(Edit1()->hasFocus());
    EXPECT_EQ(Edit1()->text(), "");
}

TEST_F(Form1Test, RightAnswerShowsCorrectInBlueAndCountsIt)
{
    Start({7, 8, 3, 5});
    Type("56");
    QString text;
    QColor colour;
    const bool shown = Enter([&](QWidget* modal) {
        auto* dialog = qobject_cast<forms::TFrmResult*>(modal);
        ASSERT_NE(dialog, nullptr);
        text = Control<forms::TPanel>(dialog, "Panel1")->text();
        colour = Control<forms::TPanel>(dialog, "Panel1")->TextColor();
        // The score is already counted behind the dialog.
        EXPECT_EQ(Score(), "Correct answers: 1 out of 1   [100%]");
        // The typed answer is still in the box here; once the dialog has closed, the checks below
        // find it empty and the next question in place.
        EXPECT_EQ(Edit1()->text(), "56");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(text, "Correct!!!");
    EXPECT_EQ(colour, QColor(0, 0, 255));
    EXPECT_EQ(ProgressBar1()->maximum(), 1);
    EXPECT_EQ(ProgressBar1()->value(), 1);
    EXPECT_EQ(Panel1()->text(), "3");
    EXPECT_EQ(Panel2()->text(), "5");
    EXPECT_EQ(Edit1()->text(), "");
    EXPECT_SOON(Edit1()->hasFocus());
}

TEST_F(Form1Test, WrongAnswerNamesTheProductInRed)
{
    Start({12, 12});
    Type("100");
    QString text;
    QColor colour;
    Enter([&](QWidget* modal) {
        auto* dialog = qobject_cast<forms::TFrmResult*>(modal);
        ASSERT_NE(dialog, nullptr);
        text = Control<forms::TPanel>(dialog, "Panel1")->text();
        colour = Control<forms::TPanel>(dialog, "Panel1")->TextColor();
        QTest::mouseClick(Control<forms::TBitBtn>(dialog, "BitBtn1"), Qt::LeftButton);
    });
    EXPECT_EQ(text, "Wrong, 12 x 12 is: 144");
    EXPECT_EQ(colour, QColor(255, 0, 0));
    EXPECT_EQ(Score(), "Correct answers: 0 out of 1   [0%]");
    EXPECT_EQ(ProgressBar1()->maximum(), 1);
    EXPECT_EQ(ProgressBar1()->value(), 0);
}

TEST_F(Form1Test, LeadingZerosCompareAsIntegers)
{
    // 2 x 4 is 8, so 08 must be read as decimal 8: comparing the texts, or taking the leading zero
    // for octal, would fail it.
    Start({2, 4});
    Type("08");
    QString text;
    Enter([&](QWidget* modal) {
        text = Control<forms::TPanel>(modal, "Panel1")->text();
        modal->close();
    });
    EXPECT_EQ(text, "Correct!!!");
}

TEST_F(Form1Test, EnterOnABlankBoxDoesNothing)
{
    Start();
    const QString left = Panel1()->text();
    for (const char* blank : {"", "   "}) {
        Edit1()->setText(blank);
        // Closing matters only when a box does appear: the test then fails instead of waiting on
        // the modal loop.
        const bool shown = Enter([](QWidget* modal) { modal->close(); });
        EXPECT_FALSE(shown);
        EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
        EXPECT_EQ(Panel1()->text(), left);
        EXPECT_EQ(Edit1()->text(), blank);
    }
    // Ctrl+M is Enter too, and does nothing on a blank box as well.
    Edit1()->clear();
    ModalWatch watch([](QWidget* modal) { modal->close(); });
    QTest::keyClick(Edit1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(watch.seen);
}

TEST_F(Form1Test, CtrlMJudgesLikeEnter)
{
    Start({3, 3});
    Type("9");
    ModalWatch watch([](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Space); });
    QTest::keyClick(Edit1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(Score(), "Correct answers: 1 out of 1   [100%]");
}

TEST_F(Form1Test, AnswerThatIsNotANumberShowsTheErrorBoxAndCountsNothing)
{
    Start({6, 2});
    // 6 x 2 is 12, so the digits alone would be right; the trailing point makes the whole text
    // invalid, and no part of it is judged.
    Type("12.");
    QString text, title;
    bool critical = false;
    int buttons = 0;
    Enter([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        critical = box->icon() == QMessageBox::Critical;
        buttons = static_cast<int>(box->buttons().size());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(text, "'12.' is not a valid integer value.");
    EXPECT_EQ(title,
              QString::fromStdString(ui::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString())));
    EXPECT_TRUE(critical);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_EQ(Edit1()->text(), "12.");
    EXPECT_EQ(Panel1()->text(), "6");
    EXPECT_EQ(Panel2()->text(), "2");
    // Neither the count nor the question moves on, so the same 6 x 2 can be answered again.
    EXPECT_EQ(form1->Engine().State().AskedCount, 0);
}

TEST_F(Form1Test, PastedAnswersAreReadByTheIntegerGrammar)
{
    // One text to paste: error says that it must be refused, correct that it must equal the
    // product. correct isn't looked at when error is set.
    struct Case {
        const char* pattern;  // %1: the product in decimal, %2: in hexadecimal
        bool error;
        bool correct;
    };
    // A space in front, a minus sign and the hexadecimal prefixes $, x and 0X are accepted; a
    // space behind, a lone + or %, an apostrophe and a decimal point are refused. The products
    // here are multiples of 2, so 0X1, read as 1, counts as a wrong answer.
    const Case cases[] = {
        {" %1", false, true}, {"-%1", false, false}, {"$%2", false, true}, {"x%2", false, true}, {"0X1", false, false},
        {"%1 ", true, false}, {"+", true, false},    {"%", true, false},   {"1'2", true, false}, {"7.0", true, false},
    };
    Start({2, 1});
    PracticeItem(2)->trigger();  // products up to 24 fit the box
    int asked = 0, correct = 0;
    for (const auto& c : cases) {
        // Only the first question is scripted, so the product is read from the panels in each
        // round.
        const int product = Panel1()->text().toInt() * Panel2()->text().toInt();
        // With a product of 14, $%2 becomes $e. The texts reach three characters, such as -24,
        // which is the most that the box takes.
        const QString pasted =
            QString(c.pattern).replace("%1", QString::number(product)).replace("%2", QString::number(product, 16));
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(Edit1(), Qt::Key_Insert, Qt::ShiftModifier);
        // Stops the test if the box cut or changed the text, since the case would then check
        // something else.
        ASSERT_EQ(Edit1()->text(), pasted);
        QString shown;
        Enter([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown = box->text();
            else
                shown = Control<forms::TPanel>(modal, "Panel1")->text();
            modal->close();
        });
        if (c.error) {
            EXPECT_EQ(shown, "'" + pasted + "' is not a valid integer value.");
            EXPECT_EQ(Edit1()->text(), pasted);
            // Refused text stays in the box and the next paste would be added to it; after a
            // verdict the box is already empty.
            Edit1()->clear();
        } else {
            ++asked;
            // Adds 1 for true and 0 for false. Refused texts leave both counts alone, so the last
            // round expects 3 out of 5.
            correct += c.correct;
            EXPECT_EQ(shown == "Correct!!!", c.correct) << pasted.toStdString();
        }
        EXPECT_EQ(Score(), QString::fromStdString(quiz::ScoreLine(correct, asked))) << pasted.toStdString();
    }
}

TEST_F(Form1Test, PracticeItemsToggleTheirMarks)
{
    Start({4, 1});
    // Joins the names of all marked items, so two marks at once would show up as well as none.
    auto checked = [&] {
        QStringList names;
        for (QAction* a : Menu("PracticeaSpecificTable1")->actions())
            if (a->isChecked())
                names << a->objectName();
        return names.join(',');
    };
    EXPECT_EQ(checked(), "RandomTimesTable1");

    // Ctrl+R on the marked item clears every mark and still draws a question.
    script.assign({9, 2});
    QTest::keyClick(Edit1(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(checked(), "");
    EXPECT_EQ(Panel1()->text(), "9");
    EXPECT_EQ(Panel2()->text(), "2");
    // -1 stands for random questions, whether or not the item bears its mark.
    EXPECT_EQ(form1->Engine().State().SelectedTable, -1);

    script.assign({3});
    QTest::keyClick(Edit1(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(checked(), "N5TimesTable1");
    EXPECT_EQ(Panel1()->text(), "5");
    EXPECT_EQ(Panel2()->text(), "3");

    PracticeItem(12)->trigger();  // as a click in the menu does
    EXPECT_EQ(checked(), "N12TimesTable1");
    EXPECT_EQ(Panel1()->text(), "12");

    // Picking the marked item takes its mark away but keeps its table: the mark and the selected
    // table are separate state.
    QTest::keyClick(Edit1(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(checked(), "");
    EXPECT_EQ(form1->Engine().State().SelectedTable, 12);

    script.assign({6, 6});
    // Reset starts from no mark and table 12 here, so it has to restore both the random mark and
    // -1.
    Action("Resetscores1")->trigger();
    EXPECT_EQ(checked(), "RandomTimesTable1");
    EXPECT_EQ(form1->Engine().State().SelectedTable, -1);
}

TEST_F(Form1Test, ResetScoresClearsTheCountsMidRun)
{
    Start({2, 2, 3, 3});
    Type("4");
    Enter([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(Score(), "Correct answers: 1 out of 1   [100%]");
    // Goes the way of a keyboard user: Alt+A opens the Application menu and R picks Reset scores
    // by its access key.
    QTest::keyClick(MainMenu1(), Qt::Key_A, Qt::AltModifier);
    QMenu* menu = Menu("Application1");
    EXPECT_SOON(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_R);
    EXPECT_SOON(!menu->isVisible());
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_EQ(ProgressBar1()->maximum(), 0);
    EXPECT_EQ(ProgressBar1()->value(), 0);
}

TEST_F(Form1Test, MenusHaveTheirCaptionsShortcutsAndAutomaticAccessKeys)
{
    Start();
    EXPECT_EQ(Menu("Application1")->title(), "&Application");
    EXPECT_EQ(Menu("PracticeaSpecificTable1")->title(), "&Select Practice Table");
    EXPECT_EQ(Menu("ReferenceTables1")->title(), "&Reference Tables");
    EXPECT_EQ(Action("Resetscores1")->text(), "&Reset scores");
    EXPECT_EQ(Action("Exit1")->text(), "&Exit");
    for (QMenu* menu : {Menu("PracticeaSpecificTable1"), Menu("ReferenceTables1")}) {
        QStringList keys;
        for (QAction* a : menu->actions()) {
            // mnemonic gives the Alt key sequence for the letter after &, or an empty one without
            // &, so a caption like &Random gives Alt+R.
            const QString mnemonic = QKeySequence::mnemonic(a->text()).toString();
            EXPECT_FALSE(mnemonic.isEmpty()) << a->text().toStdString();
            // Two items of one menu must not share a letter, or pressing it would only move
            // between them.
            EXPECT_FALSE(keys.contains(mnemonic)) << a->text().toStdString();
            keys << mnemonic;
        }
    }
    EXPECT_EQ(Action("RandomTimesTable1")->text(), "&Random Times Table");
}

// Every item of the menu design is in its menu, in its place, with its
// caption, shortcut and check mark, and does what its command says. The rows
// themselves are written out once, in the window logic's tests.
TEST_F(Form1Test, EveryDesignedMenuItemIsWired)
{
    Start();
    const std::vector<std::string> titles = ui::MenuTitles();
    ASSERT_EQ(titles.size(), ui::MainMenu().size());
    for (std::size_t m = 0; m < ui::MainMenu().size(); ++m) {
        const ui::MenuDesign& design = ui::MainMenu()[m];
        QMenu* menu = form1->findChild<QMenu*>(QString::fromStdString(design.name));
        ASSERT_NE(menu, nullptr) << design.name;
        EXPECT_EQ(MainMenu1()->actions().value(static_cast<int>(m)), menu->menuAction());
        EXPECT_EQ(menu->title().toStdString(), titles[m]);
        // The captions are worked out for the whole menu at once, as an access key has to differ
        // from those of its neighbours.
        const std::vector<std::string> captions = ui::CaptionsWithAccessKeys(design);
        ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(design.items.size())) << design.name;
        for (std::size_t i = 0; i < design.items.size(); ++i) {
            const ui::MenuItemDesign& item = design.items[i];
            SCOPED_TRACE(item.name);
            QAction* action = menu->actions()[static_cast<qsizetype>(i)];
            EXPECT_EQ(action->objectName().toStdString(), item.name);
            EXPECT_EQ(action->text().toStdString(), captions[i]);
            EXPECT_EQ(action->shortcut().toString().toStdString(), ui::ShortcutText(item.shortcut));
            EXPECT_EQ(action->isCheckable(), item.radio);
            switch (item.command) {
            case ui::Command::Practice:
                action->trigger();
                // Holds only for an item that was unmarked before, since triggering a marked one
                // clears it. The random item is marked from the start, so another practice item
                // has to come before it in the design.
                EXPECT_TRUE(action->isChecked());
                // An item without a table of its own draws both factors, so there is no left
                // factor to expect.
                if (item.table > 0) {
                    EXPECT_EQ(Panel1()->text().toStdString(), std::to_string(item.table));
                }
                break;
            case ui::Command::Reference:
                action->trigger();
                EXPECT_TRUE(form3->isVisible());
                EXPECT_EQ(form3->Left(1)->text().toStdString(), std::to_string(item.table));
                // Hidden again so that the next reference item has to show the window itself.
                form3->hide();
                break;
            case ui::Command::Reset:
                // Moves the mark off the random item first; otherwise the reset would have nothing
                // to put back.
                PracticeItem(5)->trigger();
                action->trigger();
                EXPECT_TRUE(Action("RandomTimesTable1")->isChecked());
                break;
            case ui::Command::Exit:  // ends the program: its own test below
                break;
            }
        }
    }
}

// A key where the user's keyboard sends it: the open menu, else the focused
// widget, else the active window. Returns once effect holds: the next key
// then meets the state that this one made.
void UserKey(Qt::Key key, Qt::KeyboardModifiers mods, const std::function<bool()>& effect)
{
    // A popup comes first because Qt gives it the keys while it is open, even though the focus
    // widget is still in the window below.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    // A failed ASSERT leaves only this function; the caller goes on with its next key.
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, mods);
    // What the key set going (a menu shown or closed, the focus handed back
    // on the loop's next pass) runs before the next key, as it does between
    // a child's keys.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor(effect, SoonMs))
        << "the key " << QKeySequence(key | mods).toString().toStdString() << " did not have its effect";
}

// What a key in the menus does: it opens a menu, or no menu is open after it
// (a menu chosen or closed, or the menu bar left).
enum class Then { MenuOpen, NoMenu };
// A popup that is still registered but not visible meets neither state, so a wait on this function
// goes on.
bool MenuState(Then then)
{
    QWidget* popup = QApplication::activePopupWidget();
    return then == Then::MenuOpen ? popup && popup->isVisible() : !popup;
}

struct MenuKey {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Then then;
};
// One run of keys. fromReference begins with the reference window active, so that the keys have to
// reach the main window's menus from there.
struct MenuKeys {
    const char* name;
    std::vector<MenuKey> keys;
    bool fromReference = false;
    bool mouseFirst = false;  // opens the Application menu with the mouse first
};

TEST_F(Form1Test, AnswerBoxHasTheFocusAgainOnceNoMenuIsOpenOrHighlighted)
{
    constexpr auto Alt = Qt::AltModifier;
    constexpr auto None = Qt::NoModifier;
    using enum Then;
    // The runs end in different ways: an item chosen, a menu closed by Esc, or a shortcut pressed
    // after the mouse had opened a menu. After each one the answer box must take digits without
    // being clicked.
    const MenuKeys cases[] = {
        {"Alt+A Esc Alt+S 3",
         {{Qt::Key_A, Alt, MenuOpen},
          {Qt::Key_Escape, None, NoMenu},
          {Qt::Key_S, Alt, MenuOpen},
          {Qt::Key_3, None, NoMenu}}},
        {"Alt+S Esc Alt+A Esc Esc",
         {{Qt::Key_S, Alt, MenuOpen},
          {Qt::Key_Escape, None, NoMenu},
          {Qt::Key_A, Alt, MenuOpen},
          {Qt::Key_Escape, None, NoMenu},
          {Qt::Key_Escape, None, NoMenu}}},
        {"reference: Alt+S Esc Esc",
         {{Qt::Key_S, Alt, MenuOpen}, {Qt::Key_Escape, None, NoMenu}, {Qt::Key_Escape, None, NoMenu}},
         true},
        {"mouse, Esc, Ctrl+F5",
         {{Qt::Key_Escape, None, NoMenu}, {Qt::Key_F5, Qt::ControlModifier, NoMenu}},
         false,
         true},
    };
    for (const MenuKeys& c : cases) {
        SCOPED_TRACE(c.name);
        // The offscreen platform does not give a window back its activation
        // when a popup opened by the mouse closes; an X server does.
        if (c.mouseFirst && QGuiApplication::platformName() == "offscreen")
            continue;
        Start({3, 4, 5, 6, 7, 8});
        if (c.fromReference) {
            ReferenceItem(4)->trigger();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form3.get(), SoonMs));
        }
        if (c.mouseFirst) {
            const QRect item = MainMenu1()->actionGeometry(Menu("Application1")->menuAction());
            QTest::mouseClick(MainMenu1(), Qt::LeftButton, {}, item.center());
            ASSERT_SOON(Menu("Application1")->isVisible());
        }
        for (const MenuKey& k : c.keys)
            UserKey(k.key, k.mods, [&] { return MenuState(k.then); });
        ASSERT_SOON(form1->isActiveWindow() && !QApplication::activePopupWidget());
        EXPECT_SOON(Edit1()->hasFocus());
        // Taken from the engine because a run may have picked another table and so changed the
        // question.
        const int product = form1->Engine().State().Left * form1->Engine().State().Right;
        const QString typed = QString::number(product);
        // The digits go wherever the focus is, not straight to Edit1, so a lost focus shows up
        // here. For a product of 24 the box must read 2 and then 24. Qt's key codes for digits
        // equal their character codes.
        for (qsizetype i = 0; i < typed.size(); ++i)
            UserKey(Qt::Key(typed[i].unicode()), Qt::NoModifier, [&] { return Edit1()->text() == typed.left(i + 1); });
        ModalWatch watch([](QWidget* modal) { modal->close(); });
        UserKey(Qt::Key_Return, Qt::NoModifier, [&] { return watch.seen; });
        EXPECT_EQ(form1->Engine().State().CorrectCount, 1);
        // Ends the case by hand so that the next Start begins afresh. googletest calls TearDown
        // once more after the test, so it must bear being called twice.
        TearDown();
    }
}

TEST_F(Form1Test, TheWidestScoreLinesFitBetweenTheBevels)
{
    Start();
    EXPECT_EQ(QFontInfo(Panel6()->font()).family(), "Comic Neue");
    for (int n : {100, 999}) {
        const QString line = QString::fromStdString(quiz::ScoreLine(n, n));
        SCOPED_TRACE(line.toStdString());
        Panel6()->setText(line);
        const QFont fitted = Panel6()->FittedFont();
        EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(line), Panel6()->contentsRect().width() - 2);
        EXPECT_EQ(fitted.family(), Panel6()->font().family());
        // Inked from the left, and clear of the right bevel with a pixel between.
        const auto [first, last] = InkColumns(Panel6());
        EXPECT_GE(first, 2);
        // Panel6 is 281 wide, so the last inked column may be at most 278.
        EXPECT_LE(last, Panel6()->width() - 3);
    }
    // A line that fits keeps its designed width.
    Panel6()->setText("Correct answers: 1 out of 1   [100%]");
    EXPECT_EQ(Panel6()->FittedFont().stretch(), Panel6()->font().stretch());
}

TEST_F(Form1Test, ShortcutsAreSilentWhileTheVerdictIsOpen)
{
    Start({7, 7});
    Type("49");
    Enter([&](QWidget* modal) {
        // With the main window active these two would pick table 5 and open the reference for 7.
        QTest::keyClick(modal, Qt::Key_F5, Qt::ControlModifier);
        QTest::keyClick(modal, Qt::Key_F7, Qt::ShiftModifier);
        QTest::keyClick(modal, Qt::Key_Escape);  // no cancel button: still open
        EXPECT_TRUE(modal->isVisible());
        EXPECT_TRUE(Action("RandomTimesTable1")->isChecked());
        EXPECT_FALSE(form3->isVisible());
        QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_EQ(form1->Engine().State().SelectedTable, -1);
    EXPECT_FALSE(form3->isVisible());
}

TEST_F(Form1Test, LayoutFollowsTheDesign)
{
    Start();
    QWidget* client = form1->findChild<QWidget*>("ClientArea");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(448, 250));
    EXPECT_EQ(form1->minimumSize(), form1->maximumSize());  // not resizable
    EXPECT_FALSE(form1->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form1->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    struct Geometry {
        const char* name;
        QRect rect;
    };
    const Geometry controls[] = {
        {"Panel1", {24, 7, 105, 89}},     {"Panel2", {169, 7, 105, 89}},        {"Panel3", {312, 8, 105, 89}},
        {"Edit1", {5, 11, 95, 73}},       {"Panel4", {133, 43, 33, 25}},        {"Panel5", {277, 40, 33, 25}},
        {"Panel6", {24, 104, 281, 41}},   {"ProgressBar1", {24, 152, 281, 16}}, {"Label1", {22, 184, 274, 26}},
        {"Image1", {312, 104, 105, 137}},
    };
    for (const auto& c : controls) {
        auto* w = form1->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.rect) << c.name;
        // Works both ways: Edit1 must accept the focus and the other listed controls must not, so
        // a click on them can't take it from the answer box.
        EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, QString(c.name) == "Edit1") << c.name;
    }
    EXPECT_EQ(Edit1()->parentWidget(), Panel3());
    EXPECT_EQ(Edit1()->maxLength(), 3);
    EXPECT_EQ(Panel1()->font().pixelSize(), 48);
    EXPECT_TRUE(Panel1()->font().bold());
    EXPECT_EQ(QFontInfo(Panel1()->font()).family(), "Comic Neue");
    EXPECT_EQ(Panel1()->TextColor(), QColor(0, 0, 255));
    EXPECT_EQ(Panel6()->font().pixelSize(), 16);
    EXPECT_EQ(Panel6()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignAbsolute | Qt::AlignLeft);
    EXPECT_TRUE(Label1()->font().underline());
    EXPECT_EQ(Label1()->font().pixelSize(), 19);
    EXPECT_EQ(Label1()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Label1()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Image1()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(ProgressBar1()->isTextVisible());
}

TEST_F(Form1Test, ProgressBarLooksEmptyAtNoAnswers)
{
    Start();
    forms::TProgressBar* bar = ProgressBar1();
    ASSERT_EQ(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    // Qt treats a range of 0 to 0 as a busy bar, so this picture of it is compared below with 0 of
    // 1.
    const QImage empty = bar->grab().toImage();
    bar->setRange(0, 1);
    bar->setValue(0);
    EXPECT_EQ(bar->grab().toImage(), empty);  // drawn as 0 of 1: no busy animation
    bar->setValue(1);
    const QImage full = bar->grab().toImage();
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += full.pixel(x, y) != empty.pixel(x, y);
    EXPECT_GT(differing, 1000);  // a full bar is visibly not empty
}

TEST_F(Form1Test, SponsorPictureIsDecodedWhenFirstDrawn)
{
    Start();
    // grab paints the picture, which is what sets off the decoding.
    Image1()->grab();
    EXPECT_TRUE(Image1()->Decoded());
    // Decoded by libjpeg at half size (118 x 170 from 236 x 340), which
    // still covers the 105 x 137 box, and drawn the same as the whole
    // picture would be: on average within 3 of 255 in each colour.
    EXPECT_EQ(Image1()->Bitmap().size(), QSize(118, 170));
    QFile file(":/assets/sponsor.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    picture::RgbImage whole;
    ASSERT_TRUE(
        picture::DecodeJpeg(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::size_t(jpeg.size()), whole));
    ASSERT_EQ(whole.width, 236);
    QImage expected(Image1()->size(), QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The pixels are packed three bytes each, so a row is 236 x 3 = 708 bytes. QImage only
        // refers to them, so whole has to live until the drawing is done.
        painter.drawImage(expected.rect(), QImage(whole.pixels.data(), whole.width, whole.height, whole.width * 3,
                                                  QImage::Format_RGB888));
    }
    const QImage drawn = Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loops below use the same coordinates in both images. A screen ratio other than 1 would
    // make the grab larger and stop the test here.
    ASSERT_EQ(drawn.size(), expected.size());
    double difference = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    // There are 105 x 137 x 3 = 43155 colour values, so the differences must add up to less than
    // 129465.
    EXPECT_LT(difference / (drawn.width() * drawn.height() * 3), 3.0);
}

TEST_F(Form1Test, ExitClosesTheProgramsMainWindowEvenWithTheReferenceShown)
{
    Start();
    QTest::keyClick(Edit1(), Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_TRUE(form3->isVisible());
    // Without this a visible reference window would keep the program running after the main window
    // closed.
    EXPECT_FALSE(form3->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(form1->testAttribute(Qt::WA_QuitOnClose));
    // The event loop ends with the main window; the guard timer would end it otherwise.
    QTimer::singleShot(0, Action("Exit1"), &QAction::trigger);
    // The guard belongs to this test and stops with it, so it cannot end a
    // later test's event loop.
    QTimer guard;
    guard.setSingleShot(true);
    // 99 can't be confused with the 0 expected from a normal end, so a loop still running after 5
    // seconds fails the test.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(form1->isVisible());
}

}  // namespace

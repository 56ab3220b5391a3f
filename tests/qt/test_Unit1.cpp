#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "FormsTest.h"
#include "UFrmResult.h"
#include "ui/Rules.h"

namespace {

using Form1Test = FormsTest;

struct KeyCase {
    const char* start;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;  // what the key event carries
    const char* expected;
};

TEST_F(Form1Test, KeyFilterLetsOnlyDigitsAndThreeMarksThrough)
{
    Start();
    QApplication::clipboard()->setText("12");
    const KeyCase cases[] = {
        {"", Qt::Key_A, Qt::NoModifier, "a", ""},
        {"", Qt::Key_Space, Qt::NoModifier, " ", ""},
        {"", Qt::Key_Minus, Qt::NoModifier, "-", ""},
        {"", Qt::Key_Plus, Qt::ShiftModifier, "+", ""},
        {"", Qt::Key_Comma, Qt::NoModifier, ",", ""},
        {"", Qt::Key_Dollar, Qt::ShiftModifier, "$", ""},
        {"", Qt::Key_Period, Qt::NoModifier, ".", "."},
        {"", Qt::Key_Percent, Qt::ShiftModifier, "%", "%"},
        {"", Qt::Key_Apostrophe, Qt::NoModifier, "'", "'"},
        {"", Qt::Key_0, Qt::NoModifier, "0", "0"},
        {"4", Qt::Key_9, Qt::NoModifier, "9", "49"},
        {"123", Qt::Key_4, Qt::NoModifier, "4", "123"},   // a fourth character is refused
        {"", Qt::Key_V, Qt::ControlModifier, "\x16", ""},  // no paste by Ctrl+V
        {"5", Qt::Key_C, Qt::ControlModifier, "\x03", "5"},
        {"5", Qt::Key_X, Qt::ControlModifier, "\x18", "5"},
        {"5", Qt::Key_Z, Qt::ControlModifier, "\x1a", "5"},
        {"5", Qt::Key_A, Qt::ControlModifier, "\x01", "5"},
        {"56", Qt::Key_H, Qt::ControlModifier, "\x08", "5"},  // Ctrl+H is backspace
        {"56", Qt::Key_Backspace, Qt::NoModifier, "\x08", "5"},
        {"56", Qt::Key_Escape, Qt::NoModifier, "\x1b", "56"},
        {"5", Qt::Key_Tab, Qt::NoModifier, "\t", "5"},
        {"", Qt::Key_Insert, Qt::ShiftModifier, "", "12"},  // Shift+Insert pastes, unfiltered
        {"", Qt::Key_7, Qt::AltModifier, "7", ""},
        {"5", Qt::Key_Return, Qt::ControlModifier, "\n", "5"},  // Ctrl+Enter is a line feed: refused, not Enter
        {"5", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "\n", "5"},
    };
    // None of these keys may judge the answer.
    ModalWatch verdict([](QWidget* modal) { modal->close(); });
    for (const auto& c : cases) {
        form1->Edit1->setText(c.start);
        form1->Edit1->end(false);
        QTest::keyClick(form1->Edit1, c.key, c.mods);
        (void)c.text;
        EXPECT_EQ(form1->Edit1->text(), c.expected) << "start '" << c.start << "', key " << c.key << " mods " << c.mods;
    }
    EXPECT_FALSE(verdict.seen);
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
}

TEST_F(Form1Test, KeysThatTypeNothingEditAsUsual)
{
    Start();
    form1->Edit1->setText("12");
    form1->Edit1->end(false);
    QTest::keyClick(form1->Edit1, Qt::Key_Left);
    Type("5");
    EXPECT_EQ(form1->Edit1->text(), "152");
    QTest::keyClick(form1->Edit1, Qt::Key_Home);
    QTest::keyClick(form1->Edit1, Qt::Key_Delete);
    EXPECT_EQ(form1->Edit1->text(), "52");
}

TEST_F(Form1Test, PastedTextBypassesTheFilterButNotTheLength)
{
    Start();
    QApplication::clipboard()->setText("-5 abc");
    QTest::keyClick(form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form1->Edit1->text(), "-5 ");
}

TEST_F(Form1Test, StartsWithARealQuestionAndAnEmptyScore)
{
    Start({9, 12});
    EXPECT_EQ(form1->windowTitle(), "Tablorin");
    EXPECT_EQ(form1->Panel1->text(), "9");
    EXPECT_EQ(form1->Panel2->text(), "12");
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_EQ(form1->ProgressBar1->maximum(), 0);
    EXPECT_EQ(form1->ProgressBar1->value(), 0);
    EXPECT_TRUE(form1->RandomTimesTable1->isChecked());
    EXPECT_EQ(form1->Label1->text(), "Sponsored by Corvalen");
    EXPECT_EQ(form1->Panel4->text(), "X");
    EXPECT_EQ(form1->Panel5->text(), "=");
    EXPECT_TRUE(form1->Edit1->hasFocus());
    EXPECT_EQ(form1->Edit1->text(), "");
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
        text = dialog->Panel1->text();
        colour = dialog->Panel1->TextColor();
        // The score is already counted behind the dialog.
        EXPECT_EQ(Score(), "Correct answers: 1 out of 1   [100%]");
        EXPECT_EQ(form1->Edit1->text(), "56");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(text, "Correct!!!");
    EXPECT_EQ(colour, QColor(0, 0, 255));
    EXPECT_EQ(form1->ProgressBar1->maximum(), 1);
    EXPECT_EQ(form1->ProgressBar1->value(), 1);
    EXPECT_EQ(form1->Panel1->text(), "3");
    EXPECT_EQ(form1->Panel2->text(), "5");
    EXPECT_EQ(form1->Edit1->text(), "");
    EXPECT_SOON(form1->Edit1->hasFocus());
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
        text = dialog->Panel1->text();
        colour = dialog->Panel1->TextColor();
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(text, "Wrong, 12 x 12 is: 144");
    EXPECT_EQ(colour, QColor(255, 0, 0));
    EXPECT_EQ(Score(), "Correct answers: 0 out of 1   [0%]");
    EXPECT_EQ(form1->ProgressBar1->maximum(), 1);
    EXPECT_EQ(form1->ProgressBar1->value(), 0);
}

TEST_F(Form1Test, LeadingZerosCompareAsIntegers)
{
    Start({2, 4});
    Type("08");
    QString text;
    Enter([&](QWidget* modal) {
        text = qobject_cast<forms::TFrmResult*>(modal)->Panel1->text();
        modal->close();
    });
    EXPECT_EQ(text, "Correct!!!");
}

TEST_F(Form1Test, EnterOnABlankBoxDoesNothing)
{
    Start();
    const QString left = form1->Panel1->text();
    for (const char* blank : {"", "   "}) {
        form1->Edit1->setText(blank);
        const bool shown = Enter([](QWidget* modal) { modal->close(); });
        EXPECT_FALSE(shown);
        EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
        EXPECT_EQ(form1->Panel1->text(), left);
        EXPECT_EQ(form1->Edit1->text(), blank);
    }
    // Ctrl+M is Enter too, and does nothing on a blank box as well.
    form1->Edit1->clear();
    ModalWatch watch([](QWidget* modal) { modal->close(); });
    QTest::keyClick(form1->Edit1, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(watch.seen);
}

TEST_F(Form1Test, CtrlMJudgesLikeEnter)
{
    Start({3, 3});
    Type("9");
    ModalWatch watch([](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Space); });
    QTest::keyClick(form1->Edit1, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(Score(), "Correct answers: 1 out of 1   [100%]");
}

TEST_F(Form1Test, AnswerThatIsNotANumberShowsTheErrorBoxAndCountsNothing)
{
    Start({6, 2});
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
    EXPECT_EQ(title, QString::fromStdString(ui::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString())));
    EXPECT_TRUE(critical);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_EQ(form1->Edit1->text(), "12.");
    EXPECT_EQ(form1->Panel1->text(), "6");
    EXPECT_EQ(form1->Panel2->text(), "2");
    EXPECT_EQ(form1->Engine().State().AskedCount, 0);
}

TEST_F(Form1Test, PastedAnswersAreReadByTheIntegerGrammar)
{
    struct Case {
        const char* pattern;  // %1: the product in decimal, %2: in hexadecimal
        bool error;
        bool correct;
    };
    const Case cases[] = {
        {" %1", false, true}, {"-%1", false, false}, {"$%2", false, true}, {"x%2", false, true},
        {"0X1", false, false}, {"%1 ", true, false}, {"+", true, false}, {"%", true, false},
        {"1'2", true, false}, {"7.0", true, false},
    };
    Start({2, 1});
    form1->PracticeItems[2]->trigger();  // products up to 24 fit the box
    int asked = 0, correct = 0;
    for (const auto& c : cases) {
        const int product = form1->Panel1->text().toInt() * form1->Panel2->text().toInt();
        const QString pasted =
            QString(c.pattern).replace("%1", QString::number(product)).replace("%2", QString::number(product, 16));
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
        ASSERT_EQ(form1->Edit1->text(), pasted);
        QString shown;
        Enter([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown = box->text();
            else
                shown = qobject_cast<forms::TFrmResult*>(modal)->Panel1->text();
            modal->close();
        });
        if (c.error) {
            EXPECT_EQ(shown, "'" + pasted + "' is not a valid integer value.");
            EXPECT_EQ(form1->Edit1->text(), pasted);
            form1->Edit1->clear();
        } else {
            ++asked;
            correct += c.correct;
            EXPECT_EQ(shown == "Correct!!!", c.correct) << pasted.toStdString();
        }
        EXPECT_EQ(Score(), QString::fromStdString(quiz::ScoreLine(correct, asked))) << pasted.toStdString();
    }
}

TEST_F(Form1Test, PracticeItemsToggleTheirMarks)
{
    Start({4, 1});
    auto checked = [&] {
        QStringList names;
        for (QAction* a : form1->PracticeGroup->actions())
            if (a->isChecked())
                names << a->objectName();
        return names.join(',');
    };
    EXPECT_EQ(checked(), "RandomTimesTable1");

    // Ctrl+R on the marked item clears every mark and still draws a question.
    script.assign({9, 2});
    QTest::keyClick(form1->Edit1, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(checked(), "");
    EXPECT_EQ(form1->Panel1->text(), "9");
    EXPECT_EQ(form1->Panel2->text(), "2");
    EXPECT_EQ(form1->Engine().State().SelectedTable, -1);

    script.assign({3});
    QTest::keyClick(form1->Edit1, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(checked(), "N5TimesTable1");
    EXPECT_EQ(form1->Panel1->text(), "5");
    EXPECT_EQ(form1->Panel2->text(), "3");

    form1->PracticeItems[12]->trigger();  // as a click in the menu does
    EXPECT_EQ(checked(), "N12TimesTable1");
    EXPECT_EQ(form1->Panel1->text(), "12");

    QTest::keyClick(form1->Edit1, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(checked(), "");
    EXPECT_EQ(form1->Engine().State().SelectedTable, 12);

    script.assign({6, 6});
    form1->Resetscores1->trigger();
    EXPECT_EQ(checked(), "RandomTimesTable1");
    EXPECT_EQ(form1->Engine().State().SelectedTable, -1);
}

TEST_F(Form1Test, ResetScoresClearsTheCountsMidRun)
{
    Start({2, 2, 3, 3});
    Type("4");
    Enter([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(Score(), "Correct answers: 1 out of 1   [100%]");
    QTest::keyClick(form1->MainMenu1, Qt::Key_A, Qt::AltModifier);
    QMenu* menu = form1->Application1;
    EXPECT_SOON(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_R);
    EXPECT_SOON(!menu->isVisible());
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_EQ(form1->ProgressBar1->maximum(), 0);
    EXPECT_EQ(form1->ProgressBar1->value(), 0);
}

TEST_F(Form1Test, MenusHaveTheirCaptionsShortcutsAndAutomaticAccessKeys)
{
    Start();
    EXPECT_EQ(form1->Application1->title(), "&Application");
    EXPECT_EQ(form1->PracticeaSpecificTable1->title(), "&Select Practice Table");
    EXPECT_EQ(form1->ReferenceTables1->title(), "&Reference Tables");
    EXPECT_EQ(form1->Resetscores1->text(), "&Reset scores");
    EXPECT_EQ(form1->Exit1->text(), "&Exit");
    for (QMenu* menu : {form1->PracticeaSpecificTable1, form1->ReferenceTables1}) {
        QStringList keys;
        for (QAction* a : menu->actions()) {
            const QString mnemonic = QKeySequence::mnemonic(a->text()).toString();
            EXPECT_FALSE(mnemonic.isEmpty()) << a->text().toStdString();
            EXPECT_FALSE(keys.contains(mnemonic)) << a->text().toStdString();
            keys << mnemonic;
        }
    }
    for (int n = 1; n <= 12; ++n) {
        const QString caption = n == 1 ? "1 Time Table" : QString::number(n) + " Times Table";
        QAction* practice = form1->findChild<QAction*>(n == 1 ? "N1TimeTable1" : QString("N%1TimesTable1").arg(n));
        QAction* reference = form1->findChild<QAction*>(n == 1 ? "N1TimeTable2" : QString("N%1TimesTable2").arg(n));
        ASSERT_NE(practice, nullptr);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(QString(practice->text()).remove('&'), caption);
        EXPECT_EQ(QString(reference->text()).remove('&'), caption);
        EXPECT_EQ(practice->shortcut(), QKeySequence(Qt::CTRL | (Qt::Key_F1 + n - 1)));
        EXPECT_EQ(reference->shortcut(), QKeySequence(Qt::SHIFT | (Qt::Key_F1 + n - 1)));
        EXPECT_TRUE(practice->isCheckable());
        EXPECT_FALSE(reference->isCheckable());
    }
    EXPECT_EQ(form1->RandomTimesTable1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(form1->RandomTimesTable1->text(), "&Random Times Table");
}

TEST_F(Form1Test, ShortcutsAreSilentWhileTheVerdictIsOpen)
{
    Start({7, 7});
    Type("49");
    Enter([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_F5, Qt::ControlModifier);
        QTest::keyClick(modal, Qt::Key_F7, Qt::ShiftModifier);
        QTest::keyClick(modal, Qt::Key_Escape);  // no cancel button: still open
        EXPECT_TRUE(modal->isVisible());
        EXPECT_TRUE(form1->RandomTimesTable1->isChecked());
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
        {"Panel1", {24, 7, 105, 89}},    {"Panel2", {169, 7, 105, 89}},   {"Panel3", {312, 8, 105, 89}},
        {"Edit1", {5, 11, 95, 73}},      {"Panel4", {133, 43, 33, 25}},   {"Panel5", {277, 40, 33, 25}},
        {"Panel6", {24, 104, 281, 41}},  {"ProgressBar1", {24, 152, 281, 16}},
        {"Label1", {22, 184, 274, 26}},  {"Image1", {312, 104, 105, 137}},
    };
    for (const auto& c : controls) {
        auto* w = form1->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.rect) << c.name;
        EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, QString(c.name) == "Edit1") << c.name;
    }
    EXPECT_EQ(form1->Edit1->parentWidget(), form1->Panel3);
    EXPECT_EQ(form1->Edit1->maxLength(), 3);
    EXPECT_EQ(form1->Panel1->font().pixelSize(), 48);
    EXPECT_TRUE(form1->Panel1->font().bold());
    EXPECT_EQ(QFontInfo(form1->Panel1->font()).family(), "Comic Neue");
    EXPECT_EQ(form1->Panel1->TextColor(), QColor(0, 0, 255));
    EXPECT_EQ(form1->Panel6->font().pixelSize(), 16);
    EXPECT_EQ(form1->Panel6->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(form1->Label1->font().underline());
    EXPECT_EQ(form1->Label1->font().pixelSize(), 19);
    EXPECT_EQ(form1->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form1->Label1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form1->Image1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(form1->ProgressBar1->isTextVisible());
}

TEST_F(Form1Test, ProgressBarLooksEmptyAtNoAnswers)
{
    Start();
    forms::TProgressBar* bar = form1->ProgressBar1;
    ASSERT_EQ(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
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
    form1->Image1->grab();
    EXPECT_TRUE(form1->Image1->Decoded());
    EXPECT_EQ(form1->Image1->Bitmap().size(), QSize(236, 340));
}

TEST(Image, CorruptJpegDrawsNothing)
{
    forms::TImage image;
    image.resize(105, 137);
    for (const QByteArray& data : {QByteArray(), QByteArray("\xff\xd8\xff\xe0 not a picture"), QByteArray(500, 'x')}) {
        image.SetJpeg(data);
        const QImage before = image.grab().toImage();
        EXPECT_TRUE(image.Decoded());
        EXPECT_TRUE(image.Bitmap().isNull());
        (void)before;
    }
}

TEST_F(Form1Test, ExitClosesTheProgramsMainWindowEvenWithTheReferenceShown)
{
    Start();
    QTest::keyClick(form1->Edit1, Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_TRUE(form3->isVisible());
    EXPECT_FALSE(form3->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(form1->testAttribute(Qt::WA_QuitOnClose));
    // The event loop ends with the main window; the guard timer would end it otherwise.
    QTimer::singleShot(0, form1->Exit1, &QAction::trigger);
    // The guard belongs to this test and stops with it, so it cannot end a
    // later test's event loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(form1->isVisible());
}

}  // namespace

namespace {

TEST(ApplicationIcon, HasTheFourSizes)
{
    const QIcon icon = forms::ApplicationIcon();
    for (int size : {16, 32, 48, 128}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
    }
}

}  // namespace

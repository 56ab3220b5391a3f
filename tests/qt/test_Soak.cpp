// A long session through the real main window: answers, table choices and
// look-ups, every verdict drawn and closed as a user would. Nothing may pile up.
#include <QMessageBox>

#include <fstream>
#include <iostream>
#include <unistd.h>

#include "FormsTest.h"
#include "qt/UFrmResult.h"

namespace {

// Linux only: the second field of statm is the resident size in pages, and the first is read just
// to get past it. With 4096-byte pages the factor is 4, so 2500 pages give 10000 KiB. If the file
// can't be read, the result is 0.
long ResidentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Recursive: the object itself counts as 1, then each child adds its whole subtree, so an object
// without children gives 1.
int CountObjects(const QObject* o)
{
    int n = 1;
    for (const QObject* child : o->children())
        n += CountObjects(child);
    return n;
}

// Objects handed to deleteLater are destroyed first, or they would still count as live. A
// top-level widget that has a parent is counted under that parent and again on its own, so the
// result serves for comparing two moments, not as an exact total.
int LiveObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = CountObjects(qApp);
    for (const QWidget* w : QApplication::topLevelWidgets())
        n += CountObjects(w);
    return n;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer by a macro, Clang through __has_feature. That check is
// nested because a preprocessor without __has_feature could not parse the call on the same line.
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

using SoakTest = FormsTest;

// Every third answer is wrong, so the 10000 rounds split into 6667 right and 3333 wrong.
TEST_F(SoakTest, TenThousandAnswers)
{
    Start({});
    constexpr int Answers = 10000;
    int right = 0, wrong = 0, verdicts = 0, lookups = 0, choices = 0;
    int widgetsAtStart = 0, objectsAtStart = 0;
    long rssAtThousand = 0;
    forms::TEdit* edit = Edit1();

    for (int i = 1; i <= Answers; ++i) {
        // The question is read off the panels in each round, so the loop needn't know which one
        // comes next. A wrong answer is one too high: 57 for 7 x 8.
        const int product = Panel1()->text().toInt() * Panel2()->text().toInt();
        const bool correct = i % 3 != 0;
        QTest::keyClicks(edit, QString::number(correct ? product : product + 1));
        ModalWatch watch([&](QWidget* modal) {
            auto* dialog = qobject_cast<forms::TFrmResult*>(modal);
            if (dialog && Control<forms::TPanel>(dialog, "Panel1")->text() ==
                              (correct ? "Correct!!!"
                                       : "Wrong, " + Panel1()->text() + " x " + Panel2()->text() +
                                             " is: " + QString::number(product)))
                ++verdicts;
            // Drawn as the user sees it: active, the OK button focused, the tick too.
            if (dialog) {
                // Focus may arrive some time after the dialog shows, and the closing key below
                // goes to whichever widget has it.
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return Control<forms::TBitBtn>(dialog, "BitBtn1")->hasFocus(); }, SoonMs))
                    << "answer " << i;
            }
            // Paints at once instead of queuing an update, so no round closes its dialog undrawn.
            modal->repaint();
            // Odd rounds close the verdict with Return, even ones with Space.
            QTest::keyClick(modal->focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Space);
        });
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(watch.seen) << "answer " << i;
        (correct ? right : wrong)++;

        if (i % 10 == 0) {  // a table choice, by shortcut
            // Runs through 0 to 12: answer 10 gives 1 and Ctrl+F1, answer 120 gives 12 and
            // Ctrl+F12, answer 130 gives 0 and Ctrl+R.
            const int n = (i / 10) % 13;
            QTest::keyClick(edit, n == 0 ? Qt::Key_R : Qt::Key(Qt::Key_F1 + n - 1), Qt::ControlModifier);
            ++choices;
        }
        if (i % 25 == 0) {  // a look-up in the reference window, closed by Esc
            QTest::keyClick(edit, Qt::Key(Qt::Key_F1 + (i / 25) % 12), Qt::ShiftModifier);
            QTest::keyClick(form3.get(), Qt::Key_Escape);
            ASSERT_FALSE(form3->isVisible());
            ++lookups;
        }
        // Must stay below the look-up block, which runs in this same round.
        if (i == 25) {  // after the first look-up has made the reference window's cells
            widgetsAtStart = static_cast<int>(QApplication::topLevelWidgets().size());
            objectsAtStart = LiveObjects();
        }
        // Memory gets a later baseline than the objects, leaving 9000 answers to measure. The 1024
        // KiB allowed at the end is about 116 bytes an answer, so even a small steady leak shows.
        if (i == 1000)
            rssAtThousand = ResidentKiB();
    }
    const long rssAtEnd = ResidentKiB();
    const int widgetsAtEnd = static_cast<int>(QApplication::topLevelWidgets().size());
    const int objectsAtEnd = LiveObjects();

    std::cout << "soak: " << Answers << " answers (" << right << " right, " << wrong << " wrong), " << choices
              << " table choices, " << lookups << " look-ups\n"
              << "soak: top-level widgets " << widgetsAtStart << " -> " << widgetsAtEnd << ", objects "
              << objectsAtStart << " -> " << objectsAtEnd << "\n"
              << "soak: resident memory at answer 1000: " << rssAtThousand << " KiB, at " << Answers << ": " << rssAtEnd
              << " KiB, growth " << rssAtEnd - rssAtThousand << " KiB\n";

    // Only a result dialog with exactly the expected text was counted, so equality covers every
    // round.
    EXPECT_EQ(verdicts, Answers);
    EXPECT_EQ(form1->Engine().State().AskedCount, Answers);
    EXPECT_EQ(form1->Engine().State().CorrectCount, right);
    EXPECT_EQ(Panel6()->text().toStdString(), quiz::ScoreLine(right, Answers));
    // Exact equality: a single widget or object left behind fails the test.
    EXPECT_EQ(widgetsAtEnd, widgetsAtStart);
    EXPECT_EQ(objectsAtEnd, objectsAtStart);
    if (!Sanitized) {  // the sanitizer's quarantine holds freed memory on purpose
        EXPECT_LT(rssAtEnd - rssAtThousand, 1024);
    }
}

// Answers that are not numbers, one after another: each shows the error box,
// counts nothing and keeps its text, and nothing piles up over thousands of
// them. The program then still judges an answer.
TEST_F(SoakTest, ThreeThousandErrorBoxes)
{
    Start({7, 8});
    constexpr int Errors = 3000;
    int boxes = 0, objectsAtStart = 0;
    long rssAtHundred = 0;
    // Typed once only: the box leaves the text in place, so each further Enter submits the same
    // "5." again.
    Type("5.");
    for (int i = 1; i <= Errors; ++i) {
        ASSERT_TRUE(Enter([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box && box->text() == "'5.' is not a valid integer value.")
                ++boxes;
            // The box itself takes the key when nothing in it has the focus.
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
        })) << "error "
            << i;
        ASSERT_EQ(Edit1()->text(), "5.") << "error " << i;
        // The first 100 boxes are warm-up. Over the other 2900, the 1024 KiB limit comes to about
        // 361 bytes a box.
        if (i == 100) {
            objectsAtStart = LiveObjects();
            rssAtHundred = ResidentKiB();
        }
    }
    const int objectsAtEnd = LiveObjects();
    const long rssAtEnd = ResidentKiB();
    std::cout << "soak: " << Errors << " error boxes, objects " << objectsAtStart << " -> " << objectsAtEnd
              << ", resident memory at box 100: " << rssAtHundred << " KiB, at " << Errors << ": " << rssAtEnd
              << " KiB, growth " << rssAtEnd - rssAtHundred << " KiB\n";
    EXPECT_EQ(boxes, Errors);
    EXPECT_EQ(form1->Engine().State().AskedCount, 0);
    EXPECT_EQ(Score().toStdString(), quiz::ScoreLine(0, 0));
    EXPECT_EQ(objectsAtEnd, objectsAtStart);
    if (!Sanitized) {
        EXPECT_LT(rssAtEnd - rssAtHundred, 1024);
    }

    // One Backspace for each of the two characters of "5.", which the error boxes left in the
    // edit. Then 56, the product of 7 and 8, must be the first answer counted.
    QTest::keyClick(Edit1(), Qt::Key_Backspace);
    QTest::keyClick(Edit1(), Qt::Key_Backspace);
    Type("56");
    QString verdict;
    ASSERT_TRUE(Enter([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<forms::TFrmResult*>(modal))
            verdict = Control<forms::TPanel>(dialog, "Panel1")->text();
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    }));
    EXPECT_EQ(verdict, "Correct!!!");
    EXPECT_EQ(Score().toStdString(), quiz::ScoreLine(1, 1));
}

}  // namespace

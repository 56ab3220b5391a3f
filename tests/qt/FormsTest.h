// What the window tests share: the application, a main window with scripted
// questions, the reference window, and a way to answer a modal window.
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "support/ScriptedSource.h"
#include "qt/Application.h"
#include "qt/UReference.h"
#include "qt/Unit1.h"
#include "ui/Menus.h"

// How long a test waits for an effect: long, since it costs nothing where the
// effect comes, and a 2-core machine building beside the tests took more than
// three seconds to give a window back its activation.
constexpr int SoonMs = 15000;
// Waits for a condition, processing events meanwhile.
// (QtTest's QTRY_ macros report to QtTest, not to this runner.)
#define EXPECT_SOON(cond) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, SoonMs)) << #cond
#define ASSERT_SOON(cond) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, SoonMs)) << #cond

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Runs handle on the next modal window as soon as it is open, from inside
// its own event loop; handle must close it. Records whether one came.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget*)> handle) : handle_(std::move(handle))
    {
        timer_.setInterval(0);  // every pass of the modal window's loop
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            timer_.stop();
            seen = true;
            handle_(modal);
        });
        timer_.start();
    }
    bool seen = false;

private:
    std::function<void(QWidget*)> handle_;
    QTimer timer_;
};

// Where a panel's text is inked, as drawn on screen: the columns inside the
// bevel that hold dark pixels. Empty when nothing is drawn.
inline std::pair<int, int> InkColumns(QWidget* panel)
{
    const QImage image = panel->grab().toImage();
    int first = -1, last = -1;
    for (int x = 1; x < image.width() - 1; ++x)
        for (int y = 1; y < image.height() - 1; ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The program file the forms read their trailer from: this test program,
// which carries none.
QString UnbrandedProgram();

// A window's control, menu or menu item by its object name, as a test finds
// it: the windows keep their controls to themselves.
template <class T> T* Control(const QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class FormsTest : public ::testing::Test {
protected:
    // First question left x right; later draws come from the script too.
    void Start(std::deque<int> draws = {7, 8}, const QString& programFile = UnbrandedProgram())
    {
        script = std::move(draws);
        forms::Windows windows = forms::CreateWindows(QFile::encodeName(programFile).toStdString(),
                                                      std::make_unique<ScriptedSource>(&script));
        form1 = std::move(windows.form1);
        form3 = std::move(windows.form3);
        forms::ShowMainWindow(*form1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
    }
    void SetUp() override { }
    void TearDown() override
    {
        form3.reset();
        form1.reset();
    }

    // Types text into the answer box key by key, as a user would.
    void Type(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(Edit1(), c.toLatin1());
    }
    // Presses Enter in the answer box and handles the modal window it opens.
    bool Enter(std::function<void(QWidget*)> handle)
    {
        ModalWatch watch(std::move(handle));
        QTest::keyClick(Edit1(), Qt::Key_Return);
        return watch.seen;
    }
    QString Score() const { return Panel6()->text(); }

    // The main window's controls and menus.
    forms::TEdit* Edit1() const { return Control<forms::TEdit>(form1.get(), "Edit1"); }
    forms::TPanel* Panel(const char* name) const { return Control<forms::TPanel>(form1.get(), name); }
    forms::TPanel* Panel1() const { return Panel("Panel1"); }
    forms::TPanel* Panel2() const { return Panel("Panel2"); }
    forms::TPanel* Panel3() const { return Panel("Panel3"); }
    forms::TPanel* Panel4() const { return Panel("Panel4"); }
    forms::TPanel* Panel5() const { return Panel("Panel5"); }
    forms::TPanel* Panel6() const { return Panel("Panel6"); }
    forms::TLabel* Label1() const { return Control<forms::TLabel>(form1.get(), "Label1"); }
    forms::TImage* Image1() const { return Control<forms::TImage>(form1.get(), "Image1"); }
    forms::TProgressBar* ProgressBar1() const { return Control<forms::TProgressBar>(form1.get(), "ProgressBar1"); }
    QMenuBar* MainMenu1() const { return Control<QMenuBar>(form1.get(), "MainMenu1"); }
    QMenu* Menu(const char* name) const { return Control<QMenu>(form1.get(), name); }
    QAction* Action(const char* name) const { return Control<QAction>(form1.get(), name); }
    // The practice or reference item of table n (1..12, -1 random).
    QAction* Item(ui::Command command, int n) const
    {
        for (const ui::MenuDesign& menu : ui::MainMenu())
            for (const ui::MenuItemDesign& item : menu.items)
                if (item.command == command && item.table == n)
                    return Action(item.name.c_str());
        ADD_FAILURE() << "no item for table " << n;
        return nullptr;
    }
    QAction* PracticeItem(int n) const { return Item(ui::Command::Practice, n); }
    QAction* ReferenceItem(int n) const { return Item(ui::Command::Reference, n); }

    std::deque<int> script;
    std::unique_ptr<forms::TForm1> form1;
    std::unique_ptr<forms::TForm3> form3;
};

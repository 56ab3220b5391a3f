// What the window tests share: the application, a main window with scripted
// questions, the reference window, and a way to answer a modal window.
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "support/ScriptedSource.h"
#include "qt/Application.h"
#include "qt/UReference.h"
#include "qt/Unit1.h"

// Waits up to three seconds for a condition, processing events meanwhile.
// (QtTest's QTRY_ macros report to QtTest, not to this runner.)
#define EXPECT_SOON(cond) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 3000)) << #cond
#define ASSERT_SOON(cond) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 3000)) << #cond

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
            QTest::keyClick(form1->Edit1, c.toLatin1());
    }
    // Presses Enter in the answer box and handles the modal window it opens.
    bool Enter(std::function<void(QWidget*)> handle)
    {
        ModalWatch watch(std::move(handle));
        QTest::keyClick(form1->Edit1, Qt::Key_Return);
        return watch.seen;
    }
    QString Score() const { return form1->Panel6->text(); }

    std::deque<int> script;
    std::unique_ptr<forms::TForm1> form1;
    std::unique_ptr<forms::TForm3> form3;
};

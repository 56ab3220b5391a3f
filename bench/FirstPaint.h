// Reports the moment a window's first frame has been painted, then ends the
// process at once, so that neither teardown nor the event loop's idle time
// counts. The time is CLOCK_MONOTONIC in nanoseconds, printed on stdout.
// With --stay the program runs on: the X server's view (first map, first
// drawing) is then measured from outside, and the watcher ends it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <ctime>
#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QTimer>

class FirstPaint : public QObject {
public:
    FirstPaint(QObject* window, int argc, char** argv) : window_(window)
    {
        for (int i = 1; i < argc; ++i)
            stay_ = stay_ || std::string(argv[i]) == "--stay";
        if (!stay_)
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once the paint of the whole window and its flush are done.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QObject* window_;
    bool seen_ = false;
    bool stay_ = false;
};

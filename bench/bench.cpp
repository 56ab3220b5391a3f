// Tablorin's speed and memory figures, each measured beside its reference in
// the same run. Prints a Markdown table.
//
//   tablorin-bench START_TABLORIN START_MINIMAL START_MINIMAL_TEXT [RUNS]
//
// RUNS is at least 10 for figures; 1 runs each measure once, with one
// answer, to show that every measure still works (the test command).
// Start-up runs use the offscreen platform, and also xcb when DISPLAY is set.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <signal.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "qt/AnswerBox.h"
#include "qt/Application.h"
#include "qt/UFrmResult.h"
#include "qt/Widgets.h"
#include "brand/UMisc.h"
#include "qt/UReference.h"
#include "qt/Unit1.h"

// The parent's environment, which Spawn copies for every child with the platform entry replaced.
extern char** environ;

namespace {

// The same clock and unit that FirstPaint prints. CLOCK_MONOTONIC is shared by all processes of
// the system, so Start may subtract a time taken here from one taken in the child.
long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Sorts a copy, so the caller's order stays. An even count gives the mean of the middle two: 1, 2,
// 3, 10 gives 2.5. The list must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Takes the value at index p * n of the sorted copy, without interpolation: 0.99 of 1000 values is
// index 990, with nine values above it. The min keeps p = 1 on the last value. The list must not
// be empty.
double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

struct StartRun {
    double ms = 0;
    double peakMiB = 0;
};

// The ratio comes from the unrounded figures, so it can differ slightly from one worked out from
// the printed columns. The target is only printed; missing it does not make the program fail.
void Row(const char* figure, const char* unit, double ours, double reference, const char* target)
{
    std::printf("| %s | %.2f %s | %.2f %s | %.3f | %s |\n", figure, ours, unit, reference, unit, ours / reference,
                target);
}

// Spawns program on platform with its standard output on outFd (or
// /dev/null when -1) and its errors on /dev/null.
pid_t Spawn(const std::string& program, const std::string& platform, const char* extraArg, int outFd, int closeFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Start passes the pipe's read end here: the child has no use for it, and only the parent
    // should hold it.
    if (closeFd >= 0)
        posix_spawn_file_actions_addclose(&actions, closeFd);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    // An inherited QT_QPA_PLATFORM is left out (16 is the length of the name with its equals
    // sign), so that the child finds just the one entry added below.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=" + platform);
    // The pointers are taken only once env is complete: a later push_back could move the strings
    // and leave them dangling.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program, arg1 = extraArg ? extraArg : "";
    // Without an extra argument the second entry is already the null that ends the list.
    char* argv[] = {arg0.data(), extraArg ? arg1.data() : nullptr, nullptr};

    pid_t pid = 0;
    // posix_spawn returns the error number itself, and 0 for success.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Starts program on platform; the time runs from the spawn to its first frame.
StartRun Start(const std::string& program, const std::string& platform)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(2);
    // Taken before the spawn, so that process creation, loading and linking count as part of the
    // start.
    const long long t0 = MonotonicNs();
    const pid_t pid = Spawn(program, platform, nullptr, out[1], out[0]);
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // pipe when the child exits.
    close(out[1]);
    char buffer[64] = {};
    ssize_t got = 0, n = 0;
    // Reads until the child has closed its end. At most 63 bytes are taken, so the zeroed buffer
    // always ends in a zero for atoll.
    while ((n = read(out[0], buffer + got, sizeof buffer - 1 - static_cast<std::size_t>(got))) > 0)
        got += n;
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would give the largest of all
    // children waited for so far.
    wait4(pid, &status, 0, &usage);
    // 0 when nothing numeric was printed, which the check below treats as a failed start.
    const long long painted = std::atoll(buffer);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted == 0) {
        std::fprintf(stderr, "%s on %s did not report a first frame\n", program.c_str(), platform.c_str());
        std::exit(2);
    }
    // Nanoseconds become milliseconds. Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    return {static_cast<double>(painted - t0) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The X server's view of a start: from the spawn to the first map of a
// top-level window, and to the first drawing in it (a DAMAGE report).
struct XRun {
    double mapMs = 0;
    // Stays 0 until a drawing is seen; StartOnX uses that as its loop condition.
    double drawMs = 0;
    double peakMiB = 0;
};

// One connection to the X server for all runs. Held open, it also keeps a
// server without other clients from resetting between runs; a reset may be
// under way when the last program has just ended, so connecting is retried.
struct XWatch {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
};

// Tries up to 50 times, 0.1 s apart, so about five seconds in all. The returned connection already
// listens for new top-level windows, and the caller must disconnect it.
XWatch ConnectX()
{
    XWatch x;
    int screenNumber = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // xcb_connect returns an object even when it fails, so the error has to be asked for, and
        // the failed object given back with xcb_disconnect. The null set after that marks failure
        // once the loop ends.
        x.c = xcb_connect(nullptr, &screenNumber);
        if (!xcb_connection_has_error(x.c))
            break;
        xcb_disconnect(x.c);
        x.c = nullptr;
        usleep(100000);
    }
    if (!x.c) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        std::exit(2);
    }
    // Steps to the screen that the display name chose; its root is the parent of the top-level
    // windows to be watched.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x.c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    x.root = screens.data->root;
    // This reply belongs to xcb's own cache and must not be freed.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x.c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        std::exit(2);
    }
    // The server assigns an extension's event numbers at run time, so the type to compare with is
    // found by adding the offset to its base.
    x.damageEvent = static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    // The version exchange comes before any other DAMAGE request. Its reply is waited for but not
    // used.
    free(xcb_damage_query_version_reply(x.c, xcb_damage_query_version(x.c, 1, 1), nullptr));
    // On the root window this mask reports the creation and mapping of its direct children,
    // whichever client they belong to.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.c, x.root, XCB_CW_EVENT_MASK, &mask);
    // Sends the mask before a program is started; left in xcb's buffer, it could miss the first
    // windows.
    xcb_flush(x.c);
    return x;
}

// Starts one program and follows the server's events until a mapped window has been drawn in, then
// kills and reaps it. The leftover events are drained at the end so that the next run on the same
// connection does not take them for its own.
XRun StartOnX(const XWatch& x, const std::string& program)
{
    xcb_connection_t* c = x.c;
    const long long t0 = MonotonicNs();
    // With --stay the program does not end itself at its first paint, so its windows last until
    // the kill below. It reports nothing, so no pipe is needed.
    const pid_t pid = Spawn(program, "xcb", "--stay", -1, -1);
    XRun run;
    std::vector<xcb_window_t> mapped;
    while (run.drawMs == 0) {
        // Blocks until an event comes; null means the connection has failed.
        xcb_generic_event_t* event = xcb_wait_for_event(c);
        if (!event) {
            std::fprintf(stderr, "the X connection broke\n");
            std::exit(2);
        }
        // The top bit only marks events sent by another client. An error arrives with type 0 and
        // matches none of the cases, so a window destroyed before its watch was set up does no
        // harm.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from creation, so that no drawing comes before the watch.
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            // Override-redirect windows, such as menus and tooltips, are left out here and at the
            // map. NON_EMPTY reports when the damage stops being empty, and as it is never
            // subtracted, a window reports at most once.
            if (!e->override_redirect)
                xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            // Sent at once: a request waiting in the buffer would let drawing go by unwatched.
            xcb_flush(c);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!e->override_redirect) {
                // Only the first map sets the time. Later windows still join the list, since the
                // first drawing may be in one of them.
                if (mapped.empty())
                    run.mapMs = static_cast<double>(MonotonicNs() - t0) / 1e6;
                mapped.push_back(e->window);
            }
        } else if (type == x.damageEvent) {
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            // Ends the loop. Damage in a window not yet seen mapped does not count.
            if (std::find(mapped.begin(), mapped.end(), e->drawable) != mapped.end())
                run.drawMs = static_cast<double>(MonotonicNs() - t0) / 1e6;
        }
        // xcb allocates each event for the caller. The typed pointers above point into it and end
        // with it.
        free(event);
    }
    // The program would otherwise run on. Its exit status says nothing after a kill, so only the
    // usage is read.
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // Reports about the ended program's windows are of no more use.
    while (xcb_generic_event_t* left = xcb_poll_for_event(c))
        free(left);
    return run;
}

void XStartUp(const std::string& tablorin, const std::string& label, int runs)
{
    std::vector<double> tMap, lMap, tDraw, lDraw, tMiB, lMiB;
    const XWatch x = ConnectX();
    // Two runs whose results are dropped, so that neither program pays for a cold cache in the
    // figures.
    StartOnX(x, tablorin);
    StartOnX(x, label);
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            // Pass 0 runs Tablorin first, pass 1 the reference, and so on, so that drift and the
            // effect of going second fall on both alike. Each list gets one value a pass.
            const bool ours = (i + k) % 2 == 0;
            const XRun r = StartOnX(x, ours ? tablorin : label);
            (ours ? tMap : lMap).push_back(r.mapMs);
            (ours ? tDraw : lDraw).push_back(r.drawMs);
            (ours ? tMiB : lMiB).push_back(r.peakMiB);
        }
    }
    xcb_disconnect(x.c);
    Row("X server: exec to first window mapped, against a window with one label", "ms", Median(tMap), Median(lMap),
        "ratio at most 1.25");
    Row("X server: exec to first drawing (DAMAGE), against a window with one label", "ms", Median(tDraw), Median(lDraw),
        "ratio at most 1.15");
    Row("X server: peak resident memory at first drawing, against a window with one label", "MiB", Median(tMiB),
        Median(lMiB), "ratio at most 1.10");
}

// Compares the two programs on one platform by the time and memory that Start gives, and prints a
// row for each. Any failed start ends the whole bench inside Start.
void StartUp(const std::string& tablorin, const std::string& minimal, const std::string& platform, int runs,
             const char* against, const char* timeTarget, const char* memoryTarget)
{
    std::vector<double> tMs, mMs, tMiB, mMiB;
    Start(tablorin, platform);  // warm the page cache for both
    Start(minimal, platform);
    for (int i = 0; i < runs; ++i) {
        // Interleaved, alternating which goes first.
        for (int k = 0; k < 2; ++k) {
            const bool ours = (i + k) % 2 == 0;
            const StartRun r = Start(ours ? tablorin : minimal, platform);
            (ours ? tMs : mMs).push_back(r.ms);
            (ours ? tMiB : mMiB).push_back(r.peakMiB);
        }
    }
    const std::string name = "start-up to first frame, " + platform + ", against " + against;
    Row(name.c_str(), "ms", Median(tMs), Median(mMs), timeTarget);
    const std::string memory = "peak resident memory, " + platform + ", against " + against;
    Row(memory.c_str(), "MiB", Median(tMiB), Median(mMiB), memoryTarget);
}

// Times the trailer read on two files that differ only in length. A reader that goes straight to
// the file's end takes about the same time for both, so the ratio shows whether the cost grows
// with size.
void Trailer(int runs)
{
    // The process id keeps the files of two benches running at once apart.
    const auto dir = std::filesystem::temp_directory_path() / ("tablorin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string trailer = brand::MakeTrailer("BENCH");
    // Cuts the file to its size less the trailer, then writes the trailer at that offset, so that
    // it ends exactly at size. A 255-byte trailer in the 1 MB file begins at 1048576 - 255 =
    // 1048321.
    auto make = [&](const char* name, off_t size) {
        const std::string path = (dir / name).string();
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ftruncate(fd, size - static_cast<off_t>(trailer.size())) != 0 ||
            pwrite(fd, trailer.data(), trailer.size(), size - static_cast<off_t>(trailer.size())) !=
                static_cast<ssize_t>(trailer.size()))
            std::exit(2);
        close(fd);
        return path;
    };
    const std::string small = make("1MB", off_t{1} << 20);
    const std::string large = make("1GB", off_t{1} << 30);  // sparse
    std::vector<double> s, l;
    std::string code;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            // True for the large file, which goes first on even passes.
            const bool first = (i + k) % 2 == 0;
            const long long t0 = MonotonicNs();
            brand::GetBrandInfo(first ? large : small, code);
            (first ? l : s).push_back(static_cast<double>(MonotonicNs() - t0) / 1e3);
            // Checked after the clock has stopped, so that the comparison is not timed.
            if (code != "BENCH")
                std::exit(2);
        }
    }
    std::filesystem::remove_all(dir);
    Row("trailer read, 1 GB (sparse) against 1 MB file", "us", Median(l), Median(s), "ratio at most 1.1");
}

// Drives the real main window with key presses inside this process. Two clocks are shared with the
// event hook: enter is set just before Return is pressed, close just before the dialog's button is
// pressed.
void RoundTrip(int argc, char** argv, int answers)
{
    // Must come before the application object, which picks its platform when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::TApplication app(argc, argv);
    const forms::Windows windows = forms::CreateWindows();
    forms::TForm1& form1 = *windows.form1;
    forms::ShowMainWindow(form1);
    if (!QTest::qWaitForWindowActive(&form1))
        std::exit(2);

    std::vector<double> toVerdict, toQuestion;
    long long enter = 0, close = 0;
    // Installed on the application, so it sees the events of every object; returning false lets
    // them all go on.
    struct Hook : QObject {
        std::function<void(QObject*)> onShow;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<forms::TFrmResult*>(o))
                onShow(o);
            return false;
        }
    } hook;
    // Reads the clock first, so that the rest of the hook does not count towards the verdict time.
    hook.onShow = [&](QObject* o) {
        toVerdict.push_back(static_cast<double>(MonotonicNs() - enter) / 1e6);
        auto* dialog = static_cast<forms::TFrmResult*>(o);
        // The press waits for the next turn of the event loop, because the dialog is still being
        // shown here. With the dialog as context, the timer is dropped should the dialog go first.
        QTimer::singleShot(0, dialog, [&, dialog] {
            close = MonotonicNs();
            QTest::keyClick(dialog->findChild<forms::TBitBtn*>("BitBtn1"), Qt::Key_Return);
        });
    };
    app.installEventFilter(&hook);
    // Reached by their designed names, as the tests reach them.
    const auto* panel1 = form1.findChild<forms::TPanel*>("Panel1");
    const auto* panel2 = form1.findChild<forms::TPanel*>("Panel2");
    auto* edit1 = form1.findChild<forms::TEdit*>("Edit1");
    if (!panel1 || !panel2 || !edit1)
        std::exit(2);
    for (int i = 0; i < answers; ++i) {
        const int product = panel1->text().toInt() * panel2->text().toInt();
        // Every fourth answer, from the first on, is wrong by one, so both verdicts are measured:
        // for 7 and 8, 57 is typed once, then 56 three times.
        QTest::keyClicks(edit1, QString::number(i % 4 ? product : product + 1));
        // Set after the digits are typed, so that only the Return is timed.
        enter = MonotonicNs();
        // Relies on the dialog running its own event loop inside this call: when it returns, the
        // hook has closed the dialog and the next question is up, so the line below can measure
        // from close.
        QTest::keyClick(edit1, Qt::Key_Return);
        toQuestion.push_back(static_cast<double>(MonotonicNs() - close) / 1e6);
    }
    // The reference and ratio columns stay empty, as nothing is measured beside these.
    std::printf("| Enter to verdict dialog shown, %d answers | median %.3f ms, 99th percentile %.3f ms | | | "
                "99th percentile under 2 ms |\n",
                answers, Median(toVerdict), Percentile(toVerdict, 0.99));
    std::printf("| verdict closed to next question shown | median %.3f ms, 99th percentile %.3f ms | | | "
                "99th percentile under 2 ms |\n",
                Median(toQuestion), Percentile(toQuestion, 0.99));
}

}  // namespace

// Exits with 2 for wrong usage, as the measures do when one of them cannot be carried out.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tablorin-bench START_TABLORIN START_MINIMAL START_MINIMAL_TEXT [RUNS]\n");
        return 2;
    }
    const int asked = argc > 4 ? std::atoi(argv[4]) : 15;
    const bool once = asked == 1;
    // 1 stays 1, 5 becomes 10 and 20 stays 20. Text that is no number reads as 0 and also becomes
    // 10.
    const int runs = once ? 1 : std::max(10, asked);
    std::printf("| figure | Tablorin | reference | ratio | target |\n|---|---|---|---|---|\n");
    for (const char* platform : {"offscreen", "xcb"}) {
        if (std::string(platform) == "xcb" && !std::getenv("DISPLAY"))
            continue;
        // The goals are set against the floor of a window with text.
        StartUp(argv[1], argv[2], platform, runs, "an empty window", "for comparison", "for comparison");
        StartUp(argv[1], argv[3], platform, runs, "a window with one label", "ratio at most 1.15",
                "ratio at most 1.10");
    }
    if (std::getenv("DISPLAY"))
        XStartUp(argv[1], argv[3], runs);
    Trailer(once ? 1 : 2000);
    // Qt is shown only the program name, so the bench's own arguments do not reach it.
    int qtArgc = 1;
    RoundTrip(qtArgc, argv, once ? 1 : 1000);
    return 0;
}

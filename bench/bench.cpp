// Tablorin's speed and memory figures, each measured beside its reference in
// the same run. Prints a Markdown table.
//
//   tablorin-bench START_TABLORIN START_MINIMAL START_MINIMAL_TEXT [RUNS]
//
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

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "qt/Application.h"
#include "qt/UFrmResult.h"
#include "brand/UMisc.h"
#include "qt/UReference.h"
#include "qt/Unit1.h"

extern char** environ;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

struct StartRun {
    double ms = 0;
    double peakMiB = 0;
};

// Starts program on platform; the time runs from the spawn to its first frame.
StartRun Start(const std::string& program, const std::string& platform)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=" + platform);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};

    const long long t0 = MonotonicNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(2);
    }
    close(out[1]);
    posix_spawn_file_actions_destroy(&actions);
    char buffer[64] = {};
    ssize_t got = 0, n = 0;
    while ((n = read(out[0], buffer + got, sizeof buffer - 1 - static_cast<std::size_t>(got))) > 0)
        got += n;
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long painted = std::atoll(buffer);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted == 0) {
        std::fprintf(stderr, "%s on %s did not report a first frame\n", program.c_str(), platform.c_str());
        std::exit(2);
    }
    return {static_cast<double>(painted - t0) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void Row(const char* figure, const char* unit, double ours, double reference, const char* target)
{
    std::printf("| %s | %.2f %s | %.2f %s | %.3f | %s |\n", figure, ours, unit, reference, unit, ours / reference, target);
}

void StartUp(const std::string& tablorin, const std::string& minimal, const std::string& platform, int runs,
             const char* against)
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
    Row(name.c_str(), "ms", Median(tMs), Median(mMs), "ratio at most 1.15");
    const std::string memory = "peak resident memory, " + platform + ", against " + against;
    Row(memory.c_str(), "MiB", Median(tMiB), Median(mMiB), "ratio at most 1.2");
}

void Trailer(int runs)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tablorin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string trailer = brand::MakeTrailer("BENCH");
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
            const bool first = (i + k) % 2 == 0;
            const long long t0 = MonotonicNs();
            brand::GetBrandInfo(first ? large : small, code);
            (first ? l : s).push_back(static_cast<double>(MonotonicNs() - t0) / 1e3);
            if (code != "BENCH")
                std::exit(2);
        }
    }
    std::filesystem::remove_all(dir);
    Row("trailer read, 1 GB (sparse) against 1 MB file", "us", Median(l), Median(s), "ratio at most 1.1");
}

void RoundTrip(int argc, char** argv, int answers)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::TApplication app(argc, argv);
    const forms::Windows windows = forms::CreateWindows();
    forms::TForm1& form1 = *windows.form1;
    forms::ShowMainWindow(form1);
    if (!QTest::qWaitForWindowActive(&form1))
        std::exit(2);

    std::vector<double> toVerdict, toQuestion;
    long long enter = 0, close = 0;
    struct Hook : QObject {
        std::function<void(QObject*)> onShow;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<forms::TFrmResult*>(o))
                onShow(o);
            return false;
        }
    } hook;
    hook.onShow = [&](QObject* o) {
        toVerdict.push_back(static_cast<double>(MonotonicNs() - enter) / 1e6);
        auto* dialog = static_cast<forms::TFrmResult*>(o);
        QTimer::singleShot(0, dialog, [&, dialog] {
            close = MonotonicNs();
            QTest::keyClick(dialog->BitBtn1, Qt::Key_Return);
        });
    };
    app.installEventFilter(&hook);
    for (int i = 0; i < answers; ++i) {
        const int product = form1.Panel1->text().toInt() * form1.Panel2->text().toInt();
        QTest::keyClicks(form1.Edit1, QString::number(i % 4 ? product : product + 1));
        enter = MonotonicNs();
        QTest::keyClick(form1.Edit1, Qt::Key_Return);
        toQuestion.push_back(static_cast<double>(MonotonicNs() - close) / 1e6);
    }
    std::printf("| Enter to verdict dialog shown, %d answers | median %.3f ms, 99th percentile %.3f ms | | | "
                "99th percentile under 2 ms |\n",
                answers, Median(toVerdict), Percentile(toVerdict, 0.99));
    std::printf("| verdict closed to next question shown | median %.3f ms, 99th percentile %.3f ms | | | "
                "99th percentile under 2 ms |\n",
                Median(toQuestion), Percentile(toQuestion, 0.99));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tablorin-bench START_TABLORIN START_MINIMAL START_MINIMAL_TEXT [RUNS]\n");
        return 2;
    }
    const int runs = argc > 4 ? std::max(10, std::atoi(argv[4])) : 15;
    std::printf("| figure | Tablorin | reference | ratio | target |\n|---|---|---|---|---|\n");
    for (const char* platform : {"offscreen", "xcb"}) {
        if (std::string(platform) == "xcb" && !std::getenv("DISPLAY"))
            continue;
        StartUp(argv[1], argv[2], platform, runs, "an empty window");
        StartUp(argv[1], argv[3], platform, runs, "a window with one label");
    }
    Trailer(2000);
    int qtArgc = 1;
    RoundTrip(qtArgc, argv, 1000);
    return 0;
}

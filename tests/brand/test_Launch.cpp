#include <vector>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "brand/BrandConfig.h"
#include "brand/SponsorLink.h"
#include "brand/FilePath.h"
#include "brand/UMisc.h"
#include "support/Beside.h"

#ifdef _WIN32
#include <process.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace {

const std::string Browser = "C:\\Program Files\\Internet Explorer\\iexplore.exe";

TEST(LaunchRequest, WhatTheShellIsAskedToRun)
{
    const std::string host = brand::SponsorHost;
    const auto branded = brand::LaunchRequest(brand::BrandedLink("ab cd\"x"), Browser);
    EXPECT_EQ(branded.operation, "open");
    EXPECT_EQ(branded.file, Browser);
    EXPECT_EQ(branded.parameters, "http://" + host + "/cgi-bin/a.cgi?a=ab%20cd%22x");
    EXPECT_EQ(branded.directory, "");
    EXPECT_EQ(branded.showMode, 1);  // SW_SHOWNORMAL
    EXPECT_EQ(brand::LaunchRequest(brand::DefaultLink(), Browser).parameters, "http://" + host);
    EXPECT_EQ(brand::LaunchRequest(brand::BrandedLink(std::string("ok\0; del *", 10)), Browser).parameters,
              "http://" + host + "/cgi-bin/a.cgi?a=ok");
}

// The window logic hands the launch text on, and the Windows launch makes
// it again: made twice, it stays the same.
TEST(LaunchText, MadeAgainFromItselfStaysTheSame)
{
    for (const std::string code : {"", "ab cd", "x\"#y%", "100%25", "\xC5\x81", "a?b=c&d"}) {
        const std::string once = brand::LaunchText(brand::BrandedLink(code));
        EXPECT_EQ(brand::LaunchText(once), once) << code;
    }
    EXPECT_EQ(brand::LaunchText(brand::LaunchText(brand::DefaultLink())), brand::DefaultLink());
}

TEST(BrowserFromAppPath, OnlyAFullPath)
{
    const std::pair<const char*, const char*> rows[] = {
        {"C:\\Program Files\\Internet Explorer\\iexplore.exe", "C:\\Program Files\\Internet Explorer\\iexplore.exe"},
        {"\"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\"",
         "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"},
        {"  d:\\ie\\iexplore.exe \r\n", "d:\\ie\\iexplore.exe"},
        {"\\\\server\\apps\\iexplore.exe", "\\\\server\\apps\\iexplore.exe"},
        // Looked for in the current folder, or not a path at all: none.
        {"iexplore.exe", ""},
        {"iexplore", ""},
        {".\\iexplore.exe", ""},
        {"ie\\iexplore.exe", ""},
        {"\\iexplore.exe", ""},  // the current drive's root
        {"C:iexplore.exe", ""},  // the current folder of drive C
        {"C:\\", ""},
        {"\"C:\\a\" \"b\"", ""},
        {"", ""},
    };
    for (const auto& [value, browser] : rows)
        EXPECT_EQ(brand::BrowserFromAppPath(value), browser) << value;
}

#ifndef __EMSCRIPTEN__
// A WebAssembly build starts no other program: the copies below are run
// where the build makes programs of the machine's own.
int RunProgram(std::string program, std::vector<std::string> args)
{
    args.insert(args.begin(), program);
#ifdef TABLORIN_TEST_EMULATOR
    // A cross build for another processor: its programs run under the emulator.
    args.insert(args.begin(), TABLORIN_TEST_EMULATOR);
    program = TABLORIN_TEST_EMULATOR;
#endif
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
#ifdef _WIN32
    // _spawnv joins the arguments with spaces: quote each one.
    std::vector<std::string> quoted;
    for (auto& a : args)
        quoted.push_back("\"" + a + "\"");
    std::vector<const char*> qargv;
    for (auto& q : quoted)
        qargv.push_back(q.c_str());
    qargv.push_back(nullptr);
    return static_cast<int>(_spawnv(_P_WAIT, program.c_str(), qargv.data()));
#else
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The copy reads its own trailer through the system's name for its module.
TEST(LaunchQuery, EndsAtAnInnerNul)
{
    // The shell sees a zero-terminated text; so does the query handed to a browser.
    EXPECT_EQ(brand::LaunchQuery(brand::BrandedLink(std::string("ab\0cd", 5))), "a=ab");
    EXPECT_EQ(brand::LaunchQuery(brand::BrandedLink("ab cd")), "a=ab%20cd");
    EXPECT_EQ(brand::LaunchQuery(brand::DefaultLink()), "");
}

TEST(OpenLink, FallsBackToTheDefaultBrowserWhereIexploreCannotStart)
{
    const std::string link = brand::BrandedLink("ab cd");
    const std::string sent = brand::LaunchText(link);
    struct Case {
        const char* name;
        std::string browser;
        std::intptr_t iexploreResult;
        bool fallback;
    };
    // The shell's results: 2 is "file not found", 32 the last failure code, 33 the first success.
    for (const Case& c : {Case{"started", Browser, 42, false}, Case{"first success", Browser, 33, false},
                          Case{"not found", Browser, 2, true}, Case{"last failure", Browser, 32, true},
                          Case{"out of memory", Browser, 0, true}, Case{"none registered", "", 42, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<brand::ShellRequest> seen;
        brand::OpenLinkWith(
            [&](const brand::ShellRequest& r) {
                seen.push_back(r);
                return r.file == Browser ? c.iexploreResult : std::intptr_t{2};
            },
            link, c.browser);
        ASSERT_EQ(seen.size(), (c.browser.empty() ? 0u : 1u) + (c.fallback ? 1u : 0u));
        if (!c.browser.empty()) {
            EXPECT_EQ(seen[0].file, Browser);
            EXPECT_EQ(seen[0].parameters, sent);
        }
        if (c.fallback) {
            EXPECT_EQ(seen.back().operation, "open");
            EXPECT_EQ(seen.back().file, sent);  // the address itself, for the default browser
            EXPECT_EQ(seen.back().parameters, "");
            EXPECT_EQ(seen.back().directory, "");
            EXPECT_EQ(seen.back().showMode, brand::ShowNormal);
        }
    }
    // A text that is no link of ours is never handed to the shell.
    int calls = 0;
    brand::OpenLinkWith([&](const brand::ShellRequest&) { return std::intptr_t{++calls}; }, "http://elsewhere.example",
                        Browser);
    EXPECT_EQ(calls, 0);
}

TEST(OwnProgramFile, ABrandedCopyOfThisProgramReadsItsOwnCode)
{
    const std::string self = brand::OwnProgramFile();
    ASSERT_FALSE(self.empty());
#ifdef _WIN32
    // Folders named outside ASCII: the driver tests of the Windows program.
    const std::string folders[] = {"tablorin-own"};
#else
    // Folder names as the system gives them: outside ASCII, and bytes that
    // are not UTF-8 (Latin-1 "café").
    const std::string folders[] = {"tablorin-own", "Łódź", "caf\xE9"};
#endif
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const auto dir = std::filesystem::path(testing::TempDir()) / brand::FilePath(folder);
        std::filesystem::create_directories(dir);
        const auto copy = dir / brand::FilePath(self).filename();
        std::filesystem::copy_file(brand::FilePath(self), copy, std::filesystem::copy_options::overwrite_existing);
        const auto out = dir / "own.txt";

        ASSERT_EQ(RunProgram(brand::FileName(copy), {"--print-own-brand", brand::FileName(out)}), 0);
        EXPECT_EQ(Slurp(out), "unbranded:");

        const auto before = std::filesystem::file_size(copy);
        ASSERT_EQ(RunProgram(BesideTest(TABLORIN_BRAND_TOOL).string(), {brand::FileName(copy), "CLASS 3B"}), 0);
        ASSERT_EQ(RunProgram(BesideTest(TABLORIN_BRAND_TOOL).string(), {brand::FileName(copy), "CLASS 4C"}),
                  0);  // replaces, never stacks
        EXPECT_EQ(std::filesystem::file_size(copy), before + 255);
        ASSERT_EQ(RunProgram(brand::FileName(copy), {"--print-own-brand", brand::FileName(out)}), 0);
        EXPECT_EQ(Slurp(out), "branded:CLASS 4C");
    }
}

#endif

}  // namespace

#include <vector>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "brand/BrandConfig.h"
#include "brand/SponsorLink.h"

#ifdef _WIN32
#include <process.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace {

TEST(LaunchRequest, WhatTheShellIsAskedToRun)
{
    const std::string host = brand::SponsorHost;
    const auto branded = brand::LaunchRequest(brand::BrandedLink("ab cd\"x"));
    EXPECT_EQ(branded.operation, "open");
    EXPECT_EQ(branded.file, "iexplore");
    EXPECT_EQ(branded.parameters, "http://" + host + "/cgi-bin/a.cgi?a=ab%20cd%22x");
    EXPECT_EQ(branded.directory, "");
    EXPECT_EQ(branded.showMode, 1);  // SW_SHOWNORMAL
    EXPECT_EQ(brand::LaunchRequest(brand::DefaultLink()).parameters, "http://" + host);
    EXPECT_EQ(brand::LaunchRequest(brand::BrandedLink(std::string("ok\0; del *", 10))).parameters,
              "http://" + host + "/cgi-bin/a.cgi?a=ok");
}

int RunProgram(const std::string& program, std::vector<std::string> args)
{
    args.insert(args.begin(), program);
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
        std::intptr_t iexploreResult;
        std::size_t requests;
    };
    // The shell's results: 2 is "file not found", 32 the last failure code, 33 the first success.
    for (const Case& c : {Case{"started", 42, 1}, Case{"first success", 33, 1}, Case{"not found", 2, 2},
                          Case{"last failure", 32, 2}, Case{"out of memory", 0, 2}}) {
        SCOPED_TRACE(c.name);
        std::vector<brand::ShellRequest> seen;
        brand::OpenLinkWith(
            [&](const brand::ShellRequest& r) {
                seen.push_back(r);
                return seen.size() == 1 ? c.iexploreResult : std::intptr_t{2};
            },
            link);
        ASSERT_EQ(seen.size(), c.requests);
        EXPECT_EQ(seen[0].file, "iexplore");
        EXPECT_EQ(seen[0].parameters, sent);
        if (c.requests == 2) {
            EXPECT_EQ(seen[1].operation, "open");
            EXPECT_EQ(seen[1].file, sent);  // the address itself, for the default browser
            EXPECT_EQ(seen[1].parameters, "");
            EXPECT_EQ(seen[1].showMode, brand::ShowNormal);
        }
    }
    // A text that is no link of ours is never handed to the shell.
    int calls = 0;
    brand::OpenLinkWith([&](const brand::ShellRequest&) { return std::intptr_t{++calls}; }, "http://elsewhere.example");
    EXPECT_EQ(calls, 0);
}

TEST(OwnProgramFile, ABrandedCopyOfThisProgramReadsItsOwnCode)
{
    const auto dir = std::filesystem::path(testing::TempDir()) / "tablorin-own";
    std::filesystem::create_directories(dir);
    const std::string self = brand::OwnProgramFile();
    ASSERT_FALSE(self.empty());
    const auto copy = dir / std::filesystem::path(self).filename();
    std::filesystem::copy_file(self, copy, std::filesystem::copy_options::overwrite_existing);
    const auto out = dir / "own.txt";

    ASSERT_EQ(RunProgram(copy.string(), {"--print-own-brand", out.string()}), 0);
    EXPECT_EQ(Slurp(out), "unbranded:");

    const auto before = std::filesystem::file_size(copy);
    ASSERT_EQ(RunProgram(TABLORIN_BRAND_TOOL, {copy.string(), "CLASS 3B"}), 0);
    ASSERT_EQ(RunProgram(TABLORIN_BRAND_TOOL, {copy.string(), "CLASS 4C"}), 0);  // replaces, never stacks
    EXPECT_EQ(std::filesystem::file_size(copy), before + 255);
    ASSERT_EQ(RunProgram(copy.string(), {"--print-own-brand", out.string()}), 0);
    EXPECT_EQ(Slurp(out), "branded:CLASS 4C");
}

}  // namespace

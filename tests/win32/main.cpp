// The Windows program's driver tests. They run a copy of Tablorin.exe in a
// folder of their own, beside a launch catcher named iexplore.exe: the shell
// looks in the program's folder first, so a click on the sponsor starts the
// catcher, which records what it was given, and no browser opens.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string log = path;
    log = log.substr(0, log.find_last_of("\\/") + 1) + "launch.log";
    SetEnvironmentVariableA("TABLORIN_LAUNCH_LOG", log.c_str());
    return RUN_ALL_TESTS();
}

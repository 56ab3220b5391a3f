// The Windows program's driver tests. They run a copy of Tablorin.exe in a
// folder of their own, beside a launch catcher named iexplore.exe: the shell
// looks in the program's folder first, so a click on the sponsor starts the
// catcher, which records what it was given, and no browser opens.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "win32/Driver.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    SetEnvironmentVariableA("TABLORIN_LAUNCH_LOG", Beside("launch.log").c_str());
    return RUN_ALL_TESTS();
}

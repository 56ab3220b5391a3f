// Stands in for Internet Explorer in the test prefix: writes the command line
// the shell started it with to the file named by TABLORIN_LAUNCH_LOG, so that
// no browser opens.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char log[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("TABLORIN_LAUNCH_LOG", log, MAX_PATH))
        return 1;
    if (FILE* f = std::fopen(log, "wb")) {
        std::fputs(GetCommandLineA(), f);
        std::fclose(f);
    }
    return 0;
}

// Files that the build puts beside a test program, found from where the
// program runs: no path of the build folder is compiled into a test, so that
// a build in another folder compiles to the same objects (and the compiler
// cache serves them).
#pragma once

#include <filesystem>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

// The file at relative (with '/' between folders) from this program's folder.
inline std::filesystem::path BesideTest(const std::string& relative)
{
#ifdef __EMSCRIPTEN__
    // Under Node the running program is Node itself: CTest starts the test in
    // its program's folder.
    return relative;
#else
#ifdef _WIN32
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
#else
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) < 0)
        return relative;
#endif
    return (std::filesystem::path(self).parent_path() / relative).make_preferred();
#endif
}

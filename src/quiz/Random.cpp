/*
 * Takes a seed from a running counter: the performance counter on Windows, or the tick count if
 * that call fails, and the steady clock elsewhere.
 */
#include "quiz/Random.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace quiz {

std::uint32_t ClockSeed()
{
#ifdef _WIN32
    LARGE_INTEGER counter;
    if (QueryPerformanceCounter(&counter))
        return static_cast<std::uint32_t>(counter.QuadPart);
    return static_cast<std::uint32_t>(GetTickCount());
#else
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
#endif
}

}  // namespace quiz

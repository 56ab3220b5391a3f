// The program's entry point.
#ifdef _WIN32
#include <cstdlib>
#include <exception>

#include "win32/Unit1.h"

// Every error is caught in the program's own frames and shown in its error
// box. Should one escape them all, the C++ library's default handler writes
// the exception's type to a console that a window program does not have, and
// it brings a C++ name demangler of 46 KB into the program file for that.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
}  // namespace __gnu_cxx

// Unicode throughout: the program's own file name may hold any letter.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return forms::RunProgram();
}
#elif defined(__EMSCRIPTEN__)
#include "web/Unit1.h"

// The page's start: the windows are made, and the browser's event loop runs
// them once this returns.
int main()
{
    forms::RunProgram();
    return 0;
}
#else
#include "qt/Application.h"
#include "qt/Unit1.h"

int main(int argc, char* argv[])
{
    forms::ChooseLanguage(std::vector<std::string>(argv, argv + argc));
    std::vector<char*> args(argv, argv + argc);
    if (!forms::ChooseDisplay(args))
        return 1;
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    forms::TApplication app(count, args.data());
    return forms::RunProgram(app);
}
#endif

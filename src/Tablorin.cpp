// The program's entry point.
#ifdef _WIN32
#include "win32/Unit1.h"

// Unicode throughout: the program's own file name may hold any letter.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return forms::RunProgram();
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

// The program's entry point.
#ifdef _WIN32
#include "win32/Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return forms::RunProgram();
}
#else
#include "qt/Application.h"
#include "qt/Unit1.h"

int main(int argc, char* argv[])
{
    forms::ChooseLanguage();
    std::vector<char*> args(argv, argv + argc);
    if (!forms::ChooseDisplay(args))
        return 1;
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    forms::TApplication app(count, args.data());
    return forms::RunProgram(app);
}
#endif

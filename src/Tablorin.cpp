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
    forms::TApplication app(argc, argv);
    return forms::RunProgram(app);
}
#endif

// The program's entry point.
#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    forms::TApplication app(argc, argv);
    return forms::RunProgram(app);
}

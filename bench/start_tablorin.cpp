// Tablorin's own start-up, up to the first frame.
#include "../bench/FirstPaint.h"
#include "qt/Application.h"
#include "qt/Unit1.h"

int main(int argc, char* argv[])
{
    forms::TApplication app(argc, argv);
    std::unique_ptr<FirstPaint> watch;
    return forms::RunProgram(app,
                             [&](forms::TForm1& form1) { watch = std::make_unique<FirstPaint>(&form1, argc, argv); });
}

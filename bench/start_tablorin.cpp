// Tablorin's own start-up, as in its entry point, up to the first frame.
#include "../bench/FirstPaint.h"
#include "Application.h"
#include "Controls.h"
#include "UReference.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    forms::TApplication app(argc, argv);
    // The icon waits for the event loop: decoding it need not delay the first frame.
    QTimer::singleShot(0, &app, [&app] { app.setWindowIcon(forms::ApplicationIcon()); });
    forms::TForm1 form1;
    forms::TForm3 form3;
    form1.SetReference(&form3);
    FirstPaint watch(&form1);
    form1.show();
    form1.activateWindow();
    return app.exec();
}

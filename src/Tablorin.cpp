// Start-up: the application, the main window (which reads the brand trailer
// and resets the quiz as it is created), the hidden reference window, and
// the event loop until the main window closes.
#include "Application.h"
#include "Controls.h"
#include "UReference.h"
#include "Unit1.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    forms::TApplication app(argc, argv);
    // The icon waits for the event loop: decoding it need not delay the first frame.
    QTimer::singleShot(0, &app, [&app] { app.setWindowIcon(forms::ApplicationIcon()); });

    forms::TForm1 form1;
    forms::TForm3 form3;
    form1.SetReference(&form3);

    form1.show();
    form1.activateWindow();  // also where no window manager gives it the focus
    return app.exec();
}

// The floor of a window that shows text: one label, which alone makes the
// toolkit load its font database and a font.
#include <QApplication>
#include <QLabel>

#include "../bench/FirstPaint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window("Correct answers: 0 out of 0");
    window.setWindowTitle("Minimal");
    window.resize(448, 270);
    FirstPaint watch(&window, argc, argv);
    window.show();
    window.activateWindow();
    return app.exec();
}

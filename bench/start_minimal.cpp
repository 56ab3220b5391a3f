// The toolkit's floor: one empty window shown the same way.
#include <QApplication>
#include <QWidget>

#include "../bench/FirstPaint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal");
    window.resize(448, 270);
    FirstPaint watch(&window, argc, argv);
    window.show();
    window.activateWindow();
    return app.exec();
}

#include "qt/Application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <QMessageBox>
#include <QPointer>

#include "qt/Look.h"
#include "qt/WindowSetup.h"
#include "ui/Rules.h"
#include "ui/Startup.h"

namespace forms {

namespace {

QtMessageHandler previousHandler = nullptr;
bool starting = false;  // until the application object is made

// Qt ends the program when no platform plugin starts, e.g. a display that
// is set but unreachable, with advice about reinstalling; say what is wrong.
void OnPlatformFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && message.contains("platform plugin")) {
        std::fprintf(stderr, "%s\n", ui::UnreachableDisplayMessage);
        std::_Exit(1);
    }
    // The platform plugins' own reports would bury that one line.
    if (starting && context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(QString::fromStdString(ui::ApplicationTitle(QApplication::applicationFilePath().toStdString())))
{
    starting = false;
    // The window's class (X11) and app id (Wayland) match the desktop entry,
    // whichever name the program was started by.
    setApplicationName("Tablorin");
    setDesktopFileName("org.tablorin.Tablorin");
    InstallFontSubstitutes();
    InstallStyle();
    setFont(DesignFont(ui::Form1Window().font));
}

bool ChooseDisplay(std::vector<char*>& args)
{
    bool named = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (const char* arg : args)
        named = named || std::strcmp(arg, "-platform") == 0 || std::strcmp(arg, "--platform") == 0;
    const ui::PlatformChoice choice = ui::ChoosePlatform(named, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (choice.noDisplay) {
        std::fprintf(stderr, "%s\n", ui::NoDisplayMessage);
        return false;
    }
    if (!choice.platform.empty()) {
        static char platformOption[] = "-platform";
        static std::string platform;
        platform = choice.platform;
        args.insert(args.begin() + (args.empty() ? 0 : 1), {platformOption, platform.data()});
    }
    starting = true;
    previousHandler = qInstallMessageHandler(OnPlatformFailure);
    return true;
}

TApplication* App()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::ShowException(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(ui::ErrorBoxText(message.toStdString())),
                    QMessageBox::Ok);
    box.setObjectName("ErrorBox");
    box.setWindowModality(Qt::ApplicationModal);
    MakeTransientForMainWindow(&box);
    const QPointer<QWidget> previous = activeWindow();
    const QPointer<QWidget> focus = focusWidget();
    box.exec();
    // Back to where the user was, as before the error.
    if (previous) {
        previous->activateWindow();
        if (focus)
            focus->setFocus();
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromStdString(e.what()));
    }
    return true;
}

}  // namespace forms

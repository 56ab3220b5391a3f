#include "qt/Application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

#include "qt/Accessible.h"
#include "qt/Look.h"
#include "qt/WindowSetup.h"
#include "brand/SponsorLink.h"
#include "text/Language.h"
#include "text/Translate.h"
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
        std::fprintf(stderr, "%s\n", text::Tr(ui::UnreachableDisplayMessage).c_str());
        std::_Exit(1);
    }
    // The platform plugins' own reports would bury that one line.
    if (starting && context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// The toolkit's own texts that the windows show: the answer box's context
// menu, the error box's button and the names of the shortcut keys.
constexpr text::ContextText ToolkitTexts[] = {
    text::NC_("QLineEdit", "&Undo"),      text::NC_("QLineEdit", "&Redo"),   text::NC_("QLineEdit", "Cu&t"),
    text::NC_("QLineEdit", "&Copy"),      text::NC_("QLineEdit", "&Paste"),  text::NC_("QLineEdit", "Delete"),
    text::NC_("QLineEdit", "Select All"), text::NC_("QPlatformTheme", "OK"), text::NC_("QShortcut", "Ctrl"),
    text::NC_("QShortcut", "Shift"),
};

// Answers the toolkit's requests for those texts from the program's own
// catalogue; every other text stays the toolkit's.
class TCatalogueTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText)
            return {};
        for (const text::ContextText& t : ToolkitTexts) {
            if (std::strcmp(t.context, context) == 0 && std::strcmp(t.text, sourceText) == 0) {
                const auto found = text::Lookup(context, sourceText);
                return found ? QString::fromStdString(*found) : QString();
            }
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

void ChooseLanguage(const std::vector<std::string>& arguments)
{
    text::UseLanguageFor(arguments);
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(QString::fromStdString(ui::ApplicationTitle(brand::OwnProgramFile())))
{
    starting = false;
    // The window's class (X11) and app id (Wayland) match the desktop entry,
    // whichever name the program was started by.
    setApplicationName("Tablorin");
    setDesktopFileName("org.tablorin.Tablorin");
    installTranslator(new TCatalogueTranslator(this));
    InstallStyle();
    InstallAccessibility();
}

void UseLanguageInEveryWindow()
{
    // Every window, menu and message box of a right-to-left language is
    // mirrored; where the windows are laid out by the design's positions,
    // the window logic mirrors them itself (ui::ShownLeft).
    QApplication::setLayoutDirection(ui::RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Whatever no design gives a face (a dialog's buttons, the answer box's
    // menu) draws in the face of the language's letters.
    QApplication::setFont(DesignFont(ui::Form1Window().font));
}

bool ChooseDisplay(std::vector<char*>& args)
{
    bool named = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (const char* arg : args)
        named = named || std::strcmp(arg, "-platform") == 0 || std::strcmp(arg, "--platform") == 0;
    const ui::PlatformChoice choice = ui::ChoosePlatform(named, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (choice.noDisplay) {
        std::fprintf(stderr, "%s\n", text::Tr(ui::NoDisplayMessage).c_str());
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
    box.setLayoutDirection(ui::RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    box.setFont(DesignFont(ui::Form1Window().font));
    box.setWindowModality(Qt::ApplicationModal);
    MakeTransientForMainWindow(&box);
    // Where no window was active yet (the verdict just closed), the main
    // window is where the user goes back to.
    const QPointer<QWidget> previous = activeWindow() ? activeWindow() : VisibleMainWindow();
    const QPointer<QWidget> focus = focusWidget();
    box.exec();
    // Back to where the user was, as before the error.
    if (previous) {
        previous->activateWindow();
        if (focus)
            focus->setFocus();
    }
}

std::string UnknownErrorText()
{
    return text::Tr("Unknown error");
}

void ReportError(const std::string& message)
{
    if (TApplication* app = App())
        app->ShowException(QString::fromStdString(message));
    else
        std::fprintf(stderr, "%s\n", ui::ErrorBoxText(message).c_str());
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The last resort only: every handler of ours catches its own errors
    // (Guarded). One that still gets here came out of Qt's own code, which
    // Qt does not support; the user is told rather than the program ended.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromStdString(e.what()));
    } catch (...) {
        ShowException(QString::fromStdString(UnknownErrorText()));
    }
    return true;
}

}  // namespace forms

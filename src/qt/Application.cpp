#include "qt/Application.h"

#include <exception>

#include <QMessageBox>
#include <QPointer>

#include "qt/Look.h"
#include "qt/WindowSetup.h"
#include "ui/Rules.h"

namespace forms {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(QString::fromStdString(ui::ApplicationTitle(QApplication::applicationFilePath().toStdString())))
{
    InstallFontSubstitutes();
    setFont(DesignFont(ui::Form1Window().font));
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

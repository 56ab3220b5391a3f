/*
 * Runs the Qt event loop with a guard around event delivery: an exception from a handler ends in a
 * modal error box, and the program goes on.
 */
#include "Application.h"

#include <exception>

#include <QMessageBox>
#include <QPointer>

#include "Controls.h"

namespace forms {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ApplicationTitle(QApplication::applicationFilePath()))
{
    InstallFontSubstitutes();
    setFont(SansFont(11));
}

TApplication* App()
{
    // Null when no application exists or it is of another class.
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

QString ErrorBoxText(const QString& message)
{
    // Only a last character above '.' gets a full stop: "failed" becomes "failed.", while a
    // closing quote stays as it is.
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

void TApplication::ShowException(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, title_, ErrorBoxText(message), QMessageBox::Ok);
    box.setObjectName("ErrorBox");
    box.setWindowModality(Qt::ApplicationModal);
    // The nested loop of exec may delete either widget; QPointer then turns null.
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

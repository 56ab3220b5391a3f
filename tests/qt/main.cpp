/*
 * Runs the window tests under one application object, by default without a screen.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "qt/Application.h"
#include "FormsTest.h"

QString UnbrandedProgram()
{
    return QCoreApplication::applicationFilePath();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Must come before the application is constructed, which reads it; a platform already set is
    // kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

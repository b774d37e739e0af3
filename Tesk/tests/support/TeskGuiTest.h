#pragma once

// The start of the application's GUI suites: the GUI library's harness (offscreen, C locale,
// fixed fonts), a private home, the application object with the given command-line options,
// the application's images and style (night), then the test class.

#include "GuiTestSupport.h"

#include <QStringList>
#include <QtTest>

namespace TeskGuiTest {

// Runs the test object in a CApplication started with options (for example "-NoNagScreens").
int run(QObject *test, int argc, char **argv, const QStringList &options);

// Whether the application was told to quit (QCoreApplication::quit, or a posted close event of
// the application) since the last call. A quit is taken back, so event loops and modal
// dialogs run again afterwards.
bool takeQuit();

} // namespace TeskGuiTest

#define TESK_GUI_TEST_MAIN_WITH(TestClass, ...)                                                    \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        PENVIK_USE_GOLDEN_SOURCE_DIR();                                                            \
        TestClass test;                                                                            \
        return TeskGuiTest::run(&test, argc, argv, QStringList{ __VA_ARGS__ });                    \
    }

#define TESK_GUI_TEST_MAIN(TestClass) TESK_GUI_TEST_MAIN_WITH(TestClass)

#pragma once

// CStartup: the application's start in its fixed steps: command line, logging, desktop
// settings, the application object, single instance, GUI facade and controller, style, main
// window, the command-line project and the update check, event loop; and the orderly end
// after it.

#include <QWidget>

#include <functional>
#include <memory>

namespace P7742 {

class CStartup
{
public:
    // Makes the main window (no parent); registered by the main window's code. Without
    // one the application runs headless and the controller is told at once that the
    // (absent) main window shows.
    using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;
    static void setMainWindowFactory(MainWindowFactory factory);

    // Runs the application; the process's exit code.
    static int run(int argc, char **argv);
};

} // namespace P7742

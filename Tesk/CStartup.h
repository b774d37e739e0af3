#pragma once

// CStartup: the application's start in its fixed steps: command line, logging, desktop
// settings, the application object, single instance, GUI facade and controller, style, main
// window, the command-line project and the update check, event loop; and the orderly end
// after it.

#include <QWidget>

#include <functional>
#include <memory>

namespace P7742 {

namespace Controller {
class CController;
}
class CApplication;

class CStartup
{
public:
    // Makes the main window (no parent); registered by the main window's code. Without
    // one the application runs headless and the controller is told at once that the
    // (absent) main window shows.
    using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;
    static void setMainWindowFactory(MainWindowFactory factory);
    // Registers the application's main window (over the application's GUI facade) as the
    // factory and the application's dialogs as the ones the tab pages open: what main does,
    // and what an in-process test of the whole application does.
    static void useApplicationMainWindow();

    // Runs the application; the process's exit code.
    static int run(int argc, char **argv);

    // Builds the application in this process up to its event loop (steps 1 to 9): what run()
    // does before exec(). argc and argv must outlive the object. The destructor is the
    // orderly end: the main window, the controller, then the application object.
    CStartup(int &argc, char **argv);
    ~CStartup();
    CStartup(const CStartup &) = delete;
    CStartup &operator=(const CStartup &) = delete;

    // True when the start ended before the event loop (another instance was activated or
    // took the command-line file, the controller could not be built, a quit came during the
    // start); exitCode() then tells the process's result: 1 when the running instance did
    // not take the file (said on standard error).
    bool endedEarly() const { return m_endedEarly; }
    int exitCode() const { return m_exitCode; }
    // The application's event loop (nothing when the start ended early); its result.
    int exec();

    CApplication *application() const;
    Controller::CController *controller() const;
    // The main window; null when the start ended early or runs headless.
    QWidget *mainWindow() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
    bool m_endedEarly = false;
    int m_exitCode = 0;
};

} // namespace P7742

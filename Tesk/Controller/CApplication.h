#pragma once

// CApplication: the application object. It carries the identity, the start options of the
// command line, the file named there, the GUI facade and the main window once they exist,
// and the controller. The layers below the controller reach the same controller and data
// folder through Controller::CApplicationContext, which this class fills.

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "Controller/AGuiInterface.h"

namespace P7742 {

namespace Controller {
class AController;
class AGuiInterface;
} // namespace Controller

class CApplication : public QApplication
{
    Q_OBJECT

public:
    // The start options; each is exactly this text on the command line.
    enum Option : int {
        O_NoLock = 0x1,
        O_NoJoin = 0x2,
        O_MultiInstance = 0x4,
        O_LogArrayVerification = 0x8,
        O_NoDesktopSettingsAware = 0x10,
        O_NoNagScreens = 0x20,
    };

    // What the command line asks for.
    struct CommandLine
    {
        int flags = 0;
        QString file;          // the first argument that is no option
        QStringList warnings;  // unknown options and further files, one text each
    };
    // Reads the arguments after the program name; never fails.
    static CommandLine parseCommandLine(const QStringList &arguments);

    // Whether the user's settings switch the desktop settings off ("DisableDesktopSettingsAware"
    // at the settings' top level, non-zero). Readable before the application object exists.
    static bool desktopSettingsAwareDisabledBySettings();

    // Sets the identity, the numeric locale "C" and reads the command line (warnings logged).
    CApplication(int &argc, char **argv);
    ~CApplication() override;

    // The running application object; null when there is none or it is another class.
    static CApplication *instance();

    int optionFlags() const { return m_commandLine.flags; }
    bool hasOption(Option option) const { return (m_commandLine.flags & option) != 0; }
    // The file path given on the command line; empty when none.
    QString CommandLineProjectFileName() const { return m_commandLine.file; }
    // Hands the command-line file to the main window (device-settings files by their suffix
    // "varo", projects otherwise), then processes pending events twice. The file goes only
    // to a main window. A start that opens no project (no file, no main window, a
    // device-settings file, a file the reader refused outright) shows the empty project of
    // File > New; the command-line project is never preceded by one.
    void OpenCommandLineProject();

    // Per-user data folder (writable data location, maker folder, application name), with
    // native separators. Temporary projects live in its subfolder "/autoSaveProjects".
    static QString dataLocationPath();

    // The controller; null until one is installed. Not owned: whoever installs it keeps it
    // alive and removes it (null) before it goes.
    static Controller::AController *controller();
    static void setController(Controller::AController *controller);

    // The GUI facade, stored once at start-up; not owned.
    void installGuiInterface(Controller::AGuiInterface *gui) { m_gui = gui; }
    Controller::AGuiInterface *guiInterface() const { return m_gui; }
    // The main window registers itself while it is constructed; not owned.
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    QWidget *GetMainWindow() const { return m_mainWindow; }

    // Whether the file system of the program tells names apart by letter case.
    static bool useCaseSensitiveFileNames();

    // The start folder of a file dialog, the first that exists of: the kind's remembered
    // folder, the current project file's folder, the most recent project's folder, the
    // documents folder, else the home folder; for a non-empty kind (an extension) followed by
    // "/<project name>.<kind>" ("Untitled" without a name). Never fails.
    static QString GetDefaultDirectory(const QString &kind);
    // Remembers the folder of path for the kind; an empty path forgets it.
    static void SetDefaultDirectory(const QString &kind, const QString &path);
    static void ClearDefaultDirectories();

    // Makes name end in extension (given with its dot); see the source for the rules.
    static void forceFileNameExtension(QString &name, const QString &extension, Qt::CaseSensitivity cs);

    // A file handed over by the desktop (a later start, a file-open event): opens through the
    // main window as File > Open does (device-settings files by their suffix "varo"), after
    // "Do you want to load the project %1?" when a project with a file is open. Where it
    // cannot open now (a dialog open; for a project also online, Tuning or Show) a message
    // says why and what to do, and nothing changes.
    void openFileFromSystem(const QString &file);

protected:
    // Quitting closes the main window first (it may refuse); a file handed over by the
    // system opens through the main window.
    bool event(QEvent *event) override;

private:
    // Why the file cannot open now; empty when it can.
    QString openRefusal(const QString &file, bool settingsFile) const;
    // The project manager's start project (nothing when the project shows its views).
    static void startEmptyProject();

    CommandLine m_commandLine;
    QPointer<Controller::AGuiInterface> m_gui;
    QPointer<QWidget> m_mainWindow;
};

} // namespace P7742

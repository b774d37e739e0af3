// The application's start-up and shut-down, step by step.
#include "CStartup.h"

#include "CAppSettings.h"
#include "CSettingsWriter.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CRemLib.h"
#include "Controller/platform/LinuxSignalQuit.h"
#include "CQuorvelStyle.h"
#include "DataModel/userPreferences.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"
#include "dataTypes/CException.h"
#include "logging/QvLogging.h"
#include "macHelpers/MacHelpers.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <utility>

namespace P7742 {

namespace {

CStartup::MainWindowFactory &mainWindowFactory()
{
    static CStartup::MainWindowFactory factory;
    return factory;
}

// Qt's messages through the core library's logger: its level prefixes and source position.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    using namespace quorvel::CoreLib::Logging;
    int level = 20;
    switch (type) {
    case QtDebugMsg:
        level = 10;
        break;
    case QtInfoMsg:
        level = 20;
        break;
    case QtWarningMsg:
        level = 30;
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        level = 50;
        break;
    }
    QvLog(level, context.file ? context.file : "", context.line, "%s", qPrintable(message));
}

bool hasArgument(int argc, char **argv, const char *option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

// A platform where no window can be shown to the user.
bool isHeadlessPlatform()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Builds the controller; null (after telling the user) when its remote library cannot be
// built.
std::unique_ptr<Controller::CController> createController()
{
    try {
        return std::make_unique<Controller::CController>();
    } catch (quorvel::CoreLib::CException *e) {
        const QString message = e->m_message;
        delete e;
        qCritical("%s", qPrintable(message));
        if (!isHeadlessPlatform())
            QMessageBox::critical(nullptr, QCoreApplication::applicationName(), message);
    }
    return nullptr;
}

// A start while another instance of the user runs: that one shows itself and takes the file
// of the command line. True when this start is to end here (exitCode set).
bool handedToRunningInstance(const CApplication &app, int *exitCode)
{
    const QString file = app.CommandLineProjectFileName();
    if (file.isEmpty())
        return checkIfApplicationIsAlreadyRunningThenActivate();
    const QString path = QFileInfo(file).absoluteFilePath();
    const char *why = nullptr;
    switch (handFileToRunningInstance(path)) {
    case FileHandOver::NoRunningInstance:
        return false;
    case FileHandOver::Taken:
        return true;
    case FileHandOver::Refused:
        why = "there is no such file, or its path is longer than 4096 bytes";
        break;
    case FileHandOver::NoAnswer:
        why = "it did not answer within 5 seconds";
        break;
    }
    std::fprintf(stderr, "%s runs already and did not take the file %s: %s.\n",
                 qPrintable(QCoreApplication::applicationName()), QFile::encodeName(path).constData(), why);
    *exitCode = 1;
    return true;
}

// How long the end waits for the disk unseen before a window says what it waits for.
constexpr int kSettingsNoticeMs = 1000;

// The settings written at the end (the window's state, the controller's last changes) are on
// disk before the process ends, however long the disk takes: the loop runs meanwhile, and after
// a second a window says that the application writes them. A write the disk refuses ends the
// wait too (the writer says so in the log).
void waitForSettingsWrites(Controller::CSettingsWriter &writer)
{
    if (writer.waitForWrites(0))
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&writer, &loop] {
        if (writer.waitForWrites(0))
            loop.quit();
    });
    poll.start(50);
    std::unique_ptr<QProgressDialog> notice;
    QTimer::singleShot(kSettingsNoticeMs, &loop, [&notice] {
        notice = std::make_unique<QProgressDialog>(
            QCoreApplication::translate("CStartup", "Writing the settings to the disk. The application ends once "
                                                    "they are written."),
            QString(), 0, 0);
        notice->setObjectName(QStringLiteral("settingsWriteNotice"));
        notice->setWindowTitle(QCoreApplication::applicationName());
        notice->setMinimumDuration(0);
        notice->show();
    });
    loop.exec();
}

} // namespace

void CStartup::setMainWindowFactory(MainWindowFactory factory)
{
    mainWindowFactory() = std::move(factory);
}

struct CStartup::Private
{
    std::unique_ptr<CApplication> app;
    std::unique_ptr<Controller::LinuxSignalQuit> signalQuit;
    // A quit asked while a dialog of the start runs (the update schedule, a pending update)
    // ends only that dialog's loop: the main loop is then not entered.
    bool quitAsked = false;
    // Until the start is done, files that later starts hand over wait here.
    bool started = false;
    QStringList filesDuringStart;
    GUI::CGuiInterface *gui = nullptr; // owned by the application object
    std::unique_ptr<Controller::CController> controller;
    std::unique_ptr<QWidget> window;
};

int CStartup::run(int argc, char **argv)
{
    CStartup startup(argc, argv);
    return startup.exec();
}

CStartup::CStartup(int &argc, char **argv)
    : d(std::make_unique<Private>())
{
    // 1. to 3.: the command line as far as it matters before the application object, the
    // logger, the desktop settings.
    const bool multiInstance = hasArgument(argc, argv, "-MultiInstance");
    quorvel::CoreLib::Logging::QvInstallLoggingHandler(quorvel::CoreLib::Logging::QvLog, 20, stderr);
    // Information, warnings and critical messages to standard error.
    quorvel::CoreLib::Logging::QvSetLoggingFlags(0x200 | 0x2000 | 0x20000);
    qInstallMessageHandler(messageHandler);
    if (hasArgument(argc, argv, "-NoDesktopSettingsAware") || CApplication::desktopSettingsAwareDisabledBySettings())
        QApplication::setDesktopSettingsAware(false);
    // Windows and pixmaps scale with the screen; fonts and style metrics stay in layout pixels.
    quorvel::Gui::CQuorvelStyle::prepareHighDpi();

    // 4. The application object.
    d->app = std::make_unique<CApplication>(argc, argv);
    CApplication &app = *d->app;

    // 5. One instance per user: a running one is activated instead, and opens the file
    // named here.
    if (!multiInstance && handedToRunningInstance(app, &m_exitCode)) {
        m_endedEarly = true;
        return;
    }
    const auto showWindow = [&app] {
        if (QWidget *window = app.GetMainWindow()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    };
    setActivationRequestHandler([showWindow] {
        qInfo("Activation request from another instance");
        showWindow();
    });
    Private *p = d.get();
    const auto openHandedFile = [&app, showWindow](const QString &file) {
        showWindow();
        app.openFileFromSystem(file);
    };
    setFileRequestHandler([p, openHandedFile](const QString &file) {
        qInfo("File from another instance: %s", qPrintable(file));
        // One that comes while the start runs (in a dialog of the start) opens after it.
        if (p->started)
            openHandedFile(file);
        else
            p->filesDuringStart << file;
    });
    d->signalQuit = std::make_unique<Controller::LinuxSignalQuit>();
    QObject::connect(d->signalQuit.get(), &Controller::LinuxSignalQuit::quitRequested, &app,
                     [p] { p->quitAsked = true; });

    // 6. and 7.: the GUI facade, the controller, linked to each other.
    d->gui = new GUI::CGuiInterface(&app);
    d->controller = createController();
    if (!d->controller) {
        setActivationRequestHandler({});
        setFileRequestHandler({});
        m_endedEarly = true;
        m_exitCode = -1;
        return;
    }
    Controller::CController *controller = d->controller.get();
    d->gui->setController(controller);
    controller->setGui(d->gui);
    app.installGuiInterface(d->gui);
    CApplication::setController(controller);
    // Every remote-control item the item library creates by type comes from the views' factory.
    quorvel::Gui::Graphics::Items::CControlData::setCreateHandler(&GUI::Views::RemoteView::CRemoteItemView::createItem);
    controller->connectSignals();
    controller->onInitController();

    // 8. The style with the preferences' palette; its font 7 for the application.
    {
        DataModel::CUserPreferences preferences;
        preferences.read();
        const auto mode = preferences.graphicsColorPalette() == 0 ? quorvel::Gui::CQuorvelStyle::CM_Night
                                                                   : quorvel::Gui::CQuorvelStyle::CM_Day;
        quorvel::Gui::CQuorvelStyle::installApplicationStyle(mode);
        QApplication::setStartDragDistance(10);
    }

    // 9. The main window, the command-line project and the update check.
    if (mainWindowFactory()) {
        d->window = mainWindowFactory()();
        if (d->window) {
            d->window->show();
            d->window->raise();
            d->window->repaint();
        }
    }
    controller->onMainWindowShow();
    app.OpenCommandLineProject();
    if (!d->quitAsked)
        controller->initialCheckForUpdates();
    m_endedEarly = d->quitAsked;
    d->started = true;
    for (const QString &file : std::exchange(d->filesDuringStart, {})) {
        if (m_endedEarly)
            qWarning("File from another instance not opened, the start ended: %s", qPrintable(file));
        else
            QTimer::singleShot(0, &app, [openHandedFile, file] { openHandedFile(file); });
    }
}

CStartup::~CStartup()
{
    if (!d->app)
        return;
    d->window.reset();
    // No activation or file may reach the objects below once they are gone.
    setActivationRequestHandler({});
    setFileRequestHandler({});
    // The writer outlives the controller: what the window and the controller write as they go
    // is waited for below, where the loop can show that it is.
    std::unique_ptr<Controller::CSettingsWriter> settings;
    if (d->controller) {
        settings = d->controller->takeSettingsWriter();
        CApplication::setController(nullptr);
        d->gui->setController(nullptr);
        d->controller.reset();
    }
    d->signalQuit.reset();
    if (settings) {
        waitForSettingsWrites(*settings);
        if (Controller::CAppSettings::writer() == settings.get())
            Controller::CAppSettings::setWriter(nullptr);
        settings.reset();
    }
    d->app.reset();
}

int CStartup::exec()
{
    if (m_endedEarly)
        return m_exitCode;
    return d->app->exec();
}

CApplication *CStartup::application() const
{
    return d->app.get();
}

Controller::CController *CStartup::controller() const
{
    return d->controller.get();
}

QWidget *CStartup::mainWindow() const
{
    return d->window.get();
}

} // namespace P7742

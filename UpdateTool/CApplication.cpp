// The application object: command line, settings, help viewer, messages and shut-down.
#include "CApplication.h"

#include "CMainWindow.h"
#include "COcaCtrl.h"
#include "CUpdateArguments.h"

#include "AppIdentity.h"
#include "power/CPowerMgmt.h"

#include <QProcess>
#include <QSettings>

// The tool's resources live in a static library, whose initialiser no one references; the
// macro names a function of the global namespace.
static void initToolResources()
{
    Q_INIT_RESOURCE(TovanUpdate);
}

namespace quorvel::TovanUpdate {

namespace {
const char *const OpenHelpViewerKey = "OpenHelpViewerOnStartup";
constexpr int HelpViewerStartMs = 4000;
} // namespace

CApplication::CApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    initToolResources();
    setApplicationName(QStringLiteral("Tovan Update"));
    applyArguments(CUpdateArguments::parse(arguments()));
    setApplicationVersion(QStringLiteral("1.0.7"));
    setOrganizationDomain(QString::fromLatin1(CoreLib::AppIdentity::organizationDomain));
    setOrganizationName(QStringLiteral("Quorvel GmbH"));
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    readSettings();

    m_ocaCtrl = std::make_unique<COcaCtrl>();
    m_powerMgmt = std::make_unique<CoreLib::PowerMgmt::CPowerMgmt>();

    qRegisterMetaType<COcaDeviceServiceDescriptor>("COcaDeviceServiceDescriptor");
    qRegisterMetaType<quint32>("OcaUint32");

    connect(this, &CApplication::addService, this, &CApplication::onAddService,
            Qt::QueuedConnection);
    connect(this, &CApplication::removeService, this, &CApplication::onRemoveService,
            Qt::QueuedConnection);
    connect(this, &CApplication::ocaConnectionLost, this, &CApplication::onOcaConnectionLost,
            Qt::QueuedConnection);
    connect(&m_zemoUpdate, &CZemoUpdate::finished, this, &CApplication::onZemoUpdateFinished);
    connect(&m_zemoUpdate, &CZemoUpdate::updateProgress, this,
            &CApplication::onZemoUpdateProgress);
    connect(&m_zemoUpdate, &CZemoUpdate::updateFailedForDevice, this,
            &CApplication::onUpdateFailedForDevice);

    if (m_openHelpViewerOnStartup) {
        onHelpRequest(QStringLiteral("/P7742_ZEMO_Update.htm"));
    }
}

CApplication::~CApplication()
{
    // A running update ends first, so nothing reports into half-destroyed objects.
    if (m_zemoUpdate.isUpdateActive()) {
        m_zemoUpdate.cancelUpdate();
    }
    m_zemoUpdate.disconnect(this);
    m_mainWindow = nullptr;
    writeSettings();
    qDeleteAll(m_deviceList);
    m_deviceList.clear();
    m_devicesUnderUpdate.clear();
    if (m_ocaStarted) {
        shutdownOca();
    }
    m_ocaCtrl.reset();
    m_powerMgmt.reset();
    closeHelpViewer();
}

void CApplication::applyArguments(const CUpdateArguments &arguments)
{
    for (const CoreLib::DataTypes::CRemId &id : arguments.remIds) {
        m_requestedRemIds.insert(id, 0);
    }
    if (!arguments.fwPackageDir.isEmpty()) {
        m_zemoUpdate.setFwPackageDir(QDir(arguments.fwPackageDir));
    }
    if (!arguments.tftpServerWorkingDir.isEmpty()) {
        m_zemoUpdate.setTftpServerWorkingDir(QDir(arguments.tftpServerWorkingDir));
    }
    m_colorMode = arguments.colorMode;
}

void CApplication::readSettings()
{
    QSettings settings;
    m_openHelpViewerOnStartup = settings.value(QLatin1String(OpenHelpViewerKey), true).toBool();
}

void CApplication::writeSettings()
{
    QSettings settings;
    settings.setValue(QLatin1String(OpenHelpViewerKey), m_openHelpViewerOnStartup);
    settings.sync();
}

CMainWindow *CApplication::mainWindow() const
{
    return m_mainWindow.data();
}

void CApplication::setMainWindow(CMainWindow *window)
{
    m_mainWindow = window;
    if (window == nullptr) {
        return;
    }
    connect(&m_zemoUpdate, &CZemoUpdate::updateLoggingInfo, window,
            &CMainWindow::on_updateLoggingInfo);
    connect(&m_zemoUpdate, &CZemoUpdate::finished, window, &CMainWindow::on_updateFinished);
    connect(&m_zemoUpdate, &CZemoUpdate::displayMessage, this,
            &CApplication::onZemoUpdateDisplayMessage);
    connect(window, &CMainWindow::helpRequested, this, &CApplication::onHelpRequest);
    window->setNoticeText(tr(
        "Updating your firmware will reset the selected amplifiers to factory default settings "
        "and interrupt your audio program!\n\nDuring the update procedure make sure the power "
        "supply of the involved devices is not interrupted and the Ethernet connection is not "
        "disrupted.\n\nUse manual IP configuration mode for the Tovan.\n\nOnly use the upper "
        "etherCON connector of each amplifier and do not daisy chain any devices.\n\nDisable "
        "your firewall.\n\nOnly use a Gigabit Ethernet switch."));
    window->showNoticeFrame();
    window->hideLogMessageFrame();
}

bool CApplication::startupOca()
{
    if (!m_ocaCtrl) {
        return false;
    }
    // Marked as started whatever the result: a partly started stack is shut down too.
    m_ocaStarted = true;
    return m_ocaCtrl->startupOca();
}

bool CApplication::shutdownOca()
{
    if (!m_ocaCtrl) {
        return false;
    }
    const bool result = m_ocaCtrl->shutdownOca();
    m_ocaStarted = false;
    return result;
}

quint16 CApplication::connectToDevice(const QString &ipAddress, quint16 port, bool secure,
                                      const QString &name)
{
    return m_ocaCtrl ? m_ocaCtrl->connectToDevice(ipAddress, port, secure, name) : 0;
}

void CApplication::disconnectFromDevice(quint16 sessionId)
{
    if (m_ocaCtrl) {
        m_ocaCtrl->disconnectFromDevice(sessionId);
    }
}

void CApplication::displayMessage(const QString &message, const QString &title,
                                  QMessageBox::StandardButtons &buttons, QMessageBox::Icon icon)
{
    if (m_mainWindow) {
        m_mainWindow->displayMessage(message, title, buttons, icon);
    }
}

void CApplication::onZemoUpdateDisplayMessage(int msgType, QString title, QString msg)
{
    if (!m_mainWindow) {
        return;
    }
    const QMessageBox::Icon icon = msgType >= QMessageBox::Information &&
            msgType <= QMessageBox::Critical
        ? QMessageBox::Icon(msgType)
        : QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    m_mainWindow->displayMessage(msg, title, buttons, icon);
}

void CApplication::setOpenHelpViewerOnStartup(bool open)
{
    m_openHelpViewerOnStartup = open;
    writeSettings();
}

void CApplication::openHelpViewer()
{
    const QString program = applicationDirPath() + QStringLiteral("/helpViewer");
    QDir parent(applicationDirPath());
    parent.cdUp();
    const QStringList arguments {
        QStringLiteral("-collectionFile"),
        QStringLiteral("%1/docs/tesk_manual_en-EN.qhc").arg(parent.absolutePath()),
        QStringLiteral("-enableRemoteControl"),
        QStringLiteral("-colorMode:%1")
            .arg(m_colorMode == Gui::CQuorvelStyle::CM_Day ? QStringLiteral("day")
                                                            : QStringLiteral("night")),
    };
    if (!m_helpViewer) {
        m_helpViewer = std::make_unique<QProcess>();
    }
    switch (m_helpViewer->state()) {
    case QProcess::Running:
        return;
    case QProcess::NotRunning:
        m_helpViewer->start(program, arguments, QIODevice::ReadWrite);
        break;
    case QProcess::Starting:
        break;
    }
    if (!m_helpViewer->waitForStarted(HelpViewerStartMs) && m_mainWindow) {
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        m_mainWindow->displayMessage(tr("Error starting Help viewer.\n") +
                                         m_helpViewer->errorString(),
                                     tr("Help viewer"), buttons, QMessageBox::Warning);
    }
}

QString CApplication::helpPageUrl(const QString &content)
{
    const QString base = QStringLiteral("qthelp://%1/quorveldocs")
                             .arg(QString::fromLatin1(CoreLib::AppIdentity::helpNamespace));
    if (content.isEmpty()) {
        return base + QStringLiteral("/P7742_Opener.htm");
    }
    if (content.startsWith(QLatin1Char('/'))) {
        return base + content;
    }
    return content;
}

void CApplication::onHelpRequest(QString content)
{
    if (!m_helpViewer) {
        openHelpViewer();
    }
    if (m_helpViewer->state() != QProcess::Running) {
        m_helpViewer.reset();
        openHelpViewer();
    }
    if (m_helpViewer->state() == QProcess::Running) {
        m_helpViewer->write((QStringLiteral("setSource ") + helpPageUrl(content) +
                             QLatin1Char('\n'))
                                .toUtf8());
    }
}

bool CApplication::isHelpViewerRunning() const
{
    return m_helpViewer && m_helpViewer->state() == QProcess::Running;
}

void CApplication::closeHelpViewer()
{
    if (!m_helpViewer) {
        return;
    }
    if (m_helpViewer->state() != QProcess::NotRunning) {
        m_helpViewer->terminate();
        m_helpViewer->waitForFinished(HelpViewerStartMs);
    }
    m_helpViewer.reset();
}

bool CApplication::blockAutoSleep()
{
    return m_powerMgmt && m_powerMgmt->blockAutoSleep();
}

bool CApplication::allowAutoSleep()
{
    return m_powerMgmt && m_powerMgmt->allowAutoSleep();
}

bool CApplication::isAutoSleepBlocked() const
{
    return CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked();
}

bool CApplication::isUpdateActive() const
{
    return m_zemoUpdate.isUpdateActive();
}

bool CApplication::setFwPackageDir(const QDir &dir)
{
    return m_zemoUpdate.setFwPackageDir(dir);
}

bool CApplication::setTftpServerWorkingDir(const QDir &dir)
{
    return m_zemoUpdate.setTftpServerWorkingDir(dir);
}

void CApplication::forceFileNameExtension(QString &fileName, const QString &extension,
                                          Qt::CaseSensitivity sensitivity)
{
    const QString tail = fileName.right(extension.size());
    if (sensitivity == Qt::CaseSensitive) {
        if (tail == extension) {
            return;
        }
        if (tail.compare(extension, Qt::CaseInsensitive) == 0) {
            fileName.chop(extension.size());
        }
    } else if (tail.compare(extension, Qt::CaseInsensitive) == 0) {
        return;
    }
    fileName.append(extension);
}

} // namespace quorvel::TovanUpdate

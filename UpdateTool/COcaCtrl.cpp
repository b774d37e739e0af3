// The tool's OCA controller: start and stop of the stack, sessions to amplifiers.
#include "COcaCtrl.h"

#include "CApplication.h"
#include "COcaAppDeviceManagerEventHandler.h"

#include "OcaLib/COcaHandlerThreadStart.h"

#include "IOcfConfigure.h"
#include "IOcfThread.h"
#include "IOcp1ServiceBrowser.h"
#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaDeviceManager.h"
#include "OcaDirector.h"
#include "OcfHostInterface.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1HostInterface.h"
#include "Ocp1Network.h"
#include "Ocp1NetworkNodeID.h"
#include "HostInterfaceSoftReset.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>

#include <cstring>

namespace quorvel::TovanUpdate {

namespace {

constexpr std::uint8_t LogLevel = 20;
constexpr unsigned int HandlerRoundTimeout = 5;
// Told to stop, the handler thread ends within one round; a busy machine can delay that by
// seconds, and a thread terminated earlier would go on serving the network destroyed next.
constexpr std::int32_t ThreadJoinMs = 30000;
constexpr unsigned short HeartbeatSeconds = 5;
constexpr unsigned int ParameterBufferSize = 0x8000;
constexpr int PskKeyLength = 10;
const char *const DefaultPskIdentity = "QtOcaController";

const QString &startupTitle()
{
    static const QString title = QStringLiteral("startupOca");
    return title;
}

const QString &shutdownTitle()
{
    static const QString title = QStringLiteral("shutdownOca");
    return title;
}

// Overwrites a key's bytes (a buffer held by one owner) before they are let go.
void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty()) {
        explicit_bzero(bytes.data(), size_t(bytes.size()));
    }
    bytes.clear();
}

bool fails(COcaCtrl::StartStep step)
{
    return COcaCtrl::failingStepForTesting() == step;
}

} // namespace

COcaCtrl::StartStep &COcaCtrl::failingStepForTesting()
{
    static StartStep step = NoStep;
    return step;
}

COcaCtrl::COcaCtrl()
    : m_ocfFactory(std::string())
{ }

COcaCtrl::~COcaCtrl()
{
    wipe(m_pskKey);
}

void COcaCtrl::displayErrorMsg(const QString &title, const QString &message)
{
    qWarning("%s: %s", title.toLocal8Bit().constData(), message.toLocal8Bit().constData());
    if (auto *app = qobject_cast<CApplication *>(QCoreApplication::instance())) {
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        // The start-up and shut-down steps name themselves in the log; their box, a window of
        // its own, carries the tool's name, so it is not taken for a stray window.
        const bool step = title == startupTitle() || title == shutdownTitle();
        app->displayMessage(message, step ? QCoreApplication::applicationName() : title, buttons,
                            QMessageBox::Warning);
    }
}

void COcaCtrl::displayBrowseFailed()
{
    displayErrorMsg(startupTitle(),
                    QStringLiteral("Browsing for insecure devices failed: no amplifier can be "
                                   "found. Is the mDNS daemon (avahi-daemon) running?"));
}

void COcaCtrl::readKeySettings()
{
    QSettings settings;
    m_pskIdentity =
        settings.value(QStringLiteral("OcaPskIdentity"), QString::fromLatin1(DefaultPskIdentity))
            .toString();
    wipe(m_pskKey);
    const QString key = settings.value(QStringLiteral("OcaPskKey")).toString().trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{20}$"));
    if (hex.match(key).hasMatch()) {
        QByteArray digits = key.toLatin1();
        m_pskKey = QByteArray::fromHex(digits);
        wipe(digits);
    } else if (!key.isEmpty()) {
        qWarning("The setting \"OcaPskKey\" is not 20 hexadecimal digits and is ignored.");
    }
    m_remoteResetAllowed =
        settings.value(QStringLiteral("RemoteDeviceResetAllowed"), false).toBool();
}

void COcaCtrl::addPsk()
{
    // No key configured: nothing to add and nothing to warn about.
    if (m_pskKey.size() != PskKeyLength) {
        return;
    }
    IOcfConfigure *configuration = OcfHostInterface::GetInstance()->GetConfigurationObject();
    const bool added = configuration != nullptr &&
        configuration->AddPsk(m_pskIdentity.toStdString(),
                              reinterpret_cast<const std::uint8_t *>(m_pskKey.constData()),
                              std::uint16_t(PskKeyLength));
    // The host interface keeps its own copy: this one is needed no more.
    wipe(m_pskKey);
    if (!added) {
        qWarning("The PSK was not added: key with same identity already exists");
    }
}

bool COcaCtrl::startupOca()
{
    readKeySettings();
    return startSteps();
}

bool COcaCtrl::startSteps()
{
    bool result = true;
    OcfHostInterface *ocf = OcfHostInterface::GetInstance();
    Ocp1HostInterface *ocp1 = Ocp1HostInterface::GetInstance();
    ocf->Initialize(m_ocfFactory, 0, 0, 0, 0);
    ocp1->Initialize(m_ocp1Factory, 0, 0, 0);
    m_hostInterfacesUp = true;

    IOcfLog *log = OcfHostInterface::GetLogger();
    log->SetLogLevel(LogLevel);
    m_loggerAdded = !fails(StepLogger) && log->AddLogger(m_logger);
    if (!m_loggerAdded) {
        displayErrorMsg(startupTitle(),
                        QStringLiteral("Unable to add the logger to the host interface"));
        result = false;
    }
    addPsk();

    m_director = std::make_unique<OcaDirector>(m_builder, 0, false, false);
    m_objectsConstructed = !fails(StepDirector) && m_director->ConstructObjects();
    if (!m_objectsConstructed) {
        return false;
    }
    OcaDeviceManager *deviceManager = OcaDeviceManager::GetInstance();
    deviceManager->SetRemoteResetAllowed(m_remoteResetAllowed);
    // A reset a controller may ask for ends the tool in order, from its own event loop.
    SetSoftResetHook(&COcaCtrl::queueQuit, nullptr);
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    const OcaStatus nameStatus = fails(StepDeviceName)
        ? OCASTATUS_PROCESSING_FAILED
        : deviceManager->SetDeviceName(OcaString(name.constData()));
    if (nameStatus != OCASTATUS_OK) {
        displayErrorMsg(startupTitle(),
                        QStringLiteral("Device name was not set (rc = %1)")
                            .arg(QString::fromStdString(ValueToString(nameStatus).GetText())));
        result = false;
    }

    m_deviceManagerEventHandler =
        std::make_unique<COcaAppDeviceManagerEventHandler>(EventHandlerObjectNumber, false);
    m_eventHandlerInRoot = !fails(StepEventHandler) &&
        OcaBlock::GetRootBlock()->AddObject(*m_deviceManagerEventHandler);
    if (!m_eventHandlerInRoot) {
        displayErrorMsg(
            startupTitle(),
            QStringLiteral(
                "Event handler could not be added to root block: events will not be processed"));
        result = false;
    }

    if (!fails(StepNetworkCreate)) {
        m_ocp1Network = std::make_unique<Ocp1Network>(
            NetworkObjectNumber, true, OcaString("OcaControllerNetwork"),
            Ocp1NetworkNodeID(OcaString("")), OcaList<Ocp1NetworkSystemInterfaceID>(),
            std::vector<std::string>(), OcaString("local"));
    }
    if (!m_ocp1Network) {
        displayErrorMsg(startupTitle(), QStringLiteral("Failed to create the m_ocp1Network object!"));
        return false;
    }
    if (!m_ocp1Network->Initialize(0, 0, 0, ParameterBufferSize)) {
        return false;
    }
    m_networkInRoot = OcaBlock::GetRootBlock()->AddObject(*m_ocp1Network);
    if (!m_networkInRoot || m_ocp1Network->Startup() != OCASTATUS_OK ||
        fails(StepNetworkStartup)) {
        return false;
    }

    OcaCommandHandlerController *controller = OcaCommandHandlerController::GetInstance();
    m_controllerUsed = true;
    controller->RegisterConnectionEstablishedEventHandler(&m_connectionEstablishedDelegate);
    controller->RegisterConnectionLostEventHandler(&m_connectionLostDelegate);
    controller->RegisterKeepAliveReceivedEventHandler(&m_keepAliveReceivedDelegate);
    controller->SetHeartbeatTime(HeartbeatSeconds);
    if (fails(StepControllerInitialize) || !controller->Initialize(ParameterBufferSize)) {
        return false;
    }

    m_insecureServiceBrowser = ocp1->RetrieveServiceBrowser();
    if (fails(StepBrowse) || m_insecureServiceBrowser == nullptr ||
        m_insecureServiceBrowser->Browse(0, Ocp1Network::INSECURE_REGISTRATION_TYPE, "local",
                                         true, m_insecureBrowseCallback) !=
            ZeroConfStatusSuccess) {
        displayBrowseFailed();
        result = false;
    }

    m_ocaHanlderThread = fails(StepThread) ? nullptr : ocf->RetrieveThread();
    if (m_ocaHanlderThread == nullptr) {
        displayErrorMsg(startupTitle(),
                        QStringLiteral("Failed to get a thread for m_ocaHanlderThread!"));
        return false;
    }
    m_handlerThreadStart =
        std::make_unique<RemLib::OcaLib::COcaHandlerThreadStart>(HandlerRoundTimeout);
    m_ocaHanlderThread->Initialize(*m_handlerThreadStart);
    m_ocaHanlderThread->Start();
    deviceManager->SetOperationalState(OcaDeviceManager::Operational);
    return result;
}

void COcaCtrl::queueQuit(void *)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

bool COcaCtrl::shutdownOca()
{
    bool result = true;
    SetSoftResetHook(nullptr, nullptr);
    if (m_objectsConstructed) {
        OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::ShuttingDown);
    }
    if (m_ocaHanlderThread != nullptr && m_handlerThreadStart) {
        m_handlerThreadStart->StopRunning();
        if (!m_ocaHanlderThread->Join(ThreadJoinMs)) {
            qWarning("The OCA handler thread did not end within %d ms and is terminated.",
                     int(ThreadJoinMs));
        }
        m_ocaHanlderThread->Terminate();
        m_handlerThreadStart.reset();
        OcfHostInterface::GetInstance()->ReleaseThread(m_ocaHanlderThread);
    }
    m_ocaHanlderThread = nullptr;

    OcaCommandHandlerController *controller =
        m_controllerUsed ? OcaCommandHandlerController::GetInstance() : nullptr;
    if (controller != nullptr) {
        controller->UnregisterConnectionEstablishedEventHandler(&m_connectionEstablishedDelegate);
        controller->UnregisterConnectionLostEventHandler(&m_connectionLostDelegate);
        controller->UnregisterKeepAliveReceivedEventHandler(&m_keepAliveReceivedDelegate);
    }
    for (IOcp1ServiceBrowser **browser : { &m_secureServiceBrowser, &m_insecureServiceBrowser }) {
        if (*browser != nullptr) {
            (*browser)->Terminate(false);
            Ocp1HostInterface::GetInstance()->ReleaseServiceBrowser(*browser);
            *browser = nullptr;
        }
    }
    if (controller != nullptr) {
        controller->Shutdown();
    }

    if (m_ocp1Network) {
        if (m_networkInRoot) {
            OcaBlock::GetRootBlock()->RemoveObject(m_ocp1Network->GetObjectNumber());
        }
        if (m_ocp1Network->Shutdown() != OCASTATUS_OK) {
            displayErrorMsg(shutdownTitle(), QStringLiteral("Network could not be shut down"));
            result = false;
        }
        m_ocp1Network->Teardown();
        m_ocp1Network.reset();
    }
    m_networkInRoot = false;

    if (m_deviceManagerEventHandler) {
        if (m_eventHandlerInRoot) {
            OcaBlock::GetRootBlock()->RemoveObject(EventHandlerObjectNumber);
        }
        m_deviceManagerEventHandler.reset();
    }
    m_eventHandlerInRoot = false;

    if (m_director) {
        if (m_objectsConstructed && !m_director->DestructObjects()) {
            displayErrorMsg(shutdownTitle(), QStringLiteral("Device objects could not be destroyed"));
            result = false;
        }
        m_director.reset();
    }
    m_objectsConstructed = false;

    if (m_loggerAdded && !OcfHostInterface::GetLogger()->RemoveLogger(m_logger)) {
        displayErrorMsg(shutdownTitle(),
                        QStringLiteral("Unable to remove the logger from the host interface"));
        result = false;
    }
    m_loggerAdded = false;

    if (m_controllerUsed) {
        OcaCommandHandlerController::FreeInstance();
    }
    m_controllerUsed = false;
    if (m_hostInterfacesUp) {
        Ocp1HostInterface::GetInstance()->Terminate();
        OcfHostInterface::GetInstance()->Terminate();
        Ocp1HostInterface::FreeInstance();
        OcfHostInterface::FreeInstance();
    }
    m_hostInterfacesUp = false;
    return result;
}

quint16 COcaCtrl::connectToDevice(const QString &ipAddress, quint16 port, bool secure,
                                  const QString &name, ConnectFailure failure)
{
    if (!m_ocp1Network || !m_controllerUsed) {
        return 0;
    }
    const Ocp1ConnectParameters parameters(
        OcaString(ipAddress.toLatin1().toStdString()), port, SocketNetworkProtocolType(0),
        secure ? m_secureServiceBrowser : m_insecureServiceBrowser,
        OcaString(name.toUtf8().toStdString()), secure,
        OcaString(secure ? m_pskIdentity.toStdString() : std::string()));
    const quint16 sessionId = OcaCommandHandlerController::GetInstance()->Connect(
        m_ocp1Network->GetObjectNumber(), parameters);
    if (sessionId == 0) {
        const QString message =
            QStringLiteral("Failed to establish connection to device %1.").arg(ipAddress);
        if (failure == ConnectFailure::ShowMessage) {
            displayErrorMsg(QStringLiteral("Error"), message);
        } else {
            qWarning("Error: %s", message.toLocal8Bit().constData());
        }
    }
    return sessionId;
}

void COcaCtrl::disconnectFromDevice(quint16 sessionId)
{
    if (sessionId == 0 || !m_controllerUsed) {
        return;
    }
    OcaCommandHandlerController::GetInstance()->Disconnect(sessionId);
}

} // namespace quorvel::TovanUpdate

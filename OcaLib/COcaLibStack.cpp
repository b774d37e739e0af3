// The library instance: start and stop of the controller's own OCA node and its handlers.
#include "COcaLib.h"

#include "COcaBrowseCallbacks.h"
#include "COcaBuilder.h"
#include "COcaConnectionEstablishedDelegate.h"
#include "COcaConnectionLostDelegate.h"
#include "COcaHandlerThreadStart.h"
#include "COcaKeepAliveReceivedDelegate.h"
#include "COcaLogger.h"
#include "CRecursiveMutex.h"
#include "proxy/TOcaEventHandler.h"
#include "qvOcaFilterLxProperty.h"
#include "qvOcaMultiValueProperty.h"

#include "IOcfConfigure.h"
#include "IOcfThread.h"
#include "IOcp1ServiceBrowser.h"
#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaDeviceManager.h"
#include "OcaDirector.h"
#include "OcfHostInterface.h"
#include "OcfHostInterfaceLinuxFactory.h"
#include "Ocp1HostInterface.h"
#include "Ocp1HostInterfaceLinuxFactory.h"
#include "Ocp1Network.h"
#include "Ocp1NetworkNodeID.h"

#include <QRegularExpression>
#include <QSettings>
#include <QtDebug>

namespace quorvel::RemLib::OcaLib {

using namespace Proxy;

namespace {

constexpr quint32 NetworkObjectNumber = 9000;
constexpr std::uint8_t LogLevelWarning = 20;
constexpr quint32 ThreadTimeoutMs = 5;
// Told to stop, the handler thread ends within one round of ThreadTimeoutMs; a busy machine can
// delay that by seconds. Terminating it earlier would leave it running on the network that is
// destroyed right after, so the wait is long and only a thread that hangs is terminated.
constexpr std::int32_t ThreadJoinMs = 30000;
constexpr unsigned short HeartbeatSeconds = 5;
constexpr int PskKeyLength = 10;
const char *const DeviceName = "Quorvel P7742";
const char *const DefaultPskIdentity = "quorvelPskIdentity";

struct HandlerRow
{
    quint32 objectNumber;
    std::unique_ptr<QObject> (*make)(quint32 objectNumber, OcaRoot *&root);
    const char *signal;
    const char *slot;
};

template<typename T>
std::unique_ptr<QObject> makeHandler(quint32 ono, OcaRoot *&root, const char *role)
{
    auto handler = std::make_unique<T>(ono, false, role);
    root = handler.get();
    return handler;
}

#define OCALIB_ROLE_HANDLER(T, role)                                                               \
    [](quint32 ono, OcaRoot *&root) {                                                              \
        return makeHandler<T>(ono, root, role);                                                    \
    }
#define OCALIB_NAMED_HANDLER(T)                                                                    \
    [](quint32 ono, OcaRoot *&root) -> std::unique_ptr<QObject> {                                  \
        auto handler = std::make_unique<T>(ono, false);                                            \
        root = handler.get();                                                                      \
        return handler;                                                                            \
    }

#define OCALIB_DOUBLE_SIGNAL SIGNAL(valueChanged(OcaLibSessionId, quint32, double))

// The local handler objects: object number, class with role, and the connection to this
// object's slot (all direct: the slots run on the OCA thread).
const std::vector<HandlerRow> &handlerRows()
{
    static const std::vector<HandlerRow> rows {
        { COcaLib::DeviceManagerHandler, OCALIB_NAMED_HANDLER(COcaDeviceManagerEventHandler),
          SIGNAL(deviceNameChanged(OcaLibSessionId, QString)),
          SLOT(onDeviceNameChanged(OcaLibSessionId, QString)) },
        { COcaLib::DelayHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaDelayActuatorEventHandler, "DelayActuatorEventHandler"),
          OCALIB_DOUBLE_SIGNAL, SLOT(onDeviceDelayValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::SwitchHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaSwitchActuatorEventHandler,
                              "SwitchActuatorEventHandler"),
          OCALIB_DOUBLE_SIGNAL,
          SLOT(onDeviceSwitchValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::GainHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaGainActuatorEventHandler, "GainActuatorEventHandler"),
          OCALIB_DOUBLE_SIGNAL, SLOT(onDeviceGainValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::StringActuatorHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaStringActuatorEventHandler,
                              "StringActuatorEventHandler"),
          SIGNAL(valueChanged(OcaLibSessionId, quint32, QString)),
          SLOT(onDeviceStringValueChanged(OcaLibSessionId, quint32, QString)) },
        { COcaLib::MuteHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaMuteActuatorEventHandler, "MuteActuatorEventHandler"),
          OCALIB_DOUBLE_SIGNAL, SLOT(onDeviceMuteValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::Int32ActuatorHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaInt32ActuatorEventHandler, "Int32ActuatorEventHandler"),
          SIGNAL(valueChanged(OcaLibSessionId, quint32, qint32)),
          SLOT(onDeviceInt32ActuatorValueChanged(OcaLibSessionId, quint32, qint32)) },
        { COcaLib::Uint32ActuatorHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaUint32ActuatorEventHandler,
                              "Uint32ActuatorEventHandler"),
          SIGNAL(valueChanged(OcaLibSessionId, quint32, quint32)),
          SLOT(onDeviceUint32ActuatorValueChanged(OcaLibSessionId, quint32, quint32)) },
        { COcaLib::Float32ActuatorHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaFloat32ActuatorEventHandler,
                              "Float32ActuatorEventHandler"),
          OCALIB_DOUBLE_SIGNAL,
          SLOT(onDeviceFloat32ActuatorValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::FilterLxHandler,
          OCALIB_NAMED_HANDLER(Actuator::COcaFilterLxActuatorEventHandler),
          SIGNAL(valueChanged(OcaLibSessionId, quint32, int, QVariant)),
          SLOT(onFilterLxValueChanged(OcaLibSessionId, quint32, int, QVariant)) },
        { COcaLib::WinkHandler,
          OCALIB_ROLE_HANDLER(Actuator::COcaWinkActuatorEventHandler, "WinkActuatorEventHandler"),
          SIGNAL(valueChanged(OcaLibSessionId, quint32, quint16)),
          SLOT(onDeviceWinkModeValueChanged(OcaLibSessionId, quint32, quint16)) },
        { COcaLib::BooleanSensorHandler,
          OCALIB_ROLE_HANDLER(Sensor::COcaBooleanSensorEventHandler, "BooleanSensorEventHandler"),
          OCALIB_DOUBLE_SIGNAL,
          SLOT(onDeviceBooleanSensorValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::TemperatureSensorHandler,
          OCALIB_ROLE_HANDLER(Sensor::COcaTemperatureSensorEventHandler,
                              "TemperatureSensorEventHandler"),
          OCALIB_DOUBLE_SIGNAL,
          SLOT(onDeviceTemperatureSensorValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::AudioLevelSensorHandler,
          OCALIB_ROLE_HANDLER(Sensor::COcaAudioLevelSensorEventHandler,
                              "AudioLevelSensorEventHandler"),
          OCALIB_DOUBLE_SIGNAL,
          SLOT(onDeviceAudioLevelSensorValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::Int32SensorHandler,
          OCALIB_ROLE_HANDLER(Sensor::COcaInt32SensorEventHandler, "Int32SensorEventHandler"),
          SIGNAL(valueChanged(OcaLibSessionId, quint32, qint32)),
          SLOT(onDeviceInt32SensorValueChanged(OcaLibSessionId, quint32, qint32)) },
        { COcaLib::Float32SensorHandler,
          OCALIB_ROLE_HANDLER(Sensor::COcaFloat32SensorEventHandler, "Float32SensorEventHandler"),
          OCALIB_DOUBLE_SIGNAL,
          SLOT(onDeviceFloat32SensorValueChanged(OcaLibSessionId, quint32, double)) },
        { COcaLib::StringSensorHandler,
          OCALIB_ROLE_HANDLER(Sensor::COcaStringSensorEventHandler, "StringSensorEventHandler"),
          SIGNAL(valueChanged(OcaLibSessionId, quint32, QString)),
          SLOT(onDeviceStringValueChanged(OcaLibSessionId, quint32, QString)) },
    };
    return rows;
}

const HandlerRow *handlerRow(quint32 objectNumber)
{
    for (const HandlerRow &row : handlerRows()) {
        if (row.objectNumber == objectNumber) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

QObject *COcaLib::eventHandler(quint32 objectNumber) const
{
    for (const Handler &handler : m_handlers) {
        if (handler.objectNumber == objectNumber) {
            return handler.object.get();
        }
    }
    return nullptr;
}

bool COcaLib::addHandler(quint32 objectNumber)
{
    if (eventHandler(objectNumber) != nullptr) {
        return true;
    }
    const HandlerRow *row = handlerRow(objectNumber);
    if (row == nullptr) {
        return false;
    }
    OcaRoot *root = nullptr;
    std::unique_ptr<QObject> object = row->make(objectNumber, root);
    OcaBlock *rootBlock = OcaBlock::GetRootBlock();
    const bool added = rootBlock != nullptr && rootBlock->AddObject(*root);
    // A refused handler is kept and connected all the same.
    connect(object.get(), row->signal, this, row->slot, Qt::DirectConnection);
    m_handlers.push_back({ objectNumber, std::move(object) });
    return added;
}

bool COcaLib::createDeviceManagerEventHandler()
{
    return addHandler(DeviceManagerHandler);
}

bool COcaLib::ocaEventHandlersCreateAndAdd()
{
    bool ok = true;
    for (const HandlerRow &row : handlerRows()) {
        if (row.objectNumber != DeviceManagerHandler) {
            ok = addHandler(row.objectNumber) && ok;
        }
    }
    return ok;
}

void COcaLib::ocaEventHandlersDestroy()
{
    OcaBlock *rootBlock = OcaBlock::GetRootBlock();
    while (!m_handlers.empty()) {
        // Out of the block before it is destroyed, so no notification reaches it mid-teardown.
        Handler handler = std::move(m_handlers.back());
        m_handlers.pop_back();
        if (rootBlock != nullptr) {
            rootBlock->RemoveObject(handler.objectNumber);
        }
        handler.object->disconnect();
    }
}

bool COcaLib::hookFails(StartStep step)
{
    return testHooks().failStep == step;
}

void COcaLib::readSettings()
{
    QSettings settings;
    m_pskIdentity =
        settings.value(QStringLiteral("OcaPskIdentity"), QString::fromLatin1(DefaultPskIdentity))
            .toString();
    m_pskKey.clear();
    const QString key = settings.value(QStringLiteral("OcaPskKey")).toString().trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{20}$"));
    if (hex.match(key).hasMatch()) {
        m_pskKey = QByteArray::fromHex(key.toLatin1());
    } else if (!key.isEmpty()) {
        qWarning("The setting \"OcaPskKey\" is not 20 hexadecimal digits and is ignored.");
    }
    m_remoteResetAllowed =
        settings.value(QStringLiteral("RemoteDeviceResetAllowed"), false).toBool();
}

void COcaLib::addPsk()
{
    if (m_pskKey.size() != PskKeyLength) {
        return;
    }
    IOcfConfigure *configuration = OcfHostInterface::GetInstance()->GetConfigurationObject();
    const bool added = configuration != nullptr &&
        configuration->AddPsk(m_pskIdentity.toStdString(),
                              reinterpret_cast<const std::uint8_t *>(m_pskKey.constData()),
                              std::uint16_t(PskKeyLength));
    if (!added) {
        qWarning("The PSK was not added: key with same identity already exists");
    }
}

bool COcaLib::startupOca()
{
    ++m_startCount;
    if (m_startCount > 1) {
        return true;
    }
    m_startError = OcaIfcStartupFailed;
    if (!startSteps()) {
        // Nothing of a failed start stays behind: the stop runs for what exists.
        const int error = m_startError;
        shutdownOca();
        m_startError = error;
        return false;
    }
    m_startError = OcaIfcSuccess;
    return true;
}

bool COcaLib::startSteps()
{
    readSettings();
    // A session answers when it was heard within two heartbeats: an idle device sends a
    // keep-alive every heartbeat, and the stack drops a session silent for three.
    m_dropWatch = COcaServiceDropWatch({ 60000, 5, 2 * HeartbeatSeconds * 1000 });
    OcfHostInterface *ocf = OcfHostInterface::GetInstance();
    Ocp1HostInterface *ocp1 = Ocp1HostInterface::GetInstance();
    const TestHooks &hooks = testHooks();
    if (hooks.ocfFactory == nullptr) {
        m_ocfFactory = std::make_unique<OcfHostInterfaceLinuxFactory>("");
    }
    if (hooks.ocp1Factory == nullptr) {
        m_ocp1Factory = std::make_unique<Ocp1HostInterfaceLinuxFactory>();
    }
    ocf->Initialize(hooks.ocfFactory != nullptr ? *hooks.ocfFactory : *m_ocfFactory, 0, 0, 0, 0);
    ocp1->Initialize(hooks.ocp1Factory != nullptr ? *hooks.ocp1Factory : *m_ocp1Factory, 0, 0, 0);

    IOcfLog *log = OcfHostInterface::GetLogger();
    log->SetLogLevel(LogLevelWarning);
    m_logger = std::make_unique<COcaLogger>();
    m_loggerAdded = !hookFails(StepAddLogger) && log->AddLogger(*m_logger);
    if (!m_loggerAdded) {
        return false;
    }
    addPsk();
    COcaDeviceIdent::registerMetaType();

    m_builder = std::make_unique<COcaBuilder>();
    m_director = std::make_unique<OcaDirector>(*m_builder, 0, false, false);
    m_objectsConstructed = !hookFails(StepConstructObjects) && m_director->ConstructObjects();
    if (!m_objectsConstructed) {
        return false;
    }
    OcaDeviceManager *deviceManager = OcaDeviceManager::GetInstance();
    deviceManager->SetRemoteResetAllowed(m_remoteResetAllowed);
    const QByteArray name = QString("%1").arg(DeviceName).toUtf8();
    if (hookFails(StepDeviceName) ||
        deviceManager->SetDeviceName(OcaString(name.constData())) != OCASTATUS_OK) {
        return false;
    }
    if (!addHandler(DeviceManagerHandler) || hookFails(StepDeviceManagerHandler)) {
        return false;
    }

    m_ocp1Network = std::make_unique<Ocp1Network>(
        NetworkObjectNumber, true, OcaString("P7742Network"), Ocp1NetworkNodeID(OcaString("")),
        OcaList<Ocp1NetworkSystemInterfaceID>(), std::vector<std::string>(), OcaString("local"));
    if (hookFails(StepNetworkInitialize) ||
        !m_ocp1Network->Initialize(0, 0, 0, OcaLibParameterBufferSize)) {
        return false;
    }
    m_networkInRoot =
        !hookFails(StepNetworkAdd) && OcaBlock::GetRootBlock()->AddObject(*m_ocp1Network);
    if (!m_networkInRoot) {
        return false;
    }
    if (hookFails(StepNetworkStartup) || m_ocp1Network->Startup() != OCASTATUS_OK) {
        return false;
    }

    m_connectionEstablishedDelegate = std::make_unique<COcaConnectionEstablishedDelegate>();
    m_connectionLostDelegateOwner = std::make_unique<COcaConnectionLostDelegate>();
    m_connectionLostDelegate = m_connectionLostDelegateOwner.get();
    m_keepAliveDelegate = std::make_unique<COcaKeepAliveReceivedDelegate>(m_dropClock);
    connect(m_connectionEstablishedDelegate.get(),
            &COcaConnectionEstablishedDelegate::connectionEstablished, this,
            &COcaLib::onDeviceConnectionEstablished, Qt::QueuedConnection);
    connect(m_connectionLostDelegate, &COcaConnectionLostDelegate::connectionLost, this,
            &COcaLib::onDeviceConnectionLost, Qt::QueuedConnection);
    connect(m_keepAliveDelegate.get(), &COcaKeepAliveReceivedDelegate::sessionsAlive, this,
            &COcaLib::onDeviceSessionsAlive);
    OcaCommandHandlerController *controller = OcaCommandHandlerController::GetInstance();
    m_controllerUsed = true;
    controller->RegisterConnectionEstablishedEventHandler(m_connectionEstablishedDelegate.get());
    controller->RegisterConnectionLostEventHandler(m_connectionLostDelegate);
    controller->RegisterKeepAliveReceivedEventHandler(m_keepAliveDelegate.get());
    controller->SetHeartbeatTime(HeartbeatSeconds);
    if (hookFails(StepControllerInitialize) || !controller->Initialize(OcaLibParameterBufferSize)) {
        return false;
    }

    m_serviceBrowser = ocp1->RetrieveServiceBrowser();
    m_browseCallback = std::make_unique<COcaInsecureBrowseCallback>();
    connect(m_browseCallback.get(), &COcaInsecureBrowseCallback::deviceFound, this,
            &COcaLib::onDeviceFound, Qt::QueuedConnection);
    connect(m_browseCallback.get(), &COcaInsecureBrowseCallback::deviceLost, this,
            &COcaLib::onDeviceLost, Qt::QueuedConnection);
    // The browse connects to the daemon on its own thread: one that cannot is told here, after
    // the opening succeeded, as the error of every open interface.
    connect(m_browseCallback.get(), &COcaInsecureBrowseCallback::browseStopped, this,
            &COcaLib::onBrowseStopped, Qt::QueuedConnection);
    if (hookFails(StepBrowse) || m_serviceBrowser == nullptr ||
        m_serviceBrowser->Browse(0, "_oca._tcp", "local", true, *m_browseCallback) !=
            ZeroConfStatusSuccess) {
        m_startError = OcaIfcBonjourNotRunning;
        return false;
    }

    m_thread = hookFails(StepThread) ? nullptr : ocf->RetrieveThread();
    if (m_thread == nullptr) {
        return false;
    }
    m_threadStart = std::make_unique<COcaHandlerThreadStart>(ThreadTimeoutMs);
    m_thread->Initialize(*m_threadStart);
    m_thread->Start();
    deviceManager->SetOperationalState(OcaDeviceManager::Operational);

    return ocaEventHandlersCreateAndAdd() && !hookFails(StepEventHandlers);
}

bool COcaLib::shutdownOca()
{
    if (m_startCount == 0) {
        return true;
    }
    if (m_browseCallback) {
        m_browseCallback->disconnect(this);
    }
    for (QObject *delegate :
         std::initializer_list<QObject *> { m_connectionEstablishedDelegate.get(),
                                            m_connectionLostDelegate, m_keepAliveDelegate.get() }) {
        if (delegate != nullptr) {
            delegate->disconnect(this);
        }
    }
    for (const Handler &handler : m_handlers) {
        handler.object->disconnect(this);
    }
    emit shuttingDownOca();

    OcaDeviceManager *deviceManager =
        m_objectsConstructed ? OcaDeviceManager::GetInstance() : nullptr;
    if (deviceManager != nullptr) {
        deviceManager->SetOperationalState(OcaDeviceManager::ShuttingDown);
    }
    if (m_thread != nullptr && m_threadStart) {
        m_threadStart->StopRunning();
        if (!m_thread->Join(ThreadJoinMs)) {
            qWarning("The OCA handler thread did not end within %d ms and is terminated.",
                     int(ThreadJoinMs));
        }
        m_thread->Terminate();
        m_threadStart.reset();
        OcfHostInterface::GetInstance()->ReleaseThread(m_thread);
    }
    m_thread = nullptr;

    OcaCommandHandlerController *controller =
        m_controllerUsed ? OcaCommandHandlerController::GetInstance() : nullptr;
    if (controller != nullptr) {
        controller->UnregisterConnectionEstablishedEventHandler(
            m_connectionEstablishedDelegate.get());
        controller->UnregisterConnectionLostEventHandler(m_connectionLostDelegate);
        controller->UnregisterKeepAliveReceivedEventHandler(m_keepAliveDelegate.get());
    }
    if (m_serviceBrowser != nullptr) {
        m_serviceBrowser->Terminate(false);
        Ocp1HostInterface::GetInstance()->ReleaseServiceBrowser(m_serviceBrowser);
        m_serviceBrowser = nullptr;
    }
    m_browseCallback.reset();
    if (controller != nullptr) {
        controller->Shutdown();
    }

    bool result = true;
    if (m_ocp1Network) {
        if (m_networkInRoot) {
            OcaBlock::GetRootBlock()->RemoveObject(m_ocp1Network->GetObjectNumber());
        }
        result = m_ocp1Network->Shutdown() == OCASTATUS_OK;
        m_ocp1Network->Teardown();
        m_ocp1Network.reset();
    }
    m_networkInRoot = false;

    ocaEventHandlersDestroy();
    m_connectionEstablishedDelegate.reset();
    m_connectionLostDelegate = nullptr;
    m_connectionLostDelegateOwner.reset();
    m_keepAliveDelegate.reset();

    if (m_director) {
        if (m_objectsConstructed) {
            result = m_director->DestructObjects() && result;
        }
        m_director.reset();
    }
    m_objectsConstructed = false;
    m_builder.reset();
    if (controller != nullptr) {
        OcaCommandHandlerController::FreeInstance();
    }
    m_controllerUsed = false;
    if (m_logger) {
        if (m_loggerAdded) {
            result = OcfHostInterface::GetLogger()->RemoveLogger(*m_logger) && result;
        }
        m_logger.reset();
    }
    m_loggerAdded = false;

    Ocp1HostInterface::GetInstance()->Terminate();
    OcfHostInterface::GetInstance()->Terminate();
    Ocp1HostInterface::FreeInstance();
    OcfHostInterface::FreeInstance();
    m_ocp1Factory.reset();
    m_ocfFactory.reset();

    // The whole stack is down: the next opening starts it again.
    m_startCount = 0;
    return result;
}

} // namespace quorvel::RemLib::OcaLib

#include "ControllerFixture.h"

#include "CAppSettings.h"
#include "CSettingsWriter.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProjectManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CServicePortCtrl.h"
#include "comPort/CSerialPortDetection.h"
#include "Controller/P7742Globals.h"
#include "DeviceRoadSupport.h"
#include "RecordingManager.h"

#include <QCoreApplication>
#include <QFile>

using namespace P7742;
using namespace P7742::Controller;

bool AnnouncingModule::addInterface(const CRemoteInterface &info)
{
    if (!FakeRemoteModule::addInterface(info))
        return false;
    answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(info));
    emit interfaceAdded(info.name);
    return true;
}

bool AnnouncingModule::setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value)
{
    const bool answer = FakeRemoteModule::setDeviceProperty(key, value);
    if (onWritten)
        onWritten(key, value);
    return answer;
}

bool AnnouncingModule::forceDevicePropertyChanged(const CDeviceProperty &property)
{
    const bool answer = FakeRemoteModule::forceDevicePropertyChanged(property);
    if (onForced)
        onForced(property);
    return answer;
}

bool AnnouncingModule::monitorDeviceProperty(bool on, const CDeviceProperty &property)
{
    const bool answer = FakeRemoteModule::monitorDeviceProperty(on, property);
    if (onMonitored)
        onMonitored(on, property);
    return answer;
}

QVector<bool> AnnouncingModule::monitorDeviceProperties(bool on, const QList<CDeviceProperty> &properties)
{
    listCalls << QStringLiteral("monitorDeviceProperties(%1,%2)").arg(on ? "true" : "false").arg(properties.size());
    return FakeRemoteModule::monitorDeviceProperties(on, properties);
}

QVector<bool> AnnouncingModule::monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                                          const QList<CDeviceProperty> &properties)
{
    QVector<const CDeviceProperty *> objects;
    for (const CDeviceProperty &property : properties)
        objects.append(&property);
    listObjects.append(objects);
    return FakeRemoteModule::monitorDevicePropertiesOf(on, device, properties);
}

QVector<bool> AnnouncingModule::monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                                            QVector<quorvel::RemLib::CMonitorPropertyInfo> &infos)
{
    listCalls << QStringLiteral("monitorDevicePropertiesInfo(%1)").arg(properties.size());
    return FakeRemoteModule::monitorDevicePropertiesInfo(properties, infos);
}

int AnnouncingModule::closeInterfaceStep(const QString &name, bool mode, int maxDevices)
{
    if (!onCloseStep)
        return FakeRemoteModule::closeInterfaceStep(name, mode, maxDevices);
    calls.append(QStringLiteral("closeInterfaceStep(%1,%2)").arg(name).arg(maxDevices));
    return onCloseStep(name, maxDevices);
}

QVector<bool> AnnouncingModule::setDevicePropertiesPolling(PollingMode mode, const PropertyPollList &polls)
{
    pollListCalls << QStringLiteral("setDevicePropertiesPolling(%1,%2)").arg(int(mode)).arg(polls.size());
    return FakeRemoteModule::setDevicePropertiesPolling(mode, polls);
}

QVector<bool> AnnouncingModule::takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                                       const PropertyTakeList &takes)
{
    QStringList entries;
    for (const CPropertyTake &take : takes)
        entries << QStringLiteral("%1/%2:%3/%4")
                       .arg(take.key.channelNumber())
                       .arg(take.key.propertyName())
                       .arg(take.monitors)
                       .arg(take.polls);
    takeCalls << QStringLiteral("takeDeviceProperties(%1,%2)").arg(int(mode)).arg(entries.join(QLatin1Char(' ')));
    return FakeRemoteModule::takeDevicePropertiesOf(mode, device, takes);
}

bool AnnouncingModule::told(bool answer, const char *operation, DeviceUniqueId device, const QString &arguments) const
{
    if (onCommand)
        onCommand(QLatin1String(operation), device, arguments);
    return answer;
}

bool AnnouncingModule::deviceReset(DeviceUniqueId device)
{
    return told(FakeRemoteModule::deviceReset(device), "deviceReset", device);
}

bool AnnouncingModule::objectReset(DeviceUniqueId device, ObjectResetType type, int channel)
{
    return told(FakeRemoteModule::objectReset(device, type, channel), "objectReset", device,
                QStringLiteral("%1 %2").arg(int(type)).arg(channel));
}

bool AnnouncingModule::clearDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    return told(FakeRemoteModule::clearDevicePreset(device, presetId), "clearDevicePreset", device, presetId);
}

bool AnnouncingModule::loadDevicePreset(DeviceUniqueId device, const QString &presetId, const QString &backupPresetId)
{
    return told(FakeRemoteModule::loadDevicePreset(device, presetId, backupPresetId), "loadDevicePreset", device,
                presetId + QLatin1Char(' ') + backupPresetId);
}

bool AnnouncingModule::saveDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    return told(FakeRemoteModule::saveDevicePreset(device, presetId), "saveDevicePreset", device, presetId);
}

RecordingController::RecordingController(Setup setup, QStringList *log)
    : CController(std::move(setup))
    , m_log(log)
{
}

void RecordingController::onDataAboutToBeRemoved(DataType, const QVariant &, const QVariant &)
{
    m_log->append(QStringLiteral("controller:aboutToBeRemoved"));
}

void RecordingController::onDataAdded(DataType, const QVariant &, const QVariant &)
{
    m_log->append(QStringLiteral("controller:added"));
}

void RecordingController::onDataChanged(DataType, const QVariant &, quint64, const QVariant &)
{
    m_log->append(QStringLiteral("controller:changed"));
}

void RecordingController::onDataRemoved(DataType, const QVariant &, const QVariant &)
{
    m_log->append(QStringLiteral("controller:removed"));
}

bool ControllerFixture::landSettings()
{
    P7742::Controller::CSettingsWriter *writer = P7742::Controller::CAppSettings::writer();
    return writer == nullptr || writer->waitForWrites(5000);
}

void ControllerFixture::usePrivateHome()
{
    // The stand-in status images live in this static library.
    Q_INIT_RESOURCE(controllerTestIcons);
    static QTemporaryDir home;
    const QByteArray path = home.path().toUtf8();
    qputenv("HOME", path);
    qputenv("XDG_DATA_HOME", path + "/data");
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_CACHE_HOME", path + "/cache");
    qputenv("XDG_RUNTIME_DIR", path);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quorvel.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Tesk V2 tests"));
}

ControllerFixture::ControllerFixture(Options options)
{
    appOpMode = AOM_Undefined;
    appOnlineMode = AOOM_Undefined;
    AController::Setup setup;
    auto *driver = options.driver;
    if (options.realRemoteLibrary)
        setup.remLib = [] { return std::make_unique<CRemLib>(); };
    else
        setup.remLib = [this, driver] {
            can = new AnnouncingModule(QStringLiteral("CCanRemote"));
            oca = new AnnouncingModule(QStringLiteral("COcaRemote"));
            return std::make_unique<CRemLib>(driver, QList<quorvel::RemLib::ARemoteModule *>{ can, oca });
        };
    setup.managers = CManagerFactories::standard();
    // The service-port watch looks at an empty device tree of the private home, never at
    // the machine's own adapters.
    setup.managers.factories[MS_ServicePort] = [](CController *) {
        const QString root = QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/no-service-ports");
        auto detection = std::make_unique<CServicePortCtrl::CSerialPortDetection>();
        detection->setSysfsRoot(root + QStringLiteral("/sys"));
        detection->setDevRoot(root + QStringLiteral("/dev"));
        return std::unique_ptr<QObject>(std::make_unique<CServicePortCtrl>(std::move(detection)));
    };
    if (options.recordingManagers) {
        for (ManagerSlot slot : kDataNotificationOrder) {
            if (slot == MS_Project || slot == MS_SystemCheck)
                continue;
            setup.managers.factories[slot] = [this, slot](CController *c) {
                return std::make_unique<RecordingManager>(c, QLatin1String(managerSlotName(slot)), &log);
            };
        }
        for (ManagerSlot slot : { MS_Templates, MS_Undo }) {
            setup.managers.factories[slot] = [this, slot](CController *c) {
                return std::make_unique<RecordingManager>(c, QLatin1String(managerSlotName(slot)), &log);
            };
        }
        setup.managers.systemCheck = [this](CController *c, const QVariantList &, SystemCheckAction) {
            return std::make_unique<RecordingManager>(c, QStringLiteral("system check"), &log);
        };
    }
    if (options.spyDevices) {
        setup.managers.factories[MS_Device] = [this](CController *c) {
            return std::make_unique<CDeviceManager>(
                c, [this](const quorvel::RemLib::RemoteDriver::CRemoteDriver *remoteDriver,
                          const quorvel::CoreLib::DataTypes::CDeviceGuid &guid) -> ADevice * {
                    std::unique_ptr<ADevice> model(ADevice::createDevice(remoteDriver, guid));
                    return model ? new SpyDevice(*model, &log) : nullptr;
                });
        };
    }
    if (options.adjustSetup)
        options.adjustSetup(setup);
    controller = options.makeController ? options.makeController(std::move(setup), &log)
                                        : std::make_unique<RecordingController>(std::move(setup), &log);
    P7742::Controller::AGuiInterface *linked = nullptr;
    if (options.makeGui) {
        facade = options.makeGui();
        linked = facade.get();
    } else {
        gui = std::make_unique<RecordingGui>();
        linked = gui.get();
    }
    linked->setController(controller.get());
    controller->setGui(linked);
    controller->connectSignals();
    CApplication::setController(controller.get());
}

ControllerFixture::~ControllerFixture()
{
    CApplication::setController(nullptr);
    controller.reset();
    gui.reset();
    facade.reset();
    appOpMode = AOM_Undefined;
    appOnlineMode = AOOM_Undefined;
}

QString ControllerFixture::placeDriverDatabase(const QString &source)
{
    const QString db = QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
    QFile::remove(db);
    if (!QFile::copy(source, db))
        return QString();
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    return db;
}

QStringList ControllerFixture::logLines(const QStringList &prefixes) const
{
    QStringList out;
    for (const QString &line : log) {
        for (const QString &prefix : prefixes) {
            if (line.startsWith(prefix)) {
                out.append(line);
                break;
            }
        }
    }
    return out;
}

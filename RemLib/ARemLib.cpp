// The library object: construction, module wiring, teardown and choosing a module.
#include "ARemLib.h"

#include "CRemoteDriver.h"
#include "CanLib/CCanRemote.h"
#include "OcaLib/COcaRemote.h"
#include "dataTypes/CDeviceIdManager.h"
#include "dataTypes/CRemIdTally.h"

namespace quorvel::RemLib {

void ARemLib::ModuleDeleter::operator()(ARemoteModule *module) const
{
    if (module == nullptr)
        return;
    module->blockSignals(true);
    delete module;
}

ARemLib::ARemLib(QObject *parent)
    : ARemoteModule(parent)
    , m_deviceIdManager(std::make_unique<CoreLib::Tools::CDeviceIdManager>())
    , m_remIdTally(std::make_unique<CoreLib::Tools::CRemIdTally>())
    , m_moduleDeviceManager(std::make_unique<CModuleDeviceManager>())
{
    m_remoteDriver = new RemoteDriver::CRemoteDriver(this);
    // The driver's cache starts below the level byte the driver reports; bring it in line, or
    // the modules (which skip an unchanged level) would see no objects at Standard.
    m_remoteDriver->setDeviceAccessLevel(m_remoteDriver->m_accessLevel);
    auto *can = new CanLib::CCanRemote(m_remoteDriver, this);
    m_ownedModules.emplace_back(can);
    m_canRemote = can;
    auto *oca = new OcaLib::COcaRemote(m_remoteDriver, this);
    m_ownedModules.emplace_back(oca);
    m_ocaRemote = oca;
    m_remoteModules = { can, oca };
    construct(oca);
    // The CAN layer starts with scan intervals of its own; the modules take the library's
    // stored ones, so that the intervals the library answers are those the scans keep, and
    // setting the stored value (going online does) is not lost as "unchanged".
    for (ARemoteModule *module : qAsConst(m_remoteModules)) {
        module->setDeviceScanInterval(m_deviceScanInterval);
        module->setDeviceScanIntervalStreaming(m_deviceScanIntervalStreaming);
    }
}

ARemLib::ARemLib(RemoteDriver::CRemoteDriver *driver, const QList<ARemoteModule *> &modules,
                 QObject *parent)
    : ARemoteModule(parent)
    , m_deviceIdManager(std::make_unique<CoreLib::Tools::CDeviceIdManager>())
    , m_remIdTally(std::make_unique<CoreLib::Tools::CRemIdTally>())
    , m_moduleDeviceManager(std::make_unique<CModuleDeviceManager>())
    , m_remoteDriver(driver)
{
    for (ARemoteModule *module : modules) {
        if (module == nullptr || m_remoteModules.contains(module))
            continue;
        m_ownedModules.emplace_back(module);
        m_remoteModules.append(module);
    }
    construct(nullptr);
}

ARemLib::~ARemLib()
{
    // Nothing a module says while it closes its interfaces may reach this object or a
    // subclass that is gone already.
    for (const OwnedModule &module : m_ownedModules) {
        module->blockSignals(true);
        // A layer that outlives its module keeps no pointer to the tally.
        if (module->remIdTally() == m_remIdTally.get())
            module->setRemIdTally(nullptr);
    }
    m_remoteModules.clear();
    m_scanningModules.clear();
    m_interfaces.clear();
    // In module order: the CAN module, then the OCA module.
    for (OwnedModule &module : m_ownedModules)
        module.reset();
    m_canRemote = nullptr;
    m_ocaRemote = nullptr;
    m_ownedModules.clear();
    m_moduleDeviceManager.reset();
    m_deviceIdManager.reset();
    m_remIdTally.reset();
}

void ARemLib::construct(ARemoteModule *ocaModule)
{
    registerRemLibMetaTypes();
    qRegisterMetaType<QVector<quint32> *>("QVector<quint32>*");
    qRegisterMetaType<ARemoteModule *>("quorvel::RemLib::ARemoteModule*");
    connect(this, &ARemLib::requestRemoveDevice, this, &ARemLib::onRequestRemoveDevice,
            Qt::QueuedConnection);
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->setRemIdTally(m_remIdTally.get());
    for (ARemoteModule *module : qAsConst(m_remoteModules)) {
        // The OCA module reports scans and new interfaces from its layer's threads: they are
        // handed to the main thread, so the interface map is only touched there. It has no
        // presets and no streaming scan.
        const bool oca = module == ocaModule;
        wireModule(module, oca ? Qt::QueuedConnection : Qt::DirectConnection, !oca);
    }
}

void ARemLib::wireModule(ARemoteModule *m, Qt::ConnectionType scanReports, bool canSignals)
{
    const auto direct = Qt::DirectConnection;
    const auto autoc = Qt::AutoConnection;
    connect(m, &ARemoteModule::scanningInterfaces, this, &ARemLib::onScanningInterfaces,
            scanReports);
    connect(m, &ARemoteModule::interfaceOpening, this, &ARemoteModule::interfaceOpening, direct);
    connect(m, &ARemoteModule::interfaceOpened, this, &ARemoteModule::interfaceOpened, direct);
    connect(m, &ARemoteModule::interfaceClosing, this, &ARemoteModule::interfaceClosing, direct);
    connect(m, &ARemoteModule::interfaceClosed, this, &ARemoteModule::interfaceClosed, direct);
    connect(m, &ARemoteModule::interfaceError, this, &ARemoteModule::interfaceError, direct);
    connect(m, &ARemoteModule::servicesDropped, this, &ARemoteModule::servicesDropped, direct);
    connect(m, &ARemoteModule::interfaceAdded, this, &ARemLib::onInterfaceAdded, scanReports);
    connect(m, &ARemoteModule::interfaceRemoved, this, &ARemLib::onInterfaceRemoved, autoc);
    connect(m, &ARemoteModule::interfaceFound, this, &ARemoteModule::interfaceFound, autoc);
    connect(m, &ARemoteModule::interfaceLost, this, &ARemoteModule::interfaceLost, autoc);
    connect(m, &ARemoteModule::deviceAdded, this, &ARemLib::onDeviceAdded, autoc);
    connect(m, &ARemoteModule::deviceAddressConflict, this,
            &ARemoteModule::deviceAddressConflict, autoc);
    connect(m, &ARemoteModule::deviceConflict, this, &ARemoteModule::deviceConflict, autoc);
    if (canSignals) {
        connect(m, &ARemoteModule::devicePresetCleared, this, &ARemLib::onDevicePresetCleared,
                autoc);
        connect(m, &ARemoteModule::devicePresetIdRead, this, &ARemLib::onDevicePresetIdRead,
                autoc);
        connect(m, &ARemoteModule::devicePresetLoaded, this, &ARemLib::onDevicePresetLoaded,
                autoc);
        connect(m, &ARemoteModule::devicePresetSaved, this, &ARemLib::onDevicePresetSaved,
                autoc);
        connect(m, &ARemoteModule::scanningDevicesStreaming, this,
                &ARemoteModule::scanningDevicesStreaming, autoc);
    }
    connect(m, &ARemoteModule::deviceSpeakerChanging, this, &ARemLib::onDeviceSpeakerChanging,
            autoc);
    connect(m, &ARemoteModule::deviceSpeakerChanged, this, &ARemLib::onDeviceSpeakerChanged,
            autoc);
    connect(m, &ARemoteModule::devicePropertyChanged, this, &ARemLib::onDevicePropertyChanged,
            autoc);
    connect(m, &ARemoteModule::devicePropertyWriteFailed, this,
            &ARemLib::onDevicePropertyWriteFailed, autoc);
    connect(m, &ARemoteModule::deviceRemoved, this, &ARemLib::onDeviceRemoved, autoc);
    connect(m, &ARemoteModule::deviceSourceChanging, this, &ARemLib::onDeviceSourceChanging,
            autoc);
    connect(m, &ARemoteModule::deviceSourceChanged, this, &ARemLib::onDeviceSourceChanged,
            autoc);
    connect(m, &ARemoteModule::deviceInterfaceChanged, this, &ARemLib::onDeviceInterfaceChanged,
            autoc);
    connect(m, &ARemoteModule::deviceTimeout, this, &ARemLib::onDeviceTimeout, autoc);
    connect(m, &ARemoteModule::deviceConnectFailure, this, &ARemLib::onDeviceConnectFailure,
            autoc);
    connect(m, &ARemoteModule::errorMessage, this, &ARemoteModule::errorMessage, autoc);
    connect(m, &ARemoteModule::scanningDevices, this, &ARemoteModule::scanningDevices, autoc);
}

ARemoteModule *ARemLib::lookupCompanyCode(quint8 code) const
{
    if (code == 0)
        return nullptr;
    for (ARemoteModule *module : m_remoteModules) {
        if (module->companyCode() == code)
            return module;
    }
    return nullptr;
}

ARemoteModule *ARemLib::lookupModuleType(const QString &type) const
{
    if (type.isEmpty())
        return nullptr;
    for (ARemoteModule *module : m_remoteModules) {
        if (module->moduleType() == type)
            return module;
    }
    return nullptr;
}

QString ARemLib::preferredModuleType(const QString &) const
{
    return {};
}

QString ARemLib::preferredModuleType(const CDeviceGuid &) const
{
    return {};
}

} // namespace quorvel::RemLib

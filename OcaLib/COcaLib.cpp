// The library instance: construction, destruction, the list connections and the queries.
#include "COcaLib.h"

#include "COcaBrowseCallbacks.h"
#include "COcaBuilder.h"
#include "COcaConnectionEstablishedDelegate.h"
#include "COcaConnectionLostDelegate.h"
#include "COcaDriver.h"
#include "COcaHandlerThreadStart.h"
#include "COcaKeepAliveReceivedDelegate.h"
#include "COcaLogger.h"
#include "CRecursiveMutex.h"

#include "OcaDirector.h"
#include "OcfHostInterfaceFactory.h"
#include "Ocp1HostInterfaceFactory.h"
#include "Ocp1HostInterfaceLinuxFactory.h"
#include "Ocp1Network.h"

#include "dataTypes/CMemoryException.h"

namespace quorvel::RemLib::OcaLib {

COcaLib *COcaLib::m_singleton = nullptr;

void libVersion(int &major, int &minor, int &bugfix)
{
    major = 12;
    minor = 2;
    bugfix = 1;
}

COcaLib::TestHooks &COcaLib::testHooks()
{
    static TestHooks hooks;
    return hooks;
}

COcaLib::COcaLib(RemoteDriver::CRemoteDriver *driver, QObject *parent)
    : QObject(parent)
    , m_mutexOwner(std::make_unique<CRecursiveMutex>())
    , m_driver(std::make_unique<COcaDriver>(driver))
    , m_deviceList(m_driver.get(), nullptr)
    , m_mutex(m_mutexOwner.get())
{
    m_scanActiveTimer.setSingleShot(true);
    m_scanActiveTimer.setTimerType(Qt::PreciseTimer);
    m_dropClock.start();
    // The relayed signals cross threads in the caller's queued connections.
    registerOcaLibMetaTypes();
    m_interfaceList.m_ready = m_interfaceListReady;
    connectSignals();
    // The sessions' descriptors reserved while the application starts, not when the user
    // switches online (the first listen socket would grow the table then, and wait).
    Ocp1HostInterfaceLinuxFactory::ReserveDescriptors();
}

COcaLib::~COcaLib()
{
    COcaLibLock lock(this);
    const QStringList names = m_interfaceList.list();
    disconnectSignals();
    lock.unlock();
    for (const QString &name : names) {
        m_interfaceList.close(name, OcaCloseAll);
    }
    // Nothing may call a stopped stack later: every session closes, then the stack stops.
    lock.relock();
    for (DeviceUniqueId id : m_deviceList.ids()) {
        m_deviceList.disconnectFromDevice(id);
    }
    lock.unlock();
    if (m_startCount > 0) {
        shutdownOca();
    }
}

bool COcaLib::createInstance(RemoteDriver::CRemoteDriver *driver, QObject *parent)
{
    if (m_singleton != nullptr) {
        return false;
    }
    try {
        m_singleton = new COcaLib(driver, parent);
    } catch (CoreLib::CMemoryException *error) {
        delete error;
        m_singleton = nullptr;
        return false;
    }
    return true;
}

void COcaLib::freeInstance()
{
    delete m_singleton;
    m_singleton = nullptr;
}

void COcaLib::connectSignals()
{
    using L = COcaDeviceList;
    using I = COcaInterfaceList;
    connect(this, &COcaLib::shuttingDownOca, &m_deviceList, &L::onShuttingDownOca);
    connect(&m_interfaceList,
            qOverload<OcaScanState, QList<COcaInterface *>>(&I::scanningInterfaces), this,
            qOverload<OcaScanState, QList<COcaInterface *>>(&COcaLib::scanningInterfaces),
            Qt::DirectConnection);
    connect(&m_interfaceList, &I::interfaceFound, this, &COcaLib::interfaceFound);
    connect(&m_interfaceList, &I::interfaceLost, this, &COcaLib::interfaceLost);
    connect(&m_interfaceList, &I::interfaceAdded, this, &COcaLib::interfaceAdded);
    connect(&m_interfaceList, &I::closed, this, &COcaLib::onInterfaceClosed);
    connect(&m_interfaceList, &I::closing, this, &COcaLib::onInterfaceClosing);
    connect(&m_interfaceList, &I::opened, this, &COcaLib::onInterfaceOpened);
    connect(&m_interfaceList, &I::opening, this, &COcaLib::onInterfaceOpening);
    connect(&m_deviceList, &L::deviceAdded, this, &COcaLib::onDeviceAdded);
    connect(&m_deviceList, &L::deviceRemoving, this, &COcaLib::onDeviceRemoving);
    connect(&m_deviceList, &L::interfaceChanged, this, &COcaLib::interfaceChanged);
    connect(&m_deviceList, &L::deviceRemoved, this, &COcaLib::deviceRemoved);
    connect(&m_deviceList, &L::deviceAddressConflict, this, &COcaLib::deviceAddressConflict);
    connect(&m_deviceList, &L::deviceStateChanged, this, &COcaLib::deviceStateChanged);
    connect(&m_deviceList, &L::deviceConnectFailureChanged, this,
            &COcaLib::deviceConnectFailureChanged);
    connect(&m_deviceList, &L::deviceSourceChanging, this, &COcaLib::deviceSourceChanging);
    connect(&m_deviceList, &L::deviceSourceChanged, this, &COcaLib::deviceSourceChanged);
    connect(&m_deviceList, &L::deviceTypeConflict, this, &COcaLib::deviceTypeConflict);
    connect(&m_deviceList, &L::deviceVersionConflict, this, &COcaLib::deviceVersionConflict);
    connect(&m_deviceList, &L::deviceConflictClear, this, &COcaLib::deviceConflictClear);
    connect(&m_deviceList, &L::deviceValueChanged, this, &COcaLib::onDeviceValueChanged,
            Qt::DirectConnection);
    connect(&m_deviceList, &L::deviceValueWriteFailed, this, &COcaLib::onDeviceValueWriteFailed,
            Qt::DirectConnection);
    connect(&m_deviceList, qOverload<DeviceUniqueId>(&L::requestDeviceConnect), this,
            &COcaLib::onRequestDeviceConnect);
    connect(&m_deviceList, qOverload<QString>(&L::requestDeviceConnect), this,
            &COcaLib::onRequestAddressConflictDeviceConnect);
    connect(&m_deviceList, &L::requestNewDeviceId, this, &COcaLib::requestNewDeviceId,
            Qt::DirectConnection);
    connect(&m_deviceList, &L::errorMessage, this, &COcaLib::errorMessage, Qt::DirectConnection);
    connect(&m_scanActiveTimer, &QTimer::timeout, this, &COcaLib::onScanActiveTimerTimeout);
}

void COcaLib::disconnectSignals()
{
    using L = COcaDeviceList;
    using I = COcaInterfaceList;
    disconnect(&m_interfaceList,
               qOverload<OcaScanState, QList<COcaInterface *>>(&I::scanningInterfaces), this,
               qOverload<OcaScanState, QList<COcaInterface *>>(&COcaLib::scanningInterfaces));
    disconnect(&m_interfaceList, &I::interfaceAdded, this, &COcaLib::interfaceAdded);
    disconnect(&m_interfaceList, &I::closed, this, &COcaLib::onInterfaceClosed);
    disconnect(&m_interfaceList, &I::closing, this, &COcaLib::onInterfaceClosing);
    disconnect(&m_interfaceList, &I::opened, this, &COcaLib::onInterfaceOpened);
    disconnect(&m_interfaceList, &I::opening, this, &COcaLib::onInterfaceOpening);
    disconnect(&m_deviceList, &L::deviceAdded, this, &COcaLib::onDeviceAdded);
    disconnect(&m_deviceList, &L::deviceRemoving, this, &COcaLib::onDeviceRemoving);
    disconnect(&m_deviceList, &L::interfaceChanged, this, &COcaLib::interfaceChanged);
    disconnect(&m_deviceList, &L::deviceRemoved, this, &COcaLib::deviceRemoved);
    disconnect(&m_deviceList, &L::deviceAddressConflict, this, &COcaLib::deviceAddressConflict);
    disconnect(&m_deviceList, &L::deviceStateChanged, this, &COcaLib::deviceStateChanged);
    disconnect(&m_deviceList, &L::deviceConnectFailureChanged, this,
               &COcaLib::deviceConnectFailureChanged);
    disconnect(&m_deviceList, &L::deviceSourceChanging, this, &COcaLib::deviceSourceChanging);
    disconnect(&m_deviceList, &L::deviceSourceChanged, this, &COcaLib::deviceSourceChanged);
    disconnect(&m_deviceList, &L::deviceTypeConflict, this, &COcaLib::deviceTypeConflict);
    disconnect(&m_deviceList, &L::deviceVersionConflict, this, &COcaLib::deviceVersionConflict);
    disconnect(&m_deviceList, &L::deviceConflictClear, this, &COcaLib::deviceConflictClear);
    disconnect(&m_deviceList, &L::deviceValueChanged, this, &COcaLib::onDeviceValueChanged);
    disconnect(&m_deviceList, &L::deviceValueWriteFailed, this,
               &COcaLib::onDeviceValueWriteFailed);
    disconnect(&m_deviceList, qOverload<DeviceUniqueId>(&L::requestDeviceConnect), this,
               &COcaLib::onRequestDeviceConnect);
    disconnect(&m_deviceList, qOverload<QString>(&L::requestDeviceConnect), this,
               &COcaLib::onRequestAddressConflictDeviceConnect);
}

int COcaLib::addressConflictedDevices(QList<QPair<DeviceUniqueId, int>> &list) const
{
    COcaLibLock lock;
    return m_deviceList.addressConflictedDevices(list);
}

int COcaLib::deviceAddressConflictCount(DeviceUniqueId deviceId) const
{
    COcaLibLock lock;
    return m_deviceList.addressConflictCount(deviceId);
}

QList<DeviceUniqueId> COcaLib::devicesOnInterface(const QString &name) const
{
    QList<DeviceUniqueId> ids;
    for (DeviceUniqueId id : m_deviceList.ids()) {
        if (m_interfaceList.name(m_deviceList.address(id).ifcHandle()) == name) {
            ids.append(id);
        }
    }
    return ids;
}

int COcaLib::lockDepth() const
{
    return m_mutex->lockCount();
}

COcaLibLock::COcaLibLock()
{
    relock();
}

COcaLibLock::COcaLibLock(COcaLib *lib)
    : m_target(lib)
{
    relock();
}

COcaLibLock::~COcaLibLock()
{
    unlock();
}

void COcaLibLock::unlock()
{
    if (m_held != nullptr) {
        m_held->m_mutex->unlock();
        m_held = nullptr;
    }
}

void COcaLibLock::relock()
{
    COcaLib *lib = m_target != nullptr ? m_target : COcaLib::m_singleton;
    if (m_held == nullptr && lib != nullptr) {
        lib->m_mutex->lock();
        m_held = lib;
    }
}

} // namespace quorvel::RemLib::OcaLib

#include "CCanLib.h"

#include "Driver/CDriver.h"

#include "ATimer.h"
#include "CClock.h"
#include "CInterfaceModule.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"

namespace quorvel::RemLib::CanLib {

using namespace Carnit;
using CanDevice::CCanDeviceAddress;
using CanDevice::CCanDeviceList;

void libVersion(int &major, int &minor, int &bugfix)
{
    major = 12;
    minor = 2;
    bugfix = 1;
}

CCanLib::CLocker::CLocker(CCanLib *lib)
    : m_lib(lib)
{
    relock();
}

CCanLib::CLocker::CLocker(CCanLib *lib, TryTag)
    : m_lib(lib)
{
    if (m_lib->m_mutex.tryLock()) {
        ++m_lib->m_lockDepth;
        m_held = true;
    }
}

CCanLib::CLocker::~CLocker()
{
    unlock();
}

void CCanLib::CLocker::unlock()
{
    if (!m_held)
        return;
    m_held = false;
    --m_lib->m_lockDepth;
    m_lib->m_mutex.unlock();
}

void CCanLib::CLocker::relock()
{
    if (m_held)
        return;
    m_lib->m_mutex.lock();
    ++m_lib->m_lockDepth;
    m_held = true;
}

CCanLib::CCanLib(RemoteDriver::CRemoteDriver *remoteDriver, QObject *parent)
    : CCanLib(remoteDriver, CInterfaceModule::defaultPluginPath(), parent)
{
}

CCanLib::CCanLib(RemoteDriver::CRemoteDriver *remoteDriver, const QString &pluginFolder,
                 QObject *parent)
    : QObject(parent)
    , m_interfaceList(this)
    , m_interfaceParams(CanMaster0, 100, CCanInterfaceParams::TxAuto, 5, 31)
    , m_remoteDriver(remoteDriver)
{
    m_dispatchTimer.reset(CClock::newTimer(nullptr));
    m_driver = std::make_unique<Driver::CDriver>(remoteDriver);
    m_deviceList.setDriver(m_driver.get());
    m_interfaceList.interfaceModule()->addSearchPath(pluginFolder);
    connectSignals();
    m_interfaceList.interfaceModule()->enumIfcPlugins(CInterfaceModule::ListAll, m_pluginNames,
                                                      m_pluginFiles);
    for (const QString &file : qAsConst(m_pluginFiles))
        m_interfaceList.interfaceModule()->loadPlugin(file, CInterfaceModule::SelectByFileName);
    m_interfaceList.setAutoScanning(false);
    // Announced frames wake the worker at once, on the thread that stored them.
    m_interfaceList.setFramesHandler([this] { wakeWorker(); });
    m_workerThread = new CWorkerThread(this, this);
    m_workerThread->setObjectName(QStringLiteral("CAN worker"));
    m_workerThread->start(QThread::InheritPriority);
}

CCanLib::~CCanLib()
{
    // Runs use the lists and the mutex: they go first.
    deleteFirmwareUpdates();
    {
        CLocker lock(this);
        m_objectList.clear();
        m_deviceList.clear();
    }
    {
        CLocker lock(this);
        m_interfaceList.close(IfcChannelAll, CloseNormal, IfcCloseImmediate, 0);
    }
    {
        CLocker lock(this);
        disconnectSignals();
    }
    m_workerThread->stop();
    {
        CLocker lock(this);
        m_dispatchTimer->stop();
        m_interfaceList.remove(IfcChannelAll);
        m_deviceList.setDriver(nullptr);
        m_driver.reset();
        for (const QString &file : qAsConst(m_pluginFiles))
            m_interfaceList.interfaceModule()->unloadPlugin(file,
                                                            CInterfaceModule::SelectByFileName);
    }
    m_dispatchTimer.reset();
}

bool CCanLib::connectSignals()
{
    auto *l = &m_interfaceList;
    auto *d = &m_deviceList;
    QList<QMetaObject::Connection> &c = m_connections;
    c << connect(l, &CCanInterfaceList::interfaceError, this, &CCanLib::interfaceError);
    c << connect(l, &CCanInterfaceList::scanningInterfaces, this,
                 qOverload<ScanState, QList<CCanInterface *>>(&CCanLib::scanningInterfaces));
    c << connect(l, &CCanInterfaceList::interfaceLost, this, &CCanLib::interfaceLost);
    c << connect(l, &CCanInterfaceList::interfaceFound, this, &CCanLib::interfaceFound);
    c << connect(l, &CCanInterfaceList::opening, this, &CCanLib::interfaceOpening);
    c << connect(l, &CCanInterfaceList::closing, this, &CCanLib::interfaceClosing);
    c << connect(l, &CCanInterfaceList::canMessageSent, this, &CCanLib::onMessageSent);
    c << connect(l, &CCanInterfaceList::interfaceRemoved, this, &CCanLib::onInterfaceRemoved);
    c << connect(l, &CCanInterfaceList::interfaceAdded, this, &CCanLib::onInterfaceAdded);
    c << connect(l, &CCanInterfaceList::opened, this, &CCanLib::onInterfaceOpened);
    c << connect(l, &CCanInterfaceList::closed, this, &CCanLib::onInterfaceClosed);
    c << connect(l, qOverload<CCanTxMessage, IfcChannel>(&CCanInterfaceList::messageSent), this,
                 &CCanLib::canMessageSent, Qt::DirectConnection);
    c << connect(d,
                 qOverload<CCanTxMessage, CCanDeviceAddress, bool>(&CCanDeviceList::writeCan),
                 this,
                 [this](const CCanTxMessage &msg, const CCanDeviceAddress &adr, bool openOnly) {
                     onDeviceWriteCan(msg, adr, openOnly);
                 },
                 Qt::DirectConnection);
    c << connect(d, qOverload<CCanTxMessage, CCanDeviceAddress>(&CCanDeviceList::writeCan), this,
                 [this](const CCanTxMessage &msg, const CCanDeviceAddress &adr) {
                     onDeviceWriteCan(msg, adr, false);
                 },
                 Qt::DirectConnection);
    c << connect(d, &CCanDeviceList::deviceAdded, this, &CCanLib::onDeviceAdded);
    c << connect(d, &CCanDeviceList::deviceRemoved, this, &CCanLib::deviceRemoved);
    c << connect(d, &CCanDeviceList::deviceScannedFirstTime, this,
                 &CCanLib::onDeviceScannedFirstTime);
    c << connect(d, &CCanDeviceList::stateChanged, this, &CCanLib::onDeviceStateChanged);
    // The objects of a device polled again from the next turn on, without waiting for the worker
    // to wake by itself.
    c << connect(
        d, &CCanDeviceList::communicationChanged, this,
        [this](CanDevice::DeviceUniqueId, int value) {
            if (value == 2)
                wakeWorker();
        },
        Qt::DirectConnection);
    c << connect(d, &CCanDeviceList::deviceAddressConflict, this,
                 &CCanLib::deviceAddressConflict);
    c << connect(d, &CCanDeviceList::scanStarted, this, &CCanLib::deviceScanStarted);
    c << connect(d, &CCanDeviceList::scanFinished, this, &CCanLib::onDeviceScanFinished);
    c << connect(d, &CCanDeviceList::scanFinished, this, &CCanLib::deviceScanFinished);
    c << connect(d, &CCanDeviceList::deviceSourceChanging, this, &CCanLib::deviceSourceChanging);
    c << connect(d, &CCanDeviceList::deviceSourceChanged, this, &CCanLib::onDeviceSourceChanged);
    c << connect(d, &CCanDeviceList::interfaceChanged, this, &CCanLib::onDeviceInterfaceChanged);
    c << connect(d, &CCanDeviceList::requestNewDeviceId, this, &CCanLib::requestNewDeviceId);
    c << connect(m_dispatchTimer.get(), &ATimer::timeout, this, &CCanLib::dispatchRx);
    for (const QMetaObject::Connection &one : qAsConst(c)) {
        if (!one)
            return false;
    }
    return true;
}

void CCanLib::disconnectSignals()
{
    for (const QMetaObject::Connection &one : qAsConst(m_connections))
        disconnect(one);
    m_connections.clear();
}

bool CCanLib::isDispatchTimerActive() const
{
    return m_dispatchTimer && m_dispatchTimer->isActive();
}

void CCanLib::dispatchWaits()
{
    CLocker lock(this);
    // Here the tick starts at once, even while a wake from another thread is on its way.
    if (QThread::currentThread() == thread()) {
        m_dispatchResting = false;
        wakeDispatch();
        return;
    }
    if (!m_dispatchResting)
        return;
    m_dispatchResting = false;
    QMetaObject::invokeMethod(this, &CCanLib::wakeDispatch, Qt::QueuedConnection);
}

void CCanLib::wakeDispatch()
{
    CLocker lock(this);
    // With no interface open the work waits: the next open starts the tick.
    if (m_interfaceList.countOpen() == 0) {
        m_dispatchResting = true;
        return;
    }
    if (m_dispatchTimer && !m_dispatchTimer->isActive())
        m_dispatchTimer->start(1);
}

void CCanLib::onInterfaceAdded(IfcChannel ifcChannel)
{
    CLocker lock(this);
    m_interfaceList.setParams(ifcChannel, m_interfaceParams);
}

void CCanLib::onInterfaceRemoved(IfcChannel ifcChannel)
{
    CLocker lock(this);
    m_deviceList.removeFromInterface(ushort(ifcChannel));
}

void CCanLib::onInterfaceOpened(IfcChannel ifcChannel, uint instance)
{
    {
        CLocker lock(this);
        // One pass at least: it sends what was queued while the interface was closed.
        m_dispatchResting = false;
        if (!m_dispatchTimer->isActive())
            m_dispatchTimer->start(1);
        const CanDevice::CScanHelper &normal = m_deviceList.scanHelper(CanDevice::IdentNormal);
        if (normal.m_autoScanning) {
            if (normal.m_scanning)
                m_rescanPending = true;
            else
                m_deviceList.startScan(CanDevice::IdentNormal, true, true);
        }
    }
    emit interfaceOpened(ifcChannel, instance);
}

void CCanLib::onInterfaceClosed(IfcChannel ifcChannel, uint instance)
{
    if (instance == 1) {
        CLocker lock(this);
        const QList<CanDevice::DeviceUniqueId> ids = m_deviceList.deviceIds();
        for (CanDevice::DeviceUniqueId id : ids) {
            if (CCanDeviceAddress(m_deviceList.addressKey(id)).ifcChannel() == quint8(ifcChannel))
                m_deviceList.setTimeout(id, false);
        }
        if (m_interfaceList.countOpen() == 0) {
            m_dispatchTimer->stop();
            m_dispatchResting = true;
        }
    }
    emit interfaceClosed(ifcChannel, instance);
}

bool CCanLib::interfaceSetParams(const CCanInterfaceParams &params)
{
    CLocker lock(this);
    if (!m_interfaceParams.set(params))
        return false;
    return m_interfaceList.setParams(IfcChannelAll, m_interfaceParams);
}

void CCanLib::onDeviceWriteCan(const CCanTxMessage &msg, const CCanDeviceAddress &adr,
                               bool openOnly)
{
    CLocker lock(this);
    TxState state = TxDone;
    m_interfaceList.txPush(IfcChannel(adr.ifcChannel()), msg, state, openOnly);
    if (state != TxDone)
        onTxPushError(state, msg, adr, openOnly);
}

void CCanLib::onDeviceWriteCan(const CCanTxMessage &msg, const CCanDeviceAddress &adr)
{
    onDeviceWriteCan(msg, adr, false);
}

void CCanLib::onTxPushError(TxState, const CCanTxMessage &, const CCanDeviceAddress &, bool)
{
}

void CCanLib::onDeviceAdded(quint16 deviceId)
{
    {
        CLocker lock(this);
        if (m_remoteDriver)
            m_deviceList.setLoginlevel(deviceId, m_remoteDriver->m_accessLevel);
    }
    emit deviceAdded(deviceId);
}

void CCanLib::onDeviceStateChanged(quint16 deviceId, int oldState, int newState)
{
    {
        CLocker lock(this);
        const bool was = oldState & 1;
        const bool is = newState & 1;
        if (was != is)
            m_objectList.setTimeout(uint(m_deviceList.addressKey(deviceId)), is);
        // Silent, the device may change before it answers again.
        if (is && !was)
            m_objectList.forgetDeviceValues(uint(m_deviceList.addressKey(deviceId)));
    }
    emit deviceStateChanged(deviceId, oldState, newState);
}

void CCanLib::onDeviceSourceChanged(quint16 deviceId, CanDevice::CanDeviceSource oldSource,
                                    CanDevice::CanDeviceSource newSource)
{
    if (oldSource == CanDevice::SourceConnected && newSource != CanDevice::SourceConnected) {
        CLocker lock(this);
        m_objectList.forgetDeviceValues(uint(m_deviceList.addressKey(deviceId)));
    }
    emit deviceSourceChanged(deviceId, oldSource, newSource);
}

void CCanLib::onDeviceScanFinished(int identType)
{
    if (identType == CanDevice::IdentNormal && m_rescanPending) {
        CLocker lock(this);
        m_rescanPending = false;
        m_deviceList.startScan(CanDevice::IdentNormal, true, true);
    }
}

void CCanLib::onDeviceInterfaceChanged(quint16 deviceId, uchar newIfc)
{
    quint8 current = 0;
    {
        CLocker lock(this);
        const uint key = m_deviceList.addressKey(deviceId);
        m_speakerList.replaceInterfaceAddress(key, newIfc);
        m_objectList.replaceInterfaceAddress(key, newIfc);
        current = CCanDeviceAddress(key).ifcChannel();
    }
    emit deviceInterfaceChanged(deviceId, current);
}

void CCanLib::onDeviceScannedFirstTime(quint16 deviceId)
{
    CLocker lock(this);
    const uint key = m_deviceList.addressKey(deviceId);
    const QList<Object::CObject *> *objects = m_objectList.deviceObjects(key);
    if (!objects)
        return;
    const QList<Object::CObject *> copy = *objects;
    for (Object::CObject *object : copy) {
        QVector<CCanTxMessage> frames;
        if (m_objectList.toSendMessages(object->m_address.m_key, &frames))
            pushBackwards(frames, key);
    }
}

void CCanLib::pushBackwards(const QVector<CCanTxMessage> &frames, quint32 deviceKey)
{
    const IfcChannel channel = IfcChannel(CCanDeviceAddress(deviceKey).ifcChannel());
    for (int i = frames.size() - 1; i >= 0; --i) {
        TxState state = TxDone;
        m_interfaceList.txPush(channel, frames.at(i), state, true);
        if (state != TxDone)
            break;
    }
}

uchar CCanLib::setDeviceAccessLevel(uchar level)
{
    CLocker lock(this);
    if (!m_remoteDriver)
        return 0;
    const uchar previous = m_remoteDriver->m_accessLevel;
    if (level == previous)
        return previous;
    m_remoteDriver->setDeviceAccessLevel(level);
    const QList<CanDevice::DeviceUniqueId> ids = m_deviceList.deviceIds();
    for (CanDevice::DeviceUniqueId id : ids)
        m_deviceList.setLoginlevel(id, level);
    return previous;
}

void CCanLib::startPolling()
{
    CLocker lock(this);
    m_pollingEnabled = true;
    m_objectList.setOnline(true);
    wakeWorker();
}

void CCanLib::stopPolling()
{
    CLocker lock(this);
    m_objectList.setOnline(false);
    m_pollingEnabled = false;
}

QString CCanLib::deviceModelOnGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const
{
    return m_remoteDriver ? m_remoteDriver->deviceModelOnGuid(guid) : QString();
}

int CCanLib::deviceTypeOnHardwaretype(uchar hardwareType, QString &name) const
{
    if (!m_remoteDriver)
        return -32801;
    const RemoteDriver::CDriverCache *cache = m_remoteDriver->driverCache();
    if (!cache)
        return -32801;
    const QVector<QString> &types = cache->hardwareTypes();
    name = hardwareType < types.size() ? types.at(hardwareType) : QString();
    return name.isEmpty() ? -32805 : 0;
}

} // namespace quorvel::RemLib::CanLib

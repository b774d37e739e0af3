// The OCA module's network interfaces: record conversion, the forwards to the interface list,
// closing with its devices moved offline, the interface events and the scans.
#include "OcaLib/COcaRemote.h"

#include "COcaRemoteTemplates.h"

#include "COcaLib.h"

namespace quorvel::RemLib::OcaLib {

namespace {
// Runs fn on the interface list under the lock; neutral without a layer.
template<typename R, typename Fn> R onInterfaces(R neutral, Fn &&fn)
{
    COcaLibLock lock;
    return lock.lib() != nullptr ? R(fn(lock.lib()->interfaceList())) : neutral;
}
} // namespace

CRemoteInterface COcaRemote::toRemote(const COcaInterface &ifc)
{
    CRemoteInterface info;
    info.busType = RIBT_OCA;
    info.state = ifc.m_connectionState;
    info.description = ifc.m_description;
    info.firmwareVersion = ifc.m_name;
    info.portId = ifc.m_port;
    info.scannable = true;
    info.type = QStringLiteral("OCA");
    info.name = ifc.m_uniqueName;
    return info;
}

COcaInterface COcaRemote::toOca(const CRemoteInterface &info) const
{
    COcaInterface ifc;
    ifc.m_connectionState = info.state;
    ifc.m_description = info.description;
    ifc.m_name = info.firmwareVersion;
    ifc.m_port = info.portId;
    ifc.m_uniqueName = info.name;
    COcaLibLock lock;
    COcaInterface listed;
    listed.m_uniqueName = info.name;
    const bool known = lock.lib() != nullptr && lock.lib()->interfaceList().interfaceInfo(listed);
    ifc.setHandle(known ? listed.m_handle : OcaIfcHandle(0));
    return ifc;
}

bool COcaRemote::addInterface(const CRemoteInterface &info)
{
    if (COcaLib::instance() == nullptr)
        return false;
    const COcaInterface ifc = toOca(info);
    return onInterfaces(false, [&](COcaInterfaceList &l) { return l.append(ifc) == 0; });
}

bool COcaRemote::removeInterface(const QString &name)
{
    return onInterfaces(false, [&](COcaInterfaceList &l) { return l.remove(name); });
}

bool COcaRemote::containsInterface(const QString &name) const
{
    return onInterfaces(false, [&](COcaInterfaceList &l) { return l.contains(name); });
}

bool COcaRemote::isInterfaceOpen(const QString &name) const
{
    return onInterfaces(false, [&](COcaInterfaceList &l) { return l.isOpen(name); });
}

int COcaRemote::interfaceOpenCount(const QString &name) const
{
    return onInterfaces(0, [&](COcaInterfaceList &l) { return l.openCount(name); });
}

int COcaRemote::interfaceCountOpen() const
{
    return onInterfaces(0, [&](COcaInterfaceList &l) { return l.countOpen(); });
}

CRemoteInterface COcaRemote::interfaceInfo(const QString &name) const
{
    return onInterfaces(CRemoteInterface(), [&](COcaInterfaceList &l) {
        COcaInterface ifc;
        ifc.m_uniqueName = name;
        return l.interfaceInfo(ifc) ? toRemote(ifc) : CRemoteInterface();
    });
}

QList<CRemoteInterface> COcaRemote::interfaceInfoList() const
{
    return onInterfaces(QList<CRemoteInterface>(), [&](COcaInterfaceList &l) {
        QList<CRemoteInterface> list;
        for (const QString &name : l.list()) {
            COcaInterface ifc;
            ifc.m_uniqueName = name;
            if (l.interfaceInfo(ifc))
                list.append(toRemote(ifc));
        }
        return list;
    });
}

bool COcaRemote::setInterfaceInfo(const CRemoteInterface &info)
{
    const COcaInterface ifc = toOca(info);
    return onInterfaces(false, [&](COcaInterfaceList &l) { return l.setInterfaceInfo(ifc); });
}

bool COcaRemote::setInterfaceName(const QString &oldName, const QString &newName)
{
    if (oldName == newName || oldName.isEmpty() || newName.isEmpty())
        return false;
    return onInterfaces(false, [&](COcaInterfaceList &l) { return l.setName(oldName, newName); });
}

int COcaRemote::openInterface(const QString &name, QString *errorText)
{
    return onInterfaces(4, [&](COcaInterfaceList &l) {
        const int result = l.open(name, errorText);
        return result == OcaIfcSuccess || result == 1 ? 0 : 4;
    });
}

bool COcaRemote::supportsInterfaceType(const QString &type)
{
    return type == QLatin1String("OCA");
}

void COcaRemote::scanInterfaces()
{
    onInterfaces(0, [](COcaInterfaceList &l) {
        l.scanInterfaces();
        return 0;
    });
}

void COcaRemote::scanDevices()
{
    if (COcaLib::instance() != nullptr)
        COcaLib::instance()->scanDevices();
}

int COcaRemote::takeDevicesOffline(COcaLib &lib, OcaIfcHandle handle, int limit)
{
    COcaDeviceList &devices = lib.deviceList();
    int taken = 0;
    for (DeviceUniqueId device : devices.ids()) {
        if (limit >= 0 && taken >= limit)
            break;
        const COcaDeviceAddress address = devices.address(device);
        const OcaDeviceSource source = devices.source(device);
        if (address.ifcHandle() != handle || source == OcaDeviceSourceOffline)
            continue;
        bool accept = true;
        const COcaDeviceAddress offline(address.remId(), IFC_Virtual);
        onDeviceSourceChanging(device, offline.addressKey(), source, OcaDeviceSourceOffline, accept);
        if (!accept)
            continue;
        devices.setSource(device, OcaDeviceSourceOffline);
        devices.disconnectFromDevice(device);
        devices.setDeviceAddress(device, offline);
        updateDeviceKeyInPollReferenceList(address, offline);
        m_remIdInterfaceHandles.insert(address.remId(), IFC_Virtual);
        onDeviceSourceChanged(device, source, OcaDeviceSourceOffline);
        ++taken;
    }
    return taken;
}

bool COcaRemote::closeInterface(const QString &name, bool mode)
{
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr)
        return true;
    COcaInterfaceList &interfaces = lib->interfaceList();
    QList<OcaIfcHandle> handles;
    const QStringList names = name.isEmpty() ? interfaces.list() : QStringList { name };
    for (const QString &each : names) {
        COcaInterface ifc;
        ifc.m_uniqueName = each;
        handles.append(interfaces.interfaceInfo(ifc) ? ifc.m_handle : OcaIfcHandle(0));
    }
    for (OcaIfcHandle handle : qAsConst(handles)) {
        takeDevicesOffline(*lib, handle, -1);
        lib->deviceList().setInterfaceHandle(handle, IFC_Virtual);
    }
    endFirmwareUpdateOnClose();
    QStringList closing;
    for (OcaIfcHandle handle : qAsConst(handles))
        closing.append(interfaces.name(handle));
    lock.unlock();
    bool closed = true;
    for (const QString &each : qAsConst(closing)) {
        COcaLibLock again;
        if (again.lib() == nullptr
            || !again.lib()->interfaceList().close(each, mode ? OcaCloseAll : OcaCloseOne))
            closed = false;
    }
    return closed;
}

int COcaRemote::closeInterfaceStep(const QString &name, bool mode, int maxDevices)
{
    if (!name.isEmpty() && maxDevices > 0) {
        COcaLibLock lock;
        COcaLib *lib = lock.lib();
        if (lib == nullptr)
            return 0;
        COcaInterface ifc;
        ifc.m_uniqueName = name;
        // A full step may have left more: the close itself waits for a step that finds none.
        if (lib->interfaceList().interfaceInfo(ifc)
            && takeDevicesOffline(*lib, ifc.m_handle, maxDevices) >= maxDevices)
            return 1;
    }
    return closeInterface(name, mode) ? 0 : -1;
}

// --- interface events ---

void COcaRemote::onInterfaceFound(COcaInterface *ifc)
{
    if (ifc != nullptr)
        emit interfaceFound(toRemote(*ifc));
}

void COcaRemote::onInterfaceLost(const QString &name)
{
    COcaLibLock lock;
    COcaInterface ifc;
    ifc.m_uniqueName = name;
    if (lock.lib() == nullptr || !lock.lib()->interfaceList().interfaceInfo(ifc))
        return;
    const CRemoteInterface info = toRemote(ifc);
    lock.unlock();
    emit interfaceLost(info);
}

void COcaRemote::onOcaInterfacesScanning(OcaScanState state, QList<COcaInterface *> interfaces)
{
    QList<CRemoteInterface> converted;
    for (const COcaInterface *ifc : qAsConst(interfaces)) {
        if (ifc != nullptr)
            converted.append(toRemote(*ifc));
    }
    emit scanningInterfaces(state == OcaScanFinished, converted);
}

void COcaRemote::onOcaInterfacesScanning(OcaScanState state)
{
    onOcaInterfacesScanning(state, {});
}

} // namespace quorvel::RemLib::OcaLib

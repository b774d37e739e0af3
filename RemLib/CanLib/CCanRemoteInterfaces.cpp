// The CAN module's interfaces, bus settings and scans.
#include "CanLib/CCanRemote.h"

#include "CCanRemoteTemplates.h"

#include "CCanInterface.h"
#include "CCanInterfaceEx.h"
#include "CCanInterfaceListEx.h"
#include "CCanLib.h"
#include "CInterfaceModule.h"
#include "CInterfacePluginInfo.h"

namespace quorvel::RemLib::CanLib {

using namespace CanDevice;
using Carnit::CCommonInfo;
using Carnit::IfcChannel;

namespace {

// Module master id (1, 2) to the interface parameter (0, 1); -1 for any other value.
int masterToParam(CanMaster master)
{
    static const QHash<int, int> table { { 1, 0 }, { 2, 1 } };
    return table.value(master, -1);
}

// CanDataRate to the number of transmitting interfaces.
int dataRateToTxInterfaces(CanDataRate rate)
{
    static const QHash<int, int> table { { 100, 1 }, { 50, 2 } };
    return table.value(rate, 3);
}
} // namespace

void CCanRemote::commonInfo2RemoteInterface(const CCommonInfo &in, CRemoteInterface &out)
{
    out.busType = RIBT_CAN;
    out.state = int(in.connectionState());
    out.firmwareVersion = in.firmwareVersion();
    out.interfaceId = in.interfaceId();
    out.portId = in.port();
    out.scannable = in.isScanable();
    out.type = in.type();
    out.name = in.uniqueName();
}

void CCanRemote::remoteInterface2CommonInfo(const CRemoteInterface &in, CCommonInfo &out)
{
    out.setConnectionState(CCommonInfo::EInterfaceConnectionState(in.state));
    out.setFirmwareVersion(in.firmwareVersion);
    out.setInterfaceId(in.interfaceId);
    out.setPort(in.portId);
    out.setScanable(in.scannable);
    out.setType(in.type);
    out.setUniqueName(in.name);
}

// --- single calls on the interface list ---

bool CCanRemote::containsInterface(const QString &name) const
{
    return locked([&] { return m_canLib->interfaceList().contains(name); });
}

bool CCanRemote::isInterfaceOpen(const QString &name) const
{
    return locked([&] { return m_canLib->interfaceList().isOpen(name); });
}

bool CCanRemote::removeInterface(const QString &name)
{
    return locked([&] { return m_canLib->interfaceList().remove(name); });
}

bool CCanRemote::resetInterface(const QString &name)
{
    return locked([&] { return m_canLib->interfaceList().reset(name); });
}

bool CCanRemote::supportsInterfaceType(const QString &type)
{
    return locked([&] { return m_canLib->interfaceList().supportsInterfaceType(type); });
}

bool CCanRemote::isInterfaceReadOnly(const QString &name) const
{
    return locked([&] { return m_canLib->interfaceList().readOnly(name); });
}

void CCanRemote::setInterfaceReadOnly(const QString &name, bool readOnly)
{
    locked([&] { m_canLib->interfaceList().setReadOnly(name, readOnly); });
}

int CCanRemote::interfaceConfigDialog(const QString &name, QWidget *parent,
                                      Qt::WindowFlags flags)
{
    return locked([&] { return m_canLib->interfaceList().configDialog(name, parent, flags); });
}

int CCanRemote::interfaceCountOpen() const
{
    return locked([&] { return m_canLib->interfaceList().countOpen(); });
}

int CCanRemote::interfaceOpenCount(const QString &name) const
{
    return locked([&] { return int(m_canLib->interfaceList().openCount(name)); });
}

int CCanRemote::interfaceBusload(const QString &name) const
{
    return locked([&] {
        int load = -1;
        return m_canLib->interfaceList().busload(name, load) ? load : -1;
    });
}

int CCanRemote::pendingDataPackages()
{
    return locked([&] { return m_canLib->interfaceList().txCount(Carnit::IfcChannelAll); });
}

int CCanRemote::pendingDataPackages(const QString &name)
{
    return locked([&] {
        const IfcChannel channel = m_canLib->interfaceList().channel(name);
        return channel == Carnit::IfcChannelNone ? 0 : m_canLib->interfaceList().txCount(channel);
    });
}

void CCanRemote::scanInterfaces()
{
    locked([&] { m_canLib->interfaceList().scanInterfaces(); });
}

bool CCanRemote::isInterfaceAutoScanning() const
{
    return locked([&] { return m_canLib->interfaceList().autoScanning(); });
}

void CCanRemote::setInterfaceAutoScanning(bool on)
{
    locked([&] { m_canLib->interfaceList().setAutoScanning(on); });
}

bool CCanRemote::addDedicatedInterfaceAddressForScan(const QString &type, const QString &address)
{
    return locked([&] {
        return m_canLib->interfaceList().interfaceModule()->addDedicatedAddressForScan(type,
                                                                                       address);
    });
}

bool CCanRemote::removeDedicatedInterfaceAddressForScan(const QString &type,
                                                        const QString &address)
{
    return locked([&] {
        return m_canLib->interfaceList().interfaceModule()->removeDedicatedAddressForScan(
            type, address);
    });
}

QStringList CCanRemote::listDedicatedInterfaceAddressForScan(const QString &type)
{
    return locked([&] {
        return m_canLib->interfaceList().interfaceModule()->listDedicatedAddressForScan(type);
    });
}

// --- records ---

CRemoteInterface CCanRemote::interfaceInfo(const QString &name) const
{
    CRemoteInterface info;
    commonInfo2RemoteInterface(locked([&] { return m_canLib->interfaceList().hardwareInfo(name); }),
                               info);
    return info;
}

QList<CRemoteInterface> CCanRemote::interfaceInfoList() const
{
    CCanLib::CLocker lock(m_canLib);
    QList<Carnit::CCanInterfaceListInfo> entries;
    m_canLib->interfaceList().list(entries);
    QList<CRemoteInterface> out;
    for (const Carnit::CCanInterfaceListInfo &entry : qAsConst(entries))
        out.append(interfaceInfo(entry.name));
    return out;
}

bool CCanRemote::setInterfaceInfo(const CRemoteInterface &info)
{
    CCommonInfo common;
    remoteInterface2CommonInfo(info, common);
    return locked([&] { return m_canLib->interfaceList().setHardwareInfo(common); });
}

// --- opening, closing, adding, renaming ---

int CCanRemote::openInterface(const QString &name, QString *errorText)
{
    CCanLib::CLocker lock(m_canLib);
    Carnit::CCanInterfaceList &list = m_canLib->interfaceList();
    if (!list.isOpen(name)) {
        const quint8 channel = quint8(list.channel(name));
        for (DeviceUniqueId id : m_canLib->deviceList().deviceIds()) {
            const CCanDeviceAddress address(m_canLib->deviceList().addressKey(id));
            if (address.ifcChannel() == channel)
                m_canLib->objectList().setDeviceRxCount(address.key(), 0);
        }
    }
    return list.open(name, errorText);
}

int CCanRemote::moveDevicesOffChannel(IfcChannel channel, int limit)
{
    CCanDeviceList &devices = m_canLib->deviceList();
    int moved = 0;
    for (DeviceUniqueId id : devices.deviceIds()) {
        if (limit >= 0 && moved >= limit)
            break;
        const CCanDeviceAddress oldAddress(devices.addressKey(id));
        if (oldAddress.ifcChannel() != quint8(channel))
            continue;
        ++moved;
        const CCanDeviceAddress newAddress = oldAddress.withIfcChannel(Carnit::IfcChannelVirtual);
        m_canLib->objectList().setDeviceRxCount(oldAddress.key(), 0);
        // Out of reach, it may change: what it held and did not answer goes (CObject).
        m_canLib->objectList().forgetDeviceValues(oldAddress.key());
        devices.setAddress(id, newAddress.key());
        const CanDeviceSource source = devices.source(id);
        if (source == SourceKnown)
            continue;
        // Emitted with the lock held: receivers must not block.
        bool accept = true;
        onCANDeviceSourceChanging(id, newAddress.key(), source, SourceKnown, accept);
        if (!accept)
            continue;
        devices.setSource(id, SourceKnown);
        updateDeviceKeyInPollReferenceList(oldAddress, newAddress);
        onCANDeviceSourceChanged(id, source, SourceKnown);
    }
    return moved;
}

bool CCanRemote::closeInterface(const QString &name, bool mode)
{
    CCanLib::CLocker lock(m_canLib);
    const IfcChannel channel = m_canLib->interfaceList().channel(name);
    const bool answer = m_canLib->interfaceList().close(name, Carnit::CloseMode(mode),
                                                        IfcCloseImmediate, -1);
    if (m_canLib->interfaceList().isOpen(name) || channel == Carnit::IfcChannelNone)
        return answer;
    moveDevicesOffChannel(channel, -1);
    return answer;
}

int CCanRemote::closeInterfaceStep(const QString &name, bool mode, int maxDevices)
{
    if (name.isEmpty() || maxDevices < 1)
        return closeInterface(name, mode) ? 0 : -1;
    CCanLib::CLocker lock(m_canLib);
    CCanInterfaceListEx &list = m_canLib->interfaceList();
    const IfcChannel channel = list.channel(name);
    if (channel == Carnit::IfcChannelNone)
        return list.close(name, Carnit::CloseMode(mode), IfcCloseImmediate, -1) ? 0 : -1;
    if (list.isOpen(name)) {
        const bool answer = list.close(name, Carnit::CloseMode(mode), IfcCloseImmediate, -1);
        // Still open: held by another user, or the close failed.
        if (list.isOpen(name))
            return answer ? 0 : -1;
        if (!answer) {
            // Closed all the same: every device moves at once, as closeInterface does.
            moveDevicesOffChannel(channel, -1);
            return -1;
        }
    }
    // Closed (now or by an earlier step): the devices still on its channel move.
    return moveDevicesOffChannel(channel, maxDevices) >= maxDevices ? 1 : 0;
}

bool CCanRemote::addInterface(const CRemoteInterface &info)
{
    Carnit::CInterfaceModule *module = m_canLib->interfaceList().interfaceModule();
    QStringList names;
    QStringList files;
    if (!module || module->enumIfcPlugins(Carnit::CInterfaceModule::ListLoaded, names, files) != 0)
        return false;
    QString plugin;
    for (const QString &name : qAsConst(names)) {
        Carnit::CInterfacePluginInfo pluginInfo;
        module->pluginInfo(name, pluginInfo, Carnit::CInterfaceModule::SelectByPluginName);
        if (pluginInfo.interfaceType() == info.type) {
            plugin = name;
            break;
        }
    }
    if (plugin.isEmpty())
        return false;
    std::unique_ptr<Carnit::CCanInterface> ifc(
        module->createInterface(plugin, Carnit::CInterfaceModule::CreateByPluginName, QString()));
    if (!ifc)
        return false;
    CCommonInfo common;
    remoteInterface2CommonInfo(info, common);
    ifc->setCommonInfo(common);
    // The list files a copy; the interface and this wrapper go when we return.
    Carnit::CCanInterfaceEx wrapper(ifc.get());
    CCanLib::CLocker lock(m_canLib);
    const IfcChannel channel = m_canLib->interfaceList().nextUnusedIfcChannel();
    if (channel == Carnit::IfcChannelNone)
        return false;
    wrapper.setChannel(channel);
    m_canLib->interfaceList().add(wrapper);
    return true;
}

bool CCanRemote::setInterfaceName(const QString &oldName, const QString &newName)
{
    if (oldName == newName || oldName.isEmpty() || newName.isEmpty())
        return false;
    CCanLib::CLocker lock(m_canLib);
    const IfcChannel channel = m_canLib->interfaceList().channel(oldName);
    if (channel == Carnit::IfcChannelNone)
        return false;
    const bool renamed = m_canLib->interfaceList().setName(channel, newName);
    if (renamed) {
        for (QString &name : m_remIdInterfaceNames) {
            if (name == oldName)
                name = newName;
        }
    }
    return renamed;
}

// --- bus settings ---

CanMaster CCanRemote::masterId() const
{
    const int param = locked([&] { return int(m_canLib->interfaceParams().masterId); });
    if (param == 0 || param == 1)
        return param + 1;
    qWarning("Unknown CAN masterid in CCanInterfaceParams %d", param);
    return 1;
}

void CCanRemote::setMasterId(CanMaster master)
{
    int param = masterToParam(master);
    if (param < 0) {
        qWarning("Unknown CAN masterid in CCanRemote::setMasterId %d", master);
        param = 0;
    }
    CCanLib::CLocker lock(m_canLib);
    if (int(m_canLib->interfaceParams().masterId) == param)
        return;
    Carnit::CCanInterfaceParams params = m_canLib->interfaceParams();
    params.setMasterId(Carnit::CanMasterId(param));
    m_canLib->interfaceSetParams(params);
}

void CCanRemote::setCanDataRate(CanDataRate rate)
{
    CCanLib::CLocker lock(m_canLib);
    Carnit::CCanInterfaceParams params = m_canLib->interfaceParams();
    params.setMaxTxInterfaces(dataRateToTxInterfaces(rate));
    m_canLib->interfaceSetParams(params);
    m_canDataRate = rate;
}

// --- scan settings (seconds here, milliseconds in the layer) ---

int CCanRemote::interfaceScanInterval() const
{
    return locked([&] { return int(m_canLib->interfaceList().scanInterval() / 1000); });
}

void CCanRemote::setInterfaceScanInterval(int seconds)
{
    locked([&] { m_canLib->interfaceList().setScanInterval(quint32(seconds) * 1000); });
}

int CCanRemote::deviceScanInterval() const
{
    return locked([&] { return m_canLib->deviceList().scanHelper(IdentNormal).m_scanInterval / 1000; });
}

int CCanRemote::deviceScanIntervalStreaming() const
{
    return locked([&] { return m_canLib->deviceList().scanHelper(IdentStream).m_scanInterval / 1000; });
}

bool CCanRemote::isDeviceAutoScanning() const
{
    return locked([&] { return m_canLib->deviceList().scanHelper(IdentNormal).m_autoScanning; });
}

bool CCanRemote::isDeviceAutoScanningStreaming() const
{
    return locked([&] { return m_canLib->deviceList().scanHelper(IdentStream).m_autoScanning; });
}

void CCanRemote::setDeviceAutoScanning(bool on)
{
    locked([&] { m_canLib->deviceList().setAutoScanning(on, IdentNormal); });
}

void CCanRemote::setDeviceAutoScanningStreaming(bool on)
{
    locked([&] { m_canLib->deviceList().setAutoScanning(on, IdentStream); });
}

void CCanRemote::setDeviceScanInterval(int seconds)
{
    locked([&] { m_canLib->deviceList().setScanInterval(seconds * 1000, IdentNormal); });
}

void CCanRemote::setDeviceScanIntervalStreaming(int seconds)
{
    locked([&] { m_canLib->deviceList().setScanInterval(seconds * 1000, IdentStream); });
}

void CCanRemote::scanDevices()
{
    locked([&] { m_canLib->deviceList().scanDevices(IdentNormal); });
}

void CCanRemote::scanForFirmwareUpdateBrokenDevices()
{
    locked([&] { m_canLib->deviceList().scanDevices(IdentStream); });
}

// --- interface events ---

void CCanRemote::onInterfaceFound(Carnit::CCanInterface *ifc)
{
    CRemoteInterface info;
    if (ifc)
        commonInfo2RemoteInterface(ifc->commonInfo(), info);
    emit interfaceFound(info);
}

void CCanRemote::onInterfaceLost(const CCommonInfo &common)
{
    CRemoteInterface info;
    commonInfo2RemoteInterface(common, info);
    emit interfaceLost(info);
}

void CCanRemote::onCANInterfaceRemoved(IfcChannel ifcChannel)
{
    CRemoteInterface info;
    commonInfo2RemoteInterface(
        locked([&] { return m_canLib->interfaceList().hardwareInfo(ifcChannel); }), info);
    emit interfaceRemoved(info);
}

void CCanRemote::onCANInterfacesScanning(Carnit::ScanState state,
                                         QList<Carnit::CCanInterface *> interfaces)
{
    QList<CRemoteInterface> records;
    for (Carnit::CCanInterface *ifc : qAsConst(interfaces)) {
        CRemoteInterface info;
        if (ifc)
            commonInfo2RemoteInterface(ifc->commonInfo(), info);
        records.append(info);
    }
    emit scanningInterfaces(state == Carnit::ScanFinished, records);
}

} // namespace quorvel::RemLib::CanLib

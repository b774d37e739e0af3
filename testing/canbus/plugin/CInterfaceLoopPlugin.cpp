// Root object of the loopback test plug-in and its identification export.
#include "CInterfaceLoopPlugin.h"

#include "CInterfaceLoop.h"
#include "VirtualCanBus.h"

namespace quorvel::Carnit {

using Testing::CanScanEntry;
using Testing::VirtualCanBus;

CInterfaceLoopPlugin::CInterfaceLoopPlugin()
{
    CCanInterface::retranslateCommonErrorStrings();
}

CInterfaceLoopPlugin::~CInterfaceLoopPlugin() = default;

QString CInterfaceLoopPlugin::pluginName() const
{
    return QStringLiteral(LOOP_PLUGIN_NAME);
}

int CInterfaceLoopPlugin::pluginId() const
{
    return LOOP_PLUGIN_ID;
}

QString CInterfaceLoopPlugin::interfaceType() const
{
    return QStringLiteral(LOOP_PLUGIN_TYPE);
}

CCanInterface *CInterfaceLoopPlugin::createInterface()
{
    return new CInterfaceLoop(interfaceType());
}

bool CInterfaceLoopPlugin::addDedicatedAddressForScan(const QString &address)
{
    if (address.trimmed().isEmpty())
        return false;
    if (!m_addresses.contains(address))
        m_addresses.append(address);
    return true;
}

bool CInterfaceLoopPlugin::removeDedicatedAddressForScan(const QString &address)
{
    return m_addresses.removeOne(address);
}

QStringList CInterfaceLoopPlugin::listDedicatedAddressForScan()
{
    return m_addresses;
}

int CInterfaceLoopPlugin::scanInterfaces()
{
    if (m_scanning)
        return -1;
    VirtualCanBus::ScanMode mode = VirtualCanBus::ScanImmediate;
    VirtualCanBus::scanReport(pluginName(), mode);
    m_scanning = true;
    if (mode == VirtualCanBus::ScanImmediate)
        report();
    else if (mode == VirtualCanBus::ScanDeferred)
        QMetaObject::invokeMethod(this, &CInterfaceLoopPlugin::report, Qt::QueuedConnection);
    return 0;
}

void CInterfaceLoopPlugin::report()
{
    VirtualCanBus::ScanMode mode = VirtualCanBus::ScanImmediate;
    const QList<CanScanEntry> found = VirtualCanBus::scanReport(pluginName(), mode);
    QList<CCanInterface *> list;
    for (const CanScanEntry &entry : found) {
        auto *ifc = new CInterfaceLoop(interfaceType());
        CCommonInfo info;
        info.setUniqueName(entry.uniqueName);
        info.setPluginName(pluginName());
        info.setConnectionState(CCommonInfo::Connected);
        info.setDescription(entry.description);
        info.setInterfaceId(entry.interfaceId);
        info.setFirmwareVersion(entry.firmwareVersion);
        info.setPort(entry.port);
        info.setType(ifc->type());
        info.setScanable(true);
        ifc->setCommonInfo(info);
        list.append(ifc);
    }
    m_scanning = false;
    emit interfaceScanFinished(pluginId(), list);
}

} // namespace quorvel::Carnit

extern "C" Q_DECL_EXPORT const char *canInterfaceLibIdent()
{
    return "Quorvel CAN Interface Library for Loop";
}

// Root object of the USB box plug-in and its identification export.
#include "CInterfaceNeskoPlugin.h"

#include "CInterfaceNesko.h"
#include "CNeskoDeviceDetection.h"

extern "C" Q_DECL_EXPORT const char *canInterfaceLibIdent()
{
    return "Quorvel CAN Interface Library for Nesko";
}

namespace quorvel::Carnit {

CInterfaceNeskoPlugin::CInterfaceNeskoPlugin()
{
    CInterfaceNesko::retranslateErrorStrings();
}

CInterfaceNeskoPlugin::~CInterfaceNeskoPlugin() = default;

QString CInterfaceNeskoPlugin::pluginName() const
{
    return QStringLiteral("InterfaceNeskoPlugin");
}

int CInterfaceNeskoPlugin::pluginId() const
{
    return 2;
}

QString CInterfaceNeskoPlugin::interfaceType() const
{
    return QString::fromLatin1(CInterfaceNesko::m_type);
}

CCanInterface *CInterfaceNeskoPlugin::createInterface()
{
    return new CInterfaceNesko;
}

bool CInterfaceNeskoPlugin::addDedicatedAddressForScan(const QString &)
{
    return false;
}

bool CInterfaceNeskoPlugin::removeDedicatedAddressForScan(const QString &)
{
    return false;
}

QStringList CInterfaceNeskoPlugin::listDedicatedAddressForScan()
{
    return QStringList();
}

void CInterfaceNeskoPlugin::setDetectionRoots(const QString &sysfsRoot, const QString &devRoot)
{
    m_sysfsRoot = sysfsRoot;
    m_devRoot = devRoot;
}

int CInterfaceNeskoPlugin::scanInterfaces()
{
    CNeskoDeviceDetection detection;
    detection.setSysfsRoot(m_sysfsRoot);
    detection.setDevRoot(m_devRoot);
    QList<CCanInterface *> list;
    for (const CConfigParamNesko &param : detection.scanForDevices()) {
        auto *ifc = new CInterfaceNesko;
        CCommonInfo info = ifc->commonInfo();
        info.setUniqueName(detection.buildIfUniqueName(param));
        info.setPluginName(pluginName());
        info.setConnectionState(CCommonInfo::Connected);
        info.setInterfaceId(QString());
        info.setFirmwareVersion(QString());
        info.setPort(param.buildPortId());
        info.setType(ifc->type());
        info.setScanable(true);
        ifc->setCommonInfo(info);
        ifc->setConfigParam(param);
        list.append(ifc);
    }
    emit interfaceScanFinished(pluginId(), list);
    return 0;
}

} // namespace quorvel::Carnit

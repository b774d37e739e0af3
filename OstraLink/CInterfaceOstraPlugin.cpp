// Root object of the Ethernet box plug-in and its identification export.
#include "CInterfaceOstraPlugin.h"

#include "CInterfaceOstra.h"
#include "COstraDeviceDetectionThread.h"

extern "C" Q_DECL_EXPORT const char *canInterfaceLibIdent()
{
    return "Quorvel CAN Interface Library for Ostra";
}

namespace quorvel::Carnit {

CInterfaceOstraPlugin::CInterfaceOstraPlugin()
{
    CInterfaceOstra::retranslateErrorStrings();
}

CInterfaceOstraPlugin::~CInterfaceOstraPlugin()
{
    if (m_detectionThread) {
        disconnect(m_detectionThread.get(), nullptr, this, nullptr);
        m_detectionThread->wait();
        m_detectionThread.reset();
        m_scanLock.unlock();
    }
}

QString CInterfaceOstraPlugin::pluginName() const
{
    return QStringLiteral("InterfaceOstraPlugin");
}

int CInterfaceOstraPlugin::pluginId() const
{
    return 1;
}

QString CInterfaceOstraPlugin::interfaceType() const
{
    return QString::fromLatin1(CInterfaceOstra::m_type);
}

CCanInterface *CInterfaceOstraPlugin::createInterface()
{
    return new CInterfaceOstra;
}

bool CInterfaceOstraPlugin::addDedicatedAddressForScan(const QString &address)
{
    QHostAddress parsed;
    if (!parsed.setAddress(address))
        return false;
    if (!m_dedicatedAddresses.contains(parsed))
        m_dedicatedAddresses.append(parsed);
    return true;
}

bool CInterfaceOstraPlugin::removeDedicatedAddressForScan(const QString &address)
{
    QHostAddress parsed;
    if (!parsed.setAddress(address))
        return false;
    return m_dedicatedAddresses.removeOne(parsed);
}

QStringList CInterfaceOstraPlugin::listDedicatedAddressForScan()
{
    QStringList out;
    for (const QHostAddress &address : qAsConst(m_dedicatedAddresses))
        out << address.toString();
    return out;
}

void CInterfaceOstraPlugin::setScanParameters(int timeoutMs, unsigned short port)
{
    m_scanTimeoutMs = timeoutMs;
    m_scanPort = port;
}

int CInterfaceOstraPlugin::scanInterfaces()
{
    if (!m_scanLock.tryLock())
        return -1;
    m_detectionThread = std::make_unique<COstraDeviceDetectionThread>(
        m_dedicatedAddresses, true, m_scanTimeoutMs, m_scanPort);
    connect(m_detectionThread.get(), &QThread::finished, this,
            &CInterfaceOstraPlugin::deviceDetectionThreadFinished);
    m_detectionThread->start(QThread::InheritPriority);
    return 0;
}

void CInterfaceOstraPlugin::deviceDetectionThreadFinished()
{
    if (!m_detectionThread)
        return;
    m_detectionThread->wait();
    const QList<COstraDetectedIf> found = m_detectionThread->ostradetectedIf();
    QList<CCanInterface *> list;
    CCommonInfo info;
    for (const COstraDetectedIf &box : found) {
        auto *ifc = new CInterfaceOstra;
        const CCommonInfo boxInfo = box.commonInfo();
        const CConfigParamOstra param = box.configParamOstra();
        info.setUniqueName(boxInfo.uniqueName());
        info.setPluginName(pluginName());
        info.setConnectionState(boxInfo.connectionState());
        info.setDescription(boxInfo.description());
        info.setInterfaceId(param.macAddressString(QLatin1Char(':')));
        info.setPort(param.buildPortId());
        info.setType(ifc->type());
        info.setScanable(true);
        ifc->setCommonInfo(info);
        ifc->setConfigParam(param);
        list.append(ifc);
    }
    m_detectionThread.reset();
    m_scanLock.unlock();
    emit interfaceScanFinished(pluginId(), list);
}

} // namespace quorvel::Carnit

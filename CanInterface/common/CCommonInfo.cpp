// The interface description, its port strings and its shared settings keys.
#include "CCommonInfo.h"

#include <QSettings>
#include <QStringList>

namespace quorvel::Carnit {

namespace {
const QString kIpPrefix = QStringLiteral("IP=");
const QString kComPrefix = QStringLiteral("COM=");
const char *const kProtocolTexts[] = {"TCP", "UDP", "NA"};
} // namespace

QString canInterfacesGroup(const QString &group)
{
    return group.isNull() ? QStringLiteral("CanInterfaces") : group;
}

CCommonInfo::CCommonInfo() = default;
CCommonInfo::CCommonInfo(const CCommonInfo &other) = default;
CCommonInfo &CCommonInfo::operator=(const CCommonInfo &other) = default;
CCommonInfo::~CCommonInfo() = default;

bool CCommonInfo::operator==(const CCommonInfo &o) const
{
    return m_pluginName == o.m_pluginName && m_description == o.m_description
        && m_uniqueName == o.m_uniqueName && m_connectionState == o.m_connectionState
        && m_interfaceId == o.m_interfaceId && m_firmwareVersion == o.m_firmwareVersion
        && m_port == o.m_port && m_type == o.m_type && m_scanable == o.m_scanable;
}

bool CCommonInfo::isIpPort() const
{
    return m_port.startsWith(kIpPrefix, Qt::CaseSensitive);
}

bool CCommonInfo::isComPort() const
{
    return m_port.startsWith(kComPrefix, Qt::CaseSensitive);
}

bool CCommonInfo::splitIpPort(QStringList &parts) const
{
    if (!isIpPort())
        return false;
    parts = m_port.mid(kIpPrefix.size()).split(QLatin1Char(':'), Qt::KeepEmptyParts);
    return parts.size() == 3;
}

bool CCommonInfo::ipAddress(QString &address, QString &port) const
{
    QStringList parts;
    if (!splitIpPort(parts))
        return false;
    address = parts.at(0);
    port = parts.at(1);
    return true;
}

bool CCommonInfo::ipAddress(QString &address, QString &port, EProtocolType &protocol) const
{
    QStringList parts;
    if (!splitIpPort(parts))
        return false;
    address = parts.at(0);
    port = parts.at(1);
    protocolStrToEnum(parts.at(2), protocol);
    return true;
}

bool CCommonInfo::comPort(QString &portName) const
{
    if (!isComPort())
        return false;
    portName = m_port.mid(kComPrefix.size());
    return true;
}

QString CCommonInfo::buildIpPortStr(const QString &address, unsigned short port,
                                    EProtocolType protocol)
{
    QString protocolText;
    protocolEnumToStr(protocol, protocolText);
    return QStringLiteral("%1%2:%3:%4").arg(kIpPrefix, address, QString::number(port),
                                            protocolText);
}

QString CCommonInfo::buildComPortStr(const QString &portName)
{
    return QStringLiteral("%1%2").arg(kComPrefix, portName);
}

bool CCommonInfo::protocolEnumToStr(EProtocolType protocol, QString &text)
{
    if (protocol > NA) {
        text = QStringLiteral("Invalid");
        return false;
    }
    text = QString::fromLatin1(kProtocolTexts[protocol]);
    return true;
}

bool CCommonInfo::protocolStrToEnum(const QString &text, EProtocolType &protocol)
{
    protocol = Invalid;
    for (quint32 i = TCP; i <= NA; ++i) {
        if (text == QLatin1String(kProtocolTexts[i])) {
            protocol = EProtocolType(i);
            return true;
        }
    }
    return false;
}

int CCommonInfo::saveSettings(QSettings &settings) const
{
    settings.setValue(QStringLiteral("PluginName"), m_pluginName);
    settings.setValue(QStringLiteral("Description"), m_description);
    settings.setValue(QStringLiteral("InterfaceId"), m_interfaceId);
    settings.setValue(QStringLiteral("FirmwareVersion"), m_firmwareVersion);
    settings.setValue(QStringLiteral("PortId"), m_port);
    settings.setValue(QStringLiteral("Scanable"), m_scanable);
    settings.setValue(QStringLiteral("InterfaceType"), m_type);
    return 0;
}

int CCommonInfo::loadSettings(QSettings &settings)
{
    m_description = settings.value(QStringLiteral("Description"), m_description).toString();
    m_interfaceId = settings.value(QStringLiteral("InterfaceId"), m_interfaceId).toString();
    m_firmwareVersion =
        settings.value(QStringLiteral("FirmwareVersion"), m_firmwareVersion).toString();
    m_port = settings.value(QStringLiteral("PortId"), m_port).toString();
    m_scanable = settings.value(QStringLiteral("Scanable"), m_scanable).toBool();
    m_type = settings.value(QStringLiteral("InterfaceType"), m_type).toString();
    return 0;
}

} // namespace quorvel::Carnit

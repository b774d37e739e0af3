#include "CRemoteInterface.h"

#include <QStringList>

namespace quorvel::RemLib {

namespace {
const QString kIpPrefix = QStringLiteral("IP=");
const QString kComPrefix = QStringLiteral("COM=");
// Protocol texts indexed by RemoteInterfaceProtocolType.
const char *const kProtocolTexts[] = { "TCP", "UDP", "NA" };
constexpr int kProtocolCount = 3;
} // namespace

QString CRemoteInterface::buildIpPortStr(const QString &address, quint16 port,
                                         RemoteInterfaceProtocolType protocol)
{
    QString text;
    protocolEnumToStr(protocol, text);
    return QStringLiteral("%1%2:%3:%4").arg(kIpPrefix, address, QString::number(port), text);
}

QString CRemoteInterface::buildComPortStr(const QString &port)
{
    return QStringLiteral("%1%2").arg(kComPrefix, port);
}

bool CRemoteInterface::protocolEnumToStr(RemoteInterfaceProtocolType protocol, QString &text)
{
    if (protocol < 0 || protocol >= kProtocolCount) {
        text = QStringLiteral("Invalid");
        return false;
    }
    text = QLatin1String(kProtocolTexts[protocol]);
    return true;
}

bool CRemoteInterface::protocolStrToEnum(const QString &text,
                                         RemoteInterfaceProtocolType &protocol)
{
    protocol = RIPT_Invalid;
    for (int i = 0; i < kProtocolCount; ++i) {
        if (text == QLatin1String(kProtocolTexts[i])) {
            protocol = RemoteInterfaceProtocolType(i);
            return true;
        }
    }
    return false;
}

bool CRemoteInterface::comPort(QString &port) const
{
    if (!portId.startsWith(kComPrefix))
        return false;
    port = portId.mid(kComPrefix.size());
    return true;
}

QStringList CRemoteInterface::ipParts() const
{
    if (!portId.startsWith(kIpPrefix))
        return {};
    return portId.mid(kIpPrefix.size()).split(QLatin1Char(':'), Qt::KeepEmptyParts);
}

bool CRemoteInterface::ipAddress(QString &address, QString &port) const
{
    const QStringList parts = ipParts();
    if (parts.size() != 3)
        return false;
    address = parts.at(0);
    port = parts.at(1);
    return true;
}

bool CRemoteInterface::ipAddress(QString &address, QString &port,
                                 RemoteInterfaceProtocolType &protocol) const
{
    const QStringList parts = ipParts();
    if (parts.size() != 3)
        return false;
    address = parts.at(0);
    port = parts.at(1);
    protocolStrToEnum(parts.at(2), protocol);
    return true;
}

bool CRemoteInterface::operator==(const CRemoteInterface &other) const
{
    return description == other.description && name == other.name && state == other.state
        && interfaceId == other.interfaceId && firmwareVersion == other.firmwareVersion
        && portId == other.portId && type == other.type && scannable == other.scannable;
}

} // namespace quorvel::RemLib

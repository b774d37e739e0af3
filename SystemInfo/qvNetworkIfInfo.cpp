// The network-interface block.
#include "qvNetworkIfInfo.h"

#include <QNetworkInterface>

namespace quorvel::SystemInfo::NetworkInfo {

const QString sNewLine = QStringLiteral("\n");

QString separatorNetIf()
{
    return QString(55, QLatin1Char('_')) + sNewLine;
}

QString ifUserFriendlyName(const QNetworkInterface &netIf)
{
    return netIf.name();
}

QString allInfos()
{
    QString info = QStringLiteral("Network Interfaces Info") + sNewLine;
    for (const QNetworkInterface &netIf : QNetworkInterface::allInterfaces()) {
        info += separatorNetIf();
        info += ifUserFriendlyName(netIf) + sNewLine;
        if (netIf.flags() & QNetworkInterface::IsLoopBack)
            info += QStringLiteral("Loopback interface") + sNewLine;
        // Linux gives interfaces without a hardware address (loopback) all zeros: that is none.
        QString hardware = netIf.hardwareAddress();
        if (QString(hardware).remove(QLatin1Char(':')).remove(QLatin1Char('0')).isEmpty())
            hardware.clear();
        info += QStringLiteral("%1: %2").arg(QStringLiteral("Hardware address"), hardware) + sNewLine;
        info += QStringLiteral("Status: ")
            + ((netIf.flags() & QNetworkInterface::IsUp) ? QStringLiteral("Up") : QStringLiteral("Down"))
            + sNewLine;
        info += QStringLiteral("Addresses: IP , netmask , broadcast") + sNewLine;
        const QList<QNetworkAddressEntry> entries = netIf.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            auto text = [](const QHostAddress &a) { return a.isNull() ? QString() : a.toString(); };
            info += text(entry.ip()) + QStringLiteral(" , ") + text(entry.netmask()) + QStringLiteral(" , ")
                + text(entry.broadcast()) + sNewLine;
        }
        if (entries.isEmpty())
            info += QStringLiteral("<no address>") + sNewLine;
    }
    return info;
}

} // namespace quorvel::SystemInfo::NetworkInfo

// Network adapters and the adapter table.
#include "CNetworkInterface.h"

#include "LinuxNetSysfs.h"

#include <QAbstractSocket>
#include <QHostAddress>

namespace quorvel::CoreLib::Network {

CNetworkInterface::CNetworkInterface(const QNetworkInterface &networkInterface)
    : m_interface(networkInterface)
{
    fillAdditionalMembers();
}

void CNetworkInterface::fillAdditionalMembers()
{
    m_description = descriptionForName(m_interface.name());
}

QString CNetworkInterface::descriptionForName(const QString &interfaceName)
{
    return LinuxNetSysfs::displayName(interfaceName);
}

QList<CNetworkInterface> CNetworkInterface::allAdapters()
{
    QList<CNetworkInterface> adapters;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : all)
        adapters.append(CNetworkInterface(networkInterface));
    return adapters;
}

QList<QStringList> CNetworkInterface::getNetworkIfInfos(bool onlyUp, bool onlyIPv4, bool noLoopback)
{
    QList<SIfRecord> records;
    const QList<CNetworkInterface> adapters = allAdapters();
    for (const CNetworkInterface &adapter : adapters) {
        records.append({ adapter.m_description, adapter.m_interface.name(),
                         adapter.m_interface.flags(), adapter.m_interface.addressEntries() });
    }
    return networkIfInfoRows(records, onlyUp, onlyIPv4, noLoopback);
}

QList<QStringList> CNetworkInterface::networkIfInfoRows(const QList<SIfRecord> &adapters,
                                                        bool onlyUp, bool onlyIPv4, bool noLoopback)
{
    QList<QStringList> rows;
    for (const SIfRecord &adapter : adapters) {
        if (noLoopback && adapter.flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (onlyUp && !adapter.flags.testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry &entry : adapter.addresses) {
            if (onlyIPv4 && entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            rows.append({ adapter.description, adapter.name, entry.ip().toString(),
                          entry.netmask().toString() });
        }
    }
    return rows;
}

void CNetworkInterface::setSysfsRoot(const QString &root)
{
    LinuxNetSysfs::setRoot(root);
}

} // namespace quorvel::CoreLib::Network

#pragma once

// The computer's network adapters with their display names, and the adapter table of the
// OCA interface tab.

#include "strund_global.h"

#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>

namespace quorvel::CoreLib::Network {

enum ENetworkIfType : qint32 {
    IfTypeUnknown = 0,
    IfTypeEthernet,
    IfTypeWiFi,
    IfTypeLoopback,
    IfTypeVirtual,
};

class STRUND_EXPORT CNetworkInterface
{
public:
    // One adapter as the table builder reads it.
    struct SIfRecord
    {
        QString description;
        QString name;
        QNetworkInterface::InterfaceFlags flags;
        QList<QNetworkAddressEntry> addresses;
    };

    // Copies the interface and fills the description.
    explicit CNetworkInterface(const QNetworkInterface &networkInterface);

    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    ENetworkIfType ifType() const { return m_ifType; }
    void setIfType(ENetworkIfType type) { m_ifType = type; }
    const QNetworkInterface &networkInterface() const { return m_interface; }

    // The display name of the adapter: "Ethernet" or "Wi-Fi" for a physical one, empty for
    // a virtual one.
    void fillAdditionalMembers();

    // One entry per interface the toolkit reports, in its order.
    static QList<CNetworkInterface> allAdapters();
    // Rows of (description, name, address, netmask), one per address of every kept adapter.
    static QList<QStringList> getNetworkIfInfos(bool onlyUp, bool onlyIPv4, bool noLoopback);
    // The same table built from given adapter records.
    static QList<QStringList> networkIfInfoRows(const QList<SIfRecord> &adapters, bool onlyUp,
                                                bool onlyIPv4, bool noLoopback);
    // The description of the adapter of that name (what fillAdditionalMembers sets).
    static QString descriptionForName(const QString &interfaceName);
    // For tests: the folder read as sysfs instead of "/sys" (empty restores it).
    static void setSysfsRoot(const QString &root);

private:
    QNetworkInterface m_interface;
    ENetworkIfType m_ifType = IfTypeUnknown;
    QString m_description;
};

} // namespace quorvel::CoreLib::Network

#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Announces one simulated amplifier by DNS-SD under a host name of its own, through two
// avahi-publish children: the host's address record and the OCA service with its TXT records.
// (The stack's own registration gives every amplifier the mDNS daemon host's address.)
class AmpAnnouncer
{
public:
    AmpAnnouncer(const QString &host, const QString &address, const QString &serviceName,
                 quint16 port, const QStringList &txtRecords);
    ~AmpAnnouncer();
    AmpAnnouncer(const AmpAnnouncer &) = delete;
    AmpAnnouncer &operator=(const AmpAnnouncer &) = delete;

    // Starts both children (again); false when one could not be started.
    bool start();
    // Stops the children: the service and the address go away.
    void stop();

private:
    QString m_host;
    QString m_address;
    QString m_serviceName;
    quint16 m_port;
    QStringList m_txtRecords;
    pid_t m_addressPid = -1;
    pid_t m_servicePid = -1;
};

#pragma once

#include <QStringList>

#include <cstdint>
#include <memory>

// A peer announcing one "_oca._tcp" service through an entry group of its own client of the
// mDNS daemon, whose TXT record it can change in place (the service stays announced meanwhile,
// as a device's does when its TXT record changes).
class DnssdGroupPublisher
{
public:
    DnssdGroupPublisher();
    ~DnssdGroupPublisher();
    DnssdGroupPublisher(const DnssdGroupPublisher &) = delete;
    DnssdGroupPublisher &operator=(const DnssdGroupPublisher &) = delete;

    // True once the daemon established the service (at most timeoutMs).
    bool start(const QString &name, std::uint16_t port, const QStringList &txt,
               int timeoutMs = 5000);
    // Replaces the TXT record; true when the daemon took it.
    bool updateTxt(const QStringList &txt);
    void stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

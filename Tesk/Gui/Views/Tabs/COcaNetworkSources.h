#pragma once

// COcaNetworkSources: where the OCA network page reads what it shows: the DNS-SD daemon's
// version and the computer's network adapters that are up (IPv4, no loopback). By default the
// system's own; a host (or a test) may hand in others.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

struct COcaNetworkSources
{
    // (error code, version text to append to); error 0 when the daemon answered.
    using DaemonVersion = std::function<void(int &error, QString &version)>;
    // One entry per address: display name, interface name, address, network mask.
    using AdapterRows = std::function<QList<QStringList>()>;

    // The system's daemon query and adapter list.
    static COcaNetworkSources system();

    DaemonVersion daemonVersion;
    AdapterRows adapterRows;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs

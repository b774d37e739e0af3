#pragma once
// Network helpers of the tool's namespace suites.

#include <QString>

namespace ToolTest {

// Established TCP connections whose local end is port on this host (IPv4, /proc/net/tcp):
// the sessions a simulated amplifier listening there holds.
int establishedAtPort(quint16 port);

// Why a namespace suite cannot run here, or empty inside scripts/in-dnssd-ns.sh.
QString outsideDnssdNamespace();

} // namespace ToolTest

#pragma once
// Network helpers of the tool's namespace suites.

#include <QString>
#include <QStringList>

namespace ToolTest {

// Established TCP connections whose local end is port on this host (IPv4, /proc/net/tcp):
// the sessions a simulated amplifier listening there holds.
int establishedAtPort(quint16 port);

// Why a namespace suite cannot run here, or empty inside scripts/in-dnssd-ns.sh.
QString outsideDnssdNamespace();
// Why a namespace suite with simulated amplifiers cannot run: "skip: ..." outside the
// namespace, "fail: ..." without oca-test-device beside the suite; empty when it can.
QString namespaceSuiteBlocker();
// Puts address/prefix on the namespace's interface tesk0 (idempotent).
bool addAddress(const QString &cidr);
// oca-test-device's arguments for one Tovan amplifier announced at its own address.
QStringList announcedAmpArguments(const QString &remId, const QString &address,
                                  const QString &host, const QString &firmware,
                                  const QString &serialBase);

} // namespace ToolTest

#pragma once

// Moves a test process into a network namespace of its own, for tests that add
// interfaces or bind well-known ports. Call before QCoreApplication starts threads.

#include <QString>
#include <QStringList>

namespace TestNetNamespace {

// Unshares the network namespace and brings loopback up. On failure (not root, no
// namespace support) returns false and says why in *reason; the test should QSKIP.
bool enter(QString *reason);

// True once enter() succeeded in this process.
bool isPrivate();

// Runs "ip <args>" (iproute2) with a bounded wait; only allowed inside the private
// namespace. Returns false with the command's output in *error on failure.
bool ip(const QStringList &args, QString *error = nullptr);

} // namespace TestNetNamespace

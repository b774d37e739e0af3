#pragma once

// Address choice for TFTP: subnet membership and the local address facing a peer.

#include "strund_global.h"

#include <QHostAddress>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

// True when address lies in the subnet of subnetAddress and netmask. All three must be
// of the same protocol (IPv4 or IPv6); any mix, or another protocol, gives false.
STRUND_EXPORT bool isAddrInSubnet(const QHostAddress &address, const QHostAddress &subnetAddress,
                                  const QHostAddress &netmask);

// The first interface address entry (in the platform's order, down and loopback
// interfaces included) whose subnet holds peer is written to *bindAddress; true then.
// False with *bindAddress untouched when none matches.
STRUND_EXPORT bool findBindAddress(const QHostAddress &peer, QHostAddress *bindAddress);

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel

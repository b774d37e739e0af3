#pragma once

// The server's check-timer period and transfer time-out. Tests may scale them down so
// that give-up paths run in seconds; the product keeps the defaults.

#include "strund_global.h"

namespace quorvel {
namespace CoreLib {
namespace TFTP {
namespace TftpServerTiming {

constexpr int kCheckIntervalMs = 1000;
constexpr int kTransferTimeoutMs = 5000;

int checkIntervalMs();
int transferTimeoutMs();

// Test hook: replaces both values for servers started afterwards (the time-out is read
// at every tick). Values <= 0 restore the defaults.
STRUND_EXPORT void setForTest(int checkIntervalMs, int transferTimeoutMs);

} // namespace TftpServerTiming
} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel

// Check-timer period and time-out of the TFTP server, with the test hook.
#include "TftpServerTiming.h"

#include <atomic>

namespace quorvel {
namespace CoreLib {
namespace TFTP {
namespace TftpServerTiming {

namespace {
std::atomic<int> s_checkIntervalMs { kCheckIntervalMs };
std::atomic<int> s_transferTimeoutMs { kTransferTimeoutMs };
} // namespace

int checkIntervalMs()
{
    return s_checkIntervalMs.load();
}

int transferTimeoutMs()
{
    return s_transferTimeoutMs.load();
}

void setForTest(int checkInterval, int transferTimeout)
{
    s_checkIntervalMs = checkInterval > 0 ? checkInterval : kCheckIntervalMs;
    s_transferTimeoutMs = transferTimeout > 0 ? transferTimeout : kTransferTimeoutMs;
}

} // namespace TftpServerTiming
} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel

// The device record's state table: names and time-outs.
#include "CZemoUpdateDevice.h"

#include <algorithm>
#include <iterator>

namespace quorvel::TovanUpdate {

namespace {

struct StateRow
{
    int state;
    const char *name;
    qint64 timeoutMs; // 0: none
};

constexpr StateRow States[] = {
    { CZemoUpdateDevice::Idle, "Idle", 0 },
    { CZemoUpdateDevice::GetEthLinkState1, "GetEthLinkState1", 180000 },
    { CZemoUpdateDevice::GetEthLinkState2, "GetEthLinkState2", 180000 },
    { CZemoUpdateDevice::SetTftpServerAddr, "SetTftpServerAddr", 180000 },
    { CZemoUpdateDevice::OcaInitPackageTransfer, "OcaInitPackageTransfer", 300000 },
    { CZemoUpdateDevice::WaitForUImageInitRamFs, "WaitForUImageInitRamFs", 180000 },
    { CZemoUpdateDevice::UImageInitRamFsTransferInProgress, "UImageInitRamFsTransferInProgress",
      300000 },
    { CZemoUpdateDevice::WaitForUImage, "WaitForUImage", 300000 },
    { CZemoUpdateDevice::UImageTransferInProgress, "UImageTransferInProgress", 300000 },
    { CZemoUpdateDevice::WaitForReInitUpdate, "WaitForReInitUpdate", 300000 },
    { CZemoUpdateDevice::ReInitUpdateTransferInProgress, "ReInitUpdateTransferInProgress", 480000 },
    { CZemoUpdateDevice::WaitOcaReconnect, "WaitOcaReconnect", 300000 },
    { CZemoUpdateDevice::RestoreRemId, "RestoreRemId", 180000 },
    { CZemoUpdateDevice::WaitOcaConnectedWithRestoredRemId, "WaitOcaConnectedWithRestoredRemId",
      90000 },
    { CZemoUpdateDevice::UpdateFinishedSuccessful, "UpdateFinishedSuccessful", 0 },
};

const StateRow *row(int state)
{
    const auto found = std::find_if(std::begin(States), std::end(States),
                                    [state](const StateRow &r) { return r.state == state; });
    return found == std::end(States) ? nullptr : found;
}

} // namespace

QString CZemoUpdateDevice::stateName(int state)
{
    const StateRow *found = row(state);
    return found != nullptr ? QString::fromLatin1(found->name)
                            : QStringLiteral("%1 = unknown state").arg(state);
}

bool CZemoUpdateDevice::stateTimeoutMs(int state, qint64 *timeoutMs)
{
    const StateRow *found = row(state);
    if (found == nullptr || found->timeoutMs == 0) {
        return false;
    }
    *timeoutMs = found->timeoutMs;
    return true;
}

bool CZemoUpdateDevice::isKnownState(int state)
{
    return row(state) != nullptr;
}

} // namespace quorvel::TovanUpdate

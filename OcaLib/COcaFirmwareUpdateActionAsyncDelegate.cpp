#include "COcaFirmwareUpdateActionAsyncDelegate.h"

#include "COcaFirmwareTransfer.h"

namespace quorvel::RemLib::OcaLib {

COcaFirmwareUpdateActionAsyncDelegate::COcaFirmwareUpdateActionAsyncDelegate(
    COcaFirmwareTransferEvents &events)
    : m_events(events)
{ }

void COcaFirmwareUpdateActionAsyncDelegate::CommandCallback(unsigned int handle, void *)
{
    m_events.commandReplied(handle);
}

} // namespace quorvel::RemLib::OcaLib

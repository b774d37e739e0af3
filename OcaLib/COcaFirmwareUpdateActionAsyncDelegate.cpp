#include "COcaFirmwareUpdateActionAsyncDelegate.h"

#include "COcaFirmwareUpdate.h"

namespace quorvel::RemLib::OcaLib {

COcaFirmwareUpdateActionAsyncDelegate::COcaFirmwareUpdateActionAsyncDelegate(
    COcaFirmwareUpdate &update)
    : m_update(update)
{ }

void COcaFirmwareUpdateActionAsyncDelegate::CommandCallback(unsigned int handle, void *)
{
    m_update.emitFirmwareUpdateActionCmdFinished(handle);
}

} // namespace quorvel::RemLib::OcaLib

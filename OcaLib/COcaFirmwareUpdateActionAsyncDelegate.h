#pragma once

#include "CAsyncDelegate.h"

namespace quorvel::RemLib::OcaLib {

class COcaFirmwareTransferEvents;

// Completion of a firmware request on the OCA thread: hands the handle to the owner of the
// transfer that began it. Reached only through the trampoline, so no callback runs after its
// destructor.
class COcaFirmwareUpdateActionAsyncDelegate : public Proxy::CAsyncDelegate
{
    Q_OBJECT
public:
    explicit COcaFirmwareUpdateActionAsyncDelegate(COcaFirmwareTransferEvents &events);

    void CommandCallback(unsigned int handle, void *context) override;

private:
    COcaFirmwareTransferEvents &m_events;
};

} // namespace quorvel::RemLib::OcaLib

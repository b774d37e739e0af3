#pragma once

#include "CAsyncDelegate.h"

namespace quorvel::RemLib::OcaLib {

class COcaFirmwareUpdate;

// Completion of a firmware request on the OCA thread: hands the handle to the update that
// began it. Reached only through the trampoline, so no callback runs after its destructor.
class COcaFirmwareUpdateActionAsyncDelegate : public Proxy::CAsyncDelegate
{
    Q_OBJECT
public:
    explicit COcaFirmwareUpdateActionAsyncDelegate(COcaFirmwareUpdate &update);

    void CommandCallback(unsigned int handle, void *context) override;

private:
    COcaFirmwareUpdate &m_update;
};

} // namespace quorvel::RemLib::OcaLib

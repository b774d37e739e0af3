#include "COcaHandlerThreadStart.h"

#include "OcaCommandHandlerController.h"
#include "OcfHostInterface.h"
#include "Ocp1HostInterface.h"

namespace quorvel::RemLib::OcaLib {

COcaHandlerThreadStart::COcaHandlerThreadStart(unsigned int timeout)
    : m_timeout(timeout)
{ }

COcaHandlerThreadStart::~COcaHandlerThreadStart() = default;

void COcaHandlerThreadStart::OnThreadExecute()
{
    while (m_run.load()) {
        OcfHostInterface::GetInstance()->Run();
        Ocp1HostInterface::GetInstance()->Run();
        OcaCommandHandlerController::GetInstance()->RunWithTimeout(m_timeout);
    }
}

const char *COcaHandlerThreadStart::GetThreadName() const
{
    return "OCA handler";
}

void COcaHandlerThreadStart::StopRunning()
{
    m_run.store(false);
}

} // namespace quorvel::RemLib::OcaLib

#include "COcaDeviceTimeManager.h"

namespace quorvel::RemLib::OcaLib {

COcaDeviceTimeManager *COcaDeviceTimeManager::m_pSingleton = nullptr;

COcaDeviceTimeManager::COcaDeviceTimeManager() = default;

COcaDeviceTimeManager::~COcaDeviceTimeManager() = default;

COcaDeviceTimeManager *COcaDeviceTimeManager::GetInstance()
{
    if (!m_pSingleton) {
        m_pSingleton = new COcaDeviceTimeManager;
    }
    return m_pSingleton;
}

void COcaDeviceTimeManager::FreeInstance()
{
    delete m_pSingleton;
    m_pSingleton = nullptr;
}

OcaStatus COcaDeviceTimeManager::GetDeviceTimeValue(std::uint64_t &) const
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaDeviceTimeManager::SetDeviceTimeValue(std::uint64_t)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

} // namespace quorvel::RemLib::OcaLib

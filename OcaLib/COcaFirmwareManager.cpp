#include "COcaFirmwareManager.h"

namespace quorvel::RemLib::OcaLib {

COcaFirmwareManager *COcaFirmwareManager::m_pSingleton = nullptr;

COcaFirmwareManager::COcaFirmwareManager() = default;

COcaFirmwareManager::~COcaFirmwareManager() = default;

COcaFirmwareManager *COcaFirmwareManager::GetInstance()
{
    if (!m_pSingleton) {
        m_pSingleton = new COcaFirmwareManager;
    }
    return m_pSingleton;
}

void COcaFirmwareManager::FreeInstance()
{
    delete m_pSingleton;
    m_pSingleton = nullptr;
}

OcaStatus COcaFirmwareManager::GetComponentVersions(OcaList<OcaVersion> &) const
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaFirmwareManager::StartUpdateProcess()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaFirmwareManager::BeginActiveImageUpdate(OcaComponent)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaFirmwareManager::AddImageData(std::uint32_t, OcaBlob const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaFirmwareManager::VerifyImage(OcaBlob const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaFirmwareManager::EndActiveImageUpdate()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaFirmwareManager::BeginPassiveComponentUpdate(OcaComponent, OcaNetworkAddress const &,
                                                           OcaString const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaFirmwareManager::EndUpdateProcess()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

} // namespace quorvel::RemLib::OcaLib

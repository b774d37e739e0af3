#include "COcaAppFirmwareManager.h"

namespace quorvel::TovanUpdate {

COcaAppFirmwareManager *COcaAppFirmwareManager::m_pSingleton = nullptr;

COcaAppFirmwareManager *COcaAppFirmwareManager::GetInstance()
{
    if (m_pSingleton == nullptr) {
        m_pSingleton = new COcaAppFirmwareManager;
    }
    return m_pSingleton;
}

void COcaAppFirmwareManager::FreeInstance()
{
    delete m_pSingleton;
    m_pSingleton = nullptr;
}

OcaStatus COcaAppFirmwareManager::GetComponentVersions(OcaList<OcaVersion> &) const
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaAppFirmwareManager::StartUpdateProcess()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaAppFirmwareManager::BeginActiveImageUpdate(OcaComponent)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaAppFirmwareManager::AddImageData(std::uint32_t, OcaBlob const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaAppFirmwareManager::VerifyImage(OcaBlob const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaAppFirmwareManager::EndActiveImageUpdate()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaAppFirmwareManager::BeginPassiveComponentUpdate(OcaComponent,
                                                              OcaNetworkAddress const &,
                                                              OcaString const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus COcaAppFirmwareManager::EndUpdateProcess()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

} // namespace quorvel::TovanUpdate

#pragma once

#include "OcaFirmwareManager.h"

namespace quorvel::RemLib::OcaLib {

// The local node's firmware manager: the controller takes no firmware updates.
class COcaFirmwareManager : public OcaFirmwareManager
{
public:
    static COcaFirmwareManager *GetInstance();
    static void FreeInstance();

    OcaStatus GetComponentVersions(OcaList<OcaVersion> &componentVersions) const override;
    OcaStatus StartUpdateProcess() override;
    OcaStatus BeginActiveImageUpdate(OcaComponent component) override;
    OcaStatus AddImageData(std::uint32_t id, OcaBlob const &imageData) override;
    OcaStatus VerifyImage(OcaBlob const &verifyData) override;
    OcaStatus EndActiveImageUpdate() override;
    OcaStatus BeginPassiveComponentUpdate(OcaComponent component,
                                          OcaNetworkAddress const &serverAddress,
                                          OcaString const &updateFileName) override;
    OcaStatus EndUpdateProcess() override;

private:
    COcaFirmwareManager();
    ~COcaFirmwareManager() override;

    static COcaFirmwareManager *m_pSingleton;
};

} // namespace quorvel::RemLib::OcaLib

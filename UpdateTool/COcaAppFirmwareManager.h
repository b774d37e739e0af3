#pragma once

#include "OcaFirmwareManager.h"

namespace quorvel::TovanUpdate {

// The tool's own firmware manager: the tool takes no firmware, every update operation
// answers "not implemented". A process-wide singleton.
class COcaAppFirmwareManager : public OcaFirmwareManager
{
public:
    static COcaAppFirmwareManager *GetInstance();
    static void FreeInstance();
    // For tests: whether the singleton exists.
    static bool HasInstance() { return m_pSingleton != nullptr; }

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
    COcaAppFirmwareManager() = default;
    ~COcaAppFirmwareManager() override = default;

    static COcaAppFirmwareManager *m_pSingleton;
};

} // namespace quorvel::TovanUpdate

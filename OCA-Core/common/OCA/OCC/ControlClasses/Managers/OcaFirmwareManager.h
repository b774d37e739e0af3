#pragma once

#include "OcaComponent.h"
#include "OcaList.h"
#include "OcaManager.h"
#include "OcaNetworkAddress.h"
#include "OcaVersion.h"

// The OCA face of the device's firmware: component versions and the update sequence, all left
// to a subclass. Its operations run without the object mutex; a subclass guards its own state.
class ASTREL_EXPORT OcaFirmwareManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 3 } };
    static constexpr unsigned int OBJECT_NUMBER = 3;

    OcaFirmwareManager();
    ~OcaFirmwareManager() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetComponentVersions(OcaList<OcaVersion> &componentVersions) const = 0;
    virtual OcaStatus StartUpdateProcess() = 0;
    virtual OcaStatus BeginActiveImageUpdate(OcaComponent component) = 0;
    virtual OcaStatus AddImageData(std::uint32_t id, OcaBlob const &imageData) = 0;
    virtual OcaStatus VerifyImage(OcaBlob const &verifyData) = 0;
    virtual OcaStatus EndActiveImageUpdate() = 0;
    virtual OcaStatus BeginPassiveComponentUpdate(OcaComponent component,
                                                  OcaNetworkAddress const &serverAddress,
                                                  OcaString const &updateFileName) = 0;
    virtual OcaStatus EndUpdateProcess() = 0;

    static OcaPropertyDescriptor const &GetComponentVersionsPropertyDescriptor();

protected:
    // Reports the versions; stores and compares nothing. The caller holds no object mutex.
    void ComponentVersionsChanged(OcaList<OcaVersion> const &componentVersions,
                                  OcaPropertyChangeType changeType);
};

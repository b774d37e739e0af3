#pragma once

#include "OcaAgent.h"

// The maker's stored amplifier presets. Every action ends in a Do hook, called under the
// object mutex, that the device software supplies; its status is the method's.
class ASTREL_EXPORT CqvOcaAmpPreset : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 32771 } };

    CqvOcaAmpPreset(unsigned int objectNumber, bool lockable, OcaString const &role);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus DoAmpPresetBackupAndLoad(unsigned char first, unsigned char second) = 0;
    virtual OcaStatus DoAmpPresetClear(unsigned char preset) = 0;
    virtual OcaStatus DoAmpPresetLoad(unsigned char preset) = 0;
    virtual OcaStatus DoAmpPresetSave(unsigned char preset) = 0;
    virtual OcaStatus DoAmpPresetReadCurrentNumber() = 0;

    OcaStatus AmpPresetBackupAndLoad(unsigned char first, unsigned char second);
    OcaStatus AmpPresetClear(unsigned char preset);
    OcaStatus AmpPresetLoad(unsigned char preset);
    OcaStatus AmpPresetSave(unsigned char preset);
    // Only the status comes back.
    OcaStatus AmpPresetReadCurrentNumber();
};

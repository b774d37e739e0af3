#pragma once

#include "OcaManager.h"

#include <cstdint>

// The device's headroom, behind a subclass's hooks; stores nothing.
class ASTREL_EXPORT OcaAudioProcessingManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 9 } };
    static constexpr unsigned int OBJECT_NUMBER = 9;

    OcaAudioProcessingManager();
    ~OcaAudioProcessingManager() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetHeadroom(float &value) const;
    virtual OcaStatus SetHeadroom(float value);
    virtual OcaStatus GetHeadroomValue(float &value) const = 0;
    virtual OcaStatus SetHeadroomValue(float value) = 0;

    static OcaPropertyDescriptor const &GetHeadroomPropertyDescriptor();
};

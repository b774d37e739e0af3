#pragma once

#include "OcaBasicActuator.h"
#include "OcaSettingPatterns.h"

// One on/off setting; the apply operation is the device's.
class ASTREL_EXPORT OcaBooleanActuator : public OcaSettingPatterns<OcaBasicActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 1, 1, 1 } };

    OcaBooleanActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    OCA_DECLARE_HOOKED_SETTING(Setting, bool, bool)

private:
    bool m_setting = false;
};

#pragma once

#include "OcaAgent.h"
#include "OcaSettingPatterns.h"

// The maker's alarm level of the device. The device software supplies SetAlarmLevelValue.
class ASTREL_EXPORT CqvOcaAlarmLevel : public OcaSettingPatterns<OcaAgent>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 32769 } };

    CqvOcaAlarmLevel(unsigned int objectNumber, bool lockable, OcaString const &role,
                     bool alarmLevel);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetAlarmLevelValue(bool &alarmLevel) const;
    virtual OcaStatus SetAlarmLevelValue(bool alarmLevel) = 0;

    OcaStatus GetAlarmLevel(bool &alarmLevel) const;
    OcaStatus SetAlarmLevel(bool alarmLevel);

    // Described as a uint8 without a setter, as the maker's controllers expect.
    static OcaPropertyDescriptor const &GetAlarmLevelPropertyDescriptor();

private:
    bool m_alarmLevel;
};

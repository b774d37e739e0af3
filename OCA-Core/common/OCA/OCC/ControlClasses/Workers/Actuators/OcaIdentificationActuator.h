#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// An on/off flag that makes the device identify itself; starts off.
class ASTREL_EXPORT OcaIdentificationActuator : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 21 } };

    OcaIdentificationActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                              OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetActiveValue(bool &active) const;
    virtual OcaStatus SetActiveValue(bool active) = 0;

    OcaStatus GetActive(bool &active) const;
    OcaStatus SetActive(bool active);

    static OcaPropertyDescriptor const &GetActivePropertyDescriptor();

private:
    bool m_active = false;
};

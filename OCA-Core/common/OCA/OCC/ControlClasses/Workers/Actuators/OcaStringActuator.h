#pragma once

#include "OcaBasicActuator.h"
#include "OcaSettingPatterns.h"

// A text setting of at most max length code points; the apply operation is the device's.
class ASTREL_EXPORT OcaStringActuator : public OcaSettingPatterns<OcaBasicActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 1, 1, 12 } };

    OcaStringActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                      OcaList<OcaPort> const &ports, unsigned short maxLength);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetSettingValue(OcaString &setting) const;
    virtual OcaStatus SetSettingValue(OcaString const &setting) = 0;

    OcaStatus GetSetting(OcaString &setting) const;
    OcaStatus SetSetting(OcaString const &setting);
    OcaStatus GetMaxLen(unsigned short &maxLength) const;

    static OcaPropertyDescriptor const &GetSettingPropertyDescriptor();

private:
    OcaString m_setting;
    unsigned short const m_maxLength;
};

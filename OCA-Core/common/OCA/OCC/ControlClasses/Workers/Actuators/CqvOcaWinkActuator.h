#pragma once

#include "OcaIdentificationActuator.h"

// The maker's identification actuator: a 16-bit wink value besides the active flag. The
// class stores and reports the whole value; callers put a wink mode in its high byte.
class ASTREL_EXPORT CqvOcaWinkActuator : public OcaIdentificationActuator
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 1, 21, 32768 } };

    enum qvWinkMode : unsigned char {
        qvWinkModeNone = 0,
        qvWinkMode1 = 1,
        qvWinkMode2 = 2,
        qvWinkMode3 = 3,
    };

    CqvOcaWinkActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaList<OcaPort> const &ports, unsigned short wink);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;

    virtual OcaStatus GetWinkValue(unsigned short &wink) const;
    virtual OcaStatus SetWinkValue(unsigned short wink) = 0;

    OcaStatus GetWink(unsigned short &wink) const;
    OcaStatus SetWink(unsigned short wink);

    static OcaPropertyDescriptor const &GetWinkPropertyDescriptor();

private:
    unsigned short m_wink;
};

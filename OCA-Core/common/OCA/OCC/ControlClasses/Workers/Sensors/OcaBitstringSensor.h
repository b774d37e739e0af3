#pragma once

#include "OcaBasicSensor.h"
#include "OcaBitstring.h"

// A bit-string reading; the stored number of bits is what GetNrBits reports.
class ASTREL_EXPORT OcaBitstringSensor : public OcaBasicSensor
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 2, 1, 13 } };

    OcaBitstringSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaList<OcaPort> const &ports, unsigned short nrBits);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetBitstringValue(OcaBitstring &bits) const = 0;

    OcaStatus GetNrBits(unsigned short &nrBits) const;
    // 7 for an index at or beyond the delivered bit string's length.
    OcaStatus GetBit(unsigned short index, bool &value) const;
    OcaStatus GetBitstring(OcaBitstring &bits) const;
    // For the device: announces the bit string (5.1) every time.
    void BitstringChanged(OcaBitstring const &bits);

    static OcaPropertyDescriptor const &GetBitstringPropertyDescriptor();

private:
    unsigned short const m_nrBits;
};

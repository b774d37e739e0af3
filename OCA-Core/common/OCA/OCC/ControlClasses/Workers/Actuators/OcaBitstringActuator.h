#pragma once

#include "OcaBasicActuator.h"
#include "OcaBitstring.h"
#include "OcaSettingPatterns.h"

// A string of at most a maximum number of bits, set whole or bit by bit; it starts empty.
// The apply operation is the device's.
class ASTREL_EXPORT OcaBitstringActuator : public OcaSettingPatterns<OcaBasicActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 1, 1, 13 } };

    OcaBitstringActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                         OcaList<OcaPort> const &ports, unsigned short maxNrBits);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetBitstringValue(OcaBitstring &bits) const;
    virtual OcaStatus SetBitstringValue(OcaBitstring const &bits) = 0;

    // The length of the current bit string, not the maximum.
    OcaStatus GetNrBits(unsigned short &nrBits) const;
    // 7 for a bit number at or beyond the current length.
    OcaStatus GetBit(unsigned short bitNr, bool &value) const;
    // Sets the one bit through SetBitstring: the event carries the whole string.
    OcaStatus SetBit(unsigned short bitNr, bool value);
    OcaStatus GetBitstring(OcaBitstring &bits) const;
    // 7 for more bits than the maximum.
    OcaStatus SetBitstring(OcaBitstring const &bits);

    static OcaPropertyDescriptor const &GetBitstringPropertyDescriptor();

private:
    OcaBitstring m_bitstring;
    unsigned short const m_maxNrBits;
};

#pragma once

#include "OcaAgent.h"

// The maker's clearing of stored data. The method index is the clear flag: each method
// hands DoClear, under the object mutex, a 32-bit word of the flag in bits 0 to 15, its
// channel (or first byte) from bit 16 and its value (or second argument, low 12 bits kept)
// from bit 20, combined without masking. The device software supplies DoClear.
class ASTREL_EXPORT CqvOcaClearSettings : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 32770 } };

    CqvOcaClearSettings(unsigned int objectNumber, bool lockable, OcaString const &role);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus DoClear(unsigned int clearWord) = 0;

    OcaStatus ClearAll();
    OcaStatus ClearChannelAll(unsigned char channel);
    OcaStatus ClearEQ(unsigned char channel, unsigned short second);
    OcaStatus ClearInputMonitoring(unsigned short value);
    OcaStatus ClearLoadMonitoring(unsigned char channel);
    OcaStatus ClearSettings();
    OcaStatus ClearLog();
    OcaStatus ClearPresets();
    OcaStatus ClearChannelSome(unsigned char channel);
    OcaStatus ClearEventLog();
    OcaStatus ClearDataLog();
    OcaStatus ClearTarvex(unsigned char first, unsigned char second);
    OcaStatus ClearIdSettings();
    OcaStatus ClearInputGains(unsigned short value);
    OcaStatus ClearFixed();

private:
    struct MethodTable;

    OcaStatus Clear(unsigned short flag, unsigned char first, unsigned short second);
};

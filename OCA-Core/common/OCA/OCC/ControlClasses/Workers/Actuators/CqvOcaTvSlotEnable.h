#pragma once

#include "OcaBlob.h"
#include "OcaSwitch.h"

// The maker's switch that enables one slot of the array processing, with the slot's session
// ID and name. Both are read-only over the network; the device software sets them through
// SetTvSessionId and SetTvSlotName and supplies their hooks and the switch's.
class ASTREL_EXPORT CqvOcaTvSlotEnable : public OcaSwitch
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 1, 4, 32768 } };
    static constexpr unsigned short SESSION_ID_SIZE = 16;
    static constexpr unsigned short MAX_SLOT_NAME_LENGTH = 16;

    // The session ID and name are taken as given, without the setters' length checks.
    CqvOcaTvSlotEnable(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaList<OcaPort> const &ports, unsigned short position,
                       unsigned short maxPosition, OcaList<OcaString> const &positionNames,
                       OcaList<bool> const &positionEnables, OcaBlob const &sessionId,
                       OcaString const &slotName);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetTvSessionIdValue(OcaBlob &sessionId) const;
    virtual OcaStatus SetTvSessionIdValue(OcaBlob const &sessionId) = 0;
    virtual OcaStatus GetTvSlotNameValue(OcaString &slotName) const;
    virtual OcaStatus SetTvSlotNameValue(OcaString const &slotName) = 0;

    OcaStatus GetTvSessionId(OcaBlob &sessionId) const;
    OcaStatus GetTvSlotName(OcaString &slotName) const;
    // 7 unless exactly 16 bytes.
    OcaStatus SetTvSessionId(OcaBlob const &sessionId);
    // 7 for more than 16 code points.
    OcaStatus SetTvSlotName(OcaString const &slotName);

    static OcaPropertyDescriptor const &GetTvSessionIdPropertyDescriptor();
    static OcaPropertyDescriptor const &GetTvSlotNamePropertyDescriptor();

private:
    OcaBlob m_sessionId;
    OcaString m_slotName;
};

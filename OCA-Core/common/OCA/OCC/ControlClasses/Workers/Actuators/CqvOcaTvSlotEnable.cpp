#include "CqvOcaTvSlotEnable.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<CqvOcaTvSlotEnable> const slotMethods[] = {
    &OcaMethodEntry<&CqvOcaTvSlotEnable::GetTvSessionId>,
    &OcaMethodEntry<&CqvOcaTvSlotEnable::GetTvSlotName>,
};
} // namespace

CqvOcaTvSlotEnable::CqvOcaTvSlotEnable(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaList<OcaPort> const &ports,
                                       unsigned short position, unsigned short maxPosition,
                                       OcaList<OcaString> const &positionNames,
                                       OcaList<bool> const &positionEnables,
                                       OcaBlob const &sessionId, OcaString const &slotName)
    : OcaSwitch(objectNumber, lockable, role, ports, position, maxPosition, positionNames,
                positionEnables)
    , m_sessionId(sessionId)
    , m_slotName(slotName)
{ }

OCA_DEFINE_CLASS_LEVEL(CqvOcaTvSlotEnable, OcaSwitch, OcaMakeMethodTable(slotMethods))

OcaStatus CqvOcaTvSlotEnable::GetTvSessionIdValue(OcaBlob &sessionId) const
{
    sessionId = m_sessionId;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaTvSlotEnable::GetTvSlotNameValue(OcaString &slotName) const
{
    slotName = m_slotName;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaTvSlotEnable::GetTvSessionId(OcaBlob &sessionId) const
{
    return GetHooked(&CqvOcaTvSlotEnable::GetTvSessionIdValue, sessionId);
}

OcaStatus CqvOcaTvSlotEnable::GetTvSlotName(OcaString &slotName) const
{
    return GetHooked(&CqvOcaTvSlotEnable::GetTvSlotNameValue, slotName);
}

OcaStatus CqvOcaTvSlotEnable::SetTvSessionId(OcaBlob const &sessionId)
{
    if (sessionId.GetDataSize() != SESSION_ID_SIZE) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetValue(m_sessionId, sessionId, OcaPropertyID(5, 1),
                    &CqvOcaTvSlotEnable::GetTvSessionIdValue,
                    &CqvOcaTvSlotEnable::SetTvSessionIdValue);
}

OcaStatus CqvOcaTvSlotEnable::SetTvSlotName(OcaString const &slotName)
{
    // The code-point count wraps past 65535; a longer text is also longer in bytes.
    if (slotName.GetLength() > MAX_SLOT_NAME_LENGTH ||
        slotName.GetByteLength() > 4u * MAX_SLOT_NAME_LENGTH) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetValue(m_slotName, slotName, OcaPropertyID(5, 2),
                    &CqvOcaTvSlotEnable::GetTvSlotNameValue,
                    &CqvOcaTvSlotEnable::SetTvSlotNameValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaTvSlotEnable, TvSessionId, 5, 1, OCABASEDATATYPE_BLOB, 5, 1, 0,
                               0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaTvSlotEnable, TvSlotName, 5, 2, OCABASEDATATYPE_STRING, 5, 2,
                               0, 0)

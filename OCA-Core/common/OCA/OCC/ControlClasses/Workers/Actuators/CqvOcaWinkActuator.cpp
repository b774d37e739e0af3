#include "CqvOcaWinkActuator.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<CqvOcaWinkActuator> const winkMethods[] = {
    &OcaMethodEntry<&CqvOcaWinkActuator::GetWink>,
    &OcaMethodEntry<&CqvOcaWinkActuator::SetWink>,
};
} // namespace

CqvOcaWinkActuator::CqvOcaWinkActuator(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaList<OcaPort> const &ports,
                                       unsigned short wink)
    : OcaIdentificationActuator(objectNumber, lockable, role, ports)
    , m_wink(wink)
{ }

OcaStatus CqvOcaWinkActuator::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                      unsigned short sessionID, OcaMethodID const &methodID,
                                      OcaMessageParameters const &parameters,
                                      OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<CqvOcaWinkActuator, OcaIdentificationActuator>(
        *this, call, OcaMakeMethodTable(winkMethods));
}

OcaClassID const &CqvOcaWinkActuator::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

OcaStatus CqvOcaWinkActuator::GetWinkValue(unsigned short &wink) const
{
    wink = m_wink;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaWinkActuator::GetWink(unsigned short &wink) const
{
    return GetHooked(&CqvOcaWinkActuator::GetWinkValue, wink);
}

OcaStatus CqvOcaWinkActuator::SetWink(unsigned short wink)
{
    return SetValue(m_wink, wink, OcaPropertyID(5, 1), &CqvOcaWinkActuator::GetWinkValue,
                    &CqvOcaWinkActuator::SetWinkValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaWinkActuator, Wink, 5, 1, OCABASEDATATYPE_UINT16, 5, 1, 5, 2)

#include "CqvOcaTarvex.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

#include <utility>

namespace {
OcaMethodHandler<CqvOcaTarvex> const tarvexMethods[] = {
    &OcaMethodEntry<&CqvOcaTarvex::GetTarvexData>,
    &OcaMethodEntry<&CqvOcaTarvex::SetTarvexData>,
};
} // namespace

CqvOcaTarvex::CqvOcaTarvex(unsigned int objectNumber, bool lockable, OcaString const &role,
                           OcaList<OcaPort> const &ports, OcaBlob data)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_data(std::move(data))
{ }

OCA_DEFINE_CLASS_LEVEL(CqvOcaTarvex, OcaActuator, OcaMakeMethodTable(tarvexMethods))

OcaStatus CqvOcaTarvex::GetTarvexDataValue(OcaBlob &data) const
{
    data = m_data;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaTarvex::GetTarvexData(OcaBlob &data) const
{
    return GetHooked(&CqvOcaTarvex::GetTarvexDataValue, data);
}

OcaStatus CqvOcaTarvex::SetTarvexData(OcaBlob data)
{
    return SetValue(m_data, data, OcaPropertyID(4, 1), &CqvOcaTarvex::GetTarvexDataValue,
                    &CqvOcaTarvex::SetTarvexDataValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaTarvex, TarvexData, 4, 1, OCABASEDATATYPE_BLOB, 4, 1, 4, 2)

#include "OcaBitstringSensor.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaBitstringSensor> const bitstringSensorMethods[] = {
    &OcaMethodEntry<&OcaBitstringSensor::GetNrBits>,
    &OcaMethodEntry<&OcaBitstringSensor::GetBit>,
    &OcaMethodEntry<&OcaBitstringSensor::GetBitstring>,
};
} // namespace

OcaBitstringSensor::OcaBitstringSensor(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaList<OcaPort> const &ports,
                                       unsigned short nrBits)
    : OcaBasicSensor(objectNumber, lockable, role, ports)
    , m_nrBits(nrBits)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaBitstringSensor, OcaBasicSensor,
                       OcaMakeMethodTable(bitstringSensorMethods))

OcaStatus OcaBitstringSensor::GetNrBits(unsigned short &nrBits) const
{
    return ReadMember(m_nrBits, nrBits);
}

OcaStatus OcaBitstringSensor::GetBit(unsigned short index, bool &value) const
{
    MutexGuard guard(*this);
    OcaBitstring bits;
    OcaStatus const status = GetBitstringValue(bits);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (index >= bits.GetNrBits()) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    value = bits.GetBit(index);
    return OCASTATUS_OK;
}

OcaStatus OcaBitstringSensor::GetBitstring(OcaBitstring &bits) const
{
    return GetHooked(&OcaBitstringSensor::GetBitstringValue, bits);
}

void OcaBitstringSensor::BitstringChanged(OcaBitstring const &bits)
{
    AnnounceReading(OcaPropertyID(5, 1), bits);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBitstringSensor, Bitstring, 5, 1, OCABASEDATATYPE_BIT_STRING, 5,
                               3, 0, 0)

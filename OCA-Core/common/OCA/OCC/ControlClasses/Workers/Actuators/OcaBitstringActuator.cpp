#include "OcaBitstringActuator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaBitstringActuator> const bitstringActuatorMethods[] = {
    &OcaMethodEntry<&OcaBitstringActuator::GetNrBits>,
    &OcaMethodEntry<&OcaBitstringActuator::GetBit>,
    &OcaMethodEntry<&OcaBitstringActuator::SetBit>,
    &OcaMethodEntry<&OcaBitstringActuator::GetBitstring>,
    &OcaMethodEntry<&OcaBitstringActuator::SetBitstring>,
};
} // namespace

OcaBitstringActuator::OcaBitstringActuator(unsigned int objectNumber, bool lockable,
                                           OcaString const &role, OcaList<OcaPort> const &ports,
                                           unsigned short maxNrBits)
    : OcaSettingPatterns<OcaBasicActuator>(objectNumber, lockable, role, ports)
    , m_maxNrBits(maxNrBits)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaBitstringActuator, OcaBasicActuator,
                       OcaMakeMethodTable(bitstringActuatorMethods))

OcaStatus OcaBitstringActuator::GetBitstringValue(OcaBitstring &bits) const
{
    bits = m_bitstring;
    return OCASTATUS_OK;
}

OcaStatus OcaBitstringActuator::GetNrBits(unsigned short &nrBits) const
{
    OcaBitstring bits;
    OcaStatus const status = GetBitstring(bits);
    nrBits = bits.GetNrBits();
    return status;
}

OcaStatus OcaBitstringActuator::GetBit(unsigned short bitNr, bool &value) const
{
    OcaBitstring bits;
    OcaStatus const status = GetBitstring(bits);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (bitNr >= bits.GetNrBits()) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    value = bits.GetBit(bitNr);
    return OCASTATUS_OK;
}

OcaStatus OcaBitstringActuator::SetBit(unsigned short bitNr, bool value)
{
    bool current = false;
    OcaStatus status = GetBit(bitNr, current);
    if (status != OCASTATUS_OK || current == value) {
        return status;
    }
    OcaBitstring bits;
    status = GetBitstring(bits);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (bitNr >= bits.GetNrBits()) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    bits.SetBit(bitNr, value);
    return SetBitstring(bits);
}

OcaStatus OcaBitstringActuator::GetBitstring(OcaBitstring &bits) const
{
    return GetHooked(&OcaBitstringActuator::GetBitstringValue, bits);
}

OcaStatus OcaBitstringActuator::SetBitstring(OcaBitstring const &bits)
{
    if (bits.GetNrBits() > m_maxNrBits) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetValue(m_bitstring, bits, OcaPropertyID(5, 1),
                    &OcaBitstringActuator::GetBitstringValue,
                    &OcaBitstringActuator::SetBitstringValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBitstringActuator, Bitstring, 5, 1, OCABASEDATATYPE_BIT_STRING, 5,
                               4, 5, 5)

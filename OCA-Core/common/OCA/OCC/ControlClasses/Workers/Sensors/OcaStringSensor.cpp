#include "OcaStringSensor.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaStringSensor> const stringSensorMethods[] = {
    &OcaMethodEntry<&OcaStringSensor::GetString>,
    &OcaMethodEntry<&OcaStringSensor::GetMaxLen>,
    &OcaMethodEntry<&OcaStringSensor::SetMaxLen>,
};

// The text cut to its first count code points.
OcaString FirstCodePoints(OcaString const &text, unsigned short count)
{
    std::string const &bytes = text.GetText();
    unsigned int seen = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bool const starts = (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
        if (starts && seen++ == count) {
            return OcaString(bytes.substr(0, i));
        }
    }
    return text;
}
} // namespace

OcaStringSensor::OcaStringSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                                 OcaList<OcaPort> const &ports)
    : OcaBasicSensor(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaStringSensor, OcaBasicSensor, OcaMakeMethodTable(stringSensorMethods))

OcaStatus OcaStringSensor::GetMaxLengthValue(unsigned short &maxLength) const
{
    maxLength = m_maxLength;
    return OCASTATUS_OK;
}

OcaStatus OcaStringSensor::GetString(OcaString &text) const
{
    MutexGuard guard(*this);
    OcaString current;
    OcaStatus const status = GetStringValue(current);
    if (status == OCASTATUS_OK) {
        text = FirstCodePoints(current, m_maxLength);
    }
    return status;
}

OcaStatus OcaStringSensor::GetMaxLen(unsigned short &maxLength) const
{
    return ReadMember(m_maxLength, maxLength);
}

OcaStatus OcaStringSensor::SetMaxLen(unsigned short maxLength)
{
    return SetValue(m_maxLength, maxLength, OcaPropertyID(5, 2),
                    &OcaStringSensor::GetMaxLengthValue, &OcaStringSensor::SetMaxLengthValue);
}

void OcaStringSensor::StringChanged(OcaString text)
{
    AnnounceReading(OcaPropertyID(5, 1), text);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaStringSensor, String, 5, 1, OCABASEDATATYPE_STRING, 5, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaStringSensor, MaxLength, 5, 2, OCABASEDATATYPE_UINT16, 5, 2, 5, 3)

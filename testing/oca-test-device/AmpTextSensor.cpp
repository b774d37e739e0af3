#include "AmpTextSensor.h"

AmpTextSensor::AmpTextSensor(unsigned int objectNumber, const std::string &role,
                             const std::string &text)
    : OcaStringSensor(objectNumber, true, OcaString(role), OcaList<OcaPort>())
    , m_text(text)
{ }

OcaStatus AmpTextSensor::GetStringValue(OcaString &text) const
{
    text = m_text;
    return OCASTATUS_OK;
}

OcaStatus AmpTextSensor::SetMaxLengthValue(unsigned short)
{
    return OCASTATUS_OK;
}

OcaStatus AmpTextSensor::GetReadingStateValue(OcaSensorReadingState &state) const
{
    state = OCASENSORREADINGSTATE_VALID;
    return OCASTATUS_OK;
}

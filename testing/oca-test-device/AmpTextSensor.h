#pragma once

#include "OcaStringSensor.h"

#include <string>

// A text the amplifier reports (its firmware version, a digital input's sample status): a
// fixed reading, valid, handed out whole; a maximum length written to it is taken and ignored.
class AmpTextSensor : public OcaStringSensor
{
public:
    AmpTextSensor(unsigned int objectNumber, const std::string &role, const std::string &text);

    OcaStatus GetStringValue(OcaString &text) const override;
    OcaStatus SetMaxLengthValue(unsigned short maxLength) override;
    OcaStatus GetReadingStateValue(OcaSensorReadingState &state) const override;

private:
    const OcaString m_text;
};

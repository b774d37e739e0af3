#include "OcaSignalGenerator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaSignalGenerator> const generatorMethods[] = {
    &OcaMethodEntry<&OcaSignalGenerator::GetFrequency1>,
    &OcaMethodEntry<&OcaSignalGenerator::SetFrequency1>,
    &OcaMethodEntry<&OcaSignalGenerator::GetFrequency2>,
    &OcaMethodEntry<&OcaSignalGenerator::SetFrequency2>,
    &OcaMethodEntry<&OcaSignalGenerator::GetLevel>,
    &OcaMethodEntry<&OcaSignalGenerator::SetLevel>,
    &OcaMethodEntry<&OcaSignalGenerator::GetWaveform>,
    &OcaMethodEntry<&OcaSignalGenerator::SetWaveform>,
    &OcaMethodEntry<&OcaSignalGenerator::GetSweepType>,
    &OcaMethodEntry<&OcaSignalGenerator::SetSweepType>,
    &OcaMethodEntry<&OcaSignalGenerator::GetSweepTime>,
    &OcaMethodEntry<&OcaSignalGenerator::SetSweepTime>,
    &OcaMethodEntry<&OcaSignalGenerator::GetSweepRepeat>,
    &OcaMethodEntry<&OcaSignalGenerator::SetSweepRepeat>,
    &OcaMethodEntry<&OcaSignalGenerator::GetGenerating>,
    &OcaMethodEntry<&OcaSignalGenerator::Start>,
    &OcaMethodEntry<&OcaSignalGenerator::Stop>,
};
} // namespace

OcaSignalGenerator::OcaSignalGenerator(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaList<OcaPort> const &ports,
                                       float minimumFrequency1, float maximumFrequency1,
                                       float minimumFrequency2, float maximumFrequency2,
                                       float minimumLevel, float maximumLevel,
                                       float minimumSweepTime, float maximumSweepTime)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_frequency1(minimumFrequency1)
    , m_minimumFrequency1(minimumFrequency1)
    , m_maximumFrequency1(maximumFrequency1)
    , m_frequency2(minimumFrequency2)
    , m_minimumFrequency2(minimumFrequency2)
    , m_maximumFrequency2(maximumFrequency2)
    , m_level(minimumLevel)
    , m_minimumLevel(minimumLevel)
    , m_maximumLevel(maximumLevel)
    , m_sweepTime(minimumSweepTime)
    , m_minimumSweepTime(minimumSweepTime)
    , m_maximumSweepTime(maximumSweepTime)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaSignalGenerator, OcaActuator, OcaMakeMethodTable(generatorMethods))

OcaStatus OcaSignalGenerator::GetFrequency1Value(float &frequency) const
{
    frequency = m_frequency1;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetFrequency2Value(float &frequency) const
{
    frequency = m_frequency2;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetLevelValue(float &level) const
{
    level = m_level;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetWaveformValue(OcaWaveformType &waveform) const
{
    waveform = m_waveform;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetSweepTypeValue(OcaSweepType &sweepType) const
{
    sweepType = m_sweepType;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetSweepTimeValue(float &sweepTime) const
{
    sweepTime = m_sweepTime;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetSweepRepeatValue(bool &sweepRepeat) const
{
    sweepRepeat = m_sweepRepeat;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetGeneratingValue(bool &generating) const
{
    generating = m_generating;
    return OCASTATUS_OK;
}

OcaStatus OcaSignalGenerator::GetFrequency1(float &frequency, float &minimum, float &maximum) const
{
    return GetRanged(&OcaSignalGenerator::GetFrequency1Value, frequency, m_minimumFrequency1,
                     m_maximumFrequency1, minimum, maximum);
}

OcaStatus OcaSignalGenerator::SetFrequency1(float frequency)
{
    return SetRanged(m_frequency1, frequency, m_minimumFrequency1, m_maximumFrequency1,
                     OcaPropertyID(4, 1), &OcaSignalGenerator::GetFrequency1Value,
                     &OcaSignalGenerator::SetFrequency1Value);
}

OcaStatus OcaSignalGenerator::GetFrequency2(float &frequency, float &minimum, float &maximum) const
{
    return GetRanged(&OcaSignalGenerator::GetFrequency2Value, frequency, m_minimumFrequency2,
                     m_maximumFrequency2, minimum, maximum);
}

OcaStatus OcaSignalGenerator::SetFrequency2(float frequency)
{
    return SetRanged(m_frequency2, frequency, m_minimumFrequency2, m_maximumFrequency2,
                     OcaPropertyID(4, 2), &OcaSignalGenerator::GetFrequency2Value,
                     &OcaSignalGenerator::SetFrequency2Value);
}

OcaStatus OcaSignalGenerator::GetLevel(float &level, float &minimum, float &maximum) const
{
    return GetRanged(&OcaSignalGenerator::GetLevelValue, level, m_minimumLevel, m_maximumLevel,
                     minimum, maximum);
}

OcaStatus OcaSignalGenerator::SetLevel(float level)
{
    return SetRanged(m_level, level, m_minimumLevel, m_maximumLevel, OcaPropertyID(4, 3),
                     &OcaSignalGenerator::GetLevelValue, &OcaSignalGenerator::SetLevelValue);
}

OcaStatus OcaSignalGenerator::GetWaveform(OcaWaveformType &waveform) const
{
    return GetHooked(&OcaSignalGenerator::GetWaveformValue, waveform);
}

OcaStatus OcaSignalGenerator::SetWaveform(OcaWaveformType waveform)
{
    return SetValue(m_waveform, waveform, OcaPropertyID(4, 4),
                    &OcaSignalGenerator::GetWaveformValue, &OcaSignalGenerator::SetWaveformValue);
}

OcaStatus OcaSignalGenerator::GetSweepType(OcaSweepType &sweepType) const
{
    return GetHooked(&OcaSignalGenerator::GetSweepTypeValue, sweepType);
}

OcaStatus OcaSignalGenerator::SetSweepType(OcaSweepType sweepType)
{
    return SetValue(m_sweepType, sweepType, OcaPropertyID(4, 5),
                    &OcaSignalGenerator::GetSweepTypeValue, &OcaSignalGenerator::SetSweepTypeValue);
}

OcaStatus OcaSignalGenerator::GetSweepTime(float &sweepTime, float &minimum, float &maximum) const
{
    return GetRanged(&OcaSignalGenerator::GetSweepTimeValue, sweepTime, m_minimumSweepTime,
                     m_maximumSweepTime, minimum, maximum);
}

OcaStatus OcaSignalGenerator::SetSweepTime(float sweepTime)
{
    return SetRanged(m_sweepTime, sweepTime, m_minimumSweepTime, m_maximumSweepTime,
                     OcaPropertyID(4, 6), &OcaSignalGenerator::GetSweepTimeValue,
                     &OcaSignalGenerator::SetSweepTimeValue);
}

OcaStatus OcaSignalGenerator::GetSweepRepeat(bool &sweepRepeat) const
{
    return GetHooked(&OcaSignalGenerator::GetSweepRepeatValue, sweepRepeat);
}

OcaStatus OcaSignalGenerator::SetSweepRepeat(bool sweepRepeat)
{
    return SetValue(m_sweepRepeat, sweepRepeat, OcaPropertyID(4, 7),
                    &OcaSignalGenerator::GetSweepRepeatValue,
                    &OcaSignalGenerator::SetSweepRepeatValue);
}

OcaStatus OcaSignalGenerator::GetGenerating(bool &generating) const
{
    return GetHooked(&OcaSignalGenerator::GetGeneratingValue, generating);
}

OcaStatus OcaSignalGenerator::Start()
{
    return StartValue();
}

OcaStatus OcaSignalGenerator::Stop()
{
    return StopValue();
}

void OcaSignalGenerator::GeneratingChanged(bool generating)
{
    // The value pattern with nothing to apply: the device has already changed.
    SetHookedProperty(
        m_generating, generating, OcaPropertyID(4, 8),
        [this](bool &current) { return GetGeneratingValue(current); },
        [](bool) { return OCASTATUS_OK; }, OcaValueSetOptions { false, false, OCA_LOG_SOURCE });
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, Frequency1, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1,
                               4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, Frequency2, 4, 2, OCABASEDATATYPE_FLOAT32, 4, 3,
                               4, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, Level, 4, 3, OCABASEDATATYPE_FLOAT32, 4, 5, 4, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, Waveform, 4, 4, OCABASEDATATYPE_UINT8, 4, 7, 4,
                               8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, SweepType, 4, 5, OCABASEDATATYPE_UINT8, 4, 9, 4,
                               10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, SweepTime, 4, 6, OCABASEDATATYPE_FLOAT32, 4, 11,
                               4, 12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, SweepRepeat, 4, 7, OCABASEDATATYPE_BOOLEAN, 4,
                               13, 4, 14)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSignalGenerator, Generating, 4, 8, OCABASEDATATYPE_BOOLEAN, 4, 15,
                               0, 0)

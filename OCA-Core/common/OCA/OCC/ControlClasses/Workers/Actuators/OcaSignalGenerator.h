#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"
#include "OcaSweepType.h"
#include "OcaWaveformType.h"

// A signal generator: the description of its signal, Start and Stop for the device, and the
// read-only Generating flag that the device reports through GeneratingChanged.
class ASTREL_EXPORT OcaSignalGenerator : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 17 } };

    OcaSignalGenerator(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaList<OcaPort> const &ports, float minimumFrequency1,
                       float maximumFrequency1, float minimumFrequency2, float maximumFrequency2,
                       float minimumLevel, float maximumLevel, float minimumSweepTime,
                       float maximumSweepTime);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    // Called without the object mutex; the device may call GeneratingChanged from them.
    virtual OcaStatus StartValue() = 0;
    virtual OcaStatus StopValue() = 0;
    virtual OcaStatus GetFrequency1Value(float &frequency) const;
    virtual OcaStatus SetFrequency1Value(float frequency) = 0;
    virtual OcaStatus GetFrequency2Value(float &frequency) const;
    virtual OcaStatus SetFrequency2Value(float frequency) = 0;
    virtual OcaStatus GetLevelValue(float &level) const;
    virtual OcaStatus SetLevelValue(float level) = 0;
    virtual OcaStatus GetWaveformValue(OcaWaveformType &waveform) const;
    virtual OcaStatus SetWaveformValue(OcaWaveformType waveform) = 0;
    virtual OcaStatus GetSweepTypeValue(OcaSweepType &sweepType) const;
    virtual OcaStatus SetSweepTypeValue(OcaSweepType sweepType) = 0;
    virtual OcaStatus GetSweepTimeValue(float &sweepTime) const;
    virtual OcaStatus SetSweepTimeValue(float sweepTime) = 0;
    virtual OcaStatus GetSweepRepeatValue(bool &sweepRepeat) const;
    virtual OcaStatus SetSweepRepeatValue(bool sweepRepeat) = 0;
    virtual OcaStatus GetGeneratingValue(bool &generating) const;

    OcaStatus GetFrequency1(float &frequency, float &minimum, float &maximum) const;
    OcaStatus SetFrequency1(float frequency);
    OcaStatus GetFrequency2(float &frequency, float &minimum, float &maximum) const;
    OcaStatus SetFrequency2(float frequency);
    OcaStatus GetLevel(float &level, float &minimum, float &maximum) const;
    OcaStatus SetLevel(float level);
    OcaStatus GetWaveform(OcaWaveformType &waveform) const;
    OcaStatus SetWaveform(OcaWaveformType waveform);
    OcaStatus GetSweepType(OcaSweepType &sweepType) const;
    OcaStatus SetSweepType(OcaSweepType sweepType);
    OcaStatus GetSweepTime(float &sweepTime, float &minimum, float &maximum) const;
    OcaStatus SetSweepTime(float sweepTime);
    OcaStatus GetSweepRepeat(bool &sweepRepeat) const;
    OcaStatus SetSweepRepeat(bool sweepRepeat);
    OcaStatus GetGenerating(bool &generating) const;
    // Ask the device to start or stop; Generating follows through GeneratingChanged.
    OcaStatus Start();
    OcaStatus Stop();
    // For the device: the generator has started or stopped. Announced once per change.
    void GeneratingChanged(bool generating);

    static OcaPropertyDescriptor const &GetFrequency1PropertyDescriptor();
    static OcaPropertyDescriptor const &GetFrequency2PropertyDescriptor();
    static OcaPropertyDescriptor const &GetLevelPropertyDescriptor();
    static OcaPropertyDescriptor const &GetWaveformPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSweepTypePropertyDescriptor();
    static OcaPropertyDescriptor const &GetSweepTimePropertyDescriptor();
    static OcaPropertyDescriptor const &GetSweepRepeatPropertyDescriptor();
    static OcaPropertyDescriptor const &GetGeneratingPropertyDescriptor();

private:
    float m_frequency1;
    float const m_minimumFrequency1;
    float const m_maximumFrequency1;
    float m_frequency2;
    float const m_minimumFrequency2;
    float const m_maximumFrequency2;
    float m_level;
    float const m_minimumLevel;
    float const m_maximumLevel;
    OcaWaveformType m_waveform = OCAWAVEFORMTYPE_NONE;
    OcaSweepType m_sweepType = OCASWEEPTYPE_NONE;
    float m_sweepTime;
    float const m_minimumSweepTime;
    float const m_maximumSweepTime;
    bool m_sweepRepeat = false;
    bool m_generating = false;
};

#pragma once

#include "OcaActuator.h"
#include "OcaParametricEQShape.h"
#include "OcaSettingPatterns.h"

// A parametric EQ section: frequency, shape, Q (unbounded) and passband gain.
class ASTREL_EXPORT OcaFilterParametric : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 10 } };

    OcaFilterParametric(unsigned int objectNumber, bool lockable, OcaString const &role,
                        OcaList<OcaPort> const &ports, float minimumFrequency,
                        float maximumFrequency, float minimumPassbandGain,
                        float maximumPassbandGain);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetFrequencyValue(float &frequency) const;
    virtual OcaStatus SetFrequencyValue(float frequency) = 0;
    virtual OcaStatus GetShapeValue(OcaParametricEQShape &shape) const;
    virtual OcaStatus SetShapeValue(OcaParametricEQShape shape) = 0;
    virtual OcaStatus GetQValue(float &q) const;
    virtual OcaStatus SetQValue(float q) = 0;
    virtual OcaStatus GetPassbandGainValue(float &gain) const;
    virtual OcaStatus SetPassbandGainValue(float gain) = 0;

    OcaStatus GetFrequency(float &frequency, float &minimum, float &maximum) const;
    OcaStatus SetFrequency(float frequency);
    OcaStatus GetShape(OcaParametricEQShape &shape) const;
    OcaStatus SetShape(OcaParametricEQShape shape);
    OcaStatus GetQ(float &q) const;
    OcaStatus SetQ(float q);
    OcaStatus GetPassbandGain(float &gain, float &minimum, float &maximum) const;
    OcaStatus SetPassbandGain(float gain);

    static OcaPropertyDescriptor const &GetFrequencyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetShapePropertyDescriptor();
    static OcaPropertyDescriptor const &GetQPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPassbandGainPropertyDescriptor();

private:
    float m_frequency;
    float const m_minimumFrequency;
    float const m_maximumFrequency;
    OcaParametricEQShape m_shape = OCAPARAMETRICEQSHAPE_PEQ;
    float m_q = 0.0f;
    float m_passbandGain;
    float const m_minimumPassbandGain;
    float const m_maximumPassbandGain;
};

#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A rational polynomial section: coefficient lists A and B of at most MaxOrder entries each,
// and a sample rate.
class ASTREL_EXPORT OcaFilterPolynomial : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 11 } };

    OcaFilterPolynomial(unsigned int objectNumber, bool lockable, OcaString const &role,
                        OcaList<OcaPort> const &ports, unsigned char maxOrder,
                        float minimumSampleRate, float maximumSampleRate);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetCoefficientsValue(OcaList<float> &a, OcaList<float> &b) const;
    virtual OcaStatus SetCoefficientsValue(OcaList<float> const &a, OcaList<float> const &b) = 0;
    virtual OcaStatus GetSampleRateValue(float &rate) const;
    virtual OcaStatus SetSampleRateValue(float rate) = 0;

    OcaStatus GetCoefficients(OcaList<float> &a, OcaList<float> &b) const;
    // Refuses a list longer than MaxOrder with 7; announces A (4.1) and B (4.2) each when it
    // changed.
    OcaStatus SetCoefficients(OcaList<float> const &a, OcaList<float> const &b);
    OcaStatus GetSampleRate(float &rate, float &minimum, float &maximum) const;
    OcaStatus SetSampleRate(float rate);
    OcaStatus GetMaxOrder(unsigned char &maxOrder) const;

    static OcaPropertyDescriptor const &GetAPropertyDescriptor();
    static OcaPropertyDescriptor const &GetBPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSampleRatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetMaxOrderPropertyDescriptor();

private:
    unsigned char const m_maxOrder;
    float const m_minimumSampleRate;
    float const m_maximumSampleRate;
    OcaList<float> m_a;
    OcaList<float> m_b;
    float m_sampleRate;
};

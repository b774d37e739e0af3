#pragma once

#include "OcaBlob.h"
#include "OcaFilterParametric.h"

// The maker's EQ band: the parametric filter with shape and Q bounds of its own, an order,
// a second frequency, Q, gain and order, and an on/off switch; the whole band also travels
// as one 98-byte big-endian record. Shares level 4 with its base.
class ASTREL_EXPORT CqvOcaFilterLx : public OcaFilterParametric
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 32768 } };
    static constexpr unsigned short BAND_RECORD_SIZE = 98;

    CqvOcaFilterLx(unsigned int objectNumber, bool lockable, OcaString const &role,
                   OcaList<OcaPort> const &ports, float minimumFrequency, float maximumFrequency,
                   OcaParametricEQShape minimumShape, OcaParametricEQShape maximumShape,
                   float minimumQ, float maximumQ, float minimumPassbandGain,
                   float maximumPassbandGain, unsigned char minimumOrder,
                   unsigned char maximumOrder, float minimumSecondFrequency,
                   float maximumSecondFrequency, float minimumSecondQ, float maximumSecondQ,
                   float minimumSecondPassbandGain, float maximumSecondPassbandGain,
                   unsigned char minimumSecondOrder, unsigned char maximumSecondOrder);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;

    virtual OcaStatus GetOrderValue(unsigned char &order) const;
    virtual OcaStatus SetOrderValue(unsigned char order) = 0;
    virtual OcaStatus GetSecondFrequencyValue(float &frequency) const;
    virtual OcaStatus SetSecondFrequencyValue(float frequency) = 0;
    virtual OcaStatus GetSecondQValue(float &q) const;
    virtual OcaStatus SetSecondQValue(float q) = 0;
    virtual OcaStatus GetSecondPassbandGainValue(float &gain) const;
    virtual OcaStatus SetSecondPassbandGainValue(float gain) = 0;
    virtual OcaStatus GetSecondOrderValue(unsigned char &order) const;
    virtual OcaStatus SetSecondOrderValue(unsigned char order) = 0;
    virtual OcaStatus GetFilterEnabledValue(bool &enabled) const;
    virtual OcaStatus SetFilterEnabledValue(bool enabled) = 0;

    OcaStatus GetShape(OcaParametricEQShape &shape, OcaParametricEQShape &minimum,
                       OcaParametricEQShape &maximum) const;
    // 7 outside the band's own shape bounds, then as the base.
    OcaStatus SetShape(OcaParametricEQShape shape);
    OcaStatus GetQ(float &q, float &minimum, float &maximum) const;
    // 7 outside the band's own Q bounds or NaN, then as the base.
    OcaStatus SetQ(float q);
    OcaStatus GetOrder(unsigned char &order, unsigned char &minimum, unsigned char &maximum) const;
    OcaStatus SetOrder(unsigned char order);
    OcaStatus GetSecondFrequency(float &frequency, float &minimum, float &maximum) const;
    OcaStatus SetSecondFrequency(float frequency);
    OcaStatus GetSecondQ(float &q, float &minimum, float &maximum) const;
    OcaStatus SetSecondQ(float q);
    OcaStatus GetSecondPassbandGain(float &gain, float &minimum, float &maximum) const;
    OcaStatus SetSecondPassbandGain(float gain);
    OcaStatus GetSecondOrder(unsigned char &order, unsigned char &minimum,
                             unsigned char &maximum) const;
    OcaStatus SetSecondOrder(unsigned char order);
    OcaStatus GetFilterEnabled(bool &enabled) const;
    OcaStatus SetFilterEnabled(bool enabled);

    // The band record, each value read under its own hold of the mutex (not one snapshot).
    // Always 98 bytes; a failed read leaves zeros in its slot and its status is answered.
    OcaStatus GetBand(OcaBlob &band) const;
    // Applies every value of the record through its own setter, in record order; the status
    // of the last failing one. A record shorter than 98 bytes is refused with 6.
    OcaStatus SetBand(OcaBlob band);

    static OcaPropertyDescriptor const &GetOrderPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSecondFrequencyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSecondQPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSecondPassbandGainPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSecondOrderPropertyDescriptor();
    static OcaPropertyDescriptor const &GetFilterEnabledPropertyDescriptor();

private:
    OcaParametricEQShape const m_minimumShape;
    OcaParametricEQShape const m_maximumShape;
    float const m_minimumQ;
    float const m_maximumQ;
    unsigned char m_order;
    unsigned char const m_minimumOrder;
    unsigned char const m_maximumOrder;
    float m_secondFrequency;
    float const m_minimumSecondFrequency;
    float const m_maximumSecondFrequency;
    float m_secondQ;
    float const m_minimumSecondQ;
    float const m_maximumSecondQ;
    float m_secondPassbandGain;
    float const m_minimumSecondPassbandGain;
    float const m_maximumSecondPassbandGain;
    unsigned char m_secondOrder;
    unsigned char const m_minimumSecondOrder;
    unsigned char const m_maximumSecondOrder;
    bool m_filterEnabled = false;
};

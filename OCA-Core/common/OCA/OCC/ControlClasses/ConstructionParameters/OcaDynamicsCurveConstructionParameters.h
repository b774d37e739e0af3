#pragma once

#include "OcaActuatorConstructionParameters.h"
#include "OcaList.h"

// Construction values of OcaDynamicsCurve. Its setters keep n segments consistent: n - 1
// threshold and knee entries and n slope entries; a successful read takes the lists as read.
class ASTREL_EXPORT OcaDynamicsCurveConstructionParameters
    : public OcaConstructionRecord<OcaDynamicsCurveConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    // One segment: empty threshold and knee lists, slopes -infinity and +infinity.
    OcaDynamicsCurveConstructionParameters();

    unsigned char GetMinNSegments() const { return m_minNSegments; }
    unsigned char GetMaxNSegments() const { return m_maxNSegments; }
    OcaList<float> const &GetMinThreshold() const { return m_minThreshold; }
    OcaList<float> const &GetMaxThreshold() const { return m_maxThreshold; }
    OcaList<float> const &GetMinSlope() const { return m_minSlope; }
    OcaList<float> const &GetMaxSlope() const { return m_maxSlope; }
    OcaList<float> const &GetMinKneeParameter() const { return m_minKneeParameter; }
    OcaList<float> const &GetMaxKneeParameter() const { return m_maxKneeParameter; }

    void SetMinNSegments(unsigned char count);
    void SetMaxNSegments(unsigned char count);
    void SetMinThreshold(OcaList<float> const &values);
    void SetMaxThreshold(OcaList<float> const &values);
    void SetMinSlope(OcaList<float> const &values);
    void SetMaxSlope(OcaList<float> const &values);
    void SetMinKneeParameter(OcaList<float> const &values);
    void SetMaxKneeParameter(OcaList<float> const &values);
    // Grows and/or cuts the lists to count segments (counts modulo 256; 0 segments leave
    // every list empty).
    void UpdateLists(unsigned char count, bool grow, bool shrink);

    float minDynamicGainFloor = -140.0f;
    float maxDynamicGainFloor = 140.0f;
    float minDynamicGainCeiling = -140.0f;
    float maxDynamicGainCeiling = 140.0f;

    static constexpr auto Fields()
    {
        using R = OcaDynamicsCurveConstructionParameters;
        return std::make_tuple(OcaField(&R::m_minNSegments, "MinNSegments"),
                               OcaField(&R::m_maxNSegments, "MaxNSegments"),
                               OcaField(&R::m_minThreshold, "MinThreshold"),
                               OcaField(&R::m_maxThreshold, "MaxThreshold"),
                               OcaField(&R::m_minSlope, "MinSlope"),
                               OcaField(&R::m_maxSlope, "MaxSlope"),
                               OcaField(&R::m_minKneeParameter, "MinKneeParameter"),
                               OcaField(&R::m_maxKneeParameter, "MaxKneeParameter"),
                               OcaField(&R::minDynamicGainFloor, "minDynamicGainFloor"),
                               OcaField(&R::maxDynamicGainFloor, "maxDynamicGainFloor"),
                               OcaField(&R::minDynamicGainCeiling, "minDynamicGainCeiling"),
                               OcaField(&R::maxDynamicGainCeiling, "maxDynamicGainCeiling"));
    }

private:
    unsigned char m_minNSegments = 1;
    unsigned char m_maxNSegments = 255;
    OcaList<float> m_minThreshold;
    OcaList<float> m_maxThreshold;
    OcaList<float> m_minSlope;
    OcaList<float> m_maxSlope;
    OcaList<float> m_minKneeParameter;
    OcaList<float> m_maxKneeParameter;
};

#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A dynamics processor's static curve, segment by segment: per segment boundary a threshold
// and a knee parameter, per segment a slope, each entry within its own bounds; and the gain
// ceiling and floor. Changing the number of segments resizes every list through the
// device's hooks and restores the earlier lists when one of them refuses.
class ASTREL_EXPORT OcaDynamicsCurve : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 16 } };

    // Starts with as many segments as the slope minima list holds, thresholds of value 0
    // relative to their minima, slopes and knees at their minima. Note the floor's limits
    // before the ceiling's.
    OcaDynamicsCurve(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports, unsigned char minNSegments,
                     unsigned char maxNSegments, OcaList<float> const &minThreshold,
                     OcaList<float> const &maxThreshold, OcaList<float> const &minSlope,
                     OcaList<float> const &maxSlope, OcaList<float> const &minKneeParameter,
                     OcaList<float> const &maxKneeParameter, float minDynamicGainFloor,
                     float maxDynamicGainFloor, float minDynamicGainCeiling,
                     float maxDynamicGainCeiling);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetNSegmentsValue(unsigned char &nSegments) const;
    virtual OcaStatus SetNSegmentsValue(unsigned char nSegments) = 0;
    // Thresholds are bounded and compared by their actual levels.
    OCA_DECLARE_BOUNDED_LIST(Threshold, OcaDBr)
    OCA_DECLARE_BOUNDED_LIST(Slope, float)
    OCA_DECLARE_BOUNDED_LIST(KneeParameter, float)
    OCA_DECLARE_RANGED_SETTING(DynamicGainCeiling, float, float, float)
    OCA_DECLARE_RANGED_SETTING(DynamicGainFloor, float, float, float)
    // The knee bounds of a segment that SetNSegments adds.
    virtual float GetDefaultMinKneeParameter() = 0;
    virtual float GetDefaultMaxKneeParameter() = 0;

    OcaStatus GetNSegments(unsigned char &nSegments, unsigned char &minimum,
                           unsigned char &maximum) const;
    OcaStatus SetNSegments(unsigned char nSegments);

    static OcaPropertyDescriptor const &GetNSegmentsPropertyDescriptor();

    // Brings the list to count entries: copies of fill appended, or the last ones removed.
    template<typename T>
    static void UpdateList(unsigned char count, T const &fill, OcaList<T> &list)
    {
        while (list.GetCount() < count) {
            list.Add(fill);
        }
        while (list.GetCount() > count) {
            list.RemovePosition(static_cast<unsigned short>(list.GetCount() - 1));
        }
    }

private:
    template<typename E, typename Fill>
    OcaStatus ResizeList(OcaBoundedList<E> &member, unsigned char count, Fill emptyFill,
                         OcaStatus (OcaDynamicsCurve::*get)(OcaList<E> &) const,
                         OcaStatus (OcaDynamicsCurve::*set)(OcaList<E> const &),
                         OcaList<E> &previous, OcaList<E> &readBack, bool &refused);

    OcaRangedSetting<unsigned char> m_nSegments;
    OcaBoundedList<OcaDBr> m_threshold;
    OcaBoundedList<float> m_slope;
    OcaBoundedList<float> m_kneeParameter;
    OcaRangedSetting<float> m_dynamicGainCeiling;
    OcaRangedSetting<float> m_dynamicGainFloor;
};

#include "OcaDynamicsCurve.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <limits>

namespace {
// The ceiling's methods come before the floor's, its property after.
OcaMethodHandler<OcaDynamicsCurve> const curveMethods[] = {
    &OcaMethodEntry<&OcaDynamicsCurve::GetNSegments>,
    &OcaMethodEntry<&OcaDynamicsCurve::SetNSegments>,
    &OcaMethodEntry<&OcaDynamicsCurve::GetThreshold>,
    &OcaMethodEntry<&OcaDynamicsCurve::SetThreshold>,
    &OcaMethodEntry<&OcaDynamicsCurve::GetSlope>,
    &OcaMethodEntry<&OcaDynamicsCurve::SetSlope>,
    &OcaMethodEntry<&OcaDynamicsCurve::GetKneeParameter>,
    &OcaMethodEntry<&OcaDynamicsCurve::SetKneeParameter>,
    &OcaMethodEntry<&OcaDynamicsCurve::GetDynamicGainCeiling>,
    &OcaMethodEntry<&OcaDynamicsCurve::SetDynamicGainCeiling>,
    &OcaMethodEntry<&OcaDynamicsCurve::GetDynamicGainFloor>,
    &OcaMethodEntry<&OcaDynamicsCurve::SetDynamicGainFloor>,
};

// Thresholds of value 0 relative to each minimum.
OcaList<OcaDBr> AtMinima(OcaList<float> const &minima)
{
    OcaList<OcaDBr> thresholds;
    for (float minimum : minima.GetItems()) {
        thresholds.Add(OcaDBr(0.0f, minimum));
    }
    return thresholds;
}

// The fill of a new boundary after an empty threshold or slope list.
constexpr float lowestThreshold = -144.0f;
constexpr float flatSlope = 1.0f;
} // namespace

OcaDynamicsCurve::OcaDynamicsCurve(unsigned int objectNumber, bool lockable, OcaString const &role,
                                   OcaList<OcaPort> const &ports, unsigned char minNSegments,
                                   unsigned char maxNSegments, OcaList<float> const &minThreshold,
                                   OcaList<float> const &maxThreshold,
                                   OcaList<float> const &minSlope, OcaList<float> const &maxSlope,
                                   OcaList<float> const &minKneeParameter,
                                   OcaList<float> const &maxKneeParameter,
                                   float minDynamicGainFloor, float maxDynamicGainFloor,
                                   float minDynamicGainCeiling, float maxDynamicGainCeiling)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_nSegments(static_cast<unsigned char>(minSlope.GetCount()), minNSegments, maxNSegments)
    , m_threshold { AtMinima(minThreshold), minThreshold, maxThreshold }
    , m_slope { minSlope, minSlope, maxSlope }
    , m_kneeParameter { minKneeParameter, minKneeParameter, maxKneeParameter }
    , m_dynamicGainCeiling(minDynamicGainCeiling, maxDynamicGainCeiling)
    , m_dynamicGainFloor(minDynamicGainFloor, maxDynamicGainFloor)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaDynamicsCurve, OcaActuator, OcaMakeMethodTable(curveMethods))

OcaStatus OcaDynamicsCurve::GetNSegmentsValue(unsigned char &nSegments) const
{
    nSegments = m_nSegments.value;
    return OCASTATUS_OK;
}

OcaStatus OcaDynamicsCurve::GetNSegments(unsigned char &nSegments, unsigned char &minimum,
                                         unsigned char &maximum) const
{
    return GetRanged(&OcaDynamicsCurve::GetNSegmentsValue, nSegments, m_nSegments.minimum,
                     m_nSegments.maximum, minimum, maximum);
}

template<typename E, typename Fill>
OcaStatus OcaDynamicsCurve::ResizeList(OcaBoundedList<E> &member, unsigned char count,
                                       Fill emptyFill,
                                       OcaStatus (OcaDynamicsCurve::*get)(OcaList<E> &) const,
                                       OcaStatus (OcaDynamicsCurve::*set)(OcaList<E> const &),
                                       OcaList<E> &previous, OcaList<E> &readBack, bool &refused)
{
    OcaStatus status = (this->*get)(previous);
    if (status != OCASTATUS_OK) {
        return status;
    }
    OcaList<E> resized = previous;
    // New entries copy the last one; an empty list has none to copy.
    E const fill =
        previous.GetCount() > 0 ? previous.GetItem(previous.GetCount() - 1) : E(emptyFill());
    UpdateList(count, fill, resized);
    status = (this->*set)(resized);
    if (status != OCASTATUS_OK) {
        refused = true;
        return status;
    }
    member.value = resized;
    return (this->*get)(readBack);
}

OcaStatus OcaDynamicsCurve::SetNSegments(unsigned char nSegments)
{
    MutexGuard guard(*this);
    if (!InRange(nSegments, m_nSegments.minimum, m_nSegments.maximum)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    unsigned char previousCount = 0;
    OcaStatus status = GetNSegmentsValue(previousCount);
    if (status != OCASTATUS_OK || previousCount == nSegments) {
        return status;
    }
    status = SetNSegmentsValue(nSegments);
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_nSegments.value = nSegments;
    unsigned char count = nSegments;
    status = GetNSegmentsValue(count);
    if (status != OCASTATUS_OK) {
        return status;
    }
    unsigned char const boundaries = count == 0 ? 0 : static_cast<unsigned char>(count - 1);

    OcaList<OcaDBr> previousThresholds;
    OcaList<OcaDBr> thresholds;
    OcaList<float> previousSlopes;
    OcaList<float> slopes;
    OcaList<float> previousKnees;
    OcaList<float> knees;
    bool refused = false;
    // A refusing hook: the lists changed before it, then the count, put back, latest first.
    auto rollBack = [&](int listsChanged, char const *message) {
        OCA_LOG_ERROR("%s", message);
        if (listsChanged > 1) {
            SetSlopeValue(previousSlopes);
            m_slope.value = previousSlopes;
        }
        if (listsChanged > 0) {
            SetThresholdValue(previousThresholds);
            m_threshold.value = previousThresholds;
        }
        SetNSegmentsValue(previousCount);
        m_nSegments.value = previousCount;
    };
    status = ResizeList(
        m_threshold, boundaries, [] { return OcaDBr(0.0f, lowestThreshold); },
        &OcaDynamicsCurve::GetThresholdValue, &OcaDynamicsCurve::SetThresholdValue,
        previousThresholds, thresholds, refused);
    if (status != OCASTATUS_OK) {
        if (refused) {
            rollBack(0, "Threshold cannot be updated");
        }
        return status;
    }
    status = ResizeList(
        m_slope, count, [] { return flatSlope; }, &OcaDynamicsCurve::GetSlopeValue,
        &OcaDynamicsCurve::SetSlopeValue, previousSlopes, slopes, refused);
    if (status != OCASTATUS_OK) {
        if (refused) {
            rollBack(1, "Slope cannot be updated");
        }
        return status;
    }
    status = ResizeList(
        m_kneeParameter, boundaries, [this] { return GetDefaultMinKneeParameter(); },
        &OcaDynamicsCurve::GetKneeParameterValue, &OcaDynamicsCurve::SetKneeParameterValue,
        previousKnees, knees, refused);
    if (status != OCASTATUS_OK) {
        if (refused) {
            rollBack(2, "Knee parameter cannot be updated");
        }
        return status;
    }

    float const infinity = std::numeric_limits<float>::infinity();
    UpdateList(boundaries, lowestThreshold, m_threshold.minimum);
    UpdateList(boundaries, 0.0f, m_threshold.maximum);
    UpdateList(count, -infinity, m_slope.minimum);
    UpdateList(count, infinity, m_slope.maximum);
    UpdateList(boundaries, GetDefaultMinKneeParameter(), m_kneeParameter.minimum);
    UpdateList(boundaries, GetDefaultMaxKneeParameter(), m_kneeParameter.maximum);

    guard.Release();
    auto const changed = OCAPROPERTYCHANGETYPE_CURRENT_CHANGED;
    ReportPropertyChanged(OcaPropertyID(4, 1), count, changed);
    ReportPropertyChanged(OcaPropertyID(4, 2), thresholds, changed);
    ReportPropertyChanged(OcaPropertyID(4, 3), slopes, changed);
    ReportPropertyChanged(OcaPropertyID(4, 4), knees, changed);
    return OCASTATUS_OK;
}

OCA_DEFINE_BOUNDED_LIST(OcaDynamicsCurve, Threshold, OcaDBr, m_threshold, 4, 2)
OCA_DEFINE_BOUNDED_LIST(OcaDynamicsCurve, Slope, float, m_slope, 4, 3)
OCA_DEFINE_BOUNDED_LIST(OcaDynamicsCurve, KneeParameter, float, m_kneeParameter, 4, 4)
OCA_DEFINE_RANGED_SETTING(OcaDynamicsCurve, DynamicGainFloor, float, float, float,
                          m_dynamicGainFloor, 4, 5)
OCA_DEFINE_RANGED_SETTING(OcaDynamicsCurve, DynamicGainCeiling, float, float, float,
                          m_dynamicGainCeiling, 4, 6)

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsCurve, NSegments, 4, 1, OCABASEDATATYPE_UINT8, 4, 1, 4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsCurve, Threshold, 4, 2, OCABASEDATATYPE_NONE, 4, 3, 4, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsCurve, Slope, 4, 3, OCABASEDATATYPE_NONE, 4, 5, 4, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsCurve, KneeParameter, 4, 4, OCABASEDATATYPE_NONE, 4, 7, 4,
                               8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsCurve, DynamicGainFloor, 4, 5, OCABASEDATATYPE_FLOAT32, 4,
                               11, 4, 12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsCurve, DynamicGainCeiling, 4, 6, OCABASEDATATYPE_FLOAT32,
                               4, 9, 4, 10)

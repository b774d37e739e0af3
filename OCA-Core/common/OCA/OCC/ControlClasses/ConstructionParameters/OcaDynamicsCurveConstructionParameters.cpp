#include "OcaDynamicsCurveConstructionParameters.h"

#include <limits>

namespace {
void Fit(OcaList<float> &list, unsigned char count, bool grow, bool shrink, float fill)
{
    while (grow && list.GetCount() < count) {
        list.Add(fill);
    }
    while (shrink && list.GetCount() > count) {
        list.RemovePosition(static_cast<unsigned short>(list.GetCount() - 1));
    }
}

unsigned char Segments(unsigned short count)
{
    return static_cast<unsigned char>(count);
}
} // namespace

OcaDynamicsCurveConstructionParameters::OcaDynamicsCurveConstructionParameters()
{
    UpdateLists(1, true, false);
}

void OcaDynamicsCurveConstructionParameters::SetMinNSegments(unsigned char count)
{
    m_minNSegments = count;
    UpdateLists(count, true, false);
}

void OcaDynamicsCurveConstructionParameters::SetMaxNSegments(unsigned char count)
{
    m_maxNSegments = count;
    UpdateLists(count, false, true);
}

void OcaDynamicsCurveConstructionParameters::SetMinThreshold(OcaList<float> const &values)
{
    m_minThreshold = values;
    UpdateLists(Segments(values.GetCount() + 1), true, true);
}

void OcaDynamicsCurveConstructionParameters::SetMaxThreshold(OcaList<float> const &values)
{
    m_maxThreshold = values;
    UpdateLists(Segments(values.GetCount() + 1), true, true);
}

void OcaDynamicsCurveConstructionParameters::SetMinSlope(OcaList<float> const &values)
{
    m_minSlope = values;
    UpdateLists(Segments(values.GetCount()), true, true);
}

void OcaDynamicsCurveConstructionParameters::SetMaxSlope(OcaList<float> const &values)
{
    m_maxSlope = values;
    UpdateLists(Segments(values.GetCount()), true, true);
}

void OcaDynamicsCurveConstructionParameters::SetMinKneeParameter(OcaList<float> const &values)
{
    m_minKneeParameter = values;
    UpdateLists(Segments(values.GetCount() + 1), true, true);
}

void OcaDynamicsCurveConstructionParameters::SetMaxKneeParameter(OcaList<float> const &values)
{
    m_maxKneeParameter = values;
    UpdateLists(Segments(values.GetCount() + 1), true, true);
}

void OcaDynamicsCurveConstructionParameters::UpdateLists(unsigned char count, bool grow,
                                                         bool shrink)
{
    // n - 1 boundaries between n segments, none for 0 segments.
    unsigned char const boundaries = count > 0 ? static_cast<unsigned char>(count - 1) : 0;
    float const infinity = std::numeric_limits<float>::infinity();
    Fit(m_minThreshold, boundaries, grow, shrink, -140.0f);
    Fit(m_maxThreshold, boundaries, grow, shrink, 140.0f);
    Fit(m_minSlope, count, grow, shrink, -infinity);
    Fit(m_maxSlope, count, grow, shrink, infinity);
    Fit(m_minKneeParameter, boundaries, grow, shrink, 0.0f);
    Fit(m_maxKneeParameter, boundaries, grow, shrink, 0.0f);
}

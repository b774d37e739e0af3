#include "OcaSwitchConstructionParameters.h"

namespace {
template<typename T>
void FitPositions(OcaList<T> &list, unsigned short count, bool grow, bool shrink, T const &fill)
{
    while (grow && list.GetCount() < count) {
        list.Add(fill);
    }
    while (shrink && list.GetCount() > count) {
        list.RemovePosition(static_cast<unsigned short>(list.GetCount() - 1));
    }
}
} // namespace

OcaSwitchConstructionParameters::OcaSwitchConstructionParameters()
{
    UpdateLists(static_cast<unsigned short>(m_maxPosition - m_minPosition + 1), true, false);
}

void OcaSwitchConstructionParameters::SetMinPosition(unsigned short position)
{
    m_minPosition = position;
    UpdateLists(position, true, false);
}

void OcaSwitchConstructionParameters::SetMaxPosition(unsigned short position)
{
    m_maxPosition = position;
    UpdateLists(position, false, true);
}

void OcaSwitchConstructionParameters::SetPositionNames(OcaList<OcaString> const &names)
{
    m_positionNames = names;
    UpdateLists(names.GetCount(), true, true);
}

void OcaSwitchConstructionParameters::SetPositionEnable(OcaList<bool> const &enables)
{
    m_positionEnable = enables;
    UpdateLists(enables.GetCount(), true, true);
}

void OcaSwitchConstructionParameters::UpdateLists(unsigned short count, bool grow, bool shrink)
{
    FitPositions(m_positionNames, count, grow, shrink, OcaString());
    FitPositions(m_positionEnable, count, grow, shrink, true);
}

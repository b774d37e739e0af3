#include "CEqData.h"

#include <utility>

namespace quorvel::CoreLib::DataTypes {

const CEqCurve CEqData::m_emptyCurve;

CEqData::CEqData()
    : m_curves(1)
{ }

CEqData::CEqData(const CEqData &other)
{
    *this = other;
}

CEqData &CEqData::operator=(const CEqData &other)
{
    m_activeCurveIndex = other.m_activeCurveIndex;
    m_activeCurveIndexChanged = other.m_activeCurveIndexChanged;
    m_enableChanged = other.m_enableChanged;
    m_enabled = other.m_enabled;
    m_curves = other.m_curves;
    return *this;
}

CEqData::~CEqData() = default;

bool CEqData::enabled() const
{
    return m_enabled;
}

bool CEqData::isFilterTypeSupported(EqFilterType type) const
{
    return type != -1;
}

bool CEqData::serializeFromXml(QString)
{
    return false;
}

void CEqData::serializeToXml(QString &) const { }

void CEqData::setCount(int count)
{
    if (count < 0 || count == this->count()) {
        return;
    }
    m_curves.resize(count);
}

const CEqCurve &CEqData::curve(int index) const
{
    return isCurveIndex(index) ? m_curves.at(index) : m_emptyCurve;
}

void CEqData::setActiveCurveIndex(int index, bool markChanged)
{
    if (!isCurveIndex(index)) {
        return;
    }
    m_activeCurveIndex = index;
    if (markChanged) {
        m_activeCurveIndexChanged = true;
    }
}

void CEqData::setEnabled(bool on)
{
    m_enabled = on;
    m_enableChanged = true;
    for (CEqCurve &curve : m_curves) {
        curve.setEnabled(on);
        curve.setChanged(true);
    }
}

void CEqData::setCurve(int index, const CEqCurve &curve)
{
    if (isCurveIndex(index)) {
        m_curves[index] = curve;
    }
}

void CEqData::setCurve(int index, CEqCurve &&curve)
{
    if (isCurveIndex(index)) {
        m_curves[index] = std::move(curve);
    }
}

void CEqData::setFilter(const CEqFilter *filter, int curveIndex)
{
    if (isCurveIndex(curveIndex)) {
        m_curves[curveIndex].setFilter(filter);
    }
}

quint16 CEqData::remainingBands(int curveIndex) const
{
    if (!isCurveIndex(curveIndex)) {
        return 0;
    }
    const CEqCurve &bandCurve = m_curves.at(curveIndex);
    const int bands = qint16(bandCurve.filterCount());
    const int used = bandCurve.bandConsumption();
    return used <= bands ? quint16(bands - used) : 0;
}

void CEqData::clear()
{
    m_activeCurveIndex = 0;
    m_activeCurveIndexChanged = false;
    m_enableChanged = false;
    m_enabled = false;
    for (CEqCurve &curve : m_curves) {
        curve.clear();
    }
}

void CEqData::clearChangesFlags()
{
    for (CEqCurve &curve : m_curves) {
        curve.clearChangesFlags();
    }
    m_activeCurveIndexChanged = false;
    m_enableChanged = false;
}

void CEqData::setAllChangesFlags()
{
    for (CEqCurve &curve : m_curves) {
        curve.setAllChangesFlags();
    }
    m_activeCurveIndexChanged = true;
    m_enableChanged = true;
}

bool CEqData::operator==(const CEqData &other) const
{
    if (m_activeCurveIndexChanged && other.m_activeCurveIndexChanged &&
        m_activeCurveIndex != other.m_activeCurveIndex) {
        return false;
    }
    if (m_enableChanged && other.m_enableChanged && m_enabled != other.m_enabled) {
        return false;
    }
    return m_curves == other.m_curves;
}

} // namespace quorvel::CoreLib::DataTypes

#pragma once

#include "strund_global.h"

#include "dataTypes/CEqCurve.h"
#include "dataTypes/EqFilterType.h"

#include <QString>
#include <QVector>

namespace quorvel::CoreLib::DataTypes {

class CEqFilter;

// What one EQ holds: its curves, which of them is active and whether the EQ is
// on, with flags that tell which of these were changed.
class STRUND_EXPORT CEqData
{
public:
    // Returned for a curve index outside the array.
    static const CEqCurve m_emptyCurve;

    CEqData();
    CEqData(const CEqData &other);
    CEqData &operator=(const CEqData &other);
    virtual ~CEqData();

    virtual bool enabled() const;
    virtual bool isFilterTypeSupported(EqFilterType type) const;
    // The EQ file text forms; the base class has none.
    virtual bool serializeFromXml(QString text);
    virtual void serializeToXml(QString &text) const;

    // Number of curves, as the low 8 bits of the array size.
    qint8 count() const { return qint8(m_curves.size()); }
    void setCount(int count);
    const CEqCurve &curve(int index) const;
    const CEqCurve &activeCurve() const { return curve(m_activeCurveIndex); }

    int activeCurveIndex() const { return m_activeCurveIndex; }
    void setActiveCurveIndex(int index, bool markChanged);
    bool activeCurveIndexChanged() const { return m_activeCurveIndexChanged; }
    void setActiveCurveIndexChanged(bool changed) { m_activeCurveIndexChanged = changed; }
    bool enableChanged() const { return m_enableChanged; }
    void setEnableChanged(bool changed) { m_enableChanged = changed; }
    // Switches the EQ and every curve, marking each.
    void setEnabled(bool on);

    void setCurve(int index, const CEqCurve &curve);
    void setCurve(int index, CEqCurve &&curve);
    void setFilter(const CEqFilter *filter, int curveIndex);
    // Band slots of the curve not used by its enabled filters; 0 for a bad index.
    quint16 remainingBands(int curveIndex) const;

    void clear();
    void clearChangesFlags();
    void setAllChangesFlags();

    // The active index and the on state count only where both sides marked them.
    bool operator==(const CEqData &other) const;
    bool operator!=(const CEqData &other) const { return !(*this == other); }

protected:
    bool isCurveIndex(int index) const { return index >= 0 && index < m_curves.size(); }

private:
    int m_activeCurveIndex = 0;
    bool m_activeCurveIndexChanged = false;
    QVector<CEqCurve> m_curves;
    bool m_enableChanged = false;
    bool m_enabled = false;
};

} // namespace quorvel::CoreLib::DataTypes

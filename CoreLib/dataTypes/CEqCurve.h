#pragma once

#include "strund_global.h"

#include <QList>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

class CEqFilter;

// The filters of one EQ response, at most one per band number. The curve owns
// its filters; copies are deep.
class STRUND_EXPORT CEqCurve
{
public:
    static const qint16 m_streamVersion;

    CEqCurve() = default;
    CEqCurve(const CEqCurve &other);
    CEqCurve &operator=(const CEqCurve &other);
    CEqCurve(CEqCurve &&other) noexcept;
    CEqCurve &operator=(CEqCurve &&other) noexcept;
    ~CEqCurve();

    void clear();
    // Bands occupied by the enabled filters.
    quint16 bandConsumption() const;
    void clearChangesFlags();
    void setAllChangesFlags();

    const CEqFilter *filterAtBand(qint16 band) const;
    const CEqFilter *operator[](quint16 band) const;
    const CEqFilter *filterAtIndex(int index) const;
    qint16 filterIndexOfBand(qint16 band) const;
    int filterCount() const { return m_filters.size(); }

    void remove(qint16 band);
    // Stores a copy: updates the filter of that band when the types match,
    // otherwise replaces it by a new one at the end of the list.
    void setFilter(const CEqFilter *filter);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // Enabled flags and filters, in any list order; the changed flags do not count.
    bool operator==(const CEqCurve &other) const;
    bool operator!=(const CEqCurve &other) const { return !(*this == other); }

private:
    friend STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CEqCurve &curve);

    // Drops a filter of another type on the filter's band; the one of the same type, if any.
    CEqFilter *sameTypeAtBand(const CEqFilter &filter);
    // setFilter for a filter the curve may keep: no copy is made.
    void adopt(CEqFilter *filter);
    int indexOfBand(quint16 band) const;
    void removeAt(int index);

    bool m_enabled = false;
    bool m_changed = false;
    QList<CEqFilter *> m_filters;
};

STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CEqCurve &curve);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CEqCurve &curve);

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_TYPEINFO(quorvel::CoreLib::DataTypes::CEqCurve, Q_MOVABLE_TYPE);

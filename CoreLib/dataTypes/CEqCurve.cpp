#include "CEqCurve.h"

#include "CEqFilter.h"
#include "CEqFilterStream.h"
#include "CEqStreamVersion.h"

#include <QDataStream>
#include <QtDebug>

namespace quorvel::CoreLib::DataTypes {

const qint16 CEqCurve::m_streamVersion = 1;

CEqCurve::CEqCurve(const CEqCurve &other)
{
    *this = other;
}

CEqCurve &CEqCurve::operator=(const CEqCurve &other)
{
    if (this == &other) {
        return *this;
    }
    clear();
    for (const CEqFilter *filter : other.m_filters) {
        if (CEqFilter *copy = CEqFilter::createFilter(filter)) {
            m_filters.append(copy);
        }
    }
    m_enabled = other.m_enabled;
    m_changed = other.m_changed;
    return *this;
}

CEqCurve::CEqCurve(CEqCurve &&other) noexcept
    : m_enabled(other.m_enabled)
    , m_changed(other.m_changed)
{
    m_filters.swap(other.m_filters);
}

CEqCurve &CEqCurve::operator=(CEqCurve &&other) noexcept
{
    m_filters.swap(other.m_filters);
    m_enabled = other.m_enabled;
    m_changed = other.m_changed;
    return *this;
}

CEqCurve::~CEqCurve()
{
    qDeleteAll(m_filters);
}

void CEqCurve::clear()
{
    qDeleteAll(m_filters);
    m_filters.clear();
    m_enabled = false;
    m_changed = false;
}

quint16 CEqCurve::bandConsumption() const
{
    quint16 bands = 0;
    for (const CEqFilter *filter : m_filters) {
        if (filter->enabled()) {
            bands += filter->bandConsumption();
        }
    }
    return bands;
}

void CEqCurve::clearChangesFlags()
{
    for (CEqFilter *filter : qAsConst(m_filters)) {
        filter->clearChangesFlags();
    }
    m_changed = false;
}

void CEqCurve::setAllChangesFlags()
{
    for (CEqFilter *filter : qAsConst(m_filters)) {
        filter->setChangesFlags(CEqFilter::AllChangesFlags);
    }
    m_changed = true;
}

int CEqCurve::indexOfBand(quint16 band) const
{
    for (int index = 0; index < m_filters.size(); ++index) {
        if (m_filters.at(index)->bandNumber() == band) {
            return index;
        }
    }
    return -1;
}

const CEqFilter *CEqCurve::filterAtBand(qint16 band) const
{
    return filterAtIndex(filterIndexOfBand(band));
}

const CEqFilter *CEqCurve::operator[](quint16 band) const
{
    return filterAtIndex(indexOfBand(band));
}

const CEqFilter *CEqCurve::filterAtIndex(int index) const
{
    return index >= 0 && index < m_filters.size() ? m_filters.at(index) : nullptr;
}

qint16 CEqCurve::filterIndexOfBand(qint16 band) const
{
    // Band numbers are unsigned: a negative band is on no filter.
    return band < 0 ? -1 : qint16(indexOfBand(quint16(band)));
}

void CEqCurve::removeAt(int index)
{
    delete m_filters.takeAt(index);
}

void CEqCurve::remove(qint16 band)
{
    const int index = filterIndexOfBand(band);
    if (index >= 0) {
        removeAt(index);
    }
}

CEqFilter *CEqCurve::sameTypeAtBand(const CEqFilter &filter)
{
    for (int index = indexOfBand(filter.bandNumber()); index >= 0;
         index = indexOfBand(filter.bandNumber())) {
        CEqFilter *present = m_filters.at(index);
        if (present->type() == filter.type()) {
            return present;
        }
        removeAt(index);
    }
    return nullptr;
}

void CEqCurve::setFilter(const CEqFilter *filter)
{
    if (!filter) {
        qWarning("Invalid param filter (0) in %s", "setFilter");
        return;
    }
    if (CEqFilter *present = sameTypeAtBand(*filter)) {
        present->setFilter(filter, true);
    } else if (CEqFilter *copy = CEqFilter::createFilter(filter)) {
        m_filters.append(copy);
    }
}

void CEqCurve::adopt(CEqFilter *filter)
{
    if (CEqFilter *present = sameTypeAtBand(*filter)) {
        present->setFilter(filter, true);
        delete filter;
    } else {
        m_filters.append(filter);
    }
}

bool CEqCurve::operator==(const CEqCurve &other) const
{
    if (m_enabled != other.m_enabled || m_filters.size() != other.m_filters.size()) {
        return false;
    }
    for (const CEqFilter *filter : m_filters) {
        const CEqFilter *match = other.filterAtIndex(other.indexOfBand(filter->bandNumber()));
        if (!match || *filter != *match) {
            return false;
        }
    }
    return true;
}

QDataStream &operator<<(QDataStream &stream, const CEqCurve &curve)
{
    // Filters without a stream form are left out rather than ending the block
    // early, so that the count and the trailing flag stay readable.
    qint16 count = 0;
    for (int index = 0; index < curve.filterCount(); ++index) {
        count += CEqFilterStream::canWrite(*curve.filterAtIndex(index)) ? 1 : 0;
    }
    stream << CEqCurve::m_streamVersion << qint8(curve.enabled() ? 1 : 0) << count;
    for (int index = 0; index < curve.filterCount(); ++index) {
        CEqFilterStream::writeTyped(stream, *curve.filterAtIndex(index));
    }
    stream << qint8(curve.changed() ? 1 : 0);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CEqCurve &curve)
{
    curve.clear();
    if (!CEqStreamVersion::readAndAccept(stream)) {
        return stream;
    }
    qint8 enabled = 0;
    qint16 count = 0;
    stream >> enabled >> count;
    curve.setEnabled(enabled != 0);
    curve.setChanged(true);
    for (int read = 0; read < count && stream.status() == QDataStream::Ok; ++read) {
        qint32 type = 0;
        stream >> type;
        CEqFilter *filter = CEqFilterStream::readTyped(stream, type);
        if (!filter) {
            return stream;
        }
        if (stream.status() != QDataStream::Ok) {
            delete filter;
            break;
        }
        curve.adopt(filter);
        if (stream.atEnd()) {
            break;
        }
    }
    qint8 changed = 0;
    stream >> changed;
    if (stream.status() == QDataStream::Ok) {
        curve.setChanged(changed != 0);
    }
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes

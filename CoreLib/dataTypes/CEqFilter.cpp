#include "CEqFilter.h"

#include "CEqFilterStream.h"
#include "CEqFilterValues.h"
#include "CFilterAsymmetric.h"
#include "CFilterHiShelf.h"
#include "CFilterLoShelf.h"
#include "CFilterNotch.h"
#include "CFilterPeq.h"

#include <QDataStream>

namespace quorvel::CoreLib::DataTypes {

namespace {

// The values that take part in a comparison, by type; false for a type that
// compares unequal to everything.
bool comparedValues(int type, CEqFilterValues::Set &values)
{
    using V = CEqFilterValues;
    switch (type) {
    case 0:
    case Peq:
        values = V::Frequency | V::Quality | V::Gain;
        return true;
    case Notch:
        values = V::Frequency | V::Quality;
        return true;
    case LoShelf:
    case HiShelf:
        values = V::Frequency | V::Gain | V::Order;
        return true;
    case Asymmetric:
        values = V::Frequency | V::Gain | V::Order | V::SecondFrequency | V::SecondOrder;
        return true;
    default:
        return false;
    }
}

} // namespace

const qint16 CEqFilter::m_streamVersion = 1;

CEqFilter::CEqFilter()
{
    registerClasses();
}

CEqFilter::CEqFilter(const CEqFilter &other)
    : QObject()
    , m_bandNumber(other.m_bandNumber)
    , m_changesFlags(other.m_changesFlags)
    , m_enabled(other.m_enabled)
{
    registerClasses();
}

CEqFilter::~CEqFilter() = default;

void CEqFilter::registerClass()
{
    registerType<CEqFilter>();
}

void CEqFilter::registerClasses()
{
    // Every filter class at once, so that the class of any existing filter is known.
    static const bool done = [] {
        CEqFilter::registerClass();
        CSingleBandFilter::registerClass();
        CFilterPeq::registerClass();
        CFilterNotch::registerClass();
        CFilterLoShelf::registerClass();
        CFilterHiShelf::registerClass();
        CFilterAsymmetric::registerClass();
        return true;
    }();
    Q_UNUSED(done)
}

int CEqFilter::registerAlias(const char *className, int id)
{
    const QByteArray name(className);
    const int separator = name.lastIndexOf("::");
    if (separator >= 0) {
        QMetaType::registerTypedef(name.mid(separator + 2).constData(), id);
    }
    return id;
}

CEqFilter *CEqFilter::createFilter(EqFilterType type)
{
    switch (type) {
    case Peq:
        return new CFilterPeq;
    case Notch:
        return new CFilterNotch;
    case LoShelf:
        return new CFilterLoShelf;
    case HiShelf:
        return new CFilterHiShelf;
    case Asymmetric:
        return new CFilterAsymmetric;
    }
    return nullptr;
}

CEqFilter *CEqFilter::createFilter(const CEqFilter *source)
{
    if (!source) {
        return nullptr;
    }
    const int id = QMetaType::type(source->metaObject()->className());
    if (id == QMetaType::UnknownType) {
        return nullptr;
    }
    // Only filter classes register under their class name (registerType), and
    // each derives from CEqFilter alone, so the new object starts with its base.
    auto *filter = static_cast<CEqFilter *>(QMetaType::create(id));
    if (filter) {
        filter->setFilter(source, true);
    }
    return filter;
}

quint16 CEqFilter::bandConsumption() const
{
    return 1;
}

// Band number and enabled state go through the setters so that subclasses
// keeping a copy of them stay in line.
void CEqFilter::clear()
{
    setBandNumber(0, false);
    setEnabled(false, false);
    m_changesFlags = 0;
}

void CEqFilter::clearChangesFlags()
{
    m_changesFlags = 0;
}

double CEqFilter::frequency() const
{
    return 0.0;
}

double CEqFilter::gain() const
{
    return 0.0;
}

CEqFilter &CEqFilter::operator=(const CEqFilter &other)
{
    setBandNumber(other.m_bandNumber, false);
    setEnabled(other.m_enabled, false);
    m_changesFlags = other.m_changesFlags;
    return *this;
}

quint8 CEqFilter::order() const
{
    return 1;
}

double CEqFilter::quality() const
{
    return 0.0;
}

double CEqFilter::secondFrequency() const
{
    return 0.0;
}

double CEqFilter::secondGain() const
{
    return 0.0;
}

quint8 CEqFilter::secondOrder() const
{
    return 1;
}

double CEqFilter::secondQuality() const
{
    return 0.0;
}

void CEqFilter::setBandNumber(quint16 band, bool markChanged)
{
    m_bandNumber = band;
    storeMark(BandNumberChanged, markChanged);
}

void CEqFilter::setEnabled(bool enabled, bool markChanged)
{
    m_enabled = enabled;
    storeMark(EnabledChanged, markChanged);
}

void CEqFilter::setFilter(const CEqFilter *source, bool takeChangesFlags)
{
    if (!source) {
        return;
    }
    setBandNumber(source->m_bandNumber, false);
    setEnabled(source->m_enabled, false);
    if (takeChangesFlags) {
        m_changesFlags = source->m_changesFlags;
    }
}

void CEqFilter::setFrequency(double, bool) { }

void CEqFilter::setGain(double, bool) { }

void CEqFilter::setOrder(quint8, bool) { }

void CEqFilter::setQuality(double, bool) { }

void CEqFilter::setSecondFrequency(double, bool) { }

void CEqFilter::setSecondGain(double, bool) { }

void CEqFilter::setSecondOrder(quint8, bool) { }

void CEqFilter::setSecondQuality(double, bool) { }

int CEqFilter::type() const
{
    return -1;
}

bool CEqFilter::operator==(const CEqFilter &other) const
{
    if (m_bandNumber != other.m_bandNumber || m_enabled != other.m_enabled ||
        type() != other.type()) {
        return false;
    }
    CEqFilterValues::Set values = 0;
    return comparedValues(type(), values) && CEqFilterValues::equal(*this, other, values);
}

void CEqFilter::storeMark(quint32 flag, bool markChanged)
{
    if (markChanged) {
        m_changesFlags |= flag;
    }
}

QDataStream &operator<<(QDataStream &stream, const CEqFilter &filter)
{
    CEqFilterStream::writeBase(stream, filter);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CEqFilter &filter)
{
    CEqFilterStream::readBase(stream, filter);
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes

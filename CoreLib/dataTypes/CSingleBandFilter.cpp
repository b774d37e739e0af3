#include "CSingleBandFilter.h"

#include "CEqFilterStream.h"

namespace quorvel::CoreLib::DataTypes {

const qint16 CSingleBandFilter::m_streamVersion = 1;

CSingleBandFilter::CSingleBandFilter() = default;

CSingleBandFilter::CSingleBandFilter(quint16 band, double frequency, double gain, double quality,
                                     bool enabled, bool markChanged)
{
    setEnabled(enabled, markChanged);
    m_band.m_frequency = frequency;
    m_band.m_gain = gain;
    m_band.m_quality = quality;
    // The band number counts as changed even when nothing else is marked.
    setBandNumber(band, true);
    if (markChanged) {
        markChanges(AllValuesChanged);
    }
}

CSingleBandFilter::CSingleBandFilter(const CSingleBandFilter &other)
    : CEqFilter(other)
    , m_band(other.m_band)
{ }

CSingleBandFilter::~CSingleBandFilter() = default;

CSingleBandFilter &CSingleBandFilter::operator=(const CSingleBandFilter &other)
{
    CEqFilter::operator=(other);
    return *this;
}

void CSingleBandFilter::registerClass()
{
    registerType<CSingleBandFilter>();
}

void CSingleBandFilter::setBandNumber(quint16 band, bool markChanged)
{
    CEqFilter::setBandNumber(band, markChanged);
    m_band.m_bandNumber = band;
}

void CSingleBandFilter::setEnabled(bool enabled, bool markChanged)
{
    CEqFilter::setEnabled(enabled, markChanged);
    m_band.m_enabled = enabled;
}

void CSingleBandFilter::setFilter(const CEqFilter *source, bool takeChangesFlags)
{
    if (!source) {
        return;
    }
    CEqFilter::setFilter(source, true);
    if (qobject_cast<const CSingleBandFilter *>(source)) {
        setBandNumber(source->bandNumber(), true);
        CEqFilterValues::copy(*this, *source, CEqFilterValues::m_all);
        setEnabled(source->enabled(), true);
    }
    if (takeChangesFlags) {
        setChangesFlags(source->changesFlags());
    }
}

void CSingleBandFilter::setFrequency(double frequency, bool markChanged)
{
    store(m_band.m_frequency, frequency, FrequencyChanged, markChanged);
}

void CSingleBandFilter::setGain(double gain, bool markChanged)
{
    store(m_band.m_gain, gain, GainChanged, markChanged);
}

void CSingleBandFilter::setOrder(quint8 order, bool markChanged)
{
    store(m_band.m_order, order, OrderChanged, markChanged);
}

void CSingleBandFilter::setQuality(double quality, bool markChanged)
{
    store(m_band.m_quality, quality, QualityChanged, markChanged);
}

void CSingleBandFilter::setSecondFrequency(double frequency, bool markChanged)
{
    store(m_band.m_secondFrequency, frequency, SecondFrequencyChanged, markChanged);
}

void CSingleBandFilter::setSecondGain(double gain, bool markChanged)
{
    store(m_band.m_secondGain, gain, SecondGainChanged, markChanged);
}

void CSingleBandFilter::setSecondOrder(quint8 order, bool markChanged)
{
    store(m_band.m_secondOrder, order, SecondOrderChanged, markChanged);
}

void CSingleBandFilter::setSecondQuality(double quality, bool markChanged)
{
    store(m_band.m_secondQuality, quality, SecondQualityChanged, markChanged);
}

QDataStream &operator<<(QDataStream &stream, const CSingleBandFilter &filter)
{
    CEqFilterStream::writeBlock(stream, CSingleBandFilter::m_streamVersion, filter,
                                CEqFilterStream::m_singleBandValues);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CSingleBandFilter &filter)
{
    CEqFilterStream::readBlock(stream, filter, CEqFilterStream::m_singleBandValues);
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes

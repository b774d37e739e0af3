#pragma once

#include "dataTypes/CEqBand.h"
#include "dataTypes/CEqFilter.h"

namespace quorvel::CoreLib::DataTypes {

// A filter whose values live in one CEqBand record. Band number and enabled
// state are kept in the base fields and mirrored into the record.
class STRUND_EXPORT CSingleBandFilter : public CEqFilter
{
    Q_OBJECT

public:
    static const qint16 m_streamVersion;

    CSingleBandFilter();
    CSingleBandFilter(quint16 band, double frequency, double gain, double quality, bool enabled,
                      bool markChanged);
    CSingleBandFilter(const CSingleBandFilter &other);
    ~CSingleBandFilter() override;

    // Copies only band number, enabled state and change flags, as the base does.
    CSingleBandFilter &operator=(const CSingleBandFilter &other);
    using CEqFilter::operator=;

    static void registerClass();

    double frequency() const override { return m_band.m_frequency; }
    double gain() const override { return m_band.m_gain; }
    quint8 order() const override { return m_band.m_order; }
    double quality() const override { return m_band.m_quality; }
    double secondFrequency() const override { return m_band.m_secondFrequency; }
    double secondGain() const override { return m_band.m_secondGain; }
    quint8 secondOrder() const override { return m_band.m_secondOrder; }
    double secondQuality() const override { return m_band.m_secondQuality; }
    void setBandNumber(quint16 band, bool markChanged) override;
    void setEnabled(bool enabled, bool markChanged) override;
    // Takes the source's values whatever its class, each marked; with
    // takeChangesFlags the source's flags replace the marks.
    void setFilter(const CEqFilter *source, bool takeChangesFlags) override;
    void setFrequency(double frequency, bool markChanged) override;
    void setGain(double gain, bool markChanged) override;
    void setOrder(quint8 order, bool markChanged) override;
    void setQuality(double quality, bool markChanged) override;
    void setSecondFrequency(double frequency, bool markChanged) override;
    void setSecondGain(double gain, bool markChanged) override;
    void setSecondOrder(quint8 order, bool markChanged) override;
    void setSecondQuality(double quality, bool markChanged) override;

    const CEqBand &band() const { return m_band; }

private:
    template<typename V> void store(V &field, V value, quint32 flag, bool markChanged)
    {
        field = value;
        storeMark(flag, markChanged);
    }

    CEqBand m_band;
};

STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CSingleBandFilter &filter);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CSingleBandFilter &filter);

} // namespace quorvel::CoreLib::DataTypes

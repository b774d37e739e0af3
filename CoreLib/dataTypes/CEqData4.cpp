#include "CEqData4.h"

#include "CEqFilter.h"
#include "CEqStreamVersion.h"
#include "CEqXmlForm.h"

#include <QDataStream>

#include <memory>
#include <utility>

namespace quorvel::CoreLib::DataTypes {

const qint16 CEqData4::m_streamVersion = 1;

CEqData4::CEqData4()
{
    static const int id = qRegisterMetaType<CEqData4>();
    Q_UNUSED(id)
}

bool CEqData4::enabled() const
{
    return curve(0).enabled();
}

bool CEqData4::isFilterTypeSupported(EqFilterType type) const
{
    return type >= 0 && type <= Notch;
}

CEqFilter *CEqData4::readFilter(const CEqXmlForm &xml, int band)
{
    double code = -1.0;
    xml.value(CEqXmlForm::FilterKey, band, code);
    // Also false for a code that is not a number.
    const bool known = code >= 0.0 && code <= 2.0;
    const bool notch = known && int(code) == Notch;
    CEqFilter *filter = CEqFilter::createFilter(notch ? Notch : Peq);
    filter->setEnabled(notch || (known && code > 0.0), false);
    filter->setBandNumber(quint16(band), false);
    return filter;
}

bool CEqData4::serializeFromXml(QString text)
{
    CEqXmlForm xml;
    if (!xml.parse(text) || xml.form() != CEqXmlForm::FourBand) {
        return false;
    }
    CEqCurve working = curve(0);
    for (int band = 1; band <= 4; ++band) {
        std::unique_ptr<CEqFilter> filter(readFilter(xml, band));
        xml.readKeys(*filter, band, CEqXmlForm::OrderKey, CEqXmlForm::GainKey);
        filter->markChanges(CEqFilter::EnabledChanged | CEqFilter::TypeChanged);
        working.setFilter(filter.get());
    }
    working.setEnabled(xml.onValue() > 0.0);
    working.setChanged(true);
    setCurve(0, std::move(working));
    return true;
}

void CEqData4::serializeToXml(QString &text) const
{
    const CEqCurve &bandCurve = curve(0);
    CEqXmlForm xml(CEqXmlForm::FourBand, bandCurve.enabled());
    for (int index = 0; index < bandCurve.filterCount(); ++index) {
        const CEqFilter &filter = *bandCurve.filterAtIndex(index);
        const int band = filter.bandNumber();
        // A disabled filter is written with type 0.
        xml.append(CEqXmlForm::FilterKey, band,
                   filter.enabled() && filter.type() > 0 ? filter.type() : 0);
        for (const auto key :
             { CEqXmlForm::FrequencyKey, CEqXmlForm::QualityKey, CEqXmlForm::GainKey }) {
            xml.append(key, band, CEqXmlForm::filterValue(filter, key));
        }
    }
    text = xml.text();
}

QDataStream &operator<<(QDataStream &stream, const CEqData4 &data)
{
    stream << CEqData4::m_streamVersion << data.curve(0);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CEqData4 &data)
{
    if (!CEqStreamVersion::readAndAccept(stream)) {
        return stream;
    }
    CEqCurve curve;
    stream >> curve;
    data.setCurve(0, std::move(curve));
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes

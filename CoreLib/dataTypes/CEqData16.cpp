#include "CEqData16.h"

#include "CEqFilter.h"
#include "CEqStreamVersion.h"
#include "CEqXmlForm.h"

#include <QDataStream>

#include <memory>
#include <utility>

namespace quorvel::CoreLib::DataTypes {

const qint16 CEqData16::m_streamVersion = 1;

CEqData16::CEqData16()
{
    static const int id = qRegisterMetaType<CEqData16>();
    Q_UNUSED(id)
    setCount(1);
}

bool CEqData16::isFilterTypeSupported(EqFilterType type) const
{
    return type >= 0 && type <= Asymmetric;
}

CEqFilter *CEqData16::readFilter(const CEqXmlForm &xml, int band, bool inFile)
{
    double code = -1.0;
    if (inFile) {
        xml.value(CEqXmlForm::FilterKey, band, code);
    }
    // Also false for a code that is not a number.
    const bool known = code > 0.0 && code <= 5.0;
    const int type = known ? int(code) : Peq;
    CEqFilter *filter = CEqFilter::createFilter(type >= Notch ? EqFilterType(type) : Peq);
    filter->setEnabled(known, false);
    filter->setBandNumber(quint16(band), false);
    return filter;
}

bool CEqData16::serializeFromXml(QString text)
{
    CEqXmlForm xml;
    if (!xml.parse(text)) {
        return false;
    }
    const bool sixteen = xml.form() == CEqXmlForm::SixteenBand;
    // The 4-band form knows the keys up to "G".
    const int keyCount = sixteen ? CEqXmlForm::KeyCount : CEqXmlForm::OrderKey;
    const int bandCount = sixteen ? 16 : 4;
    const CEqXmlForm::Key lastKey = sixteen ? CEqXmlForm::EnabledKey : CEqXmlForm::SecondOrderKey;

    const qint8 remembered = qint8(activeCurveIndex());
    CEqCurve working = activeCurve();
    for (int band = 1; band <= 16; ++band) {
        // Bands beyond those of the form read nothing of the file.
        const bool inFile = band <= bandCount;
        std::unique_ptr<CEqFilter> filter(readFilter(xml, band, inFile));
        xml.readKeys(*filter, band, inFile ? keyCount : 0, lastKey);
        filter->markChanges(CEqFilter::EnabledChanged | CEqFilter::TypeChanged);
        working.setFilter(filter.get());
    }
    setEnabled(xml.onValue() > 0.0);
    if (remembered < 0) {
        setCurve(0, std::move(working));
        setActiveCurveIndex(0, true);
    } else {
        setCurve(remembered, std::move(working));
    }
    return true;
}

void CEqData16::serializeToXml(QString &text) const
{
    const CEqCurve &curve = activeCurve();
    CEqXmlForm xml(CEqXmlForm::SixteenBand, enabled());
    for (int index = 0; index < curve.filterCount(); ++index) {
        const CEqFilter &filter = *curve.filterAtIndex(index);
        for (int position = 0; position < CEqXmlForm::KeyCount; ++position) {
            const auto key = CEqXmlForm::Key(position);
            if (CEqXmlForm::writtenFor(key, filter.type())) {
                xml.append(key, filter.bandNumber(), CEqXmlForm::filterValue(filter, key));
            }
        }
    }
    text = xml.text();
}

void CEqData16::writeBlock(QDataStream &stream, qint16 version, int curveCount) const
{
    stream << version;
    for (int index = 0; index < curveCount; ++index) {
        stream << curve(index);
    }
    stream << qint32(activeCurveIndex()) << qint8(activeCurveIndexChanged() ? 1 : 0)
           << qint8(enabled() ? 1 : 0);
}

void CEqData16::readBlock(QDataStream &stream, int curveCount)
{
    clear();
    if (!CEqStreamVersion::readAndAccept(stream)) {
        return;
    }
    for (int index = 0; index < curveCount; ++index) {
        CEqCurve curve;
        stream >> curve;
        setCurve(index, std::move(curve));
    }
    qint32 active = 0;
    qint8 activeChanged = 0;
    qint8 on = 0;
    stream >> active >> activeChanged >> on;
    if (stream.status() != QDataStream::Ok) {
        return;
    }
    setActiveCurveIndex(active, true);
    setActiveCurveIndexChanged(activeChanged != 0);
    setEnabled(on != 0);
}

QDataStream &operator<<(QDataStream &stream, const CEqData16 &data)
{
    data.writeBlock(stream, CEqData16::m_streamVersion, 1);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CEqData16 &data)
{
    data.readBlock(stream, 1);
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes

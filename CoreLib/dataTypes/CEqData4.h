#pragma once

#include "dataTypes/CEqData.h"

#include <QMetaType>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

class CEqXmlForm;

// 4-band EQ of the older amplifier family: one curve of parametric and notch
// filters, switched on and off by the curve's enabled flag.
class STRUND_EXPORT CEqData4 : public CEqData
{
public:
    static const qint16 m_streamVersion;

    CEqData4();
    CEqData4(const CEqData4 &other) = default;
    CEqData4 &operator=(const CEqData4 &other) = default;

    // The enabled flag of curve 0.
    bool enabled() const override;
    bool isFilterTypeSupported(EqFilterType type) const override;
    // Accepts only the 4-band form.
    bool serializeFromXml(QString text) override;
    void serializeToXml(QString &text) const override;

private:
    static CEqFilter *readFilter(const CEqXmlForm &xml, int band);
};

STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CEqData4 &data);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CEqData4 &data);

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CEqData4)

#pragma once

#include "dataTypes/CEqData.h"

#include <QMetaType>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

class CEqXmlForm;

// 16-band EQ with one curve; reads both EQ file forms, writes the 16-band form.
class STRUND_EXPORT CEqData16 : public CEqData
{
public:
    static const qint16 m_streamVersion;

    CEqData16();
    CEqData16(const CEqData16 &other) = default;
    CEqData16 &operator=(const CEqData16 &other) = default;

    bool isFilterTypeSupported(EqFilterType type) const override;
    bool serializeFromXml(QString text) override;
    void serializeToXml(QString &text) const override;

    // The stream block: version, the first curveCount curves, active index,
    // its changed flag and the on state. Reading clears the data set first.
    void writeBlock(QDataStream &stream, qint16 version, int curveCount) const;
    void readBlock(QDataStream &stream, int curveCount);

private:
    static CEqFilter *readFilter(const CEqXmlForm &xml, int band, bool inFile);
};

STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CEqData16 &data);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CEqData16 &data);

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CEqData16)

#pragma once

#include "dataTypes/CEqData16.h"

namespace quorvel::CoreLib::DataTypes {

// 16-band EQ with two curves: 0 is A, 1 is B.
class STRUND_EXPORT CEqData16AB : public CEqData16
{
public:
    static const qint16 m_streamVersion;

    CEqData16AB();
    CEqData16AB(const CEqData16AB &other) = default;
    CEqData16AB &operator=(const CEqData16AB &other) = default;
};

STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CEqData16AB &data);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CEqData16AB &data);

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CEqData16AB)

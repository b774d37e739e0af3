#include "CEqData16AB.h"

namespace quorvel::CoreLib::DataTypes {

const qint16 CEqData16AB::m_streamVersion = 1;

CEqData16AB::CEqData16AB()
{
    static const int id = qRegisterMetaType<CEqData16AB>();
    Q_UNUSED(id)
    setCount(2);
}

QDataStream &operator<<(QDataStream &stream, const CEqData16AB &data)
{
    data.writeBlock(stream, CEqData16AB::m_streamVersion, 2);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CEqData16AB &data)
{
    data.readBlock(stream, 2);
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes

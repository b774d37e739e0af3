#include "CEqStreamVersion.h"

#include <QDataStream>

namespace quorvel::CoreLib::DataTypes {

bool CEqStreamVersion::readAndAccept(QDataStream &stream)
{
    qint16 version = 0;
    stream >> version;
    return stream.status() == QDataStream::Ok && quint16(version) <= m_supported;
}

} // namespace quorvel::CoreLib::DataTypes

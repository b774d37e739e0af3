#include "CEqBand.h"

#include "CEqStreamVersion.h"

#include <QDataStream>

namespace quorvel::CoreLib::DataTypes {

const qint16 CEqBand::m_streamVersion = 1;

bool CEqBand::operator==(const CEqBand &other) const
{
    return m_enabled == other.m_enabled && m_frequency == other.m_frequency &&
        m_secondFrequency == other.m_secondFrequency && m_gain == other.m_gain &&
        m_secondGain == other.m_secondGain && m_order == other.m_order &&
        m_secondOrder == other.m_secondOrder && m_quality == other.m_quality &&
        m_secondQuality == other.m_secondQuality && m_bandNumber == other.m_bandNumber;
}

QDataStream &operator<<(QDataStream &stream, const CEqBand &band)
{
    stream << CEqBand::m_streamVersion << qint8(band.m_enabled ? 1 : 0) << band.m_frequency
           << band.m_gain << band.m_quality << qint16(band.m_bandNumber) << qint8(band.m_order)
           << band.m_secondFrequency << band.m_secondGain << qint8(band.m_secondOrder)
           << band.m_secondQuality;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CEqBand &band)
{
    if (!CEqStreamVersion::readAndAccept(stream)) {
        return stream;
    }
    qint8 enabled = 0;
    qint16 bandNumber = 0;
    qint8 order = 0;
    qint8 secondOrder = 0;
    stream >> enabled >> band.m_frequency >> band.m_gain >> band.m_quality >> bandNumber >> order >>
        band.m_secondFrequency >> band.m_secondGain >> secondOrder >> band.m_secondQuality;
    band.m_enabled = enabled != 0;
    band.m_bandNumber = quint16(bandNumber);
    band.m_order = quint8(order);
    band.m_secondOrder = quint8(secondOrder);
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes

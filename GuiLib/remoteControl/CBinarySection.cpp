#include "CBinarySection.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIODevice>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace quorvel::Gui {

CBinarySection::CBinarySection(QDataStream &stream, bool read, const QString &typeId,
                               qint32 version, VersionRule rule)
    : m_stream(stream)
    , m_read(read)
    , m_version(version)
{
    if (!read) {
        stream << typeId << version;
        return;
    }
    QString name;
    stream >> name;
    if (stream.status() != QDataStream::Ok || name != typeId) {
        m_ok = false;
        m_matched = false;
        return;
    }
    qint32 stored = 0;
    stream >> stored;
    m_ok = stream.status() == QDataStream::Ok &&
        (rule == AnyVersion || (stored >= 1 && stored <= version));
    m_version = stored;
}

template<typename T>
CBinarySection &CBinarySection::checked(T &value, bool (*reader)(QDataStream &, T &))
{
    if (!m_read)
        m_stream << value;
    else if (ok())
        reader(m_stream, value);
    return *this;
}

CBinarySection &CBinarySection::coordinate(double &value)
{
    if (!m_read) {
        m_stream << value;
    } else if (ok()) {
        double stored = 0;
        m_stream >> stored;
        if (m_stream.status() == QDataStream::Ok &&
            checkReal(m_stream, stored, -maxCoordinate, maxCoordinate))
            value = stored;
    }
    return *this;
}

CBinarySection &CBinarySection::real(double &value, double lo, double hi)
{
    if (!m_read) {
        m_stream << value;
    } else if (ok()) {
        double stored = 0;
        m_stream >> stored;
        if (m_stream.status() == QDataStream::Ok && checkReal(m_stream, stored, lo, hi))
            value = stored;
    }
    return *this;
}

CBinarySection &CBinarySection::point(QPointF &value)
{
    return checked(value, readPoint);
}

CBinarySection &CBinarySection::size(QSizeF &value, double max)
{
    if (!m_read) {
        m_stream << value;
    } else if (ok()) {
        double w = 0, h = 0;
        m_stream >> w >> h;
        if (m_stream.status() == QDataStream::Ok && checkReal(m_stream, w, 0, max) &&
            checkReal(m_stream, h, 0, max))
            value = QSizeF(w, h);
    }
    return *this;
}

CBinarySection &CBinarySection::rect(QRectF &value)
{
    if (!m_read) {
        m_stream << value;
    } else if (ok()) {
        double x = 0, y = 0, w = 0, h = 0;
        m_stream >> x >> y >> w >> h;
        if (m_stream.status() == QDataStream::Ok &&
            checkReal(m_stream, x, -maxCoordinate, maxCoordinate) &&
            checkReal(m_stream, y, -maxCoordinate, maxCoordinate) &&
            checkReal(m_stream, w, 0, maxCoordinate) && checkReal(m_stream, h, 0, maxCoordinate))
            value = QRectF(x, y, w, h);
    }
    return *this;
}

CBinarySection &CBinarySection::variant(QVariant &value)
{
    return checked(value, readVariant);
}

CBinarySection &CBinarySection::variants(QVector<QVariant> &values)
{
    return checked(values, readVariants);
}

CBinarySection &CBinarySection::color(QColor &value)
{
    return checked(value, readColor);
}

CBinarySection &CBinarySection::brush(QBrush &value)
{
    return checked(value, readBrush);
}

CBinarySection &CBinarySection::font(QFont &value)
{
    return checked(value, readFont);
}

CBinarySection &CBinarySection::pen(QPen &value)
{
    return checked(value, readPen);
}

CBinarySection &CBinarySection::image(QImage &value)
{
    return checked(value, readImage);
}

bool CBinarySection::fail(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData); // keeps an earlier failure
    return false;
}

qint64 CBinarySection::bytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

bool CBinarySection::checkCount(QDataStream &stream, quint64 count, qint64 minBytesEach)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    if (count > maxCount || qint64(count) * qMax<qint64>(minBytesEach, 1) > bytesLeft(stream))
        return fail(stream);
    return true;
}

bool CBinarySection::checkReal(QDataStream &stream, double value, double lo, double hi)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!std::isfinite(value) || value < lo || value > hi)
        return fail(stream);
    return true;
}

} // namespace quorvel::Gui

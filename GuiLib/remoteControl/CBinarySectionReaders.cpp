// Readers of Qt 5.15 stream encodings that check every count and value before using it.
#include "CBinarySection.h"

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QtEndian>

namespace quorvel::Gui {

namespace {

// Reads fields from the stream and copies them into a private buffer with the same stream
// settings; once every count and value is checked, Qt's own reader parses the copy, so the
// result is exactly what Qt makes of these bytes, without trusting a count it would reserve.
class Mirror
{
public:
    explicit Mirror(QDataStream &in)
        : m_in(in)
        , m_out(&m_bytes, QIODevice::WriteOnly)
    {
        copySettings(m_out);
    }

    template<typename T> bool take(T &value)
    {
        m_in >> value;
        if (m_in.status() != QDataStream::Ok)
            return false;
        m_out << value;
        return true;
    }

    bool real(double lo, double hi, double *out = nullptr)
    {
        double value = 0;
        if (!take(value) || !CBinarySection::checkReal(m_in, value, lo, hi))
            return false;
        if (out)
            *out = value;
        return true;
    }

    bool reals(int n, double lo, double hi)
    {
        for (int i = 0; i < n; ++i)
            if (!real(lo, hi))
                return false;
        return true;
    }

    bool count(quint32 &n, qint64 minBytesEach)
    {
        return take(n) && CBinarySection::checkCount(m_in, n, minBytesEach);
    }

    template<typename T> bool parse(T &value)
    {
        QDataStream copy(m_bytes);
        copySettings(copy);
        T parsed;
        copy >> parsed;
        if (copy.status() != QDataStream::Ok || !copy.atEnd())
            return CBinarySection::fail(m_in);
        value = parsed;
        return true;
    }

    QDataStream &in() { return m_in; }

private:
    void copySettings(QDataStream &s) const
    {
        s.setVersion(m_in.version());
        s.setByteOrder(m_in.byteOrder());
        s.setFloatingPointPrecision(m_in.floatingPointPrecision());
    }

    QDataStream &m_in;
    QByteArray m_bytes;
    QDataStream m_out;
};

constexpr double coordinateMax = CBinarySection::maxCoordinate;
// A colour: qint8 colour model and five quint16.
constexpr qint64 colorBytes = 11;

qint64 realBytes(const QDataStream &s)
{
    return s.floatingPointPrecision() == QDataStream::SinglePrecision ? 4 : 8;
}

bool mirrorColor(Mirror &m)
{
    qint8 model = 0;
    quint16 part = 0;
    if (!m.take(model))
        return false;
    if (model < QColor::Invalid || model > QColor::ExtendedRgb)
        return CBinarySection::fail(m.in());
    for (int i = 0; i < 5; ++i)
        if (!m.take(part))
            return false;
    return true;
}

bool mirrorBrush(Mirror &m)
{
    quint8 style = 0;
    if (!m.take(style) || !mirrorColor(m))
        return false;
    if (style == Qt::TexturePattern || style > Qt::ConicalGradientPattern)
        return CBinarySection::fail(m.in()); // pictures inside brushes are not taken in
    if (style >= Qt::LinearGradientPattern) {
        qint32 type = 0, spread = 0, mode = 0, interpolation = 0;
        if (!m.take(type) || !m.take(spread) || !m.take(mode) || !m.take(interpolation))
            return false;
        if (type < QGradient::LinearGradient || type > QGradient::ConicalGradient ||
            spread < QGradient::PadSpread || spread > QGradient::RepeatSpread ||
            mode < QGradient::LogicalMode || mode > QGradient::ObjectMode ||
            interpolation < QGradient::ColorInterpolation ||
            interpolation > QGradient::ComponentInterpolation)
            return CBinarySection::fail(m.in());
        quint32 stops = 0;
        if (!m.count(stops, realBytes(m.in()) + colorBytes))
            return false;
        for (quint32 i = 0; i < stops; ++i)
            if (!m.real(0, 1) || !mirrorColor(m))
                return false;
        const int points = type == QGradient::ConicalGradient ? 2 : 4;
        if (!m.reals(points, -coordinateMax, coordinateMax))
            return false;
        if (type == QGradient::RadialGradient && !m.real(0, coordinateMax))
            return false;
        if (type == QGradient::ConicalGradient && !m.real(-coordinateMax, coordinateMax))
            return false;
    }
    return m.reals(9, -coordinateMax, coordinateMax); // the transform
}

bool mirrorPen(Mirror &m)
{
    quint16 style = 0;
    bool flag = false;
    if (!m.take(style))
        return false;
    const int line = style & Qt::MPenStyle;
    const int cap = style & Qt::MPenCapStyle;
    const int join = style & Qt::MPenJoinStyle;
    if (line > Qt::CustomDashLine ||
        (style & ~(Qt::MPenStyle | Qt::MPenCapStyle | Qt::MPenJoinStyle)) || cap > Qt::RoundCap ||
        (join != Qt::MiterJoin && join != Qt::BevelJoin && join != Qt::RoundJoin &&
         join != Qt::SvgMiterJoin))
        return CBinarySection::fail(m.in());
    if (!m.take(flag) || !m.real(0, 1000) || !mirrorBrush(m) || !m.real(0, coordinateMax))
        return false;
    quint32 dashes = 0;
    if (!m.count(dashes, realBytes(m.in())) || !m.reals(int(dashes), 0, coordinateMax))
        return false;
    return m.real(-coordinateMax, coordinateMax) && m.take(flag);
}

bool supported(QDataStream &stream)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    if (stream.version() < QDataStream::Qt_5_5)
        return CBinarySection::fail(stream);
    return true;
}

template<typename T> bool readInto(QDataStream &stream, QVariant &out)
{
    T value {};
    stream >> value;
    if (stream.status() != QDataStream::Ok)
        return false;
    out = QVariant::fromValue(value);
    return true;
}

} // namespace

bool CBinarySection::readPoint(QDataStream &stream, QPointF &value)
{
    double x = 0, y = 0;
    stream >> x >> y;
    if (!checkReal(stream, x, -maxCoordinate, maxCoordinate) ||
        !checkReal(stream, y, -maxCoordinate, maxCoordinate))
        return false;
    value = QPointF(x, y);
    return true;
}

bool CBinarySection::readColor(QDataStream &stream, QColor &value)
{
    if (!supported(stream))
        return false;
    Mirror m(stream);
    return mirrorColor(m) && m.parse(value);
}

bool CBinarySection::readBrush(QDataStream &stream, QBrush &value)
{
    if (!supported(stream))
        return false;
    Mirror m(stream);
    return mirrorBrush(m) && m.parse(value);
}

// Qt's QFont form from 5.5 on: family and style names, point and pixel size, hint, strategy,
// a zero, weight, bits, stretch, extended bits, letter and word spacing, hinting preference,
// from 5.6 the capitalisation and from 5.13 the family list.
bool mirrorFont(Mirror &m)
{
    QString family;
    QString styleName;
    qint32 pixelSize = 0;
    quint8 styleHint = 0, zero = 0, weight = 0, bits = 0, extended = 0, hinting = 0, capital = 0;
    quint16 strategy = 0, stretch = 0;
    qint32 letterSpacing = 0, wordSpacing = 0;
    if (!m.take(family) || !m.take(styleName) ||
        !m.real(-1, CBinarySection::maxFontSize) || !m.take(pixelSize))
        return false;
    if (pixelSize < -1 || pixelSize > CBinarySection::maxFontSize)
        return CBinarySection::fail(m.in());
    if (!m.take(styleHint) || !m.take(strategy) || !m.take(zero) || !m.take(weight) ||
        !m.take(bits) || !m.take(stretch) || !m.take(extended) || !m.take(letterSpacing) ||
        !m.take(wordSpacing) || !m.take(hinting))
        return false;
    if (m.in().version() >= QDataStream::Qt_5_6 && !m.take(capital))
        return false;
    if (m.in().version() >= QDataStream::Qt_5_13) {
        quint32 n = 0;
        if (!m.count(n, 4))
            return false;
        for (quint32 i = 0; i < n; ++i) {
            QString name;
            if (!m.take(name))
                return false;
        }
    }
    return true;
}

bool CBinarySection::readFont(QDataStream &stream, QFont &value)
{
    if (!supported(stream))
        return false;
    Mirror m(stream);
    return mirrorFont(m) && m.parse(value);
}

bool CBinarySection::readPen(QDataStream &stream, QPen &value)
{
    if (!supported(stream))
        return false;
    Mirror m(stream);
    return mirrorPen(m) && m.parse(value);
}

bool CBinarySection::readReals(QDataStream &stream, QVector<double> &values, double lo, double hi)
{
    quint32 n = 0;
    stream >> n;
    if (!checkCount(stream, n, realBytes(stream)))
        return false;
    QVector<double> read;
    read.reserve(int(n));
    for (quint32 i = 0; i < n; ++i) {
        double v = 0;
        stream >> v;
        if (!checkReal(stream, v, lo, hi))
            return false;
        read.append(v);
    }
    values = read;
    return true;
}

bool CBinarySection::readImage(QDataStream &stream, QImage &value)
{
    if (!supported(stream))
        return false;
    // Qt's form: a qint32 marker (0 for a null image), then a PNG whose header holds the
    // signature, the IHDR chunk's length and type, then width and height (big-endian).
    static const QByteArray signature("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    QIODevice *device = stream.device();
    QByteArray head;
    if (device && !device->isSequential()) {
        const qint64 at = device->pos();
        head = device->read(28);
        device->seek(at);
    } else if (device) {
        head = device->peek(28);
    }
    const bool null = head.size() >= 4 && head.left(4) == QByteArray(4, '\0');
    if (!null) {
        if (head.size() < 28) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        const quint32 width = qFromBigEndian<quint32>(head.constData() + 20);
        const quint32 height = qFromBigEndian<quint32>(head.constData() + 24);
        if (head.mid(4, 16) != signature || width > quint32(maxImageSide) ||
            height > quint32(maxImageSide))
            return fail(stream);
    }
    QImage image;
    stream >> image;
    if (stream.status() != QDataStream::Ok)
        return false;
    value = image;
    return true;
}

// Only the types that items write: invalid, bool, the integer types, double, QString and
// QByteArray; anything else is refused.
bool CBinarySection::readVariant(QDataStream &stream, QVariant &value)
{
    if (!supported(stream))
        return false;
    quint32 type = 0;
    qint8 isNull = 0;
    stream >> type >> isNull;
    if (stream.status() != QDataStream::Ok)
        return false;
    QVariant read;
    bool ok = true;
    switch (type) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Bool:
        ok = readInto<bool>(stream, read);
        break;
    case QMetaType::Int:
        ok = readInto<qint32>(stream, read);
        break;
    case QMetaType::UInt:
        ok = readInto<quint32>(stream, read);
        break;
    case QMetaType::LongLong:
        ok = readInto<qint64>(stream, read);
        break;
    case QMetaType::ULongLong:
        ok = readInto<quint64>(stream, read);
        break;
    case QMetaType::Double:
        ok = readInto<double>(stream, read);
        break;
    case QMetaType::QString:
        ok = readInto<QString>(stream, read);
        break;
    case QMetaType::QByteArray:
        ok = readInto<QByteArray>(stream, read);
        break;
    case QMetaType::Long: {
        qint64 v = 0;
        stream >> v;
        read = QVariant::fromValue(long(v));
        break;
    }
    case QMetaType::ULong: {
        quint64 v = 0;
        stream >> v;
        read = QVariant::fromValue(ulong(v));
        break;
    }
    case QMetaType::Short:
        ok = readInto<short>(stream, read);
        break;
    case QMetaType::UShort:
        ok = readInto<ushort>(stream, read);
        break;
    case QMetaType::Char: {
        qint8 v = 0;
        stream >> v;
        read = QVariant::fromValue(char(v));
        break;
    }
    case QMetaType::SChar: {
        qint8 v = 0;
        stream >> v;
        read = QVariant::fromValue(static_cast<signed char>(v));
        break;
    }
    case QMetaType::UChar: {
        quint8 v = 0;
        stream >> v;
        read = QVariant::fromValue(uchar(v));
        break;
    }
    default:
        return fail(stream);
    }
    if (!ok || stream.status() != QDataStream::Ok)
        return false;
    value = read;
    return true;
}

bool CBinarySection::readVariants(QDataStream &stream, QVector<QVariant> &values)
{
    quint32 n = 0;
    stream >> n;
    if (!checkCount(stream, n, 5))
        return false;
    QVector<QVariant> read;
    read.reserve(int(n));
    for (quint32 i = 0; i < n; ++i) {
        QVariant v;
        if (!readVariant(stream, v))
            return false;
        read.append(v);
    }
    values = read;
    return true;
}

} // namespace quorvel::Gui

#pragma once

#include "penvik_global.h"

#include <QDataStream>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cmath>

class QBrush;
class QColor;
class QFont;
class QImage;
class QPen;
class QPointF;
class QRectF;
class QSizeF;

namespace quorvel::Gui {

// One section of a binary form: the type-id string, the version as int32, then the fields,
// written and read by the same calls. Reading stops (ok() false) at another type id, at a
// version outside 1..current (unless the section accepts any version), and as soon as the
// stream fails; fields read after that leave their targets unchanged.
//
// Reading bytes from outside follows one set of rules: every count read is checked against
// the bytes left and maxCount before it is used; values that size, place or count something
// are checked against their range; any failure sets the stream to ReadCorruptData (when it is
// not already bad), so that the caller can refuse the whole read.
class PENVIK_EXPORT CBinarySection
{
public:
    enum VersionRule { KnownVersions, AnyVersion };

    static constexpr quint32 maxCount = 10000;
    static constexpr double maxCoordinate = 1000000.0;
    static constexpr double maxLimitSize = 2147483647.0;
    // Limits that the item tails check their read values against.
    static constexpr int maxDecimals = 20;
    static constexpr double maxSpacing = 10000.0; // spacings and margins
    static constexpr double maxFontSize = 1000.0;
    static constexpr double maxPenWidth = 1000.0;
    static constexpr int maxImageSide = 8192;

    CBinarySection(QDataStream &stream, bool read, const QString &typeId, qint32 version,
                   VersionRule rule = KnownVersions);

    bool ok() const { return m_ok && m_stream.status() == QDataStream::Ok; }
    // The type id matched; the section's fields follow (reading) or were written.
    bool matched() const { return m_matched; }
    bool reading() const { return m_read; }
    qint32 version() const { return m_version; }
    QDataStream &stream() { return m_stream; }

    // Streams value as it is (QString, QRect, QPoint, qint32, ...).
    template<typename T> CBinarySection &field(T &value) { return fieldAs<T>(value); }

    // Streams value as the type Stored (for example a quint64 id as qint64).
    template<typename Stored, typename T> CBinarySection &fieldAs(T &value)
    {
        if (!m_read) {
            m_stream << Stored(value);
        } else if (ok()) {
            Stored stored {};
            m_stream >> stored;
            if (m_stream.status() == QDataStream::Ok)
                value = T(stored);
        }
        return *this;
    }

    // Streams an integer as Stored; on reading, a value outside lo..hi fails the stream.
    template<typename Stored, typename T> CBinarySection &ranged(T &value, qint64 lo, qint64 hi)
    {
        if (!m_read) {
            m_stream << Stored(value);
        } else if (ok()) {
            Stored stored {};
            m_stream >> stored;
            if (m_stream.status() == QDataStream::Ok) {
                if (qint64(stored) < lo || qint64(stored) > hi)
                    fail(m_stream);
                else
                    value = T(stored);
            }
        }
        return *this;
    }

    // Checked geometry: coordinates finite within +-maxCoordinate, sizes also not negative.
    CBinarySection &coordinate(double &value);
    CBinarySection &point(QPointF &value);
    CBinarySection &size(QSizeF &value, double max = maxCoordinate);
    CBinarySection &rect(QRectF &value);
    // A double within lo..hi (decimals, spacings, font sizes, pen widths ...).
    CBinarySection &real(double &value, double lo, double hi);
    CBinarySection &variant(QVariant &value);
    CBinarySection &variants(QVector<QVariant> &values);
    CBinarySection &color(QColor &value);
    CBinarySection &brush(QBrush &value);
    CBinarySection &pen(QPen &value);
    // Sizes within maxFontSize, the family list's count checked.
    CBinarySection &font(QFont &value);
    CBinarySection &image(QImage &value);

    // The stream-level rules, for readers that frame sections themselves.
    // Sets ReadCorruptData unless the stream already failed; always false.
    static bool fail(QDataStream &stream);
    static qint64 bytesLeft(QDataStream &stream);
    // count <= maxCount and count * minBytesEach within the bytes left; otherwise fail.
    static bool checkCount(QDataStream &stream, quint64 count, qint64 minBytesEach);
    static bool checkReal(QDataStream &stream, double value, double lo, double hi);
    // Qt 5.15 encodings, read without trusting their counts. False (stream failed) on refusal;
    // the target is changed only on success.
    static bool readPoint(QDataStream &stream, QPointF &value);
    static bool readVariant(QDataStream &stream, QVariant &value);
    static bool readVariants(QDataStream &stream, QVector<QVariant> &values);
    static bool readColor(QDataStream &stream, QColor &value);
    static bool readBrush(QDataStream &stream, QBrush &value);
    static bool readPen(QDataStream &stream, QPen &value);
    static bool readFont(QDataStream &stream, QFont &value);
    static bool readReals(QDataStream &stream, QVector<double> &values, double lo, double hi);
    // A picture is refused before decoding when its header declares more than maxImageSide
    // pixels on a side (or is no PNG, the form Qt writes).
    static bool readImage(QDataStream &stream, QImage &value);

private:
    template<typename T> CBinarySection &checked(T &value, bool (*reader)(QDataStream &, T &));

    QDataStream &m_stream;
    bool m_read;
    bool m_ok = true;
    bool m_matched = true;
    qint32 m_version;
};

} // namespace quorvel::Gui

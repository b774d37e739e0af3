// Device values of CAN objects: scaling, byte order, sign and text coding.
#include "CanValueCoding.h"

#include <cmath>

namespace quorvel::Testing::CanValueCoding {

namespace {
constexpr ushort OhmSign = 0x03A9;
constexpr char DeviceOhm = char(0x81);

double scaleOf(const AmpObject &object)
{
    return std::pow(10.0, object.decimals());
}
} // namespace

QByteArray encode(const AmpObject &object, const QString &text, bool *ok)
{
    const int size = object.length;
    QByteArray bytes(size, '\0');
    if (object.isText()) {
        const bool deviceCoding = object.flags & AmpObject::DeviceText;
        for (int i = 0; i < text.size() && i < size; ++i) {
            const ushort c = text.at(i).unicode();
            if (deviceCoding && c == OhmSign)
                bytes[i] = DeviceOhm;
            else
                bytes[i] = c > 0xFF ? '?' : char(c);
        }
        if (ok)
            *ok = true;
        return bytes;
    }
    bool parsed = true;
    const double value = text.trimmed().isEmpty() ? 0.0 : text.toDouble(&parsed);
    if (ok)
        *ok = parsed && size <= 8;
    if (!parsed || size > 8)
        return bytes;
    const qint64 raw = std::llround(value * scaleOf(object));
    for (int i = 0; i < size; ++i)
        bytes[size - 1 - i] = char(quint64(raw) >> (8 * i));
    return bytes;
}

QString decode(const AmpObject &object, const QByteArray &bytes)
{
    if (object.isText()) {
        QString text;
        for (const char c : bytes) {
            if (c == '\0')
                break;
            text.append(c == DeviceOhm && (object.flags & AmpObject::DeviceText)
                            ? QChar(OhmSign)
                            : QChar(uchar(c)));
        }
        return text;
    }
    const int size = qMin(bytes.size(), 8);
    if (size == 0)
        return QString();
    quint64 raw = 0;
    for (int i = 0; i < size; ++i)
        raw = raw << 8 | quint8(bytes.at(i));
    qint64 value = qint64(raw);
    if (object.hasNegativeValues() && size < 8 && (raw >> (8 * size - 1)) & 1)
        value = qint64(raw | (~quint64(0) << (8 * size)));
    return QString::number(double(value) / scaleOf(object), 'f', object.decimals());
}

} // namespace quorvel::Testing::CanValueCoding

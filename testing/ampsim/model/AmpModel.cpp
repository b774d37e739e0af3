// The model description: what an object is, where it lives, and rigs of amplifiers.
#include "AmpModel.h"

namespace quorvel::Testing {

using CoreLib::DataTypes::CRemId;

namespace {
// Conversion character of a C format: the first letter after '%' and its flags, width and
// precision.
QChar conversionOf(const QString &format)
{
    const int percent = format.indexOf(QLatin1Char('%'));
    if (percent < 0)
        return QChar();
    for (int i = percent + 1; i < format.size(); ++i) {
        if (format.at(i).isLetter())
            return format.at(i);
    }
    return QChar();
}

QList<int> oneOrRange(int highest)
{
    QList<int> out;
    if (highest == 0)
        out << 0;
    for (int i = 1; i <= highest; ++i)
        out << i;
    return out;
}
} // namespace

bool AmpObject::isText() const
{
    return conversionOf(format) == QLatin1Char('s');
}

int AmpObject::decimals() const
{
    const int percent = format.indexOf(QLatin1Char('%'));
    const int point = format.indexOf(QLatin1Char('.'), percent);
    if (percent < 0 || point < 0)
        return 0;
    int digits = 0;
    for (int i = point + 1; i < format.size() && format.at(i).isDigit(); ++i)
        digits = digits * 10 + format.at(i).digitValue();
    // A point after the conversion character is no precision.
    const QChar conversion = conversionOf(format);
    if (format.indexOf(conversion, percent + 1) < point)
        return 0;
    return digits;
}

QList<int> AmpObject::channels() const
{
    return oneOrRange(maxChannel);
}

QList<int> AmpObject::records() const
{
    return oneOrRange(maxRecord);
}

bool AmpObject::isLive() const
{
    if (writable() || isText())
        return false;
    for (const char *prefix : { "ChStatus_", "Status_", "Error_", "ChErr_" }) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

const AmpObject *AmpModel::object(const QString &name) const
{
    for (const AmpObject &o : objects) {
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

bool isEqBandPart(const AmpObject &object)
{
    return object.number >= EqBandFirst && object.number <= EqBandLast;
}

quint32 ocaObjectNumber(const AmpObject &object, int channel, int record)
{
    // The ten values of an EQ band are one object at field 255 of box 7.
    const quint32 number = isEqBandPart(object) ? 0x7FF : (object.number & 0x1FFF);
    return 0x10000000u | quint32(record & 0xFF) << 20 | quint32(channel & 0x1F) << 15 | number;
}

bool makeRig(const QString &model, CRemId first, int count, CRemId::RemIdMode mode,
             quint64 serialBase, QList<AmpRigMember> &members, QString *error)
{
    members.clear();
    const auto fail = [&](const QString &why) {
        members.clear();
        if (error)
            *error = why;
        return false;
    };
    if (count < 1)
        return fail(QStringLiteral("count %1 is below 1").arg(count));
    if (!first.isRemIdMode(mode))
        return fail(QStringLiteral("remote id %1 is out of range").arg(first.toString()));
    CRemId id = first;
    for (int n = 1; n <= count; ++n) {
        if (n > 1 && !id.increment(mode))
            return fail(QStringLiteral("amplifier %1 of %2 leaves the remote id range after %3")
                            .arg(n)
                            .arg(count)
                            .arg(id.toString()));
        const QString serial = QString::number(serialBase + quint64(n));
        if (serial.size() > 15)
            return fail(QStringLiteral("serial number %1 is longer than 15 characters").arg(serial));
        members.append({ n, id, serial, QStringLiteral("%1 %2").arg(model).arg(n) });
    }
    return true;
}

} // namespace quorvel::Testing

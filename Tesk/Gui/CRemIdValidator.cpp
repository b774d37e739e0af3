// The remote-id text rule and its repairs.
#include "CRemIdValidator.h"

#include <QStringList>

namespace P7742::GUI {

using quorvel::CoreLib::DataTypes::CRemId;

bool CRemIdValidator::decimalNumber(const QString &text, uint &number)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    bool ok = false;
    number = text.toUInt(&ok);
    return ok;
}

CRemIdValidator::CRemIdValidator(QObject *parent, RemIdMode mode)
    : QValidator(parent)
    , m_mode(mode)
{
    CRemId::Range subnets;
    CRemId::Range devices;
    CRemId::minMaxValues(mode, subnets, devices);
    m_subnetMin = subnets.first;
    m_subnetMax = subnets.second;
    m_deviceMin = devices.first;
    m_deviceMax = devices.second;
}

QValidator::State CRemIdValidator::validate(QString &text, int &pos) const
{
    return validate(text, pos, true);
}

QValidator::State CRemIdValidator::validate(QString &text, int &pos, bool repair) const
{
    if (text.isEmpty())
        return Intermediate;
    if (repair)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    const int maxLength = m_mode == RemIdMode::Can ? 4 : 5;
    if (text.length() > maxLength)
        return Invalid;
    if (text.startsWith(QLatin1Char('.'))) {
        if (!repair)
            return Invalid;
        if (text == QLatin1String(".")) {
            text = QStringLiteral("0.");
            ++pos;
        }
        return Intermediate;
    }
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() == 2)
        return validateTwoParts(text, pos, parts.at(0), parts.at(1), repair);
    if (parts.size() == 1)
        return validateOnePart(text, pos, repair);
    return Invalid;
}

QValidator::State CRemIdValidator::validateTwoParts(QString &text, int &pos, const QString &subnetText,
                                                    const QString &deviceText, bool repair) const
{
    uint subnet = 0;
    uint device = 0;
    if (!decimalNumber(subnetText, subnet) || !decimalNumber(deviceText, device))
        return Intermediate;
    if (subnet < m_subnetMin || subnet > m_subnetMax)
        return Invalid;
    if (device >= m_deviceMin && device <= m_deviceMax && deviceText.length() < 3)
        return Acceptable;
    if (device == 0 && deviceText.length() == 1)
        return Intermediate; // "5.0" on the way to "5.01"
    if (!repair)
        return Invalid;
    // Digits typed past the device move into the subnet: 1.234 -> 12.34.
    QString shifted = QStringLiteral("%1.%2").arg(subnet * 10 + device / 100).arg(device % 100);
    int shiftedPos = pos;
    if (validate(shifted, shiftedPos, false) != Acceptable)
        return Invalid;
    text = shifted;
    pos = qBound(0, pos, int(text.length()));
    return Acceptable;
}

QValidator::State CRemIdValidator::validateOnePart(QString &text, int &pos, bool repair) const
{
    uint subnet = 0;
    if (!decimalNumber(text, subnet))
        return Invalid;
    if (subnet >= m_subnetMin && subnet <= m_subnetMax) {
        const int shortest = m_mode == RemIdMode::Can ? 2 : 3;
        if (text.length() < shortest || !repair)
            return Intermediate;
        const State inserted = insertDot(text, pos);
        return inserted == Invalid ? Intermediate : inserted;
    }
    if (!repair)
        return Invalid;
    return insertDot(text, pos);
}

QValidator::State CRemIdValidator::insertDot(QString &text, int &pos) const
{
    QList<int> places;
    if (m_mode != RemIdMode::Can && text.length() >= 2)
        places << text.length() - 2;
    places << text.length() - 1;
    for (const int place : qAsConst(places)) {
        QString copy = text;
        copy.insert(place, QLatin1Char('.'));
        int copyPos = pos;
        const State state = validate(copy, copyPos, false);
        if (state != Invalid) {
            text = copy;
            ++pos;
            return state;
        }
    }
    return Invalid;
}

} // namespace P7742::GUI

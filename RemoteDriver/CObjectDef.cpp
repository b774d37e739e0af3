#include "CObjectDef.h"

#include "FormatEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quorvel::RemLib::RemoteDriver {

int CObjectDef::paraToStr(const QString &definition, const unsigned char *data, int dataLen,
                          QString &text, int *textLen, bool appendUnit)
{
    const QByteArray def = definition.toLatin1();
    char buffer[256];
    std::size_t length = dataLen > 0 ? std::size_t(dataLen) : 0;
    std::size_t valueLength = 0;
    const int result =
        ParaToStr(buffer, sizeof buffer, def.constData(), data, &length, appendUnit, &valueLength);
    if (result == FormatOk) {
        text = QString::fromUtf8(buffer);
        if (textLen)
            *textLen = int(valueLength);
    }
    return result;
}

int CObjectDef::strToPara(const QString &input, const QString &definition, QVariant &value)
{
    const QByteArray text = input.toLatin1();
    const QByteArray def = definition.toLatin1();
    return StrToPara(text.constData(), def.constData(), value, nullptr);
}

QString CObjectDef::unit(const QString &definition)
{
    const QByteArray def = definition.toLatin1();
    VarDef_t record;
    const char *typePos = GetFormDef(def.constData(), &record);
    if (!*typePos)
        return QString();
    const char *unit = typePos + 1;
    if (static_cast<unsigned char>(*unit) == 0x81)
        return QStringLiteral("Ohm");
    if (*unit == '%')
        ++unit;
    return QString::fromLatin1(unit);
}

int CObjectDef::decimals(const QString &definition)
{
    const int point = definition.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int count = 0;
    for (int i = point + 1; i < definition.size() && definition.at(i).isDigit() &&
         definition.at(i).unicode() < 0x80 && count < 100000;
         ++i)
        count = count * 10 + (definition.at(i).unicode() - '0');
    return count;
}

void CObjectDef::setOcaClassId(const quint16 *words, quint8 count)
{
    std::fill(std::begin(m_ocaClassId), std::end(m_ocaClassId), quint16(0));
    if (!words)
        return;
    std::copy(words, words + std::min<int>(count, MaxClassIdLength), m_ocaClassId);
    m_ocaClassIdLength = count;
}

bool CObjectDef::isNumeric() const
{
    const QByteArray def = m_format.toLatin1();
    VarDef_t record;
    GetFormDef(def.constData(), &record);
    return record.varType != 's';
}

void CObjectDef::determineObjectType()
{
    if (!(m_mask & ObjectDefFormat))
        return;
    const QByteArray def = m_format.toLatin1();
    VarDef_t record;
    const char *typePos = GetFormDef(def.constData(), &record);
    if (record.varType == 0 || !*typePos)
        return;
    if (typePos[1])
        m_unit = unit(m_format);

    switch (record.varType) {
    case 'H':
    case 'c':
    case 'd':
    case 'f':
    case 'u':
        if ((m_mask & ObjectDefMinValue) && (m_mask & ObjectDefMaxValue)) {
            const double range = std::fabs(m_maxValue - m_minValue);
            const bool twoStates =
                m_minValue == 0.0 && std::isfinite(range) && range < 2.0 && qint64(range) == 1;
            m_objectType = twoStates ? ObjectTypeSwitch : ObjectTypeNumeric;
        }
        break;
    case 'x':
        m_objectType = ObjectTypeHex;
        break;
    case 'b':
        m_objectType = ObjectTypeUndefined;
        break;
    case 's':
        m_objectType = ObjectTypeText;
        break;
    default:
        break;
    }
}

} // namespace quorvel::RemLib::RemoteDriver

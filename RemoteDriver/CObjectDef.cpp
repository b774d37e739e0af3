#include "CObjectDef.h"

#include "FormatEngine.h"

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

} // namespace quorvel::RemLib::RemoteDriver

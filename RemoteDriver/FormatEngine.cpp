#include "FormatEngine.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace quorvel::RemLib::RemoteDriver {

const char nullstring[] = "";

namespace {

// Raw value scale by precision (three low bits).
const double exponent[8] = { 1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7 };

// Bytes shown as they are besides those the C locale calls printable.
const unsigned char char_SZ[13] = { 0x83, 0xF7, 0x8B, 0x89, 0x88, 0xB8, '?',
                                    0xDF, '?',  '?',  0xB5, '?',  0 };

constexpr std::size_t WorkSize = 256;
// Numbers in a definition saturate here; far beyond any buffer.
constexpr quint32 NumberLimit = 0x00FFFFFF;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char *readNumber(const char *p, quint32 &number)
{
    number = 0;
    for (; isDigit(*p); ++p)
        number = std::min<quint32>(number * 10 + quint32(*p - '0'), NumberLimit);
    return p;
}

quint32 byteCountOf(char c)
{
    switch (c) {
    case 'D':
    case 'H':
    case 'U':
    case 'c':
    case 's':
        return 1;
    case 'T':
    case 'X':
    case 'b':
    case 'd':
    case 'u':
    case 'x':
        return 2;
    case 'f':
        return 4;
    default:
        return 0;
    }
}

quint32 decimalWidth(quint32 byteCount)
{
    switch (byteCount) {
    case 3:
        return 8;
    case 4:
        return 10;
    case 8:
        return 20;
    default:
        return 5;
    }
}

int printReal(char *out, std::size_t size, qint32 padFlags, int width, int precision, double value)
{
    switch (padFlags) {
    case 1:
        return std::snprintf(out, size, "%+*.*f", width, precision, value);
    case 2:
        return std::snprintf(out, size, "%0*.*f", width, precision, value);
    case 3:
        return std::snprintf(out, size, "%+0*.*f", width, precision, value);
    default:
        return std::snprintf(out, size, "%*.*f", width, precision, value);
    }
}

quint64 littleEndian(const unsigned char *data, quint32 count)
{
    quint64 value = 0;
    for (quint32 i = 0; i < count; ++i)
        value |= quint64(data[i]) << (8 * i);
    return value;
}

int writeBits(char *out, std::size_t size, const VarDef_t &def, quint64 value)
{
    char bits[8 * 8 + 16];
    std::size_t n = 0;
    const quint32 count = def.byteCnt * 8;
    for (quint32 i = count; i-- > 0;) {
        bits[n++] = (value >> i) & 1 ? '1' : '0';
        if ((def.padFlags & 1) && i > 0 && i % 4 == 0)
            bits[n++] = ' ';
    }
    bits[n] = 0;
    return std::snprintf(out, size, "%*s", int(def.width), bits);
}

int writeText(char *out, std::size_t size, const VarDef_t &def, const unsigned char *data,
              std::size_t available, std::size_t &consumed)
{
    const std::size_t length = strnlen(reinterpret_cast<const char *>(data), available);
    const std::size_t pad = def.width > length ? def.width - length : 0;
    if (pad + length >= size)
        return -1;
    std::memset(out, ' ', pad);
    for (std::size_t i = 0; i < length; ++i)
        out[pad + i] = Druckbar(data[i]) ? char(data[i]) : '.';
    out[pad + length] = 0;
    consumed = length;
    return int(pad + length);
}

int writeDump(char *out, std::size_t size, const VarDef_t &def, const unsigned char *data)
{
    static const char hex[] = "0123456789ABCDEF";
    if (std::size_t(def.width) * 3 > size)
        return -1;
    for (quint32 i = 0; i < def.width; ++i) {
        out[3 * i] = hex[data[i] >> 4];
        out[3 * i + 1] = hex[data[i] & 0xF];
        out[3 * i + 2] = ' ';
    }
    const int length = int(def.width) * 3 - 1;
    out[length] = 0;
    return length;
}

// Formats the value text; returns its length or -1 when it does not fit.
int formatValue(char *out, std::size_t size, const VarDef_t &def, const unsigned char *data,
                std::size_t available, std::size_t &consumed)
{
    const int width = int(def.width);
    const int precision = int(def.precision);
    consumed = def.byteCnt;
    switch (def.varType) {
    case 'd':
    case 'u': {
        quint64 raw = littleEndian(data, def.byteCnt);
        double value;
        if (def.varType == 'd') {
            if (def.byteCnt < 8 && (data[def.byteCnt - 1] & 0x80))
                raw |= ~quint64(0) << (8 * def.byteCnt);
            value = double(qint64(raw));
        } else {
            value = double(raw);
        }
        return printReal(out, size, def.padFlags, width, precision,
                         value / exponent[def.precision & 7]);
    }
    case 'x': {
        const unsigned long long raw = littleEndian(data, def.byteCnt);
        if (def.padFlags == 2)
            return std::snprintf(out, size, "%0*llX", width, raw);
        return std::snprintf(out, size, "%*llX", width, raw);
    }
    case 'b':
        return writeBits(out, size, def, littleEndian(data, def.byteCnt));
    case 'c':
        return std::snprintf(out, size, "%*c", width, char(data[0]));
    case 'f': {
        double value = 0.0;
        if (def.byteCnt == 8) {
            std::memcpy(&value, data, sizeof value);
        } else if (def.byteCnt == 4) {
            float single;
            std::memcpy(&single, data, sizeof single);
            value = single;
        }
        return printReal(out, size, def.padFlags, width, precision, value);
    }
    case 's':
        return writeText(out, size, def, data, available, consumed);
    case 'H':
        consumed = def.width;
        return writeDump(out, size, def, data);
    default: // 'T' has no text form
        out[0] = 0;
        return 0;
    }
}

// Text after the type letter, appended behind a value as it stands.
const char *unitOf(const char *typePos)
{
    return *typePos ? typePos + 1 : typePos;
}

// Removes the decimal separator so that precision digits follow the integer part;
// missing fraction digits become '0', further ones are dropped.
bool shiftDecimal(char *text, std::size_t size, quint32 precision)
{
    char *sep = text + std::strcspn(text, ".,");
    if (!*sep) {
        const QChar point = QLocale().decimalPoint();
        if (point.unicode() > 0xFF)
            return true; // no usable separator: the digits stay as they are
        if (std::size_t(sep - text) + 2 >= size)
            return false;
        sep[0] = char(point.unicode());
        sep[1] = '0';
        sep[2] = 0;
    }
    if (std::size_t(sep - text) + precision >= size)
        return false;
    bool ended = false;
    for (quint32 i = 0; i < precision; ++i) {
        const char c = ended ? 0 : sep[i + 1];
        ended = ended || c == 0;
        sep[i] = isDigit(c) ? c : '0';
    }
    sep[precision] = 0;
    return true;
}

int parseInteger(const char *text, char letter, const VarDef_t &def, QVariant &value,
                 int *byteCount)
{
    const char *p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (!*p) {
        if (byteCount)
            *byteCount = EOF;
        return FormatUnreadable;
    }
    char *end = nullptr;
    quint32 raw;
    if (letter == 'd' || letter == 'D')
        raw = quint32(std::strtoll(p, &end, 10));
    else
        raw = quint32(std::strtoull(p, &end, letter == 'x' || letter == 'X' ? 16 : 10));
    if (end == p)
        return FormatUnreadable;
    if (def.byteCnt == 1)
        value = int(qint8(raw & 0xFF));
    else if (def.byteCnt == 2)
        value = int(qint16(raw & 0xFFFF));
    else
        value = int(qint32(raw));
    if (byteCount)
        *byteCount = int(def.byteCnt);
    return FormatOk;
}

int parseDump(const char *text, const VarDef_t &def, QVariant &value, int *byteCount)
{
    if (def.width > 8)
        return FormatUnsupportedType;
    quint64 bytes = 0;
    const char *p = text;
    for (quint32 i = 0; i < def.width; ++i) {
        if (!*p)
            return FormatTooFewBytes;
        char *end = nullptr;
        bytes |= quint64(std::strtoul(p, &end, 16) & 0xFF) << (8 * i);
        p = *end ? end + 1 : end;
    }
    if (def.width <= 4)
        value = quint32(bytes);
    else
        value = quint64(bytes);
    if (byteCount)
        *byteCount = int(def.width);
    return FormatOk;
}

int parseBits(const char *text, QVariant &value, int *byteCount)
{
    quint64 bits = 0;
    int count = 0;
    for (const char *p = text + std::strlen(text); p-- != text;) {
        if (*p == ' ')
            continue;
        if (count < 64 && *p != '0')
            bits |= quint64(1) << count;
        ++count;
    }
    const int bytes = (count + 7) / 8;
    if (bytes == 1 || bytes == 2)
        value = int(bits);
    else if (bytes == 4)
        value = quint32(bits);
    else if (bytes == 8)
        value = quint64(bits);
    if (byteCount)
        *byteCount = bytes;
    return FormatOk;
}

// Reads the text as strtof does in the C locale (hexadecimal form included), whatever the
// locale of the process is.
int parseFloat(const char *text, QVariant &value, int *byteCount)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char *end = nullptr;
    const float number = cLocale ? strtof_l(text, &end, cLocale) : std::strtof(text, &end);
    if (end == text) {
        value = 0.0f;
        return FormatUnreadable;
    }
    value = number;
    if (byteCount)
        *byteCount = 4;
    return FormatOk;
}

} // namespace

const char *GetByteCnt(const char *text, VarDef_t *record)
{
    if (!text || !record)
        return nullstring;
    const char *p = text;
    record->longFlag = 0;
    if (*p == 'l' || *p == 'L') {
        ++p;
        record->longFlag = 1;
    }
    quint32 bytes = 0;
    for (;;) {
        if (*p == 'I' || *p == 'i') {
            quint32 bits;
            p = readNumber(p + 1, bits);
            bytes = bits / 8;
            if (bytes != 0)
                break;
            continue;
        }
        bytes = byteCountOf(*p);
        break;
    }
    record->byteCnt = record->longFlag ? bytes * 2 : bytes;
    return p;
}

const char *GetVarType(const char *text, VarDef_t *record)
{
    if (!text || !record)
        return nullstring;
    // Type letter, normalised type and default width; width 0: by byte count.
    static const struct
    {
        char letter;
        char type;
        quint32 width;
    } types[] = {
        { 'H', 'H', 3 }, { 'T', 'T', 32 }, { 'U', 'u', 0 }, { 'u', 'u', 0 }, { 'X', 'x', 4 },
        { 'x', 'x', 4 }, { 'b', 'b', 8 },  { 'c', 'c', 1 }, { 'f', 'f', 8 }, { 's', 's', 15 },
    };
    record->varType = 'd';
    quint32 defaultWidth = 0;
    for (const auto &type : types) {
        if (type.letter == *text) {
            record->varType = type.type;
            defaultWidth = type.width;
            break;
        }
    }
    if (defaultWidth == 0)
        defaultWidth = decimalWidth(record->byteCnt);
    if (record->width == 0)
        record->width = defaultWidth;
    return text;
}

const char *GetFormDef(const char *text, VarDef_t *record)
{
    if (!record)
        return nullstring;
    record->width = 0;
    record->precision = 0;
    record->padFlags = 0;
    record->varType = 0;
    record->byteOrder = 'i';
    if (!text)
        return nullstring;
    if (*text != '%')
        return text;

    const char *p = text + 1;
    if (*p == '-')
        ++p;
    if (*p == '+') {
        record->padFlags = 1;
        ++p;
    }
    if (*p == '0') {
        record->padFlags = record->padFlags == 1 ? 3 : 2;
        ++p;
    }
    if (isDigit(*p)) {
        p = readNumber(p, record->width);
        if (*p == '.')
            p = readNumber(p + 1, record->precision);
    }
    if (*p == 'I' || *p == 'i')
        record->byteOrder = *p;
    p = GetByteCnt(p, record);
    GetVarType(p, record);
    while (*p && static_cast<unsigned char>(*p) < 0x40)
        ++p;
    return *p ? p : nullstring;
}

int ParaToStr(char *out, std::size_t outSize, const char *definition, const unsigned char *data,
              std::size_t *dataLen, bool appendUnit, std::size_t *textLen)
{
    VarDef_t def;
    const char *start = definition ? std::strchr(definition, '%') : nullptr;
    const char *typePos = GetFormDef(start, &def);
    if (!dataLen)
        return FormatNoDataLength;
    const std::size_t available = std::min(*dataLen, WorkSize);
    const std::size_t offered = *dataLen;
    *dataLen = 0;
    if (!definition)
        return FormatNoDefinition;
    if (!start)
        return FormatNoPercent;
    if (def.byteCnt == 0)
        return FormatNoByteCount;
    if (def.byteCnt > WorkSize)
        return FormatTooManyBytes;
    if (def.byteCnt > offered)
        return FormatTooFewBytes;
    if (outSize == 0 || !out)
        return FormatNoSpace;

    std::size_t consumed = def.byteCnt;
    std::size_t length;
    if (!data) {
        static const char dashes[] = "---------------";
        length = sizeof dashes - 1;
        if (length >= outSize)
            return FormatNoSpace;
        std::memcpy(out, dashes, sizeof dashes);
    } else {
        const char type = def.varType;
        if (def.byteCnt > 8 && (type == 'd' || type == 'u' || type == 'b' || type == 'x'))
            return FormatValueTooWide;
        if (type == 'H' && def.width > available)
            return FormatTooFewBytes;
        // A value text is at least as long as its width, a real one also as its precision.
        const bool real = type == 'd' || type == 'u' || type == 'f';
        if ((type != 'T' && def.width >= outSize) || (real && def.precision >= outSize))
            return FormatNoSpace;
        const int n = formatValue(out, outSize, def, data, available, consumed);
        if (n < 0 || std::size_t(n) >= outSize)
            return FormatNoSpace;
        length = std::size_t(n);

        const char *unit = unitOf(typePos);
        const std::size_t unitLength = std::strlen(unit);
        if (appendUnit && unitLength > 0 && length + unitLength < outSize)
            std::memcpy(out + length, unit, unitLength + 1);

        if (start[1] == '-') {
            const std::size_t blanks = std::strspn(out, " ");
            if (blanks < length)
                std::rotate(out, out + blanks, out + length);
        }
    }
    if (textLen)
        *textLen = length;
    out[outSize - 1] = 0;
    *dataLen = consumed;
    return FormatOk;
}

int StrToPara(const char *input, const char *definition, QVariant &value, int *byteCount)
{
    if (byteCount)
        *byteCount = 0;
    if (!definition || !*definition)
        return FormatNoPercent;
    if (!input)
        return FormatNoSpace;
    const std::size_t inputLength = strnlen(input, WorkSize);
    if (inputLength >= WorkSize)
        return FormatUnreadable;
    char text[WorkSize + 2];
    std::memcpy(text, input, inputLength + 1);

    VarDef_t def;
    const char *typePos = GetFormDef(std::strchr(definition, '%'), &def);
    const char letter = *typePos;
    switch (letter) {
    case 'd':
    case 'u':
    case 'x':
    case 'D':
    case 'U':
    case 'X':
        if (def.precision > 0 && !shiftDecimal(text, sizeof text, def.precision))
            return FormatUnreadable;
        return parseInteger(text, letter, def, value, byteCount);
    case 'H':
        return parseDump(text, def, value, byteCount);
    case 'b':
        return parseBits(text, value, byteCount);
    case 'f':
        return parseFloat(text, value, byteCount);
    case 's':
        value = QString::fromLatin1(text, int(inputLength));
        if (byteCount)
            *byteCount = int(inputLength) + 1;
        return FormatOk;
    case 'c':
        value = int(static_cast<unsigned char>(text[0]));
        if (byteCount)
            *byteCount = 1;
        return FormatOk;
    default:
        return FormatUnsupportedType;
    }
}

char IndianType()
{
    return 'i';
}

bool Druckbar(unsigned char c)
{
    if (c == 0)
        return false;
    return std::isprint(c) || std::memchr(char_SZ, c, sizeof char_SZ - 1) != nullptr;
}

int _snprintf_s(char *buffer, std::size_t size, std::size_t count, const char *pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    const int n = std::vsnprintf(buffer, std::min(size, count), pattern, args);
    va_end(args);
    return n;
}

int sscanf_s(const char *text, const char *pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    const int n = std::vsscanf(text, pattern, args);
    va_end(args);
    return n;
}

} // namespace quorvel::RemLib::RemoteDriver

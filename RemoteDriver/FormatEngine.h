#pragma once

#include "drovna_global.h"

#include <QVariant>

#include <cstddef>

namespace quorvel::RemLib::RemoteDriver {

// One parsed value definition such as "%5.1ddB".
struct VarDef_t
{
    quint32 width = 0; // field width; for 'H' the number of bytes shown
    quint32 precision = 0; // decimals; for integer types also the decimal scale of the raw value
    qint32 padFlags = 0; // 0 none, 1 '+', 2 '0', 3 '+' and '0'
    char varType = 0; // d, u, x, b, c, f, s, H or T
    quint8 longFlag = 0; // 'l' or 'L' before the type letter
    quint32 byteCnt = 0; // bytes of the device value
    char byteOrder = 'i'; // recorded only: values are always in host order
};

// Result codes of ParaToStr and StrToPara.
enum FormatResult {
    FormatOk = 0,
    FormatNoDefinition = -2,
    FormatNoPercent = -3,
    FormatNoByteCount = -4,
    FormatTooManyBytes = -5,
    FormatValueTooWide = -6,
    FormatNoSpace = -8, // no output buffer, output would not fit, or no input
    FormatUnsupportedType = -10,
    FormatUnreadable = -11,
    FormatNoDataLength = -12,
    FormatTooFewBytes = -13,
};

DROVNA_EXPORT extern const char nullstring[];

// Parses a definition starting at '%'; returns the position of the type letter
// (nullstring when there is none). A text not starting with '%' is returned as it is.
DROVNA_EXPORT const char *GetFormDef(const char *text, VarDef_t *record);
// Length modifier and byte count of the definition part at text.
DROVNA_EXPORT const char *GetByteCnt(const char *text, VarDef_t *record);
// Normalised type letter at text and its default width.
DROVNA_EXPORT const char *GetVarType(const char *text, VarDef_t *record);

// Formats the raw bytes at data by definition into out (outSize bytes, always terminated).
// dataLen: in, the bytes available; out, the bytes consumed. textLen receives the length of
// the value text without the unit.
DROVNA_EXPORT int ParaToStr(char *out, std::size_t outSize, const char *definition,
                            const unsigned char *data, std::size_t *dataLen, bool appendUnit,
                            std::size_t *textLen);

// Parses input by definition into value; byteCount receives the byte count of the value.
DROVNA_EXPORT int StrToPara(const char *input, const char *definition, QVariant &value,
                            int *byteCount);

DROVNA_EXPORT char IndianType();
DROVNA_EXPORT bool Druckbar(unsigned char c);

DROVNA_EXPORT int _snprintf_s(char *buffer, std::size_t size, std::size_t count,
                              const char *pattern, ...) Q_ATTRIBUTE_FORMAT_PRINTF(4, 5);
DROVNA_EXPORT int sscanf_s(const char *text, const char *pattern, ...)
#if defined(Q_CC_GNU) || defined(Q_CC_CLANG)
    __attribute__((format(scanf, 2, 3)))
#endif
    ;

} // namespace quorvel::RemLib::RemoteDriver

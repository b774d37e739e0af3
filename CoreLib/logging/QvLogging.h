#pragma once

// Process-wide printf-style logger: one installable handler, a level, a stream and a flag
// word that routes the information, warning and critical levels to standard I/O streams.
// The settings are plain variables without a lock; set them before logging starts.

#include "strund_global.h"

#include <cstdio>

namespace quorvel::CoreLib::Logging {

using QvLoggingHandlerFunc = void (*)(int level, const char *file, int line, const char *format,
                                      ...);

// Stores handler (may be null), level and stream at once.
STRUND_EXPORT void QvInstallLoggingHandler(QvLoggingHandlerFunc handler, int level, FILE *stream);
STRUND_EXPORT void QvSetLoggingLevel(int level);
// Stores the installed stream; the destinations pick it up only when the flags are set again.
STRUND_EXPORT void QvSetLoggingStream(FILE *stream);
// Stores the flag word and re-selects the three destinations from it:
// 0x1|0x2 suffix " %s (%d)", 0x4 suffix with newline; per group of four bits (0x100 info,
// 0x1000 warn, 0x10000 crit) standard output / standard error / none / installed stream,
// the lowest set bit wins, a group without bits keeps its destination.
STRUND_EXPORT void QvSetLoggingFlags(quint32 flags);

STRUND_EXPORT QvLoggingHandlerFunc QvLoggingHandler();
STRUND_EXPORT int QvLoggingLevel();
STRUND_EXPORT FILE *QvLoggingStream();
STRUND_EXPORT quint32 QvLoggingFlags();

// The default handler: levels 10 (no prefix), 20 "INFO: ", 30 "WARN: ", 50 "CRIT: "; any
// other level is dropped. One message is at most 1000 bytes with its zero.
STRUND_EXPORT void QvLog(int level, const char *file, int line, const char *format, ...)
    Q_ATTRIBUTE_FORMAT_PRINTF(4, 5);

// vsnprintf semantics: at most size bytes with the zero; returns the full text's length.
STRUND_EXPORT int sprintf_s(char *buffer, unsigned size, const char *format, ...)
    Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);

} // namespace quorvel::CoreLib::Logging

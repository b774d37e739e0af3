// The process-wide logger: settings, destination selection and the default handler.
#include "QvLogging.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace quorvel::CoreLib::Logging {

namespace {

constexpr size_t kBufferSize = 1000;
constexpr size_t kPrefixLength = 6;

QvLoggingHandlerFunc qvLoggingHandler = &QvLog;
int qvLoggingLevel = 0;
FILE *qvLoggingStream = nullptr;
quint32 qvLoggingFlags = 0x00044400;
FILE *loggingInfo = nullptr;
FILE *loggingWarn = nullptr;
FILE *loggingCrit = nullptr;

// One group of four flag bits: the lowest set bit chooses the stream.
void selectDestination(FILE *&destination, quint32 group)
{
    if (group & 0x1)
        destination = stdout;
    else if (group & 0x2)
        destination = stderr;
    else if (group & 0x4)
        destination = nullptr;
    else if (group & 0x8)
        destination = qvLoggingStream;
}

struct SLevel
{
    FILE *destination;
    const char *prefix;
};

SLevel levelOf(int level)
{
    switch (level) {
    case 10:
        return { loggingInfo, nullptr };
    case 20:
        return { loggingInfo, "INFO: " };
    case 30:
        return { loggingWarn, "WARN: " };
    case 50:
        return { loggingCrit, "CRIT: " };
    default:
        return { nullptr, nullptr };
    }
}

// The length of text[0, length) without a last character that the end cuts short: UTF-8
// sequences stay whole or go whole (bytes that are no UTF-8 are kept as they are).
size_t wholeCharacters(const char *text, size_t length)
{
    size_t start = length;
    for (int back = 0; back < 4 && start > 0; ++back) {
        const unsigned char byte = static_cast<unsigned char>(text[--start]);
        if ((byte & 0xC0) == 0x80)
            continue;
        size_t size = 1;
        if (byte >= 0xC0 && byte < 0xE0)
            size = 2;
        else if (byte >= 0xE0 && byte < 0xF0)
            size = 3;
        else if (byte >= 0xF0 && byte < 0xF8)
            size = 4;
        return start + size <= length ? length : start;
    }
    return length;
}

// Formats into the room bytes at text (the zero included, room at least 2). A text that does
// not fit is cut before the character that does not fit whole; with lineEnd it ends in a
// newline however it was cut, so that the next message starts on a line of its own. The
// length written.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
size_t vformatCut(char *text, size_t room, bool lineEnd, const char *format, va_list args)
{
    const int wanted = std::vsnprintf(text, room, format, args);
    if (wanted < 0)
        text[0] = '\0';
    const bool cut = wanted >= 0 && size_t(wanted) >= room;
    size_t length = wanted < 0 ? 0 : std::min(size_t(wanted), room - 1);
    if (!lineEnd || (!cut && length > 0 && text[length - 1] == '\n')) {
        length = cut ? wholeCharacters(text, length) : length;
    } else {
        if (cut || length + 1 >= room)
            length = wholeCharacters(text, std::min(length, room - 2));
        text[length++] = '\n';
    }
    text[length] = '\0';
    return length;
}
#pragma GCC diagnostic pop

__attribute__((format(printf, 4, 5))) size_t formatCut(char *text, size_t room, bool lineEnd,
                                                       const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const size_t length = vformatCut(text, room, lineEnd, format, args);
    va_end(args);
    return length;
}

} // namespace

void QvInstallLoggingHandler(QvLoggingHandlerFunc handler, int level, FILE *stream)
{
    qvLoggingHandler = handler;
    qvLoggingLevel = level;
    qvLoggingStream = stream;
}

void QvSetLoggingLevel(int level)
{
    qvLoggingLevel = level;
}

void QvSetLoggingStream(FILE *stream)
{
    qvLoggingStream = stream;
}

void QvSetLoggingFlags(quint32 flags)
{
    qvLoggingFlags = flags;
    selectDestination(loggingInfo, (flags >> 8) & 0xF);
    selectDestination(loggingWarn, (flags >> 12) & 0xF);
    selectDestination(loggingCrit, (flags >> 16) & 0xF);
}

QvLoggingHandlerFunc QvLoggingHandler()
{
    return qvLoggingHandler;
}

int QvLoggingLevel()
{
    return qvLoggingLevel;
}

FILE *QvLoggingStream()
{
    return qvLoggingStream;
}

quint32 QvLoggingFlags()
{
    return qvLoggingFlags;
}

int sprintf_s(char *buffer, unsigned size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return length;
}

void QvLog(int level, const char *file, int line, const char *format, ...)
{
    const SLevel chosen = levelOf(level);
    char out[kBufferSize] = {};
    size_t used = 0;
    if (chosen.prefix) {
        std::memcpy(out, chosen.prefix, kPrefixLength);
        used = kPrefixLength;
    }

    if (format) {
        // Formats are limited to 999 bytes; a longer one is cut there, before a character
        // that does not fit whole.
        char work[kBufferSize] = {};
        size_t length = strnlen(format, kBufferSize - 1);
        if (format[length] != '\0')
            length = wholeCharacters(format, length);
        std::memcpy(work, format, length);
        if (length <= kBufferSize - 2 && (length == 0 || work[length - 1] != '\n'))
            work[length] = '\n';
        va_list args;
        va_start(args, format);
        // The format is a copy of the caller's format with at most a newline added. The text
        // ends its line, also when it is cut at the capacity or its format at 999 bytes.
        used += vformatCut(out + used, kBufferSize - used, true, work, args);
        va_end(args);
    }

    if (file && (qvLoggingFlags & 0x3) == 0x3 && used + 1 < kBufferSize) {
        const bool lineEnd = (qvLoggingFlags & 0x4) != 0;
        used += formatCut(out + used, kBufferSize - used, lineEnd, lineEnd ? " %s (%d)\n" : " %s (%d)",
                          file, line);
    }

    if (chosen.destination) {
        std::fwrite(out, 1, used, chosen.destination);
        std::fflush(chosen.destination);
    }
}

} // namespace quorvel::CoreLib::Logging

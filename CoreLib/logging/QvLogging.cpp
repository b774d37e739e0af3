// The process-wide logger: settings, destination selection and the default handler.
#include "QvLogging.h"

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
        char work[kBufferSize] = {};
        std::strncpy(work, format, kBufferSize - 1);
        const size_t length = std::strlen(work);
        if (length <= kBufferSize - 2 && (length == 0 || work[length - 1] != '\n'))
            work[length] = '\n';
        va_list args;
        va_start(args, format);
        // The format is a copy of the caller's format with at most a newline added.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::vsnprintf(out + used, kBufferSize - used, work, args);
#pragma GCC diagnostic pop
        va_end(args);
        used = std::strlen(out);
    }

    if (file && (qvLoggingFlags & 0x3) == 0x3) {
        const char *suffix = (qvLoggingFlags & 0x4) ? " %s (%d)\n" : " %s (%d)";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        sprintf_s(out + used, unsigned(kBufferSize - used), suffix, file, line);
#pragma GCC diagnostic pop
        used = std::strlen(out);
    }

    if (chosen.destination) {
        std::fwrite(out, 1, used, chosen.destination);
        std::fflush(chosen.destination);
    }
}

} // namespace quorvel::CoreLib::Logging

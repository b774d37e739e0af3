#include "ProcessMemory.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {
struct Mapping
{
    std::uint64_t begin;
    std::uint64_t end;
};

// The heap and the anonymous writable mappings of the process's map listing.
std::vector<Mapping> dataMappings(const QByteArray &maps)
{
    std::vector<Mapping> found;
    for (const QByteArray &line : maps.split('\n')) {
        // "begin-end perms offset device inode [path]"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !fields[1].startsWith("rw")) {
            continue;
        }
        const QByteArray path = fields.size() > 5 ? fields[5] : QByteArray();
        if (!path.isEmpty() && path != "[heap]") {
            continue;
        }
        const QList<QByteArray> range = fields[0].split('-');
        bool beginOk = false;
        bool endOk = false;
        const Mapping mapping { range.value(0).toULongLong(&beginOk, 16),
                                range.value(1).toULongLong(&endOk, 16) };
        if (beginOk && endOk && mapping.end > mapping.begin &&
            mapping.end - mapping.begin <= ProcessMemory::LargestMapping) {
            found.push_back(mapping);
        }
    }
    return found;
}
} // namespace

ProcessMemory::Scan ProcessMemory::count(qint64 pid, const QByteArray &pattern)
{
    Scan scan;
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    QFile maps(base + QStringLiteral("maps"));
    if (pid <= 0 || pattern.isEmpty() || !maps.open(QIODevice::ReadOnly)) {
        scan.failure = QStringLiteral("no map listing of process %1").arg(pid);
        return scan;
    }
    const std::vector<Mapping> mappings = dataMappings(maps.readAll());
    const int memory = ::open(qPrintable(base + QStringLiteral("mem")), O_RDONLY | O_CLOEXEC);
    if (memory < 0) {
        scan.failure = QStringLiteral("%1mem cannot be opened: %2").arg(base, qt_error_string(errno));
        return scan;
    }
    // Chunks overlap by the pattern's length less one, so that no copy is cut in two; a copy
    // counts in the chunk where it starts.
    constexpr std::uint64_t Chunk = 1 << 20;
    const auto overlap = static_cast<std::uint64_t>(pattern.size() - 1);
    std::vector<char> buffer(Chunk + overlap);
    for (const Mapping &mapping : mappings) {
        for (std::uint64_t at = mapping.begin; at < mapping.end; at += Chunk) {
            const std::uint64_t wanted = std::min<std::uint64_t>(Chunk + overlap, mapping.end - at);
            const ssize_t got = ::pread(memory, buffer.data(), wanted, static_cast<off_t>(at));
            if (got <= 0) {
                continue; // a guard page or a mapping gone meanwhile
            }
            scan.bytesRead += static_cast<std::uint64_t>(std::min<ssize_t>(got, Chunk));
            const char *end = buffer.data() + got;
            const char *startLimit = buffer.data() + std::min<std::uint64_t>(got, Chunk);
            for (const char *p = buffer.data();; ++p) {
                p = std::search(p, end, pattern.constBegin(), pattern.constEnd());
                if (p == end || p >= startLimit) {
                    break;
                }
                ++scan.copies;
            }
        }
    }
    ::close(memory);
    return scan;
}

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Copies of a byte sequence in the memory of a running process: its heap and the anonymous
// writable mappings in which allocators and thread stacks live, read through /proc/<pid>/mem
// (the caller may trace the process: its parent, or root).
class ProcessMemory
{
public:
    struct Scan
    {
        // Why the memory could not be read; empty when it was.
        QString failure;
        std::uint64_t bytesRead = 0;
        int copies = 0;
    };

    // Mappings larger than this are reservations (a sanitizer's shadow memory), not data.
    static constexpr std::uint64_t LargestMapping = 64ULL << 20;

    static Scan count(qint64 pid, const QByteArray &pattern);
};

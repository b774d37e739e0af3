// Memory block and the memory-size formatter.
#include "qvSystemInfoMac.h"

#include "SystemReads.h"

namespace quorvel::SystemInfo::MacSysInfo {

using Platform::readers;
using Platform::Selectors;

QString memoryInfo()
{
    const auto held = readers();
    const Selectors &sel = *held->selectors;
    QString info;
    qint32 v = 0;
    auto sizeLine = [&](const char *pattern, qint64 bytes) {
        info += QString::fromLatin1(pattern).arg(memorySizeConvertUserFriendly(quint64(bytes)))
            + sNewLine;
    };
    if (sel.answer(Selectors::code("lram"), v))
        sizeLine("Logical RAM size: %1", v);
    if (sel.answer(Selectors::code("ram "), v)) {
        qint64 bytes = v;
        if (v == 2147483647) {
            qint32 megabytes = 0;
            bytes = sel.answer(Selectors::code("ramm"), megabytes) ? qint64(megabytes) * 1048576 : 0;
        }
        sizeLine("Physical RAM size: %1", bytes);
    }
    if (sel.answer(Selectors::code("lmem"), v))
        sizeLine("Low memory area size: %1", v);
    if (sel.answer(Selectors::code("pgsz"), v))
        sizeLine("Logical Page Size: %1", v);
    if (sel.answer(Selectors::code("prty"), v)) {
        info += QStringLiteral("Memory Parity: ");
        if (v & (1 << 1))
            info += QStringLiteral("'Parity enabled' ");
        info += sNewLine;
    }
    if (sel.answer(Selectors::code("mmu "), v))
        info += QStringLiteral("MMU type: %1").arg(v) + sNewLine;
    return info;
}

QString memorySizeConvertUserFriendly(unsigned long long b)
{
    constexpr unsigned long long kK = 1024, kM = kK * 1024, kG = kM * 1024;
    if (b >= kG)
        return QStringLiteral("%1.%2 GByte").arg(b / kG).arg(((b / kM) % 1024) * 10 / 1024);
    if (b >= kM)
        return QStringLiteral("%1.%2 MByte").arg(b / kM).arg(((b / kK) % 1024) * 10 / 1024);
    if (b < kK)
        return QStringLiteral("%1 Byte").arg(b);
    return QStringLiteral("%1.%2 KByte").arg(b / kK).arg((b % 1024) * 10 / 1024);
}

} // namespace quorvel::SystemInfo::MacSysInfo

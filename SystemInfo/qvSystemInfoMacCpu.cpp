// Processor block and the clock-speed formatter.
#include "qvSystemInfoMac.h"

#include "SystemReads.h"

namespace quorvel::SystemInfo::MacSysInfo {

using Platform::readers;

namespace {

struct Name
{
    quint32 value;
    const char *text;
};

template<size_t N>
QString lookup(const Name (&table)[N], quint32 value, const char *otherwise)
{
    for (const Name &row : table) {
        if (row.value == value)
            return QString::fromLatin1(row.text);
    }
    return QString::fromLatin1(otherwise);
}

const Name kTypes[] = {{1, "VAX "},     {6, "68k "},   {7, "x86 "},   {10, "MC98000 "},
                       {11, "HPPA "},   {12, "ARM "},  {13, "MC88000 "}, {14, "SPARC "},
                       {15, "i860 "},   {18, "PowerPC "}};

const Name kVax[] = {{1, "VAX780"},  {2, "VAX785"},  {3, "VAX750"},  {4, "VAX730"},
                     {5, "UVAX I"},  {6, "UVAX II"}, {7, "VAX8200"}, {8, "VAX8500"},
                     {9, "VAX8600"}, {10, "VAX8650"}, {11, "VAX8800"}, {12, "UVAX III"}};
const Name k68k[] = {{1, "MC68030 (kept for compatibility)"}, {2, "MC68040"}, {3, "MC68030"}};
const Name kX86WithFamily[] = {
    {3, "X86_64 all"}, {4, "X86 Arch1 (more info via Family)"}, {8, "X86_64 Haswell feature set"}};
const Name kX86Older[] = {{3, "386"},           {4, "486"},           {5, "Pentium"},
                          {8, "Pentium III"},   {9, "Pentium M"},     {10, "Pentium 4"},
                          {11, "Itanium"},      {12, "Xeon"},         {22, "PentiumPro"},
                          {24, "Pentium III M"}, {26, "Pentium 4 Mobile"}, {27, "Itanium 2"},
                          {28, "Xeon MP"},      {40, "Pentium III Xeon"}, {54, "Pentium II M3"},
                          {86, "Pentium II M5"}, {103, "Celeron"},    {119, "Celeron Mobile"},
                          {132, "486SX"}};
const Name kMc98000[] = {{1, "MC98601"}};
const Name kHppa[] = {{0, "HPPA 7100"}, {1, "HPPA 7100LC"}};
const Name kArm[] = {{5, "ARM V4T"}, {6, "ARM V6"}, {7, "ARM V5TEJ"}, {8, "ARM XSCALE"},
                     {9, "ARM V7"}};
const Name kMc88000[] = {{1, "MC88100"}, {2, "MC88110"}};
const Name kI860[] = {{1, "i860"}};
const Name kPowerPc[] = {{1, "PowerPC 601"},  {2, "PowerPC 602"},   {3, "PowerPC 603"},
                         {4, "PowerPC 603e"}, {5, "PowerPC 603ev"}, {6, "PowerPC 604"},
                         {7, "PowerPC 604e"}, {8, "PowerPC 620"},   {9, "PowerPC 750"},
                         {10, "PowerPC 7400"}, {11, "PowerPC 7450"}, {100, "PowerPC 970"}};

constexpr quint32 kFamilyPenrynOrOther = 0x78EA4FBC;
const Name kFamilies[] = {
    {0x73D67300, "Intel Family 6, Model 14, Core Solo or Core Duo, 'Yonah'"},
    {0x426F69EF, "Intel Family 6, Model 15, Core 2, 'Merom'"},
    {0x6B5A4CD2, "Intel Family 6, 'Nehalem'"},
    {0x573B5EEC, "Intel Family 6, 'Westmere'"},
    {0x5490B78C, "Intel Family 6, 'Sandy Bridge'"},
    {0x1F65E835, "Intel Family 6, 'Ivy Bridge'"},
    {0x10B282DC, "Intel Family 6, 'Haswell'"},
    {0x582ED09C, "Intel Family 6, 'Broadwell'"},
    {0x37FC219F, "Intel Family 6, 'Skylake'"},
    {0x0F817246, "Intel Family 6, 'Kabylake'"},
    {0xAA33392B, "Intel Family 6, Model 13"},
    {0xCEE41549, "PowerPC G3"},
    {0x77C184AE, "PowerPC G4"},
    {0xED76D8AA, "PowerPC G5"},
    {0xE73283AE, "ARM 9"},
    {0x8FF620D8, "ARM 11"},
    {0x53B005F5, "ARM XSCALE"},
    {0x0CC90E64, "ARM 13"},
    {0x96077EF1, "ARM 14"}};

QString subTypeText(quint32 maskedType, quint32 subType)
{
    const auto held = readers();
    const Platform::KernelValues &kernel = *held->kernel;
    switch (maskedType) {
    case 1: return lookup(kVax, subType, "unknown");
    case 6: return lookup(k68k, subType, "unknown");
    case 7: {
        quint32 family = 0;
        if (kernel.value32("hw.cpufamily", family) && family != 0)
            return lookup(kX86WithFamily, subType, "unknown");
        return lookup(kX86Older, subType, "unknown");
    }
    case 10: return lookup(kMc98000, subType, "unknwon");
    case 11: return lookup(kHppa, subType, "unknown");
    case 12: return lookup(kArm, subType, "unknown");
    case 13: return lookup(kMc88000, subType, "unknown");
    case 14: return QStringLiteral("< No known CPU sub types for SPARC >");
    case 15: return lookup(kI860, subType, "unknown");
    case 18: return lookup(kPowerPc, subType, "unknown");
    default: return QStringLiteral("unknown because of unknown cpuType");
    }
}

QString familyText(quint32 family)
{
    if (family != kFamilyPenrynOrOther)
        return lookup(kFamilies, family, "unknown");
    quint32 model = 0;
    if (!readers()->kernel->value32("machdep.cpu.model", model))
        return QStringLiteral("Intel Family 6, (no CPU model info)");
    if (model == 23)
        return QStringLiteral("Intel Family 6, Model 23, Core 2, 'Penryn'");
    return QStringLiteral("Intel Family 6, Model %1").arg(model);
}

} // namespace

QString cpuInfo()
{
    const auto held = readers();
    const Platform::KernelValues &kernel = *held->kernel;
    QString info;
    quint32 u = 0;
    quint64 u64 = 0;
    QString text;
    auto line = [&info](const QString &l) { info += l + sNewLine; };
    auto signedLine = [&](const char *name, const char *pattern) {
        if (kernel.value32(name, u))
            line(QString::fromLatin1(pattern).arg(qint32(u)));
    };

    if (kernel.value32("hw.physicalcpu_max", u))
        line(QStringLiteral("%1 %2").arg(QStringLiteral("Number of physical cores:")).arg(u));
    if (kernel.value32("hw.ncpu", u))
        line(QStringLiteral("Number of virtual cores: %1").arg(u));
    quint32 maskedType = 0;
    quint32 type = 0;
    if (kernel.value32("hw.cputype", type)) {
        maskedType = type & 0x00FFFFFFu;
        QString l = QStringLiteral("CPU type: %1 = ").arg(type) + lookup(kTypes, maskedType, "unknown");
        if (type & 0x01000000u)
            l += QStringLiteral("64bit ");
        line(l);
    }
    if (kernel.value32("hw.cpusubtype", u))
        line(QStringLiteral("%1: %2 = 0x%3 = ")
                 .arg(QStringLiteral("CPU sub type"))
                 .arg(u)
                 .arg(u, 0, 16)
             + subTypeText(maskedType, u));
    if (kernel.value32("hw.cpufamily", u))
        line(QStringLiteral("CPU family: %1 = 0x%2 =").arg(u).arg(u, 0, 16) + familyText(u));
    signedLine("hw.cpu64bit_capable", "CPU 64bit capable: %1");
    if (kernel.text("machdep.cpu.vendor", text))
        line(QStringLiteral("CPU vendor: %1").arg(text));
    if (kernel.text("machdep.cpu.brand_string", text))
        line(QStringLiteral("CPU brand name: %1").arg(text));
    signedLine("machdep.cpu.family", "CPU family: %1");
    signedLine("machdep.cpu.model", "CPU model: %1");
    signedLine("machdep.cpu.extmodel", "CPU extmodel: %1");
    signedLine("machdep.cpu.extfamily", "CPU extfamily: %1");
    signedLine("machdep.cpu.stepping", "CPU stepping: %1");
    if (kernel.value32("machdep.cpu.signature", u))
        line(QStringLiteral("%1 %2").arg(QStringLiteral("CPU signature:")).arg(qint32(u)));
    signedLine("machdep.cpu.microcode_version", "CPU microcode version: %1");
    signedLine("machdep.cpu.logical_per_package", "CPU logical per package: %1");
    signedLine("machdep.cpu.cores_per_package", "CPU cores per package: %1");
    if (kernel.text("machdep.cpu.features", text))
        line(QStringLiteral("CPU features: %1").arg(text));
    if (kernel.value64("hw.cpufrequency_max", u64))
        line(QStringLiteral("Processor clock speed: %1").arg(clockSpeedConvertUserFriendly(u64)));
    if (kernel.value64("hw.busfrequency_max", u64))
        line(QStringLiteral("Bus clock speed: %1").arg(clockSpeedConvertUserFriendly(u64)));
    static const struct
    {
        const char *name;
        const char *pattern;
    } caches[] = {{"hw.l1dcachesize", "L1 Data Cache size: %1"},
                  {"hw.l1icachesize", "L1 Instruction Cache size: %1"},
                  {"hw.l2cachesize", "L2 Cache size: %1"},
                  {"hw.l3cachesize", "L3 Cache size: %1"}};
    for (const auto &cache : caches) {
        if (kernel.value64(cache.name, u64))
            line(QString::fromLatin1(cache.pattern).arg(memorySizeConvertUserFriendly(u64)));
    }
    if (kernel.value32("hw.byteorder", u)) {
        const char *order = u == 4321 ? "Big Endian" : u == 1234 ? "Little Endian" : "unknwon";
        line(QStringLiteral("Byte order: %1 = ").arg(u) + QString::fromLatin1(order));
    }
    return info;
}

QString clockSpeedConvertUserFriendly(unsigned long long f)
{
    if (f < 1000)
        return QStringLiteral("%1 Hz").arg(f);
    if (f >= 1000000000000ULL)
        return QStringLiteral("%1 GHz").arg(f / 1000000000ULL);
    unsigned long long unit = 1000ULL;
    const char *unitName = "kHz";
    if (f >= 1000000000ULL) {
        unit = 1000000000ULL;
        unitName = "GHz";
    } else if (f >= 1000000ULL) {
        unit = 1000000ULL;
        unitName = "MHz";
    }
    unsigned long long whole = f / unit;
    const int decimals = whole < 10 ? 3 : whole < 100 ? 2 : 1;
    const unsigned long long step = unit / 1000;
    const unsigned long long rest = f % unit;
    const unsigned long long s = rest / step;
    const unsigned long long r = rest % step;
    unsigned long long fraction = 0;
    unsigned long long limit = 0;
    switch (decimals) {
    case 3:
        fraction = s + ((r * 2 >= step && step > 1) ? 1 : 0);
        limit = 1000;
        break;
    case 2:
        fraction = (s + 5) / 10;
        limit = 100;
        break;
    default:
        fraction = (s + 50) / 100;
        limit = 10;
        break;
    }
    if (fraction >= limit) {
        ++whole;
        fraction = 0;
    }
    return QStringLiteral("%1.%2 %3")
        .arg(whole)
        .arg(fraction, decimals, 10, QLatin1Char('0'))
        .arg(QLatin1String(unitName));
}

} // namespace quorvel::SystemInfo::MacSysInfo

// Kernel values and selector answers over /proc, /sys and /etc.
#include "LinuxKernelValues.h"

#include "LinuxRootFolder.h"

#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <sys/utsname.h>
#include <unistd.h>

namespace quorvel::SystemInfo::Platform {

LinuxKernelValues::LinuxKernelValues(const LinuxRootFolder &root)
{
    readKernel(root);
    readProcessors(root);
    readCpuInfo(root);
    readCaches(root);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        set("hw.byteorder", 1234u);
    else
        set("hw.byteorder", 4321u);
}

void LinuxKernelValues::readKernel(const LinuxRootFolder &root)
{
    const QString build = root.read(QStringLiteral("proc/sys/kernel/version"));
    if (!build.isNull())
        set("kern.osversion", build);
    QString version = root.read(QStringLiteral("proc/version"), false);
    if (!version.isNull()) {
        if (version.endsWith(QLatin1Char('\n')))
            version.chop(1);
        set("kern.version", version);
    }
    const QString stat = root.read(QStringLiteral("proc/stat"));
    static const QRegularExpression btime(QStringLiteral("^btime (\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = btime.match(stat);
    if (m.hasMatch())
        set("kern.boottime", QVariant::fromValue<quint64>(m.captured(1).toULongLong()));
    QString machine = root.read(QStringLiteral("proc/sys/kernel/arch"));
    if (machine.isEmpty() && root.isMachineRoot()) {
        struct utsname names = {};
        if (uname(&names) == 0)
            machine = QString::fromUtf8(names.machine);
    }
    if (!machine.isEmpty())
        set("hw.machine", machine);
    QString model = root.read(QStringLiteral("sys/class/dmi/id/product_name"));
    if (model.isEmpty()) // boards without DMI name themselves in the device tree
        model = root.read(QStringLiteral("sys/firmware/devicetree/base/model")).remove(QChar(0));
    if (!model.isEmpty())
        set("hw.model", model);
}

void LinuxKernelValues::readProcessors(const LinuxRootFolder &root)
{
    static const QRegularExpression cpuName(QStringLiteral("^cpu\\d+$"));
    const QStringList cpus =
        root.entries(QStringLiteral("sys/devices/system/cpu")).filter(cpuName);
    if (cpus.isEmpty())
        return;
    set("hw.ncpu", quint32(cpus.size()));
    QSet<QString> cores;
    for (const QString &cpu : cpus) {
        const QString topology = QStringLiteral("sys/devices/system/cpu/%1/topology/").arg(cpu);
        const QString package = root.read(topology + QLatin1String("physical_package_id"));
        const QString core = root.read(topology + QLatin1String("core_id"));
        if (!package.isNull() && !core.isNull())
            cores.insert(package + QLatin1Char('/') + core);
    }
    if (!cores.isEmpty())
        set("hw.physicalcpu_max", quint32(cores.size()));
    bool ok = false;
    const quint64 kiloHertz =
        root.read(QStringLiteral("sys/devices/system/cpu/%1/cpufreq/cpuinfo_max_freq").arg(cpus.first()))
            .toULongLong(&ok);
    if (ok)
        set("hw.cpufrequency_max", QVariant::fromValue<quint64>(kiloHertz * 1000));
}

void LinuxKernelValues::readCpuInfo(const LinuxRootFolder &root)
{
    const QString text = root.read(QStringLiteral("proc/cpuinfo"), false);
    // The first processor's block: up to the first empty line.
    const QStringList lines = text.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
    QHash<QString, QString> fields;
    for (const QString &line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && !fields.contains(line.left(colon).trimmed()))
            fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    auto text512 = [&](const char *field, const char *name) {
        if (fields.contains(QLatin1String(field)))
            set(name, fields.value(QLatin1String(field)));
    };
    auto number = [&](const char *field, const char *name) {
        bool ok = false;
        const quint32 n = fields.value(QLatin1String(field)).toUInt(&ok, 0);
        if (ok)
            set(name, n);
    };
    text512("vendor_id", "machdep.cpu.vendor");
    text512("model name", "machdep.cpu.brand_string");
    number("cpu family", "machdep.cpu.family");
    number("model", "machdep.cpu.model");
    number("stepping", "machdep.cpu.stepping");
    number("microcode", "machdep.cpu.microcode_version");
    text512("flags", "machdep.cpu.features");
    // Without cpufreq (virtual machines, some boards) the clock the kernel measured stands in
    // for the highest one.
    bool ok = false;
    const double megaHertz = fields.value(QStringLiteral("cpu MHz")).toDouble(&ok);
    quint64 known = 0;
    if (ok && megaHertz > 0 && !value64("hw.cpufrequency_max", known))
        set("hw.cpufrequency_max", QVariant::fromValue<quint64>(quint64(megaHertz * 1e6 + 0.5)));
}

void LinuxKernelValues::readCaches(const LinuxRootFolder &root)
{
    const QString base = QStringLiteral("sys/devices/system/cpu/cpu0/cache/");
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)([KMG]?)$"));
    for (const QString &index : root.entries(base, {QStringLiteral("index*")})) {
        const QString level = root.read(base + index + QLatin1String("/level"));
        const QString type = root.read(base + index + QLatin1String("/type"));
        const QRegularExpressionMatch m = sizePattern.match(root.read(base + index + QLatin1String("/size")));
        if (!m.hasMatch())
            continue;
        quint64 bytes = m.captured(1).toULongLong();
        const QString unit = m.captured(2);
        bytes <<= unit == QLatin1String("K") ? 10 : unit == QLatin1String("M") ? 20 : unit == QLatin1String("G") ? 30 : 0;
        const char *name = nullptr;
        if (level == QLatin1String("1") && type == QLatin1String("Data"))
            name = "hw.l1dcachesize";
        else if (level == QLatin1String("1") && type == QLatin1String("Instruction"))
            name = "hw.l1icachesize";
        else if (level == QLatin1String("2"))
            name = "hw.l2cachesize";
        else if (level == QLatin1String("3"))
            name = "hw.l3cachesize";
        if (name)
            set(name, QVariant::fromValue<quint64>(bytes));
    }
}

LinuxSelectors::LinuxSelectors(const LinuxRootFolder &root)
{
    // System version: VERSION_ID of os-release, refined by debian_version (12.5 -> 12, 5, 0).
    static const QRegularExpression versionId(QStringLiteral("^VERSION_ID=\"?([0-9.]+)\"?$"),
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression numeric(QStringLiteral("^\\d+(\\.\\d+){0,2}$"));
    QString version;
    const QRegularExpressionMatch m = versionId.match(root.read(QStringLiteral("etc/os-release")));
    if (m.hasMatch())
        version = m.captured(1);
    const QString debian = root.read(QStringLiteral("etc/debian_version"));
    if (numeric.match(debian).hasMatch()
        && (version.isEmpty() || debian.section(QLatin1Char('.'), 0, 0) == version.section(QLatin1Char('.'), 0, 0)))
        version = debian;
    if (numeric.match(version).hasMatch()) {
        const QStringList parts = version.split(QLatin1Char('.'));
        set("sys1", parts.value(0).toInt());
        set("sys2", parts.value(1, QStringLiteral("0")).toInt());
        set("sys3", parts.value(2, QStringLiteral("0")).toInt());
    }

    static const QRegularExpression memTotal(QStringLiteral("^MemTotal:\\s+(\\d+) kB$"),
                                             QRegularExpression::MultilineOption);
    const QRegularExpressionMatch mem = memTotal.match(root.read(QStringLiteral("proc/meminfo")));
    if (mem.hasMatch()) {
        const quint64 bytes = mem.captured(1).toULongLong() * 1024;
        constexpr quint64 kMax32 = 2147483647;
        // The logical size has no megabyte fallback: beyond 31 bits it stays unanswered.
        if (bytes <= kMax32)
            set("lram", qint32(bytes));
        set("ram ", qint32(qMin(bytes, kMax32)));
        set("ramm", qint32(qMin<quint64>(bytes / 1048576, kMax32)));
    }
    // The page size is the running kernel's: asked of this machine only, not of a tree below
    // another root folder.
    if (root.isMachineRoot()) {
        const long page = sysconf(_SC_PAGESIZE);
        if (page > 0)
            set("pgsz", qint32(page));
    }
}

} // namespace quorvel::SystemInfo::Platform

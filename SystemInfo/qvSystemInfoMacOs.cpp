// Operating system version, kernel, model and architecture lines.
#include "qvSystemInfoMac.h"

#include "SystemReads.h"

#include <QSysInfo>

#include <ctime>

namespace quorvel::SystemInfo::MacSysInfo {

using Platform::readers;
using Platform::Selectors;

QString osVersionName(int major, int minor, int bugFix)
{
    Q_UNUSED(bugFix);
    static const char *const names[] = {"Cheetah", "Puma",         "Jaguar",       "Panther",
                                        "Tiger",   "Leopard",      "Snow Leopard", "Lion",
                                        "Mountain Lion", "Mavericks", "Yosemite",  "El Capitan",
                                        "Sierra",  "High Sierra"};
    if (major != 10 || minor < 0 || minor >= int(std::size(names)))
        return QString();
    return QString::fromLatin1(names[minor]);
}

QString osVersion(bool reportLine)
{
    // This system is Linux: the labels name it (the line-building is the same).
    QString text = reportLine ? QStringLiteral("Linux version: ") : QStringLiteral("Linux ");
    const auto held = readers();
    const Selectors &sel = *held->selectors;
    qint32 major = 0, minor = 0, bugFix = 0;
    if (sel.answer(Selectors::code("sys1"), major) && sel.answer(Selectors::code("sys2"), minor)
        && sel.answer(Selectors::code("sys3"), bugFix)) {
        text += QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bugFix);
        const QString name = osVersionName(major, minor, bugFix);
        if (!name.isEmpty())
            text += QStringLiteral(" (%1)").arg(name);
    }
    if (reportLine)
        text += sNewLine;
    return text;
}

QString platformName()
{
    return osVersion(false);
}

QString kernelInfo()
{
    const auto held = readers();
    const Platform::KernelValues &kernel = *held->kernel;
    QString info = QStringLiteral("Kernel information:") + sNewLine;
    QString text;
    if (kernel.text("kern.osversion", text))
        info += QStringLiteral("Build: %1").arg(text) + sNewLine;
    if (kernel.text("kern.version", text))
        info += QStringLiteral("Version: %1").arg(text) + sNewLine;
    quint64 bootTime = 0;
    if (kernel.value64("kern.boottime", bootTime)) {
        const time_t seconds = time_t(bootTime);
        char buffer[64] = {};
        // ctime's text ends with its own line feed.
        if (ctime_r(&seconds, buffer))
            info += QStringLiteral("Boottime: %1").arg(QString::fromLatin1(buffer));
    }
    if (kernel.text("hw.machine", text))
        info += QStringLiteral("Kernel Arch.: %1").arg(text) + sNewLine;
    return info;
}

QString macModel()
{
    QString text;
    if (!readers()->kernel->text("hw.model", text))
        return QString();
    return QStringLiteral("Model: %1").arg(text) + sNewLine;
}

namespace {
QString buildArchitecture()
{
    const QString cpu = QSysInfo::buildCpuArchitecture();
    if (cpu == QLatin1String("x86_64"))
        return QStringLiteral("Intel (64bit mode)");
    return cpu + (QSysInfo::WordSize == 64 ? QStringLiteral(" (64bit mode)")
                                           : QStringLiteral(" (32bit mode)"));
}
} // namespace

QString architecture()
{
    QString info;
    qint32 code = 0;
    if (readers()->selectors->answer(Selectors::code("sysa"), code)) {
        QString name;
        switch (code) {
        case 1: name = QStringLiteral("68k"); break;
        case 2: name = QStringLiteral("PowerPC"); break;
        case 10: name = QStringLiteral("Intel"); break;
        default: name = QStringLiteral("unknown (%1)").arg(code); break;
        }
        info += QStringLiteral("System Architecture: ") + name + sNewLine;
    }
    info += QStringLiteral("Architecture of executed binary: ") + buildArchitecture() + sNewLine;
    return info;
}

} // namespace quorvel::SystemInfo::MacSysInfo

// Volumes from mountinfo and statvfs; the USB-serial driver from the module lists.
#include "LinuxFileSystems.h"

#include "TableReaders.h"

#include <QFile>

#include <sys/statvfs.h>

namespace quorvel::SystemInfo::Platform {

namespace {

// mountinfo escapes blanks, tabs, line feeds and backslashes as octal.
QString unescapeMountField(const QString &field)
{
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

} // namespace

LinuxFileSystems::LinuxFileSystems(const LinuxRootFolder &root)
    : m_root(root)
{
    const QString info = root.read(QStringLiteral("proc/self/mountinfo"));
    if (info.isNull())
        return;
    m_readable = true;
    for (const QString &line : info.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "id parent major:minor root mountpoint options [optional...] - type source superoptions"
        const QStringList f = line.split(QLatin1Char(' '));
        const int dash = f.indexOf(QStringLiteral("-"));
        if (f.size() < 5 || dash < 0 || dash + 2 >= f.size())
            continue;
        const QString source = unescapeMountField(f.at(dash + 2));
        if (!source.startsWith(QLatin1String("/dev/")))
            continue; // only file systems on block devices
        const QString point = unescapeMountField(f.at(4));
        if (!m_mounts.contains(point))
            m_order << point;
        m_mounts.insert(point, Mount{source, f.at(dash + 1)});
    }
}

bool LinuxFileSystems::volumes(QStringList &paths) const
{
    paths = m_order;
    return m_readable;
}

bool LinuxFileSystems::figures(const QString &path, FileSystemFigures &info) const
{
    const auto mount = m_mounts.constFind(path);
    if (mount == m_mounts.constEnd())
        return false;
    struct statvfs fs = {};
    if (statvfs(QFile::encodeName(m_root.path(path)).constData(), &fs) != 0)
        return false;
    info = FileSystemFigures();
    info.blockSize = quint32(fs.f_frsize);
    info.blocks = fs.f_blocks;
    info.blocksFree = fs.f_bfree;
    info.blocksAvailable = fs.f_bavail;
    info.files = fs.f_files;
    info.filesFree = fs.f_ffree;
    info.typeName = mount->type;
    info.mountedOn = path;
    info.mountedFrom = mount->source;
    return true;
}

int LinuxFileSystems::caseSensitivity(const QString &path) const
{
    // Linux has no case query: file systems of other systems fold case, the rest do not.
    const auto mount = m_mounts.constFind(path);
    if (mount == m_mounts.constEnd())
        return -1;
    static const QStringList folding = {QStringLiteral("vfat"), QStringLiteral("msdos"),
                                        QStringLiteral("exfat"), QStringLiteral("ntfs"),
                                        QStringLiteral("ntfs3"), QStringLiteral("hfsplus")};
    return folding.contains(mount->type) ? 2 : 1;
}

bool LinuxFileSystems::fileExists(const QString &path) const
{
    return m_root.exists(path);
}

LinuxSerialDriver::LinuxSerialDriver(const LinuxRootFolder &root)
    : m_release(root.read(QStringLiteral("proc/sys/kernel/osrelease")))
{
    const QString modules = root.read(QStringLiteral("proc/modules"));
    for (const QString &line : modules.split(QLatin1Char('\n'))) {
        if (line.section(QLatin1Char(' '), 0, 0) == QLatin1String("ftdi_sio"))
            m_installed = true;
    }
    if (m_installed || m_release.isEmpty() || m_release.contains(QLatin1Char('/')))
        return;
    for (const char *list : {"modules.dep", "modules.builtin"}) {
        const QString text = root.read(QStringLiteral("lib/modules/%1/%2").arg(m_release, QLatin1String(list)));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString file = line.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('/'), -1);
            if (file.startsWith(QLatin1String("ftdi_sio.ko")))
                m_installed = true;
        }
    }
}

int LinuxSerialDriver::value(const char *key, char *buffer, int bufferSize) const
{
    if (!m_installed)
        return -1;
    const QByteArray k(key);
    if (k == "CFBundleVersion")
        return copyDriverValue(m_release.toUtf8(), buffer, bufferSize);
    if (k == "CFBundleName")
        return copyDriverValue(QByteArrayLiteral("ftdi_sio"), buffer, bufferSize);
    return -2;
}

} // namespace quorvel::SystemInfo::Platform

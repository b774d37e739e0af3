// File access below the root folder of the Linux readers.
#include "LinuxRootFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvel::SystemInfo::Platform {

LinuxRootFolder::LinuxRootFolder(const QString &root)
    : m_root(root.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(root))
{
}

QString LinuxRootFolder::path(const QString &systemPath) const
{
    QString rel = systemPath;
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return m_root == QLatin1String("/") ? QLatin1Char('/') + rel : m_root + QLatin1Char('/') + rel;
}

QString LinuxRootFolder::read(const QString &systemPath, bool trimmed) const
{
    QFile file(path(systemPath));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The largest file read is the kernel's module list (under a megabyte); the bound keeps a
    // strange file from filling memory.
    const QByteArray bytes = file.read(8 << 20);
    if (file.error() != QFileDevice::NoError)
        return QString();
    QString text = QString::fromUtf8(bytes);
    if (text.isNull())
        text = QStringLiteral("");
    return trimmed ? text.trimmed() : text;
}

bool LinuxRootFolder::exists(const QString &systemPath) const
{
    return QFileInfo::exists(path(systemPath));
}

QStringList LinuxRootFolder::entries(const QString &systemPath, const QStringList &nameFilters) const
{
    QDir dir(path(systemPath));
    return dir.entryList(nameFilters, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                         QDir::Name);
}

QString LinuxRootFolder::resolved(const QString &systemPath) const
{
    const QString canonical = QFileInfo(path(systemPath)).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    if (m_root == QLatin1String("/"))
        return canonical;
    const QString rootCanonical = QFileInfo(m_root).canonicalFilePath();
    if (!canonical.startsWith(rootCanonical + QLatin1Char('/')))
        return QString(); // a link out of the tree
    return canonical.mid(rootCanonical.size());
}

QString LinuxRootFolder::linkTarget(const QString &systemPath) const
{
    const QString target = QFileInfo(path(systemPath)).symLinkTarget();
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

} // namespace quorvel::SystemInfo::Platform

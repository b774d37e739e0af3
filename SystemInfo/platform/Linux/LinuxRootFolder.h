#pragma once

// Reads the files of /proc, /sys, /etc and /run below a root folder ("/" on the machine, a
// fixture tree in tests).

#include <QString>
#include <QStringList>

namespace quorvel::SystemInfo::Platform {

class LinuxRootFolder
{
public:
    explicit LinuxRootFolder(const QString &root);

    // The absolute path of a system path ("sys/block" or "/sys/block") below the root.
    QString path(const QString &systemPath) const;
    // The file's text; null when it cannot be read. trimmed drops surrounding white space.
    QString read(const QString &systemPath, bool trimmed = true) const;
    bool exists(const QString &systemPath) const;
    // Entry names of a folder (symbolic links included), sorted by name.
    QStringList entries(const QString &systemPath, const QStringList &nameFilters = {}) const;
    // The system path a link or folder resolves to (below the root, starting with "/"); empty
    // when it does not resolve.
    QString resolved(const QString &systemPath) const;
    // The file name of what a link points to ("driver" links), empty when there is none.
    QString linkTarget(const QString &systemPath) const;
    bool isMachineRoot() const { return m_root == QLatin1String("/"); }

private:
    QString m_root;
};

} // namespace quorvel::SystemInfo::Platform

#pragma once

// Mounted file systems from mountinfo and statvfs, and the USB-serial driver from the kernel's
// module lists, below a root folder.

#include "LinuxRootFolder.h"
#include "SystemReads.h"

#include <QHash>

namespace quorvel::SystemInfo::Platform {

class LinuxFileSystems : public FileSystems
{
public:
    explicit LinuxFileSystems(const LinuxRootFolder &root);
    bool volumes(QStringList &paths) const override;
    bool figures(const QString &path, FileSystemFigures &info) const override;
    int caseSensitivity(const QString &path) const override;
    bool fileExists(const QString &path) const override;

private:
    struct Mount
    {
        QString source;
        QString type;
    };
    LinuxRootFolder m_root;
    bool m_readable = false;
    QStringList m_order;
    QHash<QString, Mount> m_mounts;
};

// "ftdi_sio": installed when loaded or listed in the running kernel's module lists.
class LinuxSerialDriver : public DriverInfo
{
public:
    explicit LinuxSerialDriver(const LinuxRootFolder &root);
    int value(const char *key, char *buffer, int bufferSize) const override;

private:
    QString m_release;
    bool m_installed = false;
};

} // namespace quorvel::SystemInfo::Platform

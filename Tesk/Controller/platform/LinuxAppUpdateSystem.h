#pragma once

// LinuxAppUpdateSystem: the application update's system calls on Linux. A disk image is a
// squashfs image that unsquashfs extracts into the mount point (argv, no shell, never
// elevated); detaching removes the extracted tree. The read-only check is statvfs's
// ST_RDONLY; the dialogs are Qt's, parented to the active window.

#include "Controller/WebUpdate/AAppUpdateSystem.h"

namespace P7742::Controller::WebUpdate {

class LinuxAppUpdateSystem : public AAppUpdateSystem
{
public:
    // The extraction tool (Debian's squashfs-tools).
    static const QString unsquashfsProgram;

    bool attach(const QString &image, const QString &mountPoint, int ms) override;
    bool detach(const QString &mountPoint, bool force, int ms) override;
    bool run(const QString &program, const QStringList &arguments, int ms) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    void quit() override;
    bool isReadOnly(const QString &folder) override;
    bool askYesNo(const QString &title, const QString &text) override;
    QString saveFileName(const QString &title, const QString &proposal, const QString &filter) override;
};

} // namespace P7742::Controller::WebUpdate

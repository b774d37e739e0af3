#pragma once

// AAppUpdateSystem: what the application update asks of the operating system and the user
// while it installs: the disk-image tool, the copy script, the detached installer, the quit
// request, the read-only check and the two dialogs. Tests replace it to count and script the
// calls; the application uses platform/LinuxAppUpdateSystem.

#include <QString>
#include <QStringList>

namespace P7742::Controller::WebUpdate {

class AAppUpdateSystem
{
public:
    virtual ~AAppUpdateSystem() = default;

    // Makes the image's content visible below mountPoint (an existing, empty folder); true
    // only when the tool ended within ms with success.
    virtual bool attach(const QString &image, const QString &mountPoint, int ms) = 0;
    // Undoes attach; true when the tool ended within ms.
    virtual bool detach(const QString &mountPoint, bool force, int ms) = 0;
    // Runs program (no shell) with arguments; true when it ended within ms. Its exit status
    // is not judged.
    virtual bool run(const QString &program, const QStringList &arguments, int ms) = 0;
    // Starts program detached from this process; true when it started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // Asks the application to quit.
    virtual void quit() = 0;
    // Whether the folder lies on a file system mounted read-only.
    virtual bool isReadOnly(const QString &folder) = 0;
    // A question with Yes (default) and No; true for Yes.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    // A save-file dialog; the chosen path, empty when cancelled.
    virtual QString saveFileName(const QString &title, const QString &proposal, const QString &filter) = 0;
};

} // namespace P7742::Controller::WebUpdate

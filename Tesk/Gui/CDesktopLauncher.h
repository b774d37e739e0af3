#pragma once

// The one road from the GUI to the desktop: links that a message opens and documents that
// the main window shows go through the installed launcher, which tests replace.

#include <QStringList>
#include <QUrl>

#include <memory>

class QObject;

namespace P7742::GUI {

class ADesktopLauncher
{
public:
    virtual ~ADesktopLauncher() = default;

    // Hands the link to the desktop (a web page, a new mail); whether the desktop took it.
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts program with its arguments (no shell) in a process object owned by parent,
    // not waited for.
    virtual void startDetached(const QString &program, const QStringList &arguments, QObject *parent) = 0;
};

// The desktop itself: QDesktopServices and a QProcess child of the parent.
class CDesktopLauncher : public ADesktopLauncher
{
public:
    bool openUrl(const QUrl &url) override;
    void startDetached(const QString &program, const QStringList &arguments, QObject *parent) override;
};

// The installed launcher; the desktop's until another is installed.
ADesktopLauncher &desktopLauncher();
// Installs launcher (null: the desktop's again) and answers the one it replaces.
std::unique_ptr<ADesktopLauncher> installDesktopLauncher(std::unique_ptr<ADesktopLauncher> launcher);

} // namespace P7742::GUI

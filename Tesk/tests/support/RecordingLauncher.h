#pragma once

// RecordingLauncher: the desktop launcher of the tests. What would reach the desktop is
// recorded as "open <url>" or "start <program> <arguments>"; nothing is opened or started.

#include "Gui/CDesktopLauncher.h"

#include <QStringList>
#include <QUrl>

class RecordingLauncher : public P7742::GUI::ADesktopLauncher
{
public:
    // The log stays the test's; it outlives the launcher.
    explicit RecordingLauncher(QStringList *log) : m_log(log) {}

    bool openUrl(const QUrl &url) override
    {
        m_log->append(QStringLiteral("open ") + url.toString());
        return true;
    }
    void startDetached(const QString &program, const QStringList &arguments, QObject *) override
    {
        m_log->append(QStringLiteral("start %1 %2").arg(program, arguments.join(QLatin1Char(' '))));
    }

private:
    QStringList *m_log;
};

#pragma once

// The logind stand-in on a private bus of its own, for the suites that take sleep blocks: a
// dbus-daemon on a socket in a temporary folder, named as the system bus of this process
// (DBUS_SYSTEM_BUS_ADDRESS), and tesk-logind-standin owning logind's name on it. Start it
// before the process first uses the system bus (Qt chooses that bus once per process).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class LogindStandIn
{
public:
    LogindStandIn() = default;
    LogindStandIn(const LogindStandIn &) = delete;
    LogindStandIn &operator=(const LogindStandIn &) = delete;
    // Ends the stand-in and the bus.
    ~LogindStandIn();

    // Empty when both run and the stand-in is ready; else why not (a text that starts with
    // "skip" when the machine lacks dbus-daemon).
    QString start(int lifetimeSeconds = 120);
    QString busAddress() const { return m_address; }

    // The stand-in's next line split at its tabs ("inhibit", n, what, who, why, mode or
    // "released", n); empty when none comes within the time.
    QStringList nextLine(int timeoutMs = 5000);
    // True when no line comes within the time.
    bool quietFor(int ms);

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_standIn;
    QString m_address;
};

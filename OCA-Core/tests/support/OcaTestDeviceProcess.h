#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// testing/oca-test-device as a child process on 127.0.0.1: started with the given options, its
// port read from standard output, stopped by closing its standard input. Every wait is bounded.
class OcaTestDeviceProcess
{
public:
    OcaTestDeviceProcess() = default;
    ~OcaTestDeviceProcess();
    OcaTestDeviceProcess(OcaTestDeviceProcess const &) = delete;
    OcaTestDeviceProcess &operator=(OcaTestDeviceProcess const &) = delete;

    // The program beside the test's own; empty when it is not built.
    static QString Program();
    // Starts it and waits up to 10 s for "port <n>"; false (with the reason) on failure.
    bool Start(QStringList const &arguments, QString *reason);
    std::uint16_t Port() const { return m_port; }
    // Closes standard input and waits up to 5 s; true when it ended with status 0.
    bool Stop();
    QByteArray Log() const { return m_log; }

private:
    QProcess m_process;
    std::uint16_t m_port = 0;
    QByteArray m_log;
    bool m_running = false;
};

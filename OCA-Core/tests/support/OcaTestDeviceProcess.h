#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// oca-test-device as a child process on loopback; it ends when its standard input closes.
class OcaTestDeviceProcess
{
public:
    ~OcaTestDeviceProcess();

    // Why the program cannot run here, or empty.
    static QString missing();

    // The listen port it announced, 0 when it did not start within 10 s.
    quint16 start(const QStringList &arguments = QStringList());
    // True when it ended by itself, with exit code 0, after its input closed.
    bool stop();
    // What it wrote to its error output so far (complete after stop()).
    QByteArray log() const { return m_log; }
    // Its process id while it runs, else 0.
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_log;
};

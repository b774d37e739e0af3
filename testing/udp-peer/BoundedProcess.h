#pragma once

// Runs an external peer program with a bounded wait while the event loop keeps going,
// so that code under test in the same thread serves it. Killed on time-out.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class BoundedProcess
{
public:
    BoundedProcess(const QString &program, const QStringList &arguments);
    ~BoundedProcess();

    bool start();
    // Waits for the end; false on time-out (the process is then killed).
    bool wait(int timeoutMs);
    bool isRunning() const;
    int exitCode() const;
    QString output() const;

    // Runs to the end: the exit code, or -1 when it did not start or timed out.
    static int run(const QString &program, const QStringList &arguments, int timeoutMs,
                   QString *output = nullptr);

private:
    std::unique_ptr<QProcess> m_process;
    QString m_program;
    QStringList m_arguments;
};

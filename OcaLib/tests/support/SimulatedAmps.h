#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Simulated OCA amplifiers (oca-test-device --amp, one process for all) with their line
// commands; stopped by closing their input, killed when they do not end.
class SimulatedAmps
{
public:
    ~SimulatedAmps();

    static QString program();
    // The ports the amplifiers listen on, in order; empty when they were not ready in 10 s.
    QVector<quint16> start(const QString &model, const QString &firstRemId, int count = 1,
                           const QStringList &more = QStringList());
    // Sends a line command; returns the first answer line that accept takes, or empty.
    QString command(const QString &line, const std::function<bool(const QString &)> &accept,
                    int timeoutMs = 10000);
    QString waitLine(const std::function<bool(const QString &)> &accept, int timeoutMs = 10000);

private:
    QProcess m_process;
};

#include "SimulatedAmps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

SimulatedAmps::~SimulatedAmps()
{
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString SimulatedAmps::program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/oca-test-device");
}

QVector<quint16> SimulatedAmps::start(const QString &model, const QString &firstRemId, int count,
                                      const QStringList &more)
{
    m_process.start(program(),
                    QStringList { "--amp", model, "--remid", firstRemId, "--count",
                                  QString::number(count), "--no-dnssd" } +
                        more);
    QVector<quint16> ports;
    const QString ready = waitLine([&](const QString &line) {
        const QStringList words = line.split(' ');
        if (words.size() == 4 && words[0] == "amp") {
            ports.append(quint16(words[3].toUInt()));
        }
        return line == "ready";
    });
    return ready.isEmpty() ? QVector<quint16>() : ports;
}

QString SimulatedAmps::command(const QString &line,
                               const std::function<bool(const QString &)> &accept, int timeoutMs)
{
    m_process.write((line + '\n').toUtf8());
    return waitLine(accept, timeoutMs);
}

QString SimulatedAmps::waitLine(const std::function<bool(const QString &)> &accept, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (accept(line)) {
                return line;
            }
        }
        if (!m_process.waitForReadyRead(100)) {
            QCoreApplication::processEvents();
        }
    }
    return QString();
}

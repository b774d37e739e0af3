#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Simulated OCA amplifiers (oca-test-device --amp) on loopback, read from the driver database
// beside the program, by default with nothing announced; they end when standard input closes.
class AmpSimProcess
{
public:
    ~AmpSimProcess();

    // Why it cannot run here (program or database missing), or empty.
    static QString missing();

    // The port the first amplifier listens on; 0 when it was not ready within 30 s. Announced,
    // the amplifiers register with the mDNS daemon.
    quint16 start(const QString &model, const QString &remId, bool announced = false,
                  const QStringList &more = QStringList());
    // Runs a line command; the answer lines before "ok", or {"error ..."} when it failed.
    QList<QByteArray> command(const QByteArray &line);
    // `set 1 <what>` ("<name> <channel> <record> <value>"); false when refused.
    bool set(const QByteArray &what);
    // The value word of `get 1 <name> <channel> <record>`; "?" without an answer.
    QByteArray value(const QByteArray &name, int channel = 0, int record = 0);
    // True when it ended by itself, with exit code 0, after its input closed.
    bool stop();
    // What it wrote to its error output so far (complete after stop()).
    QByteArray log() const { return m_log; }

private:
    QProcess m_process;
    QByteArray m_log;
};

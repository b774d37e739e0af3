#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// One simulated OCA amplifier (oca-test-device --amp) on loopback with nothing announced,
// read from the driver database beside the program; it ends when its standard input closes.
class AmpSimProcess
{
public:
    ~AmpSimProcess();

    // Why it cannot run here (program or database missing), or empty.
    static QString missing();

    // The port its amplifier listens on; 0 when it was not ready within 30 s.
    quint16 start(const QString &model, const QString &remId,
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

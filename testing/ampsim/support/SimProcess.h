#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

// A simulated amplifier program (can-amp-sim, oca-test-device --amp) as a child of a test:
// started with arguments, its start-up lines read up to "ready", line commands answered up
// to "ok" or "error ...", ended by EOF on its input (then killed when it does not end in
// time). Every wait is bounded and runs the event loop while the program is silent (unless a
// command is told to hold it); its error output is kept.
class SimProcess
{
public:
    // What a command's wait does while the program is silent: run the test's events, or hold
    // them, for a test whose own side must not act before the answer.
    enum class WhileSilent { RunEvents, HoldEvents };

    SimProcess(const QString &program, const QStringList &arguments);
    ~SimProcess();

    // The program called name in the test program's folder.
    static QString besideTheTest(const QString &name);
    // oca-test-device beside the test.
    static QString ocaDevice();
    // Why oca-test-device cannot run beside the test (program or database missing), or empty.
    static QString missingOcaDevice();
    // The arguments of oca-test-device for count amplifiers from firstRemId on; announced,
    // they register with the mDNS daemon.
    static QStringList ampArguments(const QString &model, const QString &firstRemId, int count = 1,
                                    bool announced = false);

    // True when "ready" came within timeoutMs.
    bool start(int timeoutMs = 30000);
    // start(); the ports of the amplifiers, empty when they did not get ready.
    QVector<quint16> startPorts(int timeoutMs = 30000);

    // The rest of the first start-up line that begins with prefix.
    QString startValue(const QString &prefix) const;
    QStringList startLines() const { return m_startLines; }
    // The ports of the "amp <n> <remote id> <port>" start-up lines, in order.
    QVector<quint16> ports() const;
    qint64 pid() const { return m_pid; }
    QStringList arguments() const { return m_arguments; }
    QString description() const;

    // Writes the "setting <group>/<key>=<value>" lines of the start-up into QSettings.
    void applySettings() const;

    // Writes a command without waiting for it; its answer is skipped by the next command.
    void send(const QString &line);
    // The answer lines of one command, the closing "ok" or "error ..." last; without an
    // answer in time, what came before it.
    QStringList command(const QString &line, int timeoutMs = 10000,
                        WhileSilent silent = WhileSilent::RunEvents);
    // True when the command's answer closed with "ok".
    bool commandOk(const QString &line, int timeoutMs = 10000,
                   WhileSilent silent = WhileSilent::RunEvents);
    // The value column of `get <amp> <name> <channel> <record>` (may be empty); "?" when
    // there was no value line.
    QString get(int amp, const QString &name, int channel = 0, int record = 0);
    // `set <amp> <what>` ("<name> <channel> <record> <value>"); false when refused.
    bool set(int amp, const QString &what);
    // `refused <amp> <name> <channel>`: the writes of the object that its status fault
    // answered since the fault; -1 without an answer.
    int refusedWrites(int amp, const QString &name, int channel = 0);

    // EOF, then at most 10 s for the end; a kill after that. True when it ended by itself
    // with exit code 0 and its pid is gone.
    bool stop();
    // What it wrote to its error output so far (complete after stop()).
    QByteArray log();

private:
    bool gone() const;
    bool readLine(QString &line, int timeoutMs, WhileSilent silent = WhileSilent::RunEvents);

    QStringList m_arguments;
    QProcess m_process;
    qint64 m_pid = 0;
    QByteArray m_buffer;
    QByteArray m_log;
    QStringList m_startLines;
    int m_unanswered = 0;
};

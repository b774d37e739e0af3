#pragma once

// can-amp-sim as a child of a test: started with arguments, its start-up lines read up to
// "ready", line commands answered up to "ok" or "error", ended by EOF on its input (then
// killed when it does not end in time). Every wait is bounded and keeps the event loop
// running.
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <csignal>

class SimProcess
{
public:
    explicit SimProcess(const QStringList &arguments)
        : m_arguments(arguments)
    {
        m_process.setProgram(QStringLiteral(AMPSIM_PROGRAM));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~SimProcess() { stop(); }

    bool start(int timeoutMs = 30000)
    {
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        m_pid = m_process.processId();
        QString line;
        while (readLine(line, timeoutMs)) {
            m_startLines << line;
            if (line == QLatin1String("ready"))
                return true;
        }
        return false;
    }

    // The rest of the first start-up line that begins with prefix.
    QString startValue(const QString &prefix) const
    {
        for (const QString &line : m_startLines) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        }
        return QString();
    }
    QStringList startLines() const { return m_startLines; }
    qint64 pid() const { return m_pid; }
    QString description() const { return m_arguments.join(QLatin1Char(' ')); }

    // Writes the "setting <group>/<key>=<value>" lines of the start-up into QSettings.
    void applySettings() const
    {
        QSettings settings;
        for (const QString &line : m_startLines) {
            if (!line.startsWith(QLatin1String("setting ")))
                continue;
            const QString entry = line.mid(8);
            const int eq = entry.indexOf(QLatin1Char('='));
            settings.setValue(entry.left(eq), entry.mid(eq + 1));
        }
    }

    // Writes a command without waiting (no event loop runs); its answer is skipped by the
    // next command.
    void send(const QString &line)
    {
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten(1000);
        ++m_unanswered;
    }

    // The answer lines of one command, the closing "ok" or "error ..." last.
    QStringList command(const QString &line, int timeoutMs = 5000)
    {
        QString got;
        for (; m_unanswered > 0; --m_unanswered) {
            while (readLine(got, timeoutMs) && got != QLatin1String("ok") &&
                   !got.startsWith(QLatin1String("error"))) { }
        }
        m_process.write(line.toUtf8() + '\n');
        QStringList answer;
        while (readLine(got, timeoutMs)) {
            answer << got;
            if (got == QLatin1String("ok") || got.startsWith(QLatin1String("error")))
                break;
        }
        return answer;
    }
    // The value column of get.
    QString get(int amp, const QString &name, int channel = 0, int record = 0)
    {
        const QStringList answer =
            command(QStringLiteral("get %1 %2 %3 %4").arg(amp).arg(name).arg(channel).arg(record));
        return answer.size() == 2 ? answer.first().section(QLatin1Char(' '), 6) : QString();
    }

    // EOF, then at most 10 s for the end; a kill after that. True when it ended by itself
    // with exit code 0 and its pid is gone.
    bool stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_pid == 0 || gone();
        m_process.closeWriteChannel();
        bool ended = m_process.waitForFinished(10000);
        if (!ended) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        return ended && m_process.exitStatus() == QProcess::NormalExit &&
            m_process.exitCode() == 0 && gone();
    }

private:
    bool gone() const { return ::kill(pid_t(m_pid), 0) != 0; }

    bool readLine(QString &line, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            m_buffer += m_process.readAllStandardOutput();
            const int end = m_buffer.indexOf('\n');
            if (end >= 0) {
                line = QString::fromUtf8(m_buffer.left(end));
                m_buffer.remove(0, end + 1);
                return true;
            }
            if (waited.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(2);
        }
    }

    QStringList m_arguments;
    QProcess m_process;
    qint64 m_pid = 0;
    QByteArray m_buffer;
    QStringList m_startLines;
    int m_unanswered = 0;
};

#include "SimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>

#include <csignal>

namespace {
bool closing(const QString &line)
{
    return line == QLatin1String("ok") || line.startsWith(QLatin1String("error"));
}
} // namespace

SimProcess::SimProcess(const QString &program, const QStringList &arguments)
    : m_arguments(arguments)
{
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

SimProcess::~SimProcess()
{
    stop();
}

QString SimProcess::besideTheTest(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

QString SimProcess::ocaDevice()
{
    return besideTheTest(QStringLiteral("oca-test-device"));
}

QString SimProcess::missingOcaDevice()
{
    for (const char *name : { "oca-test-device", "qvRemLib.db3" }) {
        if (!QFileInfo::exists(besideTheTest(QLatin1String(name))))
            return QStringLiteral("%1 is not beside the test").arg(QLatin1String(name));
    }
    return QString();
}

QStringList SimProcess::ampArguments(const QString &model, const QString &firstRemId, int count,
                                     bool announced)
{
    QStringList arguments { QStringLiteral("--amp"), model, QStringLiteral("--remid"), firstRemId };
    if (count != 1)
        arguments << QStringLiteral("--count") << QString::number(count);
    if (!announced)
        arguments << QStringLiteral("--no-dnssd");
    return arguments;
}

bool SimProcess::start(int timeoutMs)
{
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return false;
    m_pid = m_process.processId();
    QElapsedTimer waited;
    waited.start();
    QString line;
    while (readLine(line, int(qMax<qint64>(0, timeoutMs - waited.elapsed())))) {
        m_startLines << line;
        if (line == QLatin1String("ready"))
            return true;
    }
    return false;
}

QVector<quint16> SimProcess::startPorts(int timeoutMs)
{
    return start(timeoutMs) ? ports() : QVector<quint16>();
}

QString SimProcess::startValue(const QString &prefix) const
{
    for (const QString &line : m_startLines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QString();
}

QVector<quint16> SimProcess::ports() const
{
    QVector<quint16> ports;
    for (const QString &line : m_startLines) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 4 && words.at(0) == QLatin1String("amp"))
            ports << quint16(words.at(3).toUInt());
    }
    return ports;
}

QString SimProcess::description() const
{
    return m_process.program() + QLatin1Char(' ') + m_arguments.join(QLatin1Char(' '));
}

void SimProcess::applySettings() const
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

void SimProcess::send(const QString &line)
{
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(1000);
    ++m_unanswered;
}

QStringList SimProcess::command(const QString &line, int timeoutMs, WhileSilent silent)
{
    QString got;
    for (; m_unanswered > 0; --m_unanswered) {
        while (readLine(got, timeoutMs, silent) && !closing(got)) { }
    }
    m_process.write(line.toUtf8() + '\n');
    QStringList answer;
    QElapsedTimer waited;
    waited.start();
    while (readLine(got, int(qMax<qint64>(0, timeoutMs - waited.elapsed())), silent)) {
        answer << got;
        if (closing(got))
            break;
    }
    return answer;
}

bool SimProcess::commandOk(const QString &line, int timeoutMs, WhileSilent silent)
{
    const QStringList answer = command(line, timeoutMs, silent);
    return !answer.isEmpty() && answer.last() == QLatin1String("ok");
}

QString SimProcess::get(int amp, const QString &name, int channel, int record)
{
    // "<amp> <ono> <class> <name> <channel> <record> <value>", then "ok".
    const QStringList answer =
        command(QStringLiteral("get %1 %2 %3 %4").arg(amp).arg(name).arg(channel).arg(record));
    if (answer.size() != 2 || answer.last() != QLatin1String("ok"))
        return QStringLiteral("?");
    return answer.first().section(QLatin1Char(' '), 6);
}

bool SimProcess::set(int amp, const QString &what)
{
    return commandOk(QStringLiteral("set %1 %2").arg(amp).arg(what));
}

int SimProcess::refusedWrites(int amp, const QString &name, int channel)
{
    // "<amp> refused <name> <channel> [<record>] <count>", then "ok".
    const QStringList answer = command(QStringLiteral("refused %1 %2 %3").arg(amp).arg(name).arg(channel));
    if (answer.size() != 2 || answer.last() != QLatin1String("ok"))
        return -1;
    bool ok = false;
    const int count = answer.first().section(QLatin1Char(' '), -1).toInt(&ok);
    return ok ? count : -1;
}

bool SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning) {
        m_log += m_process.readAllStandardError();
        return m_pid == 0 ||
            (m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 && gone());
    }
    m_process.closeWriteChannel();
    const bool ended = m_process.waitForFinished(10000);
    if (!ended) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_log += m_process.readAllStandardError();
    const bool clean = ended && m_process.exitStatus() == QProcess::NormalExit &&
        m_process.exitCode() == 0 && gone();
    if (!clean)
        qWarning("%s did not end cleanly:\n%s", qPrintable(description()), m_log.constData());
    return clean;
}

QByteArray SimProcess::log()
{
    m_log += m_process.readAllStandardError();
    return m_log;
}

bool SimProcess::gone() const
{
    return ::kill(pid_t(m_pid), 0) != 0;
}

bool SimProcess::readLine(QString &line, int timeoutMs, WhileSilent silent)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        m_buffer += m_process.readAllStandardOutput();
        const int end = m_buffer.indexOf('\n');
        if (end >= 0) {
            line = QString::fromUtf8(m_buffer.left(end)).trimmed();
            m_buffer.remove(0, end + 1);
            return true;
        }
        const qint64 left = timeoutMs - waited.elapsed();
        if (left < 0 || m_process.state() == QProcess::NotRunning)
            return false;
        // Events run while it is silent, unless the caller holds them.
        const bool silentAWhile = !m_process.waitForReadyRead(int(qMin<qint64>(left, 100)));
        if (silentAWhile && silent == WhileSilent::RunEvents)
            QCoreApplication::processEvents();
    }
}

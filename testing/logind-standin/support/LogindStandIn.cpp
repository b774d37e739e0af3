#include "LogindStandIn.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

namespace {

bool waitForLine(QProcess &process, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!process.canReadLine() && timer.elapsed() < timeoutMs)
        process.waitForReadyRead(100);
    return process.canReadLine();
}

} // namespace

LogindStandIn::~LogindStandIn()
{
    for (QProcess *process : { &m_standIn, &m_bus }) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

QString LogindStandIn::start(int lifetimeSeconds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        return QStringLiteral("skip: dbus-daemon is not installed");
    if (!QFile::exists(QStringLiteral(TESK_LOGIND_STANDIN)))
        return QStringLiteral("tesk-logind-standin is not built");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // A bus of our own, never the machine's system bus.
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1").arg(config);
    file.write(QStringLiteral(
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                   "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                   "busconfig.dtd\">\n<busconfig>\n  <type>session</type>\n"
                   "  <listen>unix:path=%1</listen>\n  <auth>EXTERNAL</auth>\n"
                   "  <policy context=\"default\">\n    <allow send_destination=\"*\"/>\n"
                   "    <allow own=\"*\"/>\n    <allow receive_sender=\"*\"/>\n  "
                   "</policy>\n</busconfig>\n")
                   .arg(m_dir.filePath(QStringLiteral("bus")))
                   .toUtf8());
    file.close();
    m_bus.start(QStringLiteral("dbus-daemon"),
                { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1") });
    if (!m_bus.waitForStarted(5000) || !waitForLine(m_bus, 10000))
        return QStringLiteral("dbus-daemon did not start: %1")
            .arg(QString::fromLocal8Bit(m_bus.readAllStandardError()));
    m_address = QString::fromUtf8(m_bus.readLine().trimmed());
    if (!m_address.startsWith(QLatin1String("unix:")))
        return QStringLiteral("dbus-daemon gave no address: %1").arg(m_address);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());

    m_standIn.start(QStringLiteral(TESK_LOGIND_STANDIN), { QString::number(lifetimeSeconds) });
    if (!m_standIn.waitForStarted(5000))
        return QStringLiteral("tesk-logind-standin did not start");
    const QStringList ready = nextLine(10000);
    if (ready != QStringList { QStringLiteral("ready") })
        return QStringLiteral("tesk-logind-standin is not ready: %1 %2")
            .arg(ready.join(QLatin1Char(' ')), QString::fromLocal8Bit(m_standIn.readAllStandardError()));
    return QString();
}

QStringList LogindStandIn::nextLine(int timeoutMs)
{
    if (!waitForLine(m_standIn, timeoutMs))
        return {};
    return QString::fromUtf8(m_standIn.readLine()).trimmed().split(QLatin1Char('\t'));
}

bool LogindStandIn::quietFor(int ms)
{
    if (m_standIn.canReadLine())
        return false;
    m_standIn.waitForReadyRead(ms);
    return !m_standIn.canReadLine();
}

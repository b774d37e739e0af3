#include "AmpSimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {
QString besideTheProgram(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}
} // namespace

AmpSimProcess::~AmpSimProcess()
{
    stop();
}

QString AmpSimProcess::missing()
{
    for (const char *name : { "oca-test-device", "qvRemLib.db3" }) {
        if (!QFileInfo::exists(besideTheProgram(name))) {
            return QStringLiteral("%1 is not beside the test").arg(QLatin1String(name));
        }
    }
    return QString();
}

quint16 AmpSimProcess::start(const QString &model, const QString &remId, bool announced,
                             const QStringList &more)
{
    QStringList arguments { QStringLiteral("--amp"), model, QStringLiteral("--remid"), remId };
    if (!announced) {
        arguments << QStringLiteral("--no-dnssd");
    }
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(besideTheProgram("oca-test-device"), arguments + more);
    if (!m_process.waitForStarted(5000)) {
        return 0;
    }
    // "amp 1 <remote id> <port>", then "ready".
    QElapsedTimer timer;
    timer.start();
    quint16 port = 0;
    QByteArray line;
    while (line != "ready" && timer.elapsed() < 30000 && m_process.state() == QProcess::Running) {
        if (!m_process.canReadLine()) {
            m_process.waitForReadyRead(200);
            continue;
        }
        line = m_process.readLine().trimmed();
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 4 && words.at(0) == "amp" && words.at(1) == "1") {
            port = words.at(3).toUShort();
        }
    }
    m_log += m_process.readAllStandardError();
    return line == "ready" ? port : quint16(0);
}

QList<QByteArray> AmpSimProcess::command(const QByteArray &line)
{
    m_process.write(line + '\n');
    QList<QByteArray> answer;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        if (!m_process.canReadLine()) {
            m_process.waitForReadyRead(100);
            continue;
        }
        const QByteArray read = m_process.readLine().trimmed();
        if (read == "ok") {
            return answer;
        }
        if (read.startsWith("error")) {
            return { read };
        }
        answer << read;
    }
    return { QByteArrayLiteral("error no answer") };
}

bool AmpSimProcess::set(const QByteArray &what)
{
    const QList<QByteArray> answer = command("set 1 " + what);
    return answer.isEmpty() || !answer.first().startsWith("error");
}

QByteArray AmpSimProcess::value(const QByteArray &name, int channel, int record)
{
    // "<amp> <ono> <class> <name> <channel> <record> <value>"; the value may be empty.
    const QList<QByteArray> lines = command("get 1 " + name + ' ' + QByteArray::number(channel) +
                                            ' ' + QByteArray::number(record));
    if (lines.size() != 1 || lines.first().startsWith("error")) {
        return QByteArrayLiteral("?");
    }
    const QList<QByteArray> words = lines.first().split(' ');
    return words.size() >= 7 ? words.mid(6).join(' ') : QByteArray();
}

bool AmpSimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning) {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    m_process.closeWriteChannel();
    const bool ended = m_process.waitForFinished(10000);
    if (!ended) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    m_log += m_process.readAllStandardError();
    return ended && m_process.exitCode() == 0;
}

#include "OcaTestDeviceProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {
QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/oca-test-device");
}
} // namespace

OcaTestDeviceProcess::~OcaTestDeviceProcess()
{
    stop();
}

QString OcaTestDeviceProcess::missing()
{
    return QFileInfo::exists(program()) ? QString() : QStringLiteral("oca-test-device is not built");
}

quint16 OcaTestDeviceProcess::start(const QStringList &arguments)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program(), arguments);
    if (!m_process.waitForStarted(5000)) {
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    // Interface lines come first; the listen port is announced on its own line.
    QByteArray line;
    while (!line.startsWith("port ") && timer.elapsed() < 10000 &&
           m_process.state() == QProcess::Running) {
        if (m_process.canReadLine()) {
            line = m_process.readLine().trimmed();
        } else {
            m_process.waitForReadyRead(200);
        }
    }
    return line.startsWith("port ") ? quint16(line.mid(5).toUShort()) : quint16(0);
}

bool OcaTestDeviceProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning) {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    m_process.closeWriteChannel();
    const bool ended = m_process.waitForFinished(5000);
    if (!ended) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    m_log += m_process.readAllStandardError();
    return ended && m_process.exitCode() == 0;
}

#include "OcaTestDeviceProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

OcaTestDeviceProcess::~OcaTestDeviceProcess()
{
    if (m_running && !Stop()) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString OcaTestDeviceProcess::Program()
{
    const QString program = QCoreApplication::applicationDirPath() + "/oca-test-device";
    return QFileInfo::exists(program) ? program : QString();
}

bool OcaTestDeviceProcess::Start(QStringList const &arguments, QString *reason)
{
    const QString program = Program();
    if (program.isEmpty()) {
        *reason = "oca-test-device is not built";
        return false;
    }
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(5000)) {
        *reason = "oca-test-device did not start";
        return false;
    }
    m_running = true;
    QElapsedTimer timer;
    timer.start();
    QByteArray line;
    while (!line.startsWith("port ") && timer.elapsed() < 10000 &&
           m_process.state() == QProcess::Running) {
        if (m_process.canReadLine()) {
            line = m_process.readLine().trimmed();
        } else {
            m_process.waitForReadyRead(200);
        }
    }
    bool ok = false;
    const unsigned int port = line.startsWith("port ") ? line.mid(5).toUInt(&ok) : 0;
    if (!ok || port == 0 || port > 0xFFFF) {
        *reason = "no port from oca-test-device: " + QString::fromLocal8Bit(
                                                         m_process.readAllStandardError());
        return false;
    }
    m_port = static_cast<std::uint16_t>(port);
    return true;
}

bool OcaTestDeviceProcess::Stop()
{
    if (!m_running) {
        return false;
    }
    m_process.closeWriteChannel();
    const bool ended = m_process.waitForFinished(5000);
    m_log += m_process.readAllStandardError();
    if (!ended) {
        return false;
    }
    m_running = false;
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

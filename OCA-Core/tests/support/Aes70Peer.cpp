#include "Aes70Peer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace {
QString DeviceProgram()
{
    return QCoreApplication::applicationDirPath() + "/oca-test-device";
}

// Ends a process that has had its time: killed when it does not finish by itself.
bool Finish(QProcess &process, int timeoutMs)
{
    if (process.waitForFinished(timeoutMs)) {
        return true;
    }
    process.kill();
    process.waitForFinished(2000);
    return false;
}
} // namespace

QString Aes70Peer::skipReason()
{
    if (QStandardPaths::findExecutable("node").isEmpty()) {
        return "Node.js is not installed";
    }
    if (qgetenv("TESK_AES70_NODE_MODULES").isEmpty()) {
        return "the aes70 npm package is not installed (TESK_AES70_NODE_MODULES unset)";
    }
    if (!QFileInfo::exists(DeviceProgram())) {
        return "oca-test-device is not built";
    }
    return QString();
}

bool Aes70Peer::run(QStringList const &deviceArguments, QString const &script,
                    QStringList const &scriptArguments, int timeoutMs)
{
    QProcess device;
    device.setProcessChannelMode(QProcess::SeparateChannels);
    device.start(DeviceProgram(), deviceArguments);
    if (!device.waitForStarted(5000)) {
        m_failure = "oca-test-device did not start";
        return false;
    }
    // Interface lines come first; the listen port is announced on its own line.
    QElapsedTimer timer;
    timer.start();
    QByteArray line;
    while (!line.startsWith("port ") && timer.elapsed() < 10000) {
        if (device.canReadLine()) {
            line = device.readLine().trimmed();
        } else {
            device.waitForReadyRead(200);
        }
    }
    bool clientOk = false;
    QByteArray clientError;
    if (line.startsWith("port ")) {
        QProcess client;
        QString const path =
            QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) + "/OCA-Core/tests/node/" + script;
        client.start(QStandardPaths::findExecutable("node"),
                     QStringList { path, QString::fromLocal8Bit(qgetenv("TESK_AES70_NODE_MODULES")),
                                   QString::fromLatin1(line.mid(5)) } +
                         scriptArguments);
        clientOk = client.waitForStarted(5000) && Finish(client, timeoutMs) &&
            client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
        clientError = client.readAllStandardError();
        m_answers = QJsonDocument::fromJson(client.readAllStandardOutput().trimmed()).object();
    }
    device.closeWriteChannel();
    bool const deviceOk = Finish(device, 5000) && device.exitCode() == 0;
    m_deviceLog = device.readAllStandardError();
    if (!line.startsWith("port ")) {
        m_failure = "no port from oca-test-device: " + QString::fromUtf8(m_deviceLog);
    } else if (!clientOk) {
        m_failure = "the client failed: " + QString::fromUtf8(clientError);
    } else if (!deviceOk) {
        m_failure = "oca-test-device did not end well: " + QString::fromUtf8(m_deviceLog);
    } else if (m_answers.isEmpty()) {
        m_failure = "no answers from the client";
    }
    return m_failure.isEmpty();
}

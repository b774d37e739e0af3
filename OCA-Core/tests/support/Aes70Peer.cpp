#include "Aes70Peer.h"

#include "Ocp1WireTap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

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

QStringList Aes70Peer::unexplained(QJsonObject const &answers,
                                   QList<Aes70PeerDisagreement> const &expected)
{
    static QRegularExpression const namedCall(QStringLiteral("^.+ from (\\d+) (\\d+\\.\\d+)$"));
    QList<Aes70PeerDisagreement> findings;
    auto called = [](QString const &check, QString const &text) {
        Aes70PeerDisagreement finding { check, 0, QString(), text, QString() };
        QRegularExpressionMatch const match = namedCall.match(text);
        if (match.hasMatch()) {
            finding.object = match.captured(1).toUInt();
            finding.method = match.captured(2);
        }
        return finding;
    };
    auto same = [](Aes70PeerDisagreement const &a, Aes70PeerDisagreement const &b) {
        return a.check == b.check && a.object == b.object && a.method == b.method &&
            a.text == b.text;
    };
    for (auto check = answers.begin(); check != answers.end(); ++check) {
        QJsonObject const answer = check.value().toObject();
        QString const result = answer.value("result").toString();
        if (result != QLatin1String("ok")) {
            findings << called(check.key(), result);
        }
        // The failure itself is among the failed calls of its object: each comes once.
        for (QJsonValue const call : answer.value("failedCalls").toArray()) {
            Aes70PeerDisagreement const finding = called(check.key(), call.toString());
            if (std::none_of(findings.begin(), findings.end(),
                             [&](Aes70PeerDisagreement const &f) { return same(f, finding); })) {
                findings << finding;
            }
        }
        for (QJsonValue const complaint : answer.value("complaints").toArray()) {
            findings << Aes70PeerDisagreement { check.key(), 0, QString(), complaint.toString(),
                                                QString() };
        }
    }
    auto line = [](QString const &what, Aes70PeerDisagreement const &d) {
        return QStringLiteral("%1 %2 (object %3, method '%4'): %5")
            .arg(what, d.check)
            .arg(d.object)
            .arg(d.method, d.text);
    };
    QStringList lines;
    for (Aes70PeerDisagreement const &finding : qAsConst(findings)) {
        if (std::none_of(expected.begin(), expected.end(),
                         [&](Aes70PeerDisagreement const &e) { return same(e, finding); })) {
            lines << line(QStringLiteral("unexpected"), finding);
        }
    }
    for (Aes70PeerDisagreement const &wanted : expected) {
        if (!wanted.occasional && std::none_of(findings.begin(), findings.end(),
                         [&](Aes70PeerDisagreement const &f) { return same(f, wanted); })) {
            lines << line(QStringLiteral("missing"), wanted);
        }
    }
    return lines;
}

bool Aes70Peer::run(QStringList const &deviceArguments, QString const &script,
                    QStringList const &scriptArguments, int timeoutMs, Ocp1WireTap *tap)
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
    bool tapOk = true;
    QByteArray clientError;
    QString port = QString::fromLatin1(line.mid(5));
    if (tap != nullptr && line.startsWith("port ")) {
        std::uint16_t const tapPort = tap->start(port.toUShort());
        tapOk = tapPort != 0;
        port = QString::number(tapPort);
    }
    if (line.startsWith("port ") && tapOk) {
        QProcess client;
        QString const path =
            QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) + "/OCA-Core/tests/node/" + script;
        client.start(QStandardPaths::findExecutable("node"),
                     QStringList { path, QString::fromLocal8Bit(qgetenv("TESK_AES70_NODE_MODULES")),
                                   port } +
                         scriptArguments);
        clientOk = client.waitForStarted(5000) && Finish(client, timeoutMs) &&
            client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
        clientError = client.readAllStandardError();
        m_answers = QJsonDocument::fromJson(client.readAllStandardOutput().trimmed()).object();
    }
    if (tap != nullptr) {
        tap->stop();
    }
    device.closeWriteChannel();
    bool const deviceOk = Finish(device, 5000) && device.exitCode() == 0;
    m_deviceLog = device.readAllStandardError();
    if (!line.startsWith("port ")) {
        m_failure = "no port from oca-test-device: " + QString::fromUtf8(m_deviceLog);
    } else if (!tapOk) {
        m_failure = "the wire tap did not start";
    } else if (!clientOk) {
        m_failure = "the client failed: " + QString::fromUtf8(clientError);
    } else if (!deviceOk) {
        m_failure = "oca-test-device did not end well: " + QString::fromUtf8(m_deviceLog);
    } else if (m_answers.isEmpty()) {
        m_failure = "no answers from the client";
    }
    return m_failure.isEmpty();
}

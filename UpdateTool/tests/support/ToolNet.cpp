#include "ToolNet.h"

#include "SimProcess.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace ToolTest {

int establishedAtPort(quint16 port)
{
    QFile file(QStringLiteral("/proc/net/tcp"));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    int count = 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        // sl local_address rem_address st ...; state 01 is ESTABLISHED.
        if (fields.size() < 4 || fields.at(3) != "01") {
            continue;
        }
        const QList<QByteArray> local = fields.at(1).split(':');
        if (local.size() == 2 && local.at(1).toUInt(nullptr, 16) == port) {
            ++count;
        }
    }
    return count;
}

QString outsideDnssdNamespace()
{
    if (qEnvironmentVariableIsEmpty("TESK_DNSSD_NETNS")) {
        return QStringLiteral("needs the private mDNS daemon: run under scripts/in-dnssd-ns.sh");
    }
    return QString();
}

QString namespaceSuiteBlocker()
{
    const QString outside = outsideDnssdNamespace();
    if (!outside.isEmpty()) {
        return QStringLiteral("skip: ") + outside;
    }
    const QString missing = SimProcess::missingOcaDevice();
    return missing.isEmpty() ? QString() : QStringLiteral("fail: ") + missing;
}

bool addAddress(const QString &cidr)
{
    QProcess process;
    process.start(QStringLiteral("ip"), { "addr", "replace", cidr, "dev", "tesk0" });
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0;
}

QStringList announcedAmpArguments(const QString &remId, const QString &address,
                                  const QString &host, const QString &firmware,
                                  const QString &serialBase)
{
    QStringList arguments = SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), remId);
    arguments << "--bind" << address << "--announce-as" << host << "--fw-version" << firmware
              << "--serial-base" << serialBase;
    return arguments;
}

} // namespace ToolTest

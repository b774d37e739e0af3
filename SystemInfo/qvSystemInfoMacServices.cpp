// DNS-SD daemon version and the default mail program.
#include "qvSystemInfoMac.h"

#include "ReportText.h"

#include <QProcess>
#include <QStandardPaths>

#include <avahi-client/client.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace quorvel::SystemInfo::MacSysInfo {

namespace {

// The DNS-SD error codes the callers know.
constexpr int kServiceNotRunning = -65563;
constexpr int kUnknown = -65537;
constexpr auto kBonjourBound = std::chrono::milliseconds(900);

struct DaemonAnswer
{
    int error = kUnknown;
    quint32 version = 0;
};

// Asks the mDNS daemon on the system bus for its version string "avahi X.Y[.Z]".
DaemonAnswer askDaemon()
{
    DaemonAnswer answer;
    std::unique_ptr<AvahiSimplePoll, decltype(&avahi_simple_poll_free)> poll(avahi_simple_poll_new(),
                                                                            avahi_simple_poll_free);
    if (!poll)
        return answer;
    int error = 0;
    std::unique_ptr<AvahiClient, decltype(&avahi_client_free)> client(
        avahi_client_new(avahi_simple_poll_get(poll.get()), AvahiClientFlags(0), nullptr, nullptr,
                         &error),
        avahi_client_free);
    if (!client) {
        const bool noDaemon = error == AVAHI_ERR_NO_DAEMON || error == AVAHI_ERR_DBUS_ERROR
            || error == AVAHI_ERR_DISCONNECTED || error == AVAHI_ERR_ACCESS_DENIED;
        answer.error = noDaemon ? kServiceNotRunning : kUnknown;
        return answer;
    }
    const char *text = avahi_client_get_version_string(client.get());
    if (ReportText::daemonVersionNumber(QString::fromUtf8(text ? text : ""), answer.version))
        answer.error = 0;
    return answer;
}

} // namespace

void checkBonjour(int &error, QString &version)
{
    // The bus or the daemon may hang: the question runs on a thread of its own and is given
    // up after the bound (the thread then ends by itself when its calls time out).
    auto task = std::make_shared<std::packaged_task<DaemonAnswer()>>(askDaemon);
    std::future<DaemonAnswer> result = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(kBonjourBound) != std::future_status::ready) {
        error = kServiceNotRunning;
        return;
    }
    const DaemonAnswer answer = result.get();
    error = answer.error;
    if (answer.error == 0)
        version += ReportText::daemonVersionText(answer.version);
}

QString bonjourVersion()
{
    QString line = QStringLiteral("Bonjour version: ");
    int error = 0;
    QString version;
    checkBonjour(error, version);
    if (error == 0)
        line += version;
    else
        line += QStringLiteral(" failed to get version, error = %1").arg(error);
    return line + sNewLine;
}

namespace {

// The desktop file of the default handler of mailto links, as the XDG tools name it.
QString defaultMailDesktopFile()
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"),
                   QStringLiteral("x-scheme-handler/mailto")},
                  QIODevice::ReadOnly);
    if (!process.waitForStarted(5000))
        return QString();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    const QString id = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // A plain desktop-file name only: no folder parts.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.'))
        || !id.endsWith(QLatin1String(".desktop")))
        return QString();
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}

} // namespace

QString defaultEmailApp()
{
    QString path = defaultMailDesktopFile();
    if (path.isEmpty()) {
        qWarning("LSGetApplicationForURL failed!\n");
        path = QStringLiteral("<failed>");
    }
    return QStringLiteral("Default e-mail app: ") + QStringLiteral("'%1'").arg(path) + sNewLine;
}

} // namespace quorvel::SystemInfo::MacSysInfo

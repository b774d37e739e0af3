// DNS-SD daemon version and the default mail program.
#include "qvSystemInfoMac.h"

#include "ReportText.h"

#include <QProcess>
#include <QStandardPaths>

#include <avahi-client/client.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quorvel::SystemInfo::MacSysInfo {

namespace {

constexpr int kServiceNotRunning = -65563;
constexpr auto kBonjourBound = std::chrono::milliseconds(900);

// One question to the mDNS daemon, shared by the asking thread and the caller that waits for
// it. The asking thread may outlive its caller, and even main(), when the bus hangs: it
// touches nothing but this state, the C libraries and the standard library, never Qt or an
// object that static teardown destroys.
struct DaemonQuestion
{
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    int clientError = AVAHI_OK;
    std::string versionString;
};

// Asks the daemon on the system bus for its version string "avahi X.Y[.Z]".
void askDaemon(const std::shared_ptr<DaemonQuestion> &question)
{
    int clientError = AVAHI_ERR_FAILURE;
    std::string version;
    if (AvahiSimplePoll *poll = avahi_simple_poll_new()) {
        if (AvahiClient *client = avahi_client_new(avahi_simple_poll_get(poll), AvahiClientFlags(0),
                                                   nullptr, nullptr, &clientError)) {
            clientError = AVAHI_OK;
            if (const char *text = avahi_client_get_version_string(client))
                version = text;
            avahi_client_free(client);
        }
        avahi_simple_poll_free(poll);
    }
    {
        const std::lock_guard<std::mutex> lock(question->mutex);
        question->clientError = clientError;
        question->versionString = std::move(version);
        question->done = true;
    }
    question->answered.notify_all();
}

// The question in flight: a bus that hangs holds one asking thread, not one per report.
std::shared_ptr<DaemonQuestion> currentQuestion()
{
    static std::mutex mutex;
    static std::shared_ptr<DaemonQuestion> pending;
    const std::lock_guard<std::mutex> lock(mutex);
    bool reusable = false;
    if (pending) {
        const std::lock_guard<std::mutex> questionLock(pending->mutex);
        reusable = !pending->done;
    }
    if (!reusable) {
        pending = std::make_shared<DaemonQuestion>();
        std::thread(askDaemon, pending).detach();
    }
    return pending;
}

} // namespace

void checkBonjour(int &error, QString &version)
{
    // The bus or the daemon may hang: the question runs on a thread of its own and is given
    // up after the bound; that thread ends by itself when the bus's own time-out ends its
    // calls, and the next caller waits for the same question meanwhile.
    const std::shared_ptr<DaemonQuestion> question = currentQuestion();
    int clientError = AVAHI_OK;
    std::string versionString;
    {
        std::unique_lock<std::mutex> lock(question->mutex);
        if (!question->answered.wait_for(lock, kBonjourBound, [&] { return question->done; })) {
            error = kServiceNotRunning;
            return;
        }
        clientError = question->clientError;
        versionString = question->versionString;
    }
    quint32 number = 0;
    error = ReportText::daemonAnswer(clientError, QString::fromStdString(versionString), number);
    if (error == 0)
        version += ReportText::daemonVersionText(number);
}

QString bonjourVersion()
{
    QString line = QStringLiteral("Avahi (DNS-SD) version: ");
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

// The desktop file of the default handler of mailto links, as the XDG tools name it; empty,
// with what failed in `failure`, when there is none.
QString defaultMailDesktopFile(QString &failure)
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"),
                   QStringLiteral("x-scheme-handler/mailto")},
                  QIODevice::ReadOnly);
    if (!process.waitForStarted(5000)) {
        failure = QStringLiteral("did not start");
        return QString();
    }
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        failure = QStringLiteral("did not end within 5 s");
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = QStringLiteral("ended with exit code %1").arg(process.exitCode());
        return QString();
    }
    const QString id = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // A plain desktop-file name only: no folder parts.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.'))
        || !id.endsWith(QLatin1String(".desktop"))) {
        failure = id.isEmpty() ? QStringLiteral("named no handler") : QStringLiteral("named no desktop file");
        return QString();
    }
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty())
        failure = QStringLiteral("named %1, which is not installed").arg(id);
    return path;
}

} // namespace

QString defaultEmailApp()
{
    QString failure;
    QString path = defaultMailDesktopFile(failure);
    if (path.isEmpty()) {
        qWarning("xdg-mime query default x-scheme-handler/mailto failed: %s", qPrintable(failure));
        path = QStringLiteral("<failed>");
    }
    return QStringLiteral("Default e-mail app: ") + QStringLiteral("'%1'").arg(path) + sNewLine;
}

} // namespace quorvel::SystemInfo::MacSysInfo

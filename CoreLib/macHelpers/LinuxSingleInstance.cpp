// One instance per user and application: a local socket that later starts connect to.
#include "MacHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <syslog.h>
#include <unistd.h>

namespace {

const QByteArray kActivationRequest("activate\n");
constexpr int kConnectTimeoutMs = 1000;

QPointer<QLocalServer> s_server;
std::function<void()> s_activationHandler;

// Organisation domain, application name and user id, in XDG_RUNTIME_DIR when it is set.
QString serverName()
{
    QString base =
        QStringLiteral("%1.%2.%3")
            .arg(QCoreApplication::organizationDomain(), QCoreApplication::applicationName())
            .arg(::getuid());
    for (QChar &c : base) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') &&
            c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    const QString runtimeDir = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (runtimeDir.startsWith(QLatin1Char('/')))
        return runtimeDir + QLatin1Char('/') + base + QLatin1String(".instance");
    return base + QLatin1String(".instance");
}

bool requestActivation(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kActivationRequest);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return sent;
}

void serveConnection(QLocalSocket *socket)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        // One request per connection; anything else is dropped.
        if (socket->bytesAvailable() < kActivationRequest.size())
            return;
        const QByteArray request = socket->read(kActivationRequest.size());
        socket->disconnectFromServer();
        if (request == kActivationRequest && s_activationHandler)
            s_activationHandler();
    });
}

} // namespace

void setActivationRequestHandler(std::function<void()> handler)
{
    s_activationHandler = std::move(handler);
}

bool checkIfApplicationIsAlreadyRunningThenActivate()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString name = serverName();
    if (requestActivation(name)) {
        ::syslog(LOG_NOTICE, "Activated other app =%d", 1);
        return true;
    }
    if (s_server)
        return false;
    // Nobody answers: a socket left behind by a dead instance goes first.
    QLocalServer::removeServer(name);
    auto *server = new QLocalServer(app);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        qWarning("Single instance: cannot listen on %s: %s", qPrintable(name),
                 qPrintable(server->errorString()));
        delete server;
        return false;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket *socket = server->nextPendingConnection())
            serveConnection(socket);
    });
    s_server = server;
    return false;
}

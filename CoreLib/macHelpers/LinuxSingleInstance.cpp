// One instance per user and application: a local socket that later starts connect to, with
// their requests: activate the window, or open a file.
#include "MacHelpers.h"

#include "fileSystem/LinuxPrivateFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <memory>

#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

namespace {

using quorvel::CoreLib::FileSystem::LinuxPrivateFolder;

// The requests, one per connection:
//   "activate\n"                              the window comes to the front; no answer
//   "open <n>\n" and n bytes, 1 <= n <= 4096  open the file at this absolute path (in the
//                                             file system's encoding); answered "taken\n"
//                                             or "refused\n"
const QByteArray kActivationRequest("activate\n");
const QByteArray kOpenRequest("open ");
const QByteArray kTaken("taken\n");
const QByteArray kRefused("refused\n");
constexpr int kMaxFileRequestBytes = 4096;
constexpr int kMaxHeaderBytes = 16;
constexpr int kConnectTimeoutMs = 1000;
// A request not complete by then is dropped; the sender waits a little longer for the answer.
constexpr int kRequestTimeoutMs = 4000;
constexpr int kAnswerTimeoutMs = 5000;

QPointer<QLocalServer> s_server;
std::function<void()> s_activationHandler;
std::function<void(const QString &)> s_fileHandler;

// Organisation domain, application name and user id.
QString instanceName()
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
    return base;
}

// The socket in XDG_RUNTIME_DIR when it is set; else in a folder of the shared temporary
// folder that only this user may use (empty when another user holds that name).
QString serverName()
{
    const QString runtimeDir = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (runtimeDir.startsWith(QLatin1Char('/')))
        return runtimeDir + QLatin1Char('/') + instanceName() + QLatin1String(".instance");
    const QString folder = QDir::tempPath() + QLatin1Char('/') + instanceName();
    const LinuxPrivateFolder::State state = LinuxPrivateFolder::ensure(folder);
    if (state != LinuxPrivateFolder::State::Private) {
        qWarning("Single instance: no XDG_RUNTIME_DIR, and %s is refused (%s): every start runs on its own",
                 qPrintable(folder), qPrintable(LinuxPrivateFolder::reason(state)));
        return QString();
    }
    return folder + QLatin1String("/instance");
}

bool connectTo(QLocalSocket &socket, const QString &name)
{
    socket.connectToServer(name);
    return socket.waitForConnected(kConnectTimeoutMs);
}

void closeClient(QLocalSocket &socket)
{
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
}

bool requestActivation(QLocalSocket &socket)
{
    socket.write(kActivationRequest);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    closeClient(socket);
    return sent;
}

// What the bytes read so far of one connection hold.
enum class Parsed { Incomplete, Activate, Open, Malformed, TooLong };

Parsed parse(const QByteArray &bytes, QByteArray *path)
{
    if (bytes.startsWith(kActivationRequest))
        return bytes.size() == kActivationRequest.size() ? Parsed::Activate : Parsed::Malformed;
    if (kActivationRequest.startsWith(bytes))
        return Parsed::Incomplete;
    if (!bytes.startsWith(kOpenRequest))
        return kOpenRequest.startsWith(bytes) ? Parsed::Incomplete : Parsed::Malformed;
    const int end = bytes.indexOf('\n');
    if (end < 0)
        return bytes.size() < kMaxHeaderBytes ? Parsed::Incomplete : Parsed::Malformed;
    const QByteArray digits = bytes.mid(kOpenRequest.size(), end - kOpenRequest.size());
    bool number = !digits.isEmpty() && digits.size() <= 9;
    for (const char c : digits)
        number = number && c >= '0' && c <= '9';
    const int length = number ? digits.toInt() : 0;
    if (!number || length == 0)
        return Parsed::Malformed;
    if (length > kMaxFileRequestBytes)
        return Parsed::TooLong;
    const int have = bytes.size() - end - 1;
    if (have < length)
        return Parsed::Incomplete;
    if (have > length)
        return Parsed::Malformed;
    *path = bytes.mid(end + 1);
    return Parsed::Open;
}

// The absolute path of an existing file that the bytes name; empty when they name none.
QString fileOf(const QByteArray &bytes)
{
    if (!bytes.startsWith('/') || bytes.contains('\0'))
        return QString();
    const QString path = QDir::cleanPath(QFile::decodeName(bytes));
    return QFileInfo(path).isFile() ? path : QString();
}

// Whether the other start still waits for the answer: one that gave up has closed its end,
// and a file it was told was not taken must not open after all.
bool peerWaits(QLocalSocket *socket)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return false;
    char byte = 0;
    const ssize_t peeked = ::recv(int(socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

void drop(QLocalSocket *socket, const char *why, const QByteArray &answer = QByteArray())
{
    qWarning("Single instance: request of another start dropped: %s", why);
    if (!answer.isEmpty())
        socket->write(answer);
    socket->disconnectFromServer();
}

// Reads one request as its bytes come, from the event loop: never waits for the peer.
void serveConnection(QLocalSocket *socket)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto *limit = new QTimer(socket);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, socket, [socket] {
        if (socket->state() == QLocalSocket::ConnectedState)
            drop(socket, "not complete in time");
    });
    limit->start(kRequestTimeoutMs);
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, limit] {
        if (!limit->isActive())
            return; // answered or dropped already
        buffer->append(socket->read(kMaxHeaderBytes + kMaxFileRequestBytes + 1 - buffer->size()));
        QByteArray bytes;
        switch (parse(*buffer, &bytes)) {
        case Parsed::Incomplete:
            if (buffer->size() <= kMaxHeaderBytes + kMaxFileRequestBytes)
                return;
            Q_FALLTHROUGH();
        case Parsed::Malformed:
            limit->stop();
            drop(socket, "not a request of this program");
            return;
        case Parsed::TooLong:
            limit->stop();
            drop(socket, "the path is longer than the bound", kRefused);
            return;
        case Parsed::Activate:
            limit->stop();
            socket->disconnectFromServer();
            if (s_activationHandler)
                s_activationHandler();
            return;
        case Parsed::Open:
            break;
        }
        limit->stop();
        const QString file = fileOf(bytes);
        if (file.isEmpty()) {
            drop(socket, "no absolute path of an existing file", kRefused);
            return;
        }
        if (!s_fileHandler) {
            drop(socket, "no file can be opened here", kRefused);
            return;
        }
        if (!peerWaits(socket)) {
            drop(socket, "the other start no longer waits for the answer");
            return;
        }
        // The answer goes before the file opens: opening may ask the user first.
        socket->write(kTaken);
        socket->disconnectFromServer();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [file] {
                if (s_fileHandler)
                    s_fileHandler(file);
            },
            Qt::QueuedConnection);
    });
}

// Starts listening for later starts; false when it cannot.
bool listen(const QString &name)
{
    if (s_server)
        return true;
    // Nobody answers: a socket left behind by a dead instance goes first.
    QLocalServer::removeServer(name);
    auto *server = new QLocalServer(QCoreApplication::instance());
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
    return true;
}

} // namespace

void setActivationRequestHandler(std::function<void()> handler)
{
    s_activationHandler = std::move(handler);
}

void setFileRequestHandler(std::function<void(const QString &)> handler)
{
    s_fileHandler = std::move(handler);
}

bool checkIfApplicationIsAlreadyRunningThenActivate()
{
    if (!QCoreApplication::instance())
        return false;
    const QString name = serverName();
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    if (connectTo(socket, name) && requestActivation(socket)) {
        ::syslog(LOG_NOTICE, "Activated other app =%d", 1);
        return true;
    }
    listen(name);
    return false;
}

FileHandOver handFileToRunningInstance(const QString &absolutePath)
{
    if (!QCoreApplication::instance())
        return FileHandOver::NoRunningInstance;
    const QString name = serverName();
    if (name.isEmpty())
        return FileHandOver::NoRunningInstance;
    QLocalSocket socket;
    if (!connectTo(socket, name)) {
        listen(name);
        return FileHandOver::NoRunningInstance;
    }
    const QByteArray path = QFile::encodeName(absolutePath);
    if (path.isEmpty() || path.size() > kMaxFileRequestBytes || !path.startsWith('/')) {
        closeClient(socket);
        return FileHandOver::Refused;
    }
    socket.write(kOpenRequest + QByteArray::number(path.size()) + '\n' + path);
    QByteArray answer;
    QDeadlineTimer deadline(kAnswerTimeoutMs);
    // The answer is one short line; the instance closes the connection after it.
    while (!answer.endsWith('\n') && answer.size() < kRefused.size() && !deadline.hasExpired()) {
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            answer += socket.read(kRefused.size() - answer.size());
        else if (socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    closeClient(socket);
    if (answer == kTaken) {
        ::syslog(LOG_NOTICE, "Activated other app =%d", 1);
        return FileHandOver::Taken;
    }
    return answer == kRefused ? FileHandOver::Refused : FileHandOver::NoAnswer;
}

#include "HttpFixtureServer.h"

#include <QFile>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

QByteArray readFixture(const char *name)
{
    QFile f(QStringLiteral(HTTPFIXTURE_TLS_DIR "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Closes with a reset instead of an orderly end.
void resetConnection(QTcpSocket *socket)
{
    const struct linger hard = {1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket->abort();
}

} // namespace

HttpFixtureServer::HttpFixtureServer(bool tls, QObject *parent)
    : QTcpServer(parent)
    , m_tls(tls)
{
    if (m_tls) {
        m_certificate = QSslCertificate(readFixture("server.pem"));
        m_key = QSslKey(readFixture("server.key"), QSsl::Rsa);
    }
}

HttpFixtureServer::~HttpFixtureServer()
{
    close();
    const auto sockets = findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
    }
    qDeleteAll(sockets);
}

QSslCertificate HttpFixtureServer::fixtureCa()
{
    return QSslCertificate(readFixture("ca.pem"));
}

bool HttpFixtureServer::start()
{
    return listen(QHostAddress(QHostAddress::LocalHost), 0);
}

QString HttpFixtureServer::url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(serverPort())
        .arg(path);
}

void HttpFixtureServer::setRoute(const QString &path, const Route &route)
{
    m_routes.insert(path, route);
}

void HttpFixtureServer::setBody(const QString &path, const QByteArray &body)
{
    Route r;
    r.body = body;
    setRoute(path, r);
}

void HttpFixtureServer::setRedirect(const QString &path, const QByteArray &location, int status)
{
    Route r;
    r.status = status;
    r.location = location;
    setRoute(path, r);
}

void HttpFixtureServer::setRawAnswer(const QByteArray &answer, RawMode mode, int delayMs)
{
    m_raw = true;
    m_rawAnswer = answer;
    m_rawMode = mode;
    m_rawDelay = delayMs;
}

void HttpFixtureServer::incomingConnection(qintptr descriptor)
{
    ++m_connections;
    QTcpSocket *socket = nullptr;
    if (m_tls) {
        auto *ssl = new QSslSocket(this);
        ssl->setSocketDescriptor(descriptor);
        ssl->setLocalCertificate(m_certificate);
        ssl->setPrivateKey(m_key);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_pending.remove(socket);
        socket->deleteLater();
    });
    if (m_raw && m_rawMode == RawReset) {
        m_pending.remove(socket);
        resetConnection(socket);
    }
}

void HttpFixtureServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    for (;;) {
        const int headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            return;
        }
        int length = 0;
        for (const QByteArray &line : buffer.left(headEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:")) {
                length = line.mid(15).trimmed().toInt();
            }
        }
        const int total = headEnd + 4 + length;
        if (buffer.size() < total) {
            return;
        }
        const QByteArray request = buffer.left(total);
        buffer.remove(0, total);
        m_requests << request;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = words.size() > 1 ? QString::fromLatin1(words.at(1)) : QString();
        m_paths << path;
        if (m_raw) {
            answerRaw(socket);
        } else {
            answer(socket, path);
        }
    }
}

void HttpFixtureServer::answerRaw(QTcpSocket *socket)
{
    QPointer<QTcpSocket> guard(socket);
    const QByteArray bytes = m_rawAnswer;
    switch (m_rawMode) {
    case RawWhole:
        socket->write(bytes);
        break;
    case RawSplit:
        socket->write(bytes.left(bytes.size() / 2));
        socket->flush();
        QTimer::singleShot(m_rawDelay > 0 ? m_rawDelay : 50, this, [guard, bytes] {
            if (guard) {
                guard->write(bytes.mid(bytes.size() / 2));
            }
        });
        break;
    case RawLate:
        QTimer::singleShot(m_rawDelay, this, [guard, bytes] {
            if (guard) {
                guard->write(bytes);
            }
        });
        break;
    case RawNever:
        break;
    case RawReset:
        resetConnection(socket);
        break;
    }
}

void HttpFixtureServer::answer(QTcpSocket *socket, const QString &path)
{
    const auto found = m_routes.constFind(path);
    Route route;
    if (found == m_routes.constEnd()) {
        route.status = 404;
        route.body = "not found";
    } else {
        route = *found;
    }
    QByteArray body = route.body;
    for (const auto &chunk : route.chunks) {
        body += chunk.second;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status)
                      + "\r\n";
    if (!route.location.isEmpty()) {
        head += "Location: " + route.location + "\r\n";
    }
    if (route.contentLength) {
        head += "Content-Length: " + QByteArray::number(body.size() + (route.stall ? 100000 : 0))
                + "\r\n";
    } else {
        head += "Connection: close\r\n";
    }
    head += "\r\n";
    socket->write(head + route.body);

    QPointer<QTcpSocket> guard(socket);
    int delay = 0;
    for (const auto &chunk : route.chunks) {
        delay += chunk.first;
        const QByteArray bytes = chunk.second;
        QTimer::singleShot(delay, this, [guard, bytes] {
            if (guard) {
                guard->write(bytes);
            }
        });
    }
    if (!route.contentLength) {
        QTimer::singleShot(delay, this, [guard] {
            if (guard) {
                guard->disconnectFromHost();
            }
        });
    }
}

#include "LxCmdResponder.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LxCmdResponder::LxCmdResponder(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QTcpServer>())
{
    connect(m_server.get(), &QTcpServer::newConnection, this, &LxCmdResponder::onConnection);
}

LxCmdResponder::~LxCmdResponder() = default;

bool LxCmdResponder::listen(const QHostAddress &address, quint16 port)
{
    return m_server->listen(address, port);
}

quint16 LxCmdResponder::port() const
{
    return m_server->serverPort();
}

QHostAddress LxCmdResponder::address() const
{
    return m_server->serverAddress();
}

void LxCmdResponder::setLinks(quint32 link1, quint32 link2)
{
    m_links[0] = link1;
    m_links[1] = link2;
}

void LxCmdResponder::setReply(const QString &key, const Reply &reply)
{
    m_replies.insert(key, reply);
}

void LxCmdResponder::clearFaults()
{
    setLinks(2, 0);
    m_replies.clear();
}

QString LxCmdResponder::keyOf(const QString &command)
{
    const QStringList words = command.split(QLatin1Char(' '));
    if (words.value(0) == QLatin1String("objget")) {
        return words.value(1);
    }
    return words.value(0);
}

void LxCmdResponder::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LxCmdResponder::onReadable(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("lxcmdBuffer").toByteArray() + socket->readAll();
    for (;;) {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            break;
        }
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end + 4);
        if (!handle(socket, head)) {
            buffer.clear();
            break;
        }
    }
    socket->setProperty("lxcmdBuffer", buffer);
}

bool LxCmdResponder::handle(QTcpSocket *socket, const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QString requestLine = QString::fromLatin1(lines.value(0).trimmed());
    m_requests << requestLine;
    emit requestReceived(requestLine);
    bool close = false;
    for (const QByteArray &line : lines.mid(1)) {
        if (line.trimmed().toLower() == "connection: close") {
            close = true;
        }
    }
    const QStringList words = requestLine.split(QLatin1Char(' '));
    Answer answer;
    if (words.size() != 3 || words.at(0) != QLatin1String("GET")) {
        answer.status = 400;
        close = true;
    } else {
        answer = answerFor(words.at(1));
    }
    Reply reply;
    const auto scripted = m_replies.constFind(keyOf(answer.command));
    if (scripted != m_replies.constEnd()) {
        reply = scripted.value();
        answer.status = reply.status;
        if (reply.ownBody) {
            answer.body = reply.body;
        }
        if (reply.status != 200) {
            answer.after = 0;
        }
    }
    if (reply.hang) {
        return false;
    }
    if (reply.delayMs > 0) {
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(reply.delayMs, this, [this, guarded, answer, close] {
            if (guarded) {
                send(guarded, answer, close);
            }
        });
        return !close;
    }
    send(socket, answer, close);
    return !close;
}

LxCmdResponder::Answer LxCmdResponder::answerFor(const QString &target) const
{
    Answer answer;
    const int query = target.indexOf(QLatin1Char('?'));
    if (target.left(query) != QLatin1String("/lxcmd.cgi")) {
        answer.status = 404;
        return answer;
    }
    const QUrlQuery items(target.mid(query + 1));
    const QString command = items.queryItemValue(QStringLiteral("cmd"), QUrl::FullyDecoded);
    answer.command = command;
    const QString key = keyOf(command);
    if (items.queryItemValue(QStringLiteral("dest")) != QLatin1String("core")) {
        answer.status = 404;
    } else if (key == QLatin1String("Status_EthernetLinkStatus1") ||
               key == QLatin1String("Status_EthernetLinkStatus2")) {
        answer.body = QByteArray::number(m_links[key.endsWith(QLatin1Char('1')) ? 0 : 1]);
    } else if (key == QLatin1String("SETALTSERVERIP")) {
        answer.body = "OK";
        answer.after = 1;
    } else if (key == QLatin1String("REMIDSET")) {
        answer.body = "OK";
        answer.after = 2;
    } else {
        answer.status = 404;
    }
    return answer;
}

void LxCmdResponder::send(QTcpSocket *socket, const Answer &answer, bool close)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
        reason(answer.status) + "\r\nContent-Type: text/plain\r\nContent-Length: " +
        QByteArray::number(answer.body.size()) + "\r\n";
    if (close) {
        bytes += "Connection: close\r\n";
    }
    bytes += "\r\n" + answer.body;
    socket->write(bytes);
    socket->flush();
    if (close) {
        socket->disconnectFromHost();
    }
    const QString argument = answer.command.section(QLatin1Char(' '), 1);
    if (answer.after == 1) {
        m_serverAddress = argument;
        emit serverAddressSet(argument);
    } else if (answer.after == 2) {
        emit remIdSet(argument);
    }
}

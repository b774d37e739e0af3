#pragma once

// The command page of a simulated amplifier: HTTP/1.1 GET of "/lxcmd.cgi?dest=core&cmd=<command>"
// on one address. It answers the link states, stores the TFTP server address of SETALTSERVERIP
// and takes the remote id of REMIDSET; per command a scripted status, body, delay or hang
// replaces the answer. Every request line is recorded. Used in process by the update engine's
// suites and by oca-test-device --lxcmd.
//
// A command's key is its object for "objget <object>" (Status_EthernetLinkStatus1, ...) and its
// first word otherwise (SETALTSERVERIP, REMIDSET).

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>

#include <memory>

class QTcpServer;
class QTcpSocket;

class LxCmdResponder : public QObject
{
    Q_OBJECT

public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        bool hang = false; // never answered; the connection stays open
        bool ownBody = false; // body replaces the command's own answer
    };

    explicit LxCmdResponder(QObject *parent = nullptr);
    ~LxCmdResponder() override;

    // Port 0: any free one.
    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const;
    QHostAddress address() const;

    // The link states answered (0 off, 1 10 Mbit/s, 2 100 Mbit/s); 2 and 0 at the start.
    void setLinks(quint32 link1, quint32 link2);
    void setReply(const QString &key, const Reply &reply);
    // Links back to 2 and 0, scripted replies gone; the record and the stored address stay.
    void clearFaults();

    // "GET <target> HTTP/1.1" per request, in order.
    QStringList requestLines() const { return m_requests; }
    void clearRecord() { m_requests.clear(); }
    QString serverAddress() const { return m_serverAddress; }

    // The key of a command text ("objget Status_EthernetLinkStatus1" gives
    // "Status_EthernetLinkStatus1").
    static QString keyOf(const QString &command);

signals:
    void requestReceived(const QString &line);
    // After the answer went out.
    void serverAddressSet(const QString &address);
    void remIdSet(const QString &remId);

private:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        // The command text; what to announce once the answer is out: 1 the server address,
        // 2 the remote id (its argument).
        QString command;
        int after = 0;
    };

    void onConnection();
    void onReadable(QTcpSocket *socket);
    // Handles one request head; false when the connection is to close.
    bool handle(QTcpSocket *socket, const QByteArray &head);
    Answer answerFor(const QString &target) const;
    void send(QTcpSocket *socket, const Answer &answer, bool close);

    std::unique_ptr<QTcpServer> m_server;
    quint32 m_links[2] = { 2, 0 };
    QHash<QString, Reply> m_replies;
    QStringList m_requests;
    QString m_serverAddress;
};

#pragma once

#include "COstraDetectedIf.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QObject>

class QNetworkDatagram;
class QUdpSocket;

namespace quorvel::Carnit {

// The socket work of one box scan: one UDP socket per local address, the ident request
// broadcast from each (and sent to each dedicated address), the answers collected and
// turned into found services. Created, used and destroyed on the scan's thread.
class COstraDeviceDetection : public QObject
{
    Q_OBJECT
public:
    static constexpr int RequestSize = 68;
    static constexpr int RecordSize = 64;
    static constexpr int HostnameOffset = 36;
    static constexpr int HostnameSize = 28;

    struct t_ddtCommunicationSocket
    {
        QUdpSocket *socket;
        QNetworkAddressEntry entry;
        int interfaceIndex; // of the interface holding the entry; 0 when unknown
    };
    struct t_ddtAnswerStorageEntry
    {
        QHostAddress localAddress;
        QByteArray datagram;
    };

    COstraDeviceDetection(const QList<QHostAddress> &dedicated, bool excludeLoopbackIf,
                          quint16 ddtPort, QObject *parent = nullptr);
    ~COstraDeviceDetection() override;

    void fillNetworkInterfaceLists();
    void createSockets();
    void closeSockets();
    void deleteSockets();
    // Turns the stored answers into found services.
    void fillInfos();
    static QString buildIfUniqueName(const CConfigParamOstra &param);
    QList<COstraDetectedIf> ostradetectedIf() const { return m_detected; }

    // The request with a sequence number.
    static QByteArray buildRequest(quint16 sequence);
    // Where the broadcast of one address entry goes (null: none for this entry).
    static QHostAddress broadcastDestination(const QNetworkAddressEntry &entry);
    // Stores a received datagram as an answer (requests are skipped).
    void addAnswer(const QHostAddress &localAddress, const QByteArray &datagram);
    int socketCount() const { return m_sockets.size(); }

    // Pause between the broadcasts of two local addresses and after each dedicated address.
    static constexpr int BroadcastPauseMs = 100;
    static constexpr int DedicatedPauseMs = 40;

public slots:
    void sendIdentRequests();
    void readPendingDatagrams();

private:
    static void initStaticPart();
    QNetworkDatagram broadcastDatagram(const QByteArray &request, const QHostAddress &destination,
                                       const t_ddtCommunicationSocket &socket) const;

    bool m_excludeLoopbackIf;
    quint16 m_ddtPort;
    QList<QNetworkInterface> m_allInterfaces;
    QList<QNetworkInterface> m_usedInterfaces;
    QList<t_ddtCommunicationSocket> m_sockets;
    QList<t_ddtAnswerStorageEntry> m_answers;
    QList<COstraDetectedIf> m_detected;
    QList<QHostAddress> m_dedicated;

    static bool m_staticPartInit;
    static bool m_macOS_10_3_or_less;
};

} // namespace quorvel::Carnit

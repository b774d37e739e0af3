#pragma once

#include "ostraHttp/COstraHttpProcessingThread.h"
#include "strund_global.h"

#include <QByteArray>
#include <QMap>
#include <mutex>
#include <QObject>
#include <QString>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// Minimal HTTP/1.1 client for the configuration pages of an Ostra box. Each exchange
// (one GET or form POST) runs on the worker thread over a plain TCP socket; an answer is
// complete when "</html>" arrives within 500 ms of the request. Failed exchanges are
// repeated until one succeeds or the client is destroyed.
class STRUND_EXPORT COstraHttpSocket : public QObject
{
    Q_OBJECT
public:
    enum ContentType : int { DeviceInfoPage = 0, LanParaAdvPage = 1, CanParaAdvPage = 2, NoPage = 3 };
    enum SocketError : int {
        ErrSocketCreate = 0,
        ErrReuseAddr = 1,
        ErrNoDelay = 2,
        ErrServerIp = 3,
        ErrInetPton = 4,
        ErrConnect = 5,
        ErrSelect = 6,
        ErrSend = 7
    };

    explicit COstraHttpSocket(QObject *parent = nullptr);
    // Stops a running exchange at its next 5 ms step and joins the worker.
    ~COstraHttpSocket() override;

    bool ConfigConnection(const QString &host, int port);
    // Stores the request; false when an exchange runs (it then sends the newest request).
    bool SendGetRequest(ContentType type);
    bool SendPostRequest(ContentType type, const QString &body, bool retry);
    bool ResendCurrentRequest();

    // The last complete answer: status line, headers and page.
    QByteArray GetData();
    // The text last recorded for the code; empty when it never occurred.
    QString GetErrorString(SocketError error);

    // One exchange on the calling thread: 0 success, -1 failure or time-out.
    int ProcessOstraRequest();
    static int ProcessProxy(void *object);

    void SetError(SocketError error, const QString &text);
    // One receive step into buffer[used..capacity); the count, 0 when the peer sent
    // nothing, -1 on a receive error or a full buffer.
    static int ReadReceivedData(int socket, char *buffer, unsigned capacity, unsigned used);
    // Terminates the text after *length bytes; true when it holds "</html>".
    static bool CheckReceivedMsg(char *buffer, unsigned *length);

    static QByteArray pageName(ContentType type);

signals:
    void DataAvailable(COstraHttpSocket::ContentType contentType);
    void Error(COstraHttpSocket::SocketError error);

public slots:
    bool IsActive();
    void HandleProcessingResult(int result);

private:
    struct SafeData
    {
        QByteArray m_request;
        QByteArray m_answer;
        std::mutex m_mutex;
        QString m_host;
        int m_port = 0;
        ContentType m_contentType = NoPage;
    };

    bool startRequest(ContentType type, const QByteArray &request, bool retry);
    void startWorker();
    void connectResult();
    int connectSocket(int fd);
    void setSystemError(SocketError error, const char *pattern, int errorNumber);
    bool abortRequested() const;
    void setOpenSocket(int fd);
    void closeSocket(int fd);

    // Each mutex is held for one read or write only, never across a system call, and
    // never two at once.
    QMap<SocketError, QString> m_errorTexts;
    std::mutex m_errorMutex;
    SafeData m_safeData;
    // Socket of the running exchange, so that the destructor can shut it down.
    std::mutex m_socketMutex;
    int m_openSocket = -1;
    COstraHttpProcessingThread m_processingThread;
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel

Q_DECLARE_METATYPE(quorvel::CoreLib::OstraHttpCom::COstraHttpSocket::ContentType)
Q_DECLARE_METATYPE(quorvel::CoreLib::OstraHttpCom::COstraHttpSocket::SocketError)

// Requests, results and retries of the Ostra HTTP client (owner's thread).
#include "ostraHttp/COstraHttpSocket.h"

#include <mutex>

#include <sys/socket.h>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

COstraHttpSocket::COstraHttpSocket(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<COstraHttpSocket::ContentType>("COstraHttpSocket::ContentType");
    qRegisterMetaType<COstraHttpSocket::SocketError>("COstraHttpSocket::SocketError");
}

COstraHttpSocket::~COstraHttpSocket()
{
    m_processingThread.requestInterruption();
    {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        if (m_openSocket >= 0) {
            ::shutdown(m_openSocket, SHUT_RDWR);
        }
    }
    m_processingThread.stopAndJoin();
}

bool COstraHttpSocket::ConfigConnection(const QString &host, int port)
{
    std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
    m_safeData.m_host = host;
    m_safeData.m_port = port;
    return true;
}

QByteArray COstraHttpSocket::pageName(ContentType type)
{
    switch (type) {
    case LanParaAdvPage:
        return QByteArrayLiteral("lanpar-adv.shtml");
    case CanParaAdvPage:
        return QByteArrayLiteral("canpar-adv.shtml");
    default:
        return QByteArrayLiteral("index.shtml");
    }
}

// Requests are concatenated from fixed text and the parts; nothing the caller passes is
// searched for placeholders.
bool COstraHttpSocket::SendGetRequest(ContentType type)
{
    QByteArray host;
    {
        std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
        host = m_safeData.m_host.toLatin1();
    }
    const QByteArray request = "GET /" + pageName(type) + " HTTP/1.1\r\nHost: " + host
                               + "\r\n\r\n";
    return startRequest(type, request, true);
}

bool COstraHttpSocket::SendPostRequest(ContentType type, const QString &body, bool retry)
{
    QByteArray host;
    {
        std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
        host = m_safeData.m_host.toLatin1();
    }
    const QByteArray content = body.toLatin1();
    const QByteArray request = "POST /" + pageName(type) + " HTTP/1.1\r\nHost: " + host
                               + "\r\nConnection: keep-alive\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-Length: "
                               + QByteArray::number(content.size()) + "\r\n\r\n" + content;
    return startRequest(type, request, retry);
}

bool COstraHttpSocket::startRequest(ContentType type, const QByteArray &request, bool retry)
{
    // A request refused while another runs leaves the running one's request and page type
    // as they are: its answer is still delivered as its own. Joined without waiting, an ended
    // run has let go of the request it copied before this one takes its place.
    if (!m_processingThread.join(0)) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
        m_safeData.m_request = request;
        m_safeData.m_contentType = type;
    }
    if (retry) {
        connectResult();
    }
    startWorker();
    return true;
}

void COstraHttpSocket::startWorker()
{
    m_processingThread.SetProcessingObject(this);
    m_processingThread.start(QThread::InheritPriority);
}

bool COstraHttpSocket::ResendCurrentRequest()
{
    if (m_processingThread.isRunning()) {
        return false;
    }
    connectResult();
    startWorker();
    return true;
}

void COstraHttpSocket::connectResult()
{
    connect(&m_processingThread, &COstraHttpProcessingThread::resultReady, this,
            &COstraHttpSocket::HandleProcessingResult,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

void COstraHttpSocket::HandleProcessingResult(int result)
{
    disconnect(&m_processingThread, &COstraHttpProcessingThread::resultReady, this,
               &COstraHttpSocket::HandleProcessingResult);
    // resultReady is the worker's last act; let it finish so that the retry is not lost.
    m_processingThread.join(100);
    if (result != 0 && !m_processingThread.isRunning()) {
        connectResult();
        startWorker();
    }
}

bool COstraHttpSocket::IsActive()
{
    return false;
}

QByteArray COstraHttpSocket::GetData()
{
    std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
    return m_safeData.m_answer;
}

QString COstraHttpSocket::GetErrorString(SocketError error)
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_errorTexts.value(error);
}

void COstraHttpSocket::SetError(SocketError error, const QString &text)
{
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_errorTexts.insert(error, text);
    }
    emit Error(error);
}

int COstraHttpSocket::ProcessProxy(void *object)
{
    return static_cast<COstraHttpSocket *>(object)->ProcessOstraRequest();
}

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel

// One exchange of the Ostra HTTP client on its worker thread: connect, send, collect.
#include "ostraHttp/COstraHttpSocket.h"

#include <QElapsedTimer>
#include <mutex>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

namespace {

constexpr unsigned receiveCapacity = 32768;
constexpr int stepMs = 5;
constexpr int windowMs = 500;

} // namespace

bool COstraHttpSocket::abortRequested() const
{
    return m_processingThread.isInterruptionRequested();
}

void COstraHttpSocket::setSystemError(SocketError error, const char *pattern, int errorNumber)
{
    SetError(error, QString::fromLatin1(pattern).arg(QString::fromLocal8Bit(std::strerror(errorNumber))));
}

void COstraHttpSocket::setOpenSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    m_openSocket = fd;
}

void COstraHttpSocket::closeSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    ::close(fd);
    m_openSocket = -1;
}

// Non-blocking connect bounded by the receive window: 0 when connected; -1 after a
// recorded failure, or silently when the client is being destroyed.
int COstraHttpSocket::connectSocket(int fd)
{
    sockaddr_in address = {};
    QString hostText;
    {
        std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
        hostText = m_safeData.m_host;
        address.sin_port = htons(quint16(m_safeData.m_port));
    }
    address.sin_family = AF_INET;
    const int parsed = ::inet_pton(AF_INET, hostText.toLatin1().constData(), &address.sin_addr);
    if (parsed == 0) {
        SetError(ErrServerIp,
                 QStringLiteral("ERROR: no valid serverIP='%1' passed to inet_pton!").arg(hostText));
        return -1;
    }
    if (parsed < 0) {
        setSystemError(ErrInetPton, "ERROR: inet_pton error occured: %1", errno);
        return -1;
    }

    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        return 0;
    }
    int error = errno;
    if (error == EINPROGRESS) {
        error = ETIMEDOUT;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < windowMs) {
            if (abortRequested()) {
                return -1;
            }
            pollfd p = {fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, stepMs);
            if (ready > 0) {
                socklen_t length = sizeof error;
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) < 0) {
                    error = errno;
                }
                break;
            }
            if (ready < 0 && errno != EINTR) {
                error = errno;
                break;
            }
        }
    }
    if (error != 0) {
        setSystemError(ErrConnect, "ERROR: connect() failed: %1", error);
        return -1;
    }
    return 0;
}

int COstraHttpSocket::ProcessOstraRequest()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setSystemError(ErrSocketCreate, "ERROR: creating socket: %1", errno);
        return -1;
    }
    setOpenSocket(fd);
    const auto fail = [&](SocketError error, const char *pattern) {
        setSystemError(error, pattern, errno);
        closeSocket(fd);
        return -1;
    };
    const int one = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) < 0) {
        return fail(ErrReuseAddr, "ERROR: setsockopt SO_REUSEADDR failed: %1");
    }
    if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) < 0) {
        return fail(ErrNoDelay, "ERROR: setsockopt TCP_NODELAY failed: %1");
    }
    if (connectSocket(fd) != 0) {
        closeSocket(fd);
        return -1;
    }

    QByteArray request;
    {
        std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
        request = m_safeData.m_request;
    }
    const ssize_t sent = ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    if (sent < request.size()) {
        setSystemError(ErrSend, "ERROR: send() system call failed: %1", sent < 0 ? errno : EAGAIN);
    }

    std::vector<char> buffer(receiveCapacity + 1);
    unsigned used = 0;
    bool peerClosed = false;
    int result = -1;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() <= windowMs && !abortRequested()) {
        if (peerClosed || used >= receiveCapacity) {
            ::usleep(stepMs * 1000); // nothing more can arrive or be taken
            continue;
        }
        pollfd p = {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, stepMs);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            setSystemError(ErrSelect, "ERROR: select() failed: %1", errno);
            closeSocket(fd);
            return -1;
        }
        if (ready == 0) {
            continue;
        }
        const int received = ReadReceivedData(fd, buffer.data(), receiveCapacity, used);
        if (received == 0) {
            peerClosed = true;
        }
        if (received <= 0) {
            continue;
        }
        used += unsigned(received);
        if (CheckReceivedMsg(buffer.data(), &used)) {
            ContentType type;
            {
                std::lock_guard<std::mutex> lock(m_safeData.m_mutex);
                m_safeData.m_answer = QByteArray(buffer.data(), int(used));
                type = m_safeData.m_contentType;
            }
            emit DataAvailable(type);
            result = 0;
            break;
        }
    }
    closeSocket(fd);
    return result;
}

int COstraHttpSocket::ReadReceivedData(int socket, char *buffer, unsigned capacity, unsigned used)
{
    if (used >= capacity) {
        return -1;
    }
    const size_t room = qMin<size_t>(capacity - used, receiveCapacity);
    const ssize_t received = ::recv(socket, buffer + used, room, 0);
    if (received < 0) {
        std::printf("socket recv failed: %s!\n", std::strerror(errno));
        return -1;
    }
    return int(received);
}

bool COstraHttpSocket::CheckReceivedMsg(char *buffer, unsigned *length)
{
    buffer[*length] = '\0';
    return std::strstr(buffer, "</html>") != nullptr;
}

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel

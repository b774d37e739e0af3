#include "Ocp1RawPeer.h"

#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
sockaddr_in makeAddress(const char *address, std::uint16_t port)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    inet_pton(AF_INET, address, &result.sin_addr);
    return result;
}

std::uint16_t localPort(int fd)
{
    sockaddr_in address {};
    socklen_t length = sizeof(address);
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}
} // namespace

Ocp1RawPeer::~Ocp1RawPeer()
{
    close();
}

void Ocp1RawPeer::close()
{
    if (m_connected >= 0 && m_connected != m_socket) {
        ::close(m_connected);
    }
    if (m_socket >= 0) {
        ::close(m_socket);
    }
    m_connected = -1;
    m_socket = -1;
}

std::uint16_t Ocp1RawPeer::listenTcp(const char *address)
{
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in local = makeAddress(address, 0);
    if (bind(m_socket, reinterpret_cast<sockaddr *>(&local), sizeof(local)) != 0 ||
        listen(m_socket, 8) != 0) {
        return 0;
    }
    return localPort(m_socket);
}

bool Ocp1RawPeer::waitReadable(int fd, int timeoutMs) const
{
    pollfd entry { fd, POLLIN, 0 };
    int result = 0;
    do {
        result = poll(&entry, 1, timeoutMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

bool Ocp1RawPeer::accept(int timeoutMs)
{
    if (m_socket < 0 || !waitReadable(m_socket, timeoutMs)) {
        return false;
    }
    m_connected = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    return m_connected >= 0;
}

bool Ocp1RawPeer::connectTcp(const char *address, std::uint16_t port, int receiveBuffer)
{
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) {
        setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    }
    sockaddr_in remote = makeAddress(address, port);
    if (connect(m_socket, reinterpret_cast<sockaddr *>(&remote), sizeof(remote)) != 0) {
        return false;
    }
    m_connected = m_socket;
    return true;
}

std::uint16_t Ocp1RawPeer::bindUdp(const char *address, std::uint16_t port)
{
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local = makeAddress(address, port);
    if (bind(m_socket, reinterpret_cast<sockaddr *>(&local), sizeof(local)) != 0) {
        return 0;
    }
    return localPort(m_socket);
}

bool Ocp1RawPeer::send(const QByteArray &bytes)
{
    const ssize_t sent =
        ::send(descriptor(), bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    return sent == bytes.size();
}

int Ocp1RawPeer::sendSome(const char *data, int length)
{
    const ssize_t sent =
        ::send(descriptor(), data, static_cast<size_t>(length), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    }
    return static_cast<int>(sent);
}

bool Ocp1RawPeer::sendTo(const QByteArray &bytes, const char *address, std::uint16_t port)
{
    sockaddr_in remote = makeAddress(address, port);
    const ssize_t sent = ::sendto(m_socket, bytes.constData(), static_cast<size_t>(bytes.size()), 0,
                                  reinterpret_cast<sockaddr *>(&remote), sizeof(remote));
    return sent == bytes.size();
}

QByteArray Ocp1RawPeer::receive(int timeoutMs, int maxBytes)
{
    if (!waitReadable(descriptor(), timeoutMs)) {
        return QByteArray();
    }
    QByteArray bytes(maxBytes, '\0');
    const ssize_t received = ::recv(descriptor(), bytes.data(), static_cast<size_t>(maxBytes), 0);
    bytes.resize(received > 0 ? static_cast<int>(received) : 0);
    return bytes;
}

QByteArray Ocp1RawPeer::receiveExactly(int count, int timeoutMs)
{
    QByteArray result;
    while (result.size() < count) {
        const QByteArray part = receive(timeoutMs, count - result.size());
        if (part.isEmpty()) {
            break;
        }
        result += part;
    }
    return result;
}

bool Ocp1RawPeer::waitClosed(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0 || !waitReadable(descriptor(), static_cast<int>(left))) {
            return false;
        }
        const ssize_t received = ::recv(descriptor(), buffer, sizeof(buffer), MSG_DONTWAIT);
        if (received == 0) {
            return true;
        }
        if (received < 0 && errno != EAGAIN && errno != EINTR) {
            return true;
        }
    }
}

#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

// A plain TCP or UDP socket on the test thread that sends and receives chosen bytes. Every
// wait is bounded.
class Ocp1RawPeer
{
public:
    Ocp1RawPeer() = default;
    ~Ocp1RawPeer();
    Ocp1RawPeer(const Ocp1RawPeer &) = delete;
    Ocp1RawPeer &operator=(const Ocp1RawPeer &) = delete;

    // A TCP listener on the address (port 0: any); its port.
    std::uint16_t listenTcp(const char *address = "127.0.0.1");
    // Accepts one connection within the time-out; false when none came.
    bool accept(int timeoutMs = 2000);
    // A receive buffer of receiveBuffer bytes (0: the system's) keeps what a peer that does
    // not read takes small.
    bool connectTcp(const char *address, std::uint16_t port, int receiveBuffer = 0);
    // A UDP socket bound to the address and port (0: any); its port.
    std::uint16_t bindUdp(const char *address = "127.0.0.1", std::uint16_t port = 0);

    bool send(const QByteArray &bytes);
    // Without waiting: the bytes taken (0 while the send buffer is full), -1 when closed.
    int sendSome(const char *data, int length);
    bool sendTo(const QByteArray &bytes, const char *address, std::uint16_t port);
    // What arrives within the time-out (at most maxBytes); empty on time-out or close.
    QByteArray receive(int timeoutMs = 2000, int maxBytes = 65536);
    // Exactly count bytes within the time-out, or what came until then.
    QByteArray receiveExactly(int count, int timeoutMs = 2000);
    // True when the connected peer closed within the time-out.
    bool waitClosed(int timeoutMs = 2000);
    void close();
    int descriptor() const { return m_connected >= 0 ? m_connected : m_socket; }

private:
    bool waitReadable(int fd, int timeoutMs) const;

    int m_socket = -1;
    int m_connected = -1;
};

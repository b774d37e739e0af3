#include "Ocp1WireTap.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {
void CloseDescriptor(int &fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Writes every byte; false when the peer is gone.
bool WriteAll(int fd, char const *data, std::size_t length)
{
    while (length > 0) {
        ssize_t const written = ::send(fd, data, length, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        length -= std::size_t(written);
    }
    return true;
}
} // namespace

Ocp1WireTap::~Ocp1WireTap()
{
    stop();
}

std::uint16_t Ocp1WireTap::start(std::uint16_t devicePort)
{
    stop();
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_connections.clear();
    }
    m_devicePort = devicePort;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof(address);
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        CloseDescriptor(m_listener);
        return 0;
    }
    m_thread = std::thread([this] { run(); });
    return ntohs(address.sin_port);
}

void Ocp1WireTap::stop()
{
    if (m_thread.joinable()) {
        char const wake = 1;
        (void)!::write(m_wake[1], &wake, 1);
        m_thread.join();
    }
    for (Link &link : m_links) {
        CloseDescriptor(link.controller);
        CloseDescriptor(link.device);
    }
    m_links.clear();
    CloseDescriptor(m_listener);
    CloseDescriptor(m_wake[0]);
    CloseDescriptor(m_wake[1]);
}

std::vector<Ocp1WireTap::Connection> Ocp1WireTap::connections() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_connections;
}

void Ocp1WireTap::run()
{
    for (;;) {
        std::vector<pollfd> watched { { m_wake[0], POLLIN, 0 }, { m_listener, POLLIN, 0 } };
        std::vector<std::pair<std::size_t, bool>> owners;
        for (std::size_t i = 0; i < m_links.size(); ++i) {
            if (m_links[i].controllerOpen) {
                watched.push_back({ m_links[i].controller, POLLIN, 0 });
                owners.emplace_back(i, true);
            }
            if (m_links[i].deviceOpen) {
                watched.push_back({ m_links[i].device, POLLIN, 0 });
                owners.emplace_back(i, false);
            }
        }
        if (::poll(watched.data(), watched.size(), 1000) < 0 && errno != EINTR) {
            return;
        }
        if (watched[0].revents != 0) {
            return;
        }
        if (watched[1].revents & POLLIN) {
            accept();
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents == 0) {
                continue;
            }
            Link &link = m_links[owners[i - 2].first];
            bool const fromController = owners[i - 2].second;
            if (!relay(link, fromController)) {
                (fromController ? link.controllerOpen : link.deviceOpen) = false;
                ::shutdown(fromController ? link.device : link.controller, SHUT_WR);
            }
        }
    }
}

void Ocp1WireTap::accept()
{
    int controller = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (controller < 0) {
        return;
    }
    int device = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in const address = Loopback(m_devicePort);
    if (device < 0 ||
        ::connect(device, reinterpret_cast<sockaddr const *>(&address), sizeof(address)) != 0) {
        CloseDescriptor(device);
        CloseDescriptor(controller);
        return;
    }
    Link link;
    link.controller = controller;
    link.device = device;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        link.record = m_connections.size();
        m_connections.emplace_back();
    }
    m_links.push_back(link);
}

bool Ocp1WireTap::relay(Link &link, bool fromController)
{
    char buffer[65536];
    int const from = fromController ? link.controller : link.device;
    int const to = fromController ? link.device : link.controller;
    ssize_t const length = ::recv(from, buffer, sizeof(buffer), 0);
    if (length < 0 && errno == EINTR) {
        return true;
    }
    if (length <= 0) {
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        Connection &record = m_connections[link.record];
        (fromController ? record.toDevice : record.fromDevice).append(buffer, int(length));
    }
    return WriteAll(to, buffer, std::size_t(length));
}

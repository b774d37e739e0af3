#pragma once

#include <QByteArray>

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A relay on loopback between a controller and a device's TCP port that keeps, for every
// connection, what crossed it each way, so that a test can read the wire of a run of a peer it
// does not control. The relay runs on its own thread; every wait in it is bounded.
class Ocp1WireTap
{
public:
    struct Connection
    {
        QByteArray toDevice;
        QByteArray fromDevice;
    };

    Ocp1WireTap() = default;
    ~Ocp1WireTap();
    Ocp1WireTap(Ocp1WireTap const &) = delete;
    Ocp1WireTap &operator=(Ocp1WireTap const &) = delete;

    // Listens on 127.0.0.1 and relays each connection to the device's port; the port to
    // connect to instead of the device's, 0 when the relay could not start.
    std::uint16_t start(std::uint16_t devicePort);
    // Ends the relay and closes what is still open.
    void stop();
    // What crossed each connection so far, in the order the connections came.
    std::vector<Connection> connections() const;

private:
    struct Link
    {
        int controller = -1;
        int device = -1;
        bool controllerOpen = true;
        bool deviceOpen = true;
        std::size_t record = 0;
    };

    void run();
    void accept();
    // Moves what is readable on one side to the other; false once that side closed.
    bool relay(Link &link, bool fromController);

    std::uint16_t m_devicePort = 0;
    int m_listener = -1;
    int m_wake[2] = { -1, -1 };
    std::thread m_thread;
    std::vector<Link> m_links;
    mutable std::mutex m_mutex;
    std::vector<Connection> m_connections;
};

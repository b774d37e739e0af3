#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace serialsim {

class SimDevice;

// A pseudo-terminal whose slave a CSerialPort opens through real termios; a thread serves
// the master side for a SimDevice. The device hears the slave's configured speed (read
// with TCGETS2) and its answers are paced at its speed in real time. Linux ptys refuse the
// modem-line ioctls: line behaviour needs the fake backend.
class SimPtyServer
{
public:
    explicit SimPtyServer(std::shared_ptr<SimDevice> device);
    ~SimPtyServer();
    SimPtyServer(const SimPtyServer &) = delete;
    SimPtyServer &operator=(const SimPtyServer &) = delete;

    // Host bytes reach the device at the line speed (10 bits a byte) instead of at once.
    // Set before start().
    void setPaceHostBytes(bool pace) { m_paceHostBytes = pace; }
    // Opens the pair and starts serving; false when no pty can be had.
    bool start(QString *error = nullptr);
    void stop();
    QString slavePath() const { return m_slavePath; }
    // Speed the slave is configured to, 0 when unknown.
    unsigned int slaveBaud() const;

private:
    void serve();

    std::shared_ptr<SimDevice> m_device;
    int m_master = -1;
    int m_slave = -1; // held so the master never sees a hang-up
    QString m_slavePath;
    std::atomic<bool> m_stop {false};
    bool m_paceHostBytes = false;
    std::thread m_thread;
};

} // namespace serialsim

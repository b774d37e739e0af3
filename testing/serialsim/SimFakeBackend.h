#pragma once

#include "comPort/ASerialPortBackend.h"

#include <QHash>
#include <mutex>
#include <QString>

#include <memory>

namespace serialsim {

class SimDevice;

// In-process transport: a CSerialPort opened on the registered name talks to a SimDevice.
// Written bytes reach the device at once; its answers arrive when due on the (virtual)
// clock, at the first read after. RTS/DTR go to the device, CTS/DSR/RI/DCD come from it.
// Unplug, replug and failing calls are scripted here. Register with registerAs(); the
// destructor does not unregister. Closing leaves the lines as they were; every applied
// configuration sets RTS and DTR again (CSerialPort does), which a device sees as a change.
class SimFakeBackend : public quorvel::CoreLib::ComPort::ASerialPortBackend
{
public:
    enum class Call { Open, Config, Write, Read, Lines };

    explicit SimFakeBackend(std::shared_ptr<SimDevice> device);
    // Registers a new backend on device under portName; unregister when done.
    static std::shared_ptr<SimFakeBackend> registerAs(const QString &portName,
                                                      std::shared_ptr<SimDevice> device);
    static void unregister(const QString &portName);

    // Pulls the adapter: reads and writes of open descriptors fail with EIO, opens fail.
    void unplug();
    // Plugs it in again; descriptors opened before the unplug stay dead.
    void replug();
    bool isPlugged() const;
    // The next `times` calls of a kind fail with errnoValue (EAGAIN for a busy write).
    void failNext(Call call, int errnoValue, int times = 1);
    // Speed of the last configuration applied.
    int hostBaud() const;
    int openCount() const;
    // Descriptors opened and not yet closed.
    int openDescriptors() const;

    int openDevice(const QString &path) override;
    int closeDevice(int fd) override;
    int applyConfig(int fd, const quorvel::CoreLib::ComPort::CSerialPort::SConfig &config) override;
    qint64 writeSome(int fd, const uchar *data, uint count, int &error) override;
    qint64 readSome(int fd, uchar *data, uint maxCount, int &error) override;
    int flush(int fd, FlushQueue queue) override;
    int drain(int fd) override;
    int setModemLines(int fd, int mask, bool on) override;
    int modemLines(int fd, int &mask) override;

private:
    struct Failure
    {
        int errnoValue = 0;
        int times = 0;
    };
    // Takes a scripted failure of a kind; lock held.
    bool scripted(Call call, int &error);
    // A descriptor of the current plug-in; lock held.
    bool alive(int fd) const;
    // Lock held.
    void checkUnplugRequest();
    // Whether a read or write may go ahead, with the speed it runs at; EIO when unplugged.
    bool transfer(int fd, Call call, int &error, int &baud);

    std::shared_ptr<SimDevice> m_device;
    mutable std::mutex m_mutex;
    bool m_plugged = true;
    int m_generation = 0;
    int m_nextFd = 1000;
    int m_openCount = 0;
    QHash<int, int> m_fdGeneration;
    QHash<int, Failure> m_failures;
    int m_baud = 0;
    bool m_rts = false;
    bool m_dtr = false;
};

} // namespace serialsim

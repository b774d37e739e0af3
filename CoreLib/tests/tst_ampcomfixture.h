#pragma once

// Shared fixture of the serial service suites: a simulated amplifier on a registered port
// name in virtual time, a recorder of a driver's signals, S-record files.

#include "SerialSim.h"

#include "deviceService/CAmpCom.h"
#include "comPort/CSerialClock.h"
#include "deviceService/CAmpComThread.h"
#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CHc8MonitorRomCom.h"
#include "deviceService/CLoaderHc8Com.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace ampcomtest {

using quorvel::CoreLib::DeviceService::CAmpCom;
using quorvel::CoreLib::DeviceService::CAmpComThread;

inline const QString kPort = QStringLiteral("/dev/ttySIM-ampcom");

// Driver signals as lines: "L text", "S text|progress", "Q text".
class Recorder : public QObject
{
public:
    explicit Recorder(CAmpCom *driver)
        : m_driver(driver)
    {
        QObject::connect(driver, &CAmpCom::loggingInfoAmpCom, this,
                         [this](const QString &text) { lines << QStringLiteral("L ") + text; });
        QObject::connect(driver, &CAmpCom::statusInfoAmpCom, this,
                         [this](const QString &text, int progress) {
                             lines << QStringLiteral("S %1|%2").arg(text).arg(progress);
                         });
        QObject::connect(driver, &CAmpCom::askRetryAmpCom, this, [this](const QString &text) {
            lines << QStringLiteral("Q ") + text;
            if (onAsk)
                onAsk(text);
            const int answer = answers.isEmpty() ? 0 : answers.takeFirst();
            m_driver->setReplyRetry(answer);
        });
    }
    QStringList logs() const { return filtered(QStringLiteral("L ")); }
    QStringList statuses() const { return filtered(QStringLiteral("S ")); }
    QStringList questions() const { return filtered(QStringLiteral("Q ")); }
    bool hasLine(const QString &line) const { return lines.contains(line); }
    // Index of the first line equal to `line`, -1 if none.
    int indexOf(const QString &line) const { return lines.indexOf(line); }

    QStringList lines;
    QList<int> answers; // answers to questions in order; 0 when none left
    std::function<void(const QString &)> onAsk;

private:
    QStringList filtered(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : lines) {
            if (line.startsWith(prefix))
                out << line.mid(prefix.size());
        }
        return out;
    }
    CAmpCom *m_driver;
};

// Motorola S-records (S1 with 16-bit, S2 with 24-bit addresses), 32 data bytes a line.
inline QByteArray sRecords(const QMap<quint32, QByteArray> &chunks, int addressBytes)
{
    QByteArray out;
    const char type = addressBytes == 2 ? '1' : '2';
    for (auto it = chunks.cbegin(); it != chunks.cend(); ++it) {
        for (int at = 0; at < it.value().size(); at += 32) {
            const QByteArray data = it.value().mid(at, 32);
            const quint32 address = it.key() + quint32(at);
            QByteArray record;
            record.append(char(data.size() + addressBytes + 1));
            for (int i = addressBytes - 1; i >= 0; --i)
                record.append(char((address >> (8 * i)) & 0xFF));
            record.append(data);
            unsigned int sum = 0;
            for (char c : record)
                sum += quint8(c);
            record.append(char(~sum & 0xFF));
            out += 'S';
            out += type;
            out += record.toHex().toUpper();
            out += "\r\n";
        }
    }
    out += addressBytes == 2 ? "S9030000FC\r\n" : "S804000000FB\r\n";
    return out;
}

inline QByteArray pattern(int size, int seed = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A simulated amplifier on kPort in virtual time; unregistered on destruction.
struct SimRig
{
    explicit SimRig(serialsim::SimAmplifier::Config config,
                    const QDateTime &start = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC),
                    const QTimeZone &zone = QTimeZone::utc())
        : clock(start, zone)
        , scope(clock)
        , amp(std::make_shared<serialsim::SimAmplifier>(config))
    {
        backend = serialsim::SimFakeBackend::registerAs(kPort, amp);
    }
    ~SimRig() { serialsim::SimFakeBackend::unregister(kPort); }
    QByteArray hostBytes() const
    {
        return amp->transcript().bytes(serialsim::SimEvent::HostToDevice);
    }

    serialsim::VirtualClock clock;
    serialsim::VirtualClockScope scope;
    std::shared_ptr<serialsim::SimAmplifier> amp;
    std::shared_ptr<serialsim::SimFakeBackend> backend;
};

inline serialsim::SimAmplifier::Config model(serialsim::SimAmplifier::Model m)
{
    serialsim::SimAmplifier::Config config;
    config.model = m;
    return config;
}

using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::ComPort::CSerialClock;
using quorvel::CoreLib::ComPort::CSerialPort;
using namespace quorvel::CoreLib::DeviceService;
using serialsim::SimAmplifier;

// Resets the controller into its ROM with the model's line levels.
inline bool enterRom(CSerialPort &port, SimAmplifier::Model model, int baud)
{
    const bool activeAtSpace = model == SimAmplifier::Model::Mirra;
    CSerialPort::SConfig config;
    config.baudrate = baud;
    // Monitor line active, reset line active.
    config.rts = activeAtSpace ? CSerialPort::On : CSerialPort::Off;
    config.dtr = activeAtSpace ? CSerialPort::On : CSerialPort::Off;
    if (port.open(kPort, config) != 0)
        return false;
    CSerialClock::sleepMs(10);
    port.setDtr(activeAtSpace ? CSerialPort::Off : CSerialPort::On);
    CSerialClock::sleepMs(10);
    return true;
}

// Boot ROM, start, loader speed: the Fujitsu loader answers afterwards.
inline bool startFujitsuLoader(CSerialPort &port, SimAmplifier::Model model, CLoaderCom &loader)
{
    CFujitsuBiRomCom rom(&CAmpComThread::msleepPublic);
    if (!enterRom(port, model, 4800) || !rom.checkCom(port) || !rom.execute(port))
        return false;
    CSerialPort::SConfig config;
    loader.serialPortConfig(config);
    // Keep the lines as they are: monitor active, reset released.
    const bool activeAtSpace = model == SimAmplifier::Model::Mirra;
    config.rts = activeAtSpace ? CSerialPort::On : CSerialPort::Off;
    config.dtr = activeAtSpace ? CSerialPort::Off : CSerialPort::On;
    return port.setConfig(config) == 0;
}
inline bool startHc08Loader(CSerialPort &port, const SimAmplifier::Config &config, CLoaderHc8Com &loader)
{
    CHc8MonitorRomCom rom(&CAmpComThread::msleepPublic);
    if (!enterRom(port, SimAmplifier::Model::Holma, 2215)
        || !rom.sendSecurity(port, config.securityCode.data()))
        return false;
    CSerialPort::SConfig fast;
    rom.serialPortConfig(fast);
    fast.baudrate = 28800;
    fast.dtr = CSerialPort::On;
    const unsigned char program[4] = {0x9D, 0x9D, 0x9D, 0x81};
    return rom.setBaudrate(port, fast) && rom.writeBlock(port, 0x0050, program, 4)
        && rom.execute(port, 0x0050) && loader.getLoaderVersionAtStartup(port);
}

} // namespace ampcomtest

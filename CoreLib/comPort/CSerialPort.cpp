// Port state, polling, reconnection and the modem-line operations.
#include "comPort/CSerialPort.h"

#include "comPort/ASerialPortBackend.h"
#include "comPort/CSerialBackendRegistry.h"

#include <cerrno>
#include <cstring>

namespace quorvel::CoreLib::ComPort {

namespace {
constexpr int kPollMs = 20;
constexpr int kReconnectMs = 800;
constexpr int kReadChunk = 5000;
constexpr int kMaxTryAgain = 800; // the 801st try-again gives up

int maskOf(ASerialPortBackend::ModemLine line)
{
    return int(line);
}
} // namespace

CSerialPort::CSerialPort(QObject *parent)
    : QObject(parent)
    , m_readChunk(kReadChunk, '\0')
{
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &CSerialPort::onPollTimerTimeout);
}

CSerialPort::~CSerialPort()
{
    close();
}

bool CSerialPort::isConfigValid(const SConfig &config)
{
    return config.parity >= 0 && config.parity <= 2
        && (config.stopBits == OneStopBit || config.stopBits == TwoStopBits);
}

int CSerialPort::open(const QString &portName, const SConfig &config)
{
    if (m_fd >= 0 || !isConfigValid(config))
        return -1;
    m_portName = portName;
    int fd = -1;
    if (openOsSpecific(fd, config) != 0)
        return -1;
    m_fd = fd;
    m_config = config;
    m_disconnected = false;
    m_reconnect = true;
    emit connected();
    m_pollTimer.start(kPollMs);
    return 0;
}

int CSerialPort::close()
{
    m_pollTimer.stop();
    m_reconnect = false;
    releaseDescriptor();
    m_rxBuffer.clear();
    if (!m_disconnected) {
        m_disconnected = true;
        emit disconnected();
    }
    return 0;
}

void CSerialPort::releaseDescriptor()
{
    if (m_fd >= 0)
        closeOsSpecific(m_fd);
    m_fd = -1;
    m_backend.reset();
}

int CSerialPort::setConfig(const SConfig &config)
{
    if (m_fd < 0)
        return -1;
    return setConfigOsSpecific(m_fd, config);
}

int CSerialPort::read(uchar *data, uint maxCount)
{
    const int n = int(qMin<qint64>(maxCount, m_rxBuffer.size()));
    if (n <= 0)
        return 0;
    std::memcpy(data, m_rxBuffer.constData(), size_t(n));
    m_rxBuffer.remove(0, n);
    return n;
}

bool CSerialPort::isUsable() const
{
    return m_fd >= 0 && !m_disconnected;
}

int CSerialPort::write(const uchar *data, uint count)
{
    if (!isUsable())
        return -1;
    return writeOsSpecific(m_fd, data, count);
}

int CSerialPort::clearRxBuffer()
{
    readPoll();
    m_rxBuffer.clear();
    if (m_fd < 0 || !m_backend)
        return -1;
    return m_backend->flush(m_fd, ASerialPortBackend::FlushInput);
}

int CSerialPort::readPoll()
{
    if (m_fd < 0)
        return -1;
    bool vanished = false;
    const int n = readOsSpecific(m_fd, vanished);
    if (vanished) {
        // Reported once; a held descriptor keeps failing until the reconnection.
        const bool wasConnected = !m_disconnected;
        m_disconnected = true;
        m_pollTimer.start(kReconnectMs);
        if (wasConnected)
            emit disconnected();
        return -1;
    }
    if (n > 0) {
        m_rxBuffer.append(m_readChunk.constData(), n);
        emit readyRead();
    }
    m_pollTimer.start(kPollMs);
    return n < 0 ? -1 : 0;
}

int CSerialPort::waitAllTxFinished()
{
    if (m_fd < 0 || !m_backend)
        return -1;
    return m_backend->drain(m_fd);
}

int CSerialPort::bytesAvailable() const
{
    return m_rxBuffer.size();
}

bool CSerialPort::isOpened() const
{
    return m_fd >= 0;
}

void CSerialPort::onPollTimerTimeout()
{
    if (m_disconnected) {
        // A closed port stays closed; only a vanished device is reopened.
        if (m_reconnect)
            tryReconnection();
        return;
    }
    readPoll();
}

int CSerialPort::tryReconnection()
{
    releaseDescriptor();
    int fd = -1;
    if (openOsSpecific(fd, m_config) != 0) {
        m_pollTimer.start(kReconnectMs);
        return -1;
    }
    m_fd = fd;
    m_disconnected = false;
    emit connected();
    m_pollTimer.start(kPollMs);
    return 0;
}

// --- modem lines ---

int CSerialPort::setRts(ERS232ControlLineState state)
{
    return isUsable() ? setRtsOsSpecific(m_fd, state) : -1;
}

int CSerialPort::setDtr(ERS232ControlLineState state)
{
    return isUsable() ? setDtrOsSpecific(m_fd, state) : -1;
}

int CSerialPort::setRtsValue(ERS232LogicValue value)
{
    return setRts(convertLogicValueToFunctionalState(value));
}

int CSerialPort::setDtrValue(ERS232LogicValue value)
{
    return setDtr(convertLogicValueToFunctionalState(value));
}

int CSerialPort::lineStatus(StatusLine line, ERS232ControlLineState &state)
{
    return isUsable() ? statusOsSpecific(m_fd, line, state) : -1;
}

int CSerialPort::lineValue(StatusLine line, ERS232LogicValue &value)
{
    if (!isUsable())
        return -1;
    ERS232ControlLineState state = Off;
    if (statusOsSpecific(m_fd, line, state) != 0) {
        value = Space;
        return -1;
    }
    value = convertFunctionalStateToLogicValue(state);
    return 0;
}

int CSerialPort::ctsStatus(ERS232ControlLineState &state) { return lineStatus(StatusLine::Cts, state); }
int CSerialPort::dsrStatus(ERS232ControlLineState &state) { return lineStatus(StatusLine::Dsr, state); }
int CSerialPort::riStatus(ERS232ControlLineState &state) { return lineStatus(StatusLine::Ri, state); }
int CSerialPort::dcdStatus(ERS232ControlLineState &state) { return lineStatus(StatusLine::Dcd, state); }
int CSerialPort::ctsValue(ERS232LogicValue &value) { return lineValue(StatusLine::Cts, value); }
int CSerialPort::dsrValue(ERS232LogicValue &value) { return lineValue(StatusLine::Dsr, value); }
int CSerialPort::riValue(ERS232LogicValue &value) { return lineValue(StatusLine::Ri, value); }
int CSerialPort::dcdValue(ERS232LogicValue &value) { return lineValue(StatusLine::Dcd, value); }

CSerialPort::ERS232ControlLineState
CSerialPort::convertLogicValueToFunctionalState(ERS232LogicValue value)
{
    return value == Space ? On : Off;
}

CSerialPort::ERS232LogicValue
CSerialPort::convertFunctionalStateToLogicValue(ERS232ControlLineState state)
{
    return state == Off ? Mark : Space;
}

bool CSerialPort::isNonStandardBaudrate(uint rate)
{
    static const uint standard[] = {0,    50,   75,    110,   134,   150,   200,   300,
                                    600,  1200, 1800,  2400,  4800,  7200,  9600,  14400,
                                    19200, 28800, 38400, 57600, 76800, 115200, 230400};
    for (uint s : standard) {
        if (s == rate)
            return false;
    }
    return true;
}

// --- device layer: everything below goes through the backend ---

int CSerialPort::openOsSpecific(int &fd, const SConfig &config)
{
    fd = -1;
    std::shared_ptr<ASerialPortBackend> backend = CSerialBackendRegistry::backendFor(m_portName);
    const int opened = backend->openDevice(m_portName);
    if (opened < 0)
        return -1;
    backend->flush(opened, ASerialPortBackend::FlushBoth);
    m_backend = backend;
    if (setConfigOsSpecific(opened, config) != 0) {
        backend->closeDevice(opened);
        m_backend.reset();
        return -1;
    }
    fd = opened;
    return 0;
}

int CSerialPort::closeOsSpecific(int fd)
{
    return m_backend ? m_backend->closeDevice(fd) : -1;
}

int CSerialPort::setConfigOsSpecific(int fd, const SConfig &config)
{
    if (!m_backend || m_backend->applyConfig(fd, config) != 0)
        return -1;
    // Line results are not evaluated.
    if (config.rts != Handshake)
        m_backend->setModemLines(fd, maskOf(ASerialPortBackend::LineRts), config.rts == On);
    if (config.dtr != Handshake)
        m_backend->setModemLines(fd, maskOf(ASerialPortBackend::LineDtr), config.dtr == On);
    return 0;
}

int CSerialPort::writeOsSpecific(int fd, const uchar *data, uint count)
{
    qint64 total = 0;
    int tryAgain = 0;
    while (total < count) {
        int error = 0;
        const qint64 n = m_backend->writeSome(fd, data + total, uint(count - total), error);
        if (n < 0) {
            if (error != EAGAIN)
                return -1;
            if (++tryAgain > kMaxTryAgain)
                break;
        } else {
            total += n;
            if (total >= count)
                break;
        }
        m_backend->pause(1);
    }
    return int(total);
}

int CSerialPort::readOsSpecific(int fd, bool &vanished)
{
    vanished = false;
    int error = 0;
    const qint64 n = m_backend->readSome(fd, reinterpret_cast<uchar *>(m_readChunk.data()),
                                         uint(m_readChunk.size()), error);
    if (n >= 0)
        return int(n);
    if (error == EAGAIN)
        return 0;
    // USB-serial adapters report an unplug as EIO on Linux.
    if (error == EIO || error == ENXIO || error == ENODEV)
        vanished = true;
    return -1;
}

int CSerialPort::setRtsOsSpecific(int fd, ERS232ControlLineState state)
{
    return m_backend->setModemLines(fd, maskOf(ASerialPortBackend::LineRts), state != Off);
}

int CSerialPort::setDtrOsSpecific(int fd, ERS232ControlLineState state)
{
    return m_backend->setModemLines(fd, maskOf(ASerialPortBackend::LineDtr), state != Off);
}

int CSerialPort::statusOsSpecific(int fd, StatusLine line, ERS232ControlLineState &state)
{
    int mask = 0;
    if (m_backend->modemLines(fd, mask) != 0) {
        state = On;
        return -1;
    }
    int bit = ASerialPortBackend::LineCts;
    switch (line) {
    case StatusLine::Cts: bit = ASerialPortBackend::LineCts; break;
    case StatusLine::Dsr: bit = ASerialPortBackend::LineDsr; break;
    case StatusLine::Ri: bit = ASerialPortBackend::LineRi; break;
    case StatusLine::Dcd: bit = ASerialPortBackend::LineDcd; break;
    }
    state = (mask & bit) ? On : Off;
    return 0;
}

} // namespace quorvel::CoreLib::ComPort

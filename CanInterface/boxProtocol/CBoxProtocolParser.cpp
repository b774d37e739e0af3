// Box protocol: parser of the box's replies, receive ring and bus-load accounting.
#include "CBoxProtocol.h"

#include "ATimer.h"
#include "CClock.h"
#include "IBoxProtocolHost.h"

#include <QStringList>

#include <cstring>

namespace quorvel::Carnit {

struct CBoxProtocol::CanMsgQueue_t
{
    quint32 numMsgs = 0;
    quint32 writeIdx = 0;
    quint32 readIdx = 0;
    CCanMessage ring[RingSize];
};

CBoxProtocol::CBoxProtocol(const CBoxVariant &variant, IBoxProtocolHost &host)
    : m_variant(variant)
    , m_host(host)
{
}

CBoxProtocol::~CBoxProtocol() = default;

void CBoxProtocol::RM_ParseRxMsg()
{
    const quint8 cmd = m_rxMsg.command;
    for (int i = 0; i < m_variant.rowCount; ++i) {
        const CBoxVariant::ParserRow &row = m_variant.rows[i];
        if (cmd >= row.lo && cmd <= row.hi) {
            (this->*row.handler)();
            return;
        }
    }
}

void CBoxProtocol::raise(int error)
{
    m_host.boxInterfaceError(error);
}

void CBoxProtocol::parseCanFrame()
{
    storeCanFrame(int(m_rxMsg.dataLength) - 2);
}

void CBoxProtocol::parseCanTimeFrame()
{
    storeCanFrame(int(m_rxMsg.dataLength) - 6);
}

// A frame of an impossible length is dropped; so is one that finds the ring full (the
// unread frames stay, the overrun counter counts it).
void CBoxProtocol::storeCanFrame(int n)
{
    if (n < 0 || n > 8)
        return;
    bool full = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_canMsgQueueMutex);
        if (!m_canMsgQueue)
            return;
        CanMsgQueue_t &q = *m_canMsgQueue;
        if (q.numMsgs >= quint32(RingSize)) {
            m_ringOverruns.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        CCanMessage &slot = q.ring[q.writeIdx];
        slot.canId = read11BitCanId(m_rxMsg.data);
        slot.length = quint8(n);
        std::memcpy(slot.data, m_rxMsg.data + 2, size_t(n));
        m_spyFrame.canId = slot.canId;
        m_spyFrame.length = slot.length;
        std::memcpy(m_spyFrame.data, slot.data, sizeof slot.data);
        ++q.numMsgs;
        q.writeIdx = (q.writeIdx + 1) % RingSize;
        full = q.numMsgs == quint32(RingSize);
    }
    // Callbacks run without the ring lock: a spy handler may take locks of its own that a
    // reader holds while it waits for the ring.
    if (full)
        raise(m_variant.ringFullError);
    // Only this thread adds to and clears the receive counter: no locked add needed.
    m_rxBits.store(m_rxBits.load(std::memory_order_relaxed) + 8u * quint64(n) + 46u,
                   std::memory_order_relaxed);
    m_host.boxSpy(false, m_spyFrame);
}

void CBoxProtocol::parseEthDeviceIdText()
{
    if (!m_awaitDeviceIdText)
        return;
    m_awaitDeviceIdText = false;
    const int textLength = qMax(0, int(m_rxMsg.dataLength) - 2);
    int end = 0;
    while (end < textLength && m_rxMsg.data[end] != 0)
        ++end;
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(m_rxMsg.data), end);
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() >= 3 && parts.at(0) == QLatin1String("Ostra")
        && parts.at(2).startsWith(QLatin1String("SW"))) {
        QString version = parts.at(2).mid(2);
        int zeros = 0;
        while (zeros < version.size() && version.at(zeros) == QLatin1Char('0'))
            ++zeros;
        m_host.boxFirmwareVersion(version.mid(zeros));
    }
}

void CBoxProtocol::parseUsbDeviceId()
{
    const int d = m_rxMsg.dataLength;
    if (d < 2)
        return;
    const unsigned int id = m_rxMsg.data[d - 2] * 256u + m_rxMsg.data[d - 1];
    m_host.boxInterfaceId(QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')));
}

static QString versionText(const quint8 *data)
{
    return QStringLiteral("%1.%2").arg(data[2]).arg(data[3], 2, 10, QLatin1Char('0'));
}

void CBoxProtocol::parseEthFirmwareVersion()
{
    if (m_rxMsg.dataLength < 4)
        return;
    if (m_rxMsg.data[2] == 2 && m_rxMsg.data[3] == 3) {
        m_awaitDeviceIdText = true;
        RM_CommandNoParam(Rm::DeviceId);
        return;
    }
    m_host.boxFirmwareVersion(versionText(m_rxMsg.data));
}

void CBoxProtocol::parseUsbFirmwareVersion()
{
    if (m_rxMsg.dataLength < 4)
        return;
    m_host.boxFirmwareVersion(versionText(m_rxMsg.data));
}

// Each set bit of the first data byte, lowest first, is one interface error.
void CBoxProtocol::parseErrorStatus()
{
    if (m_rxMsg.dataLength < 1)
        return;
    if (m_variant.gatedErrorReports && m_errorReportBusy)
        return;
    const bool reportingBefore = m_errorReporting;
    m_errorReportBusy = true;
    const quint8 bits = m_rxMsg.data[0];
    for (int bit = 0; bit < 7; ++bit) {
        if (!(bits & (1u << bit)))
            continue;
        if (m_variant.gatedErrorReports && !m_errorReporting)
            continue;
        raise(m_variant.errorBitsBase + bit);
    }
    m_errorReporting = reportingBefore;
    m_errorReportBusy = false;
}

void CBoxProtocol::onInterfaceReset()
{
    if (m_errorReportBusy)
        m_errorReporting = false;
}

void CBoxProtocol::parseMacAddress()
{
    if (m_rxMsg.dataLength < 6)
        return;
    m_host.boxMacAddress(m_rxMsg.data);
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        parts << QStringLiteral("%1").arg(m_rxMsg.data[i], 2, 16, QLatin1Char('0'));
    m_host.boxInterfaceId(parts.join(QLatin1Char(':')));
}

void CBoxProtocol::parseBusload()
{
    if (m_rxMsg.dataLength < 2)
        return;
    // The box counts the frames of one measurement interval (the one sent with 0xA4); a frame
    // takes about 74 bit times, and the interval holds interval [ms] x baud [kbit/s] of them.
    const quint64 count = m_rxMsg.data[0] + 256u * m_rxMsg.data[1];
    const quint64 bitTimes = quint64(m_params.baudKbit) * m_params.measureIntervalMs;
    m_busload.store(bitTimes ? quint32((count * 74u * 100u) / bitTimes) : 0u,
                    std::memory_order_relaxed);
    startBusloadTimer();
}

void CBoxProtocol::parseBusloadInterval()
{
    if (!m_boxMeasuresBusload) {
        m_boxMeasuresBusload = true;
        if (m_busloadTimer)
            m_busloadTimer->stop();
        RM_CommandNoParam(Rm::Busload);
    } else if (!busloadTimerActive()) {
        RM_CommandNoParam(Rm::Busload);
    }
}

void CBoxProtocol::parseUsbChannelId()
{
    if (m_rxMsg.dataLength < 2 || m_rxMsg.data[1] != 0x01)
        raise(8);
}

void CBoxProtocol::parseUsbBaudRate()
{
    const unsigned int rate =
        RM_convertMsgToBaudrate(m_rxMsg.data, m_rxMsg.dataLength, m_params.conType);
    if (rate != m_params.baudKbit && RM_SetCanBaudrate(m_params.baudKbit) != 0)
        raise(4);
}

void CBoxProtocol::parseUsbActivePassive()
{
    if (m_rxMsg.dataLength < 1 || m_rxMsg.data[0] != 0x00)
        raise(5);
}

void CBoxProtocol::parseUsbFeedback()
{
    if (m_rxMsg.dataLength < 1 || m_rxMsg.data[0] != 0x01)
        raise(6);
}

void CBoxProtocol::parseUsbTimestamp()
{
    if (m_rxMsg.dataLength < 1 || m_rxMsg.data[0] != 0x01)
        raise(7);
}

// --- receive ring ---

void CBoxProtocol::createRing()
{
    auto ring = std::make_unique<CanMsgQueue_t>();
    std::lock_guard<std::recursive_mutex> lock(m_canMsgQueueMutex);
    m_canMsgQueue = std::move(ring);
    m_ringOverruns.store(0, std::memory_order_relaxed);
}

void CBoxProtocol::deleteRing()
{
    std::unique_ptr<CanMsgQueue_t> old;
    std::lock_guard<std::recursive_mutex> lock(m_canMsgQueueMutex);
    old = std::move(m_canMsgQueue);
}

bool CBoxProtocol::hasRing() const
{
    std::lock_guard<std::recursive_mutex> lock(m_canMsgQueueMutex);
    return bool(m_canMsgQueue);
}

int CBoxProtocol::read(CCanMessage &message)
{
    std::lock_guard<std::recursive_mutex> lock(m_canMsgQueueMutex);
    if (!m_canMsgQueue || m_canMsgQueue->numMsgs == 0)
        return 4; // receive queue empty
    CanMsgQueue_t &q = *m_canMsgQueue;
    message = q.ring[q.readIdx];
    --q.numMsgs;
    q.readIdx = (q.readIdx + 1) % RingSize;
    return 0;
}

int CBoxProtocol::storedFrames() const
{
    std::lock_guard<std::recursive_mutex> lock(m_canMsgQueueMutex);
    return m_canMsgQueue ? int(m_canMsgQueue->numMsgs) : 0;
}

// --- bus load ---

bool CBoxProtocol::busloadTimerActive() const
{
    return m_busloadTimer && m_busloadTimer->isActive();
}

// A poll time or baud rate of 0 leaves the timer stopped (bus load stays 0).
void CBoxProtocol::startBusloadTimer()
{
    if (!m_busloadTimer)
        return;
    if (m_params.busloadIntervalMs == 0 || m_params.baudKbit == 0)
        return;
    m_busloadTimer->start(int(m_params.busloadIntervalMs));
}

void CBoxProtocol::resetBusloadProcessing()
{
    if (!m_busloadTimer) {
        m_busloadTimer.reset(CClock::newTimer(nullptr));
        m_busloadTimer->setSingleShot(true);
    }
    m_busloadTimer->stop();
    m_busload.store(0, std::memory_order_relaxed);
    m_txBits.store(0, std::memory_order_relaxed);
    m_rxBits.store(0, std::memory_order_relaxed);
    m_boxMeasuresBusload = false;
    if (!m_busloadTimerConnected) {
        QObject::connect(m_busloadTimer.get(), &ATimer::timeout, m_busloadTimer.get(),
                         [this] { onBusloadTimeout(); });
        m_busloadTimerConnected = true;
    }
    startBusloadTimer();
    if (m_variant.boxMeasuredBusload && m_params.sendRequests)
        RM_SetBusloadMeasurementInterval(m_params.measureIntervalMs);
}

void CBoxProtocol::stopBusload()
{
    if (!m_busloadTimer)
        return;
    m_busloadTimer->stop();
    if (m_busloadTimerConnected) {
        QObject::disconnect(m_busloadTimer.get(), &ATimer::timeout, m_busloadTimer.get(), nullptr);
        m_busloadTimerConnected = false;
    }
}

void CBoxProtocol::onBusloadTimeout()
{
    if (m_boxMeasuresBusload) {
        RM_CommandNoParam(Rm::Busload);
        return;
    }
    const quint64 bits = m_txBits.exchange(0, std::memory_order_relaxed)
        + m_rxBits.exchange(0, std::memory_order_relaxed);
    const quint64 divisor = quint64(m_params.busloadIntervalMs) * m_params.baudKbit;
    if (divisor == 0) {
        m_busload.store(0, std::memory_order_relaxed);
        return;
    }
    m_busload.store(quint32((bits * 100u) / divisor), std::memory_order_relaxed);
    startBusloadTimer();
}

} // namespace quorvel::Carnit

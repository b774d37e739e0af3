// Line pacing, garbling and the fault script shared by every simulated device.
#include "SimDevice.h"

#include "SimClock.h"

#include <mutex>

namespace serialsim {

SimDevice::~SimDevice() = default;

bool SimDevice::speedsMatch(int a, int b)
{
    if (a <= 0 || b <= 0)
        return true; // a device at speed 0 takes any speed
    return qAbs(a - b) * 50 <= qMax(a, b);
}

unsigned char SimDevice::garble(unsigned char byte)
{
    return static_cast<unsigned char>((byte ^ 0xA5) + 0x3B);
}

qint64 SimDevice::now() const
{
    return simNowUs();
}

int SimDevice::lineSpeed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return currentSpeed();
}

void SimDevice::hostWrite(const QByteArray &bytes, int hostBaud)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SimEvent event;
    event.kind = SimEvent::HostToDevice;
    event.timeUs = now();
    event.bytes = bytes;
    m_transcript.append(event);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (speedsMatch(hostBaud, currentSpeed())) {
            onByte(byte);
        } else {
            note(QStringLiteral("garbled input at %1 baud").arg(hostBaud));
            onByte(garble(byte));
        }
    }
}

void SimDevice::hostLines(bool rtsAsserted, bool dtrAsserted)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first setting after start always counts: the lines were floating before.
    if (m_linesKnown && rtsAsserted == m_rts && dtrAsserted == m_dtr)
        return;
    m_linesKnown = true;
    m_rts = rtsAsserted;
    m_dtr = dtrAsserted;
    SimEvent event;
    event.kind = SimEvent::Lines;
    event.timeUs = now();
    event.rtsAsserted = rtsAsserted;
    event.dtrAsserted = dtrAsserted;
    m_transcript.append(event);
    onLines(rtsAsserted, dtrAsserted);
}

void SimDevice::onLines(bool, bool)
{
}

bool SimDevice::hostRts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rts;
}

bool SimDevice::hostDtr() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dtr;
}

int SimDevice::statusLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_statusLines;
}

void SimDevice::setStatusLines(int mask)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statusLines = mask;
}

QByteArray SimDevice::takeDue(qint64 nowUs, int hostBaud, int maxCount)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray out;
    while (!m_queue.isEmpty() && m_queue.first().dueUs <= nowUs && out.size() < maxCount) {
        Output &head = m_queue.first();
        const int n = qMin(head.bytes.size(), maxCount - out.size());
        QByteArray part = head.bytes.left(n);
        if (!speedsMatch(hostBaud, head.baud)) {
            for (char &c : part)
                c = char(garble(static_cast<unsigned char>(c)));
        }
        out += part;
        head.bytes.remove(0, n);
        if (head.bytes.isEmpty())
            m_queue.removeFirst();
    }
    return out;
}

qint64 SimDevice::nextDueUs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.isEmpty() ? -1 : m_queue.first().dueUs;
}

void SimDevice::discardDue(qint64 nowUs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_queue.isEmpty() && m_queue.first().dueUs <= nowUs)
        m_queue.removeFirst();
}

bool SimDevice::takeUnplugRequest()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool request = m_unplugRequest;
    m_unplugRequest = false;
    return request;
}

int SimDevice::answerCount(const QString &tag) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tagCounts.value(tag);
}

void SimDevice::addFault(const SimFault &fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.append(fault);
}

SimTranscript SimDevice::transcript() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transcript;
}

void SimDevice::clearTranscript()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transcript.clear();
}

void SimDevice::note(const QString &text)
{
    SimEvent event;
    event.kind = SimEvent::Note;
    event.timeUs = now();
    event.note = text;
    m_transcript.append(event);
}

void SimDevice::dropQueued()
{
    m_queue.clear();
}

bool SimDevice::applyFault(QByteArray &bytes, const QString &tag)
{
    const int count = ++m_tagCounts[tag];
    for (const SimFault &fault : qAsConst(m_faults)) {
        if (fault.tag != tag || (fault.occurrence != 0 && fault.occurrence != count))
            continue;
        note(QStringLiteral("fault %1 on %2 #%3").arg(int(fault.kind)).arg(tag).arg(count));
        switch (fault.kind) {
        case SimFault::Silence:
            return false;
        case SimFault::WrongFirstByte:
            if (!bytes.isEmpty())
                bytes[0] = char(~bytes[0]);
            break;
        case SimFault::WrongEcho:
            if (!bytes.isEmpty())
                bytes[bytes.size() - 1] = char(~bytes[bytes.size() - 1]);
            break;
        case SimFault::MissingEcho:
            bytes.chop(1);
            break;
        case SimFault::ErrorStatus:
            if (!bytes.isEmpty())
                bytes[bytes.size() - 1] = char(fault.value);
            break;
        case SimFault::StopAfter:
            m_stopBudget = fault.value;
            break;
        case SimFault::Unplug:
            m_unplugRequest = true;
            return false;
        }
    }
    return true;
}

void SimDevice::send(const QByteArray &answer, const QString &tag, qint64 delayUs)
{
    QByteArray bytes = answer;
    if (!applyFault(bytes, tag))
        return;
    if (m_stopBudget >= 0) {
        bytes = bytes.left(m_stopBudget);
        m_stopBudget -= bytes.size();
    }
    if (bytes.isEmpty())
        return;
    const int baud = currentSpeed();
    const qint64 byteUs = baud > 0 ? 10'000'000 / baud : 0;
    const qint64 start = qMax(now() + delayUs, m_lastDueUs);
    m_lastDueUs = start + byteUs * bytes.size();
    m_queue.append({bytes, m_lastDueUs, baud});
    SimEvent event;
    event.kind = SimEvent::DeviceToHost;
    event.timeUs = m_lastDueUs;
    event.bytes = bytes;
    event.note = tag;
    m_transcript.append(event);
}

} // namespace serialsim

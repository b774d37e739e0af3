// One device object: reply assembly, value and error reports, write frames.
#include "CObject.h"

#include "CObjectList.h"

#include "CClock.h"

namespace quorvel::RemLib::CanLib::Object {

using Carnit::CCanRxMessage;
using Carnit::CCanTxMessage;

int CObject::CObjectPolling::m_minMSBetweenPolls = 500;

CObject::CObjectPolling::CObjectPolling()
    : m_request(0, Carnit::MsgPriorityNormal, Carnit::MsgReplace)
{ }

namespace {
void registerPollingMode()
{
    static const int id = qRegisterMetaType<CObject::PollingMode>("CObject_PollingMode");
    Q_UNUSED(id)
}
} // namespace

CObject::CObject(quint16 objectNumber, quint16 record, quint32 deviceKey, QObject *parent)
    : CObject(CObjectAddress(deviceKey, objectNumber, record), parent)
{ }

CObject::CObject(quint32 recordPart, quint32 deviceKey, QObject *parent)
    : CObject(CObjectAddress(deviceKey, recordPart), parent)
{ }

CObject::CObject(quint64 key, QObject *parent)
    : CObject(CObjectAddress(key), parent)
{ }

CObject::CObject(const CObjectAddress &address, QObject *parent)
    : QObject(parent)
    , m_address(address)
{
    registerPollingMode();
}

CObject::~CObject() = default;

CObject &CObject::operator=(const CObject &other)
{
    m_address = other.m_address;
    m_lastError = other.m_lastError;
    m_value = other.m_value;
    m_setValue = other.m_setValue;
    m_deviceValue = other.m_deviceValue;
    m_writesInFlight = other.m_writesInFlight;
    m_lastFrameIndex = other.m_lastFrameIndex;
    m_rxCount = other.m_rxCount;
    m_rxFrames = other.m_rxFrames;
    m_lastFrames = other.m_lastFrames;
    m_pendingTx = other.m_pendingTx;
    m_valid = other.m_valid;
    m_timeout = other.m_timeout;
    m_newValuePending = other.m_newValuePending;
    m_errorPending = other.m_errorPending;
    m_forceReport = other.m_forceReport;
    m_writeRefused = other.m_writeRefused;
    m_writeInPieces = other.m_writeInPieces;
    m_piecesRefused = other.m_piecesRefused;
    return *this;
}

bool CObject::operator==(const CObject &other) const
{
    return m_address.m_key == other.m_address.m_key && m_lastError == other.m_lastError &&
        m_value == other.m_value && m_setValue == other.m_setValue &&
        compareMessageValues(m_lastFrames, other.m_lastFrames);
}

namespace {
template<typename A, typename B> bool sameFrames(const QVector<A> &a, const QVector<B> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].length != b[i].length)
            return false;
        for (int k = 0; k < a[i].length && k < 8; ++k) {
            if (a[i].data[k] != b[i].data[k])
                return false;
        }
    }
    return true;
}
} // namespace

bool CObject::compareMessageValues(const QVector<CCanRxMessage> &a, const QVector<CCanRxMessage> &b)
{
    return sameFrames(a, b);
}

bool CObject::compareMessageValues(const QVector<CCanTxMessage> &a, const QVector<CCanTxMessage> &b)
{
    return sameFrames(a, b);
}

bool CObject::compareMessageValues(const QVector<CCanRxMessage> &a, const QVector<CCanTxMessage> &b)
{
    return sameFrames(a, b);
}

int CObject::processRx(const CCanRxMessage &msg)
{
    if (!m_pendingTx.isEmpty())
        return NothingNew;
    m_valid = false;
    const int type = (msg.data[0] >> 4) & 0x7;
    const bool error = msg.data[0] & 0x80;
    int code = 0;
    bool complete = false;
    if (error) {
        static const int codeByte[] = { 3, 4, 4, 6 };
        if (type <= 3)
            code = int(msg.data[codeByte[type]]) << 8 | msg.data[codeByte[type] + 1];
    } else if (type == 0 || type == 2) {
        m_lastError = 0;
        m_rxFrames = { msg };
        complete = true;
    } else if (type == 1 || type == 3) {
        m_lastError = 0;
        const quint8 index = msg.data[type == 1 ? 3 : 5];
        m_lastFrameIndex = index;
        if (m_rxFrames.size() < index + 1)
            m_rxFrames.resize(index + 1);
        m_rxFrames[index] = msg;
        complete = index == 0;
    }
    if (m_polling)
        m_polling->m_lastRx.start();
    if (error)
        return dataReceivedError(code, msg) ? NewError : NothingNew;
    if (!complete)
        return Incomplete;
    return dataReceivedComplete(msg) ? NewValue : NothingNew;
}

bool CObject::dataReceivedError(int code, const CCanRxMessage &)
{
    if (code == m_lastError)
        return false;
    m_lastError = code;
    m_errorPending = true;
    return true;
}

bool CObject::dataReceivedComplete(const CCanRxMessage &)
{
    m_rxCount = m_rxCount == -1 ? 1 : m_rxCount + 1;
    if (m_polling) {
        CObjectPolling &p = *m_polling;
        if (p.m_mode != PollOff) {
            p.m_missedPolls = 0;
            p.m_awaitingReply = false;
            if (!p.m_slow) {
                const qint64 t = p.m_lastScheduled.elapsed();
                const qint64 n = qMax(1, m_rxCount);
                const qint64 sum = n <= 11 ? t + qint64(p.m_avgResponseMs) * (n - 1)
                                           : t + 10LL * p.m_avgResponseMs;
                const qint64 divisor = n <= 11 ? n : 11;
                // Rounded to the nearest integer, halves up.
                p.m_avgResponseMs = int((2 * sum + divisor) / (2 * divisor));
            }
            p.m_slow = false;
        }
        if (p.m_ignoreReplies != 0) {
            if (m_rxCount == 1)
                m_rxCount = 0;
            if (--p.m_ignoreReplies == 0)
                m_lastFrames.clear();
            m_valid = true;
            return false;
        }
    }
    bool result = false;
    if (!compareMessageValues(m_rxFrames, m_lastFrames) || m_rxCount == 1 || m_forceReport) {
        m_lastFrames = m_rxFrames;
        m_newValuePending = true;
        result = true;
    }
    m_valid = true;
    if (m_polling && m_polling->m_mode == PollOnce) {
        announcePolling(PollOff);
        m_polling.reset();
    }
    return result;
}

void CObject::endPolling(PollingMode announced)
{
    announcePolling(announced);
    m_polling.reset();
}

int CObject::activatePolling(const CCanTxMessage *request, PollingMode mode, ushort divider)
{
    if (mode != PollOnce && mode != PollCyclic) {
        if (m_polling && m_polling->m_mode != PollOff)
            endPolling(mode);
        return 0;
    }
    if (!request)
        return 2;
    if (mode == PollCyclic && m_polling && m_polling->m_mode == PollCyclic)
        return 1;
    if (!m_polling)
        m_polling = std::make_unique<CObjectPolling>();
    if (mode == PollOnce && m_polling->m_mode == PollCyclic)
        return 0;
    announcePolling(mode);
    m_polling->m_request = *request;
    m_polling->m_divider = divider;
    m_polling->m_mode = mode;
    return 0;
}

qint64 CObject::pollDueMs() const
{
    if (!m_polling || m_polling->m_mode == PollOff || !m_pendingTx.isEmpty())
        return kNeverDue;
    const CObjectPolling &p = *m_polling;
    const qint64 gap = CObjectPolling::m_minMSBetweenPolls;
    qint64 due = std::numeric_limits<qint64>::min();
    for (const Carnit::CClockTime *mark : { &p.m_lastScheduled, &m_lastWriteSent, &p.m_lastRx }) {
        if (mark->isValid())
            due = qMax(due, mark->startMs() + gap);
    }
    // The divider's turns pass once the interval is over, counted from the request's going.
    if (p.m_skipCountdown > 0) {
        const qint64 from = p.m_lastSent.isValid() ? qMax(due, p.m_lastSent.startMs()) : due;
        if (from != std::numeric_limits<qint64>::min())
            due = from + qint64(p.m_skipCountdown) * kPollTurnMs;
    }
    return due;
}

bool CObject::checkPoll()
{
    const qint64 due = pollDueMs();
    if (due == kNeverDue || Carnit::CClock::now() < due)
        return false;
    CObjectPolling &p = *m_polling;
    p.m_skipCountdown = 0;
    if (p.m_awaitingReply && p.m_missedPolls < 0xFFFF)
        ++p.m_missedPolls;
    if (p.m_missedPolls >= 5 && p.m_lastSent.elapsed() >= 5000)
        p.m_slow = true;
    return true;
}

void CObject::polled()
{
    if (!m_polling)
        return;
    m_polling->m_lastScheduled.start();
    m_polling->m_awaitingReply = true;
}

const CCanTxMessage &CObject::readMessage() const
{
    static const CCanTxMessage empty(0, Carnit::MsgPriorityNormal, Carnit::MsgReplace);
    return m_polling && m_polling->m_mode != PollOff ? m_polling->m_request : empty;
}

void CObject::setOnline(bool online)
{
    if (!m_polling || m_polling->m_online == online)
        return;
    m_pendingTx.clear();
    m_polling->m_ignoreReplies = 0;
    if (online)
        m_lastFrames.clear();
    m_polling->m_online = online;
}

void CObject::setTimeout(bool state)
{
    if (state == m_timeout)
        return;
    m_timeout = state;
    emit timeout(m_address.m_key, state);
    if (m_list)
        m_list->objectTimedOut(m_address.m_key, state);
}

void CObject::forgetDeviceValue()
{
    m_deviceValue = QVariant();
    m_writesInFlight.clear();
    m_piecesRefused = false;
}

void CObject::announcePolling(PollingMode mode)
{
    emit activatingPolling(m_address.m_key, mode);
    if (m_list)
        m_list->objectActivatingPolling(m_address.m_key, mode);
}

void CObject::onMessageSent(qulonglong messageKey, uchar adminByte)
{
    const int kind = adminByte & 0x0F;
    if (kind == 2) {
        m_lastWriteSent.start();
    } else if (kind == 1 && m_polling && m_polling->m_mode != PollOff) {
        m_polling->m_skipCountdown = m_polling->m_divider;
        m_polling->m_lastSent.start();
        if (m_polling->m_missedPolls != 0xFFFF)
            ++m_polling->m_missedPolls;
    }
    for (int i = 0; i < m_pendingTx.size(); ++i) {
        if (m_pendingTx[i].messageKey == messageKey) {
            m_pendingTx.remove(i);
            // The write's last frame has gone: its answer is due.
            if (kind == 2 && m_pendingTx.isEmpty()) {
                if (m_writesInFlight.size() >= kWritesInFlightKept)
                    m_writesInFlight.removeFirst();
                m_writesInFlight.append(m_setValue);
            }
            break;
        }
    }
}

} // namespace quorvel::RemLib::CanLib::Object

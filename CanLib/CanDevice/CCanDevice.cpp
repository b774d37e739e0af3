// A CAN device: idents, time-outs and state flags of the scans.
#include "CCanDevice.h"

#include "CTimeOfDay.h"

namespace quorvel::RemLib::CanLib::CanDevice {

qint16 CCanDevice::m_raiseTimeout = 2;

CCanDevice::CCanDevice(const CCanDeviceAddress &address, const CCanDeviceIdent &ident)
    : m_ident(ident)
    , m_hasIdent(true)
    , m_address(address)
{ }

CCanDevice::CCanDevice(const CCanDeviceAddress &address, const CanStream::CCanStreamIdent &ident)
    : m_streamIdent(ident)
    , m_hasStreamIdent(true)
    , m_address(address)
{ }

CCanDevice::~CCanDevice() = default;

void CCanDevice::changeState(quint32 newState)
{
    const quint32 old = m_state;
    m_state = newState;
    retally();
    if (old != newState && m_communication > 0)
        emit stateChanged(m_deviceId, int(old), int(newState));
}

void CCanDevice::setRemIdTally(CoreLib::Tools::CRemIdTally *tally)
{
    m_remIdTally.set(tally, CoreLib::Tools::CRemIdTally::NoRemId);
    retally();
}

void CCanDevice::retally()
{
    const bool counts = m_deviceId != 0 && !(m_state & StateTimeout)
        && (m_source == SourceScanned || m_source == SourceConnected);
    m_remIdTally.update(counts ? int(m_address.key() & 0xFFFF)
                               : CoreLib::Tools::CRemIdTally::NoRemId);
}

void CCanDevice::preScan(IdentType type)
{
    m_streamIdentChanges = 0;
    if (type == IdentNormal) {
        m_modelChanges = 0;
        m_versionChanges = 0;
    }
    qint16 &credit = type == IdentNormal ? m_timeoutCredit : m_streamTimeoutCredit;
    bool &raised = type == IdentNormal ? m_timeoutRaised : m_streamTimeoutRaised;
    if (credit == 0) {
        raised = false;
        return;
    }
    if (credit-- != 1)
        return;
    if (m_state & StateTimeout)
        return;
    raised = true;
    changeState(m_state | StateTimeout);
}

void CCanDevice::postScan(IdentType type)
{
    quint32 state = m_state;
    const auto setFlag = [&state](quint32 flag, bool on) {
        state = on ? (state | flag) : (state & ~flag);
    };
    setFlag(StateAddressConflict, m_streamIdentChanges > 0);
    if (type == IdentNormal) {
        setFlag(StateModelConflict, m_modelChanges > 0);
        setFlag(StateVersionConflict, m_versionChanges > 0);
    }
    changeState(state);
}

int CCanDevice::scanned(const CCanDeviceIdent &ident)
{
    const bool wasTimedOut = m_state & StateTimeout;
    if (!m_hasIdent) {
        m_ident = ident;
        // Counted once, below.
        m_hasIdent = true;
    } else if (m_source <= SourceKnown) {
        m_ident.m_info = ident.m_info;
        m_ident.m_random1 = ident.m_random1;
        m_ident.m_random2 = ident.m_random2;
    }
    if (m_ident.m_guid != ident.m_guid) {
        const bool sameModel = m_ident.guid().modelCode() == ident.guid().modelCode();
        if (!sameModel)
            ++m_modelChanges;
        if (m_ident.guid().version() != ident.guid().version()) {
            ++m_versionChanges;
            if (sameModel)
                m_ident.m_guid = ident.m_guid;
        }
    }
    incrementIdentScannedCount(IdentNormal);
    m_timeoutCredit = m_raiseTimeout;
    m_lastReceiveMs = CTimeOfDay::nowMs();
    changeState(m_state & ~StateTimeout);
    return wasTimedOut ? 5 : 0;
}

int CCanDevice::scanned(const CanStream::CCanStreamIdent &ident)
{
    const quint32 old = m_state;
    int result = 0;
    if (!m_hasStreamIdent) {
        m_streamIdent = ident;
        m_hasStreamIdent = true;
        incrementIdentScannedCount(IdentStream);
        result = 1;
    } else if (m_streamIdent != ident) {
        ++m_streamIdentChanges;
        result = 2;
    } else {
        result = (old & StateTimeout) ? 5 : 0;
        m_state &= ~StateTimeout;
        incrementIdentScannedCount(IdentStream);
    }
    m_streamTimeoutCredit = m_raiseTimeout;
    m_lastReceiveMs = CTimeOfDay::nowMs();
    const quint32 now = m_state;
    m_state = old;
    changeState(now);
    return result;
}

void CCanDevice::clearState()
{
    const quint32 old = m_state;
    m_state = 0;
    retally();
    if (old != 0)
        emit stateChanged(m_deviceId, int(old), 0);
}

void CCanDevice::raiseTimeout(IdentTypes types)
{
    if (types & IdentNormal)
        m_timeoutCredit = m_raiseTimeout;
    if (types & IdentStream)
        m_streamTimeoutCredit = m_raiseTimeout;
}

void CCanDevice::resetScanCount(IdentType type)
{
    if (type == IdentNormal)
        m_identCount = 0;
    else
        m_streamIdentCount = 0;
}

void CCanDevice::incrementIdentScannedCount(IdentType type)
{
    if (type == IdentNormal)
        m_identCount = m_identCount == -1 ? 1 : m_identCount + 1;
    else
        ++m_streamIdentCount;
}

int CCanDevice::identCount(IdentType type) const
{
    return type == IdentNormal ? m_identCount : int(m_streamIdentCount);
}

void CCanDevice::setTimeout(bool on)
{
    changeState(on ? (m_state | StateTimeout) : (m_state & ~StateTimeout));
}

bool CCanDevice::startStreaming(quint32 uid)
{
    if (m_streaming)
        return false;
    m_streaming = std::make_unique<CanStream::CCanStreamDevice>();
    m_streaming->m_streamUid = uid;
    return true;
}

void CCanDevice::rxMessage(const Carnit::CCanRxMessage &msg)
{
    if (!msg.rxTime.isValid())
        return;
    const int ms = msg.rxTime.msecsSinceStartOfDay();
    if (ms > m_lastReceiveMs)
        m_lastReceiveMs = ms;
}

} // namespace quorvel::RemLib::CanLib::CanDevice

// Interface wrapper: construction, opening and closing, names, channels and parameters.
#include "CCanInterfaceEx.h"

#include "ATimer.h"
#include "CCanInterfaceExUserData.h"
#include "CClock.h"

#include "dataTypes/CInvalidArgException.h"

namespace quorvel::Carnit {

int CCanInterfaceEx::m_IfcChannelMetaId = 0;

namespace {
constexpr int kAutoPacingMs = 1000;
} // namespace

CCanInterfaceEx::CCanInterfaceEx(CCanInterface *interface, QObject *parent)
    : QObject(parent)
{
    if (!interface)
        throw new CoreLib::CInvalidArgException(
            QStringLiteral("CCanInterfaceEx: no interface object"), 0, true, QString());
    m_interface.reset(interface->copy());
    init();
}

CCanInterfaceEx::CCanInterfaceEx(const CCanInterfaceEx &other)
    : QObject(other.parent())
    , m_channel(other.m_channel)
    , m_openCount(other.m_openCount)
    , m_readOnly(other.m_readOnly)
    , m_masterPollingActive(other.m_masterPollingActive)
    , m_framesHandler(other.m_framesHandler)
{
    m_interface.reset(other.m_interface->copy());
    init();
}

void CCanInterfaceEx::init()
{
    static const int metaId = qRegisterMetaType<IfcChannel>("IfcChannel");
    m_IfcChannelMetaId = metaId;
    m_windowStart.start();
    m_announcesFrames = m_interface->metaObject()->indexOfSignal("framesReceived()") >= 0;
    m_queues.emplace(quint16(0), std::make_unique<CCanTxQueueCanId>(quint16(0)));
    m_autoTimer = CClock::newTimer(this);
    connect(m_autoTimer, &ATimer::timeout, this, &CCanInterfaceEx::onTxAuto);
}

CCanInterfaceEx::~CCanInterfaceEx()
{
    if (m_openCount != 0 && m_interface && m_interface->isOpened())
        m_interface->close();
}

int CCanInterfaceEx::open()
{
    emit opening(m_openCount + 1);
    if (m_openCount == 0) {
        connect(m_interface.get(), SIGNAL(interfaceError(int)), this,
                SLOT(onInterfaceError(int)), Qt::UniqueConnection);
        // On the interface's own thread, at once: the reader it wakes may be waiting.
        if (announcesFrames())
            connect(m_interface.get(), SIGNAL(framesReceived()), this, SLOT(onFramesReceived()),
                    Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
        const int result = m_interface->open();
        if (result != 0)
            return result;
        m_closing = false;
        m_framesSent = 0;
        m_framesReceived = 0;
        if (m_params.txMode == CCanInterfaceParams::TxAuto && !m_autoTimer->isActive())
            startTxAutoTimer();
    }
    ++m_openCount;
    emit opened(m_openCount);
    return 0;
}

bool CCanInterfaceEx::close(CloseMode mode)
{
    if (m_openCount == 0)
        return false;
    if (mode == CloseForced)
        m_openCount = 1;
    if (m_openCount == 1)
        m_closing = true;
    const quint32 instance = m_openCount;
    emit closing(instance);
    if (--m_openCount == 0) {
        stopTxAutoTimer();
        txClear(nullptr);
        m_interface->close();
        disconnect(m_interface.get(), SIGNAL(interfaceError(int)), this,
                   SLOT(onInterfaceError(int)));
        if (announcesFrames())
            disconnect(m_interface.get(), SIGNAL(framesReceived()), this,
                       SLOT(onFramesReceived()));
    }
    emit closed(instance);
    m_closing = false;
    return true;
}

void CCanInterfaceEx::setFramesHandler(std::function<void()> handler)
{
    m_framesHandler = std::move(handler);
}

void CCanInterfaceEx::onFramesReceived()
{
    if (m_framesHandler)
        m_framesHandler();
}

bool CCanInterfaceEx::reset()
{
    if (m_openCount == 0 || m_interface->reset(CCanInterface::NoComConnectionReport) != 0)
        return false;
    m_windowCount = 0;
    m_framesSent = 0;
    m_framesReceived = 0;
    m_windowStart.start();
    return true;
}

bool CCanInterfaceEx::busload(int &percent) const
{
    if (m_openCount == 0)
        return false;
    return m_interface->busload(percent) == 0;
}

bool CCanInterfaceEx::setChannel(IfcChannel channel)
{
    if (channel == IfcChannelAll || m_openCount != 0)
        return false;
    const IfcChannel old = m_channel;
    m_channel = channel;
    emit channelChanged(old, channel);
    return true;
}

QString CCanInterfaceEx::name() const
{
    return m_interface->commonInfo().uniqueName();
}

bool CCanInterfaceEx::setName(const QString &name)
{
    const QString old = m_interface->commonInfo().uniqueName();
    if (old == name)
        return true;
    if (m_openCount != 0)
        return false;
    CCommonInfo info = m_interface->commonInfo();
    info.setUniqueName(name);
    if (m_interface->setCommonInfo(info) != 0)
        return false;
    emit nameChanged(old, name);
    return true;
}

bool CCanInterfaceEx::setParams(const CCanInterfaceParams &params)
{
    if (params.baudRate != m_params.baudRate)
        return false;
    if (params.masterId == m_params.masterId && params.txMode == m_params.txMode
        && (params.txMode != CCanInterfaceParams::TxFixed
            || (params.maxFramesPerWindow == m_params.maxFramesPerWindow
                && params.windowMs == m_params.windowMs)))
        return true;
    if (params.masterId != m_params.masterId && !m_params.setMasterId(params.masterId))
        return false;
    m_params.setTxMode(params.txMode, int(params.maxFramesPerWindow), int(params.windowMs));
    if (m_params.txMode == CCanInterfaceParams::TxAuto)
        startTxAutoTimer();
    else
        stopTxAutoTimer();
    return true;
}

void CCanInterfaceEx::restartAutoPacing()
{
    m_receivedSinceAdjust = 0;
    m_sentSinceAdjust = 0;
    m_adjustStart.start();
}

void CCanInterfaceEx::startTxAutoTimer()
{
    restartAutoPacing();
    m_autoTimer->start(kAutoPacingMs);
}

void CCanInterfaceEx::stopTxAutoTimer()
{
    m_autoTimer->stop();
}

void CCanInterfaceEx::onTxAuto()
{
    if (m_openCount == 0)
        return;
    const quint32 received = m_receivedSinceAdjust;
    const quint32 sent = m_sentSinceAdjust;
    const quint64 total = quint64(received) + sent;
    const qint64 elapsed = m_adjustStart.elapsed();
    const double ratio = (received == 0 || sent == 0) ? 1.0 : double(received) / double(sent);
    restartAutoPacing();

    const quint64 rate = elapsed > 0 ? total * 1000 / quint64(elapsed) : 700;
    const quint64 low = ratio > 3.0 ? 300 : 700;
    const quint64 high = ratio > 3.0 ? 400 : 800;
    quint32 &frames = m_params.maxFramesPerWindow;
    if (rate < low && frames + 1 <= 14)
        ++frames;
    else if (rate > high && frames > 1)
        --frames;
}

void CCanInterfaceEx::resetMessageCount(bool sent, bool received)
{
    if (sent)
        m_framesSent = 0;
    if (received)
        m_framesReceived = 0;
}

void CCanInterfaceEx::setUserData(CCanInterfaceExUserData *userData)
{
    if (userData != m_userData.get()) {
        m_userData.reset(userData);
    }
}

int CCanInterfaceEx::configDialog(QWidget *parent, Qt::WindowFlags flags)
{
    return m_interface->configDialog(parent, flags);
}

void CCanInterfaceEx::onInterfaceError(int error)
{
    emit interfaceError(m_channel, error, m_interface->interfaceErrorToString(error));
}

} // namespace quorvel::Carnit

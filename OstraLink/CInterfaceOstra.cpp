// Ethernet box interface: construction, open and close, frames, settings and dialog.
#include "CInterfaceOstra.h"

#include "ATimer.h"
#include "CClock.h"
#include "CConfigDialogOstra.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace quorvel::Carnit {

void CInterfaceOstra::SocketDeleter::operator()(QAbstractSocket *socket) const
{
    socket->deleteLater();
}

CInterfaceOstra::CInterfaceOstra()
    : m_connectSvTimer(CClock::newTimer(nullptr))
    , m_settleTimer(std::make_unique<QTimer>())
    , m_protocol(CBoxVariant::ethernet(), *this)
{
    m_connectSvTimer->setSingleShot(true);
    // Real time, as the socket's own: the box settles in wall-clock time.
    m_settleTimer->setSingleShot(true);
    m_settleTimer->setTimerType(Qt::PreciseTimer);
    m_settleTimer->setInterval(SettleMs);
    connect(m_settleTimer.get(), &QTimer::timeout, this, &CInterfaceOstra::onBoxSettled);
    m_commonInfo.setPluginName(QStringLiteral("InterfaceOstraPlugin"));
    m_commonInfo.setDescription(
        QCoreApplication::translate("quorvel::Carnit::CInterfaceOstra", "Ostra Ethernet Interface"));
    m_commonInfo.setScanable(true);
    m_commonInfo.setPort(m_configParam.buildPortId());
    m_commonInfo.setType(type());
    connect(this, &CInterfaceOstra::queuedInterfaceError, this,
            &CInterfaceOstra::onQueuedInterfaceError, Qt::QueuedConnection);
    refreshProtocolParams();
}

CInterfaceOstra::~CInterfaceOstra()
{
    closeCommunication();
    disconnect(this, nullptr, nullptr, nullptr);
}

CCanInterface *CInterfaceOstra::copy()
{
    auto *other = new CInterfaceOstra;
    other->setCommonInfo(m_commonInfo);
    other->setSpyHandler(m_spyHandler);
    other->setConfigParam(m_configParam);
    return other;
}

void CInterfaceOstra::setConfigParam(const CConfigParamOstra &param)
{
    m_configParam = param;
    refreshProtocolParams();
}

void CInterfaceOstra::refreshProtocolParams()
{
    CBoxProtocol::Params p;
    p.baudKbit = m_configParam.canBaudrate();
    p.busloadIntervalMs = m_configParam.busloadPollTime();
    p.measureIntervalMs = m_configParam.busloadMeasureInterval();
    m_boxBroadcast = boxIsBroadcast();
    p.sendRequests = !(m_configParam.protocol() == CCommonInfo::UDP && m_boxBroadcast);
    m_protocol.setParams(p);
}

bool CInterfaceOstra::isTcp() const
{
    return m_socket && m_socket->socketType() == QAbstractSocket::TcpSocket;
}

int CInterfaceOstra::open()
{
    if (m_socket)
        return AlreadyOpened;
    refreshProtocolParams();
    m_protocol.InitRxRmDeframer();
    m_protocol.clearReplyState();
    m_protocol.createRing();
    trace("open %s", qPrintable(m_configParam.buildPortId()));
    const int rc = m_configParam.protocol() == CCommonInfo::TCP ? openTcp()
        : m_configParam.protocol() == CCommonInfo::UDP          ? openUdp()
                                                                 : UnknownProtocol;
    if (rc != OK) {
        closeCommunication();
        return rc;
    }
    const unsigned int rate = m_configParam.canBaudrate();
    if (m_protocol.RM_SetCanBaudrate(rate) != 0)
        qWarning("Setting baudrate to %d failed.", int(rate));
    return OK;
}

int CInterfaceOstra::close()
{
    closeCommunication();
    return OK;
}

void CInterfaceOstra::closeCommunication()
{
    m_protocol.stopBusload();
    m_connectSvTimer->stop();
    m_settleTimer->stop();
    disconnect(m_connectSvTimer.get(), nullptr, this, nullptr);
    if (m_socket) {
        disconnect(m_socket.get(), nullptr, this, nullptr);
        m_socket->abort();
        m_socket->close();
        m_socket.reset();
    }
    m_protocol.deleteRing();
}

int CInterfaceOstra::reset(ESendIfcErrorNoComConnection sendIfcError)
{
    if (!m_socket)
        return NotOpened;
    m_protocol.InitRxRmDeframer();
    m_protocol.onInterfaceReset();
    if (sendIfcError == NoComConnectionReport && isTcp()
        && m_socket->state() != QAbstractSocket::ConnectedState) {
        emit queuedInterfaceError(4);
        return NoTcpConnection;
    }
    refreshProtocolParams();
    m_protocol.initEthernet(RmInitResetCAN);
    return OK;
}

// The ring exists exactly while the interface is open, so no socket means "not opened".
int CInterfaceOstra::read(CCanMessage &message)
{
    if (!m_protocol.hasRing())
        return NotOpened;
    return m_protocol.read(message);
}

int CInterfaceOstra::write(const CCanMessage &message)
{
    if (!m_socket)
        return NotOpened;
    return m_protocol.sendCanFrame(message);
}

int CInterfaceOstra::busload(int &percent)
{
    if (!m_socket)
        return NotOpened;
    percent = int(m_protocol.busload());
    return OK;
}

void CInterfaceOstra::onBusloadPollTimeout()
{
    if (m_socket)
        m_protocol.onBusloadTimeout();
}

bool CInterfaceOstra::setBaudrateSetting(unsigned int kbitPerSecond)
{
    if (m_socket)
        return false;
    switch (kbitPerSecond) {
    case 50: case 100: case 125: case 250: case 500: case 1000:
        m_configParam.setCanBaudrate(kbitPerSecond);
        refreshProtocolParams();
        return true;
    default:
        qWarning("Unsupportd baudrate: %d kbaud", int(kbitPerSecond));
        return false;
    }
}

int CInterfaceOstra::loadSettings(const QString &group)
{
    CCommonInfo info = m_commonInfo;
    const int rc = m_configParam.loadSettings(canInterfacesGroup(group), info);
    if (rc == OK) {
        m_commonInfo = info;
        refreshProtocolParams();
    }
    return rc;
}

int CInterfaceOstra::saveSettings(const QString &group)
{
    return m_configParam.saveSettings(canInterfacesGroup(group), m_commonInfo);
}

int CInterfaceOstra::configDialog(QWidget *parent, Qt::WindowFlags flags)
{
    if (m_socket)
        return ConfigChangeWhileOpen;
    CConfigDialogOstra dialog(m_configParam, parent, flags);
    if (dialog.exec() == QDialog::Accepted) {
        m_configParam = dialog.configParam();
        m_commonInfo.setPort(m_configParam.buildPortId());
        refreshProtocolParams();
    }
    return OK;
}

int CInterfaceOstra::setCommonInfo(const CCommonInfo &info)
{
    const int rc = CCanInterface::setCommonInfo(info);
    if (rc != OK)
        return rc;
    QString address;
    QString port;
    if (m_commonInfo.isIpPort() && m_commonInfo.ipAddress(address, port)) {
        m_configParam.setIpAddress(QHostAddress(address));
        bool ok = false;
        const uint value = port.toUInt(&ok, 10);
        if (ok && value <= 0xFFFF)
            m_configParam.setPort(quint16(value));
        else
            qWarning("%s: convert IP port string to uint failed.", "setCommonInfo");
        refreshProtocolParams();
    }
    return OK;
}

// --- IBoxProtocolHost ---

void CInterfaceOstra::boxMacAddress(const quint8 *mac)
{
    m_configParam.setMacAddress(mac);
}

void CInterfaceOstra::boxInterfaceId(const QString &id)
{
    m_commonInfo.setInterfaceId(id);
}

void CInterfaceOstra::boxFirmwareVersion(const QString &version)
{
    m_commonInfo.setFirmwareVersion(version);
}

void CInterfaceOstra::boxInterfaceError(int error)
{
    trace("interface error %d", error);
    emit queuedInterfaceError(error);
}

void CInterfaceOstra::boxSpy(bool transmitted, const CCanMessage &message)
{
    spy(transmitted, message);
}

void CInterfaceOstra::onQueuedInterfaceError(int error)
{
    emit interfaceError(error);
}

} // namespace quorvel::Carnit

// USB box interface: construction, open and close, frames, connection events, settings.
#include "CInterfaceNesko.h"

#include "CConfigDialogNesko.h"
#include "CNeskoComPortDevice.h"

#include <QCoreApplication>
#include <QDebug>

namespace quorvel::Carnit {

void CInterfaceNesko::ComPortDeleter::operator()(CNeskoComPortDevice *device) const
{
    QObject::disconnect(device, nullptr, nullptr, nullptr);
    if (device->close() == 0 || device->isFinished()) {
        device->deleteLater();
        return;
    }
    // Still in a pass: destroying a running QThread aborts, so wait for its end.
    QObject::connect(device, &QThread::finished, device, &QObject::deleteLater);
    if (device->isFinished())
        device->deleteLater();
}

CInterfaceNesko::CInterfaceNesko()
    : m_protocol(CBoxVariant::usb(), *this)
{
    m_commonInfo.setPluginName(QStringLiteral("InterfaceNeskoPlugin"));
    m_commonInfo.setDescription(
        QCoreApplication::translate("quorvel::Carnit::CInterfaceNesko", "Nesko USB Interface"));
    m_commonInfo.setScanable(true);
    m_commonInfo.setPort(m_configParam.buildPortId());
    m_commonInfo.setType(type());
    connect(this, &CInterfaceNesko::queuedInterfaceError, this,
            &CInterfaceNesko::onQueuedInterfaceError, Qt::QueuedConnection);
    refreshProtocolParams();
}

CInterfaceNesko::~CInterfaceNesko()
{
    closeCommunication();
    disconnect(this, nullptr, nullptr, nullptr);
}

CCanInterface *CInterfaceNesko::copy()
{
    auto *other = new CInterfaceNesko;
    other->setCommonInfo(m_commonInfo);
    other->setSpyHandler(m_spyHandler);
    other->setConfigParam(m_configParam);
    return other;
}

void CInterfaceNesko::setConfigParam(const CConfigParamNesko &param)
{
    m_configParam = param;
    refreshProtocolParams();
}

void CInterfaceNesko::refreshProtocolParams()
{
    CBoxProtocol::Params p;
    p.baudKbit = m_configParam.canBaudrate();
    p.busloadIntervalMs = m_configParam.busloadCalcTime();
    p.conType = m_configParam.ifConType();
    m_protocol.setParams(p);
}

bool CInterfaceNesko::isConnected() const
{
    return m_commonInfo.connectionState() == CCommonInfo::Connected;
}

int CInterfaceNesko::open()
{
    return openCommunication();
}

int CInterfaceNesko::openCommunication()
{
    if (m_comPortDevice)
        return AlreadyOpened;
    refreshProtocolParams();
    m_protocol.InitRxRmDeframer();
    m_protocol.clearReplyState();
    m_protocol.setErrorReporting(true);
    m_protocol.createRing();
    const int rc = createAndOpenComPortDevice();
    if (rc != OK) {
        m_protocol.deleteRing();
        return rc;
    }
    m_commonInfo.setConnectionState(CCommonInfo::Connected);
    return OK;
}

int CInterfaceNesko::createAndOpenComPortDevice()
{
    m_comPortDevice.reset(new CNeskoComPortDevice);
    CNeskoComPortDevice *device = m_comPortDevice.get();
    connect(device, &CNeskoComPortDevice::connected, this, &CInterfaceNesko::onConnected);
    connect(device, &CNeskoComPortDevice::disconnected, this, &CInterfaceNesko::onDisconnected);
    connect(device, &CNeskoComPortDevice::readyRead, this, &CInterfaceNesko::onReadyRead);
    logit("open %s", qPrintable(m_configParam.portName()));
    if (device->open(m_configParam.portName()) != 0) {
        closeAndDeleteComPortDevice();
        return ComPortOpenFailed;
    }
    device->clearRxBuffer();
    const unsigned int rate = m_configParam.canBaudrate();
    if (m_protocol.RM_SetCanBaudrate(rate) != 0)
        qWarning("Setting baudrate to %d failed.", int(rate));
    return OK;
}

int CInterfaceNesko::close()
{
    closeCommunication();
    return OK;
}

void CInterfaceNesko::closeCommunication()
{
    if (m_comPortDevice && isConnected())
        m_protocol.RM_SetChannelId(false);
    m_protocol.stopBusload();
    if (m_comPortDevice)
        closeAndDeleteComPortDevice();
    m_protocol.deleteRing();
}

void CInterfaceNesko::closeAndDeleteComPortDevice()
{
    disconnect(m_comPortDevice.get(), nullptr, this, nullptr);
    m_comPortDevice.reset(); // closes, deleted later (after its end)
}

int CInterfaceNesko::reset(ESendIfcErrorNoComConnection sendIfcError)
{
    if (!m_comPortDevice)
        return NotOpened;
    m_protocol.InitRxRmDeframer();
    if (isConnected()) {
        refreshProtocolParams();
        m_protocol.initUsb();
        m_comPortDevice->clearRxBuffer();
        m_protocol.onInterfaceReset();
        return OK;
    }
    if (sendIfcError == NoComConnectionReport)
        emit queuedInterfaceError(9);
    return NotConnected;
}

int CInterfaceNesko::read(CCanMessage &message)
{
    if (!m_protocol.hasRing())
        return NotOpened;
    if (!isConnected())
        return NotConnected;
    return m_protocol.read(message);
}

int CInterfaceNesko::write(const CCanMessage &message)
{
    if (!m_comPortDevice)
        return NotOpened;
    if (!isConnected())
        return NotConnected;
    return m_protocol.sendCanFrame(message);
}

int CInterfaceNesko::busload(int &percent)
{
    if (!m_comPortDevice)
        return NotOpened;
    if (!isConnected())
        return NotConnected;
    percent = int(m_protocol.busload());
    return OK;
}

void CInterfaceNesko::onBusloadCalcTimeout()
{
    if (m_comPortDevice)
        m_protocol.onBusloadTimeout();
}

void CInterfaceNesko::onConnected()
{
    logit("connected");
    refreshProtocolParams();
    m_protocol.initUsb();
    m_commonInfo.setConnectionState(CCommonInfo::Connected);
}

void CInterfaceNesko::onDisconnected()
{
    logit("disconnected");
    m_commonInfo.setConnectionState(CCommonInfo::Disconnected);
    emit queuedInterfaceError(0);
}

void CInterfaceNesko::onReadyRead()
{
    if (!m_comPortDevice || m_comPortDevice->bytesAvailable() <= 0)
        return;
    QByteArray bytes;
    m_comPortDevice->read(bytes);
    m_protocol.rxRmDeframer(reinterpret_cast<const quint8 *>(bytes.constData()), bytes.size());
    if (m_protocol.storedFrames() > 0)
        emit framesReceived();
}

bool CInterfaceNesko::setBaudrateSetting(unsigned int kbitPerSecond)
{
    if (m_comPortDevice)
        return false;
    for (unsigned int rate : CConfigParamNesko::supportedBaudrate) {
        if (rate == kbitPerSecond) {
            m_configParam.setCanBaudrate(kbitPerSecond);
            refreshProtocolParams();
            return true;
        }
    }
    qWarning("Unsupportd baudrate: %d kbaud", int(kbitPerSecond));
    return false;
}

int CInterfaceNesko::loadSettings(const QString &group)
{
    CCommonInfo info = m_commonInfo;
    const int rc = m_configParam.loadSettings(canInterfacesGroup(group), info);
    if (rc == OK) {
        m_commonInfo = info;
        refreshProtocolParams();
    }
    return rc;
}

int CInterfaceNesko::saveSettings(const QString &group)
{
    return m_configParam.saveSettings(canInterfacesGroup(group), m_commonInfo);
}

int CInterfaceNesko::configDialog(QWidget *parent, Qt::WindowFlags flags)
{
    if (m_comPortDevice)
        return ConfigChangeWhileOpen;
    CConfigDialogNesko dialog(m_configParam, parent, flags);
    dialog.setModal(true);
    if (dialog.exec() == QDialog::Accepted) {
        m_configParam = dialog.configParam();
        m_commonInfo.setPort(m_configParam.buildPortId());
        refreshProtocolParams();
    }
    return OK;
}

int CInterfaceNesko::setCommonInfo(const CCommonInfo &info)
{
    const int rc = CCanInterface::setCommonInfo(info);
    if (rc != OK)
        return rc;
    QString portName;
    if (!m_comPortDevice && m_commonInfo.comPort(portName))
        m_configParam.setPortName(portName);
    return OK;
}

// --- IBoxProtocolHost ---

int CInterfaceNesko::linkCheck()
{
    return m_comPortDevice ? OK : NotOpened;
}

int CInterfaceNesko::writeFrame(const quint8 *bytes, int length)
{
    const int written = m_comPortDevice->write(bytes, unsigned(length));
    return written == length ? int(OK) : int(ComPortWriteFailed);
}

void CInterfaceNesko::boxMacAddress(const quint8 *)
{
}

void CInterfaceNesko::boxInterfaceId(const QString &id)
{
    m_commonInfo.setInterfaceId(id);
}

void CInterfaceNesko::boxFirmwareVersion(const QString &version)
{
    m_commonInfo.setFirmwareVersion(version);
}

void CInterfaceNesko::boxInterfaceError(int error)
{
    logit("interface error %d", error);
    emit queuedInterfaceError(error);
}

void CInterfaceNesko::boxSpy(bool transmitted, const CCanMessage &message)
{
    spy(transmitted, message);
}

void CInterfaceNesko::onQueuedInterfaceError(int error)
{
    emit interfaceError(error);
}

} // namespace quorvel::Carnit

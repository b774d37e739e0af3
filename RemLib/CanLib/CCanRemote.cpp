// The CAN module object: construction and wiring, polling count, frame logging, errors and
// the slots that pass layer events on.
#include "CanLib/CCanRemote.h"

#include "CCanRemoteTemplates.h"

#include "CCanInterface.h"
#include "CCanLib.h"
#include "CRemoteDriver.h"

namespace quorvel::RemLib::CanLib {

using namespace CanDevice;
using Carnit::IfcChannel;

void canError2RemoteModuleError(CRemoteModuleErrorData &out, const CCanErrorData &in)
{
    out.setErrorCode(CRemoteModuleErrorData::ErrorCode(in.errorCode()));
    out.setErrorMessage(in.errorMessage());
    out.setHelpIndex(in.helpIndex());
    out.setMethod(in.method());
    out.setModule(in.module());
}

CCanRemote::CCanRemote(RemoteDriver::CRemoteDriver *driver, QObject *parent)
    : ARemoteModule(parent)
    , m_deviceIdManager(std::make_unique<CoreLib::Tools::CDeviceIdManager>())
    , m_driver(driver)
{
    m_canLib = new CCanLib(driver, this);
    construct();
}

CCanRemote::CCanRemote(RemoteDriver::CRemoteDriver *driver, const QString &pluginFolder,
                       QObject *parent)
    : ARemoteModule(parent)
    , m_deviceIdManager(std::make_unique<CoreLib::Tools::CDeviceIdManager>())
    , m_driver(driver)
{
    m_canLib = new CCanLib(driver, pluginFolder, this);
    construct();
}

void CCanRemote::construct()
{
    const auto direct = Qt::DirectConnection;
    const auto autoc = Qt::AutoConnection;
    CCanLib *lib = m_canLib;
    CCanDeviceList *devices = &lib->deviceList();
    connect(lib, &CCanLib::deviceAdded, this, &CCanRemote::onCANDeviceAdded, direct);
    connect(devices, &CCanDeviceList::deviceSourceChanging, this,
            &CCanRemote::onCANDeviceSourceChanging, autoc);
    connect(devices, &CCanDeviceList::deviceSourceChanged, this,
            &CCanRemote::onCANDeviceSourceChanged, autoc);
    connect(devices, &CCanDeviceList::interfaceChanged, this,
            &CCanRemote::onDeviceInterfaceChanged, autoc);
    connect(lib, &CCanLib::deviceAddressConflict, this, &ARemoteModule::deviceAddressConflict,
            autoc);
    connect(lib, &CCanLib::deviceInterfaceChanged, this,
            &CCanRemote::onCANDeviceInterfaceChanged, direct);
    connect(lib, &CCanLib::deviceRemoved, this, &CCanRemote::onCANDeviceRemoved, direct);
    connect(lib, &CCanLib::deviceScanFinished, this, &CCanRemote::onCANDeviceScanFinished,
            direct);
    connect(lib, &CCanLib::deviceScanStarted, this, &CCanRemote::onCANDeviceScanStarted, direct);
    connect(lib, &CCanLib::deviceStateChanged, this, &CCanRemote::onCANDeviceStateChanged,
            direct);
    connect(lib, &CCanLib::errorMessage, this, &CCanRemote::onCanErrorMessage, autoc);
    connect(&lib->interfaceList(), &Carnit::CCanInterfaceList::interfaceAdded, this,
            &CCanRemote::onCANInterfaceAdded, direct);
    connect(lib, &CCanLib::interfaceClosed, this, &CCanRemote::onCANInterfaceClosed, direct);
    connect(lib, &CCanLib::interfaceClosing, this, &CCanRemote::onCANInterfaceClosing, direct);
    connect(lib, &CCanLib::interfaceError, this, &CCanRemote::onCANInterfaceError, direct);
    connect(lib, &CCanLib::interfaceFound, this, &CCanRemote::onInterfaceFound, direct);
    connect(lib, &CCanLib::interfaceLost, this, &CCanRemote::onInterfaceLost, direct);
    connect(lib, &CCanLib::interfaceOpened, this, &CCanRemote::onCANInterfaceOpened, direct);
    connect(lib, &CCanLib::interfaceOpening, this, &CCanRemote::onCANInterfaceOpening, direct);
    connect(&lib->interfaceList(), &Carnit::CCanInterfaceList::interfaceRemoved, this,
            &CCanRemote::onCANInterfaceRemoved, direct);
    connect(lib, &CCanLib::receivedNewValue, this, &CCanRemote::onCANDevicePropertyChanged,
            direct);
    connect(lib, &CCanLib::objectWriteRefused, this, &CCanRemote::onCANDeviceWriteRefused,
            direct);
    connect(lib, &CCanLib::requestNewDeviceId, this, &CCanRemote::onCANRequestNewDeviceId,
            direct);
    connect(lib,
            qOverload<Carnit::ScanState, QList<Carnit::CCanInterface *>>(
                &CCanLib::scanningInterfaces),
            this, &CCanRemote::onCANInterfacesScanning, direct);
}

CCanRemote::~CCanRemote()
{
    clearPollReferenceList();
    // The layer's worker thread calls in directly: those calls are cut and the layer stopped
    // while this object is still whole, not left to the QObject children's end, when only the
    // QObject part of it is left.
    disconnect(m_canLib, nullptr, this, nullptr);
    disconnect(&m_canLib->deviceList(), nullptr, this, nullptr);
    disconnect(&m_canLib->interfaceList(), nullptr, this, nullptr);
    delete m_canLib;
    m_canLib = nullptr;
    m_deviceIdManager.reset();
}

QString CCanRemote::interfaceName(IfcChannel channel) const
{
    return locked([&] { return m_canLib->interfaceList().name(channel); });
}

DeviceUniqueId CCanRemote::idOfRemId(quint16 remId) const
{
    return DeviceUniqueId(m_deviceIdManager->m_remIdMap.value(remId, 0));
}

// --- polling ---

bool CCanRemote::isPollOptimized() const
{
    return m_canLib && m_canLib->isPollOptimized();
}

void CCanRemote::setPollOptimized(bool on)
{
    if (m_canLib)
        m_canLib->setPollOptimized(on);
}

int CCanRemote::startPolling()
{
    if (m_pollingRefs == 0)
        m_canLib->startPolling();
    return ++m_pollingRefs;
}

int CCanRemote::stopPolling(bool all)
{
    if (m_pollingRefs <= 0)
        return m_pollingRefs;
    m_pollingRefs = all ? 0 : m_pollingRefs - 1;
    if (m_pollingRefs == 0)
        m_canLib->stopPolling();
    return m_pollingRefs;
}

// --- frame logging ---

void CCanRemote::enableCanMessageLogging(bool on)
{
    if (on && !m_canMessageLogging) {
        connect(m_canLib, &CCanLib::canMessageSent, this, &CCanRemote::canMessageSent,
                Qt::DirectConnection);
        connect(m_canLib, &CCanLib::canMessageRead, this, &CCanRemote::canMessageRead,
                Qt::DirectConnection);
    } else if (!on && m_canMessageLogging) {
        disconnect(m_canLib, &CCanLib::canMessageSent, this, &CCanRemote::canMessageSent);
        disconnect(m_canLib, &CCanLib::canMessageRead, this, &CCanRemote::canMessageRead);
    }
    m_canMessageLogging = on;
}

// --- errors and forwarded events ---

void CCanRemote::onCanErrorMessage(const CCanErrorData &data)
{
    CRemoteModuleErrorData error;
    canError2RemoteModuleError(error, data);
    emit errorMessage(error);
}

void CCanRemote::onCANInterfaceAdded(IfcChannel ifcChannel)
{
    emit interfaceAdded(interfaceName(ifcChannel));
}

void CCanRemote::onCANInterfaceOpening(IfcChannel ifcChannel, uint instance)
{
    emit interfaceOpening(interfaceName(ifcChannel), instance);
}

void CCanRemote::onCANInterfaceOpened(IfcChannel ifcChannel, uint instance)
{
    emit interfaceOpened(interfaceName(ifcChannel), instance);
}

void CCanRemote::onCANInterfaceClosing(IfcChannel ifcChannel, uint instance)
{
    emit interfaceClosing(interfaceName(ifcChannel), instance);
}

void CCanRemote::onCANInterfaceClosed(IfcChannel ifcChannel, uint instance)
{
    emit interfaceClosed(interfaceName(ifcChannel), instance);
}

void CCanRemote::onCANInterfaceError(IfcChannel ifcChannel, int error, const QString &text)
{
    emit interfaceError(interfaceName(ifcChannel), error, text);
}

void CCanRemote::onCANDeviceScanStarted(int identType)
{
    if (identType == IdentNormal)
        emit scanningDevices(false);
    else if (identType == IdentStream)
        emit scanningDevicesStreaming(false);
}

void CCanRemote::onCANDeviceScanFinished(int identType)
{
    if (identType == IdentNormal)
        emit scanningDevices(true);
    else if (identType == IdentStream)
        emit scanningDevicesStreaming(true);
}

void CCanRemote::onWriteStreamingFinished()
{
    if (QObject *job = sender())
        job->deleteLater();
}

// The layer raises no preset events; these slots stay unconnected on CAN.
void CCanRemote::onCANDevicePresetCleared(quint16 deviceId, int presetNumber)
{
    emit devicePresetCleared(deviceId, QString::number(presetNumber));
}

void CCanRemote::onCANDevicePresetIdRead(quint16 deviceId, int presetNumber, bool modified)
{
    emit devicePresetIdRead(deviceId, QString::number(presetNumber), modified);
}

void CCanRemote::onCANDevicePresetLoaded(quint16 deviceId, int presetNumber)
{
    emit devicePresetLoaded(deviceId, QString::number(presetNumber));
}

void CCanRemote::onCANDevicePresetSaved(quint16 deviceId, int presetNumber)
{
    emit devicePresetSaved(deviceId, QString::number(presetNumber));
}

} // namespace quorvel::RemLib::CanLib

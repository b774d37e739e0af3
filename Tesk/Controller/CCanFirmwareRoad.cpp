#include "Controller/CCanFirmwareRoad.h"

#include "CCanLib.h"
#include "CanDevice/CCanDeviceList.h"
#include "CanLib/CCanRemote.h"

namespace P7742::Controller {

using quorvel::RemLib::CanLib::CCanLib;
using quorvel::RemLib::CanLib::CCanRemote;
using quorvel::RemLib::CanLib::CanDevice::IdentStream;

CCanFirmwareRoad::CCanFirmwareRoad(CCanRemote *module, QObject *parent)
    : AFirmwareCanRoad(parent), m_canRemote(module), m_canLib(module ? module->canLib() : nullptr)
{
    CCanLib *lib = m_canLib.data();
    if (lib == nullptr)
        return;
    connect(lib, &CCanLib::deviceFirmwareUpdateFinished, this, &AFirmwareCanRoad::deviceFirmwareUpdateFinished);
    connect(lib, &CCanLib::deviceFirmwareUpdateError, this, &AFirmwareCanRoad::deviceFirmwareUpdateError);
    connect(lib, &CCanLib::deviceFirmwareUpdateStateMessageChanged, this,
            &AFirmwareCanRoad::deviceFirmwareUpdateStateMessageChanged);
    connect(lib, &CCanLib::deviceFirmwareUpdateStepProgress, this, &AFirmwareCanRoad::deviceFirmwareUpdateStepProgress);
    connect(lib, &CCanLib::deviceFirmwareUpdateEnterAction, this, &AFirmwareCanRoad::deviceFirmwareUpdateEnterAction,
            Qt::DirectConnection);
    // The text behind the pointer lives only during the emission.
    connect(lib, &CCanLib::deviceFirmwareUpdateFinishedAction, this,
            &AFirmwareCanRoad::deviceFirmwareUpdateFinishedAction, Qt::DirectConnection);
    connect(lib, &CCanLib::deviceFirmwareUpdateTimout, this, &AFirmwareCanRoad::deviceFirmwareUpdateTimout);
    connect(lib, &CCanLib::deviceFirmwareUpdateDeviceError, this, &AFirmwareCanRoad::deviceFirmwareUpdateDeviceError);
    connect(lib, &CCanLib::deviceFirmwareUpdateCancelStateChanged, this,
            &AFirmwareCanRoad::deviceFirmwareUpdateCancelStateChanged);
}

quint32 CCanFirmwareRoad::deviceKey(const CRemId &remId) const
{
    return m_canRemote ? m_canRemote->deviceAddress(remId).key() : 0u;
}

int CCanFirmwareRoad::pendingDataPackages()
{
    return m_canRemote ? m_canRemote->pendingDataPackages() : 0;
}

void CCanFirmwareRoad::requestStreamIdents(const QList<uint> &keys, bool clearFirst)
{
    if (!m_canLib)
        return;
    CCanLib::CLocker lock(m_canLib.data());
    auto &devices = m_canLib->deviceList();
    if (clearFirst) {
        for (uint key : keys) {
            const auto id = devices.deviceId(key);
            if (id == 0)
                continue;
            devices.clearIdent(id, IdentStream);
            devices.clearStreamingData(id);
        }
    }
    devices.requestIdentsHelper(IdentStream, quorvel::Carnit::MsgPriorityNormal, true);
}

bool CCanFirmwareRoad::streamIdentsArrived(const QList<uint> &keys)
{
    if (!m_canLib)
        return false;
    CCanLib::CLocker lock(m_canLib.data());
    const auto &devices = m_canLib->deviceList();
    for (uint key : keys) {
        const auto id = devices.deviceId(key);
        if (id != 0 && devices.contains(id) && !devices.hasIdent(id, IdentStream))
            return false;
    }
    return true;
}

int CCanFirmwareRoad::updateFirmware(const QList<uint> &keys, const QString &scriptPath, QString &errorText)
{
    if (!m_canLib) {
        errorText = QStringLiteral("Upps there is no pointer to the CAN lib!");
        return -1;
    }
    return m_canLib->updateFirmware(keys, scriptPath, errorText);
}

bool CCanFirmwareRoad::isFirmwareUpdating() const
{
    return m_canLib && m_canLib->firmwareUpdate() != nullptr;
}

void CCanFirmwareRoad::abortFirmwareUpdate(bool reboot)
{
    if (m_canLib)
        m_canLib->abortFirmwareUpdate(reboot);
}

} // namespace P7742::Controller

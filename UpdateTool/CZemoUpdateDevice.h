#pragma once

#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CRemId.h"

#include <QString>

namespace quorvel::TovanUpdate {

// One amplifier of a network firmware update: who it is, where it is reached, its state in the
// update and what it answered. The application creates the records; the engine owns them from
// startUpdate() on and deletes them when the update ends.
class CZemoUpdateDevice
{
public:
    enum ZemoDeviceUpdateState : int {
        Idle = 0,
        GetEthLinkState1 = 1,
        GetEthLinkState2 = 2,
        SetTftpServerAddr = 3,
        OcaInitPackageTransfer = 4,
        WaitForUImageInitRamFs = 5,
        UImageInitRamFsTransferInProgress = 6,
        WaitForUImage = 7,
        UImageTransferInProgress = 8,
        WaitForReInitUpdate = 9,
        ReInitUpdateTransferInProgress = 10,
        WaitOcaReconnect = 11,
        RestoreRemId = 12,
        WaitOcaConnectedWithRestoredRemId = 13,
        UpdateFinishedSuccessful = 14,
    };
    enum DeviceEhtLink : int {
        EthLink1 = 1,
        EthLink2 = 2,
    };

    CZemoUpdateDevice() = default;
    CZemoUpdateDevice(const CoreLib::DataTypes::CRemId &remId, const QString &ipAddress,
                      quint16 port, quint16 sessionId, quint32 interfaceIndex,
                      const CoreLib::DataTypes::CDeviceGuid &guid)
        : remId(remId)
        , ipAddress(ipAddress)
        , port(port)
        , interfaceIndex(interfaceIndex)
        , sessionId(sessionId)
        , guid(guid)
    { }

    // The state's name, which log lines use ("%1 = unknown state" outside the table).
    static QString stateName(int state);
    // Milliseconds a device may stay in the state; false for a state without time-out or
    // outside the table.
    static bool stateTimeoutMs(int state, qint64 *timeoutMs);
    static bool isKnownState(int state);

    CoreLib::DataTypes::CRemId remId;
    QString ipAddress;
    quint16 port = 0;
    quint32 interfaceIndex = 0;
    quint16 sessionId = 0;
    QString tftpServerAddress;
    CoreLib::DataTypes::CDeviceGuid guid;
    bool updateFailed = false;
    ZemoDeviceUpdateState state = Idle;
    // Monotonic milliseconds of the last state change (the engine's clock); -1 before the first.
    qint64 stateTime = -1;
    quint32 ethLink1State = 0;
    quint32 ethLink2State = 0;
};

} // namespace quorvel::TovanUpdate

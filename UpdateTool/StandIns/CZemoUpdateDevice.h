#pragma once
// Stand-in for the update engine's device record until the network firmware update lands;
// it keeps the record's fields and constructors only.

#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CRemId.h"

#include <QString>
#include <QTime>

namespace quorvel::TovanUpdate {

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

    CoreLib::DataTypes::CRemId remId;
    QString ipAddress;
    quint16 port = 0;
    quint32 interfaceIndex = 0;
    quint16 sessionId = 0;
    QString tftpServerAddress;
    CoreLib::DataTypes::CDeviceGuid guid;
    bool updateFailed = false;
    ZemoDeviceUpdateState state = Idle;
    QTime stateTime;
    quint32 ethLink1State = 0;
    quint32 ethLink2State = 0;
};

} // namespace quorvel::TovanUpdate

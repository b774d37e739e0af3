#pragma once

// CCanFirmwareRoad: the firmware road of the application's CAN module and its CAN library
// (neither owned).

#include "Controller/AFirmwareCanRoad.h"

#include <QPointer>

namespace quorvel::RemLib::CanLib {
class CCanLib;
class CCanRemote;
} // namespace quorvel::RemLib::CanLib

namespace P7742::Controller {

class CCanFirmwareRoad : public AFirmwareCanRoad
{
    Q_OBJECT

public:
    explicit CCanFirmwareRoad(quorvel::RemLib::CanLib::CCanRemote *module, QObject *parent = nullptr);

    quint32 deviceKey(const CRemId &remId) const override;
    int pendingDataPackages() override;
    void requestStreamIdents(const QList<uint> &keys, bool clearFirst) override;
    bool streamIdentsArrived(const QList<uint> &keys) override;
    int updateFirmware(const QList<uint> &keys, const QString &scriptPath, QString &errorText) override;
    bool isFirmwareUpdating() const override;
    void abortFirmwareUpdate(bool reboot) override;

private:
    QPointer<quorvel::RemLib::CanLib::CCanRemote> m_canRemote;
    QPointer<quorvel::RemLib::CanLib::CCanLib> m_canLib;
};

} // namespace P7742::Controller

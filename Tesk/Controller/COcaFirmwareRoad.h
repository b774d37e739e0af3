#pragma once

// COcaFirmwareRoad: the firmware road of the application's OCA module (not owned).

#include "Controller/AFirmwareOcaRoad.h"

#include <QPointer>

namespace quorvel::RemLib::OcaLib {
class COcaRemote;
}

namespace P7742::Controller {

class COcaFirmwareRoad : public AFirmwareOcaRoad
{
    Q_OBJECT

public:
    explicit COcaFirmwareRoad(quorvel::RemLib::OcaLib::COcaRemote *module, QObject *parent = nullptr);

    bool firmwareUpdateStart(const QList<CRemId> &remIds, const QString &updateFile) override;
    void firmwareUpdateAbort() override;
    void firmwareUpdateTerminate(bool deleteLater) override;

private:
    QPointer<quorvel::RemLib::OcaLib::COcaRemote> m_ocaRemote;
};

} // namespace P7742::Controller

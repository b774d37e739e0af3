#include "Controller/COcaFirmwareRoad.h"

#include "OcaLib/COcaRemote.h"

namespace P7742::Controller {

using quorvel::RemLib::OcaLib::COcaRemote;

COcaFirmwareRoad::COcaFirmwareRoad(COcaRemote *module, QObject *parent) : AFirmwareOcaRoad(parent), m_ocaRemote(module)
{
    if (module == nullptr)
        return;
    connect(module, &COcaRemote::firmwareUpdateFinished, this, &AFirmwareOcaRoad::firmwareUpdateFinished);
    connect(module, &COcaRemote::firmwareUpdateStepProgress, this, &AFirmwareOcaRoad::firmwareUpdateStepProgress);
    connect(module, &COcaRemote::firmwareUpdateStatusInfo, this, &AFirmwareOcaRoad::firmwareUpdateStatusInfo);
    connect(module, &COcaRemote::firmwareUpdateLoggingInfo, this, &AFirmwareOcaRoad::firmwareUpdateLoggingInfo);
}

bool COcaFirmwareRoad::firmwareUpdateStart(const QList<CRemId> &remIds, const QString &updateFile)
{
    return m_ocaRemote && m_ocaRemote->firmwareUpdateStart(remIds, updateFile);
}

void COcaFirmwareRoad::firmwareUpdateAbort()
{
    if (m_ocaRemote)
        m_ocaRemote->firmwareUpdateAbort();
}

void COcaFirmwareRoad::firmwareUpdateTerminate(bool deleteLater)
{
    if (m_ocaRemote)
        m_ocaRemote->firmwareUpdateTerminate(deleteLater);
}

} // namespace P7742::Controller

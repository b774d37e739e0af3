// The remote manager's operation-mode hook and the large-EQ slots.
#include "Controller/CRemoteManager.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"

#include "DataModel/remoteControl.h"

namespace P7742::Controller {

using namespace quorvel::Gui;

void CRemoteManager::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (oldMode != AOM_MonitoringOff && newMode == AOM_MonitoringOff) {
        updateMonitoringOnAOMChange(false);
        m_monitoringOff = true;
    } else if (oldMode == AOM_MonitoringOff && newMode != AOM_MonitoringOff) {
        m_monitoringOff = false;
        updateMonitoringOnAOMChange(true);
    }
    for (quint64 id : listRemoteItemIds(TT_View))
        emit UpdateViewItemState(id, false);
}


void CRemoteManager::closeLargeEq(CKey target)
{
    if (AGuiInterface *gui = controller()->gui())
        gui->closeLargeEq(target);
}

void CRemoteManager::showLargeEq(CKey target, QString title)
{
    if (AGuiInterface *gui = controller()->gui())
        gui->showLargeEq(target, title);
}

} // namespace P7742::Controller

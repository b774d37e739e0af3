// The remote manager's mode and data hooks and the slots of its actions and validation. The
// operation-mode hook is built; the action, upkeep and validation bodies come with the
// actions and the upkeep and do nothing yet.
#include "Controller/CRemoteManager.h"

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


// --- not built yet: actions and the large EQ view -------------------------------------------
void CRemoteManager::closeLargeEq(CKey) {}
void CRemoteManager::showLargeEq(CKey, QString) {}
void CRemoteManager::remoteAction(CRemoteActionData &) {}
void CRemoteManager::remoteTryAction(CRemoteActionData &) {}

// --- not built yet: upkeep on data changes and validation ------------------------------------
void CRemoteManager::validateOnDataChanged(DataType, const QVariant &, quint64, const QVariant &) {}
void CRemoteManager::onValidateRemoteItemsDirectAccess(qulonglong) {}
void CRemoteManager::onValidateRemoteItemsGroup(qulonglong) {}
void CRemoteManager::onValidateRemoteItemsSnapshot(qulonglong) {}
void CRemoteManager::onDataAboutToBeRemoved(DataType, QVariant, QVariant) {}
void CRemoteManager::onDataAdded(DataType, QVariant, QVariant) {}
void CRemoteManager::onDataChanged(DataType, QVariant, quint64, QVariant) {}
void CRemoteManager::onDataRemoved(DataType, QVariant, QVariant) {}

} // namespace P7742::Controller

// The remote manager's mode and data hooks, the large-EQ slots and the validation slots. The
// operation-mode hook and the large-EQ slots are built; the upkeep and validation bodies come
// with the upkeep and do nothing yet.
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

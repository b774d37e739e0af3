// The remote manager's mode and data hooks and the slots of its actions and validation. The
// operation-mode hook is built; the online-mode, action, upkeep and validation bodies come
// with the actions and the upkeep and do nothing yet.
#include "Controller/CRemoteManager.h"

#include "Controller/CController.h"

#include "DataModel/remoteControl.h"

namespace P7742::Controller {

using namespace quorvel::Gui;

void CRemoteManager::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    auto monitorAll = [this](bool on) {
        if (m_monitoringOff)
            return;
        QList<quint64> ids;
        controller()->listValueRecordIdentifiers(DG_RemoteItem, ids);
        for (quint64 id : qAsConst(ids))
            monitorItem(id, on);
    };
    if (oldMode != AOM_MonitoringOff && newMode == AOM_MonitoringOff) {
        monitorAll(false);
        m_monitoringOff = true;
    } else if (oldMode == AOM_MonitoringOff && newMode != AOM_MonitoringOff) {
        m_monitoringOff = false;
        monitorAll(true);
    }
    for (quint64 id : listRemoteItemIds(TT_View))
        emit UpdateViewItemState(id, false);
}

// --- not built yet: the online-mode refresh ----------------------------------------------------
void CRemoteManager::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

// --- not built yet: actions and the large EQ view -------------------------------------------
void CRemoteManager::closeLargeEq(CKey) {}
void CRemoteManager::showLargeEq(CKey, QString) {}
void CRemoteManager::remoteAction(CRemoteActionData &) {}
void CRemoteManager::remoteTryAction(CRemoteActionData &) {}

// --- not built yet: upkeep on data changes and validation ------------------------------------
void CRemoteManager::onSpeakerAboutToChange(const CDeviceChannelKey &, quint16, quint16) {}
void CRemoteManager::validateOnDataChanged(DataType, const QVariant &, quint64, const QVariant &) {}
void CRemoteManager::onValidateRemoteItemsDirectAccess(qulonglong) {}
void CRemoteManager::onValidateRemoteItemsGroup(qulonglong) {}
void CRemoteManager::onValidateRemoteItemsSnapshot(qulonglong) {}
void CRemoteManager::onDataAboutToBeRemoved(DataType, QVariant, QVariant) {}
void CRemoteManager::onDataAdded(DataType, QVariant, QVariant) {}
void CRemoteManager::onDataChanged(DataType, QVariant, quint64, QVariant) {}
void CRemoteManager::onDataRemoved(DataType, QVariant, QVariant) {}

} // namespace P7742::Controller

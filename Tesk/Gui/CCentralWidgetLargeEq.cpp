// The central widget's large-EQ view: at most one, opened and closed through the view
// manager, remembered while the user edits or configures and reopened afterwards, dropped
// when its target goes.
#include "Gui/CCentralWidget.h"

#include "CQuorvelStyle.h"
#include "CWaitCursor.h"
#include "Controller/CController.h"
#include "Controller/CViewManager.h"
#include "DataModel/device.h"
#include "DataModel/projectInfo.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Controller/CRemoteManager.h"

namespace P7742::GUI {

using quorvel::CoreLib::DataTypes::KeyType;
using Views::AViewBase;
using Views::RemoteView::CLargeEqView;

namespace {

bool isEqTarget(const quorvel::CoreLib::DataTypes::CKey &key)
{
    return key.type() == KeyType::DeviceProperty || key.type() == KeyType::GroupProperty;
}

} // namespace

CLargeEqView *CCentralWidget::largeEqView(const CKey &target) const
{
    for (AViewBase *view : m_views) {
        auto *largeEq = qobject_cast<CLargeEqView *>(view);
        if (largeEq && largeEq->target() == target)
            return largeEq;
    }
    return nullptr;
}

CLargeEqView *CCentralWidget::firstLargeEqView() const
{
    for (AViewBase *view : m_views) {
        if (auto *largeEq = qobject_cast<CLargeEqView *>(view))
            return largeEq;
    }
    return nullptr;
}

void CCentralWidget::showLargeEq(const CKey &target, const QString &title, bool activate, quint64 senderViewId)
{
    if (!isEqTarget(target))
        return;
    if (CLargeEqView *shown = largeEqView(target)) {
        AViewBase::setActive(shown->viewId(), true);
        m_restoreData->clear();
        return;
    }
    Controller::CController *c = controller();
    Controller::CViewManager *views = c ? c->viewManager() : nullptr;
    if (views == nullptr)
        return;
    quorvel::Gui::CWaitCursor wait;
    const quint64 sender = senderViewId != 0 ? senderViewId : activeViewId();
    DataModel::CRemoteViewPropertiesRecord record;
    record.setViewType(DataModel::VT_LargeEqView);
    record.setDisplayName(title);
    int states = DataModel::CViewPropertiesRecord::VS_InUse;
    if (activate)
        states |= DataModel::CViewPropertiesRecord::VS_Active;
    record.setStates(states);
    record.setHomeViewIndex(0);
    record.setViewIcon(QPixmap(quorvel::Gui::CQuorvelStyle::resourcePath(
        QStringLiteral(":/images/HomeView/UserViews/remoteViewPreviewDefault_121x68.png"))));
    if (const DataModel::CUserPreferences *preferences = c->userPreferences())
        record.setResolution(QSize(preferences->graphicsScreenSizeHor(), preferences->graphicsScreenSizeVer()));
    record.setSerializable(false);
    record.setProcessModifyProject(false);
    if (CLargeEqView *old = firstLargeEqView())
        views->removeView(old->viewId());
    const quint64 viewId = views->addView(&record);
    if (auto *created = qobject_cast<CLargeEqView *>(view(viewId))) {
        created->setTarget(target);
        created->setSenderViewId(sender);
    }
    m_restoreData->clear();
}

void CCentralWidget::closeLargeEq(const CKey &target, bool activateSender)
{
    CLargeEqView *shown = largeEqView(target);
    Controller::CController *c = controller();
    Controller::CViewManager *views = c ? c->viewManager() : nullptr;
    if (shown == nullptr || views == nullptr)
        return;
    quorvel::Gui::CWaitCursor wait;
    const quint64 viewId = shown->viewId();
    if (activateSender && shown->senderViewId() != 0)
        AViewBase::setActive(shown->senderViewId(), true);
    views->removeView(viewId);
}

void CCentralWidget::storeLargeEqView()
{
    CLargeEqView *shown = firstLargeEqView();
    if (shown == nullptr)
        return;
    m_restoreData->clear();
    std::unique_ptr<CKey> key(CKey::createObject(shown->target().type()));
    if (key)
        *key = shown->target();
    m_restoreData->setTargetKey(std::move(key));
    m_restoreData->setSenderViewId(quint32(shown->senderViewId()));
    if (shown->viewHeader())
        m_restoreData->setTitle(shown->displayName());
}

void CCentralWidget::restoreLargeEqView(bool activate)
{
    const CKey *stored = m_restoreData->targetKey();
    if (stored == nullptr)
        return;
    std::unique_ptr<CKey> target(CKey::createObject(stored->type()));
    if (!target)
        return;
    *target = *stored;
    Controller::CRemoteManager *remote = remoteManager();
    if (remote == nullptr || !remote->isPropertySupported(target.get(), true)) {
        clearLargeEqViews();
        return;
    }
    showLargeEq(*target, m_restoreData->title(), activate, m_restoreData->senderViewId());
}

void CCentralWidget::clearLargeEqViews()
{
    if (CLargeEqView *shown = firstLargeEqView())
        closeLargeEq(shown->target(), false);
    m_restoreData->clear();
}

void CCentralWidget::largeEqOnOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (oldMode != AOM_Edit && newMode == AOM_Edit) {
        storeLargeEqView();
        if (CLargeEqView *shown = firstLargeEqView())
            closeLargeEq(shown->target(), shown == m_activeView);
    } else if (oldMode == AOM_Edit && newMode != AOM_Edit) {
        restoreLargeEqView(false);
    }
}

void CCentralWidget::onRemoteViewEditOverwriteEnabled(bool enabled, qulonglong viewId)
{
    CLargeEqView *shown = firstLargeEqView();
    if (enabled) {
        if (shown && shown->senderViewId() == viewId && shown->target().isValid()) {
            storeLargeEqView();
            closeLargeEq(shown->target(), true);
        }
    } else if (viewId == m_restoreData->senderViewId()) {
        restoreLargeEqView(false);
    }
    emit remoteViewEditOverwriteEnabled(enabled, viewId);
}

void CCentralWidget::largeEqOnViewLeftNavigation(AViewBase *view, bool wasActive)
{
    if (auto *largeEq = qobject_cast<CLargeEqView *>(view)) {
        closeLargeEq(largeEq->target(), wasActive);
        return;
    }
    CLargeEqView *shown = firstLargeEqView();
    if (shown && shown->senderViewId() == view->viewId())
        closeLargeEq(shown->target(), false);
}

void CCentralWidget::largeEqOnDataChanged(DataType type, const QVariant &id, quint64 changes)
{
    Controller::CController *c = controller();
    if (c == nullptr)
        return;
    // The target the large EQ shows, or the one stored to be shown again.
    const CLargeEqView *shown = firstLargeEqView();
    const CKey *target = m_restoreData->targetKey() ? m_restoreData->targetKey() : shown ? &shown->target() : nullptr;
    if (type == DT_Device && (changes & DataModel::VM_Flags) && target && target->type() == KeyType::DeviceProperty) {
        // Only its own amplifier leaving the project takes it away.
        DataModel::CDeviceRecord device(DataModel::VM_Flags);
        device.setUniqueId(id);
        bool numeric = false;
        const uint deviceId = id.toString().toUInt(&numeric);
        if (numeric && deviceId == target->deviceId() && c->getRecord(&device) && !device.isInProject())
            clearLargeEqViews();
    } else if (type == DT_ProjectInfo && (changes & DataModel::CProjectInfoRecord::M_ProjectState)) {
        DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_ProjectState);
        if (c->getRecord(&info) && info.GetProjectState() == DataModel::CProjectInfoRecord::PS_Closing)
            clearLargeEqViews();
    }
}

void CCentralWidget::largeEqOnDataAboutToBeRemoved(DataType type, const QVariant &id)
{
    const CKey *stored = m_restoreData->targetKey();
    if (type == DT_Group && stored && stored->type() == KeyType::GroupProperty && stored->groupId() == id.toULongLong())
        clearLargeEqViews();
}

} // namespace P7742::GUI

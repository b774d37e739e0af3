// The view manager: adding and removing views, the dense index orders, activation and the
// selection requests passed on to the GUI.
#include "Controller/CViewManager.h"

#include "Controller/AGuiInterface.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CController.h"
#include "DataModel/project.h"
#include "DataModel/view.h"

namespace P7742::Controller {

using namespace P7742::DataModel;

namespace {

CViewManager *s_instance = nullptr;

int indexOf(const CViewPropertiesRecord &view, quint64 member)
{
    return member == CViewManager::HomeViewIndex ? view.homeViewIndex() : view.naviBarIndex();
}

void setIndex(CViewPropertiesRecord &view, quint64 member, int index)
{
    if (member == CViewManager::HomeViewIndex)
        view.setHomeViewIndex(index);
    else
        view.setNaviBarIndex(index);
}

} // namespace

CViewManager::CViewManager(CController *controller)
    : AControllerManager(controller)
{
    s_instance = this;
}

CViewManager::~CViewManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

CViewManager *CViewManager::getInstance()
{
    return s_instance;
}

quint64 CViewManager::addView(CViewPropertiesRecord *record)
{
    CProject *project = controller() ? controller()->currentProject() : nullptr;
    if (project == nullptr || record == nullptr)
        return 0;
    CProjectDataSet &dataSet = project->dataSet();
    if (record->viewType() != VT_HomeView
        && (!record->checkValidMembers(HomeViewIndex) || record->homeViewIndex() == -1))
        record->setHomeViewIndex(dataSet.nextHomeViewIndex(record->viewType()));
    if (record->checkValidMembers(VM_Status) && record->isInUse() && !record->checkValidMembers(NaviBarIndex))
        record->setNaviBarIndex(dataSet.nextNaviBarIndex());
    const ViewType type = record->viewType();
    const bool serializable = record->isSerializable();
    const bool modifies = record->processModifyProject();
    const quint64 id = dataSet.addViewProperties(record);
    if (id == 0)
        return 0;
    if (serializable && modifies)
        controller()->setProjectModified(true);
    if (!signalsBlocked())
        controller()->emitDataAdded(DT_View, id, int(type));
    return id;
}

void CViewManager::removeView(quint64 viewId)
{
    CController *c = controller();
    CViewPropertiesRecord view(VM_Status | VM_Serializable | VM_Type);
    view.setUniqueId(viewId);
    if (c == nullptr || !c->getRecord(&view))
        return;
    // The Developer view is never stored, whatever the record says.
    const bool serializable = view.isSerializable() && view.viewType() != ViewType(999);
    const bool wasModified = c->isProjectModified();
    if (ARemoteItemHooks *remote = c->remoteItemHooks()) {
        const QList<quint64> items = remote->listRemoteItemIds(viewId);
        for (quint64 item : items)
            remote->removeRemoteItem(item);
    }
    if (view.isInUse()) {
        CViewPropertiesRecord unused;
        unused.setStates(view.states() & ~CViewPropertiesRecord::VS_InUse);
        c->setRecord(viewId, &unused);
    }
    c->emitDataAboutToBeRemoved(DT_View, viewId);
    if (!c->currentProject()->dataSet().removeRecord(DG_View, viewId))
        return;
    if (serializable)
        c->setProjectModified(true);
    c->emitDataRemoved(DT_View, viewId);
    if (!serializable)
        c->setProjectModified(wasModified);
}

void CViewManager::listViewIds(QList<quint64> &ids, quint64 indexMember) const
{
    CProject *project = controller() ? controller()->currentProject() : nullptr;
    if (project)
        project->dataSet().listViewIds(ids, quint32(indexMember == HomeViewIndex || indexMember == NaviBarIndex ? indexMember : 0));
}

void CViewManager::reNumberViews(quint64 viewId, quint64 indexMember)
{
    CController *c = controller();
    if (c == nullptr || (indexMember != HomeViewIndex && indexMember != NaviBarIndex))
        return;
    CViewPropertiesRecord changed(indexMember | VM_Type);
    changed.setUniqueId(viewId);
    if (!c->getRecord(&changed))
        return;
    const int changedIndex = indexOf(changed, indexMember);
    const bool changedIsSystem = CViewPropertiesRecord::isSystemView(changed.viewType());

    QList<quint64> ids;
    listViewIds(ids, indexMember);
    QList<quint64> renumbered;
    int n = 0;
    bool notMetYet = true;
    for (quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(indexMember | VM_Type | VM_Status);
        view.setUniqueId(id);
        if (!c->getRecord(&view))
            return;
        const bool inGroup = indexMember == NaviBarIndex
            ? view.isInUse()
            : CViewPropertiesRecord::isSystemView(view.viewType()) == changedIsSystem;
        if (!inGroup)
            continue;
        const int index = indexOf(view, indexMember);
        int newIndex = index;
        bool write = false;
        if (index == changedIndex && id == viewId && !notMetYet) {
            // Another view with this index came first: this one goes before it.
            newIndex = n;
            n += 2;
            write = true;
        } else if (index == changedIndex && id != viewId && notMetYet) {
            // The view that had the index makes room for the changed one.
            newIndex = n + 1;
            notMetYet = false;
            write = true;
        } else {
            if (index == changedIndex && id == viewId)
                notMetYet = false;
            write = index != n;
            newIndex = n;
            ++n;
        }
        if (!write)
            continue;
        CViewPropertiesRecord indexOnly;
        indexOnly.setUniqueId(id);
        setIndex(indexOnly, indexMember, newIndex);
        c->setRecord(id, &indexOnly, nullptr, nullptr, false);
        renumbered.append(id);
    }
    for (quint64 id : qAsConst(renumbered))
        c->emitDataChanged(DT_View, id, indexMember);
}

int CViewManager::setViewActive(const CViewKey &viewKey)
{
    CController *c = controller();
    const quint64 id = viewKey.viewId();
    if (c == nullptr || c->isViewBlockedByApplicationOperationMode(id))
        return -1;
    if (AGuiInterface *gui = c->gui())
        gui->activateViewId(id);
    return 0;
}

int CViewManager::devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &)
{
    return 2;
}

void CViewManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &)
{
    if (dataType != DT_View)
        return;
    bool ok = false;
    const quint64 viewId = id.toULongLong(&ok);
    if (!ok)
        return;
    if (changes & HomeViewIndex)
        reNumberViews(viewId, HomeViewIndex);
    if (changes & NaviBarIndex)
        reNumberViews(viewId, NaviBarIndex);
}

bool CViewManager::hearsEach(DataType dataType, bool added, quint64) const
{
    return !added && dataType == DT_View;
}

void CViewManager::clearSelection(const CViewKey &viewKey)
{
    if (AGuiInterface *gui = controller() ? controller()->gui() : nullptr)
        gui->clearSelection(&viewKey);
}

void CViewManager::selectItems(const CViewKey &viewKey, const QVector<CKey *> *items, bool select)
{
    AGuiInterface *gui = controller() ? controller()->gui() : nullptr;
    if (gui == nullptr || items == nullptr)
        return;
    gui->select(&viewKey, const_cast<const CKey **>(items->data()), items->size(), select);
}

void CViewManager::setFocusItem(const CViewKey &viewKey, CKey *id)
{
    if (AGuiInterface *gui = controller() ? controller()->gui() : nullptr)
        gui->setFocusItem(&viewKey, id);
}

void CViewManager::selectedItems(const CViewKey &viewKey, QList<QVariant> &items) const
{
    const quint64 viewId = viewKey.viewId();
    AGuiInterface *gui = controller() ? controller()->gui() : nullptr;
    if (gui == nullptr || viewId <= 999)
        return;
    const QList<quint64> selected = gui->selectedRemoteItems(viewId);
    for (quint64 item : selected)
        items.append(QVariant::fromValue(item));
}

} // namespace P7742::Controller

// The project-file reader: the views of a file and the repair of their navigation positions.
#include "CFileManagerTeskP.h"

#include "Controller/CController.h"
#include "Controller/CViewManager.h"
#include "DataModel/projectSettings.h"
#include "DataModel/view.h"

#include <QMultiMap>

#include <memory>

namespace P7742::Controller::FileManager {

using namespace DataModel;

namespace ViewLoad {
constexpr unsigned long long kUserViewMask = 0x70A1181ull;
constexpr unsigned long long kSystemViewMask = 0x20A0000ull;
} // namespace ViewLoad

void CFileManagerTeskP::fixNaviBarIndex(CViewPropertiesRecord &record)
{
    if (!m_fixNaviBarIndex || !record.checkValidMembers(VM_Status | VM_Type) || !record.isInUse())
        return;
    record.setNaviBarIndex(record.viewType() == VT_HomeView ? 0 : record.naviBarIndex() + 1);
}

bool CFileManagerTeskP::loadViews()
{
    CViewManager *views = controller() ? controller()->viewManager() : nullptr;
    CRemoteViewProperties reference;
    // Index to view id; a pair inserted under a present index goes before the others.
    QMultiMap<int, quint64> homeIndexes;
    QMultiMap<int, quint64> naviIndexes;
    TableLoad load;
    load.table = QStringLiteral("Views");
    load.versionReference = &reference;
    // In ascending ids: the home view (id 1) comes and is announced before the rest.
    load.idQuery = QStringLiteral("SELECT Id,Type FROM 'Views' ORDER BY Id ASC");
    load.failureText = tr("Failed to load view data.");
    load.row = [&](quint64 id, const QVariantList &columns) {
        const ViewType type = ViewType(columns.value(0).toInt());
        if (CViewPropertiesRecord::isUserView(type)) {
            CRemoteViewProperties entry;
            CRemoteViewPropertiesRecord record;
            entry.setUniqueId(id);
            if (!views || !entry.serialize(false, ViewLoad::kUserViewMask, QLatin1String(kProjectConnection)))
                return false;
            record.setValidMembers(ViewLoad::kUserViewMask);
            if (!entry.fillRecord(&record))
                return false;
            fixNaviBarIndex(record);
            homeIndexes.insert(record.homeViewIndex(), id);
            if (record.isInUse())
                naviIndexes.insert(record.naviBarIndex(), id);
            record.setValidMembers(record.validMembers() & ~(CViewPropertiesRecord::VM_HomeViewIndex
                                                             | CViewPropertiesRecord::VM_NaviBarIndex));
            return views->addView(&record) == id;
        }
        CViewBaseProperties entry;
        CViewPropertiesRecord record;
        entry.setUniqueId(id);
        if (!entry.serialize(false, ViewLoad::kSystemViewMask, QLatin1String(kProjectConnection)))
            return false;
        record.setValidMembers(ViewLoad::kSystemViewMask);
        if (!entry.fillRecord(&record))
            return false;
        fixNaviBarIndex(record);
        if (record.isInUse())
            naviIndexes.insert(record.naviBarIndex(), id);
        // Only the state flags: name and icon are the application's own.
        record.setValidMembers(record.validMembers() & ~(CViewPropertiesRecord::VM_NaviBarIndex | VM_Type));
        controller()->setRecord(QVariant::fromValue(id), &record, nullptr, nullptr, true);
        return true;
    };
    if (!loadTable(load))
        return false;
    // QMultiMap iterates equal keys newest first: of two views at one index the higher id
    // is written first.
    for (auto it = homeIndexes.constBegin(); it != homeIndexes.constEnd(); ++it) {
        CViewPropertiesRecord position(0);
        position.setUniqueId(QVariant::fromValue(it.value()));
        position.setHomeViewIndex(it.key());
        controller()->setRecord(QVariant::fromValue(it.value()), &position, nullptr, nullptr, true);
    }
    for (auto it = naviIndexes.constBegin(); it != naviIndexes.constEnd(); ++it) {
        CViewPropertiesRecord position(0);
        position.setUniqueId(QVariant::fromValue(it.value()));
        position.setNaviBarIndex(it.key());
        controller()->setRecord(QVariant::fromValue(it.value()), &position, nullptr, nullptr, true);
    }
    return true;
}

void CFileManagerTeskP::onActivateFirstRemoteView()
{
    if (!controller())
        return;
    CProjectSettingsRecord settings(CProjectSettingsRecord::M_StartMode);
    if (!controller()->getRecord(&settings)
        || (settings.startMode() != CProjectSettingsRecord::SM_Show && settings.startMode() != CProjectSettingsRecord::SM_ShowLocked))
        return;
    QList<quint64> ids;
    if (!controller()->listValueRecordIdentifiers(DG_View, ids))
        return;
    quint64 first = 0;
    int firstIndex = 0;
    int firstStates = 0;
    for (quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(ViewLoad::kSystemViewMask);
        view.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&view) || !CViewPropertiesRecord::isUserView(view.viewType()) || !view.isInUse())
            continue;
        // Only a strictly smaller index replaces the kept view: the first listed wins a tie.
        if (first == 0 || view.naviBarIndex() < firstIndex) {
            first = id;
            firstIndex = view.naviBarIndex();
            firstStates = view.states();
        }
    }
    if (first == 0)
        return;
    CViewPropertiesRecord active(0);
    active.setUniqueId(QVariant::fromValue(first));
    active.setStates(firstStates);
    active.setActive(true);
    active.setInUse(true);
    controller()->setRecord(QVariant::fromValue(first), &active, nullptr, nullptr, true);
}

} // namespace P7742::Controller::FileManager

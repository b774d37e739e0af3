// CCommonData: the view and source-group lists.
#include "DataModel/commonData.h"

#include <algorithm>

namespace P7742::DataModel {

namespace {
constexpr quint32 kOrderHomeView = 0x1000000;
constexpr quint32 kOrderNaviBar = 0x2000000;
// Changes that do not count as a project change: icon, state flags, navigation-bar index
// and the derived in-use and active bits.
constexpr unsigned long long kNotProjectChange = 0xFFFCFFFFFDFDFEFF;
} // namespace

// ---- views

quint64 CCommonData::nextViewId() const
{
    quint64 sequence = 0;
    bool hasRow = false;
    if (!sequenceValue("Views", &sequence, &hasRow))
        return 0;
    return hasRow ? std::max<quint64>(sequence + 1, 1000) : 1000;
}

quint64 CCommonData::addViewProperties(CViewPropertiesRecord *record)
{
    if (!record || !record->checkValidMembers(VM_Type) || record->viewType() == VT_Unknown)
        return 0;
    const ViewType type = record->viewType();
    quint64 id = record->uniqueId().toULongLong();
    if (CViewPropertiesRecord::isSystemView(type))
        id = quint64(type);
    else if (id == 0 || !record->checkValidMembers(VM_UniqueId))
        id = nextViewId();
    if (id == 0 || m_views.contains(id))
        return 0;
    std::unique_ptr<CViewBaseProperties> view(CViewBaseProperties::createViewProperties(type, this));
    if (!view)
        return 0;
    view->setUniqueId(id);
    if (view->fillEntry(record) == 0)
        return 0;
    if (!view->serialize(true, ViewMembers, getDbConnectionName()))
        return 0;
    CViewBaseProperties *stored = m_views.insert(id, std::move(view));
    record->setValidMembers(0x30000);
    stored->fillRecord(record);
    return id;
}

bool CCommonData::removeViewProperties(quint64 id)
{
    return m_views.removeWithRow(id, getDbConnectionName());
}

bool CCommonData::writeViewRows()
{
    bool ok = true;
    const QString connection = getDbConnectionName();
    m_views.forEach([&](quint64, CViewBaseProperties *view) { ok = view->serialize(true, ViewMembers, connection) && ok; });
    return ok;
}

QList<quint64> CCommonData::orderedViewIds(quint32 order, bool userViewsOnly) const
{
    QList<QPair<int, quint64>> pairs;
    m_views.forEach([&](quint64 id, const CViewBaseProperties *view) {
        if (userViewsOnly && int(view->viewType()) < 1000)
            return;
        const int index = order == kOrderHomeView ? view->homeViewIndex()
                          : order == kOrderNaviBar ? view->naviBarIndex()
                                                   : 0;
        pairs.append({index, id});
    });
    if (order == kOrderHomeView || order == kOrderNaviBar)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const QPair<int, quint64> &a, const QPair<int, quint64> &b) { return a.first < b.first; });
    QList<quint64> ids;
    for (const auto &pair : pairs)
        ids.append(pair.second);
    return ids;
}

bool CCommonData::listViewIds(QList<quint64> &ids, quint32 order) const
{
    ids.append(orderedViewIds(order, false));
    return true;
}

QList<quint64> CCommonData::listUserViews(quint32 order) const
{
    return orderedViewIds(order, true);
}

int CCommonData::nextHomeViewIndex(ViewType type) const
{
    const bool system = CViewPropertiesRecord::isSystemView(type);
    int largest = -1;
    m_views.forEach([&](quint64, const CViewBaseProperties *view) {
        if (CViewPropertiesRecord::isSystemView(view->viewType()) == system)
            largest = std::max(largest, view->homeViewIndex());
    });
    return largest + 1;
}

int CCommonData::nextNaviBarIndex() const
{
    int largest = -1;
    m_views.forEach([&](quint64, const CViewBaseProperties *view) { largest = std::max(largest, view->naviBarIndex()); });
    return largest + 1;
}

bool CCommonData::viewPropertiesRecord(ARecord *record) const
{
    return m_views.fillRecord(record);
}

unsigned long long CCommonData::setViewPropertiesRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    bool ok = false;
    const quint64 key = id.toULongLong(&ok);
    if (!ok)
        return 0;
    if (changed)
        *changed = false;
    CViewBaseProperties *view = m_views.find(key);
    if (!view)
        return 0;
    const int oldStates = view->states();
    const unsigned long long mask = view->fillEntry(record);
    if (!(mask & ViewMembers))
        return mask;
    const bool stateCounts = (mask & VM_Status) && (quint32(oldStates ^ view->states()) >= 4);
    if (changed)
        *changed = (mask & kNotProjectChange) != 0 || stateCounts;
    view->serialize(true, mask, getDbConnectionName());
    return mask;
}

// ---- source groups

quint64 CCommonData::addSourceGroup(const CSourceGroupRecord &record)
{
    const quint64 id = record.uniqueId().toULongLong();
    if (id == 0 || m_sourceGroups.contains(id))
        return 0;
    auto group = std::make_unique<CSourceGroup>();
    group->setDbConnectionName(getDbConnectionName());
    group->setUniqueId(id);
    group->fillEntry(&record);
    CSourceGroup *stored = m_sourceGroups.insert(id, std::move(group));
    // A group whose first write failed stays listed.
    if (!stored->serialize(true, SourceGroupMembers, stored->dbConnectionName()))
        return 0;
    return stored->uniqueId();
}

bool CCommonData::listSourceGroupIds(QList<quint64> &ids) const
{
    ids = m_sourceGroups.ids();
    return true;
}

bool CCommonData::listSourceGroupIdSiblings(quint64 id, QList<quint64> &ids) const
{
    const CSourceGroup *group = m_sourceGroups.find(id);
    if (!group)
        return false;
    ids.append(id);
    for (const quint64 link : {group->nextSourceGroupId(), group->previousSourceGroupId()})
        if (link != 0 && !ids.contains(link))
            listSourceGroupIdSiblings(link, ids);
    return true;
}

unsigned long long CCommonData::setSourceGroupRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    bool ok = false;
    const quint64 key = id.toULongLong(&ok);
    CSourceGroup *group = ok ? m_sourceGroups.find(key) : nullptr;
    if (!group)
        return 0;
    if (changed)
        *changed = false;
    const quint64 oldId = group->uniqueId();
    unsigned long long mask = group->fillEntry(record);
    if (group->uniqueId() != oldId) {
        group->setUniqueId(oldId);
        mask &= ~0x1ull;
    }
    if (!(mask & SourceGroupMembers))
        return mask;
    if (changed)
        *changed = true;
    return group->serialize(true, mask, getDbConnectionName()) ? mask : 0;
}

quint64 CCommonData::sourceGroup(const QDateTime &remarkableChange) const
{
    quint64 found = 0;
    m_sourceGroups.forEach([&](quint64 id, const CSourceGroup *group) {
        if (!found && group->remarkableChangeDateUTC().toUTC() == remarkableChange)
            found = id;
    });
    return found;
}

bool CCommonData::sourceGroupRecord(ARecord *record) const
{
    return m_sourceGroups.fillRecord(record);
}

bool CCommonData::removeSourceGroup(quint64 id)
{
    if (id == 0)
        return refuseRemovalOfIdZero();
    std::unique_ptr<CSourceGroup> group = m_sourceGroups.take(id);
    if (!group)
        return false;
    group->removeFromDatabase();
    return true;
}

} // namespace P7742::DataModel

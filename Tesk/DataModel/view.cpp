// View-properties records and the "Views" rows.
#include "DataModel/view.h"

#include "DataModel/entryMembers.h"

#include <QDataStream>
#include <QSqlQuery>

namespace P7742::DataModel {

namespace {
const char kViewUnit[] = "DataModel/view";
using V = CViewPropertiesRecord;
using RV = CRemoteViewPropertiesRecord;
constexpr int kBaseRowCount = 8;
constexpr int kRemoteRowCount = 10;
// Type, icons, name, states, indexes; resolution and zoom of user views.
constexpr unsigned long long kViewStored = 0x70A1180;
constexpr int kDeveloperView = 999;
} // namespace

// ---- CViewPropertiesRecord

const RecordMember *CViewPropertiesRecord::tableRows()
{
    // The user-view rows follow the rows of every view, so both records share the first.
    static const RecordMember rows[kRemoteRowCount] = {
        recordMember<&V::m_viewType>(VM_Type, "m_viewType"),
        recordMember<&V::m_iconDay>(VM_Icon, "m_iconDay"),
        recordMember<&V::m_iconOther>(VM_Icon, "m_iconOther"),
        recordMember<&V::m_displayName>(VM_Name, "m_displayName"),
        recordMember<&V::m_states>(VM_Status, "m_states"),
        recordMember<&V::m_homeViewIndex>(VM_HomeViewIndex, "m_homeViewIndex"),
        recordMember<&V::m_naviBarIndex>(VM_NaviBarIndex, "m_naviBarIndex"),
        recordMember<&V::m_toolTip>(VM_ToolTip, "m_toolTip"),
        recordMember<&RV::m_resolution>(VM_Geometry, "m_resolution"),
        recordMember<&RV::m_zoom>(RV::VM_Zoom, "m_zoom"),
    };
    return rows;
}

CViewPropertiesRecord::CViewPropertiesRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_ViewProperties, validMembers, parent)
{
    registerRecordMetaType<CViewPropertiesRecord>("P7742::DataModel::CViewPropertiesRecord", "CViewPropertiesRecord");
}

CViewPropertiesRecord::CViewPropertiesRecord(const CViewPropertiesRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CViewPropertiesRecord &CViewPropertiesRecord::operator=(const CViewPropertiesRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CViewPropertiesRecord::memberTable() const
{
    return {tableRows(), kBaseRowCount};
}

void CViewPropertiesRecord::setViewIcon(const QPixmap &icon, ColorPalette palette)
{
    setMember(palette == CP_Day ? m_iconDay : m_iconOther, icon, VM_Icon);
}

void CViewPropertiesRecord::setState(int bit, bool on)
{
    const int states = on ? (m_states | bit) : (m_states & ~bit);
    if (states != m_states)
        setStates(states);
}

bool CViewPropertiesRecord::isSystemView(ViewType type)
{
    return (type >= VT_HomeView && type <= VT_SystemCheckView) || int(type) == kDeveloperView;
}

bool CViewPropertiesRecord::isUserView(ViewType type)
{
    return type == VT_RemoteView || type == VT_LargeEqView;
}

// ---- CRemoteViewPropertiesRecord

CRemoteViewPropertiesRecord::CRemoteViewPropertiesRecord(unsigned long long validMembers, QObject *parent)
    : CViewPropertiesRecord(validMembers, parent)
{
    registerRecordMetaType<CRemoteViewPropertiesRecord>("P7742::DataModel::CRemoteViewPropertiesRecord",
                                                         "CRemoteViewPropertiesRecord");
    CViewPropertiesRecord::m_viewType = VT_RemoteView;
}

CRemoteViewPropertiesRecord::CRemoteViewPropertiesRecord(const CRemoteViewPropertiesRecord &other)
    : CViewPropertiesRecord(static_cast<const ARecord &>(other).validMembers())
{
    *this = other;
}

CRemoteViewPropertiesRecord &CRemoteViewPropertiesRecord::operator=(const CRemoteViewPropertiesRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CRemoteViewPropertiesRecord::memberTable() const
{
    return {tableRows(), kRemoteRowCount};
}

void CRemoteViewPropertiesRecord::setViewIcon(const QPixmap &icon)
{
    setViewIcon(icon, CP_Day);
    setViewIcon(icon, CP_Night);
}

// ---- CViewBaseProperties

CViewBaseProperties::CViewBaseProperties(QObject *parent)
    : CViewBaseProperties(std::make_unique<CViewPropertiesRecord>(), parent)
{ }

CViewBaseProperties::CViewBaseProperties(std::unique_ptr<CViewPropertiesRecord> values, QObject *parent)
    : ADataModelEntry(parent)
    , m_values(std::move(values))
{ }

CViewBaseProperties::~CViewBaseProperties() = default;

CRemoteViewProperties::CRemoteViewProperties(QObject *parent)
    : CViewBaseProperties(std::make_unique<CRemoteViewPropertiesRecord>(), parent)
{ }

CViewBaseProperties *CViewBaseProperties::createViewProperties(ViewType type, QObject *parent)
{
    CViewBaseProperties *view = nullptr;
    if (CViewPropertiesRecord::isSystemView(type)) {
        if (type >= VT_PartsListView && type <= VT_SourcesView)
            return nullptr;
        view = new CViewBaseProperties(parent);
        view->setSerializable(int(type) != kDeveloperView);
    } else if (CViewPropertiesRecord::isUserView(type)) {
        view = new CRemoteViewProperties(parent);
        view->m_values->setStates(CViewPropertiesRecord::VS_Deletable);
        view->setSerializable(type != VT_LargeEqView);
    } else {
        qCritical("ViewType %d is not declared yet (%s line %d)", int(type), kViewUnit, __LINE__);
        return nullptr;
    }
    view->m_values->setViewType(type);
    return view;
}

const CRemoteViewPropertiesRecord *CViewBaseProperties::remoteValues() const
{
    return qobject_cast<const CRemoteViewPropertiesRecord *>(m_values.get());
}

QString CViewBaseProperties::tableName() const
{
    return QStringLiteral("Views");
}

VersionPair CViewBaseProperties::tableVersion() const
{
    return VersionPair(1, 1);
}

unsigned long long CViewBaseProperties::fillEntry(const ARecord *record)
{
    const auto *view = qobject_cast<const CViewPropertiesRecord *>(record);
    if (!view)
        return 0;
    const unsigned long long given = view->validMembers();
    // Name, indexes, tool tip, type; resolution and zoom where both hold them.
    unsigned long long changed = m_values->takeMembersFrom(
        *view, given & (VM_Name | VM_Type | V::VM_HomeViewIndex | V::VM_NaviBarIndex | V::VM_ToolTip | VM_Geometry
                        | RV::VM_Zoom));
    if (given & VM_Icon) {
        m_values->copyMembersFrom(*view, VM_Icon);
        changed |= VM_Icon;
    }
    if (given & VM_Status) {
        // The stored deletable bit stays.
        const int old = m_values->states();
        const int states = (view->states() & ~V::VS_Deletable) | (old & V::VS_Deletable);
        if (states != old) {
            m_values->setStates(states);
            changed |= VM_Status;
            if ((states ^ old) & V::VS_Active)
                changed |= CHANGED_Active;
            if ((states ^ old) & V::VS_InUse)
                changed |= CHANGED_InUse;
        }
    }
    return changed;
}

bool CViewBaseProperties::fillRecord(ARecord *record) const
{
    auto *view = qobject_cast<CViewPropertiesRecord *>(record);
    if (!view)
        return false;
    const unsigned long long asked = view->validMembers();
    if (asked & VM_UniqueId)
        view->setUniqueId(QVariant::fromValue(m_uniqueId));
    view->copyMembersFrom(*m_values, asked & (kViewStored | V::VM_ToolTip));
    // Whether the view is stored (the large-EQ and Developer views never are): removing such
    // a view must not mark the project modified.
    if (asked & VM_Serializable)
        view->setSerializable(m_serializable);
    return true;
}

bool CViewBaseProperties::serialize(bool write, unsigned long long members, const QString &connectionName,
                                    unsigned long long *done)
{
    if (!m_serializable)
        return true;
    return serializeRow(table(), write, members, connectionName, done);
}

bool CViewBaseProperties::removeDatabaseEntry(const QString &connectionName)
{
    return removeRow(table(), connectionName);
}

namespace {
// Palette-1 icon, then the other palette's.
QByteArray iconsToBlob(const V &view)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream << view.viewIcon(CP_Day) << view.viewIcon(CP_Night);
    return blob;
}

// One icon gives both palettes; an empty or unreadable blob gives null icons.
void iconsFromBlob(V &view, const QByteArray &blob)
{
    QPixmap day;
    QPixmap other;
    if (!blob.isEmpty()) {
        QDataStream stream(blob);
        stream >> day;
        if (stream.status() != QDataStream::Ok) {
            day = QPixmap();
        } else {
            stream >> other;
            if (stream.status() != QDataStream::Ok)
                other = day;
        }
    }
    const QVariantMap icons{{QStringLiteral("m_iconDay"), day}, {QStringLiteral("m_iconOther"), other}};
    for (const RecordMember &row : view.memberTable())
        if (row.bit == VM_Icon)
            row.put(view, icons.value(QLatin1String(row.name)));
}
} // namespace

const EntryTable &CViewBaseProperties::table()
{
    using E = ADataModelEntry;
    using B = CViewBaseProperties;
    namespace M = EntryMembers;
    static auto entry = [](const E &e) -> const B & { return static_cast<const B &>(e); };
    // Resolution and zoom of a view without them are NULL.
    static auto remote = [](const E &e, QVariant (*part)(const RV &)) {
        const RV *r = entry(e).remoteValues();
        return r ? part(*r) : QVariant();
    };
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0, [](const E &e) { return QVariant::fromValue(entry(e).m_uniqueId); }},
        {VM_Type, "'Type' = :Type", ":Type", ":Type", 0, M::value<B, VM_Type>},
        {VM_Name, "'Name' = :Name", ":Name", ":Name", 0, M::value<B, VM_Name>},
        {VM_Icon, "'Icon' = :Icon", ":Icon", ":Icon", 0, [](const E &e) { return QVariant(iconsToBlob(entry(e).values())); }},
        {VM_Status, "'Flags' = :Flags", ":Flags", ":Flags", 0, M::value<B, VM_Status>},
        {V::VM_HomeViewIndex, "'HomeViewIndex' = :HomeViewIndex", ":HomeViewIndex", ":HomeViewIndex", 0,
         M::value<B, V::VM_HomeViewIndex>},
        {V::VM_NaviBarIndex, "'NaviBarIndex' = :NaviBarIndex", ":NaviBarIndex", ":NaviBarIndex", 0,
         M::value<B, V::VM_NaviBarIndex>},
        {VM_Geometry, "'HRes' = :HRes", ":HRes", ":HRes", 0,
         [](const E &e) { return remote(e, [](const RV &r) { return QVariant(r.resolution().width()); }); }},
        {VM_Geometry, "'VRes' = :VRes", ":VRes", ":VRes", 0,
         [](const E &e) { return remote(e, [](const RV &r) { return QVariant(r.resolution().height()); }); }},
        {RV::VM_Zoom, "'ZoomLevel' = :ZoomLevel", ":ZoomLevel", ":ZoomLevel", 0,
         [](const E &e) { return remote(e, [](const RV &r) { return QVariant(r.zoom()); }); }},
    };
    static auto values = [](E &e) -> V & { return *static_cast<B &>(e).m_values; };
    static const EntryRead reads[] = {
        {VM_Type, 1, M::take<B, VM_Type>},
        {VM_Name, 2, M::take<B, VM_Name>},
        {VM_Icon, 3, [](E &e, const QSqlQuery &q, int i) {
             iconsFromBlob(values(e), q.value(i).toByteArray());
             return true;
         }},
        {VM_Status, 4, M::take<B, VM_Status>},
        {V::VM_HomeViewIndex, 5, M::take<B, V::VM_HomeViewIndex>},
        {V::VM_NaviBarIndex, 6, M::take<B, V::VM_NaviBarIndex>},
        {VM_Geometry, 7, [](E &e, const QSqlQuery &q, int i) {
             V &v = values(e);
             if (const RecordMember *row = v.memberTable().find(VM_Geometry))
                 row->put(v, QSize(q.value(i).toInt(), q.value(i + 1).toInt()));
             return true;
         }},
        {RV::VM_Zoom, 9, [](E &e, const QSqlQuery &q, int i) {
             V &v = values(e);
             if (const RecordMember *row = v.memberTable().find(RV::VM_Zoom))
                 row->put(v, q.value(i).toInt());
             return true;
         }},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,Type,Name,Icon,Flags,HomeViewIndex,NaviBarIndex,HRes,VRes,ZoomLevel FROM 'Views' WHERE Id = ?",
        reads, int(std::size(reads)), false, kViewStored};
    static const EntryTable views{
        kViewUnit,
        "Views",
        1,
        1,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'Views' WHERE Id = ?",
        "UPDATE 'Views' SET ",
        " WHERE Id = %1",
        kViewStored,
        "INSERT INTO 'Views' (Id,Type,Name,Icon,Flags,HomeViewIndex,NaviBarIndex,HRes,VRes,ZoomLevel) "
        "VALUES (:Id,:Type,:Name,:Icon,:Flags,:HomeViewIndex,:NaviBarIndex,:HRes,:VRes,:ZoomLevel)",
        kViewStored | VM_UniqueId,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'Views' WHERE Id = :id",
    };
    return views;
}

} // namespace P7742::DataModel

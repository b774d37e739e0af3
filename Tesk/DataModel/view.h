#pragma once

// View-properties records and stored views.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/guiMembers.h"
#include "DataModel/record.h"

#include "ColorPalette.h"

#include <memory>

namespace P7742::DataModel {

// Kind of a view; 999 is the developer view, a system view that is never stored.
enum ViewType : int {
    VT_Unknown = 0,
    VT_HomeView = 1,
    VT_DeviceManagerView = 2,
    VT_GroupManagerView = 3,
    VT_ServiceView = 4,
    VT_PartsListView = 5,
    VT_RiggingPlotView = 6,
    VT_AlignmentView = 7,
    VT_PatchView = 8,
    VT_3DPlotView = 9,
    VT_VenueView = 10,
    VT_SourcesView = 11,
    VT_SnapshotView = 12,
    VT_TarvexView = 13,
    VT_SystemCheckView = 14,
    VT_RemoteView = 1000,
    VT_LargeEqView = 1002,
};

// Value record of one view (RecordType 7); the unique id is the view id.
class CViewPropertiesRecord : public ARecord
{
    Q_OBJECT

public:
    enum ViewState : int {
        VS_Active = 0x1,
        VS_InUse = 0x2,
        VS_Deletable = 0x4,
        VS_Protected = 0x8,
    };
    static constexpr quint64 VM_HomeViewIndex = 0x1000000;
    static constexpr quint64 VM_NaviBarIndex = 0x2000000;
    static constexpr quint64 VM_ToolTip = 0x2000000000;

    explicit CViewPropertiesRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CViewPropertiesRecord(const CViewPropertiesRecord &other);
    CViewPropertiesRecord &operator=(const CViewPropertiesRecord &other);

    ViewType viewType() const { return m_viewType; }
    void setViewType(ViewType type) { setMember(m_viewType, type, VM_Type); }
    // One icon for palette 1 and one for every other palette.
    QPixmap viewIcon(ColorPalette palette) const { return palette == CP_Day ? m_iconDay : m_iconOther; }
    void setViewIcon(const QPixmap &icon, ColorPalette palette);
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name) { setMember(m_displayName, name, VM_Name); }
    int states() const { return m_states; }
    void setStates(int states) { setMember(m_states, states, VM_Status); }
    bool isActive() const { return m_states & VS_Active; }
    // Marks the state only when the bit changes.
    void setActive(bool active) { setState(VS_Active, active); }
    bool isInUse() const { return m_states & VS_InUse; }
    void setInUse(bool inUse) { setState(VS_InUse, inUse); }
    bool isDeletable() const { return m_states & VS_Deletable; }
    bool isProtected() const { return m_states & VS_Protected; }
    void setProtected(bool on) { setState(VS_Protected, on); }
    int homeViewIndex() const { return m_homeViewIndex; }
    void setHomeViewIndex(int index) { setMember(m_homeViewIndex, index, VM_HomeViewIndex); }
    // -1 for none.
    int naviBarIndex() const { return m_naviBarIndex; }
    void setNaviBarIndex(int index) { setMember(m_naviBarIndex, index, VM_NaviBarIndex); }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &tip) { setMember(m_toolTip, tip, VM_ToolTip); }

    // 1 to 14 and 999.
    static bool isSystemView(ViewType type);
    // 1000 and 1002.
    static bool isUserView(ViewType type);

    RecordMemberTable memberTable() const override;

protected:
    friend class CRemoteViewPropertiesRecord;
    static const RecordMember *tableRows();

private:
    void setState(int bit, bool on);

    ViewType m_viewType = VT_Unknown;
    QPixmap m_iconDay;
    QPixmap m_iconOther;
    QString m_displayName;
    int m_states = 0;
    int m_homeViewIndex = -1;
    int m_naviBarIndex = -1;
    QString m_toolTip;
};

// Value record of a user view (type 1000 or 1002): also resolution and zoom.
class CRemoteViewPropertiesRecord : public CViewPropertiesRecord
{
    Q_OBJECT

public:
    static constexpr quint64 VM_Zoom = 0x4000000;

    explicit CRemoteViewPropertiesRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CRemoteViewPropertiesRecord(const CRemoteViewPropertiesRecord &other);
    CRemoteViewPropertiesRecord &operator=(const CRemoteViewPropertiesRecord &other);

    QSize resolution() const { return m_resolution; }
    void setResolution(const QSize &size) { setMember(m_resolution, size, VM_Geometry); }
    // Percent.
    int zoom() const { return m_zoom; }
    void setZoom(int percent) { setMember(m_zoom, percent, VM_Zoom); }
    // The same icon for both palettes.
    void setViewIcon(const QPixmap &icon);
    using CViewPropertiesRecord::setViewIcon;

    RecordMemberTable memberTable() const override;

private:
    friend class CViewPropertiesRecord;
    QSize m_resolution{-1, -1};
    int m_zoom = 100;
};

// Stored view: one row of table "Views".
class CViewBaseProperties : public ADataModelEntry
{
    Q_OBJECT

public:
    static constexpr quint64 CHANGED_InUse = 0x1000000000000;
    static constexpr quint64 CHANGED_Active = 0x2000000000000;

    explicit CViewBaseProperties(QObject *parent = nullptr);
    ~CViewBaseProperties() override;

    // A stored view of the type: 1-4, 12-14, 999 a view (999 never written), 1000 and 1002
    // a deletable remote view (1002 never written); null for any other type.
    static CViewBaseProperties *createViewProperties(ViewType type, QObject *parent);

    quint64 uniqueId() const { return m_uniqueId; }
    void setUniqueId(unsigned long long id) { m_uniqueId = id; }
    ViewType viewType() const { return m_values->viewType(); }
    int states() const { return m_values->states(); }
    int homeViewIndex() const { return m_values->homeViewIndex(); }
    int naviBarIndex() const { return m_values->naviBarIndex(); }
    // Not serializable: serialize answers true and touches nothing.
    bool isSerializable() const { return m_serializable; }
    void setSerializable(bool serializable) { m_serializable = serializable; }

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;
    bool removeDatabaseEntry(const QString &connectionName);

    CViewPropertiesRecord &values() { return *m_values; }
    const CViewPropertiesRecord &values() const { return *m_values; }

protected:
    CViewBaseProperties(std::unique_ptr<CViewPropertiesRecord> values, QObject *parent);
    quint64 rowId() const override { return m_uniqueId; }

private:
    static const EntryTable &table();
    const CRemoteViewPropertiesRecord *remoteValues() const;

    quint64 m_uniqueId = 0;
    bool m_serializable = true;
    std::unique_ptr<CViewPropertiesRecord> m_values;
};

// Stored user view: one row of table "Views" with resolution and zoom.
class CRemoteViewProperties : public CViewBaseProperties
{
    Q_OBJECT

public:
    explicit CRemoteViewProperties(QObject *parent = nullptr);
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CViewPropertiesRecord)
Q_DECLARE_METATYPE(P7742::DataModel::CRemoteViewPropertiesRecord)

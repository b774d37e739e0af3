#pragma once

// Remote-control item record, its member block and the stored item.

#include "DataModel/guiMembers.h"
#include "DataModel/record.h"
#include "DataModel/recordEntry.h"

#include "RemoteControlTypes.h"
#include "dataTypes/CKey.h"

#include <QHash>
#include <QList>

namespace quorvel::Gui::Graphics::Items {
class CControlData;
}

namespace P7742::DataModel {

// The members of one remote-control item.
struct CCommonRemoteControlData
{
    using Key = quorvel::CoreLib::DataTypes::CKey;
    // Converts a value between the device's and the user's unit; false when it cannot.
    using UnitConverter = bool (*)(QVariant &value, bool toDevice);

    quorvel::Gui::RemoteControlType controlType = quorvel::Gui::RCT_Unknown;
    quorvel::Gui::ControlFlags controlFlags;
    QRectF geometry;
    double limitMin = 0;
    double limitMax = 0;
    double step = 0;
    QString unit;
    int decimals = 0;
    double threshold = 0;
    QString displayName;
    QString confirmOffMsg;
    QString confirmOnMsg;
    int alignment = 0;
    int labelAlignment = 0;
    int labelFontIndex = -1;
    int labelColorIndex = -1;
    int mainColorIndex = -1;
    int subColorIndex = -1;
    int lineThickness = 0;
    QFont font;
    quint64 pictureIdDayMode = 0;
    quint64 pictureIdNightMode = 0;
    quint16 joinedId = 0;
    Key functionKey;
    quorvel::Gui::TargetType targetType = quorvel::Gui::TT_None;
    int targetChannelGui = -1;
    quint64 viewId = 0;
    quorvel::Gui::ActionType actionType = quorvel::Gui::AT_None;
    QString uniqueName;
    quorvel::Gui::StateFlags state;
    QHash<Key, QVariant> values;
    QList<Key> propertyKeys;
    QHash<Key, quint32> stateOfKeys;
    QHash<Key, UnitConverter> propertyUnitConverter;

    // The value held for key (for a relative item its offset); invalid when none.
    QVariant value(const Key &key) const { return values.value(key); }
    bool isNotRead() const { return state.testFlag(quorvel::Gui::SF_NotRead); }
    bool isNotRead2() const { return quint32(state) & 0x8000; }
};

// Value record of one remote-control item (RecordType 8); the unique id is the item id.
class CRemoteControlRecord : public ARecord
{
    Q_OBJECT

public:
    using Key = CCommonRemoteControlData::Key;
    using UnitConverter = CCommonRemoteControlData::UnitConverter;
    using RemoteControlType = quorvel::Gui::RemoteControlType;
    using ControlFlags = quorvel::Gui::ControlFlags;
    using StateFlags = quorvel::Gui::StateFlags;
    using TargetType = quorvel::Gui::TargetType;
    using ActionType = quorvel::Gui::ActionType;

    static constexpr quint64 VM_Extras = 0x20;               // confirmation texts, picture ids
    static constexpr quint64 VM_ActionType = 0x1000000;
    static constexpr quint64 VM_Step = 0x2000000;
    static constexpr quint64 VM_Unit = 0x4000000;
    static constexpr quint64 VM_Decimals = 0x8000000;
    static constexpr quint64 VM_LabelColor = 0x10000000;
    static constexpr quint64 VM_LabelFont = 0x20000000;
    static constexpr quint64 VM_MainColor = 0x40000000;
    static constexpr quint64 VM_PropertyKeys = 0x100000000;
    static constexpr quint64 VM_StateOfKeys = 0x200000000;
    static constexpr quint64 VM_SubColor = 0x400000000;
    static constexpr quint64 VM_TargetChannelGui = 0x800000000;
    static constexpr quint64 VM_TargetType = 0x1000000000;
    static constexpr quint64 VM_Appearance = 0x4000000000; // unique name, threshold, line thickness, font
    static constexpr quint64 VM_LabelAlignment = 0x8000000000;
    static constexpr quint64 VM_Alignment = 0x10000000000;
    static constexpr quint64 VM_UnitConverters = 0x20000000000;
    // Every stored member, the unique id included.
    static constexpr quint64 StoredMembers = 0x1DC710D9EE1;
    // State of a key the item holds no state for.
    static constexpr quint32 UnknownKeyState = 0xC3FF;

    explicit CRemoteControlRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CRemoteControlRecord(const CRemoteControlRecord &other);
    CRemoteControlRecord &operator=(const CRemoteControlRecord &other);

    const CCommonRemoteControlData &constData() const { return m_data; }

    RemoteControlType controlType() const { return m_data.controlType; }
    void setControlType(RemoteControlType type) { setMember(m_data.controlType, type, VM_Type); }
    ControlFlags controlFlags() const { return m_data.controlFlags; }
    void setControlFlags(ControlFlags flags) { setMember(m_data.controlFlags, flags, VM_Flags); }
    void setConflicted(bool on) { setControlFlag(quorvel::Gui::CF_Conflicted, on); }
    void setLocked(bool on) { setControlFlag(quorvel::Gui::CF_Locked, on); }
    void setSwitchCheckable(bool on) { setControlFlag(quorvel::Gui::CF_Checkable, on); }
    void setSwitchSendValue(bool on) { setControlFlag(0x1000, on); }
    QRectF geometry() const { return m_data.geometry; }
    void setGeometry(const QRectF &rect) { setMember(m_data.geometry, rect, VM_Geometry); }
    double limitMin() const { return m_data.limitMin; }
    void setLimitMin(double v) { setMember(m_data.limitMin, v, VM_Min); }
    double limitMax() const { return m_data.limitMax; }
    void setLimitMax(double v) { setMember(m_data.limitMax, v, VM_Max); }
    double step() const { return m_data.step; }
    void setStep(double v) { setMember(m_data.step, v, VM_Step); }
    QString unit() const { return m_data.unit; }
    void setUnit(const QString &unit) { setMember(m_data.unit, unit, VM_Unit); }
    int decimals() const { return m_data.decimals; }
    void setDecimals(int decimals) { setMember(m_data.decimals, decimals, VM_Decimals); }
    double threshold() const { return m_data.threshold; }
    void setThreshold(double v) { setMember(m_data.threshold, v, VM_Appearance); }
    QString displayName() const { return m_data.displayName; }
    void setDisplayName(const QString &name) { setMember(m_data.displayName, name, VM_Name); }
    QString confirmOnMsg() const { return m_data.confirmOnMsg; }
    void setConfirmOnMsg(const QString &text) { setMember(m_data.confirmOnMsg, text, VM_Extras); }
    QString confirmOffMsg() const { return m_data.confirmOffMsg; }
    void setConfirmOffMsg(const QString &text) { setMember(m_data.confirmOffMsg, text, VM_Extras); }
    quint64 pictureIdDayMode() const { return m_data.pictureIdDayMode; }
    void setPictureIdDayMode(quint64 id) { setMember(m_data.pictureIdDayMode, id, VM_Extras); }
    quint64 pictureIdNightMode() const { return m_data.pictureIdNightMode; }
    void setPictureIdNightMode(quint64 id) { setMember(m_data.pictureIdNightMode, id, VM_Extras); }
    int alignment() const { return m_data.alignment; }
    void setAlignment(int alignment) { setMember(m_data.alignment, alignment, VM_Alignment); }
    int labelAlignment() const { return m_data.labelAlignment; }
    void setLabelAlignment(int alignment) { setMember(m_data.labelAlignment, alignment, VM_LabelAlignment); }
    int labelFontIndex() const { return m_data.labelFontIndex; }
    void setLabelFontIndex(int index) { setMember(m_data.labelFontIndex, index, VM_LabelFont); }
    int labelColorIndex() const { return m_data.labelColorIndex; }
    void setLabelColorIndex(int index) { setMember(m_data.labelColorIndex, index, VM_LabelColor); }
    int mainColorIndex() const { return m_data.mainColorIndex; }
    void setMainColorIndex(int index) { setMember(m_data.mainColorIndex, index, VM_MainColor); }
    int subColorIndex() const { return m_data.subColorIndex; }
    void setSubColorIndex(int index) { setMember(m_data.subColorIndex, index, VM_SubColor); }
    int lineThickness() const { return m_data.lineThickness; }
    void setLineThickness(int thickness) { setMember(m_data.lineThickness, thickness, VM_Appearance); }
    QFont font() const { return m_data.font; }
    void setFont(const QFont &font) { setMember(m_data.font, font, VM_Appearance); }
    QString uniqueUserName() const { return m_data.uniqueName; }
    void setUniqueUserName(const QString &name) { setMember(m_data.uniqueName, name, VM_Appearance); }
    quint16 joinedId() const { return m_data.joinedId; }
    void setJoinedId(ushort id) { setMember(m_data.joinedId, quint16(id), VM_JoinedId); }
    Key functionKey() const { return m_data.functionKey; }
    void setFunctionKey(const Key &key) { setMember(m_data.functionKey, key, VM_Key); }
    TargetType targetType() const { return m_data.targetType; }
    void setTargetType(TargetType type) { setMember(m_data.targetType, type, VM_TargetType); }
    int targetChannelGui() const { return m_data.targetChannelGui; }
    void setTargetChannelGui(int channel) { setMember(m_data.targetChannelGui, channel, VM_TargetChannelGui); }
    quint64 viewId() const { return m_data.viewId; }
    void setViewId(quint64 id) { setMember(m_data.viewId, id, VM_ParentId); }
    ActionType actionType() const { return m_data.actionType; }
    void setActionType(ActionType type) { setMember(m_data.actionType, type, VM_ActionType); }
    StateFlags state() const { return m_data.state; }
    void setState(StateFlags state) { setMember(m_data.state, state, VM_Status); }

    QHash<Key, QVariant> values() const { return m_data.values; }
    QVariant value(const Key &key) const { return m_data.value(key); }
    void setValue(const Key &key, const QVariant &value);
    void removeValue(const Key &key) { m_data.values.remove(key); }
    void clearPropertyKeysAndValues();
    QList<Key> propertyKeys() const { return m_data.propertyKeys; }
    void setPropertyKeys(const QList<Key> &keys) { setMember(m_data.propertyKeys, keys, VM_PropertyKeys); }
    QHash<Key, quint32> stateOfKeys() const { return m_data.stateOfKeys; }
    quint32 stateOfKey(const Key &key) const { return m_data.stateOfKeys.value(key, UnknownKeyState); }
    void setStateOfKey(const Key &key, quint32 flags);
    void clearStateOfKeys();
    void setPropertyUnitConverter(const Key &key, UnitConverter converter);
    void clearPropertyUnitConverters();

    // Not a decoration.
    bool isControlItem() const { return isControlItem(m_data.controlType); }
    static bool isControlItem(RemoteControlType type) { return !isDecorationItem(type); }
    bool isDecorationItem() const { return isDecorationItem(m_data.controlType); }
    // Unknown, text, frame, line, picture, logo.
    static bool isDecorationItem(RemoteControlType type);
    // Types 1 to 6, 10, 16 and 17.
    bool isWriteControl() const;
    // Types 6, 19 to 22, 25 and 26.
    bool isEqItem() const;
    bool isRelativeControl() const { return m_data.controlFlags.testFlag(quorvel::Gui::CF_Relative); }
    bool isAddressingSnapshot() const
    {
        return m_data.targetType == quorvel::Gui::TT_Snapshot || m_data.targetType == quorvel::Gui::TT_SystemSettings;
    }
    bool isConflicted() const { return m_data.controlFlags.testFlag(quorvel::Gui::CF_Conflicted); }
    bool isLocked() const { return m_data.controlFlags.testFlag(quorvel::Gui::CF_Locked); }
    bool isEnabled() const { return m_data.controlFlags.testFlag(quorvel::Gui::CF_Enabled); }
    bool isTimeout() const { return m_data.state.testFlag(quorvel::Gui::SF_TimeOut); }
    bool isNotRead() const { return m_data.isNotRead(); }
    bool isNotRead2() const { return m_data.isNotRead2(); }

    // The base lines, then one line per valid member in bit order.
    void dump(int depth) const override;

    // Fills the record from the item: every member an item keeps; false for no item.
    bool fromItem(const quorvel::Gui::Graphics::Items::CControlData *item);
    // Writes the record's valid members into *item. Without an item, or with an item of
    // another control type, a new item of the record's type takes its place (the old one is
    // deleted); a type the GUI library has no item for is logged and leaves *item null.
    bool toItem(quorvel::Gui::Graphics::Items::CControlData **item) const;

    RecordMemberTable memberTable() const override;

private:
    void setControlFlag(quint32 flag, bool on);

    CCommonRemoteControlData m_data;
};

// Stored remote-control item: one row of table "Controls". It holds every member of the
// item; only the stored ones reach the row.
class CRemoteControlData : public RecordEntry<CRemoteControlRecord, 0xFFFFFFFFFFFFFFFE>
{
    Q_OBJECT

public:
    explicit CRemoteControlData(QObject *parent = nullptr);

    // The value keys whose values the item's last record write changed, in no particular
    // order; empty when that write changed no value.
    QList<CRemoteControlRecord::Key> changedValueKeys() const { return m_changedValueKeys; }
    void setChangedValueKeys(const QList<CRemoteControlRecord::Key> &keys) { m_changedValueKeys = keys; }

protected:
    const EntryTable &entryTable() const override;

private:
    QList<CRemoteControlRecord::Key> m_changedValueKeys;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CRemoteControlRecord)

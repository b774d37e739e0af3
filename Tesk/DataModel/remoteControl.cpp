// Remote-control item record and the "Controls" rows.
#include "DataModel/remoteControl.h"

#include "DataModel/entryMembers.h"
#include "DataModel/storedKey.h"

#include "CPictureData.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsPicture.h"

#include <QPen>

#include <QSqlQuery>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace P7742::DataModel {

using Key = CCommonRemoteControlData::Key;

// Maps by key travel as a list of (key, value) pairs; their text names the keys.
template<typename T> struct KeyHashCodec
{
    static QVariant toVariant(const QHash<Key, T> &hash)
    {
        QVariantList pairs;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            pairs << QVariant(QVariantList{QVariant::fromValue(it.key()), QVariant::fromValue(it.value())});
        return pairs;
    }
    static QHash<Key, T> fromVariant(const QVariant &v)
    {
        QHash<Key, T> hash;
        for (const QVariant &pair : v.toList()) {
            const QVariantList parts = pair.toList();
            if (parts.size() == 2 && parts.at(0).userType() == qMetaTypeId<Key>())
                hash.insert(parts.at(0).value<Key>(), parts.at(1).template value<T>());
        }
        return hash;
    }
    static QString toText(const QHash<Key, T> &hash)
    {
        QStringList keys;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            keys << it.key().toString();
        keys.sort();
        return keys.join(QLatin1Char(';'));
    }
    static QHash<Key, T> fromText(const QString &) { return {}; }
};
template<> struct MemberCodec<QHash<Key, QVariant>> : KeyHashCodec<QVariant> { };
template<> struct MemberCodec<QHash<Key, quint32>> : KeyHashCodec<quint32> { };

// Converters are functions: they are shown as the keys they serve and never set by value.
template<> struct MemberCodec<QHash<Key, CCommonRemoteControlData::UnitConverter>>
{
    using Hash = QHash<Key, CCommonRemoteControlData::UnitConverter>;
    static QVariant toVariant(const Hash &hash)
    {
        QStringList keys;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            keys << it.key().toString();
        keys.sort();
        return keys;
    }
    static QString toText(const Hash &hash) { return toVariant(hash).toStringList().join(QLatin1Char(';')); }
    static bool parseInto(Hash &, const QString &) { return false; }
};

namespace {
const char kRemoteControlUnit[] = "DataModel/remoteControl";
using ControlRec = CRemoteControlRecord;
using D = CCommonRemoteControlData;
// Every stored member but the unique id.
constexpr unsigned long long kRemoteControlStored = ControlRec::StoredMembers & ~0x1ull;
} // namespace

// ---- CRemoteControlRecord

CRemoteControlRecord::CRemoteControlRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_RemoteControl, validMembers, parent)
{
    registerRecordMetaType<CRemoteControlRecord>("P7742::DataModel::CRemoteControlRecord", "CRemoteControlRecord");
}

CRemoteControlRecord::CRemoteControlRecord(const CRemoteControlRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CRemoteControlRecord &CRemoteControlRecord::operator=(const CRemoteControlRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CRemoteControlRecord::memberTable() const
{
    // In bit order.
    static const RecordMember rows[] = {
        recordMemberIn<&ControlRec::m_data, &D::confirmOnMsg>(VM_Extras, "m_confirmOnMsg"),
        recordMemberIn<&ControlRec::m_data, &D::confirmOffMsg>(VM_Extras, "m_confirmOffMsg"),
        recordMemberIn<&ControlRec::m_data, &D::pictureIdDayMode>(VM_Extras, "m_pictureIdDayMode"),
        recordMemberIn<&ControlRec::m_data, &D::pictureIdNightMode>(VM_Extras, "m_pictureIdNightMode"),
        recordMemberIn<&ControlRec::m_data, &D::controlFlags>(VM_Flags, "m_controlFlags"),
        recordMemberIn<&ControlRec::m_data, &D::geometry>(VM_Geometry, "m_geometry"),
        recordMemberIn<&ControlRec::m_data, &D::joinedId>(VM_JoinedId, "m_joinedId"),
        recordMemberIn<&ControlRec::m_data, &D::limitMax>(VM_Max, "m_limitMax"),
        recordMemberIn<&ControlRec::m_data, &D::limitMin>(VM_Min, "m_limitMin"),
        recordMemberIn<&ControlRec::m_data, &D::displayName>(VM_Name, "m_displayName"),
        recordMemberIn<&ControlRec::m_data, &D::viewId>(VM_ParentId, "m_viewId"),
        recordMemberIn<&ControlRec::m_data, &D::state>(VM_Status, "m_state"),
        recordMemberIn<&ControlRec::m_data, &D::functionKey>(VM_Key, "m_functionKey"),
        recordMemberIn<&ControlRec::m_data, &D::controlType>(VM_Type, "m_controlType"),
        recordMemberIn<&ControlRec::m_data, &D::values>(VM_Value, "m_values"),
        recordMemberIn<&ControlRec::m_data, &D::actionType>(VM_ActionType, "m_actionType"),
        recordMemberIn<&ControlRec::m_data, &D::step>(VM_Step, "m_step"),
        recordMemberIn<&ControlRec::m_data, &D::unit>(VM_Unit, "m_unit"),
        recordMemberIn<&ControlRec::m_data, &D::decimals>(VM_Decimals, "m_decimals"),
        recordMemberIn<&ControlRec::m_data, &D::labelColorIndex>(VM_LabelColor, "m_labelColorIndex"),
        recordMemberIn<&ControlRec::m_data, &D::labelFontIndex>(VM_LabelFont, "m_labelFontIndex"),
        recordMemberIn<&ControlRec::m_data, &D::mainColorIndex>(VM_MainColor, "m_mainColorIndex"),
        recordMemberIn<&ControlRec::m_data, &D::propertyKeys>(VM_PropertyKeys, "m_propertyKeys"),
        recordMemberIn<&ControlRec::m_data, &D::stateOfKeys>(VM_StateOfKeys, "m_stateOfKeys"),
        recordMemberIn<&ControlRec::m_data, &D::subColorIndex>(VM_SubColor, "m_subColorIndex"),
        recordMemberIn<&ControlRec::m_data, &D::targetChannelGui>(VM_TargetChannelGui, "m_targetChannelGui"),
        recordMemberIn<&ControlRec::m_data, &D::targetType>(VM_TargetType, "m_targetType"),
        recordMemberIn<&ControlRec::m_data, &D::uniqueName>(VM_Appearance, "m_uniqueName"),
        recordMemberIn<&ControlRec::m_data, &D::threshold>(VM_Appearance, "m_threshold"),
        recordMemberIn<&ControlRec::m_data, &D::lineThickness>(VM_Appearance, "m_lineThickness"),
        recordMemberIn<&ControlRec::m_data, &D::font>(VM_Appearance, "m_font"),
        recordMemberIn<&ControlRec::m_data, &D::labelAlignment>(VM_LabelAlignment, "m_labelAlignment"),
        recordMemberIn<&ControlRec::m_data, &D::alignment>(VM_Alignment, "m_alignment"),
        recordMemberIn<&ControlRec::m_data, &D::propertyUnitConverter>(VM_UnitConverters, "m_propertyUnitConverter"),
    };
    return {rows, int(std::size(rows))};
}

void CRemoteControlRecord::setControlFlag(quint32 flag, bool on)
{
    const quint32 flags = on ? (quint32(m_data.controlFlags) | flag) : (quint32(m_data.controlFlags) & ~flag);
    setControlFlags(ControlFlags(QFlag(int(flags))));
}

void CRemoteControlRecord::setValue(const Key &key, const QVariant &value)
{
    m_data.values.insert(key, value);
    addValidMembers(VM_Value);
}

void CRemoteControlRecord::clearPropertyKeysAndValues()
{
    m_data.propertyKeys.clear();
    m_data.values.clear();
    addValidMembers(VM_PropertyKeys | VM_Value);
}

void CRemoteControlRecord::setStateOfKey(const Key &key, quint32 flags)
{
    m_data.stateOfKeys.insert(key, flags);
    addValidMembers(VM_StateOfKeys);
}

void CRemoteControlRecord::clearStateOfKeys()
{
    m_data.stateOfKeys.clear();
    addValidMembers(VM_StateOfKeys);
}

void CRemoteControlRecord::setPropertyUnitConverter(const Key &key, UnitConverter converter)
{
    m_data.propertyUnitConverter.insert(key, converter);
    addValidMembers(VM_UnitConverters);
}

void CRemoteControlRecord::clearPropertyUnitConverters()
{
    m_data.propertyUnitConverter.clear();
    addValidMembers(VM_UnitConverters);
}

bool CRemoteControlRecord::isDecorationItem(RemoteControlType type)
{
    using namespace quorvel::Gui;
    switch (type) {
    case RCT_Unknown:
    case RCT_Text:
    case RCT_Frame:
    case RCT_Line:
    case RCT_Picture:
    case RCT_Logo:
        return true;
    default:
        return false;
    }
}

bool CRemoteControlRecord::isWriteControl() const
{
    using namespace quorvel::Gui;
    const RemoteControlType t = m_data.controlType;
    return (t >= RCT_Channel && t <= RCT_Eq) || t == RCT_Edit || t == RCT_SwitchMultiple || t == RCT_SwitchRadio;
}

bool CRemoteControlRecord::isEqItem() const
{
    using namespace quorvel::Gui;
    switch (m_data.controlType) {
    case RCT_Eq:
    case RCT_Eq16Band:
    case RCT_Eq4Band:
    case RCT_Eq64BandOverview:
    case RCT_Eq16BandLarge:
    case RCT_Eq16BandCurveSel:
    case RCT_Eq16BandCurveSelLarge:
        return true;
    default:
        return false;
    }
}

void CRemoteControlRecord::dump(int depth) const
{
    ARecord::dump(depth);
    std::vector<const RecordMember *> rows;
    for (const RecordMember &row : memberTable())
        if (checkValidMembers(row.bit))
            rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RecordMember *a, const RecordMember *b) { return a->bit < b->bit; });
    for (const RecordMember *row : rows) {
        const QString label = QString::fromLatin1(row->name) + QLatin1Char(':');
        qWarning("%s%s", qPrintable(label.leftJustified(27)), qPrintable(row->toText(*this)));
    }
}

// ---- CRemoteControlData

CRemoteControlData::CRemoteControlData(QObject *parent)
    : RecordEntry(parent)
{ }

namespace {
const CRemoteControlRecord &item(const ADataModelEntry &e)
{
    return static_cast<const CRemoteControlData &>(e).values();
}

// A key column: NULL for an item without a target.
template<StoredKey::Column Part> QVariant keyColumn(const ADataModelEntry &e)
{
    const CRemoteControlRecord &r = item(e);
    if (r.targetType() == quorvel::Gui::TT_None)
        return QVariant();
    return StoredKey::column(r.functionKey(), Part);
}

template<int Part> QVariant geometryColumn(const ADataModelEntry &e)
{
    const QRectF g = item(e).geometry();
    const qreal parts[] = {g.x(), g.y(), g.width(), g.height()};
    return QVariant(double(parts[Part]));
}

} // namespace

const EntryTable &CRemoteControlData::entryTable() const
{
    using E = ADataModelEntry;
    using C = CRemoteControlData;
    namespace M = EntryMembers;
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0,
         [](const E &e) { return QVariant::fromValue(static_cast<const C &>(e).m_uniqueId); }},
        {VM_Type, "'Type' = :Type", ":Type", ":Type", 0, M::value<C, VM_Type>},
        {VM_Geometry, "'PosX' = :PosX", ":PosX", ":PosX", 0, geometryColumn<0>},
        {VM_Geometry, "'PosY' = :PosY", ":PosY", ":PosY", 0, geometryColumn<1>},
        {VM_Geometry, "'Width' = :Width", ":Width", ":Width", 0, geometryColumn<2>},
        {VM_Geometry, "'Height' = :Height", ":Height", ":Height", 0, geometryColumn<3>},
        {VM_ParentId, "'ViewId' = :ViewId", ":ViewId", ":ViewId", 0, M::value<C, VM_ParentId>},
        {VM_Name, "'DisplayName' = :DisplayName", ":DisplayName", ":DisplayName", 0, M::value<C, VM_Name>},
        {ControlRec::VM_Appearance, "'UniqueName' = :UniqueName", ":UniqueName", ":UniqueName", 0,
         [](const E &e) { return QVariant(item(e).uniqueUserName()); }},
        {VM_JoinedId, "'JoinedId' = :JoinedId", ":JoinedId", ":JoinedId", 0,
         [](const E &e) { return QVariant(uint(item(e).joinedId())); }},
        {VM_Min, "'LimitMin' = :LimitMin", ":LimitMin", ":LimitMin", 0, M::value<C, VM_Min>},
        {VM_Max, "'LimitMax' = :LimitMax", ":LimitMax", ":LimitMax", 0, M::value<C, VM_Max>},
        {ControlRec::VM_MainColor, "'MainColor' = :MainColor", ":MainColor", ":MainColor", 0, M::value<C, ControlRec::VM_MainColor>},
        {ControlRec::VM_SubColor, "'SubColor' = :SubColor", ":SubColor", ":SubColor", 0, M::value<C, ControlRec::VM_SubColor>},
        {ControlRec::VM_LabelColor, "'LabelColor' = :LabelColor", ":LabelColor", ":LabelColor", 0, M::value<C, ControlRec::VM_LabelColor>},
        {ControlRec::VM_LabelFont, "'LabelFont' = :LabelFont", ":LabelFont", ":LabelFont", 0, M::value<C, ControlRec::VM_LabelFont>},
        {ControlRec::VM_LabelAlignment, "'LabelAlignment' = :LabelAlignment", ":LabelAlignment", ":LabelAlignment", 0,
         M::value<C, ControlRec::VM_LabelAlignment>},
        {ControlRec::VM_Appearance, "'LineThickness' = :LineThickness", ":LineThickness", ":LineThickness", 0,
         [](const E &e) { return QVariant(item(e).lineThickness()); }},
        {ControlRec::VM_Appearance, "'ThresholdValue' = :ThresholdValue", ":ThresholdValue", ":ThresholdValue", 0,
         [](const E &e) { return QVariant(item(e).threshold()); }},
        {VM_Flags, "'Flags' = :Flags", ":Flags", ":Flags", 0,
         [](const E &e) { return QVariant(quint32(item(e).controlFlags())); }},
        {ControlRec::VM_ActionType, "'ActionType' = :ActionType", ":ActionType", ":ActionType", 0, M::value<C, ControlRec::VM_ActionType>},
        {ControlRec::VM_TargetType, "'TargetType' = :TargetType", ":TargetType", ":TargetType", VM_Key,
         M::value<C, ControlRec::VM_TargetType>},
        {VM_Key, "'TargetId' = :TargetId", ":TargetId", ":TargetId", ControlRec::VM_TargetType, keyColumn<StoredKey::TargetId>},
        {VM_Key, "'TargetChannel' = :TargetChannel", ":TargetChannel", ":TargetChannel", ControlRec::VM_TargetType,
         keyColumn<StoredKey::TargetChannel>},
        {VM_Key, "'TargetProperty' = :TargetProperty", ":TargetProperty", ":TargetProperty", ControlRec::VM_TargetType,
         keyColumn<StoredKey::TargetProperty>},
        {VM_Key, "'TargetRecord' = :TargetRecord", ":TargetRecord", ":TargetRecord", ControlRec::VM_TargetType,
         keyColumn<StoredKey::TargetRecord>},
        {ControlRec::VM_TargetChannelGui, "'TargetChannelGui' = :TargetChannelGui", ":TargetChannelGui", ":TargetChannelGui", 0,
         M::value<C, ControlRec::VM_TargetChannelGui>},
        {ControlRec::VM_Extras, "'ConfirmOnMsg' = :ConfirmOnMsg", ":ConfirmOnMsg", ":ConfirmOnMsg", 0,
         [](const E &e) { return QVariant(item(e).confirmOnMsg()); }},
        {ControlRec::VM_Extras, "'ConfirmOffMsg' = :ConfirmOffMsg", ":ConfirmOffMsg", ":ConfirmOffMsg", 0,
         [](const E &e) { return QVariant(item(e).confirmOffMsg()); }},
        {ControlRec::VM_Extras, "'PictureIdDay' = :PictureIdDay", ":PictureIdDay", ":PictureIdDay", 0,
         [](const E &e) { return QVariant::fromValue(item(e).pictureIdDayMode()); }},
        {ControlRec::VM_Extras, "'PictureIdNight' = :PictureIdNight", ":PictureIdNight", ":PictureIdNight", 0,
         [](const E &e) { return QVariant::fromValue(item(e).pictureIdNightMode()); }},
        {ControlRec::VM_Appearance, "'Font' = :Font", ":Font", ":Font", 0,
         [](const E &e) { return QVariant(item(e).font().toString()); }},
        {ControlRec::VM_Alignment, "'Alignment' = :Alignment", ":Alignment", ":Alignment", 0, M::value<C, ControlRec::VM_Alignment>},
    };

    static auto values = [](E &e) -> CRemoteControlRecord & { return static_cast<C &>(e).values(); };
    // Puts the members of a bit that covers several, by name, in the table's order.
    using Named = std::initializer_list<std::pair<const char *, QVariant>>;
    static auto putNamed = [](E &e, quint64 bit, Named members) {
        CRemoteControlRecord &r = values(e);
        for (const RecordMember &row : r.memberTable()) {
            if (row.bit != bit || !row.name)
                continue;
            for (const auto &member : members) {
                if (std::strcmp(row.name, member.first) == 0) {
                    row.put(r, member.second);
                    break;
                }
            }
        }
    };
    // Columns in CREATE order: 0 Id, 1 Type, 2-5 geometry, 6 ViewId, 7 DisplayName, 8 UniqueName,
    // 9 JoinedId, 10 LimitMin, 11 LimitMax, 12 MainColor, 13 SubColor, 14 LabelColor, 15 LabelFont,
    // 16 LabelAlignment, 17 LineThickness, 18 ThresholdValue, 19 Flags, 20 ActionType, 21 TargetType,
    // 22-25 key, 26 TargetChannelGui, 27 ConfirmOnMsg, 28 ConfirmOffMsg, 29 PictureIdDay,
    // 30 PictureIdNight, 31 Font, 32 Alignment.
    static const EntryRead reads[] = {
        {VM_Type, 1, M::take<C, VM_Type>},
        {VM_Geometry, 2, [](E &e, const QSqlQuery &q, int i) {
             CRemoteControlRecord &r = values(e);
             const QRectF g(q.value(i).toDouble(), q.value(i + 1).toDouble(), q.value(i + 2).toDouble(),
                            q.value(i + 3).toDouble());
             return r.memberTable().find(VM_Geometry)->put(r, g);
         }},
        {VM_ParentId, 6, M::take<C, VM_ParentId>},
        {VM_Name, 7, M::take<C, VM_Name>},
        {VM_JoinedId, 9, M::take<C, VM_JoinedId>},
        {VM_Min, 10, M::take<C, VM_Min>},
        {VM_Max, 11, M::take<C, VM_Max>},
        {ControlRec::VM_MainColor, 12, M::take<C, ControlRec::VM_MainColor>},
        {ControlRec::VM_SubColor, 13, M::take<C, ControlRec::VM_SubColor>},
        {ControlRec::VM_LabelColor, 14, M::take<C, ControlRec::VM_LabelColor>},
        {ControlRec::VM_LabelFont, 15, M::take<C, ControlRec::VM_LabelFont>},
        {ControlRec::VM_LabelAlignment, 16, M::take<C, ControlRec::VM_LabelAlignment>},
        {ControlRec::VM_Appearance, 8, [](E &e, const QSqlQuery &q, int) {
             QFont font;
             const QString fontText = q.value(31).toString();
             if (!fontText.isEmpty())
                 font.fromString(fontText);
             putNamed(e, ControlRec::VM_Appearance,
                      {{"m_uniqueName", q.value(8).toString()},
                       {"m_lineThickness", q.value(17).toInt()},
                       {"m_threshold", q.value(18).toDouble()},
                       {"m_font", font}});
             return true;
         }},
        {VM_Flags, 19, M::take<C, VM_Flags>},
        {ControlRec::VM_ActionType, 20, M::take<C, ControlRec::VM_ActionType>},
        {ControlRec::VM_TargetType, 21, M::take<C, ControlRec::VM_TargetType>},
        {VM_Key, 22, [](E &e, const QSqlQuery &q, int i) {
             CRemoteControlRecord &r = values(e);
             const auto kind = StoredKey::itemKeyKind(q.value(21).isNull() ? -1 : q.value(21).toInt(),
                                                      !q.value(i + StoredKey::TargetProperty).toString().isEmpty());
             return r.memberTable().find(VM_Key)->put(r, QVariant::fromValue(StoredKey::fromColumns(kind, q, i)));
         }},
        {ControlRec::VM_TargetChannelGui, 26, M::take<C, ControlRec::VM_TargetChannelGui>},
        {ControlRec::VM_Extras, 27, [](E &e, const QSqlQuery &q, int i) {
             putNamed(e, ControlRec::VM_Extras,
                      {{"m_confirmOnMsg", q.value(i).toString()},
                       {"m_confirmOffMsg", q.value(i + 1).toString()},
                       {"m_pictureIdDayMode", q.value(i + 2).toULongLong()},
                       {"m_pictureIdNightMode", q.value(i + 3).toULongLong()}});
             return true;
         }},
        {ControlRec::VM_Alignment, 32, M::take<C, ControlRec::VM_Alignment>},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,Type,PosX,PosY,Width,Height,ViewId,DisplayName,UniqueName,JoinedId,LimitMin,LimitMax,MainColor,"
        "SubColor,LabelColor,LabelFont,LabelAlignment,LineThickness,ThresholdValue,Flags,ActionType,TargetType,"
        "TargetId,TargetChannel,TargetProperty,TargetRecord,TargetChannelGui,ConfirmOnMsg,ConfirmOffMsg,PictureIdDay,"
        "PictureIdNight,Font,Alignment FROM 'Controls' WHERE Id = ?",
        reads, int(std::size(reads)), false, kRemoteControlStored};
    static const EntryTable controls{
        kRemoteControlUnit,
        "Controls",
        3,
        0,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'Controls' WHERE Id = ?",
        "UPDATE 'Controls' SET ",
        " WHERE Id = %1",
        kRemoteControlStored,
        "INSERT INTO 'Controls' (Id,Type,PosX,PosY,Width,Height,ViewId,DisplayName,UniqueName,JoinedId,LimitMin,"
        "LimitMax,MainColor,SubColor,LabelColor,LabelFont,LabelAlignment,LineThickness,ThresholdValue,Flags,ActionType,"
        "TargetType,TargetId,TargetChannel,TargetProperty,TargetRecord,TargetChannelGui,ConfirmOnMsg,ConfirmOffMsg,"
        "PictureIdDay,PictureIdNight,Font,Alignment) VALUES (:Id,:Type,:PosX,:PosY,:Width,:Height,:ViewId,:DisplayName,"
        ":UniqueName,:JoinedId,:LimitMin,:LimitMax,:MainColor,:SubColor,:LabelColor,:LabelFont,:LabelAlignment,"
        ":LineThickness,:ThresholdValue,:Flags,:ActionType,:TargetType,:TargetId,:TargetChannel,:TargetProperty,"
        ":TargetRecord,:TargetChannelGui,:ConfirmOnMsg,:ConfirmOffMsg,:PictureIdDay,:PictureIdNight,:Font,:Alignment)",
        ControlRec::StoredMembers,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'Controls' WHERE Id = :Id",
    };
    return controls;
}

} // namespace P7742::DataModel

// Between a record and the GUI library's item: one row per member kept by both.
namespace P7742::DataModel {

namespace {
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsPicture;
using ControlRec = CRemoteControlRecord;

// The function key of an item's text: a property kind when the text names a property.
CRemoteControlRecord::Key keyOfText(const QString &text, quorvel::Gui::TargetType target)
{
    CRemoteControlRecord::Key key;
    if (text.isEmpty() || key.fromString(text, StoredKey::itemKeyKind(target, true)))
        return key;
    // A failed parse leaves the key typed as the first form: the second form takes a fresh key
    // (a channel strip's "device/channel" after a property's form).
    CRemoteControlRecord::Key withoutProperty;
    withoutProperty.fromString(text, StoredKey::itemKeyKind(target, false));
    return withoutProperty;
}

QString textOfKey(const CRemoteControlRecord::Key &key)
{
    return key.type() == quorvel::CoreLib::DataTypes::KeyType::None ? QString() : key.toString();
}

struct ItemRow
{
    quint64 member;
    void (*read)(ControlRec &record, const CControlData &item);
    void (*write)(const ControlRec &record, CControlData &item);
};

constexpr CControlData::ColorType kMain = CControlData::CT_MainColor;
constexpr CControlData::ColorType kSub = CControlData::CT_SubColor;
constexpr CControlData::ColorType kLabelColor = CControlData::CT_LabelColor;
constexpr CControlData::ColorType kLabelFont = CControlData::CT_LabelFont;

// In write order: the target type before the key (the key's kind follows from it), the
// label alignment with the label.
const ItemRow kItemRows[] = {
    {ControlRec::VM_TargetType, [](ControlRec &r, const CControlData &i) { r.setTargetType(i.targetType()); },
     [](const ControlRec &r, CControlData &i) { i.setTargetType(r.targetType()); }},
    {VM_Key, [](ControlRec &r, const CControlData &i) { r.setFunctionKey(keyOfText(i.functionKey(), i.targetType())); },
     [](const ControlRec &r, CControlData &i) { i.setFunctionKey(textOfKey(r.functionKey())); }},
    {VM_Flags, [](ControlRec &r, const CControlData &i) { r.setControlFlags(i.controlFlags()); },
     [](const ControlRec &r, CControlData &i) { i.setControlFlags(r.controlFlags()); }},
    {VM_Geometry, [](ControlRec &r, const CControlData &i) { r.setGeometry(i.rectangle()); },
     [](const ControlRec &r, CControlData &i) {
         i.setRect(QRectF(QPointF(0, 0), r.geometry().size()));
         i.setPos(r.geometry().topLeft());
     }},
    {VM_Min, [](ControlRec &r, const CControlData &i) { r.setLimitMin(i.limitMinimum(QString()).toDouble()); },
     [](const ControlRec &r, CControlData &i) { i.setLimitMinimum(r.limitMin(), QString()); }},
    {VM_Max, [](ControlRec &r, const CControlData &i) { r.setLimitMax(i.limitMaximum(QString()).toDouble()); },
     [](const ControlRec &r, CControlData &i) { i.setLimitMaximum(r.limitMax(), QString()); }},
    {ControlRec::VM_Step, [](ControlRec &r, const CControlData &i) { r.setStep(i.step(QString()).toDouble()); },
     [](const ControlRec &r, CControlData &i) { i.setStep(r.step(), QString()); }},
    {ControlRec::VM_Decimals, [](ControlRec &r, const CControlData &i) { r.setDecimals(i.decimals()); },
     [](const ControlRec &r, CControlData &i) { i.setDecimals(r.decimals()); }},
    {ControlRec::VM_Unit, [](ControlRec &r, const CControlData &i) { r.setUnit(i.suffix()); },
     [](const ControlRec &r, CControlData &i) { i.setSuffix(r.unit()); }},
    {ControlRec::VM_LabelAlignment, [](ControlRec &r, const CControlData &i) { r.setLabelAlignment(int(i.labelAlignment())); },
     [](const ControlRec &r, CControlData &i) { i.setLabel(i.label(), Qt::AlignmentFlag(r.labelAlignment())); }},
    {VM_Name, [](ControlRec &r, const CControlData &i) { r.setDisplayName(i.label()); },
     [](const ControlRec &r, CControlData &i) { i.setLabel(r.displayName(), i.labelAlignment()); }},
    {ControlRec::VM_Alignment, [](ControlRec &r, const CControlData &i) { r.setAlignment(int(i.alignment())); },
     [](const ControlRec &r, CControlData &i) { i.setAlignment(Qt::Alignment(r.alignment())); }},
    {ControlRec::VM_MainColor, [](ControlRec &r, const CControlData &i) { r.setMainColorIndex(i.colorIndex(kMain)); },
     [](const ControlRec &r, CControlData &i) { i.setColorIndex(kMain, r.mainColorIndex()); }},
    {ControlRec::VM_SubColor, [](ControlRec &r, const CControlData &i) { r.setSubColorIndex(i.colorIndex(kSub)); },
     [](const ControlRec &r, CControlData &i) { i.setColorIndex(kSub, r.subColorIndex()); }},
    {ControlRec::VM_LabelColor, [](ControlRec &r, const CControlData &i) { r.setLabelColorIndex(i.colorIndex(kLabelColor)); },
     [](const ControlRec &r, CControlData &i) { i.setColorIndex(kLabelColor, r.labelColorIndex()); }},
    {ControlRec::VM_LabelFont, [](ControlRec &r, const CControlData &i) { r.setLabelFontIndex(i.colorIndex(kLabelFont)); },
     [](const ControlRec &r, CControlData &i) { i.setColorIndex(kLabelFont, r.labelFontIndex()); }},
    {ControlRec::VM_Appearance,
     [](ControlRec &r, const CControlData &i) {
         r.setUniqueUserName(i.uniqueUserName());
         // Way 1: a meter's first marker (the record keeps one for all), an LED's point.
         r.setThreshold(i.threshold(1));
         r.setLineThickness(i.pen().width());
     },
     [](const ControlRec &r, CControlData &i) {
         i.setUniqueUserName(r.uniqueUserName());
         i.setThreshold(r.threshold(), -1); // every way of a meter
         QPen pen = i.pen();
         pen.setWidth(r.lineThickness());
         i.setPen(pen);
     }},
    {VM_JoinedId, [](ControlRec &r, const CControlData &i) { r.setJoinedId(i.joinedId()); },
     [](const ControlRec &r, CControlData &i) { i.setJoinedId(r.joinedId()); }},
    {ControlRec::VM_ActionType, [](ControlRec &r, const CControlData &i) { r.setActionType(i.actionType()); },
     [](const ControlRec &r, CControlData &i) { i.setActionType(r.actionType()); }},
    {VM_Status, [](ControlRec &r, const CControlData &i) { r.setState(i.state()); },
     [](const ControlRec &r, CControlData &i) { i.setState(r.state()); }},
    {ControlRec::VM_Extras,
     [](ControlRec &r, const CControlData &i) {
         r.setConfirmOnMsg(i.confirmationMessage(CControlData::CMT_On));
         r.setConfirmOffMsg(i.confirmationMessage(CControlData::CMT_Off));
         const auto *picture = dynamic_cast<const CGraphicsPicture *>(&i);
         r.setPictureIdDayMode(picture ? picture->dayModeId() : 0);
         r.setPictureIdNightMode(picture ? picture->nightModeId() : 0);
     },
     [](const ControlRec &r, CControlData &i) {
         i.setConfirmationMessage(CControlData::CMT_On, r.confirmOnMsg());
         i.setConfirmationMessage(CControlData::CMT_Off, r.confirmOffMsg());
         if (auto *picture = dynamic_cast<CGraphicsPicture *>(&i)) {
             for (auto mode : {CGraphicsPicture::PM_Day, CGraphicsPicture::PM_Night}) {
                 quorvel::Gui::Graphics::Items::CPictureData data = picture->pictureData(mode);
                 data.setId(mode == CGraphicsPicture::PM_Day ? r.pictureIdDayMode() : r.pictureIdNightMode());
                 picture->setPicture(data, mode);
             }
         }
     }},
};
} // namespace

bool CRemoteControlRecord::fromItem(const CControlData *item)
{
    if (!item)
        return false;
    setUniqueId(QVariant::fromValue(item->uniqueId()));
    setControlType(item->controlType());
    for (const ItemRow &row : kItemRows)
        row.read(*this, *item);
    return true;
}

bool CRemoteControlRecord::toItem(CControlData **item) const
{
    if (!item)
        return false;
    const RemoteControlType type = checkValidMembers(VM_Type) ? controlType() : (*item ? (*item)->controlType() : quorvel::Gui::RCT_Unknown);
    if (!*item || (*item)->controlType() != type) {
        CControlData *created = CControlData::createItem(type);
        if (!created) {
            qWarning("CRemoteControlRecord::toItem: no item for control type %d", int(type));
            delete *item;
            *item = nullptr;
            return false;
        }
        delete *item;
        *item = created;
    }
    CControlData &target = **item;
    if (checkValidMembers(VM_UniqueId))
        target.setUniqueId(uniqueId().toULongLong());
    for (const ItemRow &row : kItemRows) {
        if (checkValidMembers(row.member))
            row.write(*this, target);
    }
    return true;
}

} // namespace P7742::DataModel

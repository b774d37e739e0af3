// What the item editors may choose for an item (target types, targets, functions, records,
// colours, fonts, sizes), whether a property is supported or hidden, and the metadata and
// defaults of a binding (range, step, unit, label, colours).
#include "Controller/CRemoteManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CRemoteManagerTables.h"

#include "CColorPalette.h"
#include "CDeviceChannelSpeaker.h"
#include "CDeviceProperty.h"
#include "CGetColorPaletteEvent.h"
#include "CSpeakerSetupInfo.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/view.h"
#include "Graphics/Items/graphicsEq_.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QApplication>
#include <QStyle>

#include <cmath>
#include <functional>

namespace P7742::Controller {

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using DataModel::CDeviceChannelRecord;
using DataModel::CRemoteControlRecord;

namespace {

// Control-function flags of the driver's ControlsAndFunctions rows.
enum FunctionFlag : int {
    FF_NotOnGroupLed = 0x1,
    FF_NeverOffered = 0x2,
    FF_NotOnGroup = 0x4,
};
// The property flag of functions offered for concrete channels.
constexpr int kOfferedForChannels = 0x80;
constexpr int kColourCount = 23;
constexpr double kMeterThreshold = 0.3;
const QChar kPathArrow(0x25BA);

bool readChannel(const CController *controller, const CRemoteManager::CKey &key, CDeviceChannelRecord &record)
{
    record.setDeviceId(key.deviceId());
    record.setChannelNumber(key.channelNumber());
    return controller->getRecord(&record);
}

int roundHalfAway(double v)
{
    return int(std::round(v));
}

} // namespace

// --- target types and targets ----------------------------------------------------------------

CRemoteManager::ChoiceList CRemoteManager::availableTargetTypes(RemoteControlType type) const
{
    ChoiceList out;
    if (type > RCT_SwitchRadio)
        return out;
    switch (type) {
    case RCT_Fader: case RCT_Digital: case RCT_Switch: case RCT_List: case RCT_Eq: case RCT_Led:
    case RCT_Display: case RCT_SwitchMultiple: case RCT_SwitchRadio:
        out << Choice(int(TT_Group), tr("Group"));
        Q_FALLTHROUGH();
    case RCT_Channel: case RCT_Meter:
        out << Choice(int(TT_DirectAccess), tr("Channel"));
        break;
    default:
        break;
    }
    if (type == RCT_Switch) {
        out << Choice(int(TT_Snapshot), tr("Snapshot")) << Choice(int(TT_SystemSettings), tr("System settings"))
            << Choice(int(TT_View), tr("View"));
    }
    return out;
}

CRemoteManager::ChoiceList CRemoteManager::availableTargets(TargetType targetType) const
{
    ChoiceList out;
    const CController *c = controller();
    auto groupName = [c](quint64 id) {
        DataModel::CGroupRecord group(DataModel::VM_Name);
        group.setUniqueId(QVariant::fromValue(id));
        return c->getRecord(&group) ? group.displayName() : QString();
    };
    switch (targetType) {
    case TT_Group: {
        CGroupManager *groups = c->groupManager();
        if (!groups || groups->rootGroupTreeId() == 0)
            break;
        const quint64 root = groups->rootGroupTreeId();
        out << Choice(QVariant::fromValue(root), groupName(root));
        for (quint64 id : groups->listGroupTreeGroups(root, true)) {
            QString text;
            const QList<quint64> parents = groups->listGroupTreeParentNodes(id);
            for (int i = parents.size() - 1; i >= 0; --i) {
                if (parents.at(i) != root)
                    text += groupName(parents.at(i)) + QLatin1Char(' ') + kPathArrow;
            }
            out << Choice(QVariant::fromValue(id), text + groupName(id));
        }
        break;
    }
    case TT_DirectAccess: {
        QList<CKey> channels;
        c->listValueRecordIdentifiers(DG_DeviceChannel, channels);
        for (const CKey &key : qAsConst(channels)) {
            CDeviceChannelRecord channel(CDeviceChannelRecord::M_ChannelName | CDeviceChannelRecord::M_DeviceName
                                         | CDeviceChannelRecord::M_Flags);
            if (!readChannel(c, key, channel) || !channel.isInProject()
                || (channel.isMultiWay() && !channel.isFirstChMultiWay()))
                continue;
            const QString remId = c->currentProject()
                ? c->currentProject()->dataSet().remId(key.deviceId()).toString()
                : QString();
            out << Choice(key.toString(), channel.displayText(QStringLiteral("%1/%2").arg(remId).arg(key.channelNumber())));
        }
        break;
    }
    case TT_Snapshot:
    case TT_SystemSettings: {
        QList<quint64> ids;
        c->listValueRecordIdentifiers(DG_Snapshot, ids);
        const auto wanted = targetType == TT_Snapshot ? DataModel::CSnapshotRecord::ST_ControlSettings
                                                      : DataModel::CSnapshotRecord::ST_SystemSettings;
        for (quint64 id : qAsConst(ids)) {
            DataModel::CSnapshotRecord snapshot(DataModel::VM_Name | DataModel::VM_Type);
            snapshot.setUniqueId(QVariant::fromValue(id));
            if (c->getRecord(&snapshot) && snapshot.snapshotType() == wanted)
                out << Choice(QVariant::fromValue(id), snapshot.name());
        }
        break;
    }
    case TT_View: {
        QList<quint64> ids;
        c->listValueRecordIdentifiers(DG_View, ids);
        for (quint64 id : qAsConst(ids)) {
            DataModel::CViewPropertiesRecord view(DataModel::VM_Name);
            view.setUniqueId(QVariant::fromValue(id));
            c->getRecord(&view);
            out << Choice(QVariant::fromValue(id), view.displayName());
        }
        break;
    }
    default:
        break;
    }
    return out;
}

// --- functions -------------------------------------------------------------------------------

CRemoteManager::ChoiceList CRemoteManager::availableFunctions(RemoteControlType type, TargetType targetType,
                                                              const QVariant &target) const
{
    ChoiceList out;
    QList<CDeviceChannelSpeaker> speakers;
    if (targetType == TT_None) {
        enumFunctions(type, out, &speakers);
    } else if (targetType == TT_Group) {
        CGroupManager *groups = controller()->groupManager();
        const QList<CKey> channels = groups ? groups->listGroupTreeDeviceChannels(target.toULongLong(), true)
                                            : QList<CKey>();
        for (const CKey &key : channels) {
            CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup);
            if (readChannel(controller(), key, channel))
                speakers << CDeviceChannelSpeaker(channel.speakerSetupId(), key.deviceId(), key.channelNumber());
        }
        enumFunctionsOfGroup(type, out, &speakers);
    } else if (targetType == TT_DirectAccess) {
        const CKey key(KeyType::DeviceChannel, target.toString());
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup);
        if (key.deviceId() != 0 && readChannel(controller(), key, channel))
            speakers << CDeviceChannelSpeaker(channel.speakerSetupId(), key.deviceId(), key.channelNumber());
        enumFunctions(type, out, &speakers);
    }
    return out;
}

int CRemoteManager::enumFunctions(RemoteControlType type, ChoiceList &functions,
                                  QList<CDeviceChannelSpeaker> *speakers) const
{
    const QList<CDeviceChannelSpeaker> asked = speakers ? *speakers : QList<CDeviceChannelSpeaker>();
    if (type == m_cachedRemoteControlType && asked.size() == m_cachedDeviceIdSpeakerIds.size()
        && std::all_of(m_cachedDeviceIdSpeakerIds.begin(), m_cachedDeviceIdSpeakerIds.end(),
                       [&asked](const CDeviceChannelSpeaker &s) { return asked.contains(s); })) {
        functions << m_cachedEnumFunctions;
        return m_cachedEnumFunctions.size();
    }
    const CRemLib *remLib = controller()->remLib();
    if (remLib == nullptr)
        return 0;
    QList<CDeviceProperty> candidates;
    if (asked.isEmpty()) {
        QStringList names;
        remLib->listPropertiesForControls(type, names);
        for (const QString &name : qAsConst(names)) {
            CControlFunctionInfo info;
            if (!remLib->controlFunctionInfo(type, name, info))
                continue;
            CDeviceProperty p;
            p.setPropertyName(name, info.m_description);
            candidates << p;
        }
    } else {
        remLib->listPropertiesForControlsOfDevices(type, candidates, &asked);
    }
    const int before = functions.size();
    for (const CDeviceProperty &p : qAsConst(candidates)) {
        const QString name = p.uniquePropertyName();
        const Choice pair(name, p.subName().isEmpty() ? p.displayName() : p.subName());
        if (functions.contains(pair) || (!asked.isEmpty() && !(int(p.flags()) & kOfferedForChannels))
            || isPropertyOfDisabledFeature(name) || name == QLatin1String("Settings_InputModes"))
            continue;
        if (name.startsWith(QLatin1String("Config_Stavik"))) {
            bool refused = false;
            for (const CDeviceChannelSpeaker &s : asked) {
                quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
                if (controller()->speakerSetupInfo(s.speakerId, setup) && setup.stavikMaxCount() == 0) {
                    refused = true;
                    break;
                }
            }
            if (refused)
                continue;
        }
        // Unreadable function information counts as no flags.
        CControlFunctionInfo info;
        if (remLib->controlFunctionInfo(type, name, info) && (info.m_flags & FF_NeverOffered))
            continue;
        functions << pair;
    }
    m_cachedRemoteControlType = type;
    m_cachedDeviceIdSpeakerIds = asked;
    m_cachedEnumFunctions = functions;
    return functions.size() - before;
}

int CRemoteManager::enumFunctionsOfGroup(RemoteControlType type, ChoiceList &functions,
                                         QList<CDeviceChannelSpeaker> *speakers) const
{
    const int added = enumFunctions(type, functions, speakers);
    const CRemLib *remLib = controller()->remLib();
    int removed = 0;
    for (int i = functions.size() - 1; i >= 0 && remLib; --i) {
        CControlFunctionInfo info;
        const int flags = remLib->controlFunctionInfo(type, functions.at(i).first.toString(), info) ? info.m_flags : 0;
        if ((type == RCT_Led && (flags & FF_NotOnGroupLed)) || (flags & FF_NotOnGroup)) {
            functions.removeAt(i);
            ++removed;
        }
    }
    return added - removed;
}

void CRemoteManager::clearCachedEnumFunctions()
{
    m_cachedRemoteControlType = RCT_Unknown;
    m_cachedDeviceIdSpeakerIds.clear();
    m_cachedEnumFunctions.clear();
}

bool CRemoteManager::controlFunctionInfo(RemoteControlType type, const QString &function,
                                         CControlFunctionInfo &info) const
{
    const CRemLib *remLib = controller()->remLib();
    return remLib && remLib->controlFunctionInfo(type, function, info);
}

// --- records of a list property ----------------------------------------------------------------

CRemoteManager::ChoiceList CRemoteManager::availableRecords(const CKey &key) const
{
    ChoiceList out;
    CDeviceManager *devices = controller()->deviceManager();
    if (!key.isValid() || devices == nullptr)
        return out;
    auto recordsOf = [&](const CKey &channelKey, const CKey &asked) {
        ADevice *device = devices->deviceAt(channelKey.deviceId());
        if (device == nullptr)
            return;
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup);
        channel.setDeviceId(channelKey.deviceId());
        channel.setChannelNumber(std::max(1, channelKey.channelNumber()));
        if (device->getRecord(&channel, nullptr))
            device->availableRecords(asked, out, channel.speakerSetupId());
    };
    if (key.type() == KeyType::DeviceProperty) {
        recordsOf(key, key);
    } else if (key.type() == KeyType::GroupProperty) {
        CGroupManager *groups = controller()->groupManager();
        const QList<CKey> channels = groups ? groups->listGroupTreeDeviceChannels(key.groupId(), true) : QList<CKey>();
        int best = -1;
        int smallest = 0;
        for (int i = 0; i < channels.size(); ++i) {
            CDeviceProperty info;
            info.setKey(CDevicePropertyKey(channels.at(i).deviceId(), -1, key.propertyName(), key.recordNumber()));
            if (!controller()->devicePropertyInfo(info))
                return out;
            if (best < 0 || info.record() < smallest) {
                best = i;
                smallest = info.record();
            }
        }
        // The device is asked for the group key's property on the chosen channel: a group key
        // names no device property of its own.
        if (best >= 0) {
            const CKey &channel = channels.at(best);
            recordsOf(channel, CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), key.propertyName(),
                                                  key.recordNumber()));
        }
    }
    return out;
}

// --- colours, fonts, features, support ----------------------------------------------------------

CRemoteManager::ChoiceList CRemoteManager::availableMainColorIndexes(RemoteControlType) const
{
    ChoiceList out;
    CColorPalette *palette = qApp ? CGetColorPaletteEvent::query(QApplication::style()) : nullptr;
    if (palette == nullptr)
        return out;
    for (int i = 0; i < kColourCount; ++i)
        out << Choice(i, palette->colorPair(i).fillColor());
    return out;
}

CRemoteManager::ChoiceList CRemoteManager::availableSubColorIndexes(RemoteControlType type) const
{
    return availableMainColorIndexes(type);
}

CRemoteManager::ChoiceList CRemoteManager::availableLabelColorIndexes(RemoteControlType type) const
{
    return availableMainColorIndexes(type);
}

CRemoteManager::ChoiceList CRemoteManager::availableLabelFontIndexes(RemoteControlType) const
{
    return { Choice(1, QStringLiteral("ARIAL")), Choice(2, QStringLiteral("TIMES")) };
}

bool CRemoteManager::isPropertyOfDisabledFeature(QString propertyName) const
{
    DataModel::CProjectSettingsRecord settings(DataModel::CProjectSettingsRecord::M_DetailView);
    if (!controller()->getRecord(&settings))
        return false;
    const int flags = int(settings.detailView());
    int count = 0;
    const RemoteTables::FeatureRule *rules = RemoteTables::featureRules(count);
    for (int i = 0; i < count; ++i) {
        const RemoteTables::FeatureRule &rule = rules[i];
        if (flags & rule.flag)
            continue;
        const QLatin1String text(rule.text);
        const bool match = rule.kind == RemoteTables::MK_Prefix ? propertyName.startsWith(text)
                                                                : propertyName.contains(text);
        if (match && !(rule.unless && propertyName.startsWith(QLatin1String(rule.unless))))
            return true;
    }
    return false;
}

bool CRemoteManager::isPropertySupported(CKey *key, bool needInProject) const
{
    const CRemLib *remLib = controller()->remLib();
    if (key == nullptr || !key->isValid() || remLib == nullptr)
        return false;
    if (key->type() == KeyType::GroupProperty) {
        CGroupManager *groups = controller()->groupManager();
        const QList<CKey> channels = groups ? groups->listGroupTreeDeviceChannels(key->groupId(), true) : QList<CKey>();
        if (channels.isEmpty())
            return false;
        for (const CKey &channelKey : channels) {
            CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup);
            if (!readChannel(controller(), channelKey, channel)
                || !remLib->isDevicePropertySupported(channelKey.deviceId(), channel.speakerSetupId(),
                                                      key->propertyName()))
                return false;
        }
        return true;
    }
    if (key->type() != KeyType::DeviceProperty)
        return false;
    if (key->channelNumber() < 1)
        return remLib->isDevicePropertySupported(key->deviceId(), 1, key->propertyName());
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup | CDeviceChannelRecord::M_Flags);
    if (!readChannel(controller(), *key, channel)
        || !remLib->isDevicePropertySupported(key->deviceId(), channel.speakerSetupId(), key->propertyName()))
        return false;
    return !needInProject || channel.isInProject();
}

QSize CRemoteManager::remoteControlSizeMinimum(RemoteControlType type)
{
    QSize minimum, maximum;
    remoteControlSize(type, minimum, maximum);
    return minimum;
}

QSize CRemoteManager::remoteControlSizeMaximum(RemoteControlType type)
{
    QSize minimum, maximum;
    remoteControlSize(type, minimum, maximum);
    return maximum;
}

void CRemoteManager::remoteControlSize(RemoteControlType type, QSize &minimum, QSize &maximum)
{
    const RemoteTables::SizeRow &row = RemoteTables::sizeRow(type);
    if (row.preferredEqSize) {
        const QSizeF &eq = quorvel::Gui::Graphics::Items::AGraphicsEq::m_preferredSize;
        minimum = maximum = QSize(roundHalfAway(eq.width()), roundHalfAway(eq.height()));
        return;
    }
    minimum = row.minimum;
    maximum = row.maximum;
}

// --- property metadata ---------------------------------------------------------------------------

bool CRemoteManager::devicePropertyLookup(const CKey &key, CDeviceProperty &info) const
{
    const CRemLib *remLib = controller()->remLib();
    if (key.type() != KeyType::DeviceProperty || remLib == nullptr)
        return false;
    info.setKey(CDevicePropertyKey(key));
    return remLib->devicePropertyInfo(info);
}

bool CRemoteManager::propertyMetadata(TargetType target, const CKey &key,
                                      const std::function<bool(const CDeviceProperty &, bool first)> &take) const
{
    QList<CKey> keys;
    if (target == TT_DirectAccess)
        keys << key;
    else if (target == TT_Group && key.type() == KeyType::GroupProperty)
        keys = groupDeviceKeys(key);
    bool any = false;
    for (const CKey &device : qAsConst(keys)) {
        CDeviceProperty info;
        if (!devicePropertyLookup(device, info))
            continue;
        const bool first = !any;
        any = true;
        if (!take(info, first))
            break;
    }
    return any;
}

bool CRemoteManager::propertyRange(TargetType target, const CKey &key, QVariant &min, QVariant &max) const
{
    // A group's range is the intersection of its channels' ranges (not checked for overlap).
    QVariant lo, hi;
    const bool any = propertyMetadata(target, key, [&](const CDeviceProperty &info, bool first) {
        lo = first ? info.minValue() : QVariant(std::max(lo.toDouble(), info.minValue().toDouble()));
        hi = first ? info.maxValue() : QVariant(std::min(hi.toDouble(), info.maxValue().toDouble()));
        return true;
    });
    if (!any || !lo.isValid() || !hi.isValid())
        return false;
    min = lo;
    max = hi;
    return true;
}

bool CRemoteManager::propertyStepWidth(TargetType target, const CKey &key, QVariant &step, int &decimals) const
{
    // A group takes the coarsest step and the most decimals of its channels.
    QVariant width;
    int places = 0;
    if (!propertyMetadata(target, key, [&](const CDeviceProperty &info, bool first) {
            width = first ? info.step() : QVariant(std::max(width.toDouble(), info.step().toDouble()));
            places = first ? info.decimals() : std::max(places, info.decimals());
            return true;
        }))
        return false;
    step = width;
    decimals = places;
    return true;
}

bool CRemoteManager::propertyUnit(TargetType target, const CKey &key, QString &unit) const
{
    return propertyMetadata(target, key, [&](const CDeviceProperty &info, bool) {
        unit = info.unit();
        return false; // the first answering channel's unit
    });
}

bool CRemoteManager::propertyDisplayName(TargetType target, const CKey &key, QString &name) const
{
    auto label = [](const CDeviceProperty &info) { return info.subName().isEmpty() ? info.displayName() : info.subName(); };
    switch (target) {
    case TT_DirectAccess:
    case TT_Group:
        // The last answering channel names a group.
        return propertyMetadata(target, key, [&](const CDeviceProperty &info, bool) {
            name = label(info);
            return true;
        });
    case TT_Snapshot:
    case TT_SystemSettings: {
        DataModel::CSnapshotRecord snapshot(DataModel::VM_Name);
        snapshot.setUniqueId(QVariant::fromValue(key.snapshotId()));
        if (!controller()->getRecord(&snapshot))
            return false;
        name = snapshot.name();
        return true;
    }
    case TT_View: {
        DataModel::CViewPropertiesRecord view(DataModel::VM_Name);
        view.setUniqueId(QVariant::fromValue(key.viewId()));
        if (!controller()->getRecord(&view))
            return false;
        name = view.displayName();
        return true;
    }
    default:
        return false;
    }
}

bool CRemoteManager::propertyColor(TargetType target, const CKey &key, RemoteControlType type, int *mainColor,
                                   int *subColor) const
{
    if (!key.isValid())
        return false;
    switch (target) {
    case TT_DirectAccess:
    case TT_Group: {
        const KeyType wanted = target == TT_DirectAccess ? KeyType::DeviceProperty : KeyType::GroupProperty;
        CControlFunctionInfo info;
        if (key.type() != wanted || !controlFunctionInfo(type, key.propertyName(), info))
            return false;
        if (mainColor)
            *mainColor = info.m_mainColorId;
        if (subColor)
            *subColor = info.m_subColorId;
        return true;
    }
    case TT_Snapshot:
    case TT_SystemSettings:
        if (key.type() != KeyType::Snapshot)
            return false;
        if (mainColor)
            *mainColor = 1;
        return true;
    case TT_View:
        if (mainColor)
            *mainColor = 7;
        return true;
    default:
        return false;
    }
}

bool CRemoteManager::propertyDefaults(CRemoteControlRecord &record) const
{
    if (!record.checkValidMembers(DataModel::VM_Key | DataModel::VM_Type | CRemoteControlRecord::VM_TargetType))
        return false;
    const TargetType target = record.targetType();
    const CKey key = record.functionKey();
    if (target == TT_None || !key.isValid())
        return false;
    if (target != TT_DirectAccess && target != TT_Group && target != TT_View && target != TT_Snapshot
        && target != TT_SystemSettings)
        return true;
    QVariant min, max;
    if (propertyRange(target, key, min, max)) {
        record.setLimitMin(min.toDouble());
        record.setLimitMax(max.toDouble());
        if (record.controlType() == RCT_Meter)
            record.setThreshold(min.toDouble() + (max.toDouble() - min.toDouble()) * kMeterThreshold);
    }
    QVariant step;
    int decimals = 0;
    if (propertyStepWidth(target, key, step, decimals)) {
        record.setStep(step.toDouble());
        record.setDecimals(decimals);
    }
    QString text;
    if (propertyUnit(target, key, text))
        record.setUnit(text);
    if (propertyDisplayName(target, key, text))
        record.setDisplayName(text);
    int mainColor = -1, subColor = -1;
    if (propertyColor(target, key, record.controlType(), &mainColor, &subColor)) {
        record.setMainColorIndex(mainColor);
        record.setSubColorIndex(subColor == -1 ? mainColor : subColor);
    }
    return true;
}

} // namespace P7742::Controller

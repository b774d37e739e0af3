#pragma once

// CRemoteManager: the controller-side manager of the items on the user's remote-control
// views. It binds every item to its target (a channel or device property, a group or group
// property, a snapshot or a view), fills the device properties an item shows, initialises
// its values, keeps the indexes of which items monitor which device property and answers the
// item editors' questions (functions, targets, limits, defaults, sizes). Main thread only;
// the controller owns it (AController::remoteManager()).

#include "Controller/AControllerManager.h"
#include "Controller/AGroupTreeHooks.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CPendingIds.h"

#include "RemoteControlTypes.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CKey.h"
#include "dataTypes/UnitTypes.h"

#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QSize>
#include <QVariant>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace quorvel::CoreLib::DataTypes {
class CDeviceChannelKey;
class CEqData;
class CEqData4;
class CEqData16AB;
}
namespace quorvel::Gui {
class CRemoteActionData;
}
namespace quorvel::RemLib {
class CDeviceChannelSpeaker;
}
namespace quorvel::RemLib::RemoteDriver {
struct CControlFunctionInfo;
class CDeviceProperty;
}
namespace P7742::DataModel {
class CRemoteControlRecord;
}

namespace P7742::Controller {

class CRemoteManager : public AControllerManager, public ARemoteItemHooks, public AGroupTreeHooks
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using CDeviceChannelSpeaker = quorvel::RemLib::CDeviceChannelSpeaker;
    using CControlFunctionInfo = quorvel::RemLib::RemoteDriver::CControlFunctionInfo;
    using RemoteControlType = quorvel::Gui::RemoteControlType;
    using TargetType = quorvel::Gui::TargetType;
    using UnitConverter = quorvel::CoreLib::DataTypes::PropertyUnitConverter;
    using SpeakerId = quint16;
    using Choice = QPair<QVariant, QVariant>;
    using ChoiceList = QList<Choice>;

    explicit CRemoteManager(CController *controller);
    ~CRemoteManager() override;

    // --- registry ---
    // Adds the item (the record carries its unique id), binds and announces it; false, with
    // nothing announced, when the project refuses the record.
    bool addRemoteItem(const DataModel::CRemoteControlRecord &record) override;
    // Adds the items in list order as addRemoteItem would each, all or none (their rows
    // written many per statement); added(id) after each item was bound and announced.
    bool addRemoteItems(const QList<DataModel::CRemoteControlRecord> &records,
                        const std::function<void(quint64)> &added);
    // Removes the item and what depends on it; nothing for an unknown id.
    void removeRemoteItem(quint64 id) override;
    // The property keys of the item as the view that shows it lists them; unchanged when no
    // view shows the item.
    void fillRemoteControlRecordPropertyKeys(DataModel::CRemoteControlRecord &record) const;
    void fillRemoteControlRecordPropertyUnitConverters(DataModel::CRemoteControlRecord &record) const;
    // The display-unit converter of a device or group property; found (may be null) tells
    // whether a device knew the property.
    UnitConverter propertyUnitConverter(const CKey &key, bool *found) const;
    // Appends the device-property keys a group property stands for (cached per group key).
    void propertyKeysOfGroupProperty(const CKey &groupPropertyKey, QList<CKey> &keys) const;
    QList<CDevicePropertyKey> propertyKeysOfGroupProperty(const CKey &groupProperty) const override;
    // Forgets the cached expansions of the group's properties (its members are about to change).
    static void dropCachedGroupProperties(quint64 groupId);
    // Puts the item's initial values into record (the caller writes it).
    void initRemoteItemValue(DataModel::CRemoteControlRecord &record) const;
    void syncRemoteItemsWithDriver();
    void syncRemoteItemWithDriver(quint64 id);

    bool containsRemoteItem(quint64 id) const;
    int remoteItemCount() const;
    int remoteItemCount(quint64 viewId) const;
    QList<quint64> listRemoteItemIds(quint64 viewId) const override;
    // -1 lists every item.
    QList<quint64> listRemoteItemIds(TargetType type) const;
    QList<quint64> listRemoteItemIds(const CKey &key, bool alsoPropertyKeys, RemoteControlType type, bool flag) const;
    // The group items whose group tree holds the device or channel of key.
    QList<quint64> listRemoteItemGroupIds(const CKey &key) const;
    bool uniqueUserNameUsed(const QString &name) const;

    // --- functions, targets and records offered to items ---
    ChoiceList availableTargetTypes(RemoteControlType type) const;
    ChoiceList availableTargets(TargetType targetType) const;
    ChoiceList availableFunctions(RemoteControlType type, TargetType targetType, const QVariant &target) const;
    int enumFunctions(RemoteControlType type, ChoiceList &functions, QList<CDeviceChannelSpeaker> *speakers) const;
    int enumFunctionsOfGroup(RemoteControlType type, ChoiceList &functions,
                             QList<CDeviceChannelSpeaker> *speakers) const;
    static void clearCachedEnumFunctions();
    ChoiceList availableRecords(const CKey &key) const;
    bool controlFunctionInfo(RemoteControlType type, const QString &function, CControlFunctionInfo &info) const;
    ChoiceList availableMainColorIndexes(RemoteControlType type) const;
    ChoiceList availableSubColorIndexes(RemoteControlType type) const;
    ChoiceList availableLabelColorIndexes(RemoteControlType type) const;
    ChoiceList availableLabelFontIndexes(RemoteControlType type) const;
    bool isPropertyOfDisabledFeature(QString propertyName) const;
    bool isPropertySupported(CKey *key, bool needInProject) const;
    static QSize remoteControlSizeMinimum(RemoteControlType type);
    static QSize remoteControlSizeMaximum(RemoteControlType type);
    static void remoteControlSize(RemoteControlType type, QSize &minimum, QSize &maximum);

    // --- property metadata and item defaults ---
    bool propertyRange(TargetType target, const CKey &key, QVariant &min, QVariant &max) const;
    bool propertyStepWidth(TargetType target, const CKey &key, QVariant &step, int &decimals) const;
    bool propertyUnit(TargetType target, const CKey &key, QString &unit) const;
    bool propertyDisplayName(TargetType target, const CKey &key, QString &name) const;
    bool propertyColor(TargetType target, const CKey &key, RemoteControlType type, int *mainColor,
                       int *subColor) const;
    bool propertyDefaults(DataModel::CRemoteControlRecord &record) const;

    // --- monitoring ---
    // Brings the item's monitoring registrations in line with its record (on) or gives them
    // all back; false when the item cannot be read.
    bool monitorItem(quint64 itemId, bool on, bool *changed = nullptr);
    bool monitorItemHelper_TT_DirectAccess(bool on, bool viewInUse, const DataModel::CRemoteControlRecord &item,
                                           bool *changed);
    bool monitorItemHelper_TT_Group(bool on, bool viewInUse, const DataModel::CRemoteControlRecord &item,
                                    bool *changed);
    // The registrations of the item (direct and group), each as often as it was made.
    int registrationCount(quint64 itemId) const;
    // monitorItem for every item, unless monitoring is off.
    void updateMonitoringOnAOMChange(bool on);
    void updateMonitoringOnRemoteItemControlFlagChanged(quint64 itemId);
    // Gives the channel's registered properties that its new setup supports their monitoring back.
    void updateMonitoringOnSpeakerIdChanged(const CDeviceChannelKey &channelKey);
    // The polling references of the view's items follow its in-use state.
    void updateMonitoringOnViewInUseChange(quint64 viewId);
    // The item's function keys changed in the editor: keys, monitoring and values anew.
    void onPropertyKeysOfRemoteItemChanged(quint64 itemId);

    // --- item states and values ---
    void devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property) override;
    void updateRemoteItemsOnDeviceTimeoutChanged(quint16 deviceId);
    void updateInputEnableItems(quint64 deviceId);
    void updateSnaphotItemState(quint64 id);
    // Records up to 32 are EQ curve A, from 33 curve B.
    static bool isEqCurveA(const CKey &key);
    static bool sameLogicalInputMode(int a, int b) { return a == b; }
    // Seeds the source of the coalescing delays (a fixed seed gives the same delays).
    void seedRandom(quint32 seed);

    // --- EQ lock status ---
    // Recomputes the locked flag of the item, or of every item for 0.
    void updateLockStatus(quint64 id) override;
    bool isContainedInGroupEq(const CKey &key, const QString &propertyName) const;

    // --- actions ---
    // Sets (or with addToValue shifts) the stored value of the relative items bound to the
    // group-property key; recursive: the groups below it are shifted too.
    void syncRelativeControlValues(const CKey &key, const QVariant &value, bool addToValue, bool recursive);
    // Runs one application command; the result is always 6.
    void processAppCommand(quorvel::Gui::CRemoteActionData &data);

    // --- EQ loading into the item of the action ---
    // False when the file or clipboard holds no EQ setting the item takes.
    // Whether the user may load an EQ into the acting item: asks for the password of its view
    // once (no second question after an unlock) and false when its view is blocked.
    bool eqLoadAllowed(const quorvel::Gui::CRemoteActionData &data) const;
    bool loadEqFromFile(quorvel::Gui::CRemoteActionData &data, QString fileName);
    bool loadEqFromClipboard(quorvel::Gui::CRemoteActionData &data);
    // False only when the target key (or a 16-band EQ's curve select) cannot be found.
    bool loadEqKelo(quorvel::Gui::CRemoteActionData &data, quorvel::CoreLib::DataTypes::CEqData4 eq);
    bool loadEqLx(quorvel::Gui::CRemoteActionData &data, quorvel::CoreLib::DataTypes::CEqData16AB eq);
    // What the devices refused in the last load that loadEqKelo or loadEqLx ran (to its end
    // all the same): "the EQ switch" and "band <n>", each once, in the order written; empty
    // when every value was taken.
    QStringList eqRefusedValues() const { return m_eqRefused; }

    // --- upkeep on data changes ---
    void updateRemoteItemsDisplayName(quint64 id);
    // Items on the device get device 0, channel -1 (same property); the number changed.
    int removeDeviceFromRemoteItems(quint16 deviceId);
    void removeDeviceChannelFromRemoteItems(const CDeviceChannelKey &channel);
    void removeGroupsFromRemoteItems(const QList<quint64> &groupIds) override;
    void groupMembersAboutToBeChanged(QList<quint64> groupIds) override;
    void groupMembersChanged(QList<quint64> groupIds) override;

    // --- validation ---
    void validateRemoteItemsDevice(quint16 deviceId);
    void validateRemoteItemsChannel(const CDeviceChannelKey &channel);
    // The views (of those given) that hold a conflicted item; snapshot items left out on request.
    QList<quint64> listConflictedViews(const QList<quint64> &viewIds, bool withoutSnapshotItems) const;

    // --- controller hooks ---
    void validateOnDataChanged(DataType dataType, const QVariant &id, quint64 changes,
                               const QVariant &extra) override;

signals:
    // A value action was refused (result 6) for the reason (translated); the confirmation
    // the user declined is no refusal of this kind.
    void writeRefused(const QString &reason, const QString &functionKey);
    void updateDirectItemState(quint64 uniqueId, bool forceRefresh = false);
    // An invalid key stands for every property key of the item.
    void updateDirectItemValue(quint64 uniqueId, quorvel::CoreLib::DataTypes::CDevicePropertyKey key);
    void updateGroupItemStateDifferent(quint64 uniqueId);
    void updateGroupItemStateNotRead(quint64 uniqueId, bool forceRefresh = false);
    void updateGroupItemStateTimeout(quint64 uniqueId);
    void updateGroupItemStateUnassigned(quint64 uniqueId);
    void updateGroupItemValue(quint64 uniqueId, quorvel::CoreLib::DataTypes::CDevicePropertyKey key);
    void UpdateViewItemState(quint64 uniqueId, bool forceRefresh = false);
    void validateRemoteItemsDirectAccess(quint64 itemId);
    void validateRemoteItemsGroup(quint64 itemId);
    void validateRemoteItemsSnapshot(quint64 itemId);

public slots:
    void closeLargeEq(quorvel::CoreLib::DataTypes::CKey target);
    void showLargeEq(quorvel::CoreLib::DataTypes::CKey target, QString title);
    void remoteAction(quorvel::Gui::CRemoteActionData &data);
    void remoteTryAction(quorvel::Gui::CRemoteActionData &data);
    void onSpeakerAboutToChange(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &dcKey,
                                quint16 newSpeakerId, quint16 oldSpeakerId) override;
    void onValidateRemoteItemsDirectAccess(qulonglong itemId);
    void onValidateRemoteItemsGroup(qulonglong itemId) override;
    void onValidateRemoteItemsSnapshot(qulonglong itemId);
    void onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataAdded(DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;
    void onDataRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;

protected slots:
    void onUpdateDirectItemState(qulonglong uniqueId, bool forceInstantRefresh);
    void onUpdateDirectItemValue(qulonglong uniqueId, quorvel::CoreLib::DataTypes::CDevicePropertyKey key);
    void onUpdateGroupItemStateDifferent(qulonglong uniqueId);
    void onUpdateGroupItemStateNotRead(qulonglong uniqueId, bool forceInstantRefresh);
    void onUpdateGroupItemStateTimeout(qulonglong uniqueId);
    void onUpdateGroupItemStateUnassigned(qulonglong uniqueId);
    void onUpdateGroupItemValue(qulonglong uniqueId, quorvel::CoreLib::DataTypes::CDevicePropertyKey key);
    void OnUpdateViewItemState(qulonglong uniqueId, bool forceInstantRefresh);
    void onUpdateDirectItemStateTrigger();
    void onUpdateGroupItemStateDifferentTrigger();
    void onUpdateGroupItemStateNotReadTrigger();
    void onUpdateGroupItemValueTrigger();
    void OnUpdateViewItemStateTrigger();

private:
    struct HookTable;
    struct LoadedPass;
    // The mode change's pass over the amplifier properties' loaded flags from where PASS
    // stands; SLICED, it queues its rest on the device work once the turn's budget is spent.
    // The remote items' states are cleared when it ends.
    void runLoadedPass(const std::shared_ptr<LoadedPass> &pass, bool sliced);
    void clearRemoteItemStates();
    void onTarvexDataTouched(const QVariant &id, quint64 changes, const QVariant &extra);
    void onDeviceChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onSpeakerSetupChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onViewInUseChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onGroupNodeMoved(const QVariant &id, quint64 changes, const QVariant &extra);
    void onItemFunctionChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onItemFlagsChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onSnapshotChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onUnitsChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onDetailViewsChanged(const QVariant &id, quint64 changes, const QVariant &extra);
    void onViewAboutToBeRemoved(const QVariant &id, quint64 changes, const QVariant &extra);
    void onSnapshotRemoved(const QVariant &id, quint64 changes, const QVariant &extra);
    bool loadEqText(quorvel::Gui::CRemoteActionData &data, const QString &text);
    bool eqBaseKey(const quorvel::Gui::CRemoteActionData &data, CKey &key, TargetType &target) const;
    // The base key and target of an EQ load, when the user may load into the acting item.
    bool eqLoadTarget(const quorvel::Gui::CRemoteActionData &data, CKey &key, TargetType &target) const;
    // False when the devices refused the value (it is then not written).
    bool writeEqParameter(quorvel::Gui::CRemoteActionData &action, CKey &key, const QString &property,
                          const QVariant &value);
    void noteEqRefused(const QString &what);
    void writeEqFilters(quorvel::Gui::CRemoteActionData &action, CKey key,
                        const quorvel::CoreLib::DataTypes::CEqData &eq, bool sixteenBand, int offset);
    void tryDirectAction(quorvel::Gui::CRemoteActionData &data);
    void tryGroupAction(quorvel::Gui::CRemoteActionData &data);
    void writeGroupValue(const CKey &groupKey, const QList<CKey> &keys, const QVariant &value, bool relative);
    void shiftRelativeItems(const CKey &groupKey, const QVariant &offset);
    // The target type of an action and, in stored, whether the project holds the acting item
    // (read into item): a remote view's item. The items of a details page, and the parts of a
    // channel strip, live on their view only; their target type is the form of the function
    // key (a device property has four fields, a group property three).
    TargetType actingItem(const quorvel::Gui::CRemoteActionData &data, DataModel::CRemoteControlRecord &item,
                          bool *stored) const;
    // Answers 6, logs the reason and reports it (writeRefused).
    void refuse(quorvel::Gui::CRemoteActionData &data, const char *reason);
    // Whether the acting item's view lets it write (always for an item the project does not
    // store, such as a details page's).
    bool viewAllowsWrite(bool stored, const DataModel::CRemoteControlRecord &item) const;
    // Puts a device-wide property on channel 0; false for an invalid key.
    bool deviceLevelKey(CDevicePropertyKey &key) const;
    void onUpdateDirectItemStateInternal(quint64 id);
    void OnUpdateViewItemStateInternal(quint64 id);
    void onUpdateGroupItemStateDifferentInternal(quint64 id);
    void onUpdateGroupItemStateNotReadInternal(quint64 id, bool forced);
    void onUpdateGroupItemValueInternal(quint64 id, const CDevicePropertyKey &key);
    // Queues the id once and starts the coalescing timer of the list's trigger.
    void queueRefresh(CPendingIds &pending, quint64 id, void (CRemoteManager::*trigger)());
    // The first pending id, taken off the list after run.
    template<typename Run>
    void runFirstPending(CPendingIds &pending, Run run);
    // Whether the channel's first loudspeaker has Tarvex data in the key's slot with that
    // session id.
    bool arrayDataMatches(const CKey &key, const QVariant &sessionId) const;
    // The direct-item state bits of one property key; false stops the walk.
    bool directKeyState(const DataModel::CRemoteControlRecord &item, const CKey &key, int kind, quint32 &bits) const;
    // The driver's description of one device property; false when it does not know it.
    bool devicePropertyLookup(const CKey &key, quorvel::RemLib::RemoteDriver::CDeviceProperty &info) const;
    // Walks the driver's answers for a device property, or for each channel of a group
    // property; take answers whether to go on. False when no channel answered.
    bool propertyMetadata(TargetType target, const CKey &key,
                          const std::function<bool(const quorvel::RemLib::RemoteDriver::CDeviceProperty &, bool first)> &take) const;
    // The device-property keys of a group property, expanded.
    QList<CKey> groupDeviceKeys(const CKey &groupPropertyKey) const;
    // Emits the refresh and validation signals of a newly bound item.
    void announceBoundItem(quint64 id, TargetType type, bool forceViewRefresh);
    // The slot call of one of the manager's queued signals to itself (an item's validation,
    // its states and values), run by the event loop as a queued connection runs it: one posted
    // call each, or, on the manager's thread inside gatherDeferred, one posted call for all of
    // them in turn.
    void deferSelfCall(std::function<void()> call);
    // Runs emissions, whose queued signals to the manager follow each other with no other
    // posting of the manager's between them, so that their slot calls leave as one posted
    // call in the same order.
    void gatherDeferred(const std::function<void()> &emissions);
    void itemAdded(quint64 id, RemoteControlType controlType, TargetType targetType);

    QMultiHash<CKey, quint64> m_directItemsOfProperty;
    QMultiHash<CKey, quint64> m_groupItemsOfProperty;
    QMultiHash<quint64, CKey> m_propertiesOfGroupItem;
    CPendingIds m_pendingDirectItemStates;
    CPendingIds m_pendingGroupItemStatesDifferent;
    CPendingIds m_pendingGroupItemStatesNotRead;
    CPendingIds m_pendingGroupItemValues;
    CPendingIds m_pendingViewItemStates;
    bool m_monitoringOff = false;
    bool m_gatherDeferred = false;
    std::vector<std::function<void()>> m_gathered;
    std::mt19937 m_random;
    // Set while an EQ load writes its parameters: its item's view was checked once for the load.
    bool m_writeAccessChecked = false;
    QStringList m_eqRefused;
    // The mode change's pass under way (a later mode change's pass supersedes it).
    std::shared_ptr<LoadedPass> m_loadedPass;

    static QMultiHash<CKey, CKey> m_propertyKeysOfGroupProperties;
    static ChoiceList m_cachedEnumFunctions;
    static QList<CDeviceChannelSpeaker> m_cachedDeviceIdSpeakerIds;
    static RemoteControlType m_cachedRemoteControlType;
};

} // namespace P7742::Controller

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CDevicePropertyKey)

#pragma once

// CCommonData: the project's common data (group tree root, pictures, views, source groups,
// project information and settings).

#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/interface.h"
#include "DataModel/moduleData.h"
#include "DataModel/picture.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/view.h"

#include <QDateTime>
#include <QList>
#include <QHash>
#include <QSet>
#include <QVector>
#include <QMultiHash>
#include <QPointer>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace quorvel::RemLib {
class ARemLib;
class CDeviceInfo;
} // namespace quorvel::RemLib

namespace P7742::DataModel {

class CCommonData : public AModuleData
{
    Q_OBJECT
    Q_PROPERTY(QString dbConnectionName READ getDbConnectionName)

public:
    class CInterfaceList;
    class CGatheredRowWrites;

    static constexpr unsigned long long ViewMembers = 0x70A1181;
    static constexpr unsigned long long SourceGroupMembers = 0x87051;
    static constexpr unsigned long long PictureMembers = 0x1023;
    static constexpr unsigned long long ProjectInfoMembers = 0x16b001013;
    static constexpr unsigned long long ProjectSettingsMembers = 0x3f800000;

    explicit CCommonData(QObject *parent = nullptr);
    ~CCommonData() override;

    // The root of the group tree (id 1), made when missing.
    CGroupNode *createRootNode();
    const CGroupNode *groupNode(quint64 id) const { return m_groupNodes.find(id); }
    int groupNodeCount() const { return m_groupNodes.size(); }

    // ---- devices (in the project or on the network only)
    using RemId = quorvel::CoreLib::DataTypes::CRemId;
    using DeviceGuid = quorvel::CoreLib::DataTypes::CDeviceGuid;
    using DeviceInfo = quorvel::RemLib::CDeviceInfo;
    using ChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

    using Key = quorvel::CoreLib::DataTypes::CKey;

    // The device with its channels (default speakers of output mode 0); false for a held id
    // or an unsupported type. Nothing is written.
    bool addDevice(quint16 deviceId, const DeviceInfo &info, const DeviceReport &report);
    // The same with the answers of the remote library (its driver, the device's channel
    // count and GUID, custom channel names); without a library no channel gets a speaker.
    bool addDevice(quint16 deviceId, const DeviceInfo &info, quorvel::RemLib::ARemLib *remLib);
    int deviceCount() const { return int(m_devices.size()); }
    // A device with that remote id (any of several); 0 for none.
    quint16 deviceId(const RemId &remId) const;
    // The invalid remote id for an unknown device.
    RemId remId(quint16 deviceId) const;
    bool listDeviceIds(QStringList &ids) const;
    bool listDeviceIds(QList<Key> &ids) const;
    bool deviceRecord(ARecord *record) const;
    // The device's GUID as its record gives it; false without that device.
    bool deviceGuid(quint16 deviceId, CDeviceRecord::Guid *guid) const;
    // The device's flags as its record gives them; false without that device.
    bool deviceFlags(quint16 deviceId, DeviceFlags *flags) const;
    unsigned long long setDeviceRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr);
    // Removes the device, its channels and its row.
    bool removeDevice(quint16 deviceId);
    // Removes channels 1 to the device's count; answers that count (0 below 1).
    int removeDeviceChannelsOfDevice(quint16 deviceId);
    const ADeviceData *device(quint16 deviceId) const;

    // ---- device channels
    // Takes the channel (owned from then on) unless its key is held.
    bool addDeviceChannel(CDeviceChannel *channel);
    int deviceChannelCount() const { return int(m_channels.size()); }
    void removeDeviceChannel(const ChannelKey &key);
    bool listDeviceChannelIds(QStringList &ids) const;
    bool listDeviceChannelIds(QList<Key> &ids) const;
    bool listDeviceChannelIdsForDevice(quint16 deviceId, QStringList &ids) const;
    bool listDeviceChannelIdsForDevice(quint16 deviceId, QList<Key> &ids) const;
    bool deviceChannelRecord(ARecord *record) const;
    unsigned long long setDeviceChannelRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr);
    const CDeviceChannel *deviceChannel(const ChannelKey &key) const;

    // ---- function-group tree
    using DeviceChannelKey = CGroupNode::DeviceChannelKey;
    static constexpr unsigned long long GroupMembers = 0xC9041;

    // Id of the new node (last child of its parent), or 0.
    quint64 addGroupTreeNode(const CGroupRecord *record);
    // The "Groups" sequence + 1 (2 without a row); 0 without an open database.
    quint64 nextGroupNodeUniqueId() const;
    quint64 groupTreeRootId() const { return 1; }
    bool groupRecord(ARecord *record) const;
    // Children of id (never id itself); recursive lists in pre-order.
    QList<quint64> listGroupTreeChildNodes(quint64 id, bool recursive) const;
    QList<quint64> listGroupTreeGroups(quint64 id, bool recursive) const;
    // Channel keys of the channel nodes below id, each once.
    QList<Key> listGroupTreeDeviceChannels(quint64 id, bool recursive) const;
    // Ids of the channel nodes of a channel (key text), the most recently added first.
    QList<quint64> listGroupTreeGroupIds(const QString &deviceChannel) const;
    // Parent, grandparent ... up to the root; empty for an unknown id.
    QList<quint64> listGroupTreeParentNodes(quint64 id) const;
    unsigned long long setGroupRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr,
                                      void *unused = nullptr, bool force = false);
    // Removes a leaf (not the root) and its row.
    bool removeGroupTreeNode(quint64 id);

    // Writes the project settings (type 18) or the project information (type 10).
    bool forceWrite(ARecord::RecordType type, const QVariant &id, unsigned long long members,
                    unsigned long long *written = nullptr);

    // ---- project information and settings
    bool projectInfoRecord(ARecord *record) const;
    unsigned long long setProjectInfoRecord(const ARecord *record, bool *changed = nullptr);
    void resetProjectInfo();
    // The project information's modified flag, without a record.
    bool projectModified() const { return m_projectInfo && m_projectInfo->modified(); }
    bool checkPassword(const QString &text);
    // The password entered for the project (empty while it is locked or has none).
    QString enteredPassword() const;
    bool projectSettingsRecord(ARecord *record) const;
    unsigned long long setProjectSettingsRecord(const ARecord *record, bool *changed = nullptr);

    // ---- interfaces (memory only)
    int interfaceCount() const;
    // A record of the interface (freed by the event loop), or null for a known socket.
    CInterfaceRecord *addInterface(const quorvel::RemLib::CRemoteInterface &info);
    bool removeInterface(const QString &name);
    bool removeInterfaceSocket(const QString &name);
    bool renameInterface(const QString &oldName, const QString &newName);
    bool setInterfaceIp(const QString &name, const QString &ip);
    bool listInterfaceIds(QStringList &ids) const;
    bool listInterfacePortIds(QStringList &ids) const;
    bool interfaceRecord(const quorvel::RemLib::CRemoteInterface &info, CInterfaceRecord &record) const;
    bool interfaceRecord(const QString &name, CInterfaceRecord &record) const;
    unsigned long long setInterfaceRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr);
    CInterfaceList *interfaceList() const { return m_interfaceList.get(); }

    // ---- device properties (memory only, with use counts)
    using DevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    bool devicePropertyRecord(ARecord *record) const;
    // Applies record to the property of id (key text); 0 when there is none.
    unsigned long long setDevicePropertyRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr);
    unsigned long long setDevicePropertyRecord(const DevicePropertyKey &key, const ARecord *record,
                                               bool *changed = nullptr);
    // A new property, or one more use of a held one (its values stay).
    bool addDeviceProperty(const CDevicePropertyRecord *record);
    // One more use of a held property, found with one look-up; false, and nothing counted,
    // when none is held under the key. When asked for, loadedId gets the id of a loaded
    // property (its key's text, kept with the entry) and stays invalid for one not loaded.
    bool addDevicePropertyUse(const DevicePropertyKey &key, QVariant *loadedId = nullptr);
    // The record of a property that is not held yet, made when its first use is counted.
    class NewPropertyRecord
    {
    public:
        // The record to enter under the key, or null for none.
        virtual const CDevicePropertyRecord *make() = 0;

    protected:
        ~NewPropertyRecord() = default;
    };
    enum PropertyUse { PU_None, PU_Counted, PU_Added };
    // One more use of the held property under key, as above (PU_Counted); or, when none is
    // held, the record made by newRecord entered as addDeviceProperty enters a new one
    // (PU_Added; PU_None when it makes none or none can be held for it): the key is found or
    // placed with one look-up for both. When asked for, addedId gets the new entry's id, the
    // text the entry keeps for every later notice that names it, and entry the entry the use
    // was counted on (null for PU_None).
    PropertyUse addDevicePropertyUse(const DevicePropertyKey &key, QVariant *loadedId, NewPropertyRecord &newRecord,
                                     QVariant *addedId = nullptr, CDevicePropertyData **entry = nullptr);
    // One more use of an entry an add above gave, counted as addDevicePropertyUse(key,
    // loadedId) counts it but without the look-up (a list adds a device's own properties once
    // for each of its channels). The entry must still be held: no property removed since.
    static void addDevicePropertyUse(CDevicePropertyData &entry, QVariant *loadedId);
    // One use less (all with force); the last use removes the property.
    bool removeAmplifierProperty(const QString &id, bool force);
    bool removeAmplifierProperty(const DevicePropertyKey &key, bool force);
    // Every property of the device removed in one pass, whatever its uses; the texts of their
    // keys (DevicePropertyKey::toString, as the string ids of their notices) are appended to
    // removed in the device's listing order. The number removed.
    int removeAmplifierProperties(quint16 deviceId, QVector<QVariant> &removed);
    // Properties of a device (0: all); a device's are listed in the order they came (the last
    // one of the device takes the place of one that goes), all of them in the table's order.
    int amplifierPropertyCount(quint16 deviceId) const;
    bool listAmplifierPropertyIds(QStringList &ids, bool full) const;
    // Appends full key texts, or channel-property texts; true when one was appended.
    bool listAmplifierPropertyIds(quint16 deviceId, QStringList &ids, bool full) const;
    // Keys matching pattern: device 0, channel -1, record 0xFFFF and an empty name match
    // anything; with prefix a name matches by its start.
    bool listAmplifierPropertyIds(const DevicePropertyKey &pattern, QList<DevicePropertyKey> &keys,
                                  bool prefix) const;
    bool listAmplifierPropertyIds(QList<Key> &keys) const;
    // Adds not yet matched by removes; 0 for no property.
    int devicePropertyUseCount(const DevicePropertyKey &key) const;
    // Grows with every write that changes a held property and every property entry made: while
    // it stays, every held property keeps the value it had (and no property came back anew).
    quint64 devicePropertyChanges() const;

    // ---- pictures
    // rowStored: the working database holds the picture's row already; it is not written.
    quint64 addPicture(const CPictureRecord *record, bool rowStored = false);
    quint64 nextPictureId() const;
    int pictureCount() const { return m_pictures.size(); }
    quint64 pictureId(const QString &name) const;
    bool listPictureIds(QList<quint64> &ids) const;
    bool removePicture(quint64 id);
    bool pictureRecord(ARecord *record) const;
    unsigned long long setPictureRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr);

    // ---- views
    quint64 addViewProperties(CViewPropertiesRecord *record);
    quint64 nextViewId() const;
    bool removeViewProperties(quint64 id);
    // Writes the row of every view in memory (a new working database has none); false when
    // a write failed.
    bool writeViewRows();
    int viewCount() const { return m_views.size(); }
    // order 0x1000000 sorts by home-view index, 0x2000000 by navigation-bar index.
    bool listViewIds(QList<quint64> &ids, quint32 order) const;
    QList<quint64> listUserViews(quint32 order) const;
    int nextHomeViewIndex(ViewType type) const;
    int nextNaviBarIndex() const;
    bool viewPropertiesRecord(ARecord *record) const;
    unsigned long long setViewPropertiesRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr);

    // ---- source groups
    quint64 addSourceGroup(const CSourceGroupRecord &record);
    bool listSourceGroupIds(QList<quint64> &ids) const;
    // The group, then depth first the groups reached through next and previous links.
    bool listSourceGroupIdSiblings(quint64 id, QList<quint64> &ids) const;
    unsigned long long setSourceGroupRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr);
    quint64 sourceGroup(const QDateTime &remarkableChange) const;
    bool sourceGroupRecord(ARecord *record) const;
    bool removeSourceGroup(quint64 id);

private:
    // Moves the node (its parent already set) first under its new parent; false when refused.
    bool onParentNodeChanged(quint64 id);
    // Re-files the channel node (its new key already set) in the channel index.
    bool onDeviceChannelChanged(quint64 id, const DeviceChannelKey &previous);
    // Calls visit(node) for the children of id, in pre-order when recursive.
    template<typename F> void walkGroupTree(quint64 id, bool recursive, F &&visit) const;
    // Takes id out of its parent's chain.
    void unlinkGroupNode(const CGroupNode *node);

    // Views with their own type's order key (home-view or navigation-bar index).
    QList<quint64> orderedViewIds(quint32 order, bool userViewsOnly) const;

    using ChannelIndex = std::pair<quint16, int>;
    static ChannelIndex channelIndex(const ChannelKey &key);
    // While a gathering lives: the row's members noted for one write at its end (true), or
    // false, the caller writes now. drop...() forgets a noted write (the row goes).
    bool gatherDeviceRow(quint16 deviceId, unsigned long long members);
    bool gatherChannelRow(const ChannelIndex &index, unsigned long long members);
    void dropGatheredDeviceRow(quint16 deviceId);
    void dropGatheredChannelRow(const ChannelIndex &index);
    void writeGatheredRows();
    ADeviceData *findDevice(quint16 deviceId) const;
    CDeviceChannel *findChannel(const ChannelKey &key) const;
    // removeDeviceChannelsOfDevice with the rows on connection (read once for a device's removal).
    int removeChannelsOfDevice(quint16 deviceId, const QString &connection);
    // Calls f(key) for every channel, or for those of *deviceId.
    template<typename F> void forEachChannel(const quint16 *deviceId, F &&f) const;

    struct KeyHash
    {
        size_t operator()(const DevicePropertyKey &key) const { return qHash(key); }
    };
    // A property and its place in the list of its device's properties.
    struct HeldProperty
    {
        std::unique_ptr<CDevicePropertyData> data;
        std::size_t devicePosition = 0;
    };
    using PropertyTable = std::unordered_map<DevicePropertyKey, HeldProperty, KeyHash>;
    using PropertyNode = PropertyTable::value_type;
    CDevicePropertyData *deviceProperty(const DevicePropertyKey &key) const;
    // The device's list of properties; null when it has none.
    const std::vector<PropertyNode *> *propertiesOfDevice(quint16 deviceId) const;
    void eraseDeviceProperty(PropertyTable::iterator it);
    // A new entry for the record in the node just placed, listed under its device.
    void enterDeviceProperty(PropertyNode &node, const CDevicePropertyRecord &record);
    static void readLoadedId(const CDevicePropertyData &held, const DevicePropertyKey &key, QVariant *loadedId);

    std::unique_ptr<CInterfaceList> m_interfaceList;
    std::map<quint16, std::unique_ptr<ADeviceData>> m_devices;
    // Every device as (its RemId, its id), kept with every add, removal and RemId change: a
    // RemId's device with the lowest id (as a scan of m_devices finds it) without the scan.
    std::set<std::pair<RemId, quint16>> m_devicesByRemId;
    std::map<ChannelIndex, std::unique_ptr<CDeviceChannel>> m_channels;
    // The entries of m_devices and m_channels by id, kept with every insert and erase: a
    // look-up without walking the trees (which keep the order of the lists). Tables that keep
    // their buckets as they empty: a closing rig's erases rebuild none of them.
    std::unordered_map<quint16, ADeviceData *> m_deviceById;
    std::unordered_map<quint64, CDeviceChannel *> m_channelById;
    // The slots of the given devices' channels the connection's "DeviceChannels" rows hold
    // (their integer keys).
    static QSet<quint64> storedChannelSlots(const QString &connection, const QSet<quint16> &devices);
    static quint64 channelSlot(const ChannelIndex &index)
    {
        return (quint64(index.first) << 32) | quint32(index.second);
    }
    // The device and channel rows a gathering writes at its end, in the order first noted,
    // with the members changed meanwhile; positions by id (see CGatheredRowWrites).
    int m_gatheringDepth = 0;
    std::vector<std::pair<quint16, unsigned long long>> m_gatheredDevices;
    std::vector<std::pair<ChannelIndex, unsigned long long>> m_gatheredChannels;
    QHash<quint16, std::size_t> m_gatheredDeviceAt;
    QHash<quint64, std::size_t> m_gatheredChannelAt;
    PropertyTable m_deviceProperties;
    // The writes that changed a held property (see devicePropertyChanges()).
    quint64 m_devicePropertyWrites = 0;
    // The nodes placed whose records are being made (they hold no entry until then).
    int m_propertyInMaking = 0;
    // The table's nodes (which stay where they are while it grows) of each device with
    // properties, kept with every insert and erase: a device's properties without a scan of
    // the whole rig.
    std::unordered_map<quint16, std::vector<PropertyNode *>> m_devicePropertyIndex;
    std::unique_ptr<CProjectInfo> m_projectInfo;
    std::unique_ptr<CProjectSettings> m_projectSettings;
    EntryIndex<CGroupNode> m_groupNodes;
    QMultiHash<DeviceChannelKey, quint64> m_channelNodes;
    EntryIndex<CPicture> m_pictures;
    EntryIndex<CViewBaseProperties> m_views;
    EntryIndex<CSourceGroup> m_sourceGroups;
};

// While one lives, the project's device and channel rows are not written at each change: each
// row is written once when the outermost gathering ends, with every member changed meanwhile
// (an absent row inserted whole), in the order the rows first changed. A row that leaves the
// project meanwhile is removed at once and not written. The entries in memory change at once
// as ever; only the working database lags until the end. Gatherings nest.
class CCommonData::CGatheredRowWrites
{
public:
    explicit CGatheredRowWrites(CCommonData *data);
    ~CGatheredRowWrites();
    CGatheredRowWrites(const CGatheredRowWrites &) = delete;
    CGatheredRowWrites &operator=(const CGatheredRowWrites &) = delete;

private:
    QPointer<CCommonData> m_data;
};

// The interface entries: by box interface id, by the unique name of every socket, and in
// creation order.
class CCommonData::CInterfaceList : public QObject
{
    Q_OBJECT

public:
    using Info = quorvel::RemLib::CRemoteInterface;

    CInterfaceList();
    ~CInterfaceList() override;

    int count() const { return m_interfaces.size(); }
    CInterfaceRecord *addInterface(const Info &info);
    bool removeInterface(const QString &name);
    bool removeInterfaceSocket(const QString &name);
    bool renameInterface(const QString &oldName, const QString &newName);
    bool setInterfaceIp(const QString &name, const QString &ip);
    bool listInterfaceIds(QStringList &ids) const;
    bool listInterfacePortIds(QStringList &ids) const;
    bool record(const Info &info, CInterfaceRecord &record) const;
    bool record(const QString &name, CInterfaceRecord &record) const;
    unsigned long long setRecord(const QVariant &id, const ARecord *record, bool *modified);
    // By socket name, else by box interface id.
    AInterface *interfaceAt(const QString &name) const;
    AInterface *interfaceAt(const Info &info) const;
    // A new entry of the model ("Ostra": a box), child of the list, in no index yet.
    AInterface *allocInterface(const QString &model);

private:
    QHash<QString, AInterface *> m_interfacesById;
    QHash<QString, AInterface *> m_interfacesByName;
    QList<AInterface *> m_interfaces;
};

} // namespace P7742::DataModel

#pragma once

// CProjectDataSet: the single door to a project's data. Records go to the container that
// owns them by their RecordType, lists, counts and removals by their DataGroup, through
// two dispatch tables (projectDataSetDispatch.cpp); named operations forward to one
// container each.

#include "DataModel/device.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/record.h"

#include "DataGroup.h"
#include "RemoteControlTypes.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CKey.h"
#include "dataTypes/CTarvexDataKey.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace P7742::DataModel {

class CCommonData;
class CDevicePropertyRecord;
class CLoudspeakerRecord;
class CMeasuringData;
class CPictureRecord;
class CRemoteControlRecord;
class CRemoteData;
class CServiceData;
class CSimulationData;
class CSnapshotEntry;
class CSnapshotEntryRecord;
class CSnapshotRecord;
class CSourceGroupRecord;
class CGroupRecord;
class CTarvexDataRecord;
class CTarvexSlotRecord;
class CViewPropertiesRecord;
enum ViewType : int;

class CProjectDataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString dbConnectionName READ dbConnectionName WRITE setDbConnectionName)

public:
    using DataGroup = Controller::DataGroup;
    using Key = quorvel::CoreLib::DataTypes::CKey;
    using TarvexDataKey = quorvel::CoreLib::DataTypes::CTarvexDataKey;

    explicit CProjectDataSet(QObject *parent = nullptr);
    ~CProjectDataSet() override;

    QString dbConnectionName() const { return m_dbConnectionName; }
    void setDbConnectionName(const QString &name) { m_dbConnectionName = name; }

    CCommonData *commonData() const { return m_commonData.get(); }
    CRemoteData *remoteData() const { return m_remoteData.get(); }
    CSimulationData *simulationData() const { return m_simulationData.get(); }
    CServiceData *serviceData() const { return m_serviceData.get(); }

    // ---- by record type
    bool getRecord(ARecord *record, void *context = nullptr) const;
    // The owning container's change mask; 0 when refused or nothing changed.
    unsigned long long setRecord(const QVariant &id, const ARecord *record, bool *changed = nullptr,
                                 void *context = nullptr);
    bool addRecord(const ARecord *record, void *unused = nullptr);
    bool removeRecord(ARecord::RecordType type, const QVariant &id);
    bool forceWrite(ARecord::RecordType type, const QVariant &id, unsigned long long members,
                    unsigned long long *written = nullptr);

    // ---- by data group
    bool removeRecord(DataGroup group, const QVariant &id, bool *removed = nullptr, bool *flag = nullptr,
                      const QVariant *unused = nullptr);
    int count(DataGroup group) const;
    bool listValueRecordIds(DataGroup group, QStringList &ids) const;
    bool listValueRecordIds(DataGroup group, QList<quint64> &ids) const;
    bool listValueRecordIds(DataGroup group, QList<Key> &ids) const;
    // The property ids of one device (group 5); interface properties are not offered.
    bool listPropertyRecordIds(DataGroup group, quint16 deviceId, QStringList &ids, int flag) const;

    // ---- devices and channels
    bool addDevice(quint16 deviceId, const quorvel::RemLib::CDeviceInfo &info, quorvel::RemLib::ARemLib *remLib);
    int deviceCount() const;
    quint16 deviceId(const quorvel::CoreLib::DataTypes::CRemId &remId) const;
    bool listDeviceIds(QStringList &ids) const;
    bool listDeviceIds(QList<Key> &ids) const;
    quorvel::CoreLib::DataTypes::CRemId remId(quint16 deviceId) const;
    int deviceChannelCount() const;
    bool listDeviceChannelIdsForDevice(quint16 deviceId, QStringList &ids) const;
    bool listDeviceChannelIdsForDevice(quint16 deviceId, QList<Key> &ids) const;

    // ---- device properties
    int amplifierPropertyCount(quint16 deviceId) const;
    bool listAmplifierPropertyIds(QStringList &ids, bool full) const;
    bool listAmplifierPropertyIds(quint16 deviceId, QStringList &ids, bool full) const;
    bool listAmplifierPropertyIds(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &pattern,
                                  QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> &keys, bool prefix) const;
    bool addDeviceProperty(const CDevicePropertyRecord *record);
    // One more use of a held property (see CCommonData::addDevicePropertyUse).
    bool addDevicePropertyUse(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key, QVariant *loadedId = nullptr);

    // ---- views, source groups, pictures, project information
    quint64 addViewProperties(CViewPropertiesRecord *record);
    // The row of every view in memory, written again (after the working database is renewed).
    bool writeViewRows();
    bool listViewIds(QList<quint64> &ids, quint32 order) const;
    QList<quint64> listUserViews(quint32 order) const;
    int nextHomeViewIndex(ViewType type) const;
    int nextNaviBarIndex() const;
    quint64 addSourceGroup(const CSourceGroupRecord &record);
    bool listSourceGroupIds(QList<quint64> &ids) const;
    QList<quint64> listSourceGroupIds() const;
    bool listSourceGroupIdSiblings(quint64 id, QList<quint64> &ids) const;
    // Empty for an unknown id.
    QList<quint64> listSourceGroupIdSiblings(quint64 id) const;
    quint64 sourceGroup(const QDateTime &remarkableChange) const;
    quint64 addPicture(const CPictureRecord *record, bool rowStored = false);
    quint64 pictureId(const QString &name) const;
    bool checkPassword(const QString &text);
    // The password entered for the project (empty while it is locked or has none).
    QString enteredPassword() const;
    void resetProjectInfo();

    // ---- function-group tree
    quint64 addGroupTreeNode(const CGroupRecord *record);
    quint64 rootGroupTreeId() const { return 1; }
    QList<quint64> listGroupTreeChildNodes(quint64 id, bool recursive) const;
    QList<quint64> listGroupTreeGroups(quint64 id, bool recursive) const;
    QList<Key> listGroupTreeDeviceChannels(quint64 id, bool recursive) const;
    QList<quint64> listGroupTreeGroupIds(const QString &deviceChannel) const;
    QList<quint64> listGroupTreeParentNodes(quint64 id) const;

    // ---- remote items, snapshots, Tarvex, loudspeakers
    bool addRemoteItem(const CRemoteControlRecord &record);
    // All or none, rows written many per statement; added(id) after each item joined.
    bool addRemoteItems(const QList<CRemoteControlRecord> &records, const std::function<void(quint64)> &added);
    QList<quint64> listRemoteItemIds(quorvel::Gui::TargetType targetType) const;
    QList<quint64> listRemoteItemIds(quint64 viewId) const;
    QList<quint64> listRemoteItemIds(const Key &key, bool alsoPropertyKeys, quorvel::Gui::RemoteControlType type,
                                     bool prefix) const;
    int remoteItemCount() const;
    int remoteItemCount(quint64 viewId) const;
    bool containsRemoteItem(quint64 id) const;
    bool uniqueUserNameUsed(const QString &name) const;
    // The value keys the item's last record write changed.
    QList<Key> changedRemoteItemValueKeys(quint64 id) const;
    quint64 addSnapshot(const CSnapshotRecord &record);
    quint64 addSnapshotEntry(const CSnapshotEntryRecord &record);
    // All of them in list order, or none: their ids, empty when one is refused.
    QList<quint64> addSnapshotEntries(const QList<CSnapshotEntryRecord> &records);
    // The same for entries already made (a file's read), kept as they are.
    QList<quint64> addSnapshotEntries(std::vector<std::unique_ptr<CSnapshotEntry>> entries);
    bool listSnapshotIds(QList<quint64> &ids) const;
    QList<quint64> listSnapshotIds() const;
    QList<quint64> listSnapshotEntryIds(const Key &key) const;
    quint64 addTarvexData(const CTarvexDataRecord &record);
    bool listTarvexDataIds(QList<quint64> &ids, const TarvexDataKey &key, int slotNumber) const;
    quint64 addTarvexSlot(const CTarvexSlotRecord &record);
    quint64 tarvexSlot(quint64 sourceGroupId, int slotNumber) const;
    bool listTarvexSlotIds(QList<quint64> &ids, quint64 sourceGroupId) const;
    // The slots with the given slot's number in the source groups linked with its group.
    QList<quint64> listTarvexSlotSiblings(quint64 slotId) const;
    quint64 addLoudspeaker(const CLoudspeakerRecord &record);
    bool listLoudspeakerIds(QList<quint64> &ids) const;
    bool listLoudspeakerIds(const Key &key, QList<quint64> &ids) const;

public slots:
    // Writes the interface's timeout state when it differs.
    void setInterfaceTimeout(const QString &name, bool timeout);
    bool renameInterface(const QString &oldName, const QString &newName);
    bool setInterfaceIp(const QString &name, const QString &ip);
    // The service data's stored record of the offered one's id (see CServiceData).
    CFirmwareRecord *addAmplifierFirmware(const CFirmwareRecord &amplifierFirmwareRecord);
    CFirmwareRecord *addInterfaceFirmware(const CFirmwareRecord &interfaceFirmwareRecord);

private:
    // Members in declaration order; created common, remote, service, simulation data and
    // destroyed measuring, simulation, service, remote, common data.
    std::unique_ptr<CServiceData> m_serviceData;
    QString m_dbConnectionName;
    std::unique_ptr<CRemoteData> m_remoteData;
    std::unique_ptr<CCommonData> m_commonData;
    std::unique_ptr<CSimulationData> m_simulationData;
    std::unique_ptr<CMeasuringData> m_measuringData;
};

} // namespace P7742::DataModel

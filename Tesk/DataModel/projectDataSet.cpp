// CProjectDataSet: construction, destruction and the named operations.
#include "DataModel/projectDataSet.h"

#include "DataModel/commonData.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/remoteData.h"
#include "DataModel/serviceData.h"
#include "DataModel/simulationData.h"

namespace P7742::DataModel {

CProjectDataSet::CProjectDataSet(QObject *parent)
    : QObject(parent)
{
    m_commonData = std::make_unique<CCommonData>(this);
    m_remoteData = std::make_unique<CRemoteData>(this);
    m_serviceData = std::make_unique<CServiceData>(this);
    m_simulationData = std::make_unique<CSimulationData>(this);
}

CProjectDataSet::~CProjectDataSet()
{
    m_measuringData.reset();
    m_simulationData.reset();
    m_serviceData.reset();
    m_remoteData.reset();
    m_commonData.reset();
}

// ---- firmware lists

CFirmwareRecord *CProjectDataSet::addAmplifierFirmware(const CFirmwareRecord &amplifierFirmwareRecord)
{
    return m_serviceData->addAmplifierFirmware(amplifierFirmwareRecord);
}

CFirmwareRecord *CProjectDataSet::addInterfaceFirmware(const CFirmwareRecord &interfaceFirmwareRecord)
{
    return m_serviceData->addInterfaceFirmware(interfaceFirmwareRecord);
}

// ---- views, source groups, pictures, project information

quint64 CProjectDataSet::addViewProperties(CViewPropertiesRecord *record)
{
    return m_commonData->addViewProperties(record);
}

bool CProjectDataSet::listViewIds(QList<quint64> &ids, quint32 order) const
{
    return m_commonData->listViewIds(ids, order);
}

QList<quint64> CProjectDataSet::listUserViews(quint32 order) const
{
    return m_commonData->listUserViews(order);
}

int CProjectDataSet::nextHomeViewIndex(ViewType type) const
{
    return m_commonData->nextHomeViewIndex(type);
}

int CProjectDataSet::nextNaviBarIndex() const
{
    return m_commonData->nextNaviBarIndex();
}

bool CProjectDataSet::writeViewRows()
{
    return m_commonData->writeViewRows();
}

quint64 CProjectDataSet::addSourceGroup(const CSourceGroupRecord &record)
{
    return m_commonData->addSourceGroup(record);
}

bool CProjectDataSet::listSourceGroupIds(QList<quint64> &ids) const
{
    return m_commonData->listSourceGroupIds(ids);
}

QList<quint64> CProjectDataSet::listSourceGroupIds() const
{
    QList<quint64> ids;
    m_commonData->listSourceGroupIds(ids);
    return ids;
}

bool CProjectDataSet::listSourceGroupIdSiblings(quint64 id, QList<quint64> &ids) const
{
    return m_commonData->listSourceGroupIdSiblings(id, ids);
}

QList<quint64> CProjectDataSet::listSourceGroupIdSiblings(quint64 id) const
{
    QList<quint64> ids;
    m_commonData->listSourceGroupIdSiblings(id, ids);
    return ids;
}

quint64 CProjectDataSet::sourceGroup(const QDateTime &remarkableChange) const
{
    return m_commonData->sourceGroup(remarkableChange);
}

quint64 CProjectDataSet::addPicture(const CPictureRecord *record, bool rowStored)
{
    return m_commonData->addPicture(record, rowStored);
}

bool CProjectDataSet::addDevice(quint16 deviceId, const quorvel::RemLib::CDeviceInfo &info, quorvel::RemLib::ARemLib *remLib)
{
    return m_commonData->addDevice(deviceId, info, remLib);
}

int CProjectDataSet::deviceCount() const
{
    return m_commonData->deviceCount();
}

quint16 CProjectDataSet::deviceId(const quorvel::CoreLib::DataTypes::CRemId &remId) const
{
    return m_commonData->deviceId(remId);
}

bool CProjectDataSet::listDeviceIds(QStringList &ids) const
{
    return m_commonData->listDeviceIds(ids);
}

bool CProjectDataSet::listDeviceIds(QList<Key> &ids) const
{
    return m_commonData->listDeviceIds(ids);
}

quorvel::CoreLib::DataTypes::CRemId CProjectDataSet::remId(quint16 deviceId) const
{
    return m_commonData->remId(deviceId);
}

int CProjectDataSet::deviceChannelCount() const
{
    return m_commonData->deviceChannelCount();
}

bool CProjectDataSet::listDeviceChannelIdsForDevice(quint16 deviceId, QStringList &ids) const
{
    return m_commonData->listDeviceChannelIdsForDevice(deviceId, ids);
}

bool CProjectDataSet::listDeviceChannelIdsForDevice(quint16 deviceId, QList<Key> &ids) const
{
    return m_commonData->listDeviceChannelIdsForDevice(deviceId, ids);
}

int CProjectDataSet::amplifierPropertyCount(quint16 deviceId) const
{
    return m_commonData->amplifierPropertyCount(deviceId);
}

bool CProjectDataSet::listAmplifierPropertyIds(QStringList &ids, bool full) const
{
    return m_commonData->listAmplifierPropertyIds(ids, full);
}

bool CProjectDataSet::listAmplifierPropertyIds(quint16 deviceId, QStringList &ids, bool full) const
{
    return m_commonData->listAmplifierPropertyIds(deviceId, ids, full);
}

bool CProjectDataSet::listAmplifierPropertyIds(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &pattern,
                                               QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> &keys,
                                               bool prefix) const
{
    return m_commonData->listAmplifierPropertyIds(pattern, keys, prefix);
}

bool CProjectDataSet::addDeviceProperty(const CDevicePropertyRecord *record)
{
    return m_commonData->addDeviceProperty(record);
}

bool CProjectDataSet::addDevicePropertyUse(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key,
                                           QVariant *loadedId)
{
    return m_commonData->addDevicePropertyUse(key, loadedId);
}

quint64 CProjectDataSet::addGroupTreeNode(const CGroupRecord *record)
{
    return m_commonData->addGroupTreeNode(record);
}

QList<quint64> CProjectDataSet::listGroupTreeChildNodes(quint64 id, bool recursive) const
{
    return m_commonData->listGroupTreeChildNodes(id, recursive);
}

QList<quint64> CProjectDataSet::listGroupTreeGroups(quint64 id, bool recursive) const
{
    return m_commonData->listGroupTreeGroups(id, recursive);
}

QList<CProjectDataSet::Key> CProjectDataSet::listGroupTreeDeviceChannels(quint64 id, bool recursive) const
{
    return m_commonData->listGroupTreeDeviceChannels(id, recursive);
}

QList<quint64> CProjectDataSet::listGroupTreeGroupIds(const QString &deviceChannel) const
{
    return m_commonData->listGroupTreeGroupIds(deviceChannel);
}

QList<quint64> CProjectDataSet::listGroupTreeParentNodes(quint64 id) const
{
    return m_commonData->listGroupTreeParentNodes(id);
}

void CProjectDataSet::setInterfaceTimeout(const QString &name, bool timeout)
{
    CInterfaceRecord record(0xffffffffffffull);
    record.setValidMembers(VM_Status);
    if (!m_commonData->interfaceRecord(name, record) || record.isTimeout() == timeout)
        return;
    record.setTimeout(timeout);
    m_commonData->setInterfaceRecord(name, &record);
}

bool CProjectDataSet::renameInterface(const QString &oldName, const QString &newName)
{
    return m_commonData->renameInterface(oldName, newName);
}

bool CProjectDataSet::setInterfaceIp(const QString &name, const QString &ip)
{
    return m_commonData->setInterfaceIp(name, ip);
}

quint64 CProjectDataSet::pictureId(const QString &name) const
{
    return m_commonData->pictureId(name);
}

bool CProjectDataSet::checkPassword(const QString &text)
{
    return m_commonData->checkPassword(text);
}

QString CProjectDataSet::enteredPassword() const
{
    return m_commonData->enteredPassword();
}

void CProjectDataSet::resetProjectInfo()
{
    if (m_commonData)
        m_commonData->resetProjectInfo();
}

// ---- remote items, snapshots, Tarvex, loudspeakers

bool CProjectDataSet::addRemoteItem(const CRemoteControlRecord &record)
{
    return m_remoteData->addItem(record);
}

bool CProjectDataSet::addRemoteItems(const QList<CRemoteControlRecord> &records,
                                     const std::function<void(quint64)> &added)
{
    return m_remoteData->addItems(records, added);
}

QList<quint64> CProjectDataSet::listRemoteItemIds(quorvel::Gui::TargetType targetType) const
{
    return m_remoteData->listItemIds(targetType);
}

QList<quint64> CProjectDataSet::listRemoteItemIds(quint64 viewId) const
{
    return m_remoteData->listItemIds(viewId);
}

QList<quint64> CProjectDataSet::listRemoteItemIds(const Key &key, bool alsoPropertyKeys,
                                                  quorvel::Gui::RemoteControlType type, bool prefix) const
{
    return m_remoteData->listItemIds(key, alsoPropertyKeys, type, prefix);
}

int CProjectDataSet::remoteItemCount() const
{
    return m_remoteData->itemCount();
}

int CProjectDataSet::remoteItemCount(quint64 viewId) const
{
    return m_remoteData->itemCount(viewId);
}

bool CProjectDataSet::containsRemoteItem(quint64 id) const
{
    return m_remoteData->containsItem(id);
}

bool CProjectDataSet::uniqueUserNameUsed(const QString &name) const
{
    return m_remoteData->uniqueUserNameUsed(name);
}

QList<CProjectDataSet::Key> CProjectDataSet::changedRemoteItemValueKeys(quint64 id) const
{
    return m_remoteData->changedValueKeys(id);
}

quint64 CProjectDataSet::addSnapshot(const CSnapshotRecord &record)
{
    return m_remoteData->addSnapshot(record);
}

quint64 CProjectDataSet::addSnapshotEntry(const CSnapshotEntryRecord &record)
{
    return m_remoteData->addSnapshotEntry(record);
}

QList<quint64> CProjectDataSet::addSnapshotEntries(const QList<CSnapshotEntryRecord> &records)
{
    return m_remoteData->addSnapshotEntries(records);
}

QList<quint64> CProjectDataSet::addSnapshotEntries(std::vector<std::unique_ptr<CSnapshotEntry>> entries)
{
    return m_remoteData->addSnapshotEntries(std::move(entries));
}

bool CProjectDataSet::listSnapshotIds(QList<quint64> &ids) const
{
    return m_remoteData->listSnapshotIds(ids);
}

QList<quint64> CProjectDataSet::listSnapshotIds() const
{
    QList<quint64> ids;
    m_remoteData->listSnapshotIds(ids);
    return ids;
}

QList<quint64> CProjectDataSet::listSnapshotEntryIds(const Key &key) const
{
    return m_remoteData->listSnapshotEntryIds(key);
}

quint64 CProjectDataSet::addTarvexData(const CTarvexDataRecord &record)
{
    return m_remoteData->addTarvexData(record);
}

bool CProjectDataSet::listTarvexDataIds(QList<quint64> &ids, const TarvexDataKey &key, int slotNumber) const
{
    return m_remoteData->listTarvexDataIds(ids, key, slotNumber);
}

quint64 CProjectDataSet::addTarvexSlot(const CTarvexSlotRecord &record)
{
    return m_remoteData->addTarvexSlot(record);
}

quint64 CProjectDataSet::tarvexSlot(quint64 sourceGroupId, int slotNumber) const
{
    return m_remoteData->tarvexSlot(sourceGroupId, slotNumber);
}

bool CProjectDataSet::listTarvexSlotIds(QList<quint64> &ids, quint64 sourceGroupId) const
{
    return m_remoteData->listTarvexSlotIds(ids, sourceGroupId);
}

QList<quint64> CProjectDataSet::listTarvexSlotSiblings(quint64 slotId) const
{
    CTarvexSlotRecord slot(0x2008000);
    slot.setUniqueId(QVariant::fromValue(slotId));
    QList<quint64> groups;
    if (!m_remoteData->tarvexSlotRecord(&slot)
        || !m_commonData->listSourceGroupIdSiblings(slot.sourceGroupId(), groups))
        return {};
    QList<quint64> siblings;
    for (const quint64 group : groups) {
        QList<quint64> groupSlots;
        m_remoteData->listTarvexSlotIds(groupSlots, group);
        for (const quint64 candidate : groupSlots) {
            CTarvexSlotRecord number(0x2000000);
            number.setUniqueId(QVariant::fromValue(candidate));
            if (m_remoteData->tarvexSlotRecord(&number) && number.slotNumber() == slot.slotNumber()) {
                siblings.append(candidate);
                break;
            }
        }
    }
    return siblings;
}

quint64 CProjectDataSet::addLoudspeaker(const CLoudspeakerRecord &record)
{
    return m_simulationData->addLoudspeaker(record);
}

bool CProjectDataSet::listLoudspeakerIds(QList<quint64> &ids) const
{
    return m_simulationData->listLoudspeakers(ids);
}

bool CProjectDataSet::listLoudspeakerIds(const Key &key, QList<quint64> &ids) const
{
    return m_simulationData->listLoudspeakers(key, ids);
}

} // namespace P7742::DataModel

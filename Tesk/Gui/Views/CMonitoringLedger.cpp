// The monitoring ledger: takes counted by the property records' monitor counts.
#include "Gui/Views/CMonitoringLedger.h"

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceKey.h"

#include "ARemoteModule.h"
#include "CDeviceProperty.h"

namespace P7742::GUI::Views {

using DataModel::CDevicePropertyRecord;
using quorvel::RemLib::ARemoteModule;

CMonitoringLedger::CMonitoringLedger(Controller::AController *controller)
    : m_controller(controller)
{
}

CMonitoringLedger::~CMonitoringLedger()
{
    releaseAll();
}

CMonitoringLedger::OwnerKey CMonitoringLedger::ownerKey(const QVariant &owner)
{
    return { owner.userType(), owner.toString() };
}

int CMonitoringLedger::monitorCount(CDevicePropertyRecord &record) const
{
    // The controller drops the count member when the remote library cannot report the
    // counts: asked for anew.
    record.setValidMembers(CDevicePropertyRecord::M_ReferenceCount);
    if (!m_controller->getRecord(&record))
        return 0;
    return record.checkValidMembers(CDevicePropertyRecord::M_ReferenceCount) ? record.monitorCount() : Uncounted;
}

bool CMonitoringLedger::take(const QVariant &owner, const QList<CDevicePropertyKey> &keys, TakeMode mode)
{
    const OwnerKey id = ownerKey(owner);
    if (m_controller == nullptr || m_owners.contains(id))
        return false;
    QList<Reference> &taken = m_owners[id];
    // One record reads every count of the take.
    CDevicePropertyRecord record(CDevicePropertyRecord::M_ReferenceCount);
    for (const CDevicePropertyKey &key : keys) {
        if (!key.isValid())
            continue;
        // The key as it is: its text is the record's id, with no parse back; set once for
        // both counts.
        record.setKey(key);
        const int before = monitorCount(record);
        m_controller->addToMonitoring(key, int(mode));
        // A property whose record exists but whose counts nobody can report was taken by the
        // controller all the same: recorded, or its reference would never be given back.
        const int after = monitorCount(record);
        if (after == Uncounted || after > before)
            taken.append({ key, mode });
    }
    return true;
}

bool CMonitoringLedger::take(const QVariant &owner, const QStringList &keyTexts, TakeMode mode)
{
    QList<CDevicePropertyKey> keys;
    for (const QString &text : keyTexts)
        keys.append(CDevicePropertyKey(text));
    return take(owner, keys, mode);
}

bool CMonitoringLedger::takeDeviceProperties(const QString &deviceId, const QStringList &propertyNames, TakeMode mode)
{
    quorvel::CoreLib::DataTypes::CDeviceKey key;
    if (m_controller == nullptr || holds(QVariant(deviceId)) || !m_controller->remLib() || !key.fromString(deviceId) ||
        !key.isValid())
        return false;
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> properties;
    m_controller->remLib()->createDevicePropertiesList(propertyNames, key.deviceId(), properties);
    QList<CDevicePropertyKey> keys;
    for (const auto &property : qAsConst(properties))
        keys << property.key();
    return take(QVariant(deviceId), keys, mode);
}

void CMonitoringLedger::giveBack(const QList<Reference> &taken)
{
    if (m_controller == nullptr)
        return;
    for (const Reference &reference : taken) {
        // A cyclic take gives its polling reference back with mode 0; a single read took none.
        const int mode = reference.mode == TM_Cyclic ? ARemoteModule::PM_Off : ARemoteModule::PM_Once;
        m_controller->removeFromMonitoring(reference.key, mode);
    }
}

void CMonitoringLedger::release(const QVariant &owner)
{
    giveBack(m_owners.take(ownerKey(owner)));
}

void CMonitoringLedger::releaseAll()
{
    const QList<OwnerKey> owners = m_owners.keys();
    for (const OwnerKey &owner : owners)
        giveBack(m_owners.take(owner));
}

bool CMonitoringLedger::holds(const QVariant &owner) const
{
    return m_owners.contains(ownerKey(owner));
}

QStringList CMonitoringLedger::keys(const QVariant &owner) const
{
    QStringList texts;
    for (const Reference &reference : m_owners.value(ownerKey(owner)))
        texts << reference.key.toString();
    return texts;
}

} // namespace P7742::GUI::Views

// The monitoring ledger: takes recorded by the controller's own answer.
#include "Gui/Views/CMonitoringLedger.h"

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "dataTypes/CDeviceKey.h"

#include "ARemoteModule.h"
#include "CDeviceProperty.h"

#include <QVector>

namespace P7742::GUI::Views {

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

bool CMonitoringLedger::take(const QVariant &owner, const QList<CDevicePropertyKey> &keys, TakeMode mode)
{
    return takeEach({ Take(owner, keys) }, mode) == 1;
}

int CMonitoringLedger::takeEach(const QList<Take> &takes, TakeMode mode)
{
    if (m_controller == nullptr)
        return 0;
    // The keys as they are, with no parse of their text, in one pass. Only the controller's
    // own answers count: a reference someone else takes or gives back meanwhile (a listener of
    // the adds' notices) is not this owner's.
    // The owners are held from the start, for a listener that asks meanwhile.
    QVector<OwnerKey> owners;
    QVector<int> ends; // where each owner's keys end in the pass
    QList<CDevicePropertyKey> keys;
    for (const Take &take : takes) {
        const OwnerKey id = ownerKey(take.first);
        if (m_owners.contains(id))
            continue;
        m_owners.insert(id, {});
        owners.append(id);
        keys.append(take.second);
        ends.append(keys.size());
    }
    if (owners.isEmpty())
        return 0;
    QList<bool> answers;
    m_controller->addToMonitoring(keys, int(mode), &answers);
    int begin = 0;
    for (int i = 0; i < owners.size(); ++i) {
        QList<Reference> &taken = m_owners[owners.at(i)];
        for (int place = begin; place < ends.at(i); ++place) {
            if (answers.value(place, false))
                taken.append({ keys.at(place), mode });
        }
        begin = ends.at(i);
    }
    return owners.size();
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

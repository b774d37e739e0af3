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
    if (m_controller == nullptr || taken.isEmpty())
        return;
    // A cyclic take gives its polling reference back with mode 0; a single read took none.
    // Each mode's keys go in one removal, the cyclic ones first.
    QList<CDevicePropertyKey> cyclic;
    QList<CDevicePropertyKey> once;
    for (const Reference &reference : taken)
        (reference.mode == TM_Cyclic ? cyclic : once).append(reference.key);
    m_controller->removeFromMonitoring(cyclic, int(ARemoteModule::PM_Off));
    if (m_controller)
        m_controller->removeFromMonitoring(once, int(ARemoteModule::PM_Once));
}

void CMonitoringLedger::release(const QVariant &owner)
{
    giveBack(m_owners.take(ownerKey(owner)));
}

void CMonitoringLedger::releaseEach(const QList<QVariant> &owners)
{
    QList<Reference> taken;
    for (const QVariant &owner : owners)
        taken.append(m_owners.take(ownerKey(owner)));
    giveBack(taken);
}

void CMonitoringLedger::releaseAll()
{
    QList<Reference> taken;
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it)
        taken.append(it.value());
    m_owners.clear();
    giveBack(taken);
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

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
    return takeParts({ Part(this, takes) }, mode, false, false);
}

int CMonitoringLedger::takeTogether(const QList<Part> &parts, TakeMode mode)
{
    return takeParts(parts, mode, true, true);
}

int CMonitoringLedger::takeParts(const QList<Part> &parts, TakeMode mode, bool byDevices, bool heldValuesKnown)
{
    // The ledgers that share a controller take in one pass; any other in its own. By devices,
    // the takes of each device come together in the pass, whatever their ledger (the remote
    // library then sets up each device's monitors and polls once), in the order of each
    // device's first take, each device's in the order they came.
    struct Held
    {
        CMonitoringLedger *ledger;
        OwnerKey owner;
        const QList<CDevicePropertyKey> *keys;
        int begin = 0;
    };
    Controller::AController *controller = nullptr;
    QList<Part> others;
    QVector<quint16> devices;
    QHash<quint16, QVector<Held>> byDevice;
    for (const Part &part : parts) {
        CMonitoringLedger *ledger = part.first;
        if (ledger == nullptr || ledger->m_controller == nullptr)
            continue;
        if (controller == nullptr)
            controller = ledger->m_controller;
        if (ledger->m_controller != controller) {
            others.append(part);
            continue;
        }
        for (const Take &take : part.second) {
            // The owners are held from the start, for a listener that asks meanwhile; one held
            // already, or named again further on, is left out.
            // One look-up: the entry made here is the owner's unless it was there already.
            const OwnerKey id = ownerKey(take.first);
            const int held = int(ledger->m_owners.size());
            Entry &entry = ledger->m_owners[id];
            if (int(ledger->m_owners.size()) == held)
                continue;
            const quint16 keyDevice = take.second.isEmpty() ? quint16(0) : quint16(take.second.constFirst().deviceId());
            entry.device = keyDevice;
            ledger->m_deviceOwners[keyDevice].append(id);
            const quint16 device = byDevices ? keyDevice : quint16(0);
            auto found = byDevice.find(device);
            if (found == byDevice.end()) {
                devices.append(device);
                found = byDevice.insert(device, {});
            }
            found->append({ ledger, id, &take.second });
        }
    }
    int count = 0;
    if (!devices.isEmpty()) {
        // The takes' own key lists, in the pass's order, with no list made of them all; a key
        // that is no valid one takes nothing, as the controller's add of keys refuses it. Each
        // take's answers start where its keys do.
        Controller::AController::KeyLists lists;
        int place = 0;
        for (const quint16 device : qAsConst(devices)) {
            for (Held &held : byDevice[device]) {
                held.begin = place;
                place += int(held.keys->size());
                lists.append(held.keys);
            }
        }
        // Only the controller's own answers count: a reference someone else takes or gives back
        // meanwhile (a listener of the adds' notices) is not this owner's.
        QList<bool> answers;
        controller->addToMonitoring(lists, int(mode), &answers,
                                    heldValuesKnown ? Controller::AController::VN_MadeInPass
                                                    : Controller::AController::VN_EachAdd);
        for (const quint16 device : qAsConst(devices)) {
            for (const Held &held : qAsConst(byDevice[device])) {
                QVector<Reference> &taken = held.ledger->m_owners[held.owner].references;
                taken.reserve(int(held.keys->size()));
                int at = held.begin;
                for (const CDevicePropertyKey &key : *held.keys) {
                    if (answers.value(at++, false))
                        taken.append({ key, mode });
                }
                ++count;
            }
        }
    }
    for (const Part &part : qAsConst(others))
        count += takeParts({ part }, mode, byDevices, heldValuesKnown);
    return count;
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

void CMonitoringLedger::giveBack(const QVector<Reference> &taken)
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
    QVector<Reference> taken;
    dropOwner(ownerKey(owner), taken);
    giveBack(taken);
}

void CMonitoringLedger::releaseEach(const QList<QVariant> &owners)
{
    QVector<Reference> taken;
    for (const QVariant &owner : owners)
        dropOwner(ownerKey(owner), taken);
    giveBack(taken);
}

void CMonitoringLedger::releaseDevice(quint16 deviceId)
{
    const auto indexed = m_deviceOwners.find(deviceId);
    if (indexed == m_deviceOwners.end())
        return;
    const QVector<OwnerKey> owners = std::move(indexed.value());
    m_deviceOwners.erase(indexed);
    QVector<Reference> taken;
    for (const OwnerKey &owner : owners) {
        const auto found = m_owners.find(owner);
        if (found != m_owners.end())
            dropFound(found, taken, false);
    }
    giveBack(taken);
}

void CMonitoringLedger::dropOwner(const OwnerKey &owner, QVector<Reference> &taken)
{
    // Erased where found: the table keeps its size while a closing rig's owners go (a take
    // would rebuild it each time it shrank).
    const auto found = m_owners.find(owner);
    if (found != m_owners.end())
        dropFound(found, taken);
}

void CMonitoringLedger::dropFound(Owners::iterator found, QVector<Reference> &taken, bool unindex)
{
    const QVector<Reference> &references = found->references;
    if (unindex) {
        const auto indexed = m_deviceOwners.find(found->device);
        if (indexed != m_deviceOwners.end())
            indexed->removeOne(found.key());
    }
    // The references of a device leaving with its library device are not handed back: the
    // controller drops them with the device (it would pass over them in the removal). An
    // owner's references are mostly of one device: asked once for each run of one.
    quint16 device = 0;
    bool leaving = false;
    bool asked = false;
    for (const Reference &reference : references) {
        const quint16 keyDevice = quint16(reference.key.deviceId());
        if (!asked || keyDevice != device) {
            device = keyDevice;
            leaving = leavesWithItsDevice(reference.key);
            asked = true;
        }
        if (!leaving)
            taken.append(reference);
    }
    m_owners.erase(found);
}

bool CMonitoringLedger::leavesWithItsDevice(const CDevicePropertyKey &key) const
{
    return m_controller && m_controller->isLeavingWithDevice(quint16(key.deviceId()));
}

void CMonitoringLedger::releaseAll()
{
    QVector<Reference> taken;
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it)
        taken.append(it->references);
    m_owners.clear();
    m_deviceOwners.clear();
    giveBack(taken);
}

bool CMonitoringLedger::holds(const QVariant &owner) const
{
    return m_owners.contains(ownerKey(owner));
}

QStringList CMonitoringLedger::keys(const QVariant &owner) const
{
    QStringList texts;
    for (const Reference &reference : m_owners.value(ownerKey(owner)).references)
        texts << reference.key.toString();
    return texts;
}

} // namespace P7742::GUI::Views

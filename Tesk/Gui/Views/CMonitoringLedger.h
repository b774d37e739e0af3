#pragma once
// The device-property monitoring one GUI object holds, per owner: what it took through the
// controller, so that giving it back never takes another holder's reference. Tabs, areas,
// pages and docks take and release their monitoring only through a ledger.

#include "dataTypes/CDevicePropertyKey.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

namespace P7742::Controller {
class AController;
}

namespace P7742::GUI::Views {

class CMonitoringLedger
{
public:
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;

    // Polling modes of a take: cyclic polling (one polling reference) or a single read.
    enum TakeMode : int { TM_Once = 1, TM_Cyclic = 2 };

    explicit CMonitoringLedger(Controller::AController *controller);
    // Gives back everything still held.
    ~CMonitoringLedger();
    CMonitoringLedger(const CMonitoringLedger &) = delete;
    CMonitoringLedger &operator=(const CMonitoringLedger &) = delete;

    // Puts the properties under monitoring for owner (any key: owners compare by type and
    // value, so a text "5" and a device id 5 are two owners). Records only the references
    // the controller says it took (counted by the remote library, or, where it keeps no
    // counts, every property that has a record after the add). Nothing for an owner already
    // held; false then.
    bool take(const QVariant &owner, const QList<CDevicePropertyKey> &keys, TakeMode mode = TM_Cyclic);
    bool take(const QVariant &owner, const QStringList &keyTexts, TakeMode mode = TM_Cyclic);
    // An owner and the properties it takes.
    using Take = QPair<QVariant, QList<CDevicePropertyKey>>;
    // Takes for each owner as take does, all in one add through the controller (one pass over
    // the properties, in list order; its notices as one batch). An owner held already, or
    // named again further on, is left out. The number of owners taken for.
    int takeEach(const QList<Take> &takes, TakeMode mode = TM_Cyclic);
    // One ledger's part of a take made together with other ledgers'.
    using Part = QPair<CMonitoringLedger *, QList<Take>>;
    // Takes each ledger's part as its takeEach does, all in one add through the controller
    // when they share it (else one add per ledger), the takes of each device together in the
    // order of each device's first take. For takers that read the values they show (the
    // channel lists' rows): the loaded value of a record held before the take is not announced
    // again, those of the records the take makes are. The number of owners taken for.
    static int takeTogether(const QList<Part> &parts, TakeMode mode = TM_Cyclic);
    // The records of the named properties the device has (by the driver), under the owner
    // "device key text"; false for an owner held already, an id that is no device key, or
    // without a remote library.
    bool takeDeviceProperties(const QString &deviceId, const QStringList &propertyNames, TakeMode mode = TM_Cyclic);
    // Gives back exactly what was recorded for owner (a cyclic take with polling mode 0);
    // nothing for an owner not held (nor for a device leaving with its library device, as
    // releaseEach).
    void release(const QVariant &owner);
    // Gives back what was recorded for each owner held, all in one removal through the
    // controller per polling mode (the owners' references in list order); owners not held
    // are passed over. The references of a device the controller takes out with its remote
    // library device are dropped without a give-back (the device's removal ends them).
    void releaseEach(const QList<QVariant> &owners);
    // Gives back, as releaseEach does, what each owner whose take named properties of the
    // device (its first key's) took, the owners in the order they were taken.
    void releaseDevice(quint16 deviceId);
    void releaseAll();

    bool holds(const QVariant &owner) const;
    // The property key texts recorded for owner, in the order taken.
    QStringList keys(const QVariant &owner) const;

private:
    using OwnerKey = QPair<int, QString>;
    // The key as taken: given back as it is, its text built only when asked for (held by
    // value, not one allocation each).
    struct Reference
    {
        CDevicePropertyKey key;
        TakeMode mode;
    };

    // What an owner holds, and the device its take's first key names (0 for a take with no key).
    struct Entry
    {
        QVector<Reference> references;
        quint16 device = 0;
    };
    using Owners = QHash<OwnerKey, Entry>;

    static OwnerKey ownerKey(const QVariant &owner);
    // takeTogether, the takes in list order unless byDevices; the held records' values
    // announced again unless heldValuesKnown.
    static int takeParts(const QList<Part> &parts, TakeMode mode, bool byDevices, bool heldValuesKnown);
    void giveBack(const QVector<Reference> &taken);
    // Erases owner's entry, appending to taken the references to give back.
    void dropOwner(const OwnerKey &owner, QVector<Reference> &taken);
    // Erases the owner's entry found, as dropOwner; keeps the device index unless told not to.
    void dropFound(Owners::iterator found, QVector<Reference> &taken, bool unindex = true);
    // The key's device is being taken out together with its remote library device.
    bool leavesWithItsDevice(const CDevicePropertyKey &key) const;

    QPointer<Controller::AController> m_controller;
    Owners m_owners;
    // The owners held for each device (their entries'), in the order taken: a leaving device's
    // are found at once.
    QHash<quint16, QVector<OwnerKey>> m_deviceOwners;
};

} // namespace P7742::GUI::Views

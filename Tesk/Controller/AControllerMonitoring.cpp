// Monitoring of device properties: the project's property records and the remote library's
// monitor and polling references, kept in step by counted adds and removals.
#include "Controller/AController.h"

#include "CDeviceProperty.h"
#include "CMonitorPropertyInfo.h"
#include "CRemoteModuleErrorData.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::ARemoteModule;
using quorvel::RemLib::CMonitorPropertyInfo;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

bool isExtended(const QString &name)
{
    return name.startsWith(QLatin1String("X_"));
}

// The same for a key's name, read in place.
bool isExtended(const CDevicePropertyKey &key)
{
    return key.propertyNameLatin1().startsWith(QLatin1String("X_"));
}

// The keys a pass has seen differ only in channel, record and name: all of one device, in
// one mode. Those alone are hashed, not the whole key block.
struct SeenKeyHash
{
    std::size_t operator()(const CDevicePropertyKey &key) const noexcept
    {
        const QLatin1String name = key.propertyNameLatin1();
        return qHashBits(name.data(), std::size_t(name.size()),
                         uint(key.channelNumber()) * 65599u + key.recordNumber());
    }
};

CDeviceProperty propertyOf(const CDevicePropertyKey &key)
{
    CDeviceProperty property;
    property.setKey(key);
    return property;
}

// Whether a property polls on its device and with which speaker: a device-wide property with
// the first speaker, a channel's with its speaker setup when the channel holds one. SUPPORTED
// answers whether the device has the property with a speaker.
template<typename Speaker, typename Supported>
bool pollsWith(const CDevicePropertyKey &key, const Speaker &speaker, quint16 &speakerId, Supported supported)
{
    if (key.channelNumber() == 0) {
        speakerId = 1;
        return supported(quint16(1));
    }
    speakerId = speaker.id;
    return speaker.read && speaker.held && supported(speaker.id);
}

} // namespace

// One pass's reads and notices: a device object and a channel's speaker setup are read once,
// when a property first needs them; nothing is announced until the pass is over, so no
// listener changes a channel in between.
struct AController::MonitoringPass
{
    ADevice *device(AController &controller, quint16 deviceId)
    {
        auto found = devices.constFind(deviceId);
        if (found == devices.constEnd())
            found = devices.insert(deviceId, controller.deviceObject(deviceId));
        return found.value();
    }
    const ChannelSpeaker &speaker(const AController &controller, quint16 deviceId, int channel)
    {
        const QPair<quint16, int> key(deviceId, channel);
        auto found = speakers.find(key);
        if (found == speakers.end())
            found = speakers.insert(key, controller.channelSpeaker(deviceId, channel));
        return found.value();
    }
    // Whether a device has a property with a speaker, for its polling; the question of the
    // property before answers again (a list asks it for each channel of a name, mostly with
    // one speaker).
    bool supportedForPolling(const ADevice &device, quint16 speakerId, const CDevicePropertyKey &key)
    {
        if (pollDevice != &device || pollSpeaker != speakerId || pollName != key.propertyNameLatin1()) {
            pollDevice = &device;
            pollSpeaker = speakerId;
            pollName = key.propertyName();
            pollSupported = device.isDevicePropertySupported(speakerId, pollName);
        }
        return pollSupported;
    }
    QHash<quint16, ADevice *> devices;
    QHash<QPair<quint16, int>, ChannelSpeaker> speakers;
    const ADevice *pollDevice = nullptr;
    quint16 pollSpeaker = 0;
    QString pollName;
    bool pollSupported = false;
    // What the remote library answers per device for the first fillings.
    QHash<quint16, LibraryLookups> lookups;
    // The ids of the loaded values and of the new records to announce, each in the pass's order.
    QVariantList changed;
    QVariantList added;
    void reserveNotices(int adds)
    {
        changed.reserve(adds);
        added.reserve(adds);
    }
    // Room for the library's part of as many adds of one device in one mode (kept from one
    // device to the next).
    void reserveTakes(int adds)
    {
        takes.reserve(adds);
        takeAnswers.reserve(adds);
    }
    // One answer per add, in order; those of held records come once the library took them.
    QVector<bool> answers;
    // Whether a record held before the pass keeps its loaded value unannounced (VN_MadeInPass).
    bool heldValuesKnown = false;
    // Whether a key that is no valid one is refused (its answer false) before anything is
    // read: then every property seen in the pass has a valid key.
    bool refusesInvalid = false;
    // The properties of the list in hand, in order (none for a list of keys); the place of a
    // property's answer is its place here after the answers of the lists before it
    // (sourceBase).
    const QList<CDeviceProperty> *source = nullptr;
    int sourceBase = 0;
    // The remote library's part of the adds of one device in one mode, still to be made: one
    // take entry per property, counting its monitors and polls (a property added again is one
    // more of each, not another entry), and for each held record's add the place of its
    // answer with its entry.
    quint16 pendingDevice = 0;
    int pendingMode = 0;
    ARemoteModule::PropertyTakeList takes;
    QVector<QPair<int, int>> takeAnswers;
    void monitor(int take)
    {
        ++takes[take].monitors;
        takeAnswers.append(qMakePair(answers.size() - 1, take));
    }
    // What a property's first add in the device and mode in hand found, for its further adds
    // there (a list takes a device's own properties once for each of its channels): another
    // use of the record and of the library's monitor and poll, without reading or checking
    // the property again. Forgotten when the pass moves on to another device or mode.
    struct Seen
    {
        bool supported = false;
        bool held = false;
        bool polls = false;
        // Its entry in the takes.
        int take = -1;
        // Whether the held record is loaded, once known (each add of a loaded record announces
        // its value), and the key's text for those notices.
        bool loadedKnown = false;
        bool loaded = false;
        QVariant changedId;
        // Its further adds announce the loaded value (not for a record held before a pass
        // that leaves those unannounced).
        bool announces = true;
        // The held record's entry, its further uses counted on it without a look-up (nothing
        // in a pass removes a record).
        DataModel::CDevicePropertyData *entry = nullptr;
    };
    std::unordered_map<CDevicePropertyKey, Seen, SeenKeyHash> seen;
};

bool AController::addToMonitoring(const CDeviceProperty &property, int mode)
{
    const QList<CDeviceProperty> one { property };
    MonitoringPass pass;
    pass.source = &one;
    addInPass(property.key(), &property, mode, pass);
    setUpInRemoteLibrary(pass);
    announce(pass);
    return pass.answers.value(0, false);
}

int AController::addToMonitoring(const QList<CDeviceProperty> &properties, int mode, QList<bool> *taken,
                                 ValueNotices notices)
{
    MonitoringPass pass;
    pass.heldValuesKnown = notices == VN_MadeInPass;
    pass.source = &properties;
    pass.answers.reserve(properties.size());
    pass.reserveNotices(properties.size());
    pass.reserveTakes(properties.size());
    for (const CDeviceProperty &property : properties)
        addInPass(property.key(), &property, mode, pass);
    setUpInRemoteLibrary(pass);
    announce(pass);
    if (taken) {
        for (const bool one : qAsConst(pass.answers))
            taken->append(one);
    }
    return int(std::count(pass.answers.cbegin(), pass.answers.cend(), true));
}

int AController::addToMonitoring(const QList<CDevicePropertyKey> &keys, int mode, QList<bool> *taken,
                                 ValueNotices notices)
{
    return addToMonitoring(KeyLists { &keys }, mode, taken, notices);
}

int AController::addToMonitoring(const KeyLists &keyLists, int mode, QList<bool> *taken, ValueNotices notices)
{
    // With answers asked for, an invalid key is refused as its single add refuses it, before
    // anything is read: its answer is false, in its place. The keys go in as they are, with no
    // property made for them.
    MonitoringPass pass;
    pass.heldValuesKnown = notices == VN_MadeInPass;
    pass.refusesInvalid = taken != nullptr;
    int size = 0;
    for (const QList<CDevicePropertyKey> *keys : keyLists)
        size += keys ? int(keys->size()) : 0;
    pass.answers.reserve(size);
    pass.reserveNotices(size);
    for (const QList<CDevicePropertyKey> *keys : keyLists) {
        if (keys == nullptr)
            continue;
        for (const CDevicePropertyKey &key : *keys)
            addInPass(key, nullptr, mode, pass);
    }
    setUpInRemoteLibrary(pass);
    announce(pass);
    if (taken) {
        taken->reserve(taken->size() + pass.answers.size());
        for (const bool one : qAsConst(pass.answers))
            taken->append(one);
    }
    return int(std::count(pass.answers.cbegin(), pass.answers.cend(), true));
}

int AController::addToMonitoring(const QVector<MonitoringList> &lists)
{
    MonitoringPass pass;
    int size = 0;
    int largest = 0;
    for (const MonitoringList &list : lists) {
        size += list.properties.size();
        largest = qMax(largest, int(list.properties.size()));
    }
    pass.answers.reserve(size);
    pass.reserveNotices(size);
    pass.reserveTakes(largest);
    for (const MonitoringList &list : lists) {
        pass.source = &list.properties;
        pass.sourceBase = pass.answers.size();
        for (const CDeviceProperty &property : list.properties)
            addInPass(property.key(), &property, list.mode, pass);
        // The list's library calls end with it, as its own pass ends them.
        setUpInRemoteLibrary(pass);
    }
    announce(pass);
    return int(std::count(pass.answers.cbegin(), pass.answers.cend(), true));
}

void AController::addInPass(const CDevicePropertyKey &key, const CDeviceProperty *property, int mode,
                            MonitoringPass &pass)
{
    pass.answers.append(false);
    // A property seen in the device and mode in hand first: it passed every check below then
    // (the device object and the project stay for the pass).
    if (key.deviceId() == pass.pendingDevice && mode == pass.pendingMode && !pass.seen.empty()) {
        const auto again = pass.seen.find(key);
        if (again != pass.seen.end()) {
            MonitoringPass::Seen &seen = again->second;
            if (!seen.supported)
                return;
            // One more use of the held record, counted on its entry: whether it is loaded and
            // its id come with it when still unknown.
            QVariant loadedId;
            const bool unknown = seen.held && seen.announces && !seen.loadedKnown;
            if (seen.held) {
                CCommonData::addDevicePropertyUse(*seen.entry, unknown ? &loadedId : nullptr);
                pass.monitor(seen.take);
            }
            if (seen.polls)
                ++pass.takes[seen.take].polls;
            if (!seen.held || !seen.announces)
                return;
            if (!seen.loadedKnown) {
                seen.loaded = loadedId.isValid();
                seen.loadedKnown = true;
                seen.changedId = loadedId;
            }
            if (seen.loaded)
                pass.changed.append(seen.changedId);
            return;
        }
    }
    // A key seen again is as valid as it was; any other is asked.
    if ((pass.refusesInvalid && !key.isValid()) || isExtended(key))
        return;
    CProject *project = currentProject();
    ADevice *device = project ? pass.device(*this, key.deviceId()) : nullptr;
    if (device == nullptr || project == nullptr)
        return;
    // Support asks the speaker setup of the key's channel (channel 1 for a device-wide
    // property), read once in the pass like the rest.
    const ChannelSpeaker &supportSpeaker = pass.speaker(*this, key.deviceId(), qMax(1, key.channelNumber()));
    const bool supported =
        device->isDevicePropertySupportedOn(key, supportSpeaker.read && supportSpeaker.held ? supportSpeaker.id : 0);
    if (!supported) {
        if (key.deviceId() == pass.pendingDevice && mode == pass.pendingMode)
            pass.seen.emplace(key, MonitoringPass::Seen());
        return;
    }
    // The channel's speaker setup, read once in the pass for the first filling and the polling.
    const ChannelSpeaker &speaker = pass.speaker(*this, key.deviceId(), key.channelNumber());
    // A held record keeps its values: its add is one more use, counted where it is found, with
    // its id (a loaded one's) read there where its value can be announced. Only a new record is
    // built and filled; the key is found, or placed for it, with one look-up.
    struct FirstFilling final : CCommonData::NewPropertyRecord
    {
        FirstFilling(AController &controller, const CDeviceProperty *property, const CDevicePropertyKey &key,
                     const ChannelSpeaker &speaker, ADevice *device, QHash<quint16, LibraryLookups> &lookups)
            : controller(controller)
            , property(property)
            , key(key)
            , speaker(speaker)
            , device(device)
            , lookups(lookups)
        { }
        const CDevicePropertyRecord *make() override
        {
            CDevicePropertyRecord &record = fresh.emplace();
            record.setKey(key);
            record.setValidMembers(0); // the first filling says which members it gives
            controller.initializeDeviceProperty(record, false, &speaker, device, &lookups[key.deviceId()]);
            if (property && property->validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidUnit)
                && !property->unit().isEmpty())
                record.setUnit(property->unit());
            return &record;
        }
        AController &controller;
        const CDeviceProperty *property;
        const CDevicePropertyKey &key;
        const ChannelSpeaker &speaker;
        ADevice *device;
        QHash<quint16, LibraryLookups> &lookups;
        std::optional<CDevicePropertyRecord> fresh;
    };
    FirstFilling filling(*this, property, key, speaker, device, pass.lookups);
    // A held record's id (a loaded one's) or the new entry's, the text the entry keeps for
    // its later notices. A record the data model cannot hold (no driver description) is not
    // announced.
    QVariant heldId;
    QVariant addedId;
    DataModel::CDevicePropertyData *entry = nullptr;
    const CCommonData::PropertyUse use = project->dataSet().commonData()->addDevicePropertyUse(
        key, pass.heldValuesKnown ? nullptr : &heldId, filling, &addedId, &entry);
    const bool existed = use == CCommonData::PU_Counted;
    const bool stored = use != CCommonData::PU_None;
    const std::optional<CDevicePropertyRecord> &fresh = filling.fresh;
    // The record as it is held now, without another read: one that was there kept its value and
    // flags; a new one holds the flags of its first filling, when it gave them. Without a held
    // record nothing is monitored.
    const bool isHeld = stored;
    const bool loaded = existed
        ? heldId.isValid()
        : stored && fresh->isLoaded() && (fresh->validMembers() & CDevicePropertyRecord::M_Flags) != 0;
    // The remote library's monitor and poll join those of the device in hand, made in one
    // call each once the pass moves on to another device or mode.
    if (key.deviceId() != pass.pendingDevice || mode != pass.pendingMode)
        setUpInRemoteLibrary(pass);
    pass.pendingDevice = key.deviceId();
    pass.pendingMode = mode;
    quint16 pollSpeaker = 0;
    const bool polls = m_remLib && (pass.refusesInvalid || key.isValid())
        && pollsWith(key, speaker, pollSpeaker,
                     [&](quint16 speakerId) { return pass.supportedForPolling(*device, speakerId, key); });
    const int take = isHeld || polls ? int(pass.takes.size()) : -1;
    if (take >= 0) {
        ARemoteModule::CPropertyTake entry;
        entry.key = key;
        entry.polls = polls ? 1 : 0;
        entry.speaker = pollSpeaker;
        pass.takes.append(entry);
    }
    if (isHeld)
        pass.monitor(take);
    const bool added = !existed && stored;
    // A record held before a pass that leaves held values unannounced: its value is known.
    const bool announces = !existed || !pass.heldValuesKnown;
    const bool changed = loaded && announces;
    MonitoringPass::Seen &seen = pass.seen[key];
    seen.supported = true;
    seen.held = isHeld;
    // A held record has its entry (the data model gives it for every use it counts).
    Q_ASSERT(!isHeld || entry != nullptr);
    seen.entry = entry;
    seen.polls = polls;
    seen.take = take;
    // A held record is loaded as its one read found it; a new one as its first filling left
    // it, unless that gave no flags (read again at its next add then).
    seen.loadedKnown = existed || loaded;
    seen.loaded = loaded;
    seen.announces = announces;
    if (added || changed) {
        // The key's text as its entry keeps it, for both notices and the later ones.
        const QVariant id = existed ? heldId : addedId;
        if (changed) {
            seen.changedId = id;
            pass.changed.append(id);
        }
        if (added)
            pass.added.append(id);
    }
}

void AController::setUpInRemoteLibrary(MonitoringPass &pass)
{
    if (m_remLib == nullptr) {
        // Without a remote library a held record's add counts as taken.
        for (const QPair<int, int> &answer : qAsConst(pass.takeAnswers))
            pass.answers[answer.first] = true;
    } else if (!pass.takes.isEmpty()) {
        // Each property monitored before it polls, as its single add sets it up. A list whose
        // every property is held, once each, goes as it is (shared, no copy of each property),
        // with a list call for the polls; otherwise one take call of the device's keys, one
        // entry per property whatever the number of its adds.
        const ARemoteModule::PollingMode mode = ARemoteModule::PollingMode(pass.pendingMode);
        QVector<bool> counted;
        if (pass.source && pass.takeAnswers.size() == pass.source->size()
            && pass.takes.size() == pass.source->size()) {
            ARemoteModule::PropertyPollList polls;
            for (const ARemoteModule::CPropertyTake &take : qAsConst(pass.takes)) {
                if (take.polls > 0)
                    polls.append(qMakePair(take.key, take.speaker));
            }
            counted = m_remLib->monitorDeviceProperties(true, *pass.source);
            if (!polls.isEmpty())
                m_remLib->setDevicePropertiesPolling(mode, polls);
        } else {
            counted = m_remLib->takeDeviceProperties(mode, pass.takes);
        }
        // A remote library that did not take the add has left its count as it was, unless it
        // keeps none: then the add counts as taken. Asked once per property.
        QVector<signed char> taken(pass.takes.size(), -1);
        for (const QPair<int, int> &answer : qAsConst(pass.takeAnswers)) {
            signed char &entry = taken[answer.second];
            if (entry < 0) {
                CMonitorPropertyInfo info;
                entry = counted.value(answer.second, false)
                        || !m_remLib->monitorDevicePropertyInfo(propertyOf(pass.takes.at(answer.second).key), info);
            }
            pass.answers[answer.first] = entry != 0;
        }
    }
    pass.takes.clear();
    pass.takeAnswers.clear();
    pass.seen.clear();
}

void AController::announce(const MonitoringPass &pass)
{
    // The pass as one batch: the loaded values, then the new records, each in the pass's order
    // (a property's value before its record, as a single add announces them).
    emitDataChangedList(DT_DeviceProperty, pass.changed, CDevicePropertyRecord::M_Value);
    emitDataAddedList(DT_DeviceProperty, pass.added);
}

void AController::addToMonitoring(quint16 deviceId, const QStringList &names, int mode)
{
    if (!m_remLib)
        return;
    QList<CDeviceProperty> properties;
    m_remLib->createDevicePropertiesList(names, deviceId, properties);
    addToMonitoring(properties, mode);
}

void AController::addToMonitoring(const QList<quint16> &deviceIds, const QStringList &names, int mode)
{
    for (const quint16 deviceId : deviceIds)
        addToMonitoring(deviceId, names, mode);
}

void AController::addToMonitoring(const QString &key, int mode)
{
    addToMonitoring(CDevicePropertyKey(key), mode);
}

bool AController::addToMonitoring(const CDevicePropertyKey &key, int mode)
{
    return key.isValid() && addToMonitoring(propertyOf(key), mode);
}

void AController::addToMonitoring(const QStringList &keys, int mode)
{
    for (const QString &text : keys)
        addToMonitoring(CDevicePropertyKey(text), mode);
}

void AController::removeFromMonitoring(const CDeviceProperty &property, int mode)
{
    if (isExtended(property.uniquePropertyName()) || mode == ARemoteModule::PM_Cyclic)
        return;
    if (currentProject() == nullptr || isLeavingWithDevice(property.deviceId()))
        return;
    ADevice *device = deviceObject(property.deviceId());
    const ChannelSpeaker speaker =
        device ? channelSpeaker(property.deviceId(), property.deviceChannel()) : ChannelSpeaker();
    releaseMonitoring(property, mode, device, speaker, isSupportedOn(device, speaker, property.uniquePropertyName()));
}

bool AController::isSupportedOn(const ADevice *device, const ChannelSpeaker &speaker, const QString &name)
{
    // Without a device object or a speaker setup on the channel there is nothing to refuse it.
    return !device || !speaker.read || !speaker.held || device->isDevicePropertySupported(speaker.id, name);
}

void AController::releaseMonitoring(const CDeviceProperty &property, int mode, ADevice *device,
                                    const ChannelSpeaker &speaker, bool supported)
{
    CProject *project = currentProject();
    bool stillMonitored = false;
    if (supported) {
        // The property's own key, not one parsed back from its text; its channel's speaker
        // setup as already read (a device-wide property polls without one).
        const CDevicePropertyKey &key = property.key();
        if (mode != ARemoteModule::PM_Once && device)
            pollDeviceProperty(mode, key, *device, key.channelNumber() == 0 ? ChannelSpeaker() : speaker);
        else if (mode != ARemoteModule::PM_Once)
            setPollDeviceProperty(mode, key, device);
        monitorDeviceProperty(false, property);
        CMonitorPropertyInfo info;
        stillMonitored = m_remLib && m_remLib->monitorDevicePropertyInfo(property, info);
    }
    // One use less of the record, found by its key (no parse of the text).
    CCommonData *properties = project->dataSet().commonData();
    properties->removeAmplifierProperty(property.key(), false);
    if (!stillMonitored && properties->devicePropertyUseCount(property.key()) == 0)
        emitDataRemoved(DT_DeviceProperty, property.key().toString());
}

void AController::removeFromMonitoring(quint16 deviceId, const QStringList &names, int mode)
{
    if (!m_remLib || isLeavingWithDevice(deviceId))
        return;
    QList<CDeviceProperty> properties;
    m_remLib->createDevicePropertiesList(names, deviceId, properties);
    for (const CDeviceProperty &property : qAsConst(properties))
        removeFromMonitoring(property, mode);
}

void AController::removeFromMonitoring(const QList<quint16> &deviceIds, const QStringList &names, int mode)
{
    for (const quint16 deviceId : deviceIds)
        removeFromMonitoring(deviceId, names, mode);
}

void AController::removeFromMonitoring(const QString &key, int mode)
{
    removeFromMonitoring(CDevicePropertyKey(key), mode);
}

void AController::removeFromMonitoring(const CDevicePropertyKey &key, int mode)
{
    if (key.isValid() && !isLeavingWithDevice(key.deviceId()))
        removeFromMonitoring(propertyOf(key), mode);
}

void AController::removeFromMonitoring(const QStringList &keys, int mode)
{
    for (const QString &text : keys)
        removeFromMonitoring(CDevicePropertyKey(text), mode);
}

struct AController::MonitorRelease
{
    int uses = 0;            // the record's use count
    int monitors = 0;        // the remote library's monitor count: as many releases
    int polls = 0;           // and its polling count
    bool supported = false;  // released at the remote library too (else the record's uses only)
    bool polled = false;     // its polling released with pollSpeaker
    quint16 pollSpeaker = 0;
    bool knownAfter = false; // the remote library still knows it after the releases
};

int AController::removeDeviceFromMonitoring(quint16 deviceId)
{
    CProject *project = currentProject();
    if (project == nullptr || deviceId == 0)
        return 0;
    // The device's keys as they are held: no text is parsed on the way.
    QList<CDevicePropertyKey> keys;
    project->dataSet().listAmplifierPropertyIds(CDevicePropertyKey(deviceId, -1, QString(), 0xFFFF), keys, false);
    QList<CDeviceProperty> properties;
    std::vector<MonitorRelease> releases;
    listMonitorReleases(deviceId, keys, properties, releases);
    releaseInRemoteLibrary(properties, releases);
    // Each release leaves the record as one at a time did: one use less, and the removal
    // announced once nothing monitors or uses it any longer.
    CCommonData *held = project->dataSet().commonData();
    for (std::size_t r = 0; r < releases.size(); ++r) {
        const MonitorRelease &release = releases[r];
        const CDevicePropertyKey &key = properties.at(int(r)).key();
        for (int n = 1; n <= release.monitors; ++n) {
            const bool stillMonitored =
                release.supported && (n < release.monitors || release.uses < release.monitors || release.knownAfter);
            held->removeAmplifierProperty(key, false);
            if (!stillMonitored && held->devicePropertyUseCount(key) == 0)
                emitDataRemoved(DT_DeviceProperty, key.toString());
        }
    }
    // A failed remote call can leave the counts apart: whatever the project still holds of
    // the device goes too, announced.
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        if (held->removeAmplifierProperty(key, true))
            emitDataRemoved(DT_DeviceProperty, key.toString());
    }
    return keys.size();
}

int AController::removeDevicesFromMonitoring(const QList<quint16> &deviceIds, LibraryRelease release)
{
    // A device at a time: the remote library's calls of each in one run of its module.
    int count = 0;
    if (release == LR_PerProperty) {
        for (const quint16 deviceId : deviceIds)
            count += removeDeviceFromMonitoring(deviceId);
        return count;
    }
    CProject *project = currentProject();
    if (project == nullptr)
        return 0;
    CCommonData *held = project->dataSet().commonData();
    // The ids as the records named them: no key is turned to text again for its notice.
    QVector<QVariant> removed;
    for (const quint16 deviceId : deviceIds) {
        if (deviceId == 0)
            continue;
        removed.clear();
        count += held->removeAmplifierProperties(deviceId, removed);
        for (const QVariant &key : qAsConst(removed))
            emitDataRemoved(DT_DeviceProperty, key);
    }
    return count;
}

void AController::listMonitorReleases(quint16 deviceId, const QList<CDevicePropertyKey> &keys,
                                      QList<CDeviceProperty> &properties, std::vector<MonitorRelease> &releases)
{
    CCommonData *held = currentProject()->dataSet().commonData();
    ADevice *device = deviceObject(deviceId);
    properties.reserve(keys.size());
    releases.reserve(std::size_t(keys.size()));
    // The keys come channel by channel: each channel's speaker setup is read once.
    int speakerChannel = -1;
    ChannelSpeaker speaker;
    for (const CDevicePropertyKey &key : keys) {
        const int uses = key.isValid() ? held->devicePropertyUseCount(key) : 0;
        if (uses == 0 || isExtended(key.propertyName()))
            continue;
        MonitorRelease release;
        release.uses = uses;
        if (device && key.channelNumber() != speakerChannel) {
            speakerChannel = key.channelNumber();
            speaker = channelSpeaker(deviceId, speakerChannel);
        }
        release.supported = isSupportedOn(device, speaker, key.propertyName());
        // As pollDeviceProperty and setPollDeviceProperty release a poll: a device-wide
        // property with the first speaker, a channel's with its speaker setup, and without a
        // device object with the first speaker.
        if (device == nullptr) {
            release.polled = true;
            release.pollSpeaker = 1;
        } else if (key.channelNumber() == 0) {
            release.polled = device->isDevicePropertySupported(1, key.propertyName());
            release.pollSpeaker = 1;
        } else {
            release.polled =
                speaker.read && speaker.held && device->isDevicePropertySupported(speaker.id, key.propertyName());
            release.pollSpeaker = speaker.id;
        }
        properties.append(propertyOf(key));
        releases.push_back(release);
    }
}

void AController::releaseInRemoteLibrary(const QList<CDeviceProperty> &properties,
                                         std::vector<MonitorRelease> &releases)
{
    if (!m_remLib || properties.isEmpty())
        return;
    QVector<CMonitorPropertyInfo> infos;
    const QVector<bool> known = m_remLib->monitorDevicePropertiesInfo(properties, infos);
    // A release takes a poll while the count holds one (past it a release changes nothing),
    // and the monitor while the record is there (past its last use the record is gone and the
    // library is left alone); all the monitors go in one call.
    QList<CDeviceProperty> released;
    QList<CDeviceProperty> lastOnes;
    ARemoteModule::PropertyPollList polls;
    for (std::size_t r = 0; r < releases.size(); ++r) {
        MonitorRelease &release = releases[r];
        if (!known.value(int(r), false))
            continue;
        release.monitors = infos.at(int(r)).monitorCount;
        release.polls = infos.at(int(r)).pollingCount;
        if (!release.supported || release.monitors == 0)
            continue;
        const CDeviceProperty &property = properties.at(int(r));
        for (int n = qMin(release.monitors, release.polls); release.polled && n > 0; --n)
            polls.append(qMakePair(property.key(), release.pollSpeaker));
        for (int n = qMin(release.monitors, release.uses); n > 0; --n)
            released.append(property);
        if (release.uses == release.monitors)
            lastOnes.append(property);
    }
    // The polls go first, in one call, as they went before the monitors one by one.
    if (!polls.isEmpty())
        m_remLib->setDevicePropertiesPolling(ARemoteModule::PM_Off, polls);
    if (released.isEmpty())
        return;
    m_remLib->monitorDeviceProperties(false, released);
    // Whether the last release left the library's entry (a poll of its own may hold it).
    const QVector<bool> knownAfter = m_remLib->monitorDevicePropertiesInfo(lastOnes, infos);
    int last = 0;
    for (MonitorRelease &release : releases) {
        if (release.supported && release.monitors > 0 && release.uses == release.monitors)
            release.knownAfter = knownAfter.value(last++, false);
    }
}

bool AController::monitorDeviceProperty(bool add, const CDeviceProperty &property, bool *loaded, bool final,
                                        QVariant *announced, bool *counted, bool notify)
{
    if (counted)
        *counted = false;
    if (currentProject() == nullptr)
        return false;
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
    record.setKey(property.key());
    if (!getRecord(&record)) {
        if (loaded)
            *loaded = false;
        return false;
    }
    const bool isLoaded = record.isLoaded();
    if (loaded)
        *loaded = isLoaded;
    if (m_remLib) {
        if (add || !final) {
            const bool taken = m_remLib->monitorDeviceProperty(add, property);
            if (counted)
                *counted = taken;
        } else {
            CMonitorPropertyInfo info;
            if (m_remLib->monitorDevicePropertyInfo(property, info)) {
                for (int i = 0; i < info.pollingCount; ++i)
                    m_remLib->setDevicePropertyPolling(ARemoteModule::PM_Off, property);
                for (int i = 0; i < info.monitorCount; ++i)
                    m_remLib->monitorDeviceProperty(false, property);
            }
        }
    }
    // The key's text only for the notice.
    if (add && isLoaded && notify) {
        const QString id = record.uniqueId().toString();
        emitDataChanged(DT_DeviceProperty, id, CDevicePropertyRecord::M_Value);
        if (announced)
            *announced = id;
    }
    return true;
}

bool AController::setPollDeviceProperty(int mode, const CDevicePropertyKey &key, const ADevice *device)
{
    if (!key.isValid() || !m_remLib)
        return false;
    if (device == nullptr)
        device = deviceObject(key.deviceId());
    if (device == nullptr)
        return m_remLib->setDevicePropertyPolling(ARemoteModule::PollingMode(mode), key, 1);
    return pollDeviceProperty(mode, key, *device,
                              key.channelNumber() == 0 ? ChannelSpeaker()
                                                       : channelSpeaker(key.deviceId(), key.channelNumber()));
}

bool AController::pollDeviceProperty(int mode, const CDevicePropertyKey &key, const ADevice &device,
                                     const ChannelSpeaker &speaker)
{
    if (!key.isValid() || !m_remLib)
        return false;
    quint16 speakerId = 0;
    const auto supported = [&](quint16 id) { return device.isDevicePropertySupported(id, key.propertyName()); };
    return pollsWith(key, speaker, speakerId, supported)
        && m_remLib->setDevicePropertyPolling(ARemoteModule::PollingMode(mode), key, speakerId);
}

bool AController::setPollDeviceProperty(int mode, const QString &key, const ADevice *device)
{
    return setPollDeviceProperty(mode, CDevicePropertyKey(key), device);
}

bool AController::setPollDeviceProperty(int mode, const CDeviceProperty &property, const ADevice *device)
{
    return setPollDeviceProperty(mode, property.key(), device);
}

int AController::startPolling()
{
    return m_remLib ? m_remLib->startPolling() : 0;
}

int AController::stopPolling(bool final)
{
    return m_remLib ? m_remLib->stopPolling(final) : 0;
}

int AController::pollingRefs() const
{
    return m_remLib ? m_remLib->pollingRefs() : 0;
}

void AController::onRemoteErrorMessage(const quorvel::RemLib::CRemoteModuleErrorData &data)
{
    Q_UNUSED(data)
}

} // namespace P7742::Controller

// Removals from monitoring in one pass: a list of keys given back together (a view's owners,
// a device's channels), the remote library asked once per list rather than once per key.
#include "Controller/AController.h"

#include "CDeviceProperty.h"
#include "CMonitorPropertyInfo.h"
#include "Controller/ADevice.h"
#include "Controller/CRemLib.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <algorithm>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::ARemoteModule;
using quorvel::RemLib::CMonitorPropertyInfo;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

// One key of the list and what its removals do.
struct KeyRelease
{
    CDevicePropertyKey key;
    int times = 0;          // its removals in the list
    int uses = 0;           // the record's use count before them
    bool supported = false; // released at the remote library too (else the record's uses only)
    int lastPlace = -1;     // its place among the last releases' counts read afterwards
    bool knownAfter = false;
};

} // namespace

void AController::removeFromMonitoring(const QList<CDevicePropertyKey> &keys, int mode)
{
    CProject *project = currentProject();
    if (mode == ARemoteModule::PM_Cyclic || project == nullptr || keys.isEmpty())
        return;
    // The keys device by device (each device's in list order), each distinct key once with its
    // number of removals: the remote library counts per key, so a key's removals can go
    // together whatever comes between them.
    QVector<int> order;
    order.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        const CDevicePropertyKey &key = keys.at(i);
        if (key.isValid() && !key.propertyName().startsWith(QLatin1String("X_"))
            && !isLeavingWithDevice(key.deviceId()))
            order.append(i);
    }
    if (order.isEmpty())
        return;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys.at(a).deviceId() < keys.at(b).deviceId(); });
    std::vector<KeyRelease> releases;
    releases.reserve(std::size_t(order.size()));
    QHash<CDevicePropertyKey, int> places;
    for (const int i : qAsConst(order)) {
        const CDevicePropertyKey &key = keys.at(i);
        auto found = places.constFind(key);
        if (found == places.constEnd()) {
            found = places.insert(key, int(releases.size()));
            KeyRelease release;
            release.key = key;
            releases.push_back(release);
        }
        ++releases[std::size_t(found.value())].times;
    }

    CCommonData *held = project->dataSet().commonData();
    QHash<quint16, ADevice *> devices;
    QHash<QPair<quint16, int>, ChannelSpeaker> speakers;
    QList<CDeviceProperty> monitors;
    QList<CDeviceProperty> lastOnes;
    ARemoteModule::PropertyPollList polls;
    // Keys given back more often than their records are used: one removal at a time, as
    // each single removal reads what the one before it left.
    QVector<int> singles;
    for (std::size_t r = 0; r < releases.size(); ++r) {
        KeyRelease &release = releases[r];
        const CDevicePropertyKey &key = release.key;
        release.uses = held->devicePropertyUseCount(key);
        if (release.times > release.uses) {
            singles.append(int(r));
            continue;
        }
        auto device = devices.constFind(key.deviceId());
        if (device == devices.constEnd())
            device = devices.insert(key.deviceId(), deviceObject(key.deviceId()));
        ChannelSpeaker speaker;
        if (device.value()) {
            const QPair<quint16, int> place(key.deviceId(), key.channelNumber());
            auto known = speakers.constFind(place);
            if (known == speakers.constEnd())
                known = speakers.insert(place, channelSpeaker(key.deviceId(), key.channelNumber()));
            speaker = known.value();
        }
        release.supported = isSupportedOn(device.value(), speaker, key.propertyName());
        if (!release.supported || m_remLib == nullptr)
            continue;
        // Polling released as a single removal releases it: a device-wide property with the
        // first speaker, a channel's with its speaker setup, without a device object with the
        // first speaker.
        if (mode != ARemoteModule::PM_Once) {
            quint16 speakerId = 1;
            bool polled = true;
            if (device.value() && key.channelNumber() == 0) {
                polled = device.value()->isDevicePropertySupported(1, key.propertyName());
            } else if (device.value()) {
                speakerId = speaker.id;
                polled = speaker.read && speaker.held
                    && device.value()->isDevicePropertySupported(speaker.id, key.propertyName());
            }
            for (int n = 0; polled && n < release.times; ++n)
                polls.append(qMakePair(key, speakerId));
        }
        CDeviceProperty property;
        property.setKey(key);
        for (int n = 0; n < release.times; ++n)
            monitors.append(property);
        if (release.times == release.uses) {
            release.lastPlace = lastOnes.size();
            lastOnes.append(property);
        }
    }

    if (m_remLib) {
        // The polls before the monitors, as each single removal releases them.
        if (!polls.isEmpty())
            m_remLib->setDevicePropertiesPolling(ARemoteModule::PollingMode(mode), polls);
        if (!monitors.isEmpty())
            m_remLib->monitorDeviceProperties(false, monitors);
        if (!lastOnes.isEmpty()) {
            // Whether a last release left the library's entry (a poll of its own may hold it).
            QVector<CMonitorPropertyInfo> infos;
            const QVector<bool> known = m_remLib->monitorDevicePropertiesInfo(lastOnes, infos);
            for (KeyRelease &release : releases) {
                if (release.lastPlace >= 0)
                    release.knownAfter = known.value(release.lastPlace, false);
            }
        }
    }

    // The records as the single removals leave them: a use less each, the removal announced
    // once the last use went and the library no longer knows the property.
    for (std::size_t r = 0; r < releases.size(); ++r) {
        const KeyRelease &release = releases[r];
        if (release.times > release.uses)
            continue;
        for (int n = 0; n < release.times; ++n)
            held->removeAmplifierProperty(release.key, false);
        if (release.times == release.uses && !(release.supported && release.knownAfter))
            emitDataRemoved(DT_DeviceProperty, release.key.toString());
    }
    for (const int r : qAsConst(singles)) {
        const KeyRelease &release = releases[std::size_t(r)];
        CDeviceProperty property;
        property.setKey(release.key);
        for (int n = 0; n < release.times; ++n)
            removeFromMonitoring(property, mode);
    }
}

} // namespace P7742::Controller

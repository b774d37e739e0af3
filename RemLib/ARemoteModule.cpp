#include "ARemoteModule.h"

#include "DeviceEntries.h"

#include <algorithm>

namespace quorvel::RemLib {

namespace {

using DeviceEntries::deviceOf;
using DeviceEntries::withId;

// Calls fn with ENTRIES where each of them carries DEVICE already, else with copies that do.
template<typename Entries, typename Fn>
QVector<bool> withOwnIds(DeviceUniqueId device, const Entries &entries, Fn &&fn)
{
    const bool ownIds = std::all_of(entries.cbegin(), entries.cend(),
                                    [device](const auto &entry) { return deviceOf(entry) == device; });
    if (ownIds)
        return fn(entries);
    Entries run;
    run.reserve(entries.size());
    for (const auto &entry : entries)
        run.append(withId(entry, device));
    return fn(run);
}

// The take's entries repeated: each key `monitors` times as a property, then each `polls`
// times as a polling change; the place of each entry's first monitor (-1 for none).
struct RepeatedTake
{
    QList<RemoteDriver::CDeviceProperty> monitors;
    ARemoteModule::PropertyPollList polls;
    QVector<int> firstMonitor;
};

RepeatedTake repeated(const ARemoteModule::PropertyTakeList &takes)
{
    RepeatedTake take;
    take.firstMonitor.reserve(takes.size());
    for (const ARemoteModule::CPropertyTake &entry : takes) {
        take.firstMonitor.append(entry.monitors > 0 ? int(take.monitors.size()) : -1);
        if (entry.monitors > 0) {
            RemoteDriver::CDeviceProperty property;
            property.setKey(entry.key);
            for (int n = 0; n < entry.monitors; ++n)
                take.monitors.append(property);
        }
    }
    for (const ARemoteModule::CPropertyTake &entry : takes) {
        for (int n = 0; n < entry.polls; ++n)
            take.polls.append(qMakePair(entry.key, entry.speaker));
    }
    return take;
}

// One answer per entry: that of its first monitor.
QVector<bool> entryAnswers(const RepeatedTake &take, const QVector<bool> &monitored)
{
    QVector<bool> answers(take.firstMonitor.size(), false);
    for (int i = 0; i < answers.size(); ++i)
        answers[i] = take.firstMonitor.at(i) >= 0 && monitored.value(take.firstMonitor.at(i), false);
    return answers;
}

} // namespace

ARemoteModule::ARemoteModule(QObject *parent)
    : QObject(parent)
{
    registerRemLibMetaTypes();
}

ARemoteModule::~ARemoteModule() = default;

bool ARemoteModule::isPollOptimized() const
{
    return false;
}

void ARemoteModule::setPollOptimized(bool)
{
}

QList<quint16> ARemoteModule::foundRemIds() const
{
    QList<quint16> remIds;
    for (const DeviceUniqueId id : deviceIdList()) {
        if (deviceState(id) & DST_Timeout)
            continue;
        CDeviceInfo info;
        info.clear();
        deviceInfo(id, info);
        if (info.source == DS_Scan || info.source == DS_Connected)
            remIds.append(info.remId.id());
    }
    return remIds;
}

bool ARemoteModule::setRemIdTally(CoreLib::Tools::CRemIdTally *)
{
    return false;
}

const CoreLib::Tools::CRemIdTally *ARemoteModule::remIdTally() const
{
    return nullptr;
}

QVector<bool> ARemoteModule::monitorDeviceProperties(bool on,
                                                     const QList<CDeviceProperty> &properties)
{
    QVector<bool> answers;
    answers.reserve(properties.size());
    for (const CDeviceProperty &property : properties)
        answers.append(monitorDeviceProperty(on, property));
    return answers;
}

QVector<bool> ARemoteModule::monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                                       const QList<CDeviceProperty> &properties)
{
    return withOwnIds(device, properties, [&](const QList<CDeviceProperty> &run) {
        return monitorDeviceProperties(on, run);
    });
}

QVector<bool> ARemoteModule::monitorDevicePropertiesInfoOf(DeviceUniqueId device,
                                                           const QList<CDeviceProperty> &properties,
                                                           QVector<CMonitorPropertyInfo> &infos)
{
    return withOwnIds(device, properties, [&](const QList<CDeviceProperty> &run) {
        return monitorDevicePropertiesInfo(run, infos);
    });
}

QVector<bool> ARemoteModule::setDevicePropertiesPollingOf(PollingMode mode, DeviceUniqueId device,
                                                          const PropertyPollList &polls)
{
    return withOwnIds(device, polls, [&](const PropertyPollList &run) {
        return setDevicePropertiesPolling(mode, run);
    });
}

QVector<bool> ARemoteModule::takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes)
{
    const RepeatedTake take = repeated(takes);
    const QVector<bool> monitored =
        take.monitors.isEmpty() ? QVector<bool>() : monitorDeviceProperties(true, take.monitors);
    if (!take.polls.isEmpty())
        setDevicePropertiesPolling(mode, take.polls);
    return entryAnswers(take, monitored);
}

QVector<bool> ARemoteModule::takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                                    const PropertyTakeList &takes)
{
    const RepeatedTake take = repeated(takes);
    const QVector<bool> monitored =
        take.monitors.isEmpty() ? QVector<bool>() : monitorDevicePropertiesOf(true, device, take.monitors);
    if (!take.polls.isEmpty())
        setDevicePropertiesPollingOf(mode, device, take.polls);
    return entryAnswers(take, monitored);
}

int ARemoteModule::closeInterfaceStep(const QString &name, bool mode, int)
{
    return closeInterface(name, mode) ? 0 : -1;
}

QVector<bool> ARemoteModule::setDevicePropertiesPolling(PollingMode mode,
                                                        const PropertyPollList &polls)
{
    QVector<bool> answers;
    answers.reserve(polls.size());
    for (const auto &poll : polls)
        answers.append(setDevicePropertyPolling(mode, poll.first, poll.second));
    return answers;
}

bool ARemoteModule::monitorDevicePropertyInfo(const CDeviceProperty &, CMonitorPropertyInfo &)
{
    return false;
}

QVector<bool> ARemoteModule::monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                                         QVector<CMonitorPropertyInfo> &infos)
{
    infos.fill(CMonitorPropertyInfo(), properties.size());
    QVector<bool> answers;
    answers.reserve(properties.size());
    for (int i = 0; i < properties.size(); ++i)
        answers.append(monitorDevicePropertyInfo(properties.at(i), infos[i]));
    return answers;
}

} // namespace quorvel::RemLib

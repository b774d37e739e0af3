#include "FakeRemoteModule.h"

#include <QPoint>

using namespace quorvel::RemLib;

namespace {
QString argText(const QVariant &v)
{
    return v.toString();
}
} // namespace

FakeRemoteModule::FakeRemoteModule(const QString &type, QObject *parent)
    : ARemoteModule(parent)
    , m_type(type)
    , m_calls(&calls)
{
}

template<typename T>
T FakeRemoteModule::record(const char *op, const QVariantList &args) const
{
    QStringList texts;
    for (const QVariant &arg : args)
        texts << argText(arg);
    m_calls->append(QStringLiteral("%1(%2)").arg(QLatin1String(op), texts.join(QLatin1Char(','))));
    return answers.value(QLatin1String(op)).template value<T>();
}

quint8 FakeRemoteModule::companyCode() const { return quint8(record<int>("companyCode")); }
int FakeRemoteModule::startPolling() { return record<int>("startPolling"); }
int FakeRemoteModule::stopPolling(bool all) { return record<int>("stopPolling", { all }); }
int FakeRemoteModule::pollingRefs() const { return record<int>("pollingRefs"); }
bool FakeRemoteModule::clearDevicePreset(DeviceUniqueId d, const QString &p)
{ return record("clearDevicePreset", { d, p }); }
bool FakeRemoteModule::loadDevicePreset(DeviceUniqueId d, const QString &p, const QString &b)
{ return record("loadDevicePreset", { d, p, b }); }
bool FakeRemoteModule::readCurrentDevicePresetId(DeviceUniqueId d)
{ return record("readCurrentDevicePresetId", { d }); }
bool FakeRemoteModule::saveDevicePreset(DeviceUniqueId d, const QString &p)
{ return record("saveDevicePreset", { d, p }); }

int FakeRemoteModule::addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id)
{
    const int result = record<int>("addDevice", { remId.toString() });
    if (result == 0) {
        id = DeviceUniqueId(answers.value(QStringLiteral("addDevice.id"), 1).toUInt());
        CDeviceInfo added(info);
        added.remId = remId;
        added.source = DS_Offline;
        emit deviceAdded(id, added);
    }
    return result;
}

int FakeRemoteModule::addressConflictedDevices(QList<QPair<quint16, int>> &list) const
{
    // "addressConflictedDevices.list": (remote id, device count) as the points of a list.
    for (const QVariant &entry : answers.value(QStringLiteral("addressConflictedDevices.list")).toList())
        list.append({ quint16(entry.toPoint().x()), entry.toPoint().y() });
    return record<int>("addressConflictedDevices");
}
bool FakeRemoteModule::containsDevice(const CRemId &r) const
{ return record("containsDevice", { r.toString() }); }
bool FakeRemoteModule::containsDevice(DeviceUniqueId d) const { return record("containsDevice", { d }); }
EAccessLevel FakeRemoteModule::deviceAccessLevel() const
{ return EAccessLevel(record<int>("deviceAccessLevel")); }
int FakeRemoteModule::deviceChannelCount(DeviceUniqueId d) const
{
    const int answered = record<int>("deviceChannelCount", { d });
    return channelCounts.value(d, answered);
}
int FakeRemoteModule::deviceChannelCount(const CDeviceGuid &g) const
{
    const int answered = record<int>("deviceChannelCount", { g.value() });
    for (auto it = guids.cbegin(); it != guids.cend(); ++it) {
        if (it.value() == g.value() && channelCounts.contains(it.key()))
            return channelCounts.value(it.key());
    }
    return answered;
}
DeviceCommunication FakeRemoteModule::deviceCommunication(DeviceUniqueId d) const
{ return record<int>("deviceCommunication", { d }); }
int FakeRemoteModule::deviceCount() const { return record<int>("deviceCount"); }
FakeRemoteModule::CDeviceGuid FakeRemoteModule::deviceGUID(DeviceUniqueId d) const
{
    const uint answered = record<uint>("deviceGUID", { d });
    return CDeviceGuid(guids.value(d, answered));
}
bool FakeRemoteModule::deviceInfo(DeviceUniqueId d, CDeviceInfo &info) const
{
    if (answers.contains(QStringLiteral("deviceInfo.address")))
        info.address = answers.value(QStringLiteral("deviceInfo.address")).toString();
    const auto scripted = infos.constFind(d);
    if (scripted != infos.constEnd()) {
        record("deviceInfo", { d });
        info = *scripted;
        return true;
    }
    return record("deviceInfo", { d });
}
QList<CDeviceInfo> FakeRemoteModule::deviceInfoList() const
{ record("deviceInfoList"); return {}; }
QList<FakeRemoteModule::CRemId> FakeRemoteModule::deviceList() const
{ record("deviceList"); return {}; }
QList<DeviceUniqueId> FakeRemoteModule::deviceIdList() const
{ record("deviceIdList"); return {}; }
bool FakeRemoteModule::deviceReset(DeviceUniqueId d) { return record("deviceReset", { d }); }
bool FakeRemoteModule::deviceWink(DeviceUniqueId d, bool on, int s)
{ return record("deviceWink", { d, on, s }); }
bool FakeRemoteModule::deviceWink(const CRemId &r, bool on, int s)
{ return record("deviceWink", { r.toString(), on, s }); }
bool FakeRemoteModule::objectReset(DeviceUniqueId d, ObjectResetType t, int c)
{ return record("objectReset", { d, int(t), c }); }
bool FakeRemoteModule::rebootDevice(DeviceUniqueId d) { return record("rebootDevice", { d }); }
void FakeRemoteModule::remIdRange(CRemId &, CRemId &) const { record("remIdRange"); }
QList<quint16> FakeRemoteModule::remIds() const { record("remIds"); return {}; }
bool FakeRemoteModule::removeDevice(DeviceUniqueId d) { return record("removeDevice", { d }); }
int FakeRemoteModule::replaceRemId(DeviceUniqueId d, const CRemId &r)
{ return record<int>("replaceRemId", { d, r.toString() }); }
bool FakeRemoteModule::setClock(DeviceUniqueId d, const QDateTime &t)
{ return record("setClock", { d, t }); }
EAccessLevel FakeRemoteModule::setDeviceAccessLevel(EAccessLevel l)
{ return EAccessLevel(record<int>("setDeviceAccessLevel", { int(l) })); }
DeviceCommunication FakeRemoteModule::setDeviceCommunication(DeviceUniqueId d,
                                                             DeviceCommunication v)
{ return record<int>("setDeviceCommunication", { d, v }); }
int FakeRemoteModule::deviceScanInterval() const { return record<int>("deviceScanInterval"); }
int FakeRemoteModule::deviceScanIntervalStreaming() const
{ return record<int>("deviceScanIntervalStreaming"); }
bool FakeRemoteModule::isDeviceAutoScanning() const { return record("isDeviceAutoScanning"); }
bool FakeRemoteModule::isDeviceAutoScanningStreaming() const
{ return record("isDeviceAutoScanningStreaming"); }
void FakeRemoteModule::setDeviceAutoScanning(bool on) { record("setDeviceAutoScanning", { on }); }
void FakeRemoteModule::setDeviceAutoScanningStreaming(bool on)
{ record("setDeviceAutoScanningStreaming", { on }); }
void FakeRemoteModule::setDeviceScanInterval(int s) { record("setDeviceScanInterval", { s }); }
void FakeRemoteModule::setDeviceScanIntervalStreaming(int s)
{ record("setDeviceScanIntervalStreaming", { s }); }
bool FakeRemoteModule::containsDeviceProperty(const CDevicePropertyKey &k) const
{ return record("containsDeviceProperty", { k.toString() }); }
QVariant FakeRemoteModule::deviceProperty(const CDevicePropertyKey &k, SpeakerId s, quint32 *state) const
{
    if (state != nullptr) // the value's state word, where a test names one
        *state = answers.value(QStringLiteral("deviceProperty.state"), 0).toUInt();
    return record<QVariant>("deviceProperty", { k.toString(), s });
}
bool FakeRemoteModule::devicePropertyEx(DeviceUniqueId d, const QString &n, int &, int &,
                                        QString &) const
{ return record("devicePropertyEx", { d, n }); }
bool FakeRemoteModule::devicePropertyRange(const CDeviceProperty &p, QVariant &, QVariant &,
                                           QVariant &)
{ return record("devicePropertyRange", { p.key().toString() }); }
DeviceState FakeRemoteModule::deviceState(DeviceUniqueId d) const
{
    const uint answer = record<uint>("deviceState", { d });
    return DeviceState(states.value(d, answer));
}
bool FakeRemoteModule::enumMonitorDevicePropertyInfo(PropertyInfoList &list)
{
    list += monitorList;
    return record("enumMonitorDevicePropertyInfo");
}
bool FakeRemoteModule::forceDevicePropertyChanged(const CDeviceProperty &p)
{ return record("forceDevicePropertyChanged", { p.key().toString() }); }
bool FakeRemoteModule::isDevicePropertySupported(const CDeviceGuid &g, SpeakerId s,
                                                 const QString &n) const
{
    const bool general = record("isDevicePropertySupported", { g.value(), s, n });
    return answers.value(QStringLiteral("isDevicePropertySupported.") + n, general).toBool();
}
bool FakeRemoteModule::isDevicePropertySupported(DeviceUniqueId d, SpeakerId s,
                                                 const QString &n) const
{
    const bool general = record("isDevicePropertySupported", { d, s, n });
    return answers.value(QStringLiteral("isDevicePropertySupported.") + n, general).toBool();
}
bool FakeRemoteModule::listMonitorDevicePropertyInfo(DeviceUniqueId d, PropertyInfoList &) const
{ return record("listMonitorDevicePropertyInfo", { d }); }
bool FakeRemoteModule::monitorDeviceProperty(bool on, const CDeviceProperty &p)
{
    Counts &counts = m_counts[p.key().toString()];
    counts.monitors = qMax(0, counts.monitors + (on ? 1 : -1));
    const bool answer = record("monitorDeviceProperty", { on, p.key().toString() });
    // A module that reports its counts says so when it counted, as the real ones do.
    return answer || answers.value(QStringLiteral("monitorDevicePropertyInfo.counted")).toBool();
}
bool FakeRemoteModule::monitorDevicePropertyInfo(const CDeviceProperty &p,
                                                 quorvel::RemLib::CMonitorPropertyInfo &info)
{
    // Not recorded: the controller reads it with every reference-count read. Answered only
    // where a test names the counts.
    if (answers.value(QStringLiteral("monitorDevicePropertyInfo.counted")).toBool()) {
        const auto found = m_counts.constFind(p.key().toString());
        if (found == m_counts.constEnd() || found->monitors == 0)
            return false;
        info.monitorCount = quint16(found->monitors);
        info.pollingCount = quint16(found->polls);
        return true;
    }
    const QVariant monitors = answers.value(QStringLiteral("monitorDevicePropertyInfo.monitors"));
    if (!monitors.isValid())
        return ARemoteModule::monitorDevicePropertyInfo(p, info);
    info.monitorCount = quint16(monitors.toUInt());
    info.pollingCount = quint16(answers.value(QStringLiteral("monitorDevicePropertyInfo.polls")).toUInt());
    return true;
}
bool FakeRemoteModule::setDeviceProperty(const CDevicePropertyKey &k, const QVariant &v)
{ return record("setDeviceProperty", { k.toString(), v }); }
bool FakeRemoteModule::setDevicePropertyPolling(PollingMode m, const CDeviceProperty &p)
{
    countPolling(m, p.key().toString());
    return record("setDevicePropertyPolling", { int(m), p.key().toString() });
}
bool FakeRemoteModule::setDevicePropertyPolling(PollingMode m, const CDevicePropertyKey &k,
                                                SpeakerId s)
{
    countPolling(m, k.toString());
    return record("setDevicePropertyPolling", { int(m), k.toString(), s });
}

void FakeRemoteModule::countPolling(PollingMode mode, const QString &key)
{
    Counts &counts = m_counts[key];
    if (mode == PM_Cyclic)
        ++counts.polls;
    else if (mode == PM_Off)
        counts.polls = qMax(0, counts.polls - 1);
}
bool FakeRemoteModule::controlFunctionInfo(RemoteControlType t, const QString &f,
                                           CControlFunctionInfo &info) const
{
    const bool known = record("controlFunctionInfo", { int(t), f });
    const QVariantList row = answers.value(QStringLiteral("controlFunctionInfo.") + f).toList();
    if (row.size() != 3)
        return known;
    info.m_propertyName = f;
    info.m_controlType = int(t);
    info.m_mainColorId = row.at(0).toInt();
    info.m_subColorId = row.at(1).toInt();
    info.m_flags = row.at(2).toInt();
    info.m_description = f;
    return true;
}
bool FakeRemoteModule::listControlTypesForFunction(const QString &f,
                                                   QList<RemoteControlType> &) const
{ return record("listControlTypesForFunction", { f }); }
void FakeRemoteModule::listPropertiesForControls(RemoteControlType t, QStringList &list,
                                                 const CDeviceGuid &g, SpeakerId s, int c) const
{
    record("listPropertiesForControls", { int(t), g.value(), s, c });
    list = answers.value(QStringLiteral("listPropertiesForControls.list")).toStringList();
}
bool FakeRemoteModule::addInterface(const CRemoteInterface &i)
{ return record("addInterface", { i.name }); }
CanDataRate FakeRemoteModule::canDataRate() const { return record<int>("canDataRate"); }
bool FakeRemoteModule::closeInterface(const QString &n, bool m)
{ return record("closeInterface", { n, m }); }
bool FakeRemoteModule::containsInterface(const QString &n) const
{ return record("containsInterface", { n }); }
int FakeRemoteModule::interfaceBusload(const QString &n) const
{ return record<int>("interfaceBusload", { n }); }
int FakeRemoteModule::interfaceConfigDialog(const QString &n, QWidget *, Qt::WindowFlags)
{ return record<int>("interfaceConfigDialog", { n }); }
int FakeRemoteModule::interfaceCountOpen() const { return record<int>("interfaceCountOpen"); }
CRemoteInterface FakeRemoteModule::interfaceInfo(const QString &n) const
{ return record<CRemoteInterface>("interfaceInfo", { n }); }
QList<CRemoteInterface> FakeRemoteModule::interfaceInfoList() const
{ record("interfaceInfoList"); return {}; }
int FakeRemoteModule::interfaceOpenCount(const QString &n) const
{ return record<int>("interfaceOpenCount", { n }); }
bool FakeRemoteModule::isInterfaceOpen(const QString &n) const
{ return record("isInterfaceOpen", { n }); }
bool FakeRemoteModule::isInterfaceReadOnly(const QString &n) const
{ return record("isInterfaceReadOnly", { n }); }
CanMaster FakeRemoteModule::masterId() const { return record<int>("masterId"); }
int FakeRemoteModule::openInterface(const QString &n, QString *)
{ return record<int>("openInterface", { n }); }
int FakeRemoteModule::pendingDataPackages() { return record<int>("pendingDataPackages"); }
int FakeRemoteModule::pendingDataPackages(const QString &n)
{ return record<int>("pendingDataPackages", { n }); }
bool FakeRemoteModule::removeInterface(const QString &n) { return record("removeInterface", { n }); }
bool FakeRemoteModule::resetInterface(const QString &n) { return record("resetInterface", { n }); }
void FakeRemoteModule::setCanDataRate(CanDataRate r) { record("setCanDataRate", { r }); }
bool FakeRemoteModule::setInterfaceInfo(const CRemoteInterface &i)
{ return record("setInterfaceInfo", { i.name }); }
bool FakeRemoteModule::setInterfaceName(const QString &o, const QString &n)
{ return record("setInterfaceName", { o, n }); }
void FakeRemoteModule::setInterfaceReadOnly(const QString &n, bool r)
{ record("setInterfaceReadOnly", { n, r }); }
void FakeRemoteModule::setMasterId(CanMaster m) { record("setMasterId", { m }); }
bool FakeRemoteModule::supportsInterfaceType(const QString &t)
{ return record("supportsInterfaceType", { t }); }
bool FakeRemoteModule::addDedicatedInterfaceAddressForScan(const QString &t, const QString &a)
{ return record("addDedicatedInterfaceAddressForScan", { t, a }); }
int FakeRemoteModule::interfaceScanInterval() const { return record<int>("interfaceScanInterval"); }
bool FakeRemoteModule::isInterfaceAutoScanning() const { return record("isInterfaceAutoScanning"); }
QStringList FakeRemoteModule::listDedicatedInterfaceAddressForScan(const QString &t)
{ return record<QStringList>("listDedicatedInterfaceAddressForScan", { t }); }
bool FakeRemoteModule::removeDedicatedInterfaceAddressForScan(const QString &t, const QString &a)
{ return record("removeDedicatedInterfaceAddressForScan", { t, a }); }
void FakeRemoteModule::setInterfaceAutoScanning(bool on) { record("setInterfaceAutoScanning", { on }); }
void FakeRemoteModule::setInterfaceScanInterval(int s) { record("setInterfaceScanInterval", { s }); }
int FakeRemoteModule::setRemId(DeviceUniqueId d, const CRemId &r, bool send)
{ return record<int>("setRemId", { d, r.toString(), send }); }
int FakeRemoteModule::addSpeaker(DeviceUniqueId d, int c, SpeakerId s)
{ return record<int>("addSpeaker", { d, c, s }); }
bool FakeRemoteModule::isSpeakerSupportedByDevice(DeviceUniqueId d, SpeakerId s) const
{ return record("isSpeakerSupportedByDevice", { d, s }); }
bool FakeRemoteModule::listCurrentDeviceSpeakerSetups(DeviceUniqueId d,
                                                      QList<QPair<int, SpeakerId>> &)
{ return record("listCurrentDeviceSpeakerSetups", { d }); }
FakeRemoteModule::SpeakerId FakeRemoteModule::speakerId(DeviceUniqueId d, int c) const
{
    const SpeakerId general = SpeakerId(record<uint>("speakerId", { d, c }));
    return channelSpeakers.value(c, general);
}
void FakeRemoteModule::scanDevices() { record("scanDevices"); }
void FakeRemoteModule::scanForFirmwareUpdateBrokenDevices()
{ record("scanForFirmwareUpdateBrokenDevices"); }
void FakeRemoteModule::scanInterfaces() { record("scanInterfaces"); }

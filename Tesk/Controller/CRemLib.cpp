// The application's remote library: extended properties, property queries, scanning and the
// logging of CAN frames.
#include "Controller/CRemLib.h"

#include "CanLib/CCanRemote.h"
#include "OcaLib/COcaRemote.h"
#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "CControlFunctionInfo.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <vector>
#include <iterator>

namespace P7742::Controller {

using namespace quorvel::RemLib;
using quorvel::RemLib::RemoteDriver::ValueCheckResult;

namespace {

constexpr CRemLib::ExtendedProperty kExtendedProperties[] = {
    { "X_Eq", 1, "Eq_Enable", { 6, 20 } },
    { "X_Eq1", 2, "Config_Eq1Enable", { 6, 19, 21 } },
    { "X_Eq2", 3, "Config_Eq2Enable", { 6, 19, 21 } },
    { "X_Eq1AB", 4, "Config_Eq1CurveSelect", { 6, 21, 25 } },
    { "X_Eq2AB", 5, "Config_Eq2CurveSelect", { 6, 21, 25 } },
};

// Item types that can show an extended property.
bool isExtendedItemType(int type)
{
    return type == 6 || type == 19 || type == 20 || type == 21 || type == 25;
}

bool isExtendedName(const QString &name)
{
    return name.startsWith(QLatin1String("X_"));
}

bool isExtendedName(QLatin1String name)
{
    return name.startsWith(QLatin1String("X_"));
}

// "<direction> on <channel>: <id> [<length>] <bytes>", id and bytes in hex.
void logCanFrame(const char *direction, quint32 channel, const quorvel::Carnit::CCanMessage &message)
{
    const unsigned int length = std::min<unsigned int>(message.length, 8);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(message.data), int(length));
    qInfo("CAN %s on %u: %03X [%u] %s", direction, channel, unsigned(message.canId.id()), length,
          bytes.toHex(' ').constData());
}

} // namespace

CRemLib::CRemLib(QObject *parent)
    : ARemLib(parent)
{
    init();
}

CRemLib::CRemLib(RemoteDriver *driver, const QList<ARemoteModule *> &modules, QObject *parent)
    : ARemLib(driver, modules, parent)
{
    init();
}

void CRemLib::init()
{
    m_nextScan.setSingleShot(true);
    m_nextScan.setInterval(m_interfaceScanInterval * 1000);
    connect(&m_nextScan, &QTimer::timeout, this, &CRemLib::scanInterfaces);
    // The modules do not scan on their own: the library starts every scan.
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->setInterfaceAutoScanning(false);
}

CRemLib::~CRemLib()
{
    m_nextScan.stop();
    m_finishedModules.clear();
    m_scanResults.clear();
}

quint16 CRemLib::extendedId(const QString &name)
{
    const ExtendedProperty *row = extendedProperty(name);
    return row ? row->id : InvalidExtendedId;
}

const CRemLib::ExtendedProperty *CRemLib::extendedProperty(const QString &name)
{
    const auto it = std::find_if(std::begin(kExtendedProperties), std::end(kExtendedProperties),
                                 [&](const ExtendedProperty &p) { return name == QLatin1String(p.name); });
    return it == std::end(kExtendedProperties) ? nullptr : it;
}

QString CRemLib::driverPropertyName(const QString &name)
{
    const ExtendedProperty *row = extendedProperty(name);
    return row ? QLatin1String(row->driverProperty) : name;
}

int CRemLib::adjustDeviceProperty(const CDeviceGuid &guid, SpeakerId speaker, const QString &name,
                                  QVariant &value) const
{
    if (isExtendedName(name))
        return quorvel::RemLib::RemoteDriver::ValueValid;
    if (m_remoteDriver == nullptr)
        return quorvel::RemLib::RemoteDriver::ValueInvalid;
    return m_remoteDriver->adjustDeviceProperty(guid, speaker, name, value);
}

bool CRemLib::devicePropertyInfo(CDeviceProperty &property) const
{
    const DeviceUniqueId device = property.deviceId();
    if (!containsDevice(device))
        return false;
    SpeakerId speaker = speakerId(device, property.deviceChannel());
    if (speaker == 0)
        speaker = 1;
    return devicePropertyInfo(deviceGUID(device), property, speaker);
}

bool CRemLib::devicePropertyInfo(const CDeviceGuid &driverGuid, CDeviceProperty &property,
                                 SpeakerId speaker) const
{
    if (m_remoteDriver == nullptr)
        return false;
    // The name's bytes read in place: a driver property builds no name text.
    if (!isExtendedName(property.key().propertyNameLatin1()))
        return m_remoteDriver->devicePropertyInfo(driverGuid, property, speaker);
    const ExtendedProperty *row = extendedProperty(property.uniquePropertyName());
    if (row == nullptr)
        return false;
    // The extended property has the description of the driver property it stands for,
    // under its own name.
    CDeviceProperty info(property);
    auto key = info.key();
    key.setPropertyName(QLatin1String(row->driverProperty));
    info.setKey(key);
    if (!m_remoteDriver->devicePropertyInfo(driverGuid, info, speaker))
        return false;
    info.setKey(property.key());
    property = info;
    return true;
}

bool CRemLib::isDevicePropertySupported(const CDeviceGuid &guid, SpeakerId speaker,
                                        const QString &name) const
{
    if (isExtendedName(name) && extendedProperty(name) == nullptr)
        return false;
    return ARemLib::isDevicePropertySupported(guid, speaker, driverPropertyName(name));
}

bool CRemLib::isDevicePropertySupported(DeviceUniqueId device, SpeakerId speaker,
                                        const QString &name) const
{
    if (isExtendedName(name) && extendedProperty(name) == nullptr)
        return false;
    return ARemLib::isDevicePropertySupported(device, speaker, driverPropertyName(name));
}

bool CRemLib::isDevicePropertySupportedOnChannel(DeviceUniqueId device, int channel,
                                                 const QString &name) const
{
    if (!containsDevice(device))
        return false;
    SpeakerId speaker = speakerId(device, channel);
    if (speaker == 0)
        speaker = 1;
    return isDevicePropertySupported(device, speaker, name);
}

bool CRemLib::controlFunctionInfo(RemoteControlType type, const QString &function,
                                  CControlFunctionInfo &info) const
{
    if (!isExtendedName(function))
        return ARemLib::controlFunctionInfo(type, function, info);
    const ExtendedProperty *row = extendedProperty(function);
    if (row == nullptr || !isExtendedItemType(type))
        return false;
    if (std::find(row->itemTypes.begin(), row->itemTypes.end(), int(type)) == row->itemTypes.end())
        return false;
    info = CControlFunctionInfo();
    info.m_propertyName = QLatin1String(row->name);
    info.m_controlType = type;
    info.m_access = 1;
    return true;
}

void CRemLib::listPropertiesForControls(RemoteControlType type, QStringList &list,
                                        const CDeviceGuid &guid, SpeakerId speaker, int channel) const
{
    ARemLib::listPropertiesForControls(type, list, guid, speaker, channel);
    for (const ExtendedProperty &row : kExtendedProperties) {
        if (std::find(row.itemTypes.begin(), row.itemTypes.end(), int(type)) == row.itemTypes.end())
            continue;
        if (!ARemLib::isDevicePropertySupported(guid, speaker, QLatin1String(row.driverProperty)))
            continue;
        const QString name = QLatin1String(row.name);
        if (!list.contains(name))
            list.append(name);
    }
}

void CRemLib::listPropertiesForControls(RemoteControlType type, QStringList &list) const
{
    for (ARemoteModule *module : m_remoteModules)
        module->listPropertiesForControls(type, list, CDeviceGuid(), 0, -1);
    for (const ExtendedProperty &row : kExtendedProperties) {
        const QString name = QLatin1String(row.name);
        if (std::find(row.itemTypes.begin(), row.itemTypes.end(), int(type)) != row.itemTypes.end()
            && !list.contains(name))
            list.append(name);
    }
}

void CRemLib::listPropertiesForControlsOfDevices(RemoteControlType type, QList<CDeviceProperty> &properties,
                                                 const QList<CDeviceChannelSpeaker> *speakers) const
{
    properties.clear();
    if (speakers == nullptr)
        return;
    QSet<QPair<quint32, quint16>> seen; // driver GUID and speaker setup
    QSet<QPair<QString, QString>> names;
    for (const CDeviceChannelSpeaker &entry : *speakers) {
        if (!containsDevice(entry.deviceId))
            continue;
        const CDeviceGuid guid = m_remoteDriver ? m_remoteDriver->determineDriverGuid(deviceGUID(entry.deviceId))
                                                : deviceGUID(entry.deviceId);
        const SpeakerId speaker = entry.speakerId ? entry.speakerId : SpeakerId(1);
        if (!seen.contains({ guid.value(), speaker })) {
            seen.insert({ guid.value(), speaker });
            QStringList list;
            listPropertiesForControls(type, list, guid, speaker, entry.channel);
            for (const QString &name : qAsConst(list)) {
                CDeviceProperty property;
                property.setPropertyName(name, name);
                if (!devicePropertyInfo(guid, property, speaker))
                    continue;
                const QPair<QString, QString> id(property.uniquePropertyName(), property.subName());
                if (names.contains(id))
                    continue;
                names.insert(id);
                properties.append(property);
            }
        }
    }
}

void CRemLib::createDevicePropertiesList(const QStringList &names, DeviceUniqueId device,
                                         QList<CDeviceProperty> &properties) const
{
    QVector<QList<CDeviceProperty>> lists(1);
    lists[0].swap(properties);
    createDevicePropertiesLists({ &names }, device, lists);
    lists[0].swap(properties);
}

void CRemLib::createDevicePropertiesLists(const QVector<const QStringList *> &nameLists, DeviceUniqueId device,
                                          QVector<QList<CDeviceProperty>> &lists) const
{
    lists.resize(nameLists.size());
    if (!containsDevice(device))
        return;
    // What devicePropertyInfo(property) and isDevicePropertySupportedOnChannel ask the library
    // for each property, asked once for the lists: the device's GUID, and each channel's
    // speaker setup (the first speaker where it has none) when a name first needs it.
    const CDeviceGuid guid = deviceGUID(device);
    std::vector<SpeakerId> speakers; // by channel + 1 (channel -1 asks the highest); 0 not read yet
    auto speakerOn = [&](int channel) {
        const std::size_t place = std::size_t(channel + 1);
        if (place >= speakers.size())
            speakers.resize(place + 1, SpeakerId(0));
        if (speakers[place] == 0) {
            const SpeakerId speaker = speakerId(device, channel);
            speakers[place] = speaker == 0 ? SpeakerId(1) : speaker;
        }
        return speakers[place];
    };
    auto described = [&](const QString &name, int channel, CDeviceProperty &property) {
        auto key = property.key();
        key.setDeviceId(device);
        key.setChannelNumber(channel);
        key.setPropertyName(name);
        property.setKey(key);
        return devicePropertyInfo(guid, property, speakerOn(channel));
    };
    const int channels = deviceChannelCount(device);
    for (int list = 0; list < nameLists.size(); ++list) {
        QList<CDeviceProperty> &properties = lists[list];
        for (const QString &name : *nameLists.at(list)) {
            // Channel -1 asks the description for the highest channel: 0 for the device itself.
            CDeviceProperty probe;
            if (!described(name, -1, probe))
                continue;
            if (probe.deviceChannel() == 0) {
                if (isDevicePropertySupported(device, speakerOn(0), name))
                    properties.append(probe);
                continue;
            }
            const int last = std::min(channels, probe.deviceChannel());
            // Channels with the speaker of the channel before them have its answer: the
            // library is asked once per run of one speaker.
            SpeakerId askedSpeaker = 0;
            bool supported = false;
            // A description depends on the name and the speaker alone once the channel is
            // given: the one made for a speaker serves the later channels of its run, copied
            // with their own channel number.
            SpeakerId describedSpeaker = 0;
            for (int channel = 1; channel <= last; ++channel) {
                const SpeakerId speaker = speakerOn(channel);
                if (speaker != askedSpeaker) {
                    askedSpeaker = speaker;
                    supported = isDevicePropertySupported(device, speaker, name);
                }
                if (!supported)
                    continue;
                if (speaker == describedSpeaker) {
                    properties.append(properties.last());
                    properties.last().setDeviceChannel(channel);
                    continue;
                }
                // Described in its place in the list, not copied there.
                properties.append(CDeviceProperty());
                describedSpeaker = speaker;
                if (!described(name, channel, properties.last())) {
                    properties.removeLast();
                    describedSpeaker = 0;
                }
            }
        }
    }
}

namespace {

// The module the library holds, else the first of the modules of that class; null without one.
template <class Module>
Module *moduleOf(Module *held, const QList<ARemoteModule *> &modules)
{
    if (held)
        return held;
    for (ARemoteModule *module : modules) {
        if (auto *found = qobject_cast<Module *>(module))
            return found;
    }
    return nullptr;
}

} // namespace

OcaLib::COcaRemote *CRemLib::ocaModule() const
{
    return moduleOf(m_ocaRemote, m_remoteModules);
}

CanLib::CCanRemote *CRemLib::canModule() const
{
    return moduleOf(m_canRemote, m_remoteModules);
}

bool CRemLib::setCanMessageLogging(bool on)
{
    CanLib::CCanRemote *can = canModule();
    if (can == nullptr)
        return false;
    can->enableCanMessageLogging(on);
    if (on) {
        connect(can, &CanLib::CCanRemote::canMessageSent, this, &CRemLib::logCanMessageSent, Qt::UniqueConnection);
        connect(can, &CanLib::CCanRemote::canMessageRead, this, &CRemLib::logCanMessageRead, Qt::UniqueConnection);
    } else {
        disconnect(can, &CanLib::CCanRemote::canMessageSent, this, &CRemLib::logCanMessageSent);
        disconnect(can, &CanLib::CCanRemote::canMessageRead, this, &CRemLib::logCanMessageRead);
    }
    return true;
}

bool CRemLib::isCanMessageLogging() const
{
    const CanLib::CCanRemote *can = canModule();
    return can && can->canMessageLoggingEnabled();
}

void CRemLib::logCanMessageSent(const quorvel::Carnit::CCanTxMessage &message, quint32 channel)
{
    logCanFrame("sent", channel, message);
}

void CRemLib::logCanMessageRead(const quorvel::Carnit::CCanRxMessage &message)
{
    logCanFrame("read", message.ifcChannel, message);
}

QString CRemLib::moduleTypeForDeviceId(DeviceUniqueId device) const
{
    for (ARemoteModule *module : m_remoteModules) {
        const DeviceUniqueId local = translateDeviceId(device);
        if (local != 0 && translateModuleDeviceId(local, module) == device)
            return module->moduleType();
    }
    return QString();
}

bool CRemLib::isInterfaceAutoScanning() const
{
    return m_interfaceAutoScanning;
}

int CRemLib::interfaceScanInterval() const
{
    return m_interfaceScanInterval;
}

void CRemLib::setInterfaceAutoScanning(bool on)
{
    m_interfaceAutoScanning = on;
    if (!on)
        m_nextScan.stop();
    else if (!m_scanRunning && !m_nextScan.isActive())
        m_nextScan.start();
}

void CRemLib::setInterfaceScanInterval(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    m_interfaceScanInterval = seconds;
    m_nextScan.setInterval(seconds * 1000);
}

QString CRemLib::preferredModuleType(const QString &key) const
{
    return ARemLib::preferredModuleType(key);
}

void CRemLib::scanInterfaces()
{
    m_nextScan.stop();
    m_scanResults.clear();
    m_finishedModules.clear();
    m_scanRunning = !m_remoteModules.isEmpty();
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->scanInterfaces();
    if (m_scanRunning && m_scanResults.empty() && m_interfaceAutoScanning && !m_nextScan.isActive()) {
        // No module reported a start: nothing to wait for.
        m_scanRunning = false;
        m_nextScan.start();
    }
}

void CRemLib::onScanningInterfaces(bool finished, QList<CRemoteInterface> interfaces)
{
    auto *module = qobject_cast<ARemoteModule *>(sender());
    if (module == nullptr || !m_remoteModules.contains(module))
        return;
    if (!finished) {
        const bool first = m_scanResults.empty();
        m_scanResults.emplace(module, QList<CRemoteInterface>());
        m_scanRunning = true;
        if (first)
            emit scanningInterfaces(false, {});
        return;
    }
    auto it = m_scanResults.find(module);
    if (it == m_scanResults.end())
        it = m_scanResults.emplace(module, QList<CRemoteInterface>()).first;
    it->second = interfaces;
    // Done when every module that started has reported its end.
    m_finishedModules.insert(module);
    if (m_finishedModules.size() < m_scanResults.size())
        return;
    QList<CRemoteInterface> all;
    for (const auto &entry : m_scanResults)
        all += entry.second;
    m_scanResults.clear();
    m_finishedModules.clear();
    m_scanRunning = false;
    emit scanningInterfaces(true, all);
    if (m_interfaceAutoScanning && !m_nextScan.isActive() && !m_scanRunning)
        m_nextScan.start();
}

} // namespace P7742::Controller

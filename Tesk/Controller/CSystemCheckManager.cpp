// CSystemCheckManager: the run data, the channel tests, the timing table and the monitoring.

#include "Controller/CSystemCheckManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CSystemCheckManagerRules.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSpeakerClass.h"

#include <QTimer>

#include <algorithm>

namespace P7742::Controller {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using DataModel::CDeviceChannelRecord;
using DataModel::CDevicePropertyRecord;
using SystemCheckRules::rulesOf;

namespace {
CSystemCheckTiming &systemCheckTimingTable()
{
    static CSystemCheckTiming timing;
    return timing;
}
} // namespace

const CSystemCheckTiming &CSystemCheckTiming::current()
{
    return systemCheckTimingTable();
}

void CSystemCheckTiming::setCurrent(const CSystemCheckTiming &timing)
{
    systemCheckTimingTable() = timing;
}

CSystemCheckTiming CSystemCheckTiming::scaled(double factor) const
{
    auto scale = [factor](int ms) { return std::max(1, int(ms * factor)); };
    CSystemCheckTiming out;
    out.startWatchMs = scale(startWatchMs);
    out.measurementMs = scale(measurementMs);
    out.measurementAfterPowerDropMs = scale(measurementAfterPowerDropMs);
    return out;
}

// --- device and channel data ---

QList<CSystemCheckManager::CSystemCheckChannelData *> CSystemCheckManager::CSystemCheckDeviceData::channels() const
{
    QList<CSystemCheckChannelData *> out;
    for (const auto &channel : m_channels)
        out.append(channel.get());
    return out;
}

CSystemCheckManager::CSystemCheckChannelData *CSystemCheckManager::CSystemCheckDeviceData::channelData(int channel) const
{
    if (channel < 1)
        return nullptr;
    for (const auto &data : m_channels) {
        if (data->channelNumber() == channel)
            return data.get();
    }
    return nullptr;
}

CSystemCheckManager::CSystemCheckChannelData *CSystemCheckManager::CSystemCheckDeviceData::addChannel(int channel)
{
    if (channelData(channel))
        return nullptr;
    m_channels.push_back(std::make_unique<CSystemCheckChannelData>(channel));
    return m_channels.back().get();
}

bool CSystemCheckManager::CSystemCheckDeviceData::channelReady(int channel, SystemCheckAction) const
{
    const CSystemCheckChannelData *data = channelData(channel);
    return data && data->running() == 0 && data->muteStatus() == 0 && data->calibMode() == 0 && m_powerStatus == 1;
}

// --- the manager ---

CSystemCheckManager::CSystemCheckManager(CController *controller)
    : AControllerManager(controller)
    , ASingleManager<CSystemCheckManager>(this)
{
}

CSystemCheckManager::~CSystemCheckManager() = default;

void CSystemCheckManager::resetDeviceList()
{
    m_deviceList.clear();
    m_action = SCA_None;
}

void CSystemCheckManager::addChannel(CDeviceChannelKey key)
{
    // A channel the run could never look up again would be counted, waited for and reset blind.
    if (key.channelNumber() < 1) {
        qWarning("%s channel %s refused: channel numbers start at 1.", "addChannel",
                 qPrintable(QStringLiteral("%1/%2").arg(key.deviceId()).arg(key.channelNumber())));
        return;
    }
    CSystemCheckDeviceData *device = deviceData(key);
    if (!device) {
        m_deviceList.push_back(std::make_unique<CSystemCheckDeviceData>(key.deviceId()));
        device = m_deviceList.back().get();
    }
    auto add = [this, device](int channel) {
        if (CSystemCheckChannelData *data = device->addChannel(channel)) {
            if (!deviceSupports(CDeviceChannelKey(device->deviceId(), channel), "En_En_ModeAV"))
                data->setCalibMode(0);
        }
    };
    add(key.channelNumber());
    CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
    record.setDeviceChannelId(key);
    if (controller()->getRecord(&record) && record.isMultiWay())
        add(key.channelNumber() + 1);
}

CSystemCheckManager::CSystemCheckDeviceData *CSystemCheckManager::deviceData(CDeviceChannelKey key) const
{
    for (const auto &device : m_deviceList) {
        if (device->deviceId() == key.deviceId())
            return device.get();
    }
    return nullptr;
}

CSystemCheckManager::CSystemCheckChannelData *CSystemCheckManager::channelData(CDeviceChannelKey key) const
{
    if (key.channelNumber() < 1)
        return nullptr;
    CSystemCheckDeviceData *device = deviceData(key);
    return device ? device->channelData(key.channelNumber()) : nullptr;
}

QList<CSystemCheckManager::CDeviceChannelKey> CSystemCheckManager::channelKeys() const
{
    QList<CDeviceChannelKey> keys;
    for (const auto &device : m_deviceList) {
        for (const CSystemCheckChannelData *channel : device->channels())
            keys.append(CDeviceChannelKey(device->deviceId(), channel->channelNumber()));
    }
    return keys;
}

// --- channel tests ---

bool CSystemCheckManager::channelReady(CDeviceChannelKey key) const
{
    const CSystemCheckDeviceData *device = deviceData(key);
    return device && device->channelReady(key.channelNumber(), m_action);
}

QString CSystemCheckManager::notReadyReason(CDeviceChannelKey key) const
{
    const CSystemCheckDeviceData *device = deviceData(key);
    const CSystemCheckChannelData *data = channelData(key);
    if (!device || !data)
        return QStringLiteral("channel not in the run");
    QStringList reasons;
    // -1: the device has not reported the value since the run began.
    auto value = [&reasons](const char *what, int v, int ready) {
        if (v == -1)
            reasons << QStringLiteral("%1 not reported yet").arg(QLatin1String(what));
        else if (v != ready)
            reasons << QStringLiteral("%1 is %2").arg(QLatin1String(what)).arg(v);
    };
    value("power OK", device->powerStatus(), 1);
    value("mute", data->muteStatus(), 0);
    value("array-verification mode", data->calibMode(), 0);
    value("routine running", data->running(), 0);
    if (inProgressState(key))
        reasons << QStringLiteral("still in progress (state %1)").arg(data->state());
    if (inErrorState(key))
        reasons << QStringLiteral("in error (state %1)").arg(data->state());
    return reasons.join(QStringLiteral(", "));
}

bool CSystemCheckManager::inSkippedState(CDeviceChannelKey key) const
{
    const CSystemCheckChannelData *data = channelData(key);
    if (!data)
        return true;
    const int state = data->state();
    return state == -3 || state == -4 || (state == -2 && rulesOf(m_action).skipBadCalibration);
}

bool CSystemCheckManager::inErrorState(CDeviceChannelKey key) const
{
    const CSystemCheckChannelData *data = channelData(key);
    return !data || isErrorState(data->state());
}

bool CSystemCheckManager::inProgressState(CDeviceChannelKey key) const
{
    const CSystemCheckChannelData *data = channelData(key);
    return data && isProgressState(data->state());
}

bool CSystemCheckManager::inFinishedState(CDeviceChannelKey key) const
{
    const CSystemCheckChannelData *data = channelData(key);
    if (!data)
        return true;
    const SystemCheckRules::Rules &rules = rulesOf(m_action);
    switch (rules.finished) {
    case SystemCheckRules::FR_State:
        return data->state() == rules.finishedState;
    case SystemCheckRules::FR_NominalPos0:
        return data->nominalPos() == 0;
    case SystemCheckRules::FR_Always:
        break;
    }
    return true;
}

bool CSystemCheckManager::isErrorState(int state) const
{
    const SystemCheckRules::Rules &rules = rulesOf(m_action);
    return state >= rules.errorLow && state <= rules.errorHigh;
}

bool CSystemCheckManager::isProgressState(int state) const
{
    const SystemCheckRules::Rules &rules = rulesOf(m_action);
    return state >= rules.progressLow && state <= rules.progressHigh;
}

int CSystemCheckManager::defaultErrorState() const
{
    return rulesOf(m_action).defaultErrorState;
}

int CSystemCheckManager::stateTotalPercent() const
{
    const SystemCheckRules::Rules &rules = rulesOf(m_action);
    long long sum = 0;
    long long count = 0;
    for (const CDeviceChannelKey &key : channelKeys()) {
        if (inSkippedState(key))
            continue;
        int state = channelData(key)->state();
        if (state < 0 || (state == 1 && rules.stateOneIsZero))
            state = 0;
        sum += std::min(state, rules.topState);
        ++count;
    }
    // No channel counted is complete as well: nothing is left to wait for.
    if (sum == count * rules.topState)
        return 100;
    return int(float(sum) * 100.0f / float(count * rules.topState));
}

bool CSystemCheckManager::isFirstChannel(CDeviceChannelKey key) const
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
    record.setDeviceChannelId(key);
    if (!controller()->getRecord(&record) || !record.isMultiWay())
        return true;
    return record.isFirstChMultiWay();
}

CSystemCheckManager::CDeviceChannelKey CSystemCheckManager::firstChannel(CDeviceChannelKey key) const
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags | CDeviceChannelRecord::M_OutputMode);
    record.setDeviceChannelId(key);
    if (!controller()->getRecord(&record) || !record.isMultiWay() || record.isFirstChMultiWay())
        return key;
    return CDeviceChannelKey(key.deviceId(),
                             quorvel::RemLib::RemoteDriver::CRemoteDriver::firstChannel(record.outputMode(),
                                                                                      key.channelNumber()));
}

void CSystemCheckManager::verifySupported(CDeviceChannelKey key)
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
    record.setDeviceChannelId(key);
    if (!controller()->getRecord(&record))
        return;
    quorvel::CoreLib::DataTypes::CSpeakerClass speakerClass;
    record.speakerSetup().speakerClass(speakerClass, 0);
    if (speakerClass.m_ways == 0) {
        if (CSystemCheckChannelData *data = channelData(key))
            data->setState(-4);
    }
}

void CSystemCheckManager::verifyCalibrationAllWays(CDeviceChannelKey key)
{
    if (!channelData(key))
        return;
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup | CDeviceChannelRecord::M_Flags);
    record.setDeviceChannelId(key);
    if (!controller()->getRecord(&record))
        return;
    const int ways = record.speakerSetup().wayCount();
    for (int way = 0; way < ways; ++way) {
        CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
        stored.setKey(CDevicePropertyKey(key.deviceId(), key.channelNumber() + way,
                                         QStringLiteral("En_En_CalibrateState"), 0));
        if (!controller()->getRecord(&stored) || !stored.flags().testFlag(DataModel::DPF_Loaded))
            continue;
        const int state = stored.value().toInt();
        // A calibration that failed (above 5) or still runs (1 to 3) makes every way a skip.
        if (state > 5 || (state >= 1 && state <= 3)) {
            for (int other = 0; other < ways; ++other) {
                if (CSystemCheckChannelData *data = channelData(CDeviceChannelKey(key.deviceId(), key.channelNumber() + other)))
                    data->setState(-2);
            }
            return;
        }
    }
}

// --- monitoring ---

QStringList CSystemCheckManager::propertiesForDeviceMonitoring()
{
    return { QStringLiteral("Settings_PwrOn"), QStringLiteral("Status_PwrOk"), QStringLiteral("Error_DeviceErr") };
}

QStringList CSystemCheckManager::propertiesForChannelMonitoring()
{
    return { QStringLiteral("Config_Mute"),          QStringLiteral("En_En_Calibrate"),
             QStringLiteral("En_En_LoadCheck"),      QStringLiteral("En_En_CalibrateState"),
             QStringLiteral("En_En_LoadCheckState"), QStringLiteral("En_En_ModeAV") };
}

void CSystemCheckManager::startChannelMonitoring(CDeviceChannelKey key)
{
    monitorChannel(key, true);
}

void CSystemCheckManager::stopChannelMonitoring(CDeviceChannelKey key)
{
    monitorChannel(key, false);
}

void CSystemCheckManager::stopChannelMonitoring()
{
    for (const CDeviceChannelKey &key : channelKeys()) {
        if (isFirstChannel(key))
            stopChannelMonitoring(key);
    }
}

void CSystemCheckManager::monitorChannel(CDeviceChannelKey key, bool add)
{
    CController *c = controller();
    CRemLib *remLib = c->remLib();
    const quint16 deviceId = key.deviceId();
    const QStringList deviceNames = propertiesForDeviceMonitoring();
    if (add) {
        c->addToMonitoring(deviceId, deviceNames, 2);
        for (const QString &name : deviceNames) {
            CDeviceProperty property;
            property.setKey(CDevicePropertyKey(deviceId, 0, name, 0));
            if (remLib)
                remLib->forceDevicePropertyChanged(property);
        }
    } else {
        c->removeFromMonitoring(deviceId, deviceNames, 0);
    }
    if (!remLib)
        return;
    QList<CDeviceProperty> properties;
    remLib->createDevicePropertiesList(propertiesForChannelMonitoring(), deviceId, properties);
    const bool secondWay = setupWayCount(key) > 1;
    for (const CDeviceProperty &property : properties) {
        const int channel = property.deviceChannel();
        if (channel != key.channelNumber() && !(secondWay && channel == key.channelNumber() + 1))
            continue;
        if (add) {
            c->addToMonitoring(property, 2);
            remLib->forceDevicePropertyChanged(property);
        } else {
            c->removeFromMonitoring(property, 0);
        }
    }
}

// --- helpers ---

void CSystemCheckManager::writeProperty(quint16 deviceId, int channel, const char *name, const QVariant &value)
{
    controller()->setProperty(CDevicePropertyKey(deviceId, channel, QLatin1String(name), 0), value);
}

QVariant CSystemCheckManager::storedValue(quint16 deviceId, int channel, const QString &name, int record) const
{
    CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value);
    stored.setKey(CDevicePropertyKey(deviceId, channel, name, quint16(record)));
    if (!controller()->getRecord(&stored))
        return {};
    return stored.value();
}

bool CSystemCheckManager::deviceSupports(CDeviceChannelKey key, const char *name) const
{
    CDeviceManager *devices = controller()->deviceManager();
    const ADevice *device = devices ? devices->deviceAt(key.deviceId()) : nullptr;
    return device
        && device->isDevicePropertySupported(CDevicePropertyKey(key.deviceId(), key.channelNumber(), QLatin1String(name), 0));
}

int CSystemCheckManager::setupWayCount(CDeviceChannelKey key) const
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
    record.setDeviceChannelId(key);
    return controller()->getRecord(&record) ? record.speakerSetup().wayCount() : 0;
}

} // namespace P7742::Controller

// The scripted amplifier of the system-check suites: its stored values, its answers to writes
// and forced reports, the state sequences and the currents of the array verification.

#include "SystemCheckResponder.h"

#include "DeviceRig.h"

#include "CDeviceProperty.h"
#include "Controller/CRemLib.h"
#include "CSpeakerSetupInfo.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "dataTypes/CSpeakerClass.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDateTime>
#include <QTimer>

#include <cmath>

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

SystemCheckResponder::SystemCheckResponder(ControllerFixture &fixture, const QList<quint16> &devices, int stepMs)
    : m_fixture(fixture)
    , m_devices(devices)
    , m_stepMs(stepMs)
    , m_started(QDateTime::currentMSecsSinceEpoch())
{
    for (AnnouncingModule *module : { fixture.can, fixture.oca }) {
        module->onWritten = [this](const CDevicePropertyKey &key, const QVariant &value) { onWritten(key, value); };
        module->onForced = [this](const CDeviceProperty &property) { onForced(property); };
    }
}

SystemCheckResponder::~SystemCheckResponder()
{
    for (AnnouncingModule *module : { m_fixture.can, m_fixture.oca }) {
        module->onWritten = nullptr;
        module->onForced = nullptr;
    }
}

void SystemCheckResponder::connectDevices(ControllerFixture &fixture, const QList<quint16> &devices)
{
    for (quint16 device : devices) {
        DeviceRig::setStatus(fixture, device,
                             P7742::DataModel::DS_Found | P7742::DataModel::DS_Connected | P7742::DataModel::DS_Initialized);
        for (int channel = 1; channel <= 4; ++channel)
            setWays(fixture, Key(device, channel), 1);
    }
}

void SystemCheckResponder::setWays(ControllerFixture &fixture, const Key &channel, int ways)
{
    quorvel::CoreLib::DataTypes::CSpeakerClass speakerClass;
    speakerClass.m_classNumber = ways > 0 ? 1 : 255;
    speakerClass.m_ways = quint8(ways > 1 ? 3 : ways);
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup(quint16(ways > 1 ? 2 : 1), QStringLiteral("Setup"),
                                                          QStringLiteral("S"), speakerClass);
    setup.setWayCount(ways < 1 ? 1 : ways);
    // The project reader sets the setups this way; no controller call changes them alone.
    auto *entry = const_cast<P7742::DataModel::CDeviceChannel *>(
        fixture.controller->currentProject()->dataSet().commonData()->deviceChannel(channel));
    if (entry)
        entry->setSpeakerSetup(&setup);
}

QString SystemCheckResponder::valueKey(const Key &channel, const QString &name, int record)
{
    return QStringLiteral("%1/%2/%3/%4").arg(channel.deviceId()).arg(channel.channelNumber()).arg(name).arg(record);
}

void SystemCheckResponder::setValue(const Key &channel, const QString &name, const QVariant &value, int record)
{
    m_values.insert(valueKey(channel, name, record), value);
}

QVariant SystemCheckResponder::value(const Key &channel, const QString &name, int record) const
{
    const QString key = valueKey(channel, name, record);
    if (m_values.contains(key))
        return m_values.value(key);
    if (name == QLatin1String("Settings_PwrOn") || name == QLatin1String("Status_PwrOk"))
        return 1;
    return 0;
}

void SystemCheckResponder::setNoise(double amps, unsigned seed)
{
    m_noise = amps;
    m_random.seed(seed);
}

double SystemCheckResponder::coupling(int distance)
{
    return distance <= 0 ? 0.0 : 0.2 * std::pow(0.5, distance - 1);
}

quint16 SystemCheckResponder::systemId(quint16 moduleId) const
{
    const int index = int(moduleId) - 65; // devices at 1.1, 1.2, ...
    return index >= 0 && index < m_devices.size() ? m_devices.at(index) : moduleId;
}

void SystemCheckResponder::report(const Key &channel, const QString &name, const QVariant &value, int record)
{
    m_values.insert(valueKey(channel, name, record), value);
    CDeviceProperty property;
    property.setKey(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), name, quint16(record)));
    property.setValue(value);
    emit m_fixture.controller->remLib()->devicePropertyChanged(property);
}

void SystemCheckResponder::reportLater(int ms, const Key &channel, const QString &name, const QVariant &value,
                                       int record)
{
    QTimer::singleShot(ms, this, [=] { report(channel, name, value, record); });
}

void SystemCheckResponder::onForced(const CDeviceProperty &moduleProperty)
{
    const Key channel(systemId(moduleProperty.deviceId()), moduleProperty.deviceChannel());
    const QString name = moduleProperty.uniquePropertyName();
    const int record = moduleProperty.record();
    QTimer::singleShot(0, this, [this, channel, name, record] { report(channel, name, value(channel, name, record), record); });
}

void SystemCheckResponder::onWritten(const CDevicePropertyKey &moduleKey, const QVariant &written)
{
    const Key channel(systemId(moduleKey.deviceId()), moduleKey.channelNumber());
    const QString name = moduleKey.propertyName();
    writes << QStringLiteral("%1/%2 %3=%4")
                  .arg(channel.deviceId())
                  .arg(channel.channelNumber())
                  .arg(name + (moduleKey.recordNumber() ? QStringLiteral("#%1").arg(moduleKey.recordNumber()) : QString()))
                  .arg(written.toString());
    m_values.insert(valueKey(channel, name, moduleKey.recordNumber()), written);
    if (name == QLatin1String("Settings_PwrOn")) {
        if (!m_powerStuck.contains(channel.deviceId()))
            reportLater(m_stepMs, Key(channel.deviceId(), 0), QStringLiteral("Status_PwrOk"), written.toInt() == 1 ? 1 : 0);
        return;
    }
    if (name == QLatin1String("En_En_Calibrate") || name == QLatin1String("En_En_LoadCheck")) {
        if (written.toInt() == 1)
            runSequence(channel, name == QLatin1String("En_En_LoadCheck"));
        return;
    }
    if (name == QLatin1String("En_En_ModeAV")) {
        // The value the device holds when it answers: a later write has overtaken an earlier one.
        QTimer::singleShot(0, this, [this, channel, name] { report(channel, name, value(channel, name)); });
        if (written.toInt() == 2)
            QTimer::singleShot(0, this, [this, channel] { playing(channel); });
        return;
    }
}

void SystemCheckResponder::runSequence(const Key &channel, bool loadCheck)
{
    const QString text = channel.toString();
    if (m_silent.contains(text))
        return;
    if (m_timeoutOnStart.contains(channel.deviceId())) {
        QTimer::singleShot(m_stepMs, this, [this, channel] {
            DeviceRig::setStatus(m_fixture, channel.deviceId(),
                                 DeviceRig::status(m_fixture, channel.deviceId()) | P7742::DataModel::DS_Timeout);
        });
        return;
    }
    QList<int> states = m_sequences.value(text);
    if (states.isEmpty())
        states = loadCheck ? QList<int>{ 1, 2, 3, 4, 5, 6, 7 } : QList<int>{ 1, 2, 3, 4 };
    const QString stateName = loadCheck ? QStringLiteral("En_En_LoadCheckState") : QStringLiteral("En_En_CalibrateState");
    const bool twoWay = m_twoWay.contains(text);
    int at = m_stepMs;
    for (int state : states) {
        reportLater(at, channel, stateName, state);
        if (twoWay)
            reportLater(at, Key(channel.deviceId(), channel.channelNumber() + 1), stateName, state);
        at += m_stepMs;
    }
    const QString start = loadCheck ? QStringLiteral("En_En_LoadCheck") : QStringLiteral("En_En_Calibrate");
    QTimer::singleShot(at, this, [this, channel, start] {
        report(channel, start, 0);
        ++sequencesDone;
    });
}

void SystemCheckResponder::playing(const Key &transmitter)
{
    plays.append({ transmitter, QDateTime::currentMSecsSinceEpoch() - m_started });
    if (onPlay)
        onPlay(transmitter);
    const int tx = m_physical.indexOf(transmitter);
    if (m_dropPower) {
        m_dropPower = false;
        reportLater(m_stepMs, Key(transmitter.deviceId(), 0), QStringLiteral("Status_PwrOk"), 0);
        reportLater(2 * m_stepMs, Key(transmitter.deviceId(), 0), QStringLiteral("Status_PwrOk"), 1);
    }
    if (tx < 0 || m_silentCabinets.contains(transmitter.toString()))
        return;
    std::uniform_real_distribution<double> noise(0.0, m_noise);
    for (int rx = 0; rx < m_physical.size(); ++rx) {
        const Key &listener = m_physical.at(rx);
        if (rx == tx || m_silentCabinets.contains(listener.toString())
            || value(listener, QStringLiteral("En_En_ModeAV")).toInt() != 1)
            continue;
        const double current = coupling(std::abs(rx - tx)) + (m_noise > 0 ? noise(m_random) : 0.0);
        report(listener, QStringLiteral("En_IRMS"), current, 1);
    }
}

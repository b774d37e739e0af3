#pragma once

// A scripted amplifier behind the test remote library for the system check and the array
// verification: it keeps the values of the devices' properties, answers writes and forced
// reports the way an amplifier does (later, on timers) and reports through the remote
// library's signal, so every report takes the controller's property road.
// - "Settings_PwrOn" drives "Status_PwrOk"; "Config_Mute" and "En_En_ModeAV" follow writes.
// - "En_En_Calibrate"/"En_En_LoadCheck" 1 starts the channel's scripted state sequence
//   ("En_En_CalibrateState"/"En_En_LoadCheckState", one value per step), then clears the start
//   property; a channel can instead stay silent, or its device can go into timeout.
// - While a channel plays ("En_En_ModeAV" 2), every channel in mode 1 reports "En_IRMS"
//   record 1 from the physical order: coupling halves with each place of distance. A silent
//   cabinet neither sends nor receives; a power drop reports "Status_PwrOk" 0 then 1.
// The simulated amplifiers of testing/ keep these objects as plain values, hence this class.

#include "ControllerFixture.h"

#include "dataTypes/CDeviceChannelKey.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <random>

class SystemCheckResponder : public QObject
{
    Q_OBJECT

public:
    using Key = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

    // devices: the system ids of the fixture's devices at 1.1, 1.2, ... (module ids 65, 66,
    // ...); stepMs: the time between two answers of a sequence.
    SystemCheckResponder(ControllerFixture &fixture, const QList<quint16> &devices, int stepMs);
    ~SystemCheckResponder() override;

    // Makes the fixture's devices connected and gives each of their four channels a one-way
    // loudspeaker setup, as a project read from a file has them.
    static void connectDevices(ControllerFixture &fixture, const QList<quint16> &devices);
    // Gives the channel a loudspeaker setup of that many ways (0: a setup without a class).
    static void setWays(ControllerFixture &fixture, const Key &channel, int ways);

    // The value the device holds before the run (0 for unset channel values, 1 for the power).
    void setValue(const Key &channel, const QString &name, const QVariant &value, int record = 0);
    QVariant value(const Key &channel, const QString &name, int record = 0) const;

    // The states a started channel reports, one per step; unset: 1, 2, 3, 4 for a
    // calibration and 1 to 7 for a load check.
    void setSequence(const Key &channel, const QList<int> &states) { m_sequences.insert(channel.toString(), states); }
    // A started channel whose setup has a second way: the states are reported on both.
    void setTwoWay(const Key &channel) { m_twoWay.insert(channel.toString()); }
    // A started channel that never reports a state.
    void setSilent(const Key &channel) { m_silent.insert(channel.toString()); }
    // The device goes into timeout at the first step of a started channel.
    void setTimeoutOnStart(quint16 device) { m_timeoutOnStart.insert(device); }
    // Ignores power writes: "Status_PwrOk" stays as it is.
    void setPowerStuck(quint16 device) { m_powerStuck.insert(device); }

    // The cabinets as they really hang, one channel each; coupling by distance.
    void setPhysicalOrder(const QList<Key> &order) { m_physical = order; }
    void setSilentCabinet(const Key &channel) { m_silentCabinets.insert(channel.toString()); }
    // Adds uniform noise up to amps to every current (seeded).
    void setNoise(double amps, unsigned seed);
    // The next cabinet to play reports a power drop of its device after one step.
    void dropPowerOnNextPlay() { m_dropPower = true; }
    // The current a listener reports at the given distance (1: a neighbour).
    static double coupling(int distance);

    // Every write the device received, "device/channel name=value" (record 1 as "name#1").
    QStringList writes;
    // Cabinets in the order they started playing, with the time since the start.
    QList<QPair<Key, qint64>> plays;
    // Called as each cabinet starts playing (after the controller took the mode report).
    std::function<void(const Key &transmitter)> onPlay;
    // Sequences that have ended (their start property reported 0 again).
    int sequencesDone = 0;

private:
    void onWritten(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &moduleKey, const QVariant &value);
    void onForced(const quorvel::RemLib::RemoteDriver::CDeviceProperty &moduleProperty);
    void report(const Key &channel, const QString &name, const QVariant &value, int record = 0);
    void reportLater(int ms, const Key &channel, const QString &name, const QVariant &value, int record = 0);
    void runSequence(const Key &channel, bool loadCheck);
    void playing(const Key &transmitter);
    quint16 systemId(quint16 moduleId) const;
    static QString valueKey(const Key &channel, const QString &name, int record);

    ControllerFixture &m_fixture;
    QList<quint16> m_devices;
    int m_stepMs;
    QHash<QString, QVariant> m_values;
    QHash<QString, QList<int>> m_sequences;
    QSet<QString> m_silent;
    QSet<QString> m_twoWay;
    QSet<quint16> m_timeoutOnStart;
    QSet<quint16> m_powerStuck;
    QList<Key> m_physical;
    QSet<QString> m_silentCabinets;
    double m_noise = 0;
    std::mt19937 m_random;
    bool m_dropPower = false;
    qint64 m_started;
};

#pragma once

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "CanLib/CCanRemote.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace quorvel::Testing {
class SimulatedCanAmp;
class VirtualClock;
}
namespace quorvel::CoreLib::Tools {
class CRemIdTally;
}

// The remote library's test set-ups: the fixture driver database and a CAN module over an
// empty plug-in folder (offline devices on channel 253) or over the loopback plug-in.
namespace HavrelFixture {

// A property record with its key set (device id, channel, name, record valid).
quorvel::RemLib::RemoteDriver::CDeviceProperty prop(quint16 device, int channel,
                                                        const QString &name, quint16 record = 0);

// Gives back the device's takes as the repeated list calls do: each entry's monitors rounds
// times over, then its polls once each (polling mode off).
void releaseTakes(quorvel::RemLib::ARemoteModule &module, quint16 device,
                  const quorvel::RemLib::ARemoteModule::PropertyTakeList &takes, int rounds);

// A loopback-plug-in interface on a virtual CAN bus.
quorvel::RemLib::CRemoteInterface loopInterface(const QString &name, const QString &bus);

// Virtual and real time together, 1 virtual ms a step, pumping the amplifiers; true as soon as
// done() holds, false after steps.
bool runVirtual(quorvel::Testing::VirtualClock &clock,
                const QList<quorvel::Testing::SimulatedCanAmp *> &amps, int steps,
                const std::function<bool()> &done);

// How the tally differs from the RemIds listed (each counted as often as it is listed, and
// the number listed more than once); empty when it does not.
QString tallyDifference(const quorvel::CoreLib::Tools::CRemIdTally &tally,
                        const QList<quint16> &remIds);

// What differs between the module's own foundRemIds, the base class's walk of its devices,
// the tally and the expected RemIds (sorted); empty when nothing does.
QString foundRemIdsDifference(const quorvel::CoreLib::Tools::CRemIdTally &tally,
                              const quorvel::RemLib::ARemoteModule &module,
                              const QList<quint16> &expected);

// One change of a module's devices and the RemIds that the module's foundRemIds lists after
// it, sorted.
struct TallyStep
{
    const char *what;
    std::function<void()> change;
    QList<quint16> counted;
};
// Makes each change in turn; what differs at the first step where the tally or the listed
// RemIds are not as expected, empty when none.
QString runTallySteps(const quorvel::CoreLib::Tools::CRemIdTally &tally,
                      const quorvel::RemLib::ARemoteModule &module, const QList<TallyStep> &steps);

// The plug-in folders of the two set-ups.
QString emptyPluginFolder();
QString loopPluginFolder();

// A driver over a private copy of the fixture database (installed beside the program, where
// the driver's constructor looks, then re-opened on the copy through the path API).
struct Driver
{
    Driver();
    ~Driver();
    bool ok = false;
    QTemporaryDir dir;
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driver;
};

// A CAN module with its driver.
struct Module : Driver
{
    explicit Module(bool loopback = false);
    ~Module();
    std::unique_ptr<quorvel::RemLib::CanLib::CCanRemote> remote;
    // The levels of the layer's lock the calling thread holds, read while it holds the lock
    // itself, so that the worker thread, which takes the lock now and then, holds none then.
    int callerLockDepth() const;
};

} // namespace HavrelFixture

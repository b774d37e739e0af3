#pragma once

// A CAN library over the test driver database with loopback interfaces on named virtual
// buses, simulated amplifiers and virtual time.
#include "CCanLib.h"

#include "KessenFixture.h"
#include "SimulatedCanAmp.h"
#include "VirtualClock.h"

#include "CInterfaceModule.h"
#include "CRemoteDriver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace LibFixtureNames {
using namespace quorvel::RemLib::CanLib;
using namespace quorvel::Carnit;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

inline const QString kLoop = QStringLiteral("InterfaceLoopbackPlugin");
inline const quint32 kAmpKey = CanDevice::CCanDeviceAddress(2, 7, 1).key();

// Opens channel 1 with the ident scan on.
inline bool openScanning(CCanLib &lib)
{
    CCanLib::CLocker lock(&lib);
    lib.deviceList().setAutoScanning(true, CanDevice::IdentNormal);
    return lib.interfaceList().open(IfcChannel(1)) == 0;
}

// Every key is a known device (with a stream ident when stream is set).
inline bool devicesKnown(CCanLib &lib, const QList<quint32> &keys, bool stream)
{
    CCanLib::CLocker lock(&lib);
    for (const quint32 key : keys) {
        const auto id = lib.deviceList().deviceId(key);
        if (id == 0 || (stream && !lib.deviceList().hasIdent(id, CanDevice::IdentStream)))
            return false;
    }
    return true;
}

// Ident scan off, one stream-ident request to every device.
inline void askStreamIdents(CCanLib &lib)
{
    CCanLib::CLocker lock(&lib);
    lib.deviceList().setAutoScanning(false, CanDevice::IdentNormal);
    lib.deviceList().requestStreamIdents();
}

// Adds a loopback interface on a virtual bus to the library (the caller keeps the interface
// object); returns its channel.
inline IfcChannel addLoopInterface(CCanLib &lib, std::vector<std::unique_ptr<CCanInterface>> &keep,
                                   const QString &name, const QString &bus)
{
    CInterfaceModule *module = lib.interfaceList().interfaceModule();
    std::unique_ptr<CCanInterface> ifc(
        module->createInterface(kLoop, CInterfaceModule::CreateByPluginName, QString()));
    if (!ifc)
        return IfcChannelNone;
    CCommonInfo info;
    info.setUniqueName(name);
    info.setPluginName(kLoop);
    info.setPort(CCommonInfo::buildComPortStr(bus));
    ifc->setCommonInfo(info);
    CCanInterfaceEx wrapper(ifc.get());
    CCanLib::CLocker lock(&lib);
    const IfcChannel channel = lib.interfaceList().nextUnusedIfcChannel();
    wrapper.setChannel(channel);
    keep.push_back(std::move(ifc));
    return lib.interfaceList().add(wrapper) == 0 ? channel : IfcChannelNone;
}

// A library over the fixture database with loopback interfaces on named virtual buses.
struct LibFixture
{
    LibFixture()
    {
        clock.driveVirtualCanBus();
        installed = KessenFixture::install();
        remote = std::make_unique<CRemoteDriver>();
        remote->setDeviceAccessLevel(1);
        lib = std::make_unique<CCanLib>(remote.get(), KessenFixture::pluginFolder());
        // The owner hands out device ids.
        QObject::connect(
            lib.get(), &CCanLib::requestNewDeviceId, lib.get(),
            [this](quint16 &id) { id = ++lastDeviceId; }, Qt::DirectConnection);
    }
    ~LibFixture()
    {
        lib.reset();
        interfaces.clear();
        remote.reset();
        KessenFixture::uninstall();
        VirtualCanBus::resetAll();
    }
    // Adds a loopback interface on bus; returns its channel.
    IfcChannel addLoop(const QString &name, const QString &bus)
    {
        return addLoopInterface(*lib, interfaces, name, bus);
    }
    // Lets virtual and real time pass together: each step 1 virtual ms, the amplifiers
    // answer, events run, and the worker gets a moment. Stops early when done() holds.
    bool run(int steps, const std::function<bool()> &done = {})
    {
        for (int i = 0; i < steps; ++i) {
            clock.advance(1);
            for (SimulatedCanAmp *amp : qAsConst(amps))
                amp->pump();
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            if (done && done())
                return true;
        }
        return !done;
    }
    // Like run(), but after bus traffic waits until the worker has taken and handled every
    // frame waiting for it: stretches without traffic (time-outs, waits) pass at full speed,
    // however slowly the worker gets to run.
    bool drive(int steps, const std::function<bool()> &done = {})
    {
        int seen = traffic();
        for (int i = 0; i < steps; ++i) {
            clock.advance(1);
            for (SimulatedCanAmp *amp : qAsConst(amps))
                amp->pump();
            QCoreApplication::processEvents();
            const int now = traffic();
            if (now != seen || lib->rxBufferCount() > 0) {
                seen = now;
                if (!workerCaughtUp())
                    return false;
                QCoreApplication::processEvents();
            }
            if (done && done())
                return true;
        }
        return !done;
    }
    // Waits until a read step of the worker that began after this call found nothing
    // waiting; false when none did within timeoutMs of real time.
    bool workerCaughtUp(int timeoutMs = 10000)
    {
        const CCanLib::CWorkerThread *worker = lib->workerThread();
        if (!worker || !worker->isRunning())
            return true;
        const quint64 mark = lib->readSteps();
        QDeadlineTimer deadline(timeoutMs);
        while (lib->lastIdleRead() <= mark) {
            if (deadline.hasExpired())
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    int traffic() const
    {
        int count = 0;
        for (SimulatedCanAmp *amp : amps)
            count += amp->transcript().size();
        return count;
    }
    // Opens channel 1 on "bus" with the amplifiers and waits until every one is known with
    // its stream ident.
    bool openWithAmps(const QList<SimulatedCanAmp *> &list)
    {
        QList<quint32> keys;
        for (SimulatedCanAmp *amp : list) {
            amp->attach(QStringLiteral("bus"));
            amps << amp;
            keys << key(*amp);
        }
        if (addLoop(QStringLiteral("loop1"), QStringLiteral("bus")) != IfcChannel(1) ||
            !openScanning(*lib))
            return false;
        if (!drive(5000, [&] { return devicesKnown(*lib, keys, false); }))
            return false;
        askStreamIdents(*lib);
        return drive(2000, [&] { return devicesKnown(*lib, keys, true); });
    }
    static quint32 key(const SimulatedCanAmp &amp)
    {
        return CanDevice::CCanDeviceAddress(amp.canAddress(), 1).key();
    }
    // Opens channel 1 on "bus" with an amplifier and waits until the device is known.
    bool openWithAmp(SimulatedCanAmp &amp)
    {
        amp.attach(QStringLiteral("bus"));
        amps << &amp;
        if (addLoop(QStringLiteral("loop1"), QStringLiteral("bus")) != IfcChannel(1) ||
            !openScanning(*lib))
            return false;
        const bool found = run(5000, [this] {
            CCanLib::CLocker lock(lib.get());
            return lib->deviceList().deviceId(kAmpKey) != 0;
        });
        return found;
    }
    quint64 addObject(quint16 number, quint16 record = 0)
    {
        const quint64 key = Object::CObjectAddress(kAmpKey, number, record).m_key;
        CCanLib::CLocker lock(lib.get());
        lib->objectList().append(key);
        return key;
    }
    CanDevice::DeviceUniqueId ampId()
    {
        CCanLib::CLocker lock(lib.get());
        return lib->deviceList().deviceId(kAmpKey);
    }

    VirtualClock clock { 8 * 3600 * 1000 };
    bool installed = false;
    std::unique_ptr<CRemoteDriver> remote;
    std::vector<std::unique_ptr<CCanInterface>> interfaces;
    std::unique_ptr<CCanLib> lib;
    QList<SimulatedCanAmp *> amps;
    quint16 lastDeviceId = 0;
};

} // namespace LibFixtureNames

using LibFixtureNames::LibFixture;

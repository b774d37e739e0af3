#pragma once

// A CAN library over the shipping driver database (beside the test program) with the box
// interface that can-amp-sim printed as its stored settings, on channel 1, ident scans on.
#include "BoundedWait.h"
#include "SimProcess.h"

#include "CCanLib.h"
#include "CInterfaceModule.h"
#include "CRemoteDriver.h"

#include <memory>
#include <vector>

struct CanLibOverBox
{
    using CCanLib = quorvel::RemLib::CanLib::CCanLib;

    CanLibOverBox()
    {
        remote = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
        remote->setDeviceAccessLevel(1);
        lib = std::make_unique<CCanLib>(remote.get(), QStringLiteral(AMPSIM_PLUGIN_DIR));
        QObject::connect(
            lib.get(), &CCanLib::requestNewDeviceId, lib.get(),
            [this](quint16 &id) { id = ++lastId; }, Qt::DirectConnection);
    }
    ~CanLibOverBox()
    {
        lib.reset();
        keep.clear();
        remote.reset();
    }

    // Adds the stored interface (plugin, unique name) and opens it with ident scans every
    // scanIntervalMs; 0 when done, else the failing step's result.
    int open(const QString &plugin, const QString &uniqueName, int scanIntervalMs)
    {
        using namespace quorvel::Carnit;
        CInterfaceModule *module = lib->interfaceList().interfaceModule();
        std::unique_ptr<CCanInterface> ifc(
            module->createInterface(plugin, CInterfaceModule::CreateByPluginName, QString()));
        if (!ifc)
            return -1;
        CCommonInfo info = ifc->commonInfo();
        info.setUniqueName(uniqueName);
        ifc->setCommonInfo(info);
        if (const int rc = ifc->loadSettings(QStringLiteral("CanInterfaces")))
            return rc;
        return add(std::move(ifc), scanIntervalMs);
    }

    // Adds an interface on channel 1 and opens it with ident scans every scanIntervalMs.
    int add(std::unique_ptr<quorvel::Carnit::CCanInterface> ifc, int scanIntervalMs)
    {
        using namespace quorvel::Carnit;
        CCanInterfaceEx wrapper(ifc.get());
        CCanLib::CLocker lock(lib.get());
        wrapper.setChannel(IfcChannel(1));
        keep.push_back(std::move(ifc));
        if (const int rc = lib->interfaceList().add(wrapper))
            return rc;
        namespace Dev = quorvel::RemLib::CanLib::CanDevice;
        lib->deviceList().setScanInterval(scanIntervalMs, Dev::IdentNormal);
        lib->deviceList().setAutoScanning(true, Dev::IdentNormal);
        return lib->interfaceList().open(IfcChannel(1));
    }

    quint16 idOf(quint32 key)
    {
        CCanLib::CLocker lock(lib.get());
        return lib->deviceList().deviceId(key);
    }

    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> remote;
    std::unique_ptr<CCanLib> lib;
    std::vector<std::unique_ptr<quorvel::Carnit::CCanInterface>> keep;
    quint16 lastId = 0;
};


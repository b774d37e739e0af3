#include "OcaLibNode.h"

#include "CRecursiveMutex.h"

#include "CRemoteDriver.h"
#include "dataTypes/CException.h"

using namespace quorvel::RemLib::OcaLib;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

std::unique_ptr<CRemoteDriver> openShippingDriver(QString *why)
{
    std::unique_ptr<CRemoteDriver> remote;
    try {
        remote = std::make_unique<CRemoteDriver>();
    } catch (quorvel::CoreLib::CException *error) {
        delete error;
        if (why != nullptr) {
            *why = QStringLiteral("no driver database beside the program");
        }
        return nullptr;
    }
    remote->setDeviceAccessLevel(1);
    return remote;
}

OcaLibNode::OcaLibNode(CRemoteDriver *remote, const OcfHostInterfaceFactory *hostFactory)
{
    ScriptedServiceBrowser::clear();
    COcaLib::freeInstance();
    COcaLib::testHooks() = COcaLib::TestHooks();
    COcaLib::testHooks().ocp1Factory = &factory;
    COcaLib::testHooks().ocfFactory = hostFactory;
    COcaLib::createInstance(remote, nullptr);
    lib = COcaLib::instance();
    COcaInterface ifc;
    ifc.m_uniqueName = QStringLiteral("OCA");
    lib->interfaceList().append(ifc);
    QObject::connect(lib, &COcaLib::requestNewDeviceId,
                     [this](DeviceUniqueId &id) { id = ++lastId; });
}

OcaLibNode::~OcaLibNode()
{
    COcaLib::freeInstance();
    COcaLib::testHooks() = COcaLib::TestHooks();
}

OcaInterfaceReturnCode OcaLibNode::open(QString *text)
{
    COcaLibLock lock;
    return lib->interfaceList().open(QStringLiteral("OCA"), text);
}

void OcaLibNode::close(OcaCloseMode mode)
{
    lib->interfaceList().close(QStringLiteral("OCA"), mode);
}

bool OcaLibNode::report(const ScriptedService &service, bool added)
{
    ScriptedServiceBrowser *browser = ScriptedServiceBrowser::current();
    return browser != nullptr && browser->report(service, added);
}

COcaObjectNumber OcaLibNode::objectOf(DeviceUniqueId id, const QString &name, int channel,
                                      int record) const
{
    CMonitorPropertyData data;
    data.setPropertyName(name);
    data.setChannelNumber(channel);
    data.setRecordNumber(record);
    COcaObjectNumber ono;
    lib->monitorData2Ono(data, id, ono);
    return ono;
}

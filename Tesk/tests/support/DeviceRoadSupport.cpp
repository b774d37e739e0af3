#include "DeviceRoadSupport.h"

#include "ControllerFixture.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "CRemoteInterface.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CLoudspeakerKey.h"

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;

SpyDevice::SpyDevice(const ADevice &model, QStringList *log)
    : ADevice(model)
    , m_log(log)
{
}

bool SpyDevice::devicePropertyPreSimulate(const ARecord *record, QVariant &oldValue) const
{
    note("preSimulate", record);
    return ADevice::devicePropertyPreSimulate(record, oldValue);
}

void SpyDevice::devicePropertySync(const ARecord *record, bool *modified, bool emitChanged) const
{
    note("sync", record);
    ADevice::devicePropertySync(record, modified, emitChanged);
}

bool SpyDevice::devicePropertySimulate(const ARecord *record, const QVariant &oldValue, bool *modified,
                                       bool emitChanged) const
{
    note("simulate", record);
    return ADevice::devicePropertySimulate(record, oldValue, modified, emitChanged);
}

bool SpyDevice::setDeviceProperty(const CKey &key, const QVariant &value) const
{
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(key));
    note("setDeviceProperty", &record);
    return ADevice::setDeviceProperty(key, value);
}

void SpyDevice::note(const char *hook, const ARecord *record) const
{
    const auto *property = qobject_cast<const CDevicePropertyRecord *>(record);
    CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value);
    stored.setUniqueId(property ? property->uniqueId() : QString());
    const QString held = property && getRecord(&stored, nullptr) ? stored.value().toString() : QStringLiteral("-");
    m_log->append(QStringLiteral("spy:%1 %2").arg(QLatin1String(hook), held));
}

bool RecordRemovals::removeTemplate(quint64 id, int table)
{
    calls.append(QStringLiteral("removeTemplate(%1,%2)").arg(id).arg(table));
    return templateAnswer;
}

void RecordRemovals::removeLoudspeakers(const quorvel::CoreLib::DataTypes::CLoudspeakerKey &key)
{
    calls.append(QStringLiteral("removeLoudspeakers(%1)").arg(key.loudspeakerId()));
}

void answerBoth(ControllerFixture &f, const QString &name, const QVariant &value)
{
    f.oca->answers.insert(name, value);
    f.can->answers.insert(name, value);
}

void answerAsAmplifier(ControllerFixture &f, quint32 guid, int channels)
{
    answerBoth(f, QStringLiteral("deviceGUID"), guid);
    answerBoth(f, QStringLiteral("deviceChannelCount"), channels);
    answerBoth(f, QStringLiteral("setDeviceProperty"), true);
    answerBoth(f, QStringLiteral("deviceWink"), true);
}

void holdDevices(ControllerFixture &f)
{
    answerBoth(f, QStringLiteral("containsDevice"), true);
}

quint16 addAmplifier(ControllerFixture &f, quorvel::CoreLib::DeviceType type, const QString &name, quint8 subnet,
                     quint8 number, bool inProject, quint8 guidVersion)
{
    quorvel::RemLib::CDeviceInfo info(name, type);
    info.remId = quorvel::CoreLib::DataTypes::CRemId(subnet, number);
    info.guidVersion = guidVersion;
    answerBoth(f, QStringLiteral("addDevice.id"), number);
    return f.controller->deviceManager()->addDevice(info, inProject, 0);
}

QString interfaceRecord(AController *controller, const std::function<bool(const CInterfaceRecord::Info &)> &wanted)
{
    QStringList ids;
    controller->listValueRecordIdentifiers(DG_Interface, ids);
    for (const QString &id : qAsConst(ids)) {
        CInterfaceRecord record(VM_Data | VM_Status);
        record.setUniqueId(id);
        if (controller->getRecord(&record) && !record.infos().isEmpty() && wanted(record.infos().first()))
            return id;
    }
    return QString();
}

bool openLoopInterface(ControllerFixture &f, const QString &bus)
{
    P7742::Controller::CRemLib *remLib = f.controller->remLib();
    quorvel::RemLib::CRemoteInterface loop;
    loop.type = QStringLiteral("Loop");
    loop.name = QStringLiteral("loop1");
    loop.portId = quorvel::RemLib::CRemoteInterface::buildComPortStr(bus);
    if (remLib == nullptr || !remLib->addInterface(loop) || remLib->openInterface(loop.name, nullptr) != 0)
        return false;
    remLib->setDeviceAutoScanning(true);
    f.controller->deviceManager()->onScanDevices();
    return true;
}

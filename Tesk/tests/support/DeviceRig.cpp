#include "DeviceRig.h"

#include "DeviceRoadSupport.h"

#include "CDeviceInfo.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/CManagerSlots.h"
#include "dataTypes/CRemId.h"

#include <QCoreApplication>
#include <QFile>

using namespace P7742::DataModel;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;

namespace DeviceRig {

std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driverBesideTheProgram(const QString &database)
{
    ControllerFixture::usePrivateHome();
    if (ControllerFixture::placeDriverDatabase(database).isEmpty())
        return nullptr;
    return std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
}

Model modelNamed(const QString &name)
{
    if (name == QLatin1String("Lx"))
        return kLx;
    if (name == QLatin1String("Ulvo"))
        return kUlvo;
    if (name == QLatin1String("Pessa"))
        return kPessa;
    if (name == QLatin1String("Holma"))
        return kHolma;
    return kTovan;
}

void RecordingDeviceManager::devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property) const
{
    const bool hasValue = property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue);
    changes.append({ property.key(), hasValue, hasValue ? property.value() : QVariant() });
}

QStringList RecordingDeviceManager::announced() const
{
    QStringList out;
    for (const Change &change : changes) {
        if (!change.hasValue)
            out.append(QStringLiteral("%1@%2:%3")
                           .arg(change.key.propertyName())
                           .arg(change.key.channelNumber())
                           .arg(change.key.recordNumber()));
    }
    return out;
}

void recordDeviceChanges(ControllerFixture::Options &options)
{
    const auto earlier = options.adjustSetup;
    options.adjustSetup = [earlier](P7742::Controller::AController::Setup &setup) {
        if (earlier)
            earlier(setup);
        setup.managers.factories[P7742::Controller::MS_Device] = [](P7742::Controller::CController *c) {
            return std::make_unique<RecordingDeviceManager>(c);
        };
    };
}

std::unique_ptr<ControllerFixture> fixture(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, const Model &model,
                                           bool recordingDevices)
{
    ControllerFixture::Options options;
    options.driver = driver;
    if (recordingDevices)
        recordDeviceChanges(options);
    auto f = std::make_unique<ControllerFixture>(options);
    answerAsAmplifier(*f, model.guid, model.type == DeviceType::Holma ? 1 : 4);
    answerBoth(*f, QStringLiteral("setClock"), true);
    return f;
}

quint16 addDevice(ControllerFixture &f, const Model &model, quint8 subnet, quint8 device, bool inProject)
{
    const quint16 wanted = quint16(subnet * 64 + device);
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1.%2").arg(subnet).arg(device), model.type);
    info.remId = CRemId(subnet, device);
    info.guidVersion = quint8(model.guid >> 8);
    answerBoth(f, QStringLiteral("addDevice.id"), wanted);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f.can), static_cast<FakeRemoteModule *>(f.oca) })
        module->answers.remove(QStringLiteral("containsDevice"));
    const quint16 id = f.controller->deviceManager()->addDevice(info, inProject, 0);
    holdDevices(f);
    answerBoth(f, QStringLiteral("isDevicePropertySupported"), true);
    return id;
}

void markFileDevice(ControllerFixture &f, quint16 id)
{
    CDeviceRecord record(CDeviceRecord::M_Flags);
    record.setUniqueId(id);
    if (!f.controller->getRecord(&record))
        return;
    record.setValidMembers(0);
    record.setFileDevice(true);
    f.controller->setRecord(id, &record);
}

void setStatus(ControllerFixture &f, quint16 id, DeviceStatusFlags flags)
{
    CDeviceRecord record;
    record.setValidMembers(0);
    record.setStatus(flags);
    f.controller->setRecord(id, &record);
}

DeviceStatusFlags status(ControllerFixture &f, quint16 id)
{
    CDeviceRecord record(CDeviceRecord::M_Status);
    record.setUniqueId(id);
    return f.controller->getRecord(&record) ? record.status() : DeviceStatusFlags(0xFFFF);
}

QStringList written(ControllerFixture &f)
{
    QStringList out;
    for (const QString &call : calls(f, QStringLiteral("setDeviceProperty"))) {
        // "setDeviceProperty(<key>,<value>)"
        const QString args = call.mid(call.indexOf('(') + 1).chopped(1);
        const int comma = args.lastIndexOf(',');
        const CDevicePropertyKey key(args.left(comma));
        out.append(QStringLiteral("%1@%2/%3=%4")
                       .arg(key.propertyName())
                       .arg(key.channelNumber())
                       .arg(key.recordNumber())
                       .arg(args.mid(comma + 1)));
    }
    return out;
}

void clearCalls(ControllerFixture &f)
{
    f.can->calls.clear();
    f.oca->calls.clear();
}

QStringList calls(ControllerFixture &f, const QString &operation)
{
    // The device lives in one module; the other answers nothing for it.
    QStringList out;
    for (const QString &call : f.can->calls + f.oca->calls) {
        if (call.startsWith(operation + QLatin1Char('(')))
            out.append(call);
    }
    return out;
}

} // namespace DeviceRig

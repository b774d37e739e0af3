#include "RemoteItemsRig.h"

#include "Controller/CDeviceManager.h"
#include "Controller/CRemoteManager.h"
#include "DeviceRoadSupport.h"
#include "Controller/CViewManager.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/view.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

using namespace P7742;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;

namespace {

// The controller fixture with FakeDevice model objects answering from the table.
std::unique_ptr<ControllerFixture> fakeDeviceFixture(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                                                     const DeviceRig::Model &model, const FakeDeviceTable *table,
                                                     bool withRemoteManager,
                                                     const std::function<void(P7742::Controller::AController::Setup &)> &adjust)
{
    ControllerFixture::Options options;
    options.driver = driver;
    options.adjustSetup = [table, withRemoteManager, adjust](P7742::Controller::AController::Setup &setup) {
        if (adjust)
            adjust(setup);
        if (!withRemoteManager)
            setup.managers.factories[P7742::Controller::MS_Remote] = nullptr;
        setup.managers.factories[P7742::Controller::MS_Device] = [table](P7742::Controller::CController *c) {
            return std::make_unique<P7742::Controller::CDeviceManager>(
                c, [table](const quorvel::RemLib::RemoteDriver::CRemoteDriver *remoteDriver,
                           const quorvel::CoreLib::DataTypes::CDeviceGuid &guid) -> P7742::Controller::ADevice * {
                    std::unique_ptr<P7742::Controller::ADevice> real(
                        P7742::Controller::ADevice::createDevice(remoteDriver, guid));
                    if (!real || table->modelObjects)
                        return real.release();
                    return new FakeDevice(*real, table);
                });
        };
    };
    auto f = std::make_unique<ControllerFixture>(options);
    answerAsAmplifier(*f, model.guid, model.type == quorvel::CoreLib::DeviceType::Holma ? 1 : 4);
    answerBoth(*f, QStringLiteral("setClock"), true);
    return f;
}

} // namespace

RemoteItemsRig::RemoteItemsRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int devices,
                               const DeviceRig::Model &model, bool withRemoteManager,
                               const std::function<void(P7742::Controller::AController::Setup &)> &adjustSetup)
    : m_fixture(fakeDeviceFixture(driver, model, &table, withRemoteManager, adjustSetup))
{
    // The model's maker code routes the driver questions of its GUID to one module.
    m_fixture->oca->answers.insert(QStringLiteral("companyCode"), int(model.guid >> 24));
    for (int i = 0; i < devices; ++i)
        this->devices << DeviceRig::addDevice(*m_fixture, model, 1, quint8(i + 1), true);
    root = m_fixture->controller->currentProject()->dataSet().rootGroupTreeId();
    // The expansion cache outlives projects; the groups of an earlier rig had the same ids.
    P7742::Controller::CRemoteManager::dropCachedGroupProperties(root);
    groupA = addGroup(root, QStringLiteral("A"));
    groupB = addGroup(root, QStringLiteral("B"));
    groupEmpty = addGroup(root, QStringLiteral("Empty"));
    if (!this->devices.isEmpty()) {
        addChannelNode(groupA, this->devices.first(), 1);
        addChannelNode(groupA, this->devices.first(), 2);
        addChannelNode(groupB, this->devices.first(), 2);
    }
    if (this->devices.size() > 1)
        addChannelNode(groupB, this->devices.at(1), 1);
    auto view = [this](ViewType type, bool inUse, const QString &name) {
        CRemoteViewPropertiesRecord record;
        record.setViewType(type);
        record.setDisplayName(name);
        record.setInUse(inUse);
        return m_fixture->controller->viewManager()->addView(&record);
    };
    viewInUse = view(VT_RemoteView, true, QStringLiteral("In use"));
    viewOutOfUse = view(VT_RemoteView, false, QStringLiteral("Out of use"));
    largeEqView = view(VT_LargeEqView, true, QStringLiteral("Large EQ"));
    m_fixture->controller->setProjectModified(false);
    m_fixture->gui->log.clear();
}

P7742::Controller::CRemoteManager &RemoteItemsRig::remote()
{
    return *m_fixture->controller->remoteManager();
}

quint64 RemoteItemsRig::addGroup(quint64 parent, const QString &name)
{
    CGroupRecord node;
    node.setParentId(parent);
    node.setDisplayName(name);
    node.setGroupType(GT_Group);
    const quint64 id = m_fixture->controller->currentProject()->dataSet().addGroupTreeNode(&node);
    P7742::Controller::CRemoteManager::dropCachedGroupProperties(id);
    return id;
}

quint64 RemoteItemsRig::addChannelNode(quint64 group, quint16 device, int channel)
{
    CGroupRecord node;
    node.setParentId(group);
    node.setDisplayName(QStringLiteral("channel"));
    node.setGroupType(GT_DeviceChannel);
    node.setDeviceChannel(CDeviceChannelKey(device, channel));
    return m_fixture->controller->currentProject()->dataSet().addGroupTreeNode(&node);
}

quint64 RemoteItemsRig::addItem(quorvel::Gui::RemoteControlType type, quorvel::Gui::TargetType target,
                                const CKey &functionKey, quint64 view,
                                const std::function<void(CRemoteControlRecord &)> &adjust, QStringList functionKeys)
{
    const CRemoteControlRecord record = prepareItem(type, target, functionKey, view, adjust, std::move(functionKeys));
    return remote().addRemoteItem(record) ? record.uniqueId().toULongLong() : 0;
}

CRemoteControlRecord RemoteItemsRig::prepareItem(quorvel::Gui::RemoteControlType type, quorvel::Gui::TargetType target,
                                                 const CKey &functionKey, quint64 view,
                                                 const std::function<void(CRemoteControlRecord &)> &adjust,
                                                 QStringList functionKeys)
{
    const quint64 id = m_nextItemId++;
    CRemoteControlRecord record;
    record.setUniqueId(QVariant::fromValue(id));
    record.setControlType(type);
    record.setTargetType(target);
    record.setFunctionKey(functionKey);
    record.setViewId(view);
    record.setDisplayName(QStringLiteral("item %1").arg(id));
    if (adjust)
        adjust(record);
    if (functionKeys.isEmpty()
        && (functionKey.type() == KeyType::DeviceProperty || functionKey.type() == KeyType::GroupProperty))
        functionKeys << functionKey.toString();
    if (!functionKeys.isEmpty())
        m_fixture->gui->itemFunctionKeys.insert(id, functionKeys);
    return record;
}

CRemoteControlRecord RemoteItemsRig::item(quint64 id, quint64 members)
{
    CRemoteControlRecord record(members);
    record.setUniqueId(QVariant::fromValue(id));
    if (!m_fixture->controller->getRecord(&record))
        record.setValidMembers(0);
    return record;
}

bool RemoteItemsRig::storeValue(const CKey &key, const QVariant &value)
{
    CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value);
    stored.setKey(CDevicePropertyKey(key));
    if (!m_fixture->controller->getRecord(&stored)) {
        CDevicePropertyRecord record;
        record.setKey(CDevicePropertyKey(key));
        if (!m_fixture->controller->initializeDeviceProperty(record, true)
            || !m_fixture->controller->currentProject()->dataSet().addDeviceProperty(&record))
            return false;
    }
    m_fixture->controller->setProperty(CDevicePropertyKey(key), value);
    return m_fixture->controller->getRecord(&stored) && stored.value() == value;
}

QString RemoteItemsRig::moduleKeyText(const CKey &key) const
{
    // Devices sit at 1.1, 1.2, ...: the modules number them subnet * 64 + device.
    CDevicePropertyKey local(key);
    local.setDeviceId(quint16(64 + devices.indexOf(key.deviceId()) + 1));
    return local.toString();
}

void RemoteItemsRig::offerFunctions(const QList<Function> &functions)
{
    QStringList names;
    for (const Function &f : functions) {
        names << f.name;
        const QString row = QStringLiteral("controlFunctionInfo.") + f.name;
        if (f.readable)
            m_fixture->oca->answers.insert(row, QVariantList{ f.mainColor, f.subColor, f.flags });
        else
            m_fixture->oca->answers.remove(row);
    }
    m_fixture->oca->answers.insert(QStringLiteral("listPropertiesForControls.list"), names);
}

void RemoteItemsRig::markUnread(const CKey &key)
{
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Flags);
    record.setKey(CDevicePropertyKey(key));
    if (!m_fixture->controller->getRecord(&record))
        return;
    record.setValidMembers(0);
    record.setKey(CDevicePropertyKey(key));
    record.setIsLoaded(false);
    m_fixture->controller->setRecord(record.key().toString(), &record);
}

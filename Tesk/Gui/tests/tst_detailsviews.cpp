// The details pages' base: building bound items and placeholders into the slot table, the
// monitoring a page takes and gives back, and the notices that update its items; over the
// views' working project on the shipping driver.

#include "FakeRemoteModule.h"
#include "DeviceFleet.h"
#include "detailsviews_support.h"
#include "MonitoringProbe.h"
#include "ProjectFixture.h"
#include "TeskGuiTest.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CManagerSlots.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/remoteControl.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/CChannelDetailsPageNotAvailable.h"
#include "Gui/DetailsViews/CDetailsPageSelectionNotice.h"
#include "Gui/DetailsViews/CDeviceDetailsPageNotAvailable.h"
#include "CQuorvelStyle.h"
#include "DataModel/deviceChannel.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/DetailsViews/CGraphicsLineLayoutItem.h"
#include "Gui/DetailsViews/CPageIndexes.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CChannelDetailsWidget.h"
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"
#include "DataModel/device.h"
#include "Gui/Views/CTabWidgetDetailsPage.h"
#include "remoteControl/CRemoteActionData.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "CRemoteDriver.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "remoteControl/ARemoteControl.h"

#include <QGraphicsLinearLayout>
#include <QLabel>
#include <QTabWidget>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsScene>
#include <QtTest>

#include <memory>

using namespace P7742;
using GUI::CPageInfo;
using GUI::DetailsViews::ADetailsPage;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::Gui::RemoteControlType;
using DetailsViewsCases::offerDeviceBarFunctions;
using DetailsViewsCases::offerFunctions;

namespace {

// A page of a given slot count; records the unit calls and answers the placeholders'
// state-icon question for the slots given.
class SlotPage : public ADetailsPage
{
public:
    SlotPage(GUI::ADetailsViewDefinition *definition, const CPageInfo &info, int slotTotal)
        : ADetailsPage(nullptr, definition, info)
    {
        setSlotCount(slotTotal);
    }
    bool isDummyItemWithStateIcons(int index) const override { return stateIconSlots.contains(index); }
    void setDelayUnit(UnitDelay) override { calls << QStringLiteral("delay"); }
    void setLengthUnit(UnitLength) override { calls << QStringLiteral("length"); }
    void setTemperatureUnit(UnitTemperature) override { calls << QStringLiteral("temperature"); }
    using ADetailsPage::setDifferentValues;

    // Every property notice the page hears ("<key> 0x<members>") and the unit of each record
    // it builds an item from.
    void onDataChanged(DataType type, const QVariant &id, quint64 changed, QVariant extra) override
    {
        if (type == DT_DeviceProperty)
            notices << QStringLiteral("%1 0x%2").arg(id.toString()).arg(changed, 0, 16);
        ADetailsPage::onDataChanged(type, id, changed, extra);
    }
    bool addItem(DataModel::CRemoteControlRecord *record, QGraphicsItem *parent, QGraphicsItem **created) override
    {
        units << record->unit();
        return ADetailsPage::addItem(record, parent, created);
    }

    QList<int> stateIconSlots;
    QStringList calls;
    QStringList notices;
    QStringList units;
    int items() const { return remoteScene()->itemList().size(); }
    QVector<quint64> table() const
    {
        QVector<quint64> ids;
        for (int i = 0; i < slotCount(); ++i)
            ids << uniqueId(i);
        return ids;
    }
    CControlData *item(int slot) const { return findItem(uniqueId(slot)); }
};

CPageInfo pageInfo(CPageInfo::PageType type, const quorvel::CoreLib::DataTypes::CKey &key)
{
    CPageInfo info(type);
    info.setTargetKey(key);
    return info;
}

// The monitoring of the properties as the probe reads it, to compare a test's end with its
// start: a page gives back what it took and removes nothing it did not take.
QString probeCounts(const ProjectFixture &p, const QList<CDevicePropertyKey> &keys)
{
    QStringList counts;
    for (const CDevicePropertyKey &key : keys)
        counts << key.toString() + ' ' + MonitoringProbe::counts(p.controller(), key);
    return counts.join(QStringLiteral(", "));
}

// The page is destroyed, with the deferred deletes.
void destroyPage(std::unique_ptr<SlotPage> &page)
{
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A channel page of the Tovan's channel 1 (one-way setup) over the working project.
struct TovanChannelPage
{
    explicit TovanChannelPage(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
        , definition(CDeviceChannelKey(p.tovan, 1))
    {
        offerFunctions(p);
        definition.setSpeakerId(ProjectFixture::kOneWaySetup);
        page = std::make_unique<SlotPage>(&definition, pageInfo(CPageInfo::PT_Channel, CDeviceChannelKey(p.tovan, 1)), 87);
    }
    ProjectFixture p;
    GUI::CChannelDetailsViewDefinition definition;
    std::unique_ptr<SlotPage> page;
};

// A model object that describes a property as the driver does but refuses every exact
// query of a single channel (the second query of building an item).
class ExactRefusingDevice : public Controller::ADevice
{
public:
    explicit ExactRefusingDevice(const ADevice &model) : ADevice(model) {}
    int channelCount() const override { return rowChannelCount(); }
    int inputCount() const override { return rowInputCount(); }
    QString inputName(int input) const override { return rowInputName(input); }
    using ADevice::devicePropertyInfo;
    bool devicePropertyInfo(DataModel::CDevicePropertyRecord &record, quint16 speakerId, bool wholeDevice) const override
    {
        ++asked;
        return wholeDevice && ADevice::devicePropertyInfo(record, speakerId, wholeDevice);
    }
    mutable int asked = 0;
};

// The controller's devices made as refusing ones.
void makeRefusingDevices(Controller::AController::Setup &setup)
{
    setup.managers.factories[Controller::MS_Device] = [](Controller::CController *c) {
        return std::make_unique<Controller::CDeviceManager>(
            c, [](const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                  const quorvel::CoreLib::DataTypes::CDeviceGuid &guid) -> Controller::ADevice * {
                std::unique_ptr<Controller::ADevice> model(Controller::ADevice::createDevice(driver, guid));
                return model ? new ExactRefusingDevice(*model) : nullptr;
            });
    };
}

// A channel page that counts its builds.
class CountingChannelPage : public GUI::DetailsViews::AChannelDetailsPage
{
public:
    using AChannelDetailsPage::AChannelDetailsPage;
    using AChannelDetailsPage::event;
    int builds = 0;
    CControlData *item(int slot) const { return findItem(uniqueId(slot)); }

protected:
    void createItems() override { ++builds; }
};

// The device not-available page, its items found by unique id.
class DevicePage : public GUI::DetailsViews::CDeviceDetailsPageNotAvailable
{
public:
    using CDeviceDetailsPageNotAvailable::CDeviceDetailsPageNotAvailable;
    CControlData *byId(quint64 id) const { return findItem(id); }
};

// A window over recording pages, each with one fader on the loaded property so that it has
// something to monitor.
class RecordingWindow : public GUI::DetailsViews::ADetailsWidget
{
public:
    using ADetailsWidget::ADetailsWidget;
    QList<SlotPage *> pages;

protected:
    QWidget *createPage(const CPageInfo &info) override
    {
        if (info.pageId() == 99)
            return nullptr; // a page info without a page class
        auto *page = new SlotPage(viewDefinition(), info, 4);
        page->setParent(this);
        page->createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 0, nullptr,
                         ADetailsPage::RU_ItemRange, 0, 0);
        connectPage(page);
        pages << page;
        return page;
    }
};

CPageInfo windowPage(int pageId, const QString &title, bool enabled, const quorvel::CoreLib::DataTypes::CKey &key)
{
    CPageInfo info(CPageInfo::PT_Channel);
    info.setPageId(GUI::ChannelDetailsViewPageID(pageId));
    info.setTitle(title);
    info.setEnabled(enabled);
    info.setTargetKey(key);
    return info;
}

// The details tab of one page id, to read its page table.
class PageTableTab : public GUI::Views::CTabWidgetDetailsPage
{
public:
    void clearSelection(GUI::TableId) const override {}
    GUI::TableId currentTableId() const override { return GUI::TableId(0); }
    void selectedItems(QList<QVariant> &, GUI::TableId) const override {}
    QList<GUI::TableId> tableIds() const override { return {}; }
};

// The class a page was built as, without its namespace.
QString builtClass(const QWidget *page)
{
    if (page == nullptr)
        return QString();
    const QString name = QString::fromLatin1(page->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace

class TestDetailsViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    }

    void createItemFailures_data();
    void createItemFailures();
    void binding();
    void bindingTable_data();
    void bindingTable();
    void placeholders();
    void fleet();
    void timeOutFollowing();
    void unitBinding();
    void monitoring();
    void dispatch();

    void channelDeviceBar_data();
    void channelDeviceBar();
    void channelPageSlots();

    void notAvailablePage();
    void selectionNotice_data();
    void selectionNotice();

    void channelBar_data();
    void channelBar();
    void deviceNotAvailablePage();

    void infoBar_data();
    void infoBar();
    void barsAndLines();
    void pageIndexes();

    // Windows
    void windowFrame();
    void channelWindow();
    void channelWindowShowsTheWholeNotice();
    void channelPageFactory();
    void deviceWindow();
    void devicePageFactory();

    // Manager
    void managerOpenAndReopen();
    void managerNotices();
    void managerRemovals();
    void managerSaveAndRestore();

    // Device pages
    void generalItems_data() { DetailsViewsCases::generalItems_data(); }
    void generalItems() { DetailsViewsCases::generalItems(m_driver.get()); }
    void generalMainBar() { DetailsViewsCases::generalMainBar(); }
    void generalClockSelection() { DetailsViewsCases::generalClockSelection(m_driver.get()); }
    void generalRadioChoices() { DetailsViewsCases::generalRadioChoices(m_driver.get()); }
    void generalValueTexts() { DetailsViewsCases::generalValueTexts(m_driver.get()); }
    void generalTemperatureUnit() { DetailsViewsCases::generalTemperatureUnit(m_driver.get()); }
    void generalLayout() { DetailsViewsCases::generalLayout(m_driver.get()); }
    void generalVantor() { DetailsViewsCases::generalVantor(m_driver.get()); }
    void infoPage() { DetailsViewsCases::infoPage(m_driver.get()); }
    void mclPages() { DetailsViewsCases::mclPages(m_driver.get()); }
    void inputGainPages() { DetailsViewsCases::inputGainPages(m_driver.get()); }
    void fallbackPages() { DetailsViewsCases::fallbackPages(m_driver.get()); }
    void autoStandbyPages() { DetailsViewsCases::autoStandbyPages(m_driver.get()); }
    void narviPages() { DetailsViewsCases::narviPages(m_driver.get()); }
    void gpioPages() { DetailsViewsCases::gpioPages(m_driver.get()); }
    void inputMonitoringPages() { DetailsViewsCases::inputMonitoringPages(m_driver.get()); }
    void placeholdersThroughRemoteManager() { DetailsViewsCases::placeholdersThroughRemoteManager(m_driver.get()); }

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

void TestDetailsViews::createItemFailures_data()
{
    QTest::addColumn<bool>("channelPage");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("ownDevice");
    QTest::addColumn<bool>("takesId"); // whether the failing call consumes a unique id
    QTest::addColumn<bool>("exactRefused"); // the device refuses the exact query
    const QString level = QStringLiteral("Config_PotiLevel");
    QTest::newRow("empty name") << true << int(quorvel::Gui::RCT_Fader) << QString() << 3 << true << false << false;
    QTest::newRow("no control function") << true << int(quorvel::Gui::RCT_Fader) << QStringLiteral("No_SuchFunction") << 3 << true << true << false;
    QTest::newRow("no device object") << true << int(quorvel::Gui::RCT_Fader) << level << 3 << false << true << false;
    // A function the library offers for a property the driver does not know.
    QTest::newRow("probe refused") << true << int(quorvel::Gui::RCT_Fader) << QStringLiteral("No_SuchProperty") << 3 << true << true << false;
    QTest::newRow("exact query refused") << true << int(quorvel::Gui::RCT_Fader) << level << 3 << true << true << true;
    QTest::newRow("channel slot 87") << true << int(quorvel::Gui::RCT_Fader) << level << 87 << true << false << false;
    QTest::newRow("device slot 126") << false << int(quorvel::Gui::RCT_Fader) << level << 126 << true << false << false;
    QTest::newRow("device slot -1") << false << int(quorvel::Gui::RCT_Fader) << level << -1 << true << false << false;
}

void TestDetailsViews::createItemFailures()
{
    QFETCH(bool, channelPage);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(bool, ownDevice);
    QFETCH(bool, takesId);
    QFETCH(bool, exactRefused);
    ProjectFixture p(m_driver.get(), exactRefused ? makeRefusingDevices : nullptr);
    offerFunctions(p);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) })
        module->answers.insert(QStringLiteral("controlFunctionInfo.No_SuchProperty"), QVariantList({ 3, -1, 0 }));
    const quint16 device = ownDevice ? p.tovan : quint16(999);
    GUI::CChannelDetailsViewDefinition channel(CDeviceChannelKey(device, 1));
    channel.setSpeakerId(ProjectFixture::kOneWaySetup);
    GUI::CDeviceDetailsViewDefinition whole{CDeviceKey(device)};
    GUI::ADetailsViewDefinition *definition = channelPage ? static_cast<GUI::ADetailsViewDefinition *>(&channel) : &whole;
    SlotPage page(definition,
                  channelPage ? pageInfo(CPageInfo::PT_Channel, CDeviceChannelKey(device, 1))
                              : pageInfo(CPageInfo::PT_Device, CDeviceKey(device)),
                  channelPage ? 87 : 126);
    auto *refusing = dynamic_cast<ExactRefusingDevice *>(p.controller().deviceManager()->deviceAt(p.tovan));
    QCOMPARE(refusing != nullptr, exactRefused);
    if (refusing)
        refusing->asked = 0;
    const bool outside = slot < 0 || slot >= page.slotCount();
    if (outside)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ADetailsPage::createItem: slot outside the table %1").arg(slot)));
    const quint64 nextId = quorvel::Gui::ARemoteControl::nextUniqueId(false);
    QVERIFY(!page.createItem(RemoteControlType(type), name, slot, nullptr, ADetailsPage::RU_PropertyRange, 0, 0));
    QCOMPARE(page.items(), 0);
    QCOMPARE(page.table(), QVector<quint64>(channelPage ? 87 : 126, 0));
    QCOMPARE(quorvel::Gui::ARemoteControl::nextUniqueId(false) != nextId, takesId);
    if (exactRefused) {
        // Both queries reached the device: the probe was answered, the exact query refused.
        QCOMPARE(refusing->asked, 2);
    }
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ADetailsPage::createDummyItem: slot outside the table %1").arg(outside ? slot : -1)));
    QVERIFY(!page.createDummyItem(quorvel::Gui::RCT_Switch, outside ? slot : -1, nullptr));
    QCOMPARE(page.items(), 0);
}

void TestDetailsViews::binding()
{
    TovanChannelPage rig(m_driver.get());
    ProjectFixture &p = rig.p;
    GUI::CChannelDetailsViewDefinition &definition = rig.definition;
    SlotPage &page = *rig.page;
    const CDevicePropertyKey next(p.tovan, 2, QStringLiteral("Config_PotiLevel"));
    const QString before = probeCounts(p, { p.loaded, next, p.unloaded });
    // A channel property with offset 1 binds to the next channel, under the full key text.
    QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 0, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 1));
    QVERIFY(page.item(0));
    QCOMPARE(page.item(0)->functionKey(), CDevicePropertyKey(p.tovan, 2, QStringLiteral("Config_PotiLevel")).toString());
    QCOMPARE(page.remoteScene()->itemList().itemsByKey(page.item(0)->functionKey()).size(), 1);
    QCOMPARE(int(page.item(0)->state()), int(quorvel::Gui::SF_NotRead));
    // The same slot again: the newer id is kept, the first item stays in the scene.
    const quint64 first = page.uniqueId(0);
    QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 0, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 0));
    QVERIFY(page.uniqueId(0) != first);
    QCOMPARE(page.items(), 2);
    QCOMPARE(page.item(0)->functionKey(), p.loaded.toString());
    // A multi-way function takes the definition's way count, laid out horizontally.
    definition.setSpeakerWayCount(2);
    QVERIFY(page.createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Config_Mute"), 2, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 0));
    QCOMPARE(page.item(2)->functionKey(), p.unloaded.toString());
    QCOMPARE(int(page.item(2)->speakerWayCount()), 2);
    QCOMPARE(page.item(2)->orientation(), Qt::Horizontal);
    // Monitored, the replaced item too, and destroyed: every count as at the start.
    int processed = 0;
    page.monitorItems(true, &processed);
    QCOMPARE(processed, 3);
    destroyPage(rig.page);
    QCOMPARE(probeCounts(p, { p.loaded, next, p.unloaded }), before);
}

void TestDetailsViews::bindingTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("deviceProperty");
    QTest::newRow("channel property, item range") << "Config_PotiLevel" << int(ADetailsPage::RU_ItemRange) << 0 << false;
    QTest::newRow("channel property, property range") << "Config_PotiLevel" << int(ADetailsPage::RU_PropertyRange) << 0 << false;
    QTest::newRow("device property ignores the offset") << "Status_LockMode" << int(ADetailsPage::RU_ItemRange) << 1 << true;
}

void TestDetailsViews::bindingTable()
{
    QFETCH(QString, name);
    QFETCH(int, usage);
    QFETCH(int, offset);
    QFETCH(bool, deviceProperty);
    TovanChannelPage rig(m_driver.get());
    offerDeviceBarFunctions(rig.p, true);
    SlotPage &page = *rig.page;
    const CDevicePropertyKey expected(rig.p.tovan, deviceProperty ? 0 : 1 + offset, name);
    const QString before = probeCounts(rig.p, { expected });
    QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, name, 5, nullptr, ADetailsPage::RangeUsage(usage), 0, quint8(offset)));
    ADetailsPage::CControlData *item = page.item(5);
    QVERIFY(item);
    const CDevicePropertyKey key(item->functionKey());
    QCOMPARE(key, expected);
    // The driver's description the item was bound from: caption second display name, else
    // display name.
    Controller::ADevice *device = rig.p.controller().deviceManager()->deviceAt(rig.p.tovan);
    QVERIFY(device);
    DataModel::CDevicePropertyRecord property;
    property.setDeviceId(rig.p.tovan);
    property.setPropertyName(name);
    QVERIFY(deviceProperty ? device->devicePropertyInfo(property, true)
                           : device->devicePropertyInfo(property, ProjectFixture::kOneWaySetup, true));
    QCOMPARE(item->label(), property.secondDisplayName().isEmpty() ? property.displayName() : property.secondDisplayName());
    QCOMPARE(item->colorIndex(ADetailsPage::CControlData::CT_LabelColor), 5);
    if (usage == ADetailsPage::RU_PropertyRange) {
        QCOMPARE(item->limitMinimum(key.toString()).toDouble(), property.minValue().toDouble());
        QCOMPARE(item->limitMaximum(key.toString()).toDouble(), property.maxValue().toDouble());
        QCOMPARE(item->step(key.toString()).toDouble(), property.step().toDouble());
        QVERIFY(property.isValid(DataModel::CDevicePropertyRecord::M_Decimals));
        QCOMPARE(item->decimals(), int(property.decimals()));
    } else {
        // The item's own range: what a new item of the type has.
        std::unique_ptr<ADetailsPage::CControlData> fresh(ADetailsPage::CControlData::createItem(quorvel::Gui::RCT_Fader, nullptr));
        fresh->setFunctionKey(key.toString());
        QCOMPARE(item->limitMinimum(key.toString()), fresh->limitMinimum(key.toString()));
        QCOMPARE(item->limitMaximum(key.toString()), fresh->limitMaximum(key.toString()));
        QCOMPARE(item->decimals(), fresh->decimals());
    }
    destroyPage(rig.page);
    QCOMPARE(probeCounts(rig.p, { expected }), before);
}

void TestDetailsViews::placeholders()
{
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    GUI::CDeviceDetailsViewDefinition definition{CDeviceKey(p.tovan)};
    SlotPage page(&definition, pageInfo(CPageInfo::PT_Device, CDeviceKey(p.tovan)), 126);
    page.stateIconSlots = { 45 };
    QVERIFY(page.createDummyItem(quorvel::Gui::RCT_Led, 45, nullptr));
    QVERIFY(page.createDummyItem(quorvel::Gui::RCT_Led, 44, nullptr));
    QCOMPARE(page.item(45)->functionKey(), QStringLiteral("45"));
    QCOMPARE(page.item(44)->functionKey(), QStringLiteral("44"));
    QCOMPARE(page.item(45)->actionType(), quorvel::Gui::AT_Value);
    QCOMPARE(page.item(45)->maximumSize(), Controller::CRemoteManager::remoteControlSizeMaximum(quorvel::Gui::RCT_Switch));
    // Placeholders carry no monitorable key.
    int processed = -1;
    page.monitorItems(true, &processed);
    QCOMPARE(processed, 0);
    QVERIFY(!page.isMonitoring());
}

void TestDetailsViews::fleet()
{
    ProjectFixture p(m_driver.get());
    DeviceFleet fleet(p);
    using T = quorvel::CoreLib::DeviceType;
    auto describe = [&](quint16 id) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Model | DataModel::CDeviceRecord::M_ChannelCount
                                        | DataModel::CDeviceRecord::M_Status | DataModel::CDeviceRecord::M_Flags
                                        | DataModel::CDeviceRecord::M_RemId);
        device.setDeviceId(id);
        if (!p.controller().getRecord(&device))
            return QStringLiteral("none");
        return QStringLiteral("%1 %2%3%4%5")
            .arg(quorvel::CoreLib::deviceEnumToString(device.model()))
            .arg(device.channelCount())
            .arg(device.isInProject() ? "" : " out")
            .arg(device.isTimeout() ? " time-out" : "")
            .arg(device.isEnabled() ? "" : " disabled");
    };
    QStringList all;
    for (T type : DeviceFleet::types())
        all << describe(fleet.device(type));
    QCOMPARE(all, QStringList({ "Holma 1", "Mirra 2", "Kelo 2", "Tovan 4", "Lx 4", "Pessa 4", "Ulvo 4", "Wendo 4", "Vantor 1" }));
    QCOMPARE(fleet.device(T::Tovan), p.tovan);
    QCOMPARE(describe(fleet.timedOutTovan()), QStringLiteral("Tovan 4 time-out"));
    QCOMPARE(describe(fleet.disabledTovan()), QStringLiteral("Tovan 4 disabled"));
    DataModel::CDeviceRecord remId(DataModel::CDeviceRecord::M_RemId);
    remId.setDeviceId(p.tovan);
    fleet.resetReads();
    QVERIFY(p.controller().getRecord(&remId));
    QCOMPARE(remId.remId().toString(), QStringLiteral("1.05"));
    QCOMPARE(fleet.reads(), 1);
}

void TestDetailsViews::timeOutFollowing()
{
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    DeviceFleet fleet(p);
    const quint16 id = fleet.timedOutTovan();
    const CDeviceChannelKey channel(id, 1);
    const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
    const QString before = probeCounts(p, { level });
    GUI::CChannelDetailsViewDefinition definition(channel);
    definition.setSpeakerId(ProjectFixture::kOneWaySetup);
    auto owned = std::make_unique<CountingChannelPage>(nullptr, &definition, pageInfo(CPageInfo::PT_Channel, channel));
    CountingChannelPage &page = *owned;
    const QList<int> following = { 66, 67, 75, 76, 84, 85 };
    for (int slot : following + QList<int>{ 65, 68, 86 })
        QVERIFY(page.createDummyItem(quorvel::Gui::RCT_Switch, slot, nullptr));
    // Bound items start in time-out alone (not waiting for a value).
    QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 0, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 0));
    QCOMPARE(int(page.item(0)->state()), int(quorvel::Gui::SF_TimeOut));
    GUI::CDeviceDetailsViewDefinition whole{ CDeviceKey(id) };
    DevicePage devicePage(nullptr, &whole, pageInfo(CPageInfo::PT_Device, CDeviceKey(id)));
    QVERIFY(devicePage.createDummyItem(quorvel::Gui::RCT_Led, 45, nullptr));
    QVERIFY(devicePage.createDummyItem(quorvel::Gui::RCT_Led, 44, nullptr));
    auto timedOut = [&] {
        QStringList cells;
        for (int slot : following + QList<int>{ 0, 65, 68, 86 })
            if (page.item(slot)->state() & quorvel::Gui::SF_TimeOut)
                cells << QString::number(slot);
        for (int slot : { 44, 45 })
            if (devicePage.byId(devicePage.uniqueId(slot))->state() & quorvel::Gui::SF_TimeOut)
                cells << 'd' + QString::number(slot);
        return cells.join(',');
    };
    const QString onTimeOut = QStringLiteral("66,67,75,76,84,85,0,d45");
    QCOMPARE(timedOut(), onTimeOut);
    // The device answers again, then times out again: the same cells follow.
    ControllerFixture &base = p.gui().base();
    const DataModel::DeviceStatusFlags status = DeviceRig::status(base, id);
    for (bool timeout : { false, true }) {
        DeviceRig::setStatus(base, id, timeout ? status : status & ~DataModel::DeviceStatusFlags(DataModel::DS_Timeout));
        for (ADetailsPage *target : std::initializer_list<ADetailsPage *>{ &page, &devicePage })
            target->onDataChanged(DT_Device, QVariant(uint(id)), 1ULL << 50, QVariant());
        QCOMPARE(timedOut(), timeout ? onTimeOut : QString());
    }
    owned.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(probeCounts(p, { level }), before);
}

void TestDetailsViews::unitBinding()
{
    TovanChannelPage rig(m_driver.get());
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(rig.p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(rig.p.gui().base().oca) })
        module->answers.insert(QStringLiteral("controlFunctionInfo.ChStatus_MsDelay"), QVariantList({ 9, -1, 0 }));
    SlotPage &page = *rig.page;
    const QList<CDevicePropertyKey> keys = { CDevicePropertyKey(rig.p.tovan, 1, QStringLiteral("ChStatus_MsDelay")), rig.p.loaded };
    const QString before = probeCounts(rig.p, keys);
    // Delays shown in metres (milliseconds, the base unit, need no converter).
    struct KeptDelayUnit
    {
        quorvel::CoreLib::DataTypes::UnitDelay saved = unitDelay;
        ~KeptDelayUnit() { unitDelay = saved; }
    } kept;
    unitDelay = quorvel::CoreLib::DataTypes::UnitDelay::Meter;
    // A Display shows the unit; a property of a user-selectable unit gets its converter.
    QVERIFY(page.createItem(quorvel::Gui::RCT_Display, QStringLiteral("ChStatus_MsDelay"), 2, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 0));
    QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("ChStatus_MsDelay"), 3, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 0));
    QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 4, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 0));
    QCOMPARE(page.units, QStringList({ QStringLiteral("ms"), QString(), QString() }));
    QVERIFY(page.item(2)->propertyUnitConverter());
    QVERIFY(page.item(3)->propertyUnitConverter());
    QVERIFY(!page.item(4)->propertyUnitConverter());
    destroyPage(rig.page);
    QCOMPARE(probeCounts(rig.p, keys), before);
}

void TestDetailsViews::monitoring()
{
    TovanChannelPage rig(m_driver.get());
    ProjectFixture &p = rig.p;
    Controller::AController &c = p.controller();
    const CDevicePropertyKey mute = p.unloaded;
    auto counts = [&] { return MonitoringProbe::counts(c, p.loaded) + ' ' + MonitoringProbe::counts(c, mute); };
    const QString before = counts();
    {
        SlotPage &page = *rig.page;
        QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 1, nullptr,
                                ADetailsPage::RU_ItemRange, 0, 0));
        int processed = -1;
        page.monitorItems(false, &processed);
        QCOMPARE(processed, 0); // off on an unmonitored page
        page.notices.clear();
        page.monitorItems(true, &processed);
        QCOMPARE(processed, 1);
        // Taken keys are refreshed once each: value and flags.
        QCOMPARE(page.notices, QStringList({ p.loaded.toString() + " 0x100040" }));
        QVERIFY(page.isMonitoring());
        const QString monitored = counts();
        QVERIFY(monitored != before);
        page.monitorItems(true, &processed); // on twice: nothing more
        QCOMPARE(processed, 0);
        QCOMPARE(page.notices.size(), 1);
        QCOMPARE(counts(), monitored);
        page.monitorItems(false, &processed);
        QCOMPARE(processed, 1);
        QCOMPARE(counts(), before);
        page.monitorItems(true, &processed);
        QCOMPARE(counts(), monitored);
    }
    rig.page.reset();
    // The destroyed monitored page gave back what it took, and nothing else.
    QCOMPARE(counts(), before);
}

void TestDetailsViews::dispatch()
{
    TovanChannelPage rig(m_driver.get());
    ProjectFixture &p = rig.p;
    SlotPage &page = *rig.page;
    const QString before = probeCounts(p, { p.loaded });
    QVERIFY(page.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 0, nullptr,
                            ADetailsPage::RU_ItemRange, 0, 0));
    ADetailsPage::CControlData *item = page.item(0);
    const QString key = p.loaded.toString();
    DataModel::CDevicePropertyRecord stored(DataModel::CDevicePropertyRecord::M_Value);
    stored.setKey(p.loaded);
    QVERIFY(p.controller().getRecord(&stored));
    // The value bit alone takes the value and leaves the waiting flag; the flags bit alone
    // clears it for a loaded property and leaves the value.
    item->setState(quorvel::Gui::SF_NotRead);
    const QVariant shown(stored.value().toDouble() == -20.0 ? -30.0 : -20.0);
    item->setRemoteValue(shown, QVariant(key), true);
    QCOMPARE(item->remoteValue(QVariant(key)), shown);
    page.onDataChanged(DataType(4), QVariant(key), 0x100000, QVariant());
    QVERIFY(item->state() & quorvel::Gui::SF_NotRead);
    QCOMPARE(item->remoteValue(QVariant(key)).toDouble(), stored.value().toDouble());
    item->setRemoteValue(shown, QVariant(key), true);
    page.onDataChanged(DataType(4), QVariant(key), 0x40, QVariant());
    QVERIFY(!(item->state() & quorvel::Gui::SF_NotRead));
    QCOMPARE(item->remoteValue(QVariant(key)), shown);
    // Units: temperature before delay.
    page.onDataChanged(DataType(19), QVariant(), 0x2000000 | 0x8000000, QVariant());
    QCOMPARE(page.calls, QStringList({ "temperature", "delay" }));
    // The Tovan times out: its channel page follows; a time-out notice of another device, or
    // one reaching a placeholder page (type 1) of the Tovan, changes no item.
    SlotPage empty(&rig.definition, pageInfo(CPageInfo::PT_Empty, CDeviceKey(p.tovan)), 87);
    QVERIFY(empty.createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), 0, nullptr,
                             ADetailsPage::RU_ItemRange, 0, 0));
    ControllerFixture &base = p.gui().base();
    DeviceRig::setStatus(base, p.tovan, DeviceRig::status(base, p.tovan) | DataModel::DS_Timeout);
    const auto state = item->state();
    const auto emptyState = empty.item(0)->state();
    QVERIFY(!(state & quorvel::Gui::SF_TimeOut) && !(emptyState & quorvel::Gui::SF_TimeOut));
    page.onDataChanged(DataType(1), QVariant(uint(p.pessa)), 1ULL << 50, QVariant());
    QCOMPARE(item->state(), state);
    empty.onDataChanged(DataType(1), QVariant(uint(p.tovan)), 1ULL << 50, QVariant());
    QCOMPARE(empty.item(0)->state(), emptyState);
    page.onDataChanged(DataType(1), QVariant(uint(p.tovan)), 1ULL << 50, QVariant());
    QVERIFY(item->state() & quorvel::Gui::SF_TimeOut);
    page.setDifferentValues(page.uniqueId(0), true);
    QVERIFY(item->state() & quorvel::Gui::SF_DifferentValues);
    page.setDifferentValues(page.uniqueId(0), false);
    QVERIFY(!(item->state() & quorvel::Gui::SF_DifferentValues));
    destroyPage(rig.page);
    QCOMPARE(probeCounts(p, { p.loaded }), before);
}

void TestDetailsViews::channelDeviceBar_data()
{
    QTest::addColumn<bool>("ownDevice");
    QTest::addColumn<bool>("buttonsHidden");
    QTest::addColumn<bool>("powerOk");
    QTest::addColumn<QStringList>("bar"); // the bar's layout items in order
    const QString s = QStringLiteral("Tovan - 1.05");
    QTest::newRow("switch and three LEDs") << true << false << true
        << QStringList({ "Device", s, "Lock", "led", "Error", "led", "Power OK", "led" });
    QTest::newRow("hidden buttons") << true << true << true
        << QStringList({ "Device", "Lock", "led", "Error", "led", "Power OK", "led" });
    QTest::newRow("no power LED") << true << false << false
        << QStringList({ "Device", s, "Lock", "led", "Error", "led" });
    QTest::newRow("no device record") << false << false << true << QStringList({ "Device" });
}

void TestDetailsViews::channelDeviceBar()
{
    QFETCH(bool, ownDevice);
    QFETCH(bool, buttonsHidden);
    QFETCH(bool, powerOk);
    QFETCH(QStringList, bar);
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    offerDeviceBarFunctions(p, powerOk);
    const CDeviceChannelKey channel(ownDevice ? p.tovan : quint16(999), 1);
    GUI::CChannelDetailsViewDefinition definition(channel);
    definition.setSpeakerId(ProjectFixture::kOneWaySetup);
    if (buttonsHidden)
        definition.hideDetailsButtons();
    const QString before = MonitoringProbe::counts(p.controller(), CDevicePropertyKey(p.tovan, 0, QStringLiteral("Status_LockMode")));
    {
        CountingChannelPage page(nullptr, &definition, pageInfo(CPageInfo::PT_Channel, channel));
        auto *layout = dynamic_cast<QGraphicsLinearLayout *>(page.deviceBar()->layout());
        QVERIFY(layout);
        QStringList seen;
        for (int i = 0; i < layout->count(); ++i) {
            QGraphicsLayoutItem *entry = layout->itemAt(i);
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(entry))
                seen << text->text();
            else if (auto *control = ADetailsPage::CControlData::topLevelControl(entry->graphicsItem()))
                seen << (control->controlType() == quorvel::Gui::RCT_Led ? QStringLiteral("led") : control->label());
        }
        QCOMPARE(seen, bar);
        const bool hasSwitch = bar.contains(QStringLiteral("Tovan - 1.05"));
        QCOMPARE(page.uniqueId(GUI::DetailsViews::AChannelDetailsPage::FI_DeviceDetails) != 0, hasSwitch);
        if (hasSwitch) {
            ADetailsPage::CControlData *button = page.item(27);
            QVERIFY(button);
            QCOMPARE(button->actionType(), quorvel::Gui::AT_AppCommand);
            QCOMPARE(CDevicePropertyKey(button->functionKey()).propertyName(), QStringLiteral("ShowDeviceDetails"));
            QCOMPARE(button->minimumSize().width(), 87.0);
        }
        QCOMPARE(page.uniqueId(GUI::DetailsViews::AChannelDetailsPage::FI_PowerOk) != 0, ownDevice && powerOk);
        int processed = 0;
        page.monitorItems(true, &processed);
        QCOMPARE(processed, ownDevice ? (powerOk ? 3 : 2) : 0);
    }
    QCOMPARE(MonitoringProbe::counts(p.controller(), CDevicePropertyKey(p.tovan, 0, QStringLiteral("Status_LockMode"))), before);
}

void TestDetailsViews::channelPageSlots()
{
    TovanChannelPage rig(m_driver.get());
    CountingChannelPage page(nullptr, &rig.definition, pageInfo(CPageInfo::PT_Channel, CDeviceChannelKey(rig.p.tovan, 1)));
    QCOMPARE(page.slotCount(), 87);
    QCOMPARE(page.uniqueId(87), quint64(0));
    QList<int> stateIcons;
    for (int id = -1; id <= 90; ++id) {
        if (page.isDummyItemWithStateIcons(id))
            stateIcons << id;
    }
    QCOMPARE(stateIcons, QList<int>({ 66, 67, 75, 76, 84, 85 }));
    // Every polish builds again; the page decides whether there is anything to build.
    QEvent polish(QEvent::Polish);
    page.event(&polish);
    page.event(&polish);
    QCOMPARE(page.builds, 2);
}

void TestDetailsViews::notAvailablePage()
{
    TovanChannelPage rig(m_driver.get());
    GUI::DetailsViews::CChannelDetailsPageNotAvailable page(
        nullptr, &rig.definition, pageInfo(CPageInfo::PT_Channel, CDeviceChannelKey(rig.p.tovan, 1)));
    QVERIFY(!page.mainBar());
    QEvent polish(QEvent::Polish);
    QApplication::sendEvent(&page, &polish);
    auto *bar = page.mainBar();
    auto *notice = page.noticeText();
    QVERIFY(bar && notice);
    // A second polish builds nothing more.
    QApplication::sendEvent(&page, &polish);
    QCOMPARE(page.mainBar(), bar);
    QCOMPARE(page.noticeText(), notice);
    QCOMPARE(notice->text(), QStringLiteral("This information is not available for the selected device."));
    page.scene()->setSceneRect(0, 0, 480, 400);
    page.layoutContent();
    QCOMPARE(notice->pos(), QPointF(7, 10));
    QCOMPARE(notice->parentItem(), page.content());
}

void TestDetailsViews::selectionNotice_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    QTest::newRow("wide") << 4000 << true;
    QTest::newRow("narrow") << 200 << false;
}

void TestDetailsViews::selectionNotice()
{
    QFETCH(int, width);
    QFETCH(bool, wide);
    GUI::CDeviceDetailsViewDefinition definition{CDeviceKey(1)};
    GUI::DetailsViews::CDetailsPageSelectionNotice page(nullptr, &definition, pageInfo(CPageInfo::PT_Empty, CDeviceKey(1)));
    QVERIFY(page.longNotice() && page.shortNotice() && page.topBar() && page.bottomBar());
    QVERIFY(page.longNotice()->text().contains(QCoreApplication::applicationName() + QStringLiteral(" is online and")));
    QVERIFY(page.shortNotice()->text().contains(QStringLiteral("online \nand")));
    page.scene()->setSceneRect(0, 0, width, 300);
    page.layoutContent();
    const double bodyWidth = page.pageBody()->geometry().width();
    QCOMPARE(bodyWidth, double(width));
    QCOMPARE(0.1 * bodyWidth + page.longNotice()->boundingRect().width() > bodyWidth, !wide);
    QCOMPARE(page.longNotice()->isVisible(), wide);
    QCOMPARE(page.shortNotice()->isVisible(), !wide);
    QCOMPARE(page.longNotice()->pos(), QPointF(0.05 * width, 0.05 * page.pageBody()->geometry().height()));
    int processed = -1;
    page.monitorItems(true, &processed);
    QCOMPARE(processed, 0);
}

void TestDetailsViews::channelBar_data()
{
    using namespace quorvel::RemLib::RemoteDriver;
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QList<int>>("channels"); // the buttons' channels in order
    QTest::addColumn<bool>("records"); // the device has channel records
    QTest::newRow("2-way pair on 1 and 2") << int(OutputActiveDual) << 4 << false << QList<int>({ 1, 3, 4 }) << true;
    QTest::newRow("every odd channel a pair") << int(OutputActiveActive) << 4 << false << QList<int>({ 1, 3 }) << true;
    QTest::newRow("one channel") << int(OutputActiveActive) << 1 << false << QList<int>({ 1 }) << true;
    QTest::newRow("hidden buttons") << int(OutputDualDual) << 4 << true << QList<int>() << true;
    QTest::newRow("no channel records") << int(OutputDualDual) << 2 << false << QList<int>({ 1, 2 }) << false;
}

void TestDetailsViews::channelBar()
{
    QFETCH(int, outputMode);
    QFETCH(int, channelCount);
    QFETCH(bool, hidden);
    QFETCH(QList<int>, channels);
    QFETCH(bool, records);
    ProjectFixture p(m_driver.get());
    const quint16 device = records ? p.tovan : quint16(999);
    GUI::CDeviceDetailsViewDefinition definition{CDeviceKey(device)};
    definition.setOutputMode(quorvel::RemLib::RemoteDriver::OutputMode(outputMode));
    definition.setChannelCount(channelCount);
    if (hidden)
        definition.hideDetailsButtons();
    // Day mode while the page loads its icon (the colour mode is the styles' shared one).
    const auto mode = quorvel::Gui::CQuorvelStyle::colorMode();
    quorvel::Gui::CQuorvelStyle style(quorvel::Gui::CQuorvelStyle::CM_Day);
    DevicePage page(nullptr, &definition, pageInfo(CPageInfo::PT_Device, CDeviceKey(device)));
    style.setColorMode(mode);
    QCOMPARE(page.slotCount(), 126);
    QCOMPARE(page.uniqueId(126), quint64(0));
    QVERIFY(page.isDummyItemWithStateIcons(45) && !page.isDummyItemWithStateIcons(44));
    QList<int> seen;
    for (quint64 id : page.channelButtonIds()) {
        ADetailsPage::CControlData *button = page.byId(id);
        QVERIFY(button);
        const CDevicePropertyKey key(button->functionKey());
        QCOMPARE(key.deviceId(), device);
        QCOMPARE(key.propertyName(), QStringLiteral("ShowChannelDetails"));
        QCOMPARE(button->colorIndex(ADetailsPage::CControlData::CT_MainColor), -1);
        QCOMPARE(button->actionType(), quorvel::Gui::AT_AppCommand);
        QCOMPARE(button->controlType(), quorvel::Gui::RCT_Switch);
        QCOMPARE(button->minimumSize().width(), 110.0);
        seen << key.channelNumber();
        // The caption is "setup (number)" of the channel's record; none without a record.
        DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_SpeakerSetup
                                               | DataModel::CDeviceChannelRecord::M_ChNumDisplay);
        record.setUniqueId(QVariant(CDeviceChannelKey(device, quint8(key.channelNumber())).toString()));
        QCOMPARE(p.controller().getRecord(&record), records);
        QCOMPARE(button->label(), records ? QStringLiteral("%1 (%2)").arg(record.speakerSetupDisplayName(), record.chNumDisplay())
                                          : QString());
    }
    QCOMPARE(seen, channels);
    QCOMPARE(page.channelIconPath().contains(QStringLiteral("_day")), !hidden);
    QCOMPARE(page.channelIconPath().isEmpty(), hidden);
}

void TestDetailsViews::deviceNotAvailablePage()
{
    ProjectFixture p(m_driver.get());
    GUI::CDeviceDetailsViewDefinition definition{CDeviceKey(p.tovan)};
    GUI::DetailsViews::CDeviceDetailsPageNotAvailable page(nullptr, &definition,
                                                           pageInfo(CPageInfo::PT_Device, CDeviceKey(p.tovan)));
    QEvent polish(QEvent::Polish);
    QApplication::sendEvent(&page, &polish);
    auto *notice = page.noticeText();
    QVERIFY(page.mainBar() && notice);
    QApplication::sendEvent(&page, &polish);
    QCOMPARE(page.noticeText(), notice);
    QCOMPARE(notice->text(), QStringLiteral("This information is not available for the selected device."));
    page.scene()->setSceneRect(0, 0, 300, 200);
    page.layoutContent();
    QCOMPARE(notice->pos(), QPointF(7, 10));
}

void TestDetailsViews::infoBar_data()
{
    using Bar = GUI::DetailsViews::CDetailsInfoBar;
    QTest::addColumn<int>("titleType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("rightEmpty");
    QTest::newRow("channel named") << int(Bar::TT_Channel) << "Left" << 2 << "Left | Tx (A/B)" << true;
    QTest::newRow("channel") << int(Bar::TT_Channel) << "" << 2 << "Tx (A/B)" << true;
    QTest::newRow("device, one channel") << int(Bar::TT_Device) << "" << 1 << "Tovan - 1.05" << true;
    QTest::newRow("device named") << int(Bar::TT_Device) << "Name" << 2 << "Name | Tovan - 1.05" << false;
}

void TestDetailsViews::infoBar()
{
    using Bar = GUI::DetailsViews::CDetailsInfoBar;
    QFETCH(int, titleType);
    QFETCH(QString, name);
    QFETCH(int, channelCount);
    QFETCH(QString, left);
    QFETCH(bool, rightEmpty);
    Bar bar{Bar::TitleType(titleType)};
    bar.setSetupName(QStringLiteral("Tx"));
    bar.setChannelDescription(QStringLiteral("A/B"));
    bar.setDeviceType(quorvel::CoreLib::DeviceType::Tovan);
    bar.setRemId(QStringLiteral("1.05"));
    bar.setOutputMode(quorvel::RemLib::RemoteDriver::OutputDualDual, channelCount);
    bar.setName(name);
    QCOMPARE(bar.firstOutputText(), left);
    QCOMPARE(bar.secondOutputText().isEmpty(), rightEmpty);
    // The title type alone changes nothing until the next setter.
    const QString before = bar.firstOutputText();
    bar.setTitleType(titleType == Bar::TT_Channel ? Bar::TT_Device : Bar::TT_Channel);
    QCOMPARE(bar.firstOutputText(), before);
    QCOMPARE(bar.sizeHint(), QSize(50, 25));
}

void TestDetailsViews::barsAndLines()
{
    QGraphicsScene scene;
    auto *root = new QGraphicsWidget;
    scene.addItem(root);
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical, root);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new GUI::DetailsViews::CDetailsControlBar(root);
    auto *line = new GUI::DetailsViews::CGraphicsLineLayoutItem(root, Qt::Horizontal);
    line->setLineThickness(1);
    line->setLineLength(100);
    auto *body = new QGraphicsWidget(root);
    layout->addItem(bar);
    layout->addItem(line);
    layout->addItem(body);
    layout->setStretchFactor(bar, 5);
    root->resize(300, 400);
    layout->activate();
    // The bar keeps its height whatever the layout offers; the line is length by thickness.
    QCOMPARE(bar->size().height(), 33.0);
    QCOMPARE(line->geometry().size(), QSizeF(100, 1));
    QCOMPARE(line->boundingRect(), line->geometry());
    QCOMPARE(line->pos(), QPointF(0, 0));
    // The bar is button-coloured; a palette change of the application keeps it so.
    QCOMPARE(bar->palette().brush(QPalette::Active, QPalette::Window), bar->palette().brush(QPalette::Active, QPalette::Button));
    QPalette changed = bar->palette();
    changed.setBrush(QPalette::Window, Qt::red);
    bar->setPalette(changed);
    QCOMPARE(bar->palette().brush(QPalette::Active, QPalette::Window).color(),
             QGuiApplication::palette().brush(QGuiApplication::palette().currentColorGroup(), QPalette::Button).color());
}

void TestDetailsViews::pageIndexes()
{
    using GUI::DetailsViews::CPageIndexes;
    const CPageIndexes none(-1, -1);
    QCOMPARE(none.indexes(), 0xFFFFFFFFu);
    const CPageIndexes some(1, 2);
    QCOMPARE(some.indexes(), 0x00020001u);
    CPageIndexes read;
    read.setIndexes(none.indexes());
    QVERIFY(read == none);
    read.setIndexes(some.indexes());
    QCOMPARE(read.activePage(), qint16(1));
    QCOMPARE(read.activeEqPage(), qint16(2));
}

void TestDetailsViews::windowFrame()
{
    TovanChannelPage rig(m_driver.get());
    ProjectFixture &p = rig.p;
    const CDeviceChannelKey channel(p.tovan, 1);
    auto counts = [&] { return MonitoringProbe::counts(p.controller(), p.loaded); };
    const QString before = counts();
    GUI::CChannelDetailsViewDefinition definition(channel);
    definition.pageInfos() << windowPage(8, "General", true, channel) << windowPage(99, "none", true, channel)
                           << windowPage(10, "Levels", false, channel) << windowPage(12, "Load", true, channel);
    definition.setSpeakerId(ProjectFixture::kOneWaySetup);
    definition.setStartPageIndex(2);
    {
        RecordingWindow window;
        QCOMPARE(window.currentIndex().indexes(), quint32(0xFFFFFFFF)); // no tab yet: (-1, -1)
        QVERIFY(window.setDetailsInfo(&definition));
        QVERIFY(window.viewDefinition() != &definition); // its own copy
        QVERIFY(!window.setDetailsInfo(&definition));   // once only
        QCOMPARE(window.tabWidget()->count(), 3);
        QCOMPARE(window.size(), QSize(586, 525));
        QCOMPARE(window.minimumSize(), QSize(586, 525));
        QCOMPARE(window.maximumSize(), QSize(586, 525));
        QCOMPARE(window.tabWidget()->height(), 492);
        QStringList tabs;
        for (int i = 0; i < window.tabWidget()->count(); ++i)
            tabs << window.tabWidget()->tabText(i) + (window.tabWidget()->isTabEnabled(i) ? "" : " (off)");
        QCOMPARE(tabs, QStringList({ "General", "Levels (off)", "Load" }));
        QCOMPARE(window.page(10), window.pages.at(1));
        QVERIFY(!window.page(99));
        // The start page is current and the only page monitored.
        QCOMPARE(window.currentIndex(), GUI::DetailsViews::CPageIndexes(2, 0));
        auto monitored = [&] {
            QString on;
            for (SlotPage *page : qAsConst(window.pages))
                on += page->isMonitoring() ? '1' : '0';
            return on;
        };
        QCOMPARE(monitored(), QStringLiteral("001"));
        const QString held = counts();
        window.setCurrentIndex(GUI::DetailsViews::CPageIndexes(0, 0));
        QCOMPARE(monitored(), QStringLiteral("100"));
        QCOMPARE(counts(), held); // one page's reference for another's
        window.setCurrentIndex(GUI::DetailsViews::CPageIndexes(0, 0)); // the same tab: nothing
        window.setCurrentIndex(GUI::DetailsViews::CPageIndexes(3, 0)); // out of range: nothing
        window.setCurrentIndex(GUI::DetailsViews::CPageIndexes(-1, 0));
        QCOMPARE(monitored(), QStringLiteral("100"));
        QCOMPARE(window.currentIndex(), GUI::DetailsViews::CPageIndexes(0, 0));
        // The pages' actions leave through the window; its notices reach every page.
        int tries = 0, actions = 0;
        QObject::connect(&window, &GUI::DetailsViews::ADetailsWidget::tryAction,
                         [&](quorvel::Gui::CRemoteActionData &) { ++tries; });
        QObject::connect(&window, &GUI::DetailsViews::ADetailsWidget::action,
                         [&](quorvel::Gui::CRemoteActionData &) { ++actions; });
        quorvel::Gui::CRemoteActionData data;
        emit window.pages.at(2)->tryAction(data);
        emit window.pages.at(1)->action(data);
        QCOMPARE(QString("%1 %2").arg(tries).arg(actions), QStringLiteral("1 1"));
        window.emitDataChanged(DataType(19), QVariant(), 0x2000000, QVariant());
        for (SlotPage *page : qAsConst(window.pages))
            QCOMPARE(page->calls, QStringList({ "delay" }));
    }
    QCOMPARE(counts(), before);
}

// The floating channel window's info bar shows a refusal notice whole: one too long for its
// line wrapped over the bar and the strip above it, every word in sight, the window's layout
// unchanged and clicks passing through to the page; a short one on the line itself.
void TestDetailsViews::channelWindowShowsTheWholeNotice()
{
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    using Window = GUI::DetailsViews::CChannelDetailsWidget;
    const CDeviceChannelKey channel(p.tovan, 1);
    GUI::CChannelDetailsViewDefinition definition(channel);
    definition.setDeviceType(quorvel::CoreLib::DeviceType::Tovan);
    definition.setSpeakerId(ProjectFixture::kTwoWaySetup);
    definition.setSpeakerWayCount(2);
    definition.pageInfos() << windowPage(8, "General", true, channel);
    Window window;
    QVERIFY(window.setDetailsInfo(&definition));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    GUI::DetailsViews::CDetailsInfoBar *bar = window.infoBar();
    QVERIFY(bar);
    const QRect barBefore = bar->geometry();
    const QRect pagesBefore = window.tabWidget()->geometry();

    const QString notice = QStringLiteral("Amplifier Tovan 1 refused the change of Level on channel A (BadONo). The "
                                          "change is undone: the amplifier keeps its value.");
    QVERIFY(bar->fontMetrics().horizontalAdvance(notice) > bar->width());
    bar->showNotice(notice);
    QCoreApplication::processEvents();
    // The panel: a child of the window named for it.
    auto *panel = window.findChild<QLabel *>(QStringLiteral("detailsNoticePanel"));
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->text(), notice);
    QVERIFY(panel->wordWrap());
    // Every line of it in sight: as tall as the wrapped text needs, within the window, its
    // bottom on the bar's.
    QVERIFY2(panel->height() >= panel->heightForWidth(panel->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(panel->height()).arg(panel->heightForWidth(panel->width()))));
    QVERIFY(window.rect().contains(panel->geometry()));
    QCOMPARE(panel->geometry().bottom(), bar->geometry().bottom());
    QVERIFY(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(bar->geometry(), barBefore);
    QCOMPARE(window.tabWidget()->geometry(), pagesBefore);
    window.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/details-notice-wrapped.png"));

    // A short one stands on the bar's line.
    bar->showNotice(QStringLiteral("Amplifier 6 refused the change of Mute (BadONo)."));
    QCoreApplication::processEvents();
    QVERIFY(!panel->isVisible());
    QCOMPARE(bar->geometry(), barBefore);
}

void TestDetailsViews::channelWindow()
{
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    offerDeviceBarFunctions(p, true);
    using Window = GUI::DetailsViews::CChannelDetailsWidget;
    QCOMPARE(Window::channelDescription(1, 1), QStringLiteral("A"));
    QCOMPARE(Window::channelDescription(1, 0), QStringLiteral("A"));
    QCOMPARE(Window::channelDescription(1, 2), QStringLiteral("A/B"));
    QCOMPARE(Window::channelDescription(3, 2), QStringLiteral("C/D"));
    QCOMPARE(Window::channelDescription(2, 3), QStringLiteral("B/C/D"));

    const CDeviceChannelKey channel(p.tovan, 1);
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(m_driver->SpeakerSetupInfo(ProjectFixture::kTwoWaySetup, setup));
    GUI::CChannelDetailsViewDefinition definition(channel);
    definition.setDeviceType(quorvel::CoreLib::DeviceType::Tovan);
    definition.setSpeakerId(ProjectFixture::kTwoWaySetup);
    definition.setSpeakerWayCount(2);
    definition.setChannelName(QStringLiteral("Left"));
    definition.pageInfos() << windowPage(8, "General", true, channel) << windowPage(9, "EQ", true, channel)
                           << windowPage(14, "Diagnostics", true, channel);
    const CDevicePropertyKey lock(p.tovan, 0, QStringLiteral("Status_LockMode"));
    const CDevicePropertyKey error(p.tovan, 0, QStringLiteral("Error_GnrlErr"));
    auto counts = [&] { return MonitoringProbe::counts(p.controller(), lock) + ' ' + MonitoringProbe::counts(p.controller(), error); };
    const QString before = counts();
    {
        Window window;
        QVERIFY(window.windowFlags() & Qt::Tool);
        QVERIFY(window.windowTitle().isEmpty());
        QVERIFY(window.setDetailsInfo(&definition));
        QCOMPARE(window.windowTitle(), QStringLiteral("Left | %1 (A/B)").arg(setup.displayNameShort()));
        QCOMPARE(window.infoBar()->titleType(), GUI::DetailsViews::CDetailsInfoBar::TT_Channel);
        QCOMPARE(window.infoBar()->channelDescription(), QStringLiteral("A/B"));
        QCOMPARE(window.infoBar()->setupName(), setup.displayNameShort());
        QCOMPARE(window.infoBar()->remId(), QStringLiteral("1.05"));
        // The Tovan's pages.
        QCOMPARE(builtClass(window.tabWidget()->widget(0)), QStringLiteral("CChannelDetailsPageGeneralLxNumber"));
        QCOMPARE(builtClass(window.tabWidget()->widget(1)), QStringLiteral("CChannelDetailsPageEqLx"));
        QCOMPARE(builtClass(window.tabWidget()->widget(2)), QStringLiteral("CChannelDetailsPageDiagnostics"));
        // Lock and Error stay polled, whatever tab is current.
        QCOMPARE(window.monitoredKeys(), QStringList({ lock.toString(), error.toString() }));
        const QString held = counts();
        QVERIFY(held != before);
        window.setCurrentIndex(GUI::DetailsViews::CPageIndexes(2, 1));
        QCOMPARE(window.tabWidget()->currentIndex(), 2);
        QCOMPARE(window.currentIndex(), GUI::DetailsViews::CPageIndexes(2, 1)); // the EQ view goes along
        window.setCurrentIndex(GUI::DetailsViews::CPageIndexes(1, 0));
        QVERIFY(counts() != before);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(counts(), before);

    // Without a name; without a page 9 the index is (0, 0) on any tab.
    definition.setChannelName(QString());
    definition.pageInfos().removeAt(1);
    Window unnamed;
    QVERIFY(unnamed.setDetailsInfo(&definition));
    QCOMPARE(unnamed.windowTitle(), QStringLiteral("%1 (A/B)").arg(setup.displayNameShort()));
    unnamed.setCurrentIndex(GUI::DetailsViews::CPageIndexes(1, 0));
    QCOMPARE(unnamed.tabWidget()->currentIndex(), 1);
    QCOMPARE(unnamed.currentIndex(), GUI::DetailsViews::CPageIndexes(0, 0));
}

void TestDetailsViews::channelPageFactory()
{
    using T = quorvel::CoreLib::DeviceType;
    using Window = GUI::DetailsViews::CChannelDetailsWidget;
    const T types[] = { T::Holma, T::Mirra, T::Kelo, T::Tovan, T::Lx, T::Pessa, T::Ulvo, T::Wendo, T::Vantor, T::Unknown };
    PageTableTab tab;
    GUI::CChannelDetailsViewDefinition definition(CDeviceChannelKey(1, 1));
    for (T type : types) {
        for (bool tarvex : { false, true }) {
            definition.setDeviceType(type);
            definition.setIsTVSetup(tarvex);
            const QString row = QStringLiteral("type 0x%1 Tarvex %2 ").arg(quint32(type), 0, 16).arg(tarvex);
            for (int pageId : { 7, 15 })
                QVERIFY2(!Window::pageMaker(pageId, type, tarvex), qPrintable(row + QString::number(pageId)));
            for (int pageId = 8; pageId <= 14; ++pageId) {
                const QString where = row + QString::number(pageId);
                const Window::PageMaker maker = Window::pageMaker(pageId, type, tarvex);
                QVERIFY2(maker, qPrintable(where));
                CPageInfo info(CPageInfo::PT_Channel);
                info.setPageId(GUI::ChannelDetailsViewPageID(pageId));
                std::unique_ptr<QWidget> own(maker(nullptr, &definition, info));
                std::unique_ptr<QWidget> tabs(tab.createPage(info, &definition));
                const QString windowClass = builtClass(own.get());
                const QString tabClass = builtClass(tabs.get());
                // The tab shows the window's page.
                QVERIFY2(windowClass == tabClass, qPrintable(where + ": " + windowClass + " / " + tabClass));
            }
        }
    }
}

void TestDetailsViews::deviceWindow()
{
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    using Window = GUI::DetailsViews::CDeviceDetailsWidget;
    const CDeviceKey key(p.tovan);
    auto setName = [&](const QString &name) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Name);
        device.setDeviceId(p.tovan);
        device.setName(name);
        p.controller().setRecord(device.uniqueId(), &device);
    };
    auto definitionOf = [&](quorvel::CoreLib::DeviceType type) {
        GUI::CDeviceDetailsViewDefinition definition(key);
        definition.setDeviceType(type);
        definition.setChannelCount(4);
        for (int pageId : { 18, 25, 28, 22 }) {
            CPageInfo info(CPageInfo::PT_Device);
            info.setPageId(GUI::DeviceDetailsViewPageID(pageId));
            info.setTitle(QString::number(pageId));
            info.setTargetKey(key);
            definition.pageInfos() << info;
        }
        return definition;
    };
    setName(QString());
    {
        const GUI::CDeviceDetailsViewDefinition kelo = definitionOf(quorvel::CoreLib::DeviceType::Kelo);
        Window window;
        QVERIFY(window.setDetailsInfo(&kelo));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kelo - 1.05"));
        QCOMPARE(window.infoBar()->titleType(), GUI::DetailsViews::CDetailsInfoBar::TT_Device);
        QCOMPARE(window.infoBar()->remId(), QStringLiteral("1.05"));
        QCOMPARE(window.infoBar()->deviceType(), QStringLiteral("Kelo"));
        QCOMPARE(window.tabWidget()->count(), 3); // no page for id 28
    }
    setName(QStringLiteral("Name"));
    const GUI::CDeviceDetailsViewDefinition lx = definitionOf(quorvel::CoreLib::DeviceType(0xA7000008));
    Window window;
    QVERIFY(window.setDetailsInfo(&lx));
    QCOMPARE(window.windowTitle(), QStringLiteral("Name | Lx - 1.05"));
    QStringList tabs;
    for (int i = 0; i < window.tabWidget()->count(); ++i)
        tabs << window.tabWidget()->tabText(i) + ' ' + builtClass(window.tabWidget()->widget(i));
    QCOMPARE(tabs, QStringList({ "18 CDeviceDetailsPageNotAvailable", "25 CDeviceDetailsPageNotAvailable",
                                 "22 CDeviceDetailsPageInfo" }));
}

void TestDetailsViews::devicePageFactory()
{
    using T = quorvel::CoreLib::DeviceType;
    using Window = GUI::DetailsViews::CDeviceDetailsWidget;
    const T types[] = { T::Holma, T::Mirra, T::Kelo, T::Tovan, T::Lx, T::Pessa, T::Ulvo, T::Wendo, T::Vantor, T::Unknown };
    PageTableTab tab;
    GUI::CDeviceDetailsViewDefinition definition(CDeviceKey(1));
    for (T type : types) {
        definition.setDeviceType(type);
        const QString row = QStringLiteral("type 0x%1 page ").arg(quint32(type), 0, 16);
        for (int pageId : { 17, 28 })
            QVERIFY2(!Window::pageMaker(pageId, type), qPrintable(row + QString::number(pageId)));
        for (int pageId = 18; pageId <= 27; ++pageId) {
            const QString where = row + QString::number(pageId);
            const Window::PageMaker maker = Window::pageMaker(pageId, type);
            QVERIFY2(maker, qPrintable(where)); // never null, the unknown type included
            CPageInfo info(CPageInfo::PT_Device);
            info.setPageId(GUI::DeviceDetailsViewPageID(pageId));
            std::unique_ptr<QWidget> own(maker(nullptr, &definition, info));
            std::unique_ptr<QWidget> tabs(tab.createPage(info, &definition));
            const QString windowClass = builtClass(own.get());
            const QString tabClass = builtClass(tabs.get());
            // The tab shows the window's page; it stays blank for the unknown type.
            const QString expected = type == T::Unknown ? QString() : windowClass;
            QVERIFY2(tabClass == expected, qPrintable(where + ": " + windowClass + " / " + tabClass));
            if (type == T::Pessa && pageId == 25)
                QCOMPARE(windowClass, QStringLiteral("CDeviceDetailsPageNotAvailable"));
        }
    }
}

void TestDetailsViews::managerOpenAndReopen()
{
    DetailsViewsCases::managerOpenAndReopen(m_driver.get());
}

void TestDetailsViews::managerNotices()
{
    DetailsViewsCases::managerNotices(m_driver.get());
}

void TestDetailsViews::managerRemovals()
{
    DetailsViewsCases::managerRemovals(m_driver.get());
}

void TestDetailsViews::managerSaveAndRestore()
{
    DetailsViewsCases::managerSaveAndRestore(m_driver.get());
}

TESK_GUI_TEST_MAIN(TestDetailsViews)
#include "tst_detailsviews.moc"

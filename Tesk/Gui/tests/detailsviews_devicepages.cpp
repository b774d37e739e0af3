// The device pages' cases of the details views' suite: the General pages of every model over
// the fleet's devices of the shipping driver, their decisions as tables and their layouts
// at one worked size.
#include "detailsviews_support.h"

#include "DeviceFleet.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemoteManager.h"
#include "DeviceRig.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGPIOxL.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneral.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMHolma.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMKelo.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMxL.h"
#include "Gui/DetailsViews/CGPIODetailsControlBar.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralKelo.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralLxNoTemp.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralVantor.h"
#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandby.h"
#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandbyLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageFallback.h"
#include "Gui/DetailsViews/CDeviceDetailsPageFallbackLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageInfo.h"
#include "Gui/DetailsViews/CDeviceDetailsPageInputGain.h"
#include "Gui/DetailsViews/CDeviceDetailsPageInputGainLx.h"
#include "Graphics/Items/graphicsLed.h"
#include "remoteControl/CRemoteActionData.h"
#include "Gui/DetailsViews/CDeviceDetailsPageMCL.h"
#include "Gui/DetailsViews/CDeviceDetailsPageMCLLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageNarvi.h"
#include "Gui/DetailsViews/CDeviceDetailsPageNarviLx.h"
#include "CDeviceProperty.h"
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"
#include "Gui/DetailsViews/CGraphicsLineLayoutItem.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CTemperature.h"
#include "dataTypes/DeviceType.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsLayout>
#include <QSet>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace P7742;
using GUI::CPageInfo;
using GUI::DetailsViews::ADeviceDetailsPage;
using GUI::DetailsViews::CDeviceDetailsPageGeneral;
using GUI::DetailsViews::CDeviceDetailsPageGeneralKelo;
using GUI::DetailsViews::CDeviceDetailsPageGeneralLx;
using GUI::DetailsViews::CDeviceDetailsPageGeneralVantor;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

// The scripted library no longer offers the functions named.
void withdrawFunctions(ProjectFixture &p, const QStringList &names)
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        for (const QString &name : names)
            module->answers.remove(QStringLiteral("controlFunctionInfo.") + name);
    }
}

// The scripted library reports the property's support as given.
void setSupported(ProjectFixture &p, const char *name, bool supported)
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) })
        module->answers.insert(QStringLiteral("isDevicePropertySupported.") + QLatin1String(name), supported);
}

// Main colour, sub colour and flags the scripted library answers for every property the
// device pages bind, and whether it reports the digital-input properties.
void offerDevicePageFunctions(ProjectFixture &p, bool digitalInputs)
{
    const char *names[] = { "Settings_PwrOn", "Status_LockMode", "Error_GnrlErr", "Error_SmpsTempOff",
                            "Error_SmpsTempWarn", "Status_SmpsTemperature", "Status_SmpsVoltage", "Settings_InputMode",
                            "Settings_InputModes", "Status_DiginLock", "Status_DiginStatus", "Input_Digital_Mode",
                            "Input_Digital_Sync", "Input_Digital_SampleStatus", "Settings_LaserMode", "Status_Angle",
                            "Status_Temperature", "Status_Humidity", "Fixed_HardwareVariant", "Fixed_FirmwareVersion",
                            "Fixed_SerNr", "Fixed_MACAddr", "Status_IpAddr", "Status_IpMask", "Settings_MCLEnable",
                            "Settings_MCLValue", "Settings_InputGainEnable", "Input_Analog_Status",
                            "Input_Digital_Status", "Input_Analog_Gain", "Input_Digital_Gain",
                            "Settings_InputFallbackMode", "Status_InputFallbackActive", "Settings_InputOverrideMode",
                            "Status_InputOverrideActive", "Settings_InputOverrideThreshold",
                            "Settings_InputOverrideHoldTime", "Settings_InputOverrideAttackTime",
                            "Settings_InputOverrideReleaseTime", "Status_AutoStandbyStatus", "Settings_AutoStandbyMode",
                            "Settings_AutoStandbyTime", "Settings_AutoStandbyThreshold",
                            "Input_Analog_AutoStandbyEnable", "Input_Digital_AutoStandbyEnable",
                            "Input_Digital_RxDevice", "Input_Digital_RxConnector", "Input_Digital_TxStream",
                            "Input_Digital_RxLabel", "Input_Digital_NvDataPri", "Input_Digital_NvDataSec", "Gpio_Mode",
                            "Gpio_FunctionIn", "Gpio_FunctionOut", "Gpio_State", "Gpio_ObjectState",
                            "Gpio_FaultState", "En_Psp_Enabled", "ChErr_PspErr", "En_Psp_NotchOut",
                            "En_Psp_DetectionTime", "En_Psp_Fg", "En_Psp_FgFine", "En_Psp_Q", "En_Psp_Threshold",
                            "ChStatus_PspVoltage", "Settings_PspInputMode", "Psp_Psp_Enabled", "Psp_Psp_Err",
                            "Psp_Psp_NotchOut", "Psp_Psp_DetectionTime", "Psp_Psp_Fg", "Psp_Psp_FgFine", "Psp_Psp_Q",
                            "Psp_Psp_Threshold", "Psp_Psp_Voltage", "Input_Digital_Lock" };
    QStringList all;
    for (const char *name : names)
        all << QString::fromLatin1(name);
    for (const char *kind : { "Analog", "Digital" }) {
        for (const char *name : { "Mode", "Enable", "Err", "NotchOut", "DetectionTime", "Freq", "Q", "Threshold",
                                  "Voltage", "Level", "PSP" })
            all << QStringLiteral("InputMonitoring_%1_%2").arg(QLatin1String(kind), QLatin1String(name));
    }
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        for (const QString &name : all)
            module->answers.insert(QStringLiteral("controlFunctionInfo.") + name, QVariantList({ 3, -1, 0 }));
        module->answers.insert(QStringLiteral("isDevicePropertySupported"), digitalInputs);
    }
}

// A device page of one fleet device as the window's page table makes it, polished (its
// items built).
struct DevicePageRig
{
    DevicePageRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, DeviceType type, bool digitalInputs = true,
                  int pageId = 18, const QStringList &withdrawn = {}, const QStringList &unsupported = {})
        : p(driver)
        , fleet(p)
        , device(fleet.device(type))
        , definition(CDeviceKey(device))
    {
        offerDevicePageFunctions(p, digitalInputs);
        withdrawFunctions(p, withdrawn);
        for (const QString &name : unsupported)
            setSupported(p, qPrintable(name), false);
        definition.setDeviceType(type);
        definition.setChannelCount(DeviceFleet::channelCount(type));
        definition.hideDetailsButtons();
        CPageInfo info(CPageInfo::PT_Device);
        info.setPageId(GUI::DeviceDetailsViewPageID(pageId));
        info.setTargetKey(CDeviceKey(device));
        const GUI::DetailsViews::CDeviceDetailsWidget::PageMaker maker =
            GUI::DetailsViews::CDeviceDetailsWidget::pageMaker(pageId, type);
        page.reset(maker ? maker(nullptr, &definition, info) : nullptr);
        if (page) {
            QEvent polish(QEvent::Polish);
            QApplication::sendEvent(page.get(), &polish);
        }
    }
    template<class Page> Page *as() const { return qobject_cast<Page *>(page.get()); }
    CDevicePropertyKey key(const char *name, quint16 record = 0) const
    {
        CDevicePropertyKey k(device, 0, QString::fromLatin1(name));
        k.setRecordNumber(record);
        return k;
    }
    // Puts the property's value (and, when given, value-text index) into the data model.
    bool setValue(const CDevicePropertyKey &k, const QVariant &value, int textIndex = -1)
    {
        Controller::AController &c = p.controller();
        if (!monitored.contains(k.toString())) {
            c.addToMonitoring(k, 2);
            monitored.insert(k.toString());
        }
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value);
        record.setValue(value);
        if (textIndex >= 0)
            record.setValueStringIndex(textIndex);
        c.currentProject()->dataSet().commonData()->setDevicePropertyRecord(k, &record);
        DataModel::CDevicePropertyRecord stored(DataModel::CDevicePropertyRecord::M_Value);
        stored.setUniqueId(k.toString());
        return c.getRecord(&stored) && stored.value() == value;
    }
    // Takes the property out of the data model again.
    void forget(const CDevicePropertyKey &k)
    {
        if (monitored.remove(k.toString()))
            p.controller().removeFromMonitoring(k, 0);
    }
    ProjectFixture p;
    DeviceFleet fleet;
    quint16 device;
    QSet<QString> monitored;
    GUI::CDeviceDetailsViewDefinition definition;
    std::unique_ptr<ADeviceDetailsPage> page;
};

// The function numbers of the General family whose slot holds an item, in order.
QString madeFunctions(const ADeviceDetailsPage &page)
{
    QStringList made;
    for (int f = 0; f < ADeviceDetailsPage::F_Count; ++f) {
        if (page.uniqueId(f))
            made << QString::number(f);
    }
    return made.join(' ');
}

QString joined(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(' ');
}

QRectF rectOf(const CDeviceDetailsPageGeneral &page, int function)
{
    const auto *item = page.control(function);
    return item ? item->rectangle() : QRectF();
}

// A row placed as (x, y, width, 20): its height is 20 or the item's minimum when larger.
QRectF rowOf(const CDeviceDetailsPageGeneral &page, int function)
{
    const auto *item = page.control(function);
    if (!item)
        return QRectF();
    QRectF rect = item->rectangle();
    if (rect.height() == qMax<qreal>(20, item->minimumSize().height()))
        rect.setHeight(20);
    return rect;
}

// A GPIO page whose device refuses the items of the keys listed (the library makes none).
class GpioPageRefusing : public GUI::DetailsViews::CDeviceDetailsPageGPIOxL
{
public:
    using CDeviceDetailsPageGPIOxL::CDeviceDetailsPageGPIOxL;
    bool addItem(DataModel::CRemoteControlRecord *record, QGraphicsItem *parent, QGraphicsItem **created) override
    {
        if (refused.contains(record->functionKey().toString()))
            return false;
        return CDeviceDetailsPageGPIOxL::addItem(record, parent, created);
    }
    QStringList refused;
};

} // namespace

namespace DetailsViewsCases {

void generalItems_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QList<int>>("functions");
    QTest::addColumn<QString>("texts");
    const QList<int> bar = { 0, 1, 2 };
    const QList<int> temperature = { 3, 4, 5 };
    QTest::newRow("Holma") << int(DeviceType::Holma) << false << "CDeviceDetailsPageGeneral"
                           << (bar + temperature + QList<int>{ 25 }) << "temp volt";
    QTest::newRow("Kelo") << int(DeviceType::Kelo) << false << "CDeviceDetailsPageGeneralKelo"
                          << (bar + temperature + QList<int>{ 6, 25, 42, 43 }) << "temp volt inputmode";
    QTest::newRow("Mirra") << int(DeviceType::Mirra) << false << "CDeviceDetailsPageGeneralKelo"
                           << (bar + temperature + QList<int>{ 6, 25, 42, 43 }) << "temp volt inputmode";
    QTest::newRow("Tovan digital") << int(DeviceType::Tovan) << true << "CDeviceDetailsPageGeneralLx"
                                   << (bar + temperature + QList<int>{ 6, 7, 25, 76, 77, 84, 85 }) << "temp volt";
    QTest::newRow("Tovan note") << int(DeviceType::Tovan) << false << "CDeviceDetailsPageGeneralLx"
                                << (bar + temperature + QList<int>{ 25 }) << "temp volt note";
    for (DeviceType type : { DeviceType::Pessa, DeviceType::Ulvo, DeviceType::Wendo })
        QTest::newRow(qPrintable(quorvel::CoreLib::deviceEnumToString(type)))
            << int(type) << true << "CDeviceDetailsPageGeneralLxNoTemp"
            << (bar + QList<int>{ 6, 7, 25, 76, 77, 84, 85 }) << "volt";
}

// Which items, texts and sections each model's page has; the Lx radio for D1/D2 replaced
// the hidden input-mode list at number 6.
void generalItems(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    QFETCH(int, type);
    QFETCH(bool, digital);
    QFETCH(QString, className);
    QFETCH(QList<int>, functions);
    QFETCH(QString, texts);
    DevicePageRig rig(driver, DeviceType(type), digital);
    auto *page = rig.as<CDeviceDetailsPageGeneral>();
    QVERIFY(page);
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()).section(':', -1), className);
    QCOMPARE(madeFunctions(*page), joined(functions));
    QStringList shown;
    if (page->supplyTempLabel())
        shown << "temp";
    if (page->mainsVoltageLabel())
        shown << "volt";
    if (auto *kelo = rig.as<CDeviceDetailsPageGeneralKelo>()) {
        if (kelo->inputModeLabel() && kelo->digitalInputLabel() && kelo->sectionLine() && kelo->digitalInputBox())
            shown << "inputmode";
    }
    if (auto *lx = rig.as<CDeviceDetailsPageGeneralLx>()) {
        if (lx->noteLong() && lx->noteShort() && lx->noteTitle())
            shown << "note";
        if (digital) {
            QCOMPARE(page->control(6)->controlType(), quorvel::Gui::RCT_SwitchRadio);
            QCOMPARE(CDevicePropertyKey(page->control(6)->functionKey()).propertyName(), QStringLiteral("Input_Digital_Mode"));
            QCOMPARE(CDevicePropertyKey(page->control(7)->functionKey()).recordNumber(), 3);
            QCOMPARE(lx->rowLabel(77)->text(), QStringLiteral("Sampling rate"));
            // The hidden list stays in the scene, only to have the input modes monitored.
            int hiddenLists = 0;
            for (auto *item : page->remoteScene()->itemList().items())
                hiddenLists += item->controlType() == quorvel::Gui::RCT_List && !item->graphicsItem()->isVisible();
            QCOMPARE(hiddenLists, 1);
        }
    }
    QCOMPARE(shown.join(' '), texts);
    if (page->control(5))
        QCOMPARE(page->control(5)->label(),
                 QStringLiteral("T (%1)").arg(quorvel::CoreLib::DataTypes::CTemperature::suffix(P7742::unitTemperature)));
    // A second polish builds nothing more.
    const int items = page->remoteScene()->itemList().size();
    QEvent polish(QEvent::Polish);
    QApplication::sendEvent(page, &polish);
    QCOMPARE(page->remoteScene()->itemList().size(), items);
}

void generalMainBar()
{
    using G = CDeviceDetailsPageGeneral;
    const struct { bool power, lock, error; QVector<G::MainBarEntry> entries; } rows[] = {
        { true, true, true,
          { G::MB_Power, G::MB_Stretch1, G::MB_LockText, G::MB_LockLed, G::MB_Stretch1, G::MB_ErrorText, G::MB_ErrorLed,
            G::MB_Stretch10 } },
        // Without the power switch its stretch goes too; the later stretches land at the end.
        { false, true, true,
          { G::MB_LockText, G::MB_LockLed, G::MB_Stretch1, G::MB_ErrorText, G::MB_ErrorLed, G::MB_Stretch10 } },
        { true, false, true,
          { G::MB_Power, G::MB_Stretch1, G::MB_LockText, G::MB_Stretch1, G::MB_ErrorText, G::MB_ErrorLed,
            G::MB_Stretch10 } },
        { false, false, false, { G::MB_LockText, G::MB_Stretch1, G::MB_ErrorText, G::MB_Stretch10 } },
    };
    for (const auto &row : rows)
        QCOMPARE(G::mainBarSequence(row.power, row.lock, row.error), row.entries);
}

// Input-mode notices drive the clock selection; another device's change does nothing.
void generalClockSelection(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    bool d1 = true;
    bool d3 = true;
    const struct { int mode; bool d1d2, d3d4; } rules[] = {
        { 1, false, false }, { 2, true, false }, { 3, false, true }, { 4, true, true }, { 0, false, false }, { 7, false, false },
    };
    for (const auto &rule : rules) {
        CDeviceDetailsPageGeneralLx::clockSelectionEnabled(rule.mode, d1, d3);
        QCOMPARE(d1, rule.d1d2);
        QCOMPARE(d3, rule.d3d4);
    }

    DevicePageRig rig(driver, DeviceType::Tovan);
    auto *page = rig.as<CDeviceDetailsPageGeneralLx>();
    QVERIFY(page && page->control(6) && page->control(7));
    auto enabled = [&] {
        return QStringLiteral("%1%2").arg(int(page->control(6)->graphicsItem()->isEnabled()))
            .arg(int(page->control(7)->graphicsItem()->isEnabled()));
    };
    QCOMPARE(enabled(), QStringLiteral("11")); // as built, until the first notice
    const CDevicePropertyKey modes = rig.key("Settings_InputModes");
    for (const auto &rule : rules) {
        QVERIFY(rig.setValue(modes, rule.mode));
        page->onDataChanged(DataType(4), modes.toString(), 0x100000, QVariant());
        QCOMPARE(page->inputMode(), rule.mode);
        QCOMPARE(enabled(), QStringLiteral("%1%2").arg(int(rule.d1d2)).arg(int(rule.d3d4)));
    }
    QVERIFY(rig.setValue(modes, 4));
    page->onDataChanged(DataType(4), modes.toString(), 0x40, QVariant()); // flags alone are enough
    QCOMPARE(enabled(), QStringLiteral("11"));
    CDevicePropertyKey other(rig.p.pessa, 0, QStringLiteral("Settings_InputModes"));
    QVERIFY(rig.setValue(other, 1));
    page->onDataChanged(DataType(4), other.toString(), 0x100040, QVariant());
    QCOMPARE(page->inputMode(), 4);
    QCOMPARE(enabled(), QStringLiteral("11"));
}

// The General page's radio buttons offer the property's value texts as their choices.
void generalRadioChoices(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    const QStringList sources { QStringLiteral("None"), QStringLiteral("Source 1"), QStringLiteral("Source 2"),
                                QStringLiteral("Source 3") };
    const struct { DeviceType type; int function; QStringList choices; } radios[] = {
        { DeviceType::Tovan, 6, sources }, // clock selection of D1/D2
        { DeviceType::Tovan, 7, sources }, // and of D3/D4
        { DeviceType::Kelo, 6, { QStringLiteral("Anlg"), QStringLiteral("Dig") } },
    };
    for (const auto &radio : radios) {
        DevicePageRig rig(driver, radio.type);
        auto *page = rig.as<CDeviceDetailsPageGeneral>();
        QVERIFY(page && page->control(radio.function));
        ADeviceDetailsPage::CControlData *item = page->control(radio.function);
        QCOMPARE(item->controlType(), quorvel::Gui::RCT_SwitchRadio);
        QStringList choices;
        QString text;
        QVariant value;
        for (int i = 0; item->valueAt(i, text, value, QString()); ++i)
            choices << text;
        QCOMPARE(choices, radio.choices);
    }
}

// A value change of a digital-input status shows the value's text when the value has texts;
// the box's LED keeps the number.
void generalValueTexts(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    DevicePageRig rig(driver, DeviceType::Kelo);
    auto *page = rig.as<CDeviceDetailsPageGeneral>();
    QVERIFY(page && page->control(43));
    const CDevicePropertyKey status = rig.key("Status_DiginStatus");
    Controller::AController &c = rig.p.controller();
    DataModel::CDevicePropertyRecord described;
    described.setDeviceId(rig.device);
    described.setPropertyName(status.propertyName());
    Controller::ADevice *device = c.deviceManager()->deviceAt(rig.device);
    QVERIFY(device && device->devicePropertyInfo(described, true));
    const int texts = c.stringValueIndex(rig.device, described);
    QVERIFY(texts > 0);
    const QString text = c.valueToString(texts, 1);
    QVERIFY(!text.isEmpty() && text != QLatin1String("1"));
    auto shown = [&] { return page->control(43)->remoteValue(status.toString()).toString(); };
    QVERIFY(rig.setValue(status, 1, texts));
    page->onDataChanged(DataType(4), status.toString(), 0x100000, QVariant());
    QCOMPARE(shown(), text);
    QVERIFY(rig.setValue(status, 2, 0)); // no texts: the number stays
    page->onDataChanged(DataType(4), status.toString(), 0x100000, QVariant());
    QCOMPARE(shown(), QStringLiteral("2"));
    // The input-lock LED of the same box follows the number, texts or not.
    const CDevicePropertyKey inputLock = rig.key("Status_DiginLock");
    QVERIFY(page->control(42) && page->control(42)->controlType() == quorvel::Gui::RCT_Led);
    for (int value : { 1, 0, 1 }) {
        QVERIFY(rig.setValue(inputLock, value, texts));
        page->onDataChanged(DataType(4), inputLock.toString(), 0x100000, QVariant());
        QCOMPARE(page->control(42)->remoteValue(inputLock.toString()).toInt(), value);
    }
    // A property outside the prefixes keeps its number, texts or not.
    const CDevicePropertyKey lock = rig.key("Status_LockMode");
    QVERIFY(rig.setValue(lock, 1, texts));
    page->onDataChanged(DataType(4), lock.toString(), 0x100000, QVariant());
    QCOMPARE(page->control(1)->remoteValue(lock.toString()).toString(), QStringLiteral("1"));
}

// The meter's label and converter follow the application's temperature unit.
void generalTemperatureUnit(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using namespace quorvel::CoreLib::DataTypes;
    DevicePageRig rig(driver, DeviceType::Holma);
    auto *page = rig.as<CDeviceDetailsPageGeneral>();
    QVERIFY(page && page->control(5));
    const UnitTemperature before = P7742::unitTemperature;
    for (UnitTemperature unit : { UnitTemperature::Fahrenheit, UnitTemperature::Kelvin, UnitTemperature::Celsius }) {
        P7742::unitTemperature = unit;
        page->setTemperatureUnit(unit);
        QCOMPARE(page->control(5)->label(), QStringLiteral("T (%1)").arg(CTemperature::suffix(unit)));
        QVERIFY(page->control(5)->propertyUnitConverter()
                == unitConverter(UnitType::Temperature, UnitDelay(-1), UnitLength(-1), unit));
    }
    QVERIFY(page->control(5)->propertyUnitConverter() == nullptr); // the base unit converts nothing
    P7742::unitTemperature = before;
}

// One worked size: 600 x 400 of content, L = 210.
void generalLayout(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    {
        DevicePageRig rig(driver, DeviceType::Holma);
        auto *page = rig.as<CDeviceDetailsPageGeneral>();
        page->contentWidget()->setGeometry(0, 0, 600, 400);
        page->layoutContent();
        QCOMPARE(page->supplyTempLabel()->pos(), QPointF(7, 10));
        QCOMPARE(rowOf(*page, 3), QRectF(94, 38, 65, 20));
        QCOMPARE(rowOf(*page, 4), QRectF(94, 68, 65, 20));
        QCOMPARE(rectOf(*page, 5), QRectF(88, 104, 60, 192));
        QCOMPARE(page->mainsVoltageLabel()->pos(), QPointF(7, 340));
        QCOMPARE(rowOf(*page, 25), QRectF(52, 366, 88, 20));
        // Nothing happens at zero size.
        page->contentWidget()->setGeometry(0, 0, 0, 400);
        page->layoutContent();
        QCOMPARE(rowOf(*page, 3), QRectF(94, 38, 65, 20));
    }
    {
        DevicePageRig rig(driver, DeviceType::Kelo);
        auto *page = rig.as<CDeviceDetailsPageGeneralKelo>();
        page->contentWidget()->setGeometry(0, 0, 600, 400);
        page->layoutContent();
        // R = 390, m = 78.
        QCOMPARE(page->sectionLine()->line(), QLineF(0, 0, 400, 0));
        QCOMPARE(page->sectionLine()->pos(), QPointF(200, 200));
        QCOMPARE(page->inputModeLabel()->pos(), QPointF(217, 10));
        QCOMPARE(page->digitalInputLabel()->pos(), QPointF(217, 210));
        QCOMPARE(rectOf(*page, 6).topLeft(), QPointF(327, 118));
        QCOMPARE(rectOf(*page, 6).width(), 156.0);
        QCOMPARE(rectOf(*page, 43).width(), 78.0);
        const QRectF children = page->digitalInputBox()->childrenBoundingRect();
        QCOMPARE(page->digitalInputBox()->geometry().left(), qreal(int(210 + (390 - children.width()) * 0.5)));
        QCOMPARE(page->digitalInputBox()->geometry().top(), qreal(int((400 - children.height()) * 0.5)));
    }
    {
        DevicePageRig rig(driver, DeviceType::Tovan);
        auto *page = rig.as<CDeviceDetailsPageGeneralLx>();
        page->contentWidget()->setGeometry(0, 0, 600, 400);
        page->layoutContent();
        // x = 315, A = 275, s = 30.
        QCOMPARE(rowOf(*page, 6), QRectF(315, 71, 275, 20));
        QCOMPARE(page->rowLabel(6)->pos(), QPointF(215, 75));
        QCOMPARE(rowOf(*page, 7), QRectF(315, 230, 275, 20));
        QCOMPARE(rowOf(*page, 76), QRectF(315, 100, 137, 20));
        QCOMPARE(rowOf(*page, 77), QRectF(315, 130, 137, 20));
        QCOMPARE(page->rowLabel(77)->pos(), QPointF(215, 134));
        QCOMPARE(rowOf(*page, 84), QRectF(315, 260, 137, 20));
        QCOMPARE(rowOf(*page, 85), QRectF(315, 290, 137, 20));
    }
    // The note: two lines while the long one fits in 60 % of the page area, else four.
    QVERIFY(!CDeviceDetailsPageGeneralLx::useShortNote(1000, 600));
    QVERIFY(CDeviceDetailsPageGeneralLx::useShortNote(1000, 601));
    DevicePageRig rig(driver, DeviceType::Tovan, false);
    auto *page = rig.as<CDeviceDetailsPageGeneralLx>();
    const qreal longWidth = page->noteLong()->boundingRect().width();
    QCOMPARE(page->noteLong()->text().count('\n'), 1);
    QCOMPARE(page->noteShort()->text().count('\n'), 3);
    QVERIFY(page->noteLong()->text().contains(QStringLiteral("Input mode of the Tovan cannot be changed when Tesk is in Tuning or Show mode.")));
    for (const qreal area : { qreal(int(longWidth / 0.6) + 2), qreal(int(longWidth / 0.6) - 2) }) {
        page->pageBody()->setGeometry(0, 0, area, 500);
        page->contentWidget()->setGeometry(0, 0, area, 400);
        page->layoutContent();
        const bool narrow = 0.4 * area + longWidth > area;
        QCOMPARE(page->noteShort()->isVisible(), narrow);
        QCOMPARE(page->noteLong()->isVisible(), !narrow);
        QCOMPARE(page->noteTitle()->pos(), QPointF(int(0.35 * area) + 5, 10));
    }
}

// The sensor's grid: items only for supported properties, the separators always.
void generalVantor(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    DevicePageRig rig(driver, DeviceType::Vantor);
    auto *page = rig.as<CDeviceDetailsPageGeneralVantor>();
    QVERIFY(page);
    QVERIFY(page->mainBar() && page->content());
    QVERIFY(!page->noticeText());
    QCOMPARE(madeFunctions(*page), QStringLiteral("122 123 124 125"));
    QStringList texts;
    for (auto *text : page->texts())
        texts << (text ? text->text() : QStringLiteral("-"));
    QCOMPARE(texts, QStringList({ "Laser", "Angle", "Environment", "T", "hum." }));
    QVERIFY(page->separatorLeft() && page->separatorRight());

    // Without the laser-mode function neither heading nor radio; the separators stay.
    withdrawFunctions(rig.p, { QStringLiteral("Settings_LaserMode") });
    CPageInfo info(CPageInfo::PT_Device);
    info.setPageId(GUI::DeviceDetailsViewPageID(18));
    info.setTargetKey(CDeviceKey(rig.device));
    CDeviceDetailsPageGeneralVantor bare(nullptr, &rig.definition, info);
    QEvent polish(QEvent::Polish);
    QApplication::sendEvent(&bare, &polish);
    QCOMPARE(madeFunctions(bare), QStringLiteral("123 124 125"));
    QVERIFY(!bare.texts().at(0));
    QVERIFY(bare.separatorLeft() && bare.separatorRight());
}

// The information rows, built in the constructor, at 600 x 400 of page area.
void infoPage(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::CDeviceDetailsPageInfo;
    const struct { QStringList withdrawn; QString functions; QStringList labels; } rows[] = {
        { {}, "8 9 11 12 13 14",
          { "Hardware version", "Firmware version", "Serial number", "MAC address", "IP address", "IP mask" } },
        { { "Status_IpAddr", "Status_IpMask" }, "8 9 11 12",
          { "Hardware version", "Firmware version", "Serial number", "MAC address" } },
    };
    for (const auto &row : rows) {
        ProjectFixture p(driver);
        offerDevicePageFunctions(p, true);
        withdrawFunctions(p, row.withdrawn);
        GUI::CDeviceDetailsViewDefinition definition{CDeviceKey(p.tovan)};
        definition.setDeviceType(DeviceType::Tovan);
        definition.hideDetailsButtons();
        CPageInfo info(CPageInfo::PT_Device);
        info.setPageId(GUI::DeviceDetailsViewPageID(22));
        info.setTargetKey(CDeviceKey(p.tovan));
        CDeviceDetailsPageInfo page(nullptr, &definition, info);
        // Complete before any polish; a polish builds nothing more.
        QVERIFY(page.topBar());
        QCOMPARE(madeFunctions(page), row.functions);
        const int items = page.remoteScene()->itemList().size();
        QEvent polish(QEvent::Polish);
        QApplication::sendEvent(&page, &polish);
        QCOMPARE(page.remoteScene()->itemList().size(), items);
        QCOMPARE(page.rowCount(), row.labels.size());
        QCOMPARE(page.lines().size(), row.labels.size() + 1);
        QStringList labels;
        for (QGraphicsSimpleTextItem *label : page.labels())
            labels << label->text();
        QCOMPARE(labels, row.labels);
        QVERIFY(page.control(12)->label().isEmpty());

        page.pageBody()->setGeometry(0, 0, 600, 400);
        page.layoutContent();
        for (int k = 0; k < page.lines().size(); ++k)
            QCOMPARE(page.lines().at(k)->line(), QLineF(12, 48.4 + 50 * k, 588, 48.4 + 50 * k));
        for (int k = 0; k < page.labels().size(); ++k)
            QCOMPARE(page.labels().at(k)->pos(), QPointF(112, 68.4 + 50 * k));
        int k = 0;
        for (int function : { 8, 9, 11, 12, 13, 14 }) {
            if (const auto *value = page.control(function)) {
                const QRectF rect = value->rectangle();
                QCOMPARE(rect.topLeft(), QPointF(250, 65 + 50 * k));
                QCOMPARE(rect.width(), qBound(value->minimumSize().width(), 250.0, value->maximumSize().width()));
                QCOMPARE(rect.height(), value->minimumSize().height());
                ++k;
            }
        }
    }
}

// The limiter page only on the Tovan, the notice on the other amplifiers; 800 x 400.
void mclPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::CDeviceDetailsPageMCL;
    using GUI::DetailsViews::CDeviceDetailsPageMCLLx;
    for (DeviceType type : { DeviceType::Holma, DeviceType::Kelo, DeviceType::Pessa, DeviceType::Ulvo, DeviceType::Wendo }) {
        DevicePageRig rig(driver, type, true, 24);
        auto *page = rig.as<CDeviceDetailsPageMCL>();
        QVERIFY(page && !rig.as<CDeviceDetailsPageMCLLx>());
        QCOMPARE(page->text()->text(), QStringLiteral("Mains current limiter is not available for the selected device."));
        QCOMPARE(page->text()->pos(), QPointF(7, 10));
        QCOMPARE(madeFunctions(*page), QString());
    }
    QVERIFY(!qobject_cast<CDeviceDetailsPageMCL *>(DevicePageRig(driver, DeviceType::Vantor, true, 24).page.get()));

    DevicePageRig rig(driver, DeviceType::Tovan, true, 24);
    auto *page = rig.as<CDeviceDetailsPageMCLLx>();
    QVERIFY(page);
    QCOMPARE(page->text()->text(), QStringLiteral("Mains current limiter"));
    QCOMPARE(madeFunctions(*page), QStringLiteral("15 16"));
    page->pageBody()->setGeometry(0, 0, 800, 400);
    page->layoutContent();
    QCOMPARE(page->lineTop()->line(), QLineF(16, 75, 784, 75));
    QCOMPARE(page->lineBottom()->line(), QLineF(16, 125, 784, 125));
    auto clamped = [](const ADeviceDetailsPage::CControlData *item, const QRectF &asked) {
        return QRectF(asked.topLeft(),
                      QSizeF(qBound(item->minimumSize().width(), asked.width(), item->maximumSize().width()),
                             item->minimumSize().height()));
    };
    QCOMPARE(page->control(15)->rectangle(), clamped(page->control(15), QRectF(192, 92, 190, 0)));
    QCOMPARE(page->control(16)->rectangle(), clamped(page->control(16), QRectF(464, 92, 160, 0)));
    // The digital's range from the device type, in percent, without a caption.
    const auto *value = page->control(16);
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setDeviceId(rig.device);
    property.setPropertyName(QStringLiteral("Settings_MCLValue"), QString());
    QVERIFY(rig.p.controller().devicePropertyInfo(property));
    QCOMPARE(value->suffix().trimmed(), QStringLiteral("%")); // the library spaces it
    QVERIFY(value->label().isEmpty());
    QCOMPARE(value->limitMinimum(QString()).toDouble(), property.minValue().toDouble());
    QCOMPARE(value->limitMaximum(QString()).toDouble(), property.maxValue().toDouble());
    QCOMPARE(value->step(QString()).toDouble(), property.step().toDouble());
    QVERIFY(property.maxValue().toDouble() > property.minValue().toDouble());
}

// Input gain: the notice on the two-channel models; the family's page with its LEDs, gains
// and Clear button.
void inputGainPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::CDeviceDetailsPageInputGain;
    using Lx = GUI::DetailsViews::CDeviceDetailsPageInputGainLx;
    auto barItems = [](const CDeviceDetailsPageInputGain *page) {
        return page->mainBar()->layout() ? page->mainBar()->layout()->count() : 0;
    };
    for (DeviceType type : { DeviceType::Holma, DeviceType::Mirra, DeviceType::Kelo }) {
        DevicePageRig rig(driver, type, true, 20);
        auto *page = rig.as<CDeviceDetailsPageInputGain>();
        QVERIFY(page && !rig.as<Lx>());
        QCOMPARE(page->text()->text(), QStringLiteral("Input gain is not available for the selected device."));
        page->layoutContent(); // as every resize does
        QCOMPARE(page->text()->pos(), QPointF(7, 10));
        QCOMPARE(barItems(page), 0);
        QCOMPARE(madeFunctions(*page), QString());
    }
    {
        // Without the enable property the bar stays empty; without the analog gain the content
        // is the notice.
        DevicePageRig noEnable(driver, DeviceType::Tovan, true, 20, {}, { "Settings_InputGainEnable" });
        QCOMPARE(barItems(noEnable.as<Lx>()), 0);
        QVERIFY(noEnable.as<Lx>()->control(Lx::F_Gain));
    }
    {
        DevicePageRig noGain(driver, DeviceType::Tovan, true, 20, {}, { "Input_Analog_Gain" });
        QVERIFY(noGain.as<Lx>()->text());
        QCOMPARE(madeFunctions(*noGain.page), QStringLiteral("49 50"));
        QCOMPARE(barItems(noGain.as<Lx>()), 3); // "Enable", the switch, Clear
    }
    DevicePageRig rig(driver, DeviceType::Pessa, true, 20);
    auto *page = rig.as<Lx>();
    QVERIFY(page && !page->text());
    QStringList expected = { "49", "50" };
    for (int f = 52; f <= 75; ++f)
        expected << QString::number(f);
    QCOMPARE(madeFunctions(*page), expected.join(' '));
    QCOMPARE(page->control(Lx::F_GainEnable)->label(), QStringLiteral("Input gain"));
    QCOMPARE(page->control(Lx::F_GainEnable)->graphicsItem()->toolTip(), QStringLiteral("Enable Input gain"));
    QCOMPARE(page->control(Lx::F_Clear)->functionKey(), QStringLiteral("50"));
    QStringList names;
    for (auto *name : page->inputNames())
        names << name->text();
    QCOMPARE(names, QStringList({ "A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4" }));
    // Position 5 is D2: the digital properties, record 2.
    QCOMPARE(CDevicePropertyKey(page->control(Lx::F_Isp + 5)->functionKey()),
             [&] { CDevicePropertyKey k = rig.key("Input_Digital_Status", 2); return k; }());
    QCOMPARE(CDevicePropertyKey(page->control(Lx::F_Gain + 2)->functionKey()), rig.key("Input_Analog_Gain", 3));

    // The two LEDs of an input read its status at levels 2 and 4.
    const CDevicePropertyKey status = rig.key("Input_Analog_Status", 1);
    const struct { int value; bool isp, ovl; } levels[] = {
        { 0, false, false }, { 1, false, false }, { 2, true, false }, { 3, true, false }, { 4, true, true }, { 5, true, true },
    };
    auto lit = [&](int function) {
        auto *led = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsLed *>(page->control(function));
        return led && led->isOn();
    };
    for (const auto &level : levels) {
        QVERIFY(rig.setValue(status, level.value));
        page->onDataChanged(DataType(4), status.toString(), 0x100000, QVariant());
        QCOMPARE(lit(Lx::F_Isp), level.isp);
        QCOMPARE(lit(Lx::F_Ovl), level.ovl);
    }
    QCOMPARE(page->control(Lx::F_Ovl)->colorIndex(ADeviceDetailsPage::CControlData::CT_MainColor), 13);

    // The gains: the property's range, in dB.
    DataModel::CDevicePropertyRecord gain;
    gain.setDeviceId(rig.device);
    gain.setPropertyName(QStringLiteral("Input_Digital_Gain"));
    QVERIFY(rig.p.controller().deviceManager()->deviceAt(rig.device)->devicePropertyInfo(gain, true));
    const auto *digital = page->control(Lx::F_Gain + 6);
    const QString key = digital->functionKey();
    QCOMPARE(digital->suffix().trimmed(), QStringLiteral("dB"));
    QCOMPARE(digital->limitMinimum(key).toDouble(), gain.minValue().toDouble());
    QCOMPARE(digital->limitMaximum(key).toDouble(), gain.maxValue().toDouble());
    QCOMPARE(digital->step(key).toDouble(), gain.step().toDouble());
    QVERIFY(digital->label().isEmpty());

    // 600 x 400: r = 36; the digital rows 15 pixels below the analog rows' continuation.
    page->pageBody()->setGeometry(0, 0, 600, 400);
    page->layoutContent();
    for (int i = 0; i < 8; ++i) {
        const int y = int((i < 4 ? 0 : 15) + (i + 2) * 36.0);
        QCOMPARE(page->control(Lx::F_Isp + i)->rectangle().topLeft(), QPointF(12, y + 2));
        QCOMPARE(page->control(Lx::F_Ovl + i)->rectangle().topLeft(), QPointF(46, y + 2));
        QCOMPARE(page->control(Lx::F_Gain + i)->rectangle().topLeft(), QPointF(162, y));
        QCOMPARE(page->inputNames().at(i)->pos(), QPointF(110, y + 2));
    }
    QCOMPARE(page->control(Lx::F_Gain + 4)->rectangle().top() - page->control(Lx::F_Gain + 3)->rectangle().top(), 36.0 + 15);

    // Clear resets the device's input-gain indicators once and still leaves the page; other
    // actions reset nothing.
    auto *module = static_cast<FakeRemoteModule *>(rig.p.gui().base().oca);
    auto *can = static_cast<FakeRemoteModule *>(rig.p.gui().base().can);
    auto resets = [&] {
        return module->calls.filter(QStringLiteral("objectReset")) + can->calls.filter(QStringLiteral("objectReset"));
    };
    int leaving = 0;
    QObject::connect(page, &ADeviceDetailsPage::tryAction, page, [&leaving](quorvel::Gui::CRemoteActionData &) { ++leaving; });
    for (const QString &functionKey : { QStringLiteral("49"), QStringLiteral("50"), status.toString() }) {
        quorvel::Gui::CRemoteActionData data;
        data.functionKey = functionKey;
        QVERIFY(QMetaObject::invokeMethod(page, "onTryAction", Qt::DirectConnection,
                                          Q_ARG(quorvel::Gui::CRemoteActionData &, data)));
    }
    QCOMPARE(resets().size(), 1);
    QVERIFY2(resets().first().endsWith(QStringLiteral(",11,0)")), qPrintable(resets().first()));
    QCOMPARE(leaving, 3);
}

// Fallback and override: the notice without the properties; the active sources enabled by
// the device's rules on mode notices only; 600 x 400.
void fallbackPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::CDeviceDetailsPageFallback;
    using Lx = GUI::DetailsViews::CDeviceDetailsPageFallbackLx;
    const QString notice = QStringLiteral("Fallback / Override is not available for the selected device.");
    {
        DevicePageRig holma(driver, DeviceType::Holma, true, 21);
        QVERIFY(holma.as<CDeviceDetailsPageFallback>() && !holma.as<Lx>());
        QCOMPARE(holma.as<CDeviceDetailsPageFallback>()->text()->text(), notice);
        QCOMPARE(holma.as<CDeviceDetailsPageFallback>()->text()->pos(), QPointF(7, 10));
    }
    {
        DevicePageRig tovan(driver, DeviceType::Tovan, true, 21, {}, { "Status_InputFallbackActive" });
        QCOMPARE(tovan.as<Lx>()->text()->text(), notice);
        QVERIFY(!tovan.as<Lx>()->overrideHeading());
        QCOMPARE(madeFunctions(*tovan.page), QString());
    }
    QCOMPARE(Lx::statusFunctionFor(QStringLiteral("Settings_InputFallbackMode")), 102);
    QCOMPARE(Lx::statusFunctionFor(QStringLiteral("Settings_InputOverrideMode")), 103);
    QCOMPARE(Lx::statusFunctionFor(QStringLiteral("settings_InputOverrideMode")), -1);

    DevicePageRig rig(driver, DeviceType::Tovan, true, 21);
    auto *page = rig.as<Lx>();
    QVERIFY(page && page->overrideHeading());
    QCOMPARE(madeFunctions(*page), QStringLiteral("100 101 102 103 104 105 106 107"));
    auto enabled = [&](int function) { return page->control(function)->graphicsItem()->isEnabled(); };
    // Mode value (-1: not readable) -> the active source's state after a value notice.
    const struct { const char *mode; int active; int value; bool enabled; } rules[] = {
        { "Settings_InputFallbackMode", 102, 0, false }, { "Settings_InputFallbackMode", 102, 1, true },
        { "Settings_InputFallbackMode", 102, 0, false }, { "Settings_InputFallbackMode", 102, 2, true },
        { "Settings_InputFallbackMode", 102, 0, false }, { "Settings_InputFallbackMode", 102, -1, true },
        { "Settings_InputOverrideMode", 103, 0, false }, { "Settings_InputOverrideMode", 103, 1, true },
        { "Settings_InputOverrideMode", 103, 2, false }, { "Settings_InputOverrideMode", 103, -1, true },
    };
    for (const auto &rule : rules) {
        const CDevicePropertyKey mode = rig.key(rule.mode);
        if (rule.value < 0)
            rig.forget(mode);
        else
            QVERIFY(rig.setValue(mode, rule.value));
        page->onDataChanged(DataType(4), mode.toString(), 0x100000, QVariant());
        QVERIFY2(enabled(rule.active) == rule.enabled, qPrintable(QStringLiteral("%1 %2").arg(rule.mode).arg(rule.value)));
    }
    // A flags-only notice re-evaluates; a threshold notice touches no enabled state.
    const CDevicePropertyKey override = rig.key("Settings_InputOverrideMode");
    QVERIFY(rig.setValue(override, 0));
    page->onDataChanged(DataType(4), override.toString(), 0x40, QVariant());
    QVERIFY(!enabled(103));
    QVERIFY(rig.setValue(override, 1)); // no notice of the mode itself
    const CDevicePropertyKey threshold = rig.key("Settings_InputOverrideThreshold");
    QVERIFY(rig.setValue(threshold, -10.0));
    page->onDataChanged(DataType(4), threshold.toString(), 0x100040, QVariant());
    QVERIFY(!enabled(103));

    page->contentWidget()->setGeometry(0, 0, 600, 400);
    page->layoutContent();
    // Within the item's limits; a radio's choices may ask for more than its own minimum.
    auto clamped = [](const ADeviceDetailsPage::CControlData *item, const QRectF &asked) {
        QSizeF least = item->minimumSize();
        if (const auto *widget = dynamic_cast<const QGraphicsLayoutItem *>(item->graphicsItem()))
            least = least.expandedTo(widget->effectiveSizeHint(Qt::MinimumSize));
        return QRectF(asked.topLeft(),
                      QSizeF(qBound(least.width(), asked.width(), item->maximumSize().width()),
                             qBound(least.height(), asked.height(), item->maximumSize().height())));
    };
    QCOMPARE(page->separator()->line(), QLineF(0, 200, 600, 200));
    QCOMPARE(page->overrideHeading()->pos(), QPointF(7, 210));
    QCOMPARE(page->noteText()->pos(), QPointF(341, 80)); // 0.57 x 600 truncates to 341
    QCOMPARE(page->control(100)->rectangle().topLeft(), QPointF(18, 80));
    QCOMPARE(page->control(101)->rectangle().topLeft(), QPointF(18, 280));
    QCOMPARE(page->control(102)->rectangle(), clamped(page->control(102), QRectF(192, 103, 108, 20)));
    QCOMPARE(page->control(104)->rectangle(), clamped(page->control(104), QRectF(441, 250, 108, 20)));
    QCOMPARE(page->control(106)->rectangle().topLeft(), QPointF(441, 280));
    QCOMPARE(page->control(105)->rectangle().topLeft(), QPointF(441, 310));
    QCOMPARE(page->control(107)->rectangle().topLeft(), QPointF(441, 340));
    QCOMPARE(page->sourceLabels().at(5)->text(), QStringLiteral("A3"));
    QCOMPARE(page->sourceLabels().at(5)->pos(), QPointF(167, 330));
    QCOMPARE(page->control(104)->label(), QStringLiteral("Threshold"));
    QCOMPARE(page->control(104)->suffix().trimmed(), QStringLiteral("dBu"));
}

// The reset calls the scripted modules saw.
QStringList resetCalls(ProjectFixture &p)
{
    return static_cast<FakeRemoteModule *>(p.gui().base().oca)->calls.filter(QStringLiteral("objectReset"))
           + static_cast<FakeRemoteModule *>(p.gui().base().can)->calls.filter(QStringLiteral("objectReset"));
}

// Automatic standby: notice pages, the main bar, Clear, the input switches' rule and the
// layout at 1000 x 500 and 500 wide.
void autoStandbyPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::CDeviceDetailsPageAutoStandby;
    using Lx = GUI::DetailsViews::CDeviceDetailsPageAutoStandbyLx;
    const QString notice = QStringLiteral("Automatic standby is not available for the selected device.");
    {
        DevicePageRig kelo(driver, DeviceType::Kelo, true, 26);
        QVERIFY(kelo.as<CDeviceDetailsPageAutoStandby>() && !kelo.as<Lx>());
        QCOMPARE(kelo.as<CDeviceDetailsPageAutoStandby>()->text()->text(), notice);
    }
    {
        DevicePageRig noMode(driver, DeviceType::Tovan, true, 26, {}, { "Settings_AutoStandbyMode" });
        QCOMPARE(noMode.as<Lx>()->text()->text(), notice);
        QCOMPARE(madeFunctions(*noMode.page), QStringLiteral("0 108 109")); // the bar stays
    }
    {
        DevicePageRig noStatus(driver, DeviceType::Tovan, true, 26, {}, { "Status_AutoStandbyStatus" });
        QVERIFY(!noStatus.as<Lx>()->mainBar()->layout());
        QVERIFY(noStatus.as<Lx>()->inputsCaption());
    }
    QVERIFY(Lx::changeUpdatesButtons(QStringLiteral("Settings_InputModes"), 0x40));
    QVERIFY(Lx::changeUpdatesButtons(QStringLiteral("Settings_AutoStandbyMode"), 0x100000));
    QVERIFY(!Lx::changeUpdatesButtons(QStringLiteral("Settings_AutoStandbyMode"), 0x1));
    QVERIFY(!Lx::changeUpdatesButtons(QStringLiteral("Input_Analog_AutoStandbyEnable"), 0x100040));
    QVERIFY(!Lx::changeUpdatesButtons(QStringLiteral("Settings_InputMode"), 0x100040));

    auto rigOwner = std::make_unique<DevicePageRig>(driver, DeviceType::Tovan, true, 26);
    DevicePageRig &rig = *rigOwner;
    auto *page = rig.as<Lx>();
    QVERIFY(page);
    QCOMPARE(madeFunctions(*page), QStringLiteral("0 6 108 109 110 111 113 114 115 116 117 118 119 120 121"));
    QVERIFY(!page->control(6)->graphicsItem()->isVisible());
    QVERIFY(!page->control(Lx::F_Clear)->graphicsItem()->isVisible());
    QCOMPARE(page->control(Lx::F_Status)->threshold(0), 4.0);
    QStringList labels;
    for (int f = Lx::F_FirstInput; f <= Lx::F_LastInput; ++f)
        labels << page->control(f)->label();
    QCOMPARE(labels, QStringList({ "A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4" }));
    QCOMPARE(page->control(119)->graphicsItem()->toolTip(), QStringLiteral("Enable automatic standby for input D2"));
    QCOMPARE(CDevicePropertyKey(page->control(119)->functionKey()), rig.key("Input_Digital_AutoStandbyEnable", 2));

    // Clear resets and stops; other actions go on.
    int leaving = 0;
    QObject::connect(page, &ADeviceDetailsPage::tryAction, page, [&leaving](quorvel::Gui::CRemoteActionData &) { ++leaving; });
    for (const QString &functionKey : { QStringLiteral("109"), QStringLiteral("108") }) {
        quorvel::Gui::CRemoteActionData data;
        data.functionKey = functionKey;
        QVERIFY(QMetaObject::invokeMethod(page, "onTryAction", Qt::DirectConnection,
                                          Q_ARG(quorvel::Gui::CRemoteActionData &, data)));
        QCOMPARE(leaving, functionKey == QLatin1String("109") ? 0 : 1);
    }
    QCOMPARE(resetCalls(rig.p).size(), 1);
    QVERIFY(resetCalls(rig.p).first().endsWith(QStringLiteral(",11,0)")));

    // Only the own device's mode notices re-evaluate; mode 0 or unreadable disables every input.
    const CDevicePropertyKey mode = rig.key("Settings_AutoStandbyMode");
    auto enabledInputs = [&] {
        int n = 0;
        for (int f = Lx::F_FirstInput; f <= Lx::F_LastInput; ++f)
            n += page->control(f)->graphicsItem()->isEnabled();
        return n;
    };
    QCOMPARE(enabledInputs(), 8);
    page->onDevicePropertyChanged(rig.key("Input_Analog_AutoStandbyEnable", 1).toString(), 0x100040);
    page->onDevicePropertyChanged(CDevicePropertyKey(rig.p.pessa, 0, mode.propertyName()).toString(), 0x100040);
    page->onDevicePropertyChanged(mode.toString(), 0x1);
    QCOMPARE(page->buttonUpdates(), 0);
    QVERIFY(rig.setValue(mode, 0));
    page->onDevicePropertyChanged(mode.toString(), 0x100000);
    QCOMPARE(page->buttonUpdates(), 1);
    QCOMPARE(enabledInputs(), 0);
    rig.forget(mode);
    page->onDevicePropertyChanged(rig.key("Settings_InputModes").toString(), 0x40);
    QCOMPARE(page->buttonUpdates(), 2);
    QCOMPARE(enabledInputs(), 0);

    // 1000 x 500: g 200, x0 270, rows at 25, 85 and 145, the line at 205, the inputs below.
    const QFontMetrics metrics(page->font());
    page->contentWidget()->setGeometry(0, 0, 1000, 500);
    page->layoutContent();
    auto topLeftWidth = [&](int function) {
        const QRectF r = page->control(function)->rectangle();
        return QStringLiteral("%1 %2 %3").arg(r.x()).arg(r.y()).arg(r.width());
    };
    QCOMPARE(topLeftWidth(Lx::F_Mode), QStringLiteral("270 25 600"));
    QCOMPARE(page->text()->pos(), QPointF(int(270 - (metrics.horizontalAdvance(QStringLiteral("Enable")) + 10)), 28));
    QCOMPARE(topLeftWidth(Lx::F_Time), QStringLiteral("270 85 200"));
    QCOMPARE(topLeftWidth(Lx::F_Threshold), QStringLiteral("270 145 200"));
    QCOMPARE(page->separator()->line(), QLineF(20, 205, 980, 205));
    const QStringList inputs = { "370 235", "370 261", "370 297", "370 323", "472 235", "472 261", "472 297", "472 323" };
    for (int i = 0; i < 8; ++i) {
        const QRectF r = page->control(Lx::F_FirstInput + i)->rectangle();
        QCOMPARE(QStringLiteral("%1 %2").arg(r.x()).arg(r.y()), inputs.at(i));
        QCOMPARE(r.width(), qBound(page->control(Lx::F_FirstInput + i)->minimumSize().width(), 100.0,
                                   page->control(Lx::F_FirstInput + i)->maximumSize().width()));
    }
    page->contentWidget()->setGeometry(0, 0, 500, 500);
    page->layoutContent();
    QCOMPARE(topLeftWidth(Lx::F_Time), QStringLiteral("135 85 100")); // g = 0.2 W below 1000
    // Nothing moves at zero width.
    page->contentWidget()->setGeometry(0, 0, 0, 500);
    page->layoutContent();
    QCOMPARE(topLeftWidth(Lx::F_Time), QStringLiteral("135 85 100"));

    // Without the time item the threshold row moves up.
    rigOwner.reset();
    DevicePageRig noTime(driver, DeviceType::Tovan, true, 26, { "Settings_AutoStandbyTime" });
    auto *short_ = noTime.as<Lx>();
    QVERIFY(!short_->control(Lx::F_Time) && !short_->timeCaption());
    short_->contentWidget()->setGeometry(0, 0, 1000, 500);
    short_->layoutContent();
    QCOMPARE(short_->control(Lx::F_Threshold)->rectangle().topLeft(), QPointF(270, 85));
    QCOMPARE(short_->separator()->line(), QLineF(20, 145, 980, 145));
}

// The audio-network page: notice, items and captions, the tool-tip routing (plain text
// only), 1000 x 600.
void narviPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::CDeviceDetailsPageNarvi;
    using Lx = GUI::DetailsViews::CDeviceDetailsPageNarviLx;
    const QString notice = QStringLiteral("NV info is not available for the selected device.");
    {
        DevicePageRig mirra(driver, DeviceType::Mirra, true, 27);
        QVERIFY(mirra.as<CDeviceDetailsPageNarvi>() && !mirra.as<Lx>());
        QCOMPARE(mirra.as<CDeviceDetailsPageNarvi>()->text()->text(), notice);
    }
    {
        DevicePageRig bare(driver, DeviceType::Tovan, true, 27, {}, { "Input_Digital_RxDevice" });
        QCOMPARE(bare.as<Lx>()->text()->text(), notice);
        QVERIFY(!bare.as<Lx>()->headerD1D2());
    }
    // Property x record -> the display whose tool tip is set.
    const struct { const char *property; int record; int function; } routes[] = {
        { "Input_Digital_TxStream", 0, 80 }, { "Input_Digital_TxStream", 1, 80 }, { "Input_Digital_TxStream", 2, 82 },
        { "Input_Digital_TxStream", 3, 88 }, { "Input_Digital_TxStream", 4, 90 }, { "Input_Digital_TxStream", 5, 80 },
        { "Input_Digital_RxLabel", 1, 81 }, { "Input_Digital_RxLabel", 2, 83 }, { "Input_Digital_RxLabel", 3, 89 },
        { "Input_Digital_RxLabel", 4, 91 }, { "Input_Digital_RxDevice", 1, 78 }, { "Input_Digital_RxDevice", 2, 78 },
        { "Input_Digital_RxDevice", 3, 86 }, { "Input_Digital_RxDevice", 4, 86 }, { "Input_Digital_RxConnector", 0, 79 },
        { "Input_Digital_RxConnector", 2, 79 }, { "Input_Digital_RxConnector", 4, 87 }, { "Input_Digital_NvDataPri", 1, -1 },
        { "input_Digital_TxStream", 1, -1 },
    };
    for (const auto &route : routes)
        QVERIFY2(Lx::toolTipFunctionFor(QLatin1String(route.property), route.record) == route.function,
                 qPrintable(QStringLiteral("%1 %2").arg(route.property).arg(route.record)));

    DevicePageRig rig(driver, DeviceType::Tovan, true, 27);
    auto *page = rig.as<Lx>();
    QVERIFY(page && page->headerD1D2());
    QCOMPARE(madeFunctions(*page), QStringLiteral("78 79 80 81 82 83 86 87 88 89 90 91 92 93 94 95 96 97 98 99"));
    QCOMPARE(page->control(80)->label(), QStringLiteral("Subscribed to"));
    QVERIFY(page->control(82)->label().isEmpty());
    QCOMPARE(page->caption(88)->text(), QStringLiteral("In D3"));
    QVERIFY(!page->caption(79));
    QCOMPARE(CDevicePropertyKey(page->control(90)->functionKey()), rig.key("Input_Digital_TxStream", 4));

    // A stream name from the network shows as the text it is.
    const QString hostile = QStringLiteral("<b>x</b><img src=\"file:///etc/hostname\">");
    const CDevicePropertyKey stream = rig.key("Input_Digital_TxStream", 2);
    QVERIFY(rig.setValue(stream, hostile));
    page->onDataChanged(DataType(4), stream.toString(), 0x100000, QVariant());
    QCOMPARE(page->control(82)->graphicsItem()->toolTip(), Qt::convertFromPlainText(hostile));
    QVERIFY(!page->control(82)->graphicsItem()->toolTip().contains(QStringLiteral("<img")));
    const CDevicePropertyKey unit = rig.key("Input_Digital_RxDevice", 4);
    QVERIFY(rig.setValue(unit, QStringLiteral("Bridge 7")));
    page->onDataChanged(DataType(4), unit.toString(), 0x40, QVariant());
    QCOMPARE(page->control(86)->graphicsItem()->toolTip(), Qt::convertFromPlainText(QStringLiteral("Bridge 7")));
    // Lamps, other devices and invalid keys set none.
    const CDevicePropertyKey pri = rig.key("Input_Digital_NvDataPri", 1);
    QVERIFY(rig.setValue(pri, 1));
    page->onDevicePropertyChanged(pri.toString(), 0x100000);
    QVERIFY(page->control(92)->graphicsItem()->toolTip().isEmpty());
    CDevicePropertyKey other(rig.p.pessa, 0, QStringLiteral("Input_Digital_TxStream"));
    other.setRecordNumber(1);
    QVERIFY(rig.setValue(other, QStringLiteral("elsewhere")));
    page->onDevicePropertyChanged(other.toString(), 0x100000);
    page->onDevicePropertyChanged(QStringLiteral("no key"), 0x100000);
    QVERIFY(page->control(80)->graphicsItem()->toolTip().isEmpty());

    // 1000 x 600.
    page->contentWidget()->setGeometry(0, 0, 1000, 600);
    page->layoutContent();
    QCOMPARE(page->separator()->line(), QLineF(20, 300, 980, 300));
    QCOMPARE(page->headerD1D2()->pos(), QPointF(20, 10));
    QCOMPARE(page->headerD3D4()->pos(), QPointF(20, 310));
    auto at = [&](int function) {
        const QRectF r = page->control(function)->rectangle();
        return QStringLiteral("%1 %2 %3").arg(r.x()).arg(r.y()).arg(r.width());
    };
    const struct { int function; const char *placed; } rows[] = {
        { 78, "230 96 420" }, { 79, "652 96 168" }, { 80, "230 178 420" }, { 81, "652 178 168" },
        { 82, "230 223 420" }, { 83, "652 223 168" }, { 86, "230 396 420" }, { 87, "652 396 168" },
        { 88, "230 478 420" }, { 89, "652 478 168" }, { 90, "230 523 420" }, { 91, "652 523 168" },
        { 92, "825 178 19" }, { 93, "850 178 19" }, { 94, "825 225 19" }, { 95, "850 225 19" },
        { 96, "825 478 19" }, { 97, "850 478 19" }, { 98, "825 523 19" }, { 99, "850 523 19" },
    };
    for (const auto &row : rows)
        QCOMPARE(at(row.function), QString::fromLatin1(row.placed));
    const QFontMetrics metrics(page->font());
    QCOMPARE(page->caption(80)->pos(), QPointF(230 - metrics.horizontalAdvance(QStringLiteral("In D1")) - 10, 182));
}

// The GPIO hint strip and table: icons by message type, the function text and the loaded
// mask, 1000 x 500 with and without object states, and a missing item keeping every row.
void gpioPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::CGPIODetailsControlBar;
    using Page = GUI::DetailsViews::CDeviceDetailsPageGPIOxL;
    {
        CGPIODetailsControlBar bar;
        const QStringList icons = { "information", "information", "critical", "question", "warning", "" };
        for (int type = 0; type <= 5; ++type) {
            const QString path = CGPIODetailsControlBar::iconPath(type);
            QCOMPARE(path.isEmpty() ? QString() : path.section('_', 2, 2), icons.at(type));
        }
        bar.setUserHint(QStringLiteral("one"), CGPIODetailsControlBar::MessageType::MT_Warning);
        QCOMPARE(bar.shownIcon(), CGPIODetailsControlBar::iconPath(4));
        bar.setUserHint(QStringLiteral("one"), CGPIODetailsControlBar::MessageType::MT_Critical); // same text
        QCOMPARE(bar.shownIcon(), CGPIODetailsControlBar::iconPath(4));
        bar.setUserHint(QStringLiteral("two"), CGPIODetailsControlBar::MessageType::MT_NoIcon);
        QCOMPARE(bar.hintText(), QStringLiteral("two"));
        QVERIFY(bar.shownIcon().isEmpty());
    }
    const struct { int mode; const char *text; } texts[] = {
        { 0, "--" }, { 1, "in" }, { 4, "in" }, { 5, "out" }, { 6, "out" }, { 7, "--" }, { -1, "--" },
    };
    for (const auto &row : texts)
        QCOMPARE(Page::functionText(row.mode, QStringLiteral("in"), QStringLiteral("out")), QString::fromLatin1(row.text));
    QCOMPARE(Page::functionText(2, QString(), QStringLiteral("out")), QStringLiteral("--"));
    QVERIFY(Page::functionChangeShows(2, true) && !Page::functionChangeShows(2, false));
    QVERIFY(Page::functionChangeShows(6, false) && !Page::functionChangeShows(6, true));
    QCOMPARE(int(Page::updatedMask(Page::updatedMask(0, 1, true), 2, true)), 3);
    QCOMPARE(int(Page::updatedMask(3, 1, false)), 2);

    // Only Ulvo and Wendo have the table.
    for (DeviceType type : { DeviceType::Tovan, DeviceType::Pessa, DeviceType::Holma })
        QVERIFY(!qobject_cast<Page *>(DevicePageRig(driver, type, true, 25).page.get()));
    DevicePageRig rig(driver, DeviceType::Wendo, true, 25);
    auto *page = rig.as<Page>();
    QVERIFY(page);
    QCOMPARE(page->hintBar()->hintText(),
             QStringLiteral("To configure GPIOs, go to 'System views > Service > Amplifiers > Properties'."));
    QCOMPARE(page->hintBar()->shownIcon(), CGPIODetailsControlBar::iconPath(1));
    for (int n = 1; n <= 5; ++n) {
        for (int function = 44; function <= 48; ++function)
            QVERIFY2(page->cell(function, n), qPrintable(QStringLiteral("GPIO %1 function %2").arg(n).arg(function)));
    }

    // Function texts from the value texts of the device type.
    Controller::AController &c = rig.p.controller();
    auto textIndex = [&](const char *name) {
        DataModel::CDevicePropertyRecord described;
        described.setDeviceId(rig.device);
        described.setPropertyName(QString::fromLatin1(name));
        c.deviceManager()->deviceAt(rig.device)->devicePropertyInfo(described, true);
        return c.stringValueIndex(rig.device, described);
    };
    // Any list of value texts serves; the shipping database gives the function properties none.
    const int inTexts = textIndex("Settings_InputModes");
    const int outTexts = inTexts;
    QVERIFY(inTexts > 0);
    const CDevicePropertyKey mode = rig.key("Gpio_Mode", 2);
    const CDevicePropertyKey in = rig.key("Gpio_FunctionIn", 2);
    const CDevicePropertyKey out = rig.key("Gpio_FunctionOut", 2);
    QVERIFY(rig.setValue(in, 1, inTexts));
    QVERIFY(rig.setValue(out, 2, outTexts));
    const QString inText = c.valueToString(inTexts, 1);
    const QString outText = c.valueToString(outTexts, 2);
    QVERIFY(!inText.isEmpty() && !outText.isEmpty() && inText != outText);
    auto shown = [&] { return page->cell(45, 2)->remoteValue(page->cell(45, 2)->functionKey()).toString(); };
    const struct { int mode; QString text; } modes[] = { { 3, inText }, { 5, outText }, { 0, "--" }, { 2, inText } };
    for (const auto &row : modes) {
        QVERIFY(rig.setValue(mode, row.mode));
        page->onDataChanged(DataType(4), mode.toString(), 0x100000, QVariant());
        QCOMPARE(shown(), row.text);
    }
    QVERIFY(shown() != outText);
    QVERIFY(rig.setValue(out, 2, outTexts));
    page->onDataChanged(DataType(4), out.toString(), 0x100000, QVariant()); // at mode 2: not shown
    QCOMPARE(shown(), inText);
    QCOMPARE(page->cell(45, 3)->remoteValue(page->cell(45, 3)->functionKey()).toString(), QString()); // other GPIOs keep theirs

    // Waiting until both function properties are loaded, and again when one is not.
    auto setLoaded = [&](const CDevicePropertyKey &k, bool loaded) {
        DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(k.toString());
        QVERIFY(c.getRecord(&flags));
        DataModel::CDevicePropertyRecord write(DataModel::CDevicePropertyRecord::M_Flags);
        write.setFlags(loaded ? flags.flags() | DataModel::DPF_Loaded : flags.flags() & ~DataModel::DevicePropertyFlags(DataModel::DPF_Loaded));
        c.currentProject()->dataSet().commonData()->setDevicePropertyRecord(k, &write);
        page->onDataChanged(DataType(4), k.toString(), 0x40, QVariant());
    };
    auto waiting = [&] { return bool(page->cell(45, 2)->state() & quorvel::Gui::SF_NotRead); };
    setLoaded(in, true);
    QVERIFY(waiting());
    QCOMPARE(int(page->loadedMask(2)), 1);
    setLoaded(out, true);
    QVERIFY(!waiting());
    setLoaded(in, false);
    QVERIFY(waiting());
    QCOMPARE(int(page->loadedMask(2)), 2);

    // 1000 x 500 with object states.
    page->pageBody()->setGeometry(0, 0, 1000, 500);
    page->layoutContent();
    const QList<QGraphicsSimpleTextItem *> headings = page->headings();
    QCOMPARE(headings.at(0)->pos(), QPointF(30, 82));
    QCOMPARE(headings.at(4)->pos(), QPointF(840, 82));
    QVERIFY(headings.at(4)->isVisible());
    for (int n = 1; n <= 5; ++n) {
        const int y = 155 + 35 * (n - 1);
        QCOMPARE(page->numberLabels().at(n - 1)->pos(), QPointF(38, y));
        QCOMPARE(page->cell(44, n)->rectangle().topLeft(), QPointF(130, y));
        QCOMPARE(page->cell(44, n)->rectangle().width(), 280.0);
        QCOMPARE(page->cell(45, n)->rectangle().topLeft(), QPointF(430, y));
        QCOMPARE(page->cell(46, n)->rectangle().topLeft(), QPointF(760, y));
        QCOMPARE(page->cell(47, n)->rectangle().topLeft(), QPointF(840, y));
        QCOMPARE(page->cell(48, n)->rectangle().topLeft(), QPointF(920, y));
    }

    // Without object states, and GPIO 3 without its mode display: every other GPIO keeps
    // its row and its values.
    rig.page.reset();
    withdrawFunctions(rig.p, { QStringLiteral("Gpio_ObjectState") });
    CPageInfo info(CPageInfo::PT_Device);
    info.setPageId(GUI::DeviceDetailsViewPageID(25));
    info.setTargetKey(CDeviceKey(rig.device));
    GpioPageRefusing missing(nullptr, &rig.definition, info);
    missing.refused << rig.key("Gpio_Mode", 3).toString();
    QEvent polish(QEvent::Polish);
    QApplication::sendEvent(&missing, &polish);
    QVERIFY(!missing.cell(44, 3) && !missing.cell(47, 1));
    QVERIFY(missing.cell(44, 4) && missing.cell(44, 5));
    QCOMPARE(CDevicePropertyKey(missing.cell(44, 4)->functionKey()).recordNumber(), 4);
    missing.pageBody()->setGeometry(0, 0, 1000, 500);
    missing.layoutContent();
    QVERIFY(!missing.headings().at(4)->isVisible());
    QCOMPARE(missing.cell(44, 4)->rectangle().topLeft(), QPointF(140, 260));
    QCOMPARE(missing.cell(44, 5)->rectangle().topLeft(), QPointF(140, 295));
    QCOMPARE(missing.cell(45, 3)->rectangle().topLeft(), QPointF(450, 225));
    QCOMPARE(missing.cell(46, 3)->rectangle().topLeft(), QPointF(780, 225));
    QCOMPARE(missing.cell(48, 1)->rectangle().topLeft(), QPointF(880, 155));
    const CDevicePropertyKey mode4 = rig.key("Gpio_Mode", 4);
    QVERIFY(rig.setValue(mode4, 0));
    missing.onDataChanged(DataType(4), mode4.toString(), 0x100000, QVariant());
    QCOMPARE(missing.cell(45, 4)->remoteValue(missing.cell(45, 4)->functionKey()).toString(), QStringLiteral("--"));
    QCOMPARE(missing.cell(44, 4)->remoteValue(mode4.toString()).toInt(), 0);
}

// Input monitoring: the property tables, the input counts, the visibility rules and the xL
// view switches, and the layout's formulas.
void inputMonitoringPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using GUI::DetailsViews::ADeviceDetailsPageIM;
    using Lx = GUI::DetailsViews::CDeviceDetailsPageIMLx;
    using xL = GUI::DetailsViews::CDeviceDetailsPageIMxL;
    // Functions 26 to 39: Holma, Kelo, Lx analog, Lx digital ("-": no item).
    const char *const table[][4] = {
        { "-", "Settings_PspInputMode", "InputMonitoring_Analog_Mode", "InputMonitoring_Digital_Mode" },
        { "En_Psp_Enabled", "Psp_Psp_Enabled", "InputMonitoring_Analog_Enable", "InputMonitoring_Digital_Enable" },
        { "ChErr_PspErr", "Psp_Psp_Err", "InputMonitoring_Analog_Err", "InputMonitoring_Digital_Err" },
        { "En_Psp_NotchOut", "Psp_Psp_NotchOut", "InputMonitoring_Analog_NotchOut", "InputMonitoring_Digital_NotchOut" },
        { "En_Psp_DetectionTime", "Psp_Psp_DetectionTime", "InputMonitoring_Analog_DetectionTime",
          "InputMonitoring_Digital_DetectionTime" },
        { "En_Psp_Fg", "Psp_Psp_Fg", "InputMonitoring_Analog_Freq", "InputMonitoring_Digital_Freq" },
        { "En_Psp_FgFine", "Psp_Psp_FgFine", "-", "-" },
        { "En_Psp_Q", "Psp_Psp_Q", "InputMonitoring_Analog_Q", "InputMonitoring_Digital_Q" },
        { "En_Psp_Threshold", "Psp_Psp_Threshold", "InputMonitoring_Analog_Threshold", "InputMonitoring_Digital_Threshold" },
        { "ChStatus_PspVoltage", "Psp_Psp_Voltage", "InputMonitoring_Analog_Voltage", "InputMonitoring_Digital_Level" },
        { "-", "-", "InputMonitoring_Analog_PSP", "InputMonitoring_Digital_PSP" },
        { "-", "-", "-", "Input_Digital_Lock" },
        { "-", "-", "-", "Input_Digital_NvDataPri" },
        { "-", "-", "-", "Input_Digital_NvDataSec" },
    };
    auto named = [](const QString &name) { return name.isEmpty() ? QStringLiteral("-") : name; };
    // One fixture at a time: each page reads the controller installed last.
    {
        DevicePageRig holma(driver, DeviceType::Holma, true, 19);
        auto *h = holma.as<GUI::DetailsViews::CDeviceDetailsPageIMHolma>();
        QVERIFY(h);
        for (int f = 26; f <= 39; ++f)
            QCOMPARE(named(h->propertyForFunction(f, false)), QString::fromLatin1(table[f - 26][0]));
        QVERIFY(h->propertyForFunction(40, false).isEmpty());
        QCOMPARE(h->inputCount(), 1);
        QCOMPARE(CDevicePropertyKey(h->items(ADeviceDetailsPageIM::F_Enable).at(0)->functionKey()).recordNumber(), 0);
        QCOMPARE(h->items(ADeviceDetailsPageIM::F_Enable).at(0)->label(), QStringLiteral("INPUT A"));
        QVERIFY(h->items(ADeviceDetailsPageIM::F_ModeList).isEmpty());
        // Layout: the lines at y0 + 8 r and 1.4 r + 4 below; "Enable" at 500 and below.
        h->contentWidget()->setGeometry(0, 0, 600, 400);
        h->layoutContent();
        QCOMPARE(h->mainBarLabel()->text(), QStringLiteral("Enable IM"));
        const qreal y0 = 70, r = 30;
        QCOMPARE(h->lines().at(2)->line().y1(), y0 + 8 * r);
        QCOMPARE(h->lines().at(3)->line().y1(), y0 + 8 * r + 1.4 * r + 4);
        QCOMPARE(h->items(28).at(0)->rectangle().topLeft(), QPointF(int(150 + 0.4 * 111), int(y0 + r - 2)));
        QCOMPARE(h->rowLabel(29)->pos(), QPointF(12, y0 + 2 * r + 3));
        h->contentWidget()->setGeometry(0, 0, 300, 400);
        h->layoutContent();
        QCOMPARE(h->mainBarLabel()->text(), QStringLiteral("Enable"));
        QCOMPARE(ADeviceDetailsPageIM::itemWidth(300), 56);
        QCOMPARE(ADeviceDetailsPageIM::itemWidth(600), 108);
    }
    {
        DevicePageRig kelo(driver, DeviceType::Kelo, true, 19);
        auto *k = kelo.as<GUI::DetailsViews::CDeviceDetailsPageIMKelo>();
        QVERIFY(k && k->modeList());
        for (int f = 26; f <= 39; ++f)
            QCOMPARE(named(k->propertyForFunction(f, true)), QString::fromLatin1(table[f - 26][1]));
        QCOMPARE(k->inputCount(), 2);
        QCOMPARE(k->items(ADeviceDetailsPageIM::F_Enable).at(1)->label(), QStringLiteral("INPUT B"));
        QCOMPARE(CDevicePropertyKey(k->items(ADeviceDetailsPageIM::F_Enable).at(1)->functionKey()).recordNumber(), 2);
        k->pageBody()->setGeometry(0, 0, 600, 400);
        k->contentWidget()->setGeometry(0, 0, 600, 360);
        k->layoutContent();
        QCOMPARE(k->modeList()->rectangle().topLeft(), QPointF(150, 36));
    }
    for (DeviceType type : { DeviceType::Tovan, DeviceType::Ulvo }) {
        DevicePageRig bare(driver, type, true, 19, {}, { "InputMonitoring_Digital_Mode" });
        auto *page = bare.as<ADeviceDetailsPageIM>();
        QCOMPARE(page->inputCount(), 0);
        QCOMPARE(page->noticeText()->text(), QStringLiteral("Input monitoring is not available for the selected device."));
        QVERIFY(!page->mainBarLabel());
    }
    {
        DevicePageRig tovan(driver, DeviceType::Tovan, true, 19);
        auto *lx = tovan.as<Lx>();
        QVERIFY(lx && !tovan.as<xL>());
        for (int f = 26; f <= 39; ++f) {
            QCOMPARE(named(lx->propertyForFunction(f, false)), QString::fromLatin1(table[f - 26][2]));
            QCOMPARE(named(lx->propertyForFunction(f, true)), QString::fromLatin1(table[f - 26][3]));
        }
        QVERIFY(lx->propertyForFunction(25, true).isEmpty());
        QCOMPARE(lx->inputCount(), 8);
        QCOMPARE(ADeviceDetailsPageIM::recordOf(5, 8), 2);
        QCOMPARE(lx->items(ADeviceDetailsPageIM::F_Enable).at(6)->label(), QStringLiteral("INPUT D3"));
        QCOMPARE(lx->items(ADeviceDetailsPageIM::F_Lock).size(), 4);
        QCOMPARE(lx->items(ADeviceDetailsPageIM::F_ModeList).size(), 8);

        // The visibility matrix: input mode x column, then each kind at monitoring modes 0, 1, 2, 5.
        const struct { int mode; const char *columns; } shown[] = {
            { 1, "0000" }, { 2, "1100" }, { 3, "0011" }, { 4, "1111" }, { 7, "0000" },
        };
        for (const auto &row : shown) {
            QString columns;
            for (int c = 0; c < 4; ++c)
                columns += Lx::showsDigital(row.mode, c) ? '1' : '0';
            QCOMPARE(columns, QString::fromLatin1(row.columns));
        }
        // (visible, enabled) per monitoring mode 0, 1, 2, 5 of a shown digital input.
        const struct { int function; const char *rules; } kinds[] = {
            { 27, "11 11 11 11" }, { 28, "11 11 11 11" }, { 30, "11 11 11 11" }, { 26, "11 11 11 11" },
            { 29, "11 10 10 10" }, { 31, "11 10 10 10" }, { 33, "11 10 10 10" }, { 34, "11 10 10 10" },
            { 35, "11 01 01 01" }, { 36, "11 01 01 01" }, { 37, "01 11 11 01" }, { 38, "01 01 11 01" }, { 39, "01 01 11 01" },
        };
        for (const auto &kind : kinds) {
            QStringList rules;
            for (int mode : { 0, 1, 2, 5 }) {
                const Lx::ItemRule rule = Lx::digitalRule(kind.function, true, mode);
                rules << QStringLiteral("%1%2").arg(int(rule.visible)).arg(int(rule.enabled));
                QVERIFY(!Lx::digitalRule(kind.function, false, mode).visible); // not shown: hidden
            }
            QCOMPARE(rules.join(' '), QString::fromLatin1(kind.rules));
            QCOMPARE(Lx::analogRule(kind.function, false).visible, kind.function != 26);
            QVERIFY(!Lx::analogRule(kind.function, true).visible);
        }

        // The real page follows the device's input mode and each digital input's monitoring mode.
        auto visible = [&](int function, int index) { return lx->items(function).at(index)->graphicsItem()->isVisible(); };
        auto setInputMode = [&](int mode) {
            DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_InputMode);
            device.setDeviceId(tovan.device);
            device.setInputMode2(mode);
            tovan.p.controller().currentProject()->dataSet().commonData()->setDeviceRecord(QVariant(uint(tovan.device)), &device);

            lx->onDataChanged(DataType(1), QVariant(uint(tovan.device)), DataModel::CDeviceRecord::M_InputMode, QVariant());
        };
        setInputMode(3);
        QCOMPARE(lx->inputMode(), 3);
        QVERIFY(visible(29, 0) && !visible(29, 4) && !visible(29, 2) && visible(29, 6));
        QVERIFY(!visible(26, 0) && !visible(26, 4) && visible(26, 6));
        const CDevicePropertyKey mode3 = tovan.key("InputMonitoring_Digital_Mode", 3);
        QVERIFY(tovan.setValue(mode3, 2));
        lx->onDataChanged(DataType(4), mode3.toString(), 0x100000, QVariant());
        QCOMPARE(lx->monitoringMode(3), 2);
        QVERIFY(!lx->items(29).at(6)->graphicsItem()->isEnabled() && !visible(35, 6) && visible(38, 2) && visible(37, 2));
        CDevicePropertyKey foreign(tovan.p.pessa, 0, QStringLiteral("InputMonitoring_Digital_Mode"));
        foreign.setRecordNumber(3);
        QVERIFY(tovan.setValue(foreign, 0));
        lx->onDataChanged(DataType(4), foreign.toString(), 0x100000, QVariant());
        QCOMPARE(lx->monitoringMode(3), 2);
        setInputMode(7); // behaves as 1
        QVERIFY(visible(29, 2) && !visible(29, 6) && !visible(38, 2));

        // xL: analog view at start; the digital switch swaps both; the shown view's switch and
        // the device's input mode change nothing.
    }
    DevicePageRig ulvo(driver, DeviceType::Ulvo, true, 19);
    auto *x = ulvo.as<xL>();
    QVERIFY(x && x->analogViewSwitch() && x->digitalViewSwitch());
    auto values = [&] {
        return QStringLiteral("%1%2%3").arg(x->analogViewSwitch()->remoteValue(QVariant()).toInt())
            .arg(x->digitalViewSwitch()->remoteValue(QVariant()).toInt()).arg(int(x->viewingDigitalInputs()));
    };
    QCOMPARE(values(), QStringLiteral("100"));
    QCOMPARE(x->analogViewSwitch()->graphicsItem()->toolTip(), QStringLiteral("Show analog inputs"));
    auto operate = [&](const char *key) {
        quorvel::Gui::CRemoteActionData data;
        data.functionKey = QString::fromLatin1(key);
        QVERIFY(QMetaObject::invokeMethod(x, "onTryAction", Qt::DirectConnection,
                                          Q_ARG(quorvel::Gui::CRemoteActionData &, data)));
    };
    operate("41");
    QCOMPARE(values(), QStringLiteral("011"));
    QVERIFY(x->items(27).at(4)->graphicsItem()->isVisible() && !x->items(27).at(0)->graphicsItem()->isVisible());
    operate("41");
    QCOMPARE(values(), QStringLiteral("011"));
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_InputMode);
    device.setDeviceId(ulvo.device);
    device.setInputMode2(1);
    ulvo.p.controller().currentProject()->dataSet().commonData()->setDeviceRecord(QVariant(uint(ulvo.device)), &device);
    x->onDataChanged(DataType(1), QVariant(uint(ulvo.device)), DataModel::CDeviceRecord::M_InputMode, QVariant());
    QVERIFY(x->items(27).at(4)->graphicsItem()->isVisible());
    operate("40");
    QCOMPARE(values(), QStringLiteral("100"));

}

// The two placeholders bound to no property, operated as a click does (try, then act) with
// the remote manager behind the page: no device property is written, only Clear's reset.
void placeholdersThroughRemoteManager(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    auto operate = [](ADeviceDetailsPage *page, const QString &functionKey) {
        quorvel::Gui::CRemoteActionData data;
        data.actionType = quorvel::Gui::AT_Value;
        data.functionKey = functionKey;
        data.value = 1;
        data.previousValue = 0;
        return QMetaObject::invokeMethod(page, "onTryAction", Qt::DirectConnection,
                                         Q_ARG(quorvel::Gui::CRemoteActionData &, data))
               && QMetaObject::invokeMethod(page, "onAction", Qt::DirectConnection,
                                            Q_ARG(quorvel::Gui::CRemoteActionData &, data));
    };
    auto wire = [](ADeviceDetailsPage *page, ProjectFixture &p) {
        Controller::CRemoteManager *remote = p.controller().remoteManager();
        QObject::connect(page, &ADeviceDetailsPage::tryAction, remote, &Controller::CRemoteManager::remoteTryAction);
        QObject::connect(page, &ADeviceDetailsPage::action, remote, &Controller::CRemoteManager::remoteAction);
    };
    {
        DevicePageRig ulvo(driver, DeviceType::Ulvo, true, 19);
        auto *page = ulvo.as<GUI::DetailsViews::CDeviceDetailsPageIMxL>();
        QVERIFY(page && page->digitalViewSwitch());
        wire(page, ulvo.p);
        const QStringList before = DeviceRig::written(ulvo.p.gui().base());
        QVERIFY(operate(page, QStringLiteral("41")));
        QCOMPARE(DeviceRig::written(ulvo.p.gui().base()), before);
        QVERIFY(page->viewingDigitalInputs());
        QCOMPARE(page->analogViewSwitch()->remoteValue(QVariant()).toInt(), 0);
        QCOMPARE(page->digitalViewSwitch()->remoteValue(QVariant()).toInt(), 1);
    }
    DevicePageRig tovan(driver, DeviceType::Tovan, true, 20);
    auto *page = tovan.as<GUI::DetailsViews::CDeviceDetailsPageInputGainLx>();
    QVERIFY(page && page->control(GUI::DetailsViews::CDeviceDetailsPageInputGainLx::F_Clear));
    wire(page, tovan.p);
    const QStringList before = DeviceRig::written(tovan.p.gui().base());
    QVERIFY(operate(page, QStringLiteral("50")));
    QCOMPARE(DeviceRig::written(tovan.p.gui().base()), before);
    QCOMPARE(resetCalls(tovan.p).size(), 1);
}

} // namespace DetailsViewsCases

// The device properties pages and tabs: the page factory and mode tables, button presses, what
// the editable tab shows for a selection and the records it hands its host, and the disabled
// tab's connection notice. One working project (the shipping driver's model list) serves all.
#include "FakeRemoteModule.h"
#include "GuiTestSupport.h"
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsEdit.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/Tabs/ADevicePropertiesPage.h"
#include "Gui/Views/Tabs/CDevicePropertiesDisabledPage.h"
#include "Gui/Views/Tabs/CDevicePropertiesDisabledTab.h"
#include "Gui/Views/Tabs/CDevicePropertiesTab.h"
#include "Gui/Views/Tabs/CDevicePropertiesTopBar.h"
#include "CRemoteDriver.h"
#include "remoteControl/CRemoteActionData.h"

#include <QLineEdit>
#include <QValidator>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs::DevicesTabs;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::Gui::CRemoteActionData;
using quorvel::Gui::Graphics::Items::CControlData;
using Page = ADevicePropertiesPage;
using DataModel::CDeviceRecord;


namespace {

// A page of the factory for the type, with its own definition.
struct PageRig
{
    explicit PageRig(DeviceType type)
    {
        definition.setDeviceType(type);
        page.reset(Page::createPage(nullptr, &definition, CPageInfo(CPageInfo::PT_Device)));
        page->resize(800, 500);
        page->layoutContent();
        QObject::connect(page.get(), &Page::tryAction, [this](CRemoteActionData &data) { emitted << data; });
    }

    // The item of the slot "presses" as the user would: its try-action with the value.
    CRemoteActionData press(int function, bool on)
    {
        CRemoteActionData data;
        CControlData *item = page->slotItem(function);
        if (!item)
            return data;
        data.functionKey = QString::number(function);
        data.value = QVariant(on ? 1.0 : 0.0);
        data.senderId = QVariant(qulonglong(item->uniqueId()));
        QObject *object = item->graphicsItem()->toGraphicsObject();
        QMetaObject::invokeMethod(object, "tryAction", Qt::DirectConnection, Q_ARG(quorvel::Gui::CRemoteActionData &, data));
        return data;
    }

    // The lit buttons of a slot range (value 1).
    QList<int> lit(int first, int last) const
    {
        QList<int> on;
        for (int function = first; function <= last; ++function) {
            if (CControlData *item = page->slotItem(function); item && item->storedRemoteValue().toInt() == 1)
                on << function;
        }
        return on;
    }

    CDeviceDetailsViewDefinition definition;
    std::unique_ptr<Page> page;
    QList<CRemoteActionData> emitted;
};

bool enabled(const Page &page, int function)
{
    CControlData *item = page.slotItem(function);
    return item && item->controlFlags().testFlag(quorvel::Gui::CF_Enabled);
}

bool visible(const Page &page, int function)
{
    CControlData *item = page.slotItem(function);
    return item && item->graphicsItem()->isVisible();
}

bool different(const Page &page, int function)
{
    CControlData *item = page.slotItem(function);
    return item && item->state().testFlag(quorvel::Gui::SF_DifferentValues);
}

// The host of the editable tab: answers deviceData and deviceModelEditable from its table,
// collects setDeviceData's records (queued, deleting them).
struct Host
{
    struct Amp
    {
        QString name;
        CRemId remId;
        DeviceType model;
        int input;
        int output;
        bool editable;
    };

    explicit Host(Views::Tabs::DevicesTabs::CDevicePropertiesTab &tab)
    {
        QObject::connect(&tab, &CDevicePropertiesTab::deviceData, [this](const QVariant &id, DataModel::ARecord *rec) {
            ++asked;
            auto *record = static_cast<CDeviceRecord *>(rec);
            if (!amps.contains(id.toString()))
                return;
            const Amp &amp = amps.value(id.toString());
            record->setName(amp.name);
            record->setRemId(amp.remId);
            record->setModel(amp.model);
            record->setInputMode2(amp.input);
            record->setOutputMode(DataModel::OutputMode(amp.output));
        });
        QObject::connect(&tab, &CDevicePropertiesTab::deviceModelEditable, [this](const QVariant &id, bool &editable) {
            editable = amps.value(id.toString()).editable;
        });
        QObject::connect(
            &tab, &CDevicePropertiesTab::setDeviceData, &receiver,
            [this](const QVariant &id, DataModel::ARecord *rec) {
                auto *record = static_cast<CDeviceRecord *>(rec);
                QString value;
                switch (record->validMembers()) {
                case CDeviceRecord::M_Name: value = record->name(); break;
                case CDeviceRecord::M_Model: value = QString::number(uint(record->model()), 16); break;
                case CDeviceRecord::M_RemId: value = record->remId().toString(); break;
                case CDeviceRecord::M_InputMode: value = QString::number(record->inputMode2()); break;
                case CDeviceRecord::M_OutputMode: value = QString::number(int(record->outputMode())); break;
                default: value = QStringLiteral("?"); break;
                }
                records << QStringLiteral("%1 0x%2 %3").arg(id.toString()).arg(record->validMembers(), 0, 16).arg(value);
                delete record;
            },
            Qt::QueuedConnection);
    }

    QHash<QString, Amp> amps;
    QStringList records;
    int asked = 0;
    QObject receiver;
};

// Sets the global modes for a case (without notices) and puts them back afterwards.
struct Modes
{
    Modes(ApplicationOperationMode op, ApplicationOnlineOperationMode online)
        : m_op(appOpMode)
        , m_online(appOnlineMode)
    {
        appOpMode = op;
        appOnlineMode = online;
    }
    ~Modes()
    {
        appOpMode = m_op;
        appOnlineMode = m_online;
    }

private:
    ApplicationOperationMode m_op;
    ApplicationOnlineOperationMode m_online;
};

// Counts the paint events a widget receives.
struct PaintCount : QObject
{
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// Points the host selection at a fixed table and list for a case.
struct HostSelection
{
    HostSelection(TableId table, const QList<QVariant> &items)
        : m_saved(Views::deviceAreaSelection())
    {
        Views::deviceAreaSelection() = [table, items](QList<QVariant> &out) {
            out << items;
            return table;
        };
    }
    ~HostSelection() { Views::deviceAreaSelection() = m_saved; }

private:
    Views::DeviceAreaSelection m_saved;
};

const CRemId kFirstId(1, 5);

} // namespace

class TestDevicePropertiesTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
        m_project = std::make_unique<ProjectFixture>(m_driver.get());
    }
    void cleanupTestCase()
    {
        m_project.reset();
        m_driver.reset();
    }

    void factory_data();
    void factory();
    void modelSwitches();
    void modeBits_data();
    void modeBits();
    void presses_data();
    void presses();
    void remIdValidator_data();
    void remIdValidator();
    void topBars();

    void tabSelection_data();
    void tabSelection();
    void tabRecords_data();
    void tabRecords();
    void tabRebuilds();

    void disabledNotice();

    void screenshots_data();
    void screenshots();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
    std::unique_ptr<ProjectFixture> m_project;
};

// --- pages ---

void TestDevicePropertiesTab::factory_data()
{
    QTest::addColumn<DeviceType>("type");
    QTest::addColumn<QString>("page");
    // The types the page keeps its place for.
    QTest::addColumn<QList<DeviceType>>("supported");
    const QList<DeviceType> defaults { DeviceType::Unknown, DeviceType::Holma, DeviceType::Kelo, DeviceType::Vantor };
    const QList<DeviceType> tovan { DeviceType::Tovan, DeviceType::Pessa };
    const QList<DeviceType> wendo { DeviceType::Ulvo, DeviceType::Wendo };
    QTest::newRow("unrecognised") << DeviceType::Unknown << "CDevicePropertiesDefaultPage" << defaults;
    QTest::newRow("Holma") << DeviceType::Holma << "CDevicePropertiesDefaultPage" << defaults;
    QTest::newRow("Lx family") << DeviceType::Lx << "CDevicePropertiesDefaultPage" << defaults;
    QTest::newRow("Vantor") << DeviceType::Vantor << "CDevicePropertiesDefaultPage" << defaults;
    QTest::newRow("Mirra") << DeviceType::Mirra << "CDevicePropertiesMirraPage" << QList<DeviceType>({ DeviceType::Mirra });
    QTest::newRow("Tovan") << DeviceType::Tovan << "CDevicePropertiesTovanPage" << tovan;
    QTest::newRow("Pessa") << DeviceType::Pessa << "CDevicePropertiesTovanPage" << tovan;
    QTest::newRow("Ulvo") << DeviceType::Ulvo << "CDevicePropertiesWendoPage" << wendo;
    QTest::newRow("Wendo") << DeviceType::Wendo << "CDevicePropertiesWendoPage" << wendo;
}

void TestDevicePropertiesTab::factory()
{
    QFETCH(DeviceType, type);
    QFETCH(QString, page);
    QFETCH(QList<DeviceType>, supported);
    PageRig rig(type);
    QCOMPARE(QString::fromLatin1(rig.page->metaObject()->className()).section(QStringLiteral("::"), -1), page);
    for (DeviceType other : { DeviceType::Unknown, DeviceType::Holma, DeviceType::Mirra, DeviceType::Kelo, DeviceType::Tovan,
                              DeviceType::Lx, DeviceType::Pessa, DeviceType::Ulvo, DeviceType::Wendo, DeviceType::Vantor })
        QVERIFY2(rig.page->isSupportingModel(other) == supported.contains(other), qPrintable(QString::number(uint(other), 16)));
    // 27 slots; the sections exist only where the page has them.
    QCOMPARE(rig.page->slotCount(), 27);
    QCOMPARE(rig.page->uniqueId(Page::Function(27)), quint64(0));
    QCOMPARE(rig.page->slotItem(Page::FN_InputIn12Analog) != nullptr, page == QLatin1String("CDevicePropertiesTovanPage"));
    QCOMPARE(rig.page->slotItem(Page::FN_OutputABDual) != nullptr, page != QLatin1String("CDevicePropertiesDefaultPage"));
    QCOMPARE(rig.page->slotItem(Page::FN_OutputCDDual) != nullptr,
             page == QLatin1String("CDevicePropertiesTovanPage") || page == QLatin1String("CDevicePropertiesWendoPage"));

    // The model shown: its name in slot 1, only its own switch lit (none for the Lx family).
    rig.page->setModel(type);
    QCOMPARE(rig.page->slotItem(Page::FN_ModelText)->storedRemoteValue().toString(),
             type == DeviceType::Unknown ? QString() : quorvel::CoreLib::deviceEnumToString(type));
    const int own = rig.page->modelToFunction(type);
    QCOMPARE(rig.lit(Page::FN_Model, Page::FN_ModelVantor), own < 0 ? QList<int>() : QList<int>({ own }));
}

void TestDevicePropertiesTab::modelSwitches()
{
    // A driver list without Holma: no slot 9, the others in the list's order.
    const QList<DeviceType> noHolma { DeviceType::Vantor, DeviceType::Ulvo, DeviceType::Lx, DeviceType::Tovan,
                                      DeviceType::Kelo, DeviceType::Wendo, DeviceType::Mirra, DeviceType::Pessa };
    QCOMPARE(Page::modelSwitchSlots(noHolma), QList<int>({ 10, 3, 8, 5, 4, 6, 7 }));

    // On the page (the shipping driver lists every model): a switch per listed model, stacked
    // in slot order, 2 apart; the model name or the note shows instead when editing is off.
    PageRig rig(DeviceType::Tovan);
    rig.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
    const QList<int> made = Page::modelSwitchSlots(m_project->controller().deviceManager()->supportedDeviceModels());
    QVERIFY(made.size() >= 2);
    qreal below = -1;
    for (int function = Page::FN_ModelUlvo; function <= Page::FN_ModelVantor; ++function) {
        CControlData *item = rig.page->slotItem(function);
        QCOMPARE(item != nullptr, made.contains(function));
        if (!item)
            continue;
        QCOMPARE(item->label(), quorvel::CoreLib::deviceEnumToString(rig.page->functionToModel(Page::Function(function))));
        if (below >= 0)
            QVERIFY(qAbs(item->position().y() - (below + 2)) < 1.0);
        below = item->position().y() + item->rectangle().height();
    }
    rig.page->setModelEditingEnabled(false);
    QVERIFY(!visible(*rig.page, made.first()) && visible(*rig.page, Page::FN_ModelText));
    QVERIFY(rig.page->noteText()->isVisible());
    QVERIFY(rig.page->noteText()->text().contains(QLatin1String("may be changed.")));
    rig.page->setModelEditingEnabled(true);
    QVERIFY(visible(*rig.page, made.first()) && !visible(*rig.page, Page::FN_ModelText));
    QVERIFY(!rig.page->noteText()->isVisible());
}

void TestDevicePropertiesTab::modeBits_data()
{
    QTest::addColumn<DeviceType>("type");
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QList<int>>("lit");
    const int tovanIn[] = { 0x00, 0x05, 0x06, 0x09, 0x0A };
    const QList<int> tovanInLit[] = { {}, { 14, 16 }, { 15, 16 }, { 14, 17 }, { 15, 17 } };
    for (int mode = 0; mode < 5; ++mode)
        QTest::addRow("Tovan input %d", mode) << DeviceType::Tovan << true << mode << tovanIn[mode] << tovanInLit[mode];
    const int fourOut[] = { 0x09, 0x0A, 0x0C, 0x11, 0x21, 0x12, 0x14, 0x22, 0x24 };
    const QList<int> fourOutLit[] = { { 20, 23 }, { 21, 23 }, { 22, 23 }, { 20, 24 }, { 20, 25 },
                                      { 21, 24 }, { 22, 24 }, { 21, 25 }, { 22, 25 } };
    for (int mode = 0; mode < 9; ++mode)
        QTest::addRow("Tovan output %d", mode) << DeviceType::Tovan << false << mode << fourOut[mode] << fourOutLit[mode];
    QTest::newRow("Tovan output -1") << DeviceType::Tovan << false << -1 << 0 << QList<int>();
    QTest::newRow("Wendo output 5") << DeviceType::Wendo << false << 5 << 0x12 << QList<int>({ 21, 24 });
    QTest::newRow("Wendo no input") << DeviceType::Wendo << true << 2 << 0x06 << QList<int>();
    for (int mode = 0; mode < 3; ++mode)
        QTest::addRow("Mirra output %d", mode) << DeviceType::Mirra << false << mode << (1 << mode) << QList<int>({ 20 + mode });
    QTest::newRow("Mirra output 3") << DeviceType::Mirra << false << 3 << 0 << QList<int>();
    QTest::newRow("Mirra input") << DeviceType::Mirra << true << 2 << 0 << QList<int>();
    QTest::newRow("default output") << DeviceType::Holma << false << 1 << 0 << QList<int>();
}

void TestDevicePropertiesTab::modeBits()
{
    QFETCH(DeviceType, type);
    QFETCH(bool, input);
    QFETCH(int, mode);
    QFETCH(int, bits);
    QFETCH(QList<int>, lit);
    PageRig rig(type);
    quint8 out = 0xFF;
    if (input) {
        rig.page->inputModeToBits(mode, out);
        QCOMPARE(int(out), bits);
        rig.page->setInputMode(mode);
        QCOMPARE(rig.lit(Page::FN_InputMode, Page::FN_InputIn34Digital), lit);
    } else {
        rig.page->outputModeToBits(Page::OutputMode(mode), out);
        QCOMPARE(int(out), bits);
        rig.page->setOutputMode(Page::OutputMode(mode));
        QCOMPARE(rig.lit(Page::FN_OutputMode, Page::FN_OutputCD2Way), lit);
    }
    if (bits == 0 && lit.isEmpty())
        return;
    // And back.
    if (input) {
        Page::DeviceInputMode back = -5;
        rig.page->bitsToInputMode(quint8(bits), back);
        QCOMPARE(back, mode);
    } else {
        Page::OutputMode back = Page::OutputMode(-5);
        rig.page->bitsToOutputMode(quint8(bits), back);
        QCOMPARE(int(back), mode);
    }
}

void TestDevicePropertiesTab::presses_data()
{
    QTest::addColumn<DeviceType>("type");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("result");
    // "<key> <previous> <new>" of the one action that leaves, or empty.
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QList<int>>("lit"); // the section's lit buttons afterwards

    QTest::newRow("IN 3/4 Digital on input 2") << DeviceType::Tovan << 2 << 0 << 17 << true << 0 << "13 2 4" << QList<int>({ 15, 17 });
    QTest::newRow("IN 1/2 Analog on input 0") << DeviceType::Tovan << 0 << 0 << 14 << true << 0 << "13 0 0" << QList<int>();
    QTest::newRow("C/D Dual on output 7") << DeviceType::Tovan << 0 << 7 << 23 << true << 0 << "19 7 1" << QList<int>({ 21, 23 });
    QTest::newRow("A/B 2-Way on output 3") << DeviceType::Wendo << 0 << 3 << 22 << true << 0 << "19 3 6" << QList<int>({ 22, 24 });
    QTest::newRow("A/B Dual on output -1") << DeviceType::Tovan << 0 << -1 << 20 << true << 0 << "19 -1 -1" << QList<int>();
    QTest::newRow("lit Mirra Mix released") << DeviceType::Mirra << 0 << 1 << 21 << false << 6 << "" << QList<int>({ 21 });
    QTest::newRow("Mirra 2-Way") << DeviceType::Mirra << 0 << 1 << 22 << true << 0 << "19 1 2" << QList<int>({ 22 });
    // Model switches: never refused; the lit one sends its model again.
    QTest::newRow("lit model") << DeviceType::Tovan << 0 << 0 << 8 << false << 0 << "2 2801795079 2801795079" << QList<int>({ 8 });
    QTest::newRow("other model") << DeviceType::Tovan << 0 << 0 << 7 << true << 0 << "2 2801795079 2801795081" << QList<int>({ 7 });
}

void TestDevicePropertiesTab::presses()
{
    QFETCH(DeviceType, type);
    QFETCH(int, inputMode);
    QFETCH(int, outputMode);
    QFETCH(int, pressed);
    QFETCH(bool, on);
    QFETCH(int, result);
    QFETCH(QString, emitted);
    QFETCH(QList<int>, lit);
    PageRig rig(type);
    rig.page->setModel(type);
    rig.page->setInputMode(inputMode);
    rig.page->setOutputMode(Page::OutputMode(outputMode));
    QVERIFY(rig.page->slotItem(pressed));
    const CRemoteActionData answer = rig.press(pressed, on);
    QCOMPARE(answer.result, result);
    QStringList seen;
    for (const CRemoteActionData &data : qAsConst(rig.emitted))
        seen << QStringLiteral("%1 %2 %3").arg(data.functionKey, data.previousValue.toString(), data.value.toString());
    QCOMPARE(seen, emitted.isEmpty() ? QStringList() : QStringList({ emitted }));
    const int first = pressed <= Page::FN_ModelVantor ? Page::FN_Model
                                                      : pressed < Page::FN_OutputMode ? Page::FN_InputMode : Page::FN_OutputMode;
    const int last = pressed <= Page::FN_ModelVantor ? Page::FN_ModelVantor
                                                     : pressed < Page::FN_OutputMode ? Page::FN_InputIn34Digital : Page::FN_OutputCD2Way;
    QCOMPARE(rig.lit(first, last), lit);
}

void TestDevicePropertiesTab::remIdValidator_data()
{
    QTest::addColumn<DeviceType>("type");
    QTest::addColumn<bool>("wideRange"); // subnets up to 99 (remote-id mode 1) or 7 (CAN, mode 2)
    QTest::newRow("default") << DeviceType::Holma << false;
    QTest::newRow("Mirra") << DeviceType::Mirra << false;
    QTest::newRow("Tovan") << DeviceType::Tovan << true;
    QTest::newRow("Wendo") << DeviceType::Ulvo << true;
}

void TestDevicePropertiesTab::remIdValidator()
{
    QFETCH(DeviceType, type);
    QFETCH(bool, wideRange);
    PageRig rig(type);
    auto *edit = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsEdit *>(rig.page->slotItem(Page::FN_RemId));
    QVERIFY(edit && edit->lineEdit()->validator());
    QString text = QStringLiteral("12.05");
    int pos = text.size();
    QCOMPARE(edit->lineEdit()->validator()->validate(text, pos) == QValidator::Acceptable, wideRange);
    // The name edit takes the device-name rule (at most 15 characters).
    auto *name = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsEdit *>(rig.page->slotItem(Page::FN_Name));
    QVERIFY(name && name->lineEdit()->validator());
    QString tooLong(16, QLatin1Char('a'));
    pos = tooLong.size();
    QVERIFY(name->lineEdit()->validator()->validate(tooLong, pos) != QValidator::Acceptable);
}

void TestDevicePropertiesTab::topBars()
{
    PageRig rig(DeviceType::Tovan);
    QCOMPARE(rig.page->topBar()->texts(),
             QStringList({ "Deactivate", "Edit amps", "to quit editing the amplifiers list." }));
    CDevicePropertiesDisabledTab tab;
    QCOMPARE(tab.currentTableId(), TID_DevicePropertiesDisabled);
    QCOMPARE(tab.page()->topBar()->texts(),
             QStringList({ "Activate", "Edit amps", "to configure the amplifiers in your list." }));
}

// --- the editable tab ---

void TestDevicePropertiesTab::tabSelection_data()
{
    QTest::addColumn<int>("opMode");
    QTest::addColumn<int>("table");
    QTest::addColumn<QStringList>("amps"); // "name model input output editable"; "-": no record
    QTest::addColumn<QString>("page");
    // "name|nameMarker|nameEdit  remId|idEdit  model|modelMarker|modelEdit  input|inMarker|inEdit  output|outMarker|outEdit"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("kept"); // ids kept for later edits

    const QString same = QStringLiteral("%1 a7000007 2 5 1");
    QTest::newRow("three Tovans, names differ")
        << 1 << 5 << QStringList({ same.arg("A"), same.arg("B"), same.arg("C") }) << "CDevicePropertiesTovanPage"
        << "A|1|1 1.05|0 a7000007|0|1 2|0|1 5|0|1" << 3;
    QTest::newRow("one Tovan")
        << 1 << 5 << QStringList({ same.arg("A") }) << "CDevicePropertiesTovanPage" << "A|0|1 1.05|1 a7000007|0|1 2|0|1 5|0|1" << 1;
    QTest::newRow("Tovan and Pessa")
        << 1 << 5 << QStringList({ "A a7000007 2 5 1", "A a7000009 1 3 1" }) << "CDevicePropertiesTovanPage"
        << "A|0|1 1.05|0 a7000007|1|1 2|0|0 5|0|0" << 2;
    QTest::newRow("model not editable")
        << 1 << 5 << QStringList({ "A a7000005 0 1 1", "A a7000005 0 2 0" }) << "CDevicePropertiesMirraPage"
        << "A|0|1 1.05|0 a7000005|0|0 0|0|1 1|1|1" << 2;
    QTest::newRow("an undescribed amp is skipped")
        << 1 << 5 << QStringList({ "-", "A a7000005 0 1 1" }) << "CDevicePropertiesMirraPage"
        << "A|0|1 1.06|0 a7000005|0|1 0|0|1 1|0|1" << 2;
    QTest::newRow("none described")
        << 1 << 5 << QStringList({ "-" }) << "CDevicePropertiesDefaultPage" << "|0|0 |0 a7000000|0|0 0|0|0 -1|0|0" << 1;
    QTest::newRow("unassigned list")
        << 1 << 6 << QStringList({ same.arg("A") }) << "CDevicePropertiesDefaultPage" << "|0|0 |0 a7000000|0|0 0|0|0 -1|0|0" << 0;
    QTest::newRow("Show mode")
        << 2 << 5 << QStringList({ same.arg("A") }) << "CDevicePropertiesDefaultPage" << "|0|0 |0 a7000000|0|0 0|0|0 -1|0|0" << 0;
}

void TestDevicePropertiesTab::tabSelection()
{
    QFETCH(int, opMode);
    QFETCH(int, table);
    QFETCH(QStringList, amps);
    QFETCH(QString, page);
    QFETCH(QString, shown);
    QFETCH(int, kept);
    const Modes modes(ApplicationOperationMode(opMode), AOOM_Offline);
    CDevicePropertiesTab tab;
    QCOMPARE(tab.currentTableId(), TID_DeviceProperties);
    QCOMPARE(tab.tableIds(), QList<TableId>({ TID_DeviceProperties }));
    Host host(tab);
    QList<QVariant> ids;
    for (int i = 0; i < amps.size(); ++i) {
        const QString id = QString::number(100 + i);
        ids << id;
        const QStringList f = amps.at(i).split(QLatin1Char(' '));
        if (f.size() == 5)
            host.amps.insert(id, { f.at(0), CRemId(1, quint8(5 + i)), DeviceType(f.at(1).toUInt(nullptr, 16)), f.at(2).toInt(),
                                   f.at(3).toInt(), f.at(4) == QLatin1String("1") });
    }
    tab.onExternalSelectionChanged(ids, TableId(table));
    Page *p = tab.currentViewContent();
    QVERIFY(p);
    QCOMPARE(tab.currentView(), p);
    QCOMPARE(QString::fromLatin1(p->metaObject()->className()).section(QStringLiteral("::"), -1), page);
    auto flags = [&](int function) { return QStringLiteral("|%1|%2").arg(int(different(*p, function))).arg(int(enabled(*p, function))); };
    const bool modelEdit = p->slotItem(Page::FN_ModelUlvo) && visible(*p, Page::FN_ModelUlvo);
    const QString seen =
        p->slotItem(Page::FN_Name)->storedRemoteValue().toString() + flags(Page::FN_Name) + QLatin1Char(' ')
        + p->slotItem(Page::FN_RemId)->storedRemoteValue().toString() + QStringLiteral("|%1").arg(int(enabled(*p, Page::FN_RemId)))
        + QLatin1Char(' ') + QString::number(uint(p->model()), 16)
        + QStringLiteral("|%1|%2").arg(int(different(*p, Page::FN_ModelUlvo))).arg(int(modelEdit)) + QLatin1Char(' ')
        + QString::number(p->inputMode()) + QStringLiteral("|%1|%2").arg(int(different(*p, Page::FN_InputIn12Digital)))
                                                  .arg(int(p->slotItem(Page::FN_InputIn12Digital) ? enabled(*p, Page::FN_InputIn12Digital)
                                                                                                  : enabled(*p, Page::FN_OutputAB2Way)))
        + QLatin1Char(' ') + QString::number(int(p->outputMode()))
        + QStringLiteral("|%1|%2").arg(int(different(*p, Page::FN_OutputAB2Way))).arg(int(enabled(*p, Page::FN_OutputAB2Way)));
    QCOMPARE(seen, shown);
    QCOMPARE(tab.selectedIds().size(), kept);
    QCOMPARE(int(tab.shownTableId()), kept ? table : 0);
    // The read-only model name with the note exactly when the model may not change.
    QCOMPARE(p->noteText()->isVisible(), !modelEdit);
}

void TestDevicePropertiesTab::tabRecords_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("records");
    const QStringList two { "100", "101" };
    QTest::newRow("name") << 0 << QVariant("Stage L") << QStringList({ "100 0x1000 Stage L", "101 0x1000 Stage L" });
    QTest::newRow("model") << 2 << QVariant(uint(DeviceType::Pessa)) << QStringList({ "100 0x80000 a7000009", "101 0x80000 a7000009" });
    QTest::newRow("remote id") << 12 << QVariant("2.07") << QStringList({ "100 0x40000000 2.07", "101 0x40000000 2.07" });
    // Not a number, a subnet's broadcast id, out of range: nothing sent.
    QTest::newRow("unparsable remote id") << 12 << QVariant("2.x") << QStringList();
    QTest::newRow("broadcast remote id") << 12 << QVariant("3.00") << QStringList();
    QTest::newRow("remote id out of range") << 12 << QVariant("300.01") << QStringList();
    QTest::newRow("input mode") << 13 << QVariant(4) << QStringList({ "100 0x4000000 4", "101 0x4000000 4" });
    QTest::newRow("output mode") << 19 << QVariant(-1) << QStringList({ "100 0x8000000 -1", "101 0x8000000 -1" });
    QTest::newRow("other key") << 7 << QVariant(1) << QStringList();
    QTest::newRow("not a number") << -1 << QVariant(1) << QStringList();
}

void TestDevicePropertiesTab::tabRecords()
{
    QFETCH(int, key);
    QFETCH(QVariant, value);
    QFETCH(QStringList, records);
    const Modes modes(AOM_Edit, AOOM_Offline);
    CDevicePropertiesTab tab;
    Host host(tab);
    // The second amplifier cannot be described: it still gets every change.
    host.amps.insert(QStringLiteral("100"), { "A", kFirstId, DeviceType::Tovan, 1, 0, true });
    tab.onExternalSelectionChanged({ QStringLiteral("100"), QStringLiteral("101") }, TID_AmplifiersInProject);
    CRemoteActionData data;
    data.functionKey = key < 0 ? QStringLiteral("x") : QString::number(key);
    data.value = value;
    tab.onTryAction(data);
    QCOMPARE(data.result, CRemoteActionData::ResultAccepted);
    // Queued to the receiver, which deletes each record (ASan sees a double use).
    QTRY_COMPARE_WITH_TIMEOUT(host.records.size(), records.size(), 2000);
    QCoreApplication::processEvents();
    QCOMPARE(host.records, records);
}

void TestDevicePropertiesTab::tabRebuilds()
{
    const Modes modes(AOM_Edit, AOOM_Offline);
    CDevicePropertiesTab tab;
    Host host(tab);
    host.amps.insert(QStringLiteral("100"), { "A", kFirstId, DeviceType::Mirra, 0, 1, true });
    tab.onExternalSelectionChanged({ QStringLiteral("100") }, TID_AmplifiersInProject);
    // A rebuild reads the selection from the host's list.
    const HostSelection list(TID_AmplifiersInProject, { QStringLiteral("100") });
    QPointer<Page> first = tab.currentViewContent();
    QCOMPARE(host.asked, 1);
    TabPump pump({ &tab });

    // Only a device change of a selected amplifier in the tab's members rebuilds it.
    struct Change { int type; QVariant id; quint64 members; bool rebuilds; };
    const Change changes[] = {
        { 1, QVariant(100u), CDeviceRecord::M_Name, true },
        { 1, QStringLiteral("100"), CDeviceRecord::M_OutputMode, true },
        { 1, QStringLiteral("101"), CDeviceRecord::M_Name, false },
        { 1, QStringLiteral("100"), CDeviceRecord::M_Status, false },
        { 2, QStringLiteral("100"), CDeviceRecord::M_Name, false },
    };
    for (const Change &change : changes) {
        const int before = host.asked;
        pump.changed(DataType(change.type), change.id, change.members);
        QCOMPARE(host.asked - before, change.rebuilds ? 1 : 0);
    }
    // The model edited in place: the next rebuild swaps the page class; within the family it stays.
    host.amps[QStringLiteral("100")].model = DeviceType::Tovan;
    pump.changed(DataType(1), QStringLiteral("100"), CDeviceRecord::M_Model);
    QVERIFY(!first);
    QCOMPARE(QString::fromLatin1(tab.currentViewContent()->metaObject()->className()).section(QStringLiteral("::"), -1),
             QStringLiteral("CDevicePropertiesTovanPage"));
    QPointer<Page> tovan = tab.currentViewContent();
    host.amps[QStringLiteral("100")].model = DeviceType::Pessa;
    pump.changed(DataType(1), QStringLiteral("100"), CDeviceRecord::M_Model);
    QCOMPARE(tab.currentViewContent(), tovan.data());
    QCOMPARE(tab.currentViewContent()->model(), DeviceType::Pessa);

    // An edit on the page reaches the host as a record for the selected amplifier.
    CRemoteActionData data;
    data.functionKey = QStringLiteral("19");
    data.value = 3;
    emit tab.currentViewContent()->tryAction(data);
    QTRY_COMPARE_WITH_TIMEOUT(host.records, QStringList({ "100 0x8000000 3" }), 2000);

    // Leaving Configuration: the default page, nothing editable, the selection dropped, so
    // later changes rebuild nothing.
    pump.setOpMode(AOM_Show);
    QCOMPARE(QString::fromLatin1(tab.currentViewContent()->metaObject()->className()).section(QStringLiteral("::"), -1),
             QStringLiteral("CDevicePropertiesDefaultPage"));
    QVERIFY(!enabled(*tab.currentViewContent(), Page::FN_Name));
    QVERIFY(tab.selectedIds().isEmpty());
    const int before = host.asked;
    pump.changed(DataType(1), QStringLiteral("100"), CDeviceRecord::M_Name);
    QCOMPARE(host.asked, before);
}

// --- the disabled tab ---

void TestDevicePropertiesTab::disabledNotice()
{
    ProjectFixture &p = *m_project;
    // The Tovan (1.05) found but not connected, at an address with a port.
    CDeviceRecord status(CDeviceRecord::M_Status);
    status.setStatus(DataModel::DeviceStatusFlags(DataModel::DS_Found));
    p.controller().setRecord(QVariant(uint(p.tovan)), &status);
    for (auto *module : { static_cast<FakeRemoteModule *>(p.gui().base().can), static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        module->answers.insert(QStringLiteral("deviceInfo"), true);
        module->answers.insert(QStringLiteral("deviceInfo.address"), QStringLiteral("192.0.2.15:50014"));
    }
    const QString tovan = QString::number(p.tovan);
    const QString holma = QString::number(p.holma);
    const QString one = QStringLiteral("The selected device was found on the network but a connection could not be "
                                       "established.\nPlease verify its IP configuration.\nID\tIP Address\n1.05\t192.0.2.15");
    const QString several = QStringLiteral("A connection could not be established with at least one of the selected "
                                           "devices.\nPlease verify their IP configuration.\nID\tIP Address\n1.05\t192.0.2.15");
    struct Case { const char *name; ApplicationOperationMode op; ApplicationOnlineOperationMode online; QStringList ids; QString notice; };
    const Case cases[] = {
        { "offline", AOM_Edit, AOOM_Offline, { tovan }, QString() },
        { "Tuning", AOM_Rehearse, AOOM_Online, { tovan }, QString() },
        { "nothing selected", AOM_Edit, AOOM_Online, {}, QString() },
        { "connected or not found", AOM_Edit, AOOM_Online, { holma }, QString() },
        { "one found", AOM_Edit, AOOM_Online, { tovan }, one },
        { "two, one found", AOM_Edit, AOOM_Online, { holma, tovan }, several },
    };
    CDevicePropertiesDisabledTab tab;
    for (const Case &c : cases) {
        const Modes modes(c.op, c.online);
        QList<QVariant> ids;
        for (const QString &id : c.ids)
            ids << id;
        tab.onExternalSelectionChanged(ids, TID_AmplifiersInProject);
        QVERIFY2(tab.page()->notice() == c.notice, c.name);
    }

    // Refreshed from the host's selection on a status change of any amplifier and on a mode
    // change; not on an online-mode change alone.
    const Modes modes(AOM_Edit, AOOM_Online);
    const HostSelection host(TID_AmplifiersInProject, { tovan });
    TabPump pump({ &tab });
    tab.onExternalSelectionChanged({}, TID_AmplifiersInProject);
    QCOMPARE(tab.page()->notice(), QString());
    pump.setOnlineMode(AOOM_Online);
    QCOMPARE(tab.page()->notice(), QString());
    pump.changed(DataType(1), QString::number(p.holma), CDeviceRecord::M_Name);
    QCOMPARE(tab.page()->notice(), QString());
    pump.changed(DataType(1), QString::number(p.holma), CDeviceRecord::M_Status);
    QCOMPARE(tab.page()->notice(), one);
    tab.onExternalSelectionChanged({}, TID_AmplifiersInProject);
    pump.setOpMode(AOM_Edit);
    QCOMPARE(tab.page()->notice(), one);

    // While the controller's progress runs (a device list taken into the project), the
    // amplifiers' status changes refresh it once, after the progress.
    tab.onExternalSelectionChanged({}, TID_AmplifiersInProject);
    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    pump.changed(DataType(1), holma, CDeviceRecord::M_Status);
    pump.changed(DataType(1), tovan, CDeviceRecord::M_Status);
    QCoreApplication::processEvents();
    QCOMPARE(tab.page()->notice(), QString());
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(tab.page()->notice(), one, 2000);

    // Shown, it paints again for a notice that changes, not for every status change (a rig
    // coming online changes the status of each of its amplifiers, one by one).
    tab.resize(760, 300);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    PaintCount painted(tab.page()->viewport());
    const auto settle = [] {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    settle();
    painted.count = 0;
    for (const QString &id : { holma, tovan, holma })
        pump.changed(DataType(1), id, CDeviceRecord::M_Status);
    settle();
    QCOMPARE(tab.page()->notice(), one);
    QCOMPARE(painted.count, 0);
    tab.onExternalSelectionChanged({}, TID_AmplifiersInProject);
    QTRY_VERIFY_WITH_TIMEOUT(painted.count > 0, 2000);
}

// --- goldens ---

void TestDevicePropertiesTab::screenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "tovan", "mirra_locked", "disabled" });
}

void TestDevicePropertiesTab::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const TabScreenshot screenshot(mode);
    const Modes modes(AOM_Edit, AOOM_Offline);
    std::unique_ptr<Host> host; // outlives the tab
    std::unique_ptr<QWidget> shown;
    if (widget == QLatin1String("disabled")) {
        shown = std::make_unique<CDevicePropertiesDisabledTab>();
        shown->resize(760, 300);
    } else {
        auto tab = std::make_unique<CDevicePropertiesTab>();
        host = std::make_unique<Host>(*tab);
        const bool tovan = widget == QLatin1String("tovan");
        host->amps.insert(QStringLiteral("100"), { "Stage left", kFirstId, tovan ? DeviceType::Tovan : DeviceType::Mirra,
                                                   2, tovan ? 7 : 1, tovan });
        tab->onExternalSelectionChanged({ QStringLiteral("100") }, TID_AmplifiersInProject);
        tab->resize(900, 560);
        shown = std::move(tab);
    }
    const QString fault = screenshot.check(shown.get(), QStringLiteral("devicepropertiestab_") + widget);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

TESK_GUI_TEST_MAIN(TestDevicePropertiesTab)

#include "tst_devicepropertiestab.moc"

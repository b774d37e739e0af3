// The application's item classes: the disable-by-state rule of the switch and radio bases,
// the function switches' keys, value filters and captions, and the multi-switch container.
#include "TeskGuiTest.h"

#include "Gui/GraphicsItems/CFallbackActiveRadio.h"
#include "Gui/GraphicsItems/CFallbackActiveSwitch.h"
#include "Gui/GraphicsItems/CGraphicsInputEnableSwitch.h"
#include "Gui/GraphicsItems/CGraphicsTVEnableSwitch.h"
#include "Gui/GraphicsItems/CMultiSwitch.h"
#include "Gui/GraphicsItems/COverrideActiveRadio.h"
#include "Gui/GraphicsItems/COverrideActiveSwitch.h"
#include "Gui/GraphicsItems/CViewActivateSwitch.h"
#include "Gui/GraphicsItems/ItemReplacements.h"

#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsSelectionTracker.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CViewKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace P7742::GUI::GraphicsItems;
using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CViewKey;

namespace {

QString deviceKey(const QString &property)
{
    return CDevicePropertyKey(3, 2, property, 1).toString();
}
QString groupKey(const QString &property)
{
    return CGroupPropertyKey(7, property, 1).toString();
}

// One item of either base behind the calls the rule tests make.
struct RuleItem
{
    std::unique_ptr<CControlData> item;
    QGraphicsItem *graphics = nullptr;
    std::function<bool()> toDisable;
};

RuleItem makeRuleItem(bool radio)
{
    RuleItem r;
    if (radio) {
        auto *item = new CFallbackActiveRadio(RCT_SwitchRadio, 1);
        r.toDisable = [item] {
            return item->isToDisable();
        };
        r.item.reset(item);
    } else {
        auto *item = new CFallbackActiveSwitch(RCT_Switch, 1);
        r.toDisable = [item] {
            return item->isToDisable();
        };
        r.item.reset(item);
    }
    r.graphics = r.item->graphicsItem();
    return r;
}

} // namespace

class TestGraphicsItems : public QObject
{
    Q_OBJECT

private slots:
    void enableRule_data();
    void enableRule();
    void outsideSetEnabledChangesNothing();
    void stateBitStaysWithTheItem_data();
    void stateBitStaysWithTheItem();
    void graphicsTypes();
    void conversionCopiesLibraryData();
    void modeKeyLists_data();
    void modeKeyLists();
    void modeKeyValuesIgnored();
    void tarvexKeysAndCaptions();
    void tarvexClickStaysOn();
    void multiSwitchWithoutControl();
    void multiSwitchInstall();
    void multiSwitchRectangles();
    void replacementChains_data();
    void replacementChains();
    void noChainReturnsToItsStart();
    void replacementCarriesTheItem();
};

void TestGraphicsItems::enableRule_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byState");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<bool>("enabled");
    const quint32 on = CF_Enabled;
    struct Row
    {
        const char *name;
        int mode;
        bool byState;
        quint32 flags;
        bool enabled;
    };
    const Row rows[] = {
        { "operate, usable", WM_Operate, false, on, true },
        { "operate, by state", WM_Operate, true, on, false },
        { "operate, not enabled", WM_Operate, false, 0, false },
        { "operate, conflicted", WM_Operate, false, on | CF_Conflicted, false },
        { "operate, locked", WM_Operate, false, on | CF_Locked, false },
        { "edit, by state", WM_Edit, true, on, true },
        { "edit, not enabled", WM_Edit, false, 0, true },
        { "edit, conflicted and locked", WM_Edit, true, on | CF_Conflicted | CF_Locked, true },
        { "other mode, by state", 2, true, 0, true },
    };
    for (bool radio : { false, true })
        for (const Row &r : rows)
            QTest::addRow("%s %s", radio ? "radio" : "switch", r.name)
                << radio << r.mode << r.byState << r.flags << r.enabled;
}

void TestGraphicsItems::enableRule()
{
    QFETCH(bool, radio);
    QFETCH(int, mode);
    QFETCH(bool, byState);
    QFETCH(quint32, flags);
    QFETCH(bool, enabled);
    RuleItem r = makeRuleItem(radio);
    r.item->setControlFlags(ControlFlags(flags));
    r.item->setWorkMode(WorkMode(mode));
    r.item->setState(byState ? StateFlags(0x200) : StateFlags());
    QCOMPARE(r.graphics->isEnabled(), enabled);
    QCOMPARE(r.toDisable(), !enabled);
    // Only the inputs of the rule change the result: the same item in the other mode.
    if (mode == WM_Operate && !enabled) {
        r.item->setWorkMode(WM_Edit);
        QVERIFY(r.graphics->isEnabled());
        r.item->setWorkMode(WM_Operate);
        QVERIFY(!r.graphics->isEnabled());
    }
}

void TestGraphicsItems::outsideSetEnabledChangesNothing()
{
    for (bool radio : { false, true }) {
        RuleItem r = makeRuleItem(radio);
        r.item->setControlFlags(CF_Enabled);
        r.item->setWorkMode(WM_Operate);
        r.graphics->setEnabled(false);
        QVERIFY(r.graphics->isEnabled());
        r.item->setState(StateFlags(0x200));
        QVERIFY(!r.graphics->isEnabled());
        r.graphics->setEnabled(true);
        QVERIFY(!r.graphics->isEnabled());
        r.item->setState(StateFlags());
        QVERIFY(r.graphics->isEnabled());
    }
}

void TestGraphicsItems::stateBitStaysWithTheItem_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("state");
    QTest::addColumn<quint32>("library");
    // A switch disabled by state or in edit mode shows no different values; a radio group does.
    QTest::newRow("switch operate, different") << false << int(WM_Operate) << 0x3u << 0x3u;
    QTest::newRow("switch operate, disabled") << false << int(WM_Operate) << 0x203u << 0x2u;
    QTest::newRow("switch edit, different") << false << int(WM_Edit) << 0x5u << 0x4u;
    QTest::newRow("radio operate, disabled") << true << int(WM_Operate) << 0x203u << 0x3u;
    QTest::newRow("radio edit, different") << true << int(WM_Edit) << 0x1u << 0x1u;
}

void TestGraphicsItems::stateBitStaysWithTheItem()
{
    QFETCH(bool, radio);
    QFETCH(int, mode);
    QFETCH(quint32, state);
    QFETCH(quint32, library);
    RuleItem r = makeRuleItem(radio);
    r.item->setControlFlags(CF_Enabled);
    r.item->setWorkMode(WorkMode(mode));
    r.item->setState(StateFlags(state));
    QCOMPARE(quint32(r.item->state()), library);
}

void TestGraphicsItems::graphicsTypes()
{
    CGraphicsSwitch libSwitch(RCT_Switch, 5, QStringLiteral("S"));
    CGraphicsRadioButton libRadio(RCT_SwitchRadio, 6, QStringLiteral("R"));
    const CGraphicsTVEnableSwitch tarvex(libSwitch);
    const CGraphicsInputEnableSwitch input(libSwitch);
    const CFallbackActiveSwitch fallback(libSwitch);
    const CFallbackActiveRadio fallbackRadio(libRadio);
    const COverrideActiveSwitch override_(libSwitch);
    const COverrideActiveRadio overrideRadio(libRadio);
    const CViewActivateSwitch view(libSwitch);
    const QList<int> types { tarvex.type(),        input.type(),     fallback.type(),
                             fallbackRadio.type(), override_.type(), overrideRadio.type(),
                             view.type() };
    QCOMPARE(types, (QList<int> { 0x100FC, 0x100FD, 0x100FE, 0x100FF, 0x10100, 0x10101, 0x10102 }));
    // The remote-control type stays the replaced library item's.
    QCOMPARE(fallback.controlType(), RCT_Switch);
    QCOMPARE(fallbackRadio.remoteControlType(), RCT_SwitchRadio);
}

void TestGraphicsItems::conversionCopiesLibraryData()
{
    CFallbackActiveSwitch source(RCT_Switch, 9, QStringLiteral("Fallback"));
    source.setControlFlags(CF_Enabled);
    source.setWorkMode(WM_Operate);
    source.setState(StateFlags(0x200));
    QVERIFY(source.disabledByState());
    // A copy keeps the flag; a conversion of the library data starts without it.
    const CFallbackActiveSwitch copy(source);
    QVERIFY(copy.disabledByState());
    QVERIFY(!copy.isEnabled());
    CGraphicsSwitch library(RCT_Switch, 9, QStringLiteral("Fallback"));
    library.setFunctionKey(deviceKey(P7742::Controller::kFallbackActive));
    library.setControlFlags(CF_Enabled);
    library.setWorkMode(WM_Operate);
    const CFallbackActiveSwitch converted(library);
    QVERIFY(!converted.disabledByState());
    QCOMPARE(converted.uniqueId(), 9u);
    QCOMPARE(converted.functionKey(), library.functionKey());
    QCOMPARE(converted.workMode(), WM_Operate);
    QVERIFY(converted.isEnabled());
}

void TestGraphicsItems::modeKeyLists_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("override");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("keys");
    const QString fa = P7742::Controller::kFallbackActive, oa = P7742::Controller::kOverrideActive;
    const QString fm = P7742::Controller::kFallbackMode, om = P7742::Controller::kOverrideMode;
    QTest::newRow("fallback switch, channel")
        << false << false << int(TT_DirectAccess) << deviceKey(fa)
        << QStringList { deviceKey(fa), deviceKey(fm) };
    QTest::newRow("fallback switch, group") << false << false << int(TT_Group) << groupKey(fa)
                                            << QStringList { groupKey(fa), groupKey(fm) };
    QTest::newRow("fallback radio, channel")
        << true << false << int(TT_DirectAccess) << deviceKey(fa)
        << QStringList { deviceKey(fa), deviceKey(fm) };
    QTest::newRow("override radio, group") << true << true << int(TT_Group) << groupKey(oa)
                                           << QStringList { groupKey(oa), groupKey(om) };
    QTest::newRow("override switch, snapshot target")
        << false << true << int(TT_Snapshot) << deviceKey(oa) << QStringList { deviceKey(oa) };
    QTest::newRow("fallback switch, no key")
        << false << false << int(TT_DirectAccess) << QString() << QStringList();
    QTest::newRow("fallback switch, key of the wrong kind")
        << false << false << int(TT_Group) << deviceKey(fa) << QStringList { deviceKey(fa) };
}

void TestGraphicsItems::modeKeyLists()
{
    QFETCH(bool, radio);
    QFETCH(bool, override);
    QFETCH(int, target);
    QFETCH(QString, key);
    QFETCH(QStringList, keys);
    std::unique_ptr<CControlData> item;
    if (radio && override)
        item = std::make_unique<COverrideActiveRadio>(RCT_SwitchRadio, 1);
    else if (radio)
        item = std::make_unique<CFallbackActiveRadio>(RCT_SwitchRadio, 1);
    else if (override)
        item = std::make_unique<COverrideActiveSwitch>(RCT_Switch, 1);
    else
        item = std::make_unique<CFallbackActiveSwitch>(RCT_Switch, 1);
    item->setTargetType(TargetType(target));
    item->setFunctionKey(key);
    QCOMPARE(item->functionKeys(), keys);
}

void TestGraphicsItems::modeKeyValuesIgnored()
{
    CFallbackActiveSwitch item(RCT_Switch, 1, QStringLiteral("Fallback"));
    item.setControlFlags(CF_Enabled | CF_Checkable);
    item.setTargetType(TT_DirectAccess);
    item.setFunctionKey(deviceKey(P7742::Controller::kFallbackActive));
    item.setWorkMode(WM_Operate);
    item.setRemoteValue(1, deviceKey(P7742::Controller::kFallbackActive), false);
    QVERIFY(item.IsChecked());
    item.setRemoteValue(0, deviceKey(P7742::Controller::kFallbackMode), false);
    QVERIFY(item.IsChecked());
    QCOMPARE(item.remoteValue(QVariant()).toInt(), 1);
    QCOMPARE(item.label(), QStringLiteral("Fallback"));
    item.setRemoteValue(0, deviceKey(P7742::Controller::kFallbackActive), false);
    QVERIFY(!item.IsChecked());
}

void TestGraphicsItems::tarvexKeysAndCaptions()
{
    CGraphicsSwitch library(RCT_Switch, 4, QStringLiteral("Tarvex on"));
    CGraphicsTVEnableSwitch item(library);
    QCOMPARE(item.GetSplitButtonIcon(), 3);
    QCOMPARE(item.configuredLabel(), QStringLiteral("Tarvex on"));
    QVERIFY(item.functionKeys().isEmpty());
    item.setTargetType(TT_DirectAccess);
    item.setFunctionKey(deviceKey(P7742::Controller::kTarvexEnable));
    QCOMPARE(item.functionKeys(),
             (QStringList { deviceKey(P7742::Controller::kTarvexName),
                            deviceKey(P7742::Controller::kTarvexSessionId),
                            deviceKey(P7742::Controller::kTarvexEnable) }));
    item.setTargetType(TT_Group);
    item.setFunctionKey(groupKey(P7742::Controller::kTarvexEnable));
    QCOMPARE(item.functionKeys().last(), groupKey(P7742::Controller::kTarvexEnable));
    QCOMPARE(item.functionKeys().first(), groupKey(P7742::Controller::kTarvexName));

    item.setControlFlags(CF_Enabled | CF_Checkable);
    item.setWorkMode(WM_Operate);
    item.setRemoteValue(QStringLiteral("Stage left"), groupKey(P7742::Controller::kTarvexName),
                        false);
    QCOMPARE(item.label(), QStringLiteral("Stage left"));
    item.setRemoteValue(QString(), groupKey(P7742::Controller::kTarvexName), false);
    item.setRemoteValue(12, groupKey(P7742::Controller::kTarvexSessionId), false);
    QCOMPARE(item.label(), QStringLiteral("Stage left"));
    item.setRemoteValue(1, groupKey(P7742::Controller::kTarvexEnable), false);
    QVERIFY(item.IsChecked());
    QCOMPARE(item.label(), QStringLiteral("Stage left"));
    item.setWorkMode(WM_Edit);
    QCOMPARE(item.label(), QStringLiteral("Tarvex on"));
    item.setLabel(QStringLiteral("Renamed"), Qt::AlignLeft);
    QCOMPARE(item.label(), QStringLiteral("Renamed"));
    item.setWorkMode(WM_Operate);
    QCOMPARE(item.label(), QStringLiteral("Stage left"));
    item.setLabel(QStringLiteral("Not shown"), Qt::AlignLeft);
    QCOMPARE(item.label(), QStringLiteral("Stage left"));
}

void TestGraphicsItems::tarvexClickStaysOn()
{
    CGraphicsSwitch library(RCT_Switch, 4, QStringLiteral("Tarvex"));
    CGraphicsTVEnableSwitch item(library);
    item.setTargetType(TT_DirectAccess);
    item.setFunctionKey(deviceKey(P7742::Controller::kTarvexEnable));
    item.setActionType(AT_Value);
    item.setControlFlags(CF_Enabled | CF_Checkable);
    item.setWorkMode(WM_Operate);
    QList<double> sent;
    connect(&item, &CGraphicsSwitch::tryAction, this,
            [&sent](CRemoteActionData &data) { sent << data.value.toDouble(); });
    item.Click();
    QVERIFY(item.IsChecked());
    item.Click();
    QVERIFY(item.IsChecked());
    QCOMPARE(sent, (QList<double> { 1.0, 1.0 }));
    // A plain library switch toggles off on the second click.
    CGraphicsSwitch plain(library);
    plain.setActionType(AT_Value);
    plain.setControlFlags(CF_Enabled | CF_Checkable);
    plain.setWorkMode(WM_Operate);
    plain.Click();
    plain.Click();
    QVERIFY(!plain.IsChecked());
}

void TestGraphicsItems::multiSwitchWithoutControl()
{
    std::unique_ptr<CMultiSwitch> item(CMultiSwitch::createItem(nullptr));
    QCOMPARE(item->uniqueId(), 0u);
    QCOMPARE(item->rectangle(), QRectF(0, 0, 100, 24));
    QCOMPARE(item->colorIndex(CControlData::CT_MainColor), -1);
    QCOMPARE(item->remoteControlType(), RCT_SwitchMultiple);
    QVERIFY(item->functionKeys().isEmpty());
    QCOMPARE(int(item->trackerMovingDirections(TH_Right)), 15);
    QCOMPARE(item->type(), int(QGraphicsWidget::Type));
    item->setCount(5);
    item->setTargetType(TT_Group);
    QCOMPARE(item->targetType(), TT_Group);
    QVERIFY(!item->multiSwitchControl());
}

void TestGraphicsItems::multiSwitchInstall()
{
    CMultiSwitch item(17);
    item.setFunctionKey(deviceKey(QStringLiteral("Config_Bits")));
    item.setColorIndex(CControlData::CT_MainColor, 10);
    item.setDefaultColorIndex(CControlData::CT_SubColor, 4);
    item.setControlFlags(CF_Enabled | CF_Checkable);
    item.setJoinedId(3);
    QPointer<CGraphicsMultiSwitch> first(CGraphicsMultiSwitch::createItem(nullptr));
    item.setMultiSwitchControl(first);
    QCOMPARE(item.multiSwitchControl(), first.data());
    QCOMPARE(item.type(), QGraphicsItem::UserType + 16);
    auto *second = CGraphicsMultiSwitch::createItem(nullptr);
    item.setMultiSwitchControl(second);
    QVERIFY(!first);
    QCOMPARE(item.subItems()->size(), 1);
    QCOMPARE(item.multiSwitchControl(), second);
    QCOMPARE(second->uniqueId(), 17u);
    QCOMPARE(second->functionKey(), item.functionKey());
    QCOMPARE(second->colorIndex(CControlData::CT_MainColor), 10);
    QCOMPARE(second->defaultColorIndex(CControlData::CT_SubColor), 4);
    QCOMPARE(second->controlFlags(), item.controlFlags());
    QCOMPARE(second->joinedId(), quint16(3));
    QCOMPARE(item.functionKeys(), second->functionKeys());
    // Key and target travel down to the installed row; a null row changes nothing.
    item.setFunctionKey(deviceKey(QStringLiteral("Config_Other")));
    QCOMPARE(second->functionKey(), deviceKey(QStringLiteral("Config_Other")));
    item.setTargetType(TT_Group);
    QCOMPARE(second->targetType(), TT_Group);
    item.setColorIndex(CControlData::CT_MainColor, 12);
    QCOMPARE(second->colorIndex(CControlData::CT_MainColor), 12);
    item.setMultiSwitchControl(nullptr);
    QCOMPARE(item.multiSwitchControl(), second);
    item.setCount(6);
    QCOMPARE(second->count(), 6);
}

void TestGraphicsItems::multiSwitchRectangles()
{
    QGraphicsScene scene;
    auto *item = new CMultiSwitch(21);
    scene.addItem(item);
    auto *row = CGraphicsMultiSwitch::createItem(nullptr);
    item->setMultiSwitchControl(row);
    item->setRect(QRectF(40, 30, 300, 60));
    // The row's geometry follows at (0, 0), and its report of that change leaves the container.
    QCOMPARE(row->geometry(), QRectF(0, 0, 300, 60));
    QCOMPARE(item->rectangle(), QRectF(40, 30, 300, 60));
    QCOMPARE(item->position(), QPointF(40, 30));
    // The row reports its own size: the container snaps to it, unless a handle is held.
    item->setItemSelected(true);
    AGraphicsSelectionTracker *tracker = item->selectionTracker();
    QVERIFY(tracker);
    tracker->trackStarting(TH_Right, QPointF(340, 60));
    item->onItemRectChanged(21, QRectF());
    QCOMPARE(item->rectangle().size(), QSizeF(300, 60));
    tracker->trackFinished(TH_Right, QPointF(340, 60));
    item->onItemRectChanged(21, QRectF());
    QCOMPARE(item->rectangle().size(),
             row->boundingRect().size().expandedTo(item->CControlData::minimumSize()));
    QCOMPARE(item->position(), QPointF(40, 30));
}

void TestGraphicsItems::replacementChains_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<CKey>("key");
    QTest::addColumn<QList<int>>("chain");
    const int sw = QGraphicsItem::UserType + 4, radio = QGraphicsItem::UserType + 17;
    const auto device = [](const QString &name) {
        return CKey(CDevicePropertyKey(3, 2, name, 1));
    };
    QTest::newRow("switch, Tarvex")
        << sw << device(P7742::Controller::kTarvexEnable) << QList<int> { sw, 0x100FC };
    QTest::newRow("switch, input enable prefix")
        << sw << device(QStringLiteral("Config_InputEnable3")) << QList<int> { sw, 0x100FD };
    QTest::newRow("switch, fallback")
        << sw << device(P7742::Controller::kFallbackActive) << QList<int> { sw, 0x100FE };
    QTest::newRow("switch, override")
        << sw << device(P7742::Controller::kOverrideActive) << QList<int> { sw, 0x10100 };
    QTest::newRow("switch, view key") << sw << CKey(CViewKey(8)) << QList<int> { sw, 0x10102 };
    QTest::newRow("switch, other property")
        << sw << device(QStringLiteral("Config_Mute")) << QList<int> { sw };
    QTest::newRow("switch, case differs")
        << sw << device(QStringLiteral("tarvex_Enable")) << QList<int> { sw };
    QTest::newRow("radio, fallback")
        << radio << device(P7742::Controller::kFallbackActive) << QList<int> { radio, 0x100FF };
    QTest::newRow("radio, override")
        << radio << device(P7742::Controller::kOverrideActive) << QList<int> { radio, 0x10101 };
    QTest::newRow("radio, Tarvex stays")
        << radio << device(P7742::Controller::kTarvexEnable) << QList<int> { radio };
    QTest::newRow("Tarvex to fallback in one call")
        << 0x100FC << device(P7742::Controller::kFallbackActive)
        << QList<int> { 0x100FC, sw, 0x100FE };
    QTest::newRow("fallback to view in one call")
        << 0x100FE << CKey(CViewKey(8)) << QList<int> { 0x100FE, sw, 0x10102 };
    QTest::newRow("view activate, view key stays")
        << 0x10102 << CKey(CViewKey(8)) << QList<int> { 0x10102 };
    QTest::newRow("view activate back")
        << 0x10102 << device(QStringLiteral("Config_Mute")) << QList<int> { 0x10102, sw };
    QTest::newRow("override radio back") << 0x10101 << CKey() << QList<int> { 0x10101, radio };
}

void TestGraphicsItems::replacementChains()
{
    QFETCH(int, start);
    QFETCH(CKey, key);
    QFETCH(QList<int>, chain);
    QCOMPARE(replacementChain(start, key), chain);
}

void TestGraphicsItems::noChainReturnsToItsStart()
{
    // Every row's start with a key of each special name, another name, a view key and none.
    QList<CKey> keys { CKey(), CKey(CViewKey(2)),
                       CKey(CDevicePropertyKey(1, 1, QStringLiteral("Other"), 0)) };
    for (const QString *name :
         { &P7742::Controller::kTarvexEnable, &P7742::Controller::kFallbackActive,
           &P7742::Controller::kOverrideActive, &P7742::Controller::kInputEnable }) {
        keys << CKey(CDevicePropertyKey(1, 1, *name, 0)) << CKey(CGroupPropertyKey(4, *name, 0));
    }
    for (const ReplacementRow &row : replacementRows())
        for (const CKey &key : keys) {
            const QList<int> chain = replacementChain(row.from, key);
            QVERIFY2(chain.size() <= 3, qPrintable(key.toString()));
            for (int i = 1; i < chain.size(); ++i)
                QVERIFY2(!chain.mid(0, i).contains(chain[i]), qPrintable(key.toString()));
        }
}

void TestGraphicsItems::replacementCarriesTheItem()
{
    auto *library = new CGraphicsSwitch(RCT_Switch, 31, QStringLiteral("Enable"));
    library->setTargetType(TT_DirectAccess);
    const QString key = deviceKey(P7742::Controller::kTarvexEnable);
    library->setFunctionKey(key);
    library->setRect(QRectF(10, 20, 80, 30));
    std::vector<std::unique_ptr<CControlData>> replaced;
    replaced.emplace_back(library);
    CControlData *item = library;
    // Takes each replacement of the item last installed; refuses (deleting it) any other.
    const auto install = [&replaced](CControlData *old, CControlData *replacement) {
        if (old != replaced.back().get()) {
            delete replacement;
            return false;
        }
        replaced.emplace_back(replacement);
        return true;
    };
    QVERIFY(replaceForKey(&item, CDevicePropertyKey(key), install));
    QCOMPARE(replaced.size(), size_t(2));
    auto *tarvex = dynamic_cast<CGraphicsTVEnableSwitch *>(item);
    QVERIFY(tarvex);
    QCOMPARE(tarvex->uniqueId(), 31u);
    QCOMPARE(tarvex->functionKey(), key);
    QCOMPARE(tarvex->rectangle(), library->rectangle());
    QCOMPARE(tarvex->configuredLabel(), QStringLiteral("Enable"));
    // The key moves on: back through the library switch into the fallback class, one call.
    const QString fallback = deviceKey(P7742::Controller::kFallbackActive);
    item->setFunctionKey(fallback);
    QVERIFY(replaceForKey(&item, CDevicePropertyKey(fallback), install));
    QCOMPARE(replaced.size(), size_t(4));
    QCOMPARE(item->graphicsItem()->type(), 0x100FE);
    QCOMPARE(item->uniqueId(), 31u);
    QVERIFY(!replaceForKey(&item, CDevicePropertyKey(fallback), install));
    // An install that refuses (and deletes the replacement) leaves the old item in place.
    CControlData *const kept = item;
    item->setFunctionKey(key);
    const auto refuse = [](CControlData *, CControlData *replacement) {
        delete replacement;
        return false;
    };
    QVERIFY(!replaceForKey(&item, CDevicePropertyKey(key), refuse));
    QCOMPARE(item, kept);
    // A row whose target cannot be built from the item leaves it alone.
    CGraphicsRadioButton radio(RCT_SwitchRadio, 5, QString());
    QVERIFY(!buildReplacement(replacementRows().first(), radio));
}

TESK_GUI_TEST_MAIN(TestGraphicsItems)
#include "tst_graphicsitems.moc"

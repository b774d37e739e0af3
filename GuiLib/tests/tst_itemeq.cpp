// EQ items: the base's rows, tables, selection and sending, and the 16-band item's records,
// filter changes, curve-B overlay and tail.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"
#include "RecordingPaintDevice.h"

#include "CQuorvelStyle.h"
#include "Graphics/CGraphicsEqGraph.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsEq16Band.h"
#include "Graphics/Items/graphicsEq4Band.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqData.h"
#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterPeq.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsWidget>
#include <QTranslator>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using namespace quorvel::CoreLib::DataTypes;

namespace {

const QString ownKey = CDevicePropertyKey(7, 2, QStringLiteral("X_Eq1")).toString();

// Answers each attempt by its property name (default 0) and records it.
class Receiver : public QObject
{
public:
    QHash<QString, int> answers;
    QHash<QString, QVariant> replacements;
    QList<CRemoteActionData> tries;
    QList<CRemoteActionData> actions;

    void listen(AGraphicsEq *eq)
    {
        connect(eq, &AGraphicsEq::tryAction, this, [this](CRemoteActionData &data) {
            const QString property = CDevicePropertyKey(data.functionKey).propertyName();
            data.result = answers.value(property, 0);
            if (replacements.contains(property))
                data.value = replacements.value(property);
            tries.append(data);
        });
        connect(eq, &AGraphicsEq::action, this,
                [this](CRemoteActionData &data) { actions.append(data); });
    }
    // "property/record" of each attempt.
    QStringList sent() const
    {
        QStringList list;
        for (const CRemoteActionData &d : tries) {
            const CDevicePropertyKey key(d.functionKey);
            list << QStringLiteral("%1/%2=%3")
                            .arg(key.propertyName())
                            .arg(key.recordNumber())
                            .arg(d.value.toString());
        }
        return list;
    }
};

std::unique_ptr<CGraphicsEq16Band> newEq(RemoteControlType type = RCT_Eq16Band)
{
    auto *item = new CGraphicsEq16Band(type, 0);
    item->init();
    item->createSubItems(true);
    item->setRect(QRectF(0, 0, 530, 410));
    return std::unique_ptr<CGraphicsEq16Band>(item);
}

// A 16-band item bound to EQ 1 of device 7, channel 2, in operate mode.
struct EqFixture
{
    EqFixture(const QString &key = ownKey)
    {
        eq->setTargetType(TT_DirectAccess);
        eq->setFunctionKey(key);
        eq->setControlFlag(CF_Enabled);
        eq->setWorkMode(WM_Operate);
        receiver.listen(eq.get());
    }
    void press(int id, const QVariant &value)
    {
        CRemoteActionData data;
        data.functionKey = QString::number(id);
        data.actionType = 1;
        data.value = value;
        static_cast<AGraphicsContainer *>(eq.get())->onTryAction(data);
    }
    void put(CEqFilter &&filter, int band)
    {
        filter.setBandNumber(quint16(band), true);
        eq->setFilter(&filter, -1);
    }
    const CEqFilter *band(int b) const { return eq->activeCurve()->filterAtBand(qint16(b)); }
    std::unique_ptr<CGraphicsEq16Band> eq = newEq();
    Receiver receiver;
};

CGraphicsSwitch *switchOf(AGraphicsEq *eq, int id)
{
    return dynamic_cast<CGraphicsSwitch *>(eq->control(id));
}

QRectF rectOf(AGraphicsEq *eq, int id)
{
    const QGraphicsItem *g = eq->control(id)->graphicsItem();
    return g->mapRectToParent(g->boundingRect());
}

CFilterPeq peq(bool enabled, double gain, double frequency = 1000)
{
    CFilterPeq f;
    f.setEnabled(enabled, true);
    f.setGain(gain, true);
    f.setFrequency(frequency, true);
    f.setQuality(1, true);
    return f;
}

} // namespace

class TestItemEq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void tablesAndNewItem()
    {
        QCOMPARE(AGraphicsEq::propertyName2Index(QStringLiteral("Eq_Vdb")), 5);
        QCOMPARE(AGraphicsEq::propertyName2Index(QStringLiteral("eq_vdb")), -1);
        QVERIFY(AGraphicsEq::index2PropertyName(15).isNull());
        QCOMPARE(AGraphicsEq::index2PropertyName(12), QStringLiteral("Config_Eq2CurveSelect"));

        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Eq16Band));
        auto *eq = dynamic_cast<CGraphicsEq16Band *>(made.get());
        QVERIFY(eq);
        QCOMPARE(eq->type(), 65555);
        QCOMPARE(int(eq->bandCount()), 16);
        for (int b = 1; b <= 16; ++b) {
            CGraphicsSwitch *button = switchOf(eq, 16 + b);
            QVERIFY(button);
            QCOMPARE(button->GetText(), QString::number(b));
            QCOMPARE(int(button->GetRoundCorners()), b == 1 ? 5 : b == 16 ? 10 : 0);
            const CEqFilter *f = eq->activeCurve()->filterAtBand(qint16(b));
            QVERIFY(f);
            QCOMPARE(f->type(), int(Peq));
            QVERIFY(!f->enabled());
            QCOMPARE(f->frequency(), 20.0);
            QCOMPARE(f->quality(), 0.5);
            QCOMPARE(f->gain(), 0.0);
        }
        QCOMPARE(eq->controlIds().value(QStringLiteral("Eq_Fg")), 41);
        QCOMPARE(eq->controlIds().value(QStringLiteral("Eq_Order2")), 46);
        QCOMPARE(eq->control(44)->limitMaximum(QString()).toDouble(), 12.0);

        // Colours: only existing indexes change.
        const QColor before = eq->curveColor(0);
        eq->setCurveColor(Qt::green, 5);
        QVERIFY(!eq->curveColor(5).isValid());
        QCOMPARE(eq->curveColor(0), before);
    }

    void layout()
    {
        std::unique_ptr<CGraphicsEq16Band> eq = newEq();
        QCOMPARE(eq->selectedBandsRect().y(), 297.0);
        QCOMPARE(eq->bandParamsRect().y(), 339.0); // the second row ends at 410
        QCOMPARE(QRectF(eq->graph()->pos(), eq->graph()->rect().size()), QRectF(10, 46, 510, 238));
        const qreal eqX = rectOf(eq.get(), 2).x();
        const qreal bandY = rectOf(eq.get(), 17).y();
        QCOMPARE(rectOf(eq.get(), 18).x() - rectOf(eq.get(), 17).x(), 28.0);

        eq->setControlFlag(ControlFlag(AGraphicsEq::backButtonFlag));
        eq->layoutItems();
        QVERIFY(eq->control(1));
        QCOMPARE(rectOf(eq.get(), 2).x(), eqX + 30);
        QCOMPARE(rectOf(eq.get(), 17).y(), bandY + 1);
        eq->removeControlFlag(ControlFlag(AGraphicsEq::backButtonFlag));
        QVERIFY(!eq->control(1));

        // Fewer bands remove the buttons above the count; a selected band among them goes.
        eq->setSelectedBand(14);
        eq->setBandCount(12);
        QVERIFY(eq->control(28) && !eq->control(29) && !eq->control(32));
        QCOMPARE(int(eq->selectedBand()), 0);
        eq->setBandCount(16);
        QVERIFY(eq->control(32));
        QCOMPARE(switchOf(eq.get(), 32)->GetText(), QStringLiteral("16"));

        // The 4-band type never gets a back button.
        CGraphicsEq16Band four(RCT_Eq4Band, 0);
        four.init();
        four.createSubItems(true);
        four.setControlFlag(ControlFlag(AGraphicsEq::backButtonFlag));
        QVERIFY(four.controlFlags().testFlag(ControlFlag(AGraphicsEq::backButtonFlag)));
        QVERIFY(!four.control(1));

        std::unique_ptr<CGraphicsEq16Band> large = newEq(RCT_Eq16BandLarge);
        QVERIFY(large->isLargeEq());
        large->setRect(QRectF(0, 0, 900, 410));
        // Buttons 51.125 wide, each starting 50.125 after the previous; switches round to
        // whole units.
        QCOMPARE(rectOf(large.get(), 17).width(), 51.0);
        QCOMPARE(rectOf(large.get(), 32).x(), 829.0);

        // The remain texts exist once; hiding takes them away.
        QVERIFY(eq->isBandRemainInfoVisible());
        QGraphicsSimpleTextItem *count = eq->remainCountText();
        eq->showBandRemainInfo(true);
        QCOMPARE(eq->remainCountText(), count);
        eq->showBandRemainInfo(false);
        QVERIFY(!eq->remainCountText());
    }

    // The band row is a Button strip; the selected band's button stands on a Mid tab, only
    // while that button exists.
    void selectedBandTab()
    {
        std::unique_ptr<CGraphicsEq16Band> eq = newEq();
        eq->setSelectedBand(4);
        const QPalette palette = QApplication::palette();
        const QColor mid = palette.brush(QPalette::Mid).color();
        const QColor button = palette.brush(QPalette::Button).color();
        QVERIFY(mid != button);
        const auto fills = [&] {
            RecordingPaintDevice device(QSize(530, 410));
            QPainter painter(&device);
            QStyleOptionGraphicsItem option;
            option.rect = QRect(0, 0, 530, 410);
            eq->paint(&painter, &option, nullptr);
            painter.end();
            QList<QPair<QRectF, QColor>> list;
            for (const RecordingPaintDevice::Fill &fill : device.fills)
                list.append({ fill.rect, fill.brush });
            return list;
        };
        const QRectF b = rectOf(eq.get(), 20);
        const QRectF tab(b.x(), 297, b.width(), 37);
        QList<QPair<QRectF, QColor>> painted = fills();
        QCOMPARE(painted.size(), 4);
        QCOMPARE(painted.at(0), qMakePair(QRectF(0, 0, 530, 410), mid));
        QCOMPARE(painted.at(1), qMakePair(QRectF(0, 0, 530, 30), button));
        QCOMPARE(painted.at(2), qMakePair(QRectF(0, 297, 530, 37), button));
        QCOMPARE(painted.at(3), qMakePair(tab, mid));

        eq->removeControl(eq->control(20));
        painted = fills();
        QCOMPARE(painted.size(), 3);
    }

    // "remain:" is translated in the item's own context, not through the shared texts.
    void remainTranslation()
    {
        struct Translator : QTranslator
        {
            QString translate(const char *context, const char *source, const char *, int) const override
            {
                return QByteArray(context) == AGraphicsEq::staticMetaObject.className()
                                && QByteArray(source) == "remain:"
                        ? QStringLiteral("frei:")
                        : QString();
            }
        } translator;
        QCoreApplication::installTranslator(&translator);
        std::unique_ptr<CGraphicsEq16Band> eq = newEq();
        QCoreApplication::removeTranslator(&translator);
        QStringList texts;
        for (QGraphicsItem *child : eq->childItems())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(child))
                texts << text->text();
        QVERIFY2(texts.contains(QStringLiteral("frei:")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(QStringLiteral("remain:")));
    }

    void workModeAndLock()
    {
        EqFixture f;
        QCOMPARE(int(f.eq->selectedBand()), 1);
        QVERIFY(!f.eq->graph()->curves().isEmpty());
        QCOMPARE(f.eq->remainCountText()->text(), QStringLiteral("16"));
        f.eq->setWorkMode(WM_Edit);
        QVERIFY(f.eq->graph()->curves().isEmpty());
        QVERIFY(f.eq->remainCountText()->text().isEmpty());

        f.eq->setWorkMode(WM_Operate);
        f.eq->setControlFlag(CF_Locked);
        f.eq->setWorkMode(WM_Operate);
        for (CControlData *sub : f.eq->subItems()->items()) {
            const int k = sub->functionKey().toInt();
            QCOMPARE(bool(sub->controlFlags() & CF_Locked), k != 8 && k != 9 && k != 10);
        }
    }

    // A locked or conflicted item is a disabled graphics item in operate mode: Save and Copy,
    // exempt from the sub-control lock, are disabled with the rest.
    void lockThroughItemEnabling_data()
    {
        QTest::addColumn<bool>("conflicted");
        QTest::newRow("locked") << false;
        QTest::newRow("conflicted") << true;
    }
    void lockThroughItemEnabling()
    {
        QFETCH(bool, conflicted);
        EqFixture f;
        const auto set = [&](bool on) {
            if (conflicted)
                f.eq->setItemConflicted(on);
            else
                f.eq->setItemLocked(on);
        };
        QVERIFY(f.eq->isEnabled());
        set(true);
        QVERIFY(!f.eq->isEnabled());
        for (int id : { 8, 9, 44 })
            QVERIFY(!f.eq->control(id)->graphicsItem()->isEnabled());
        f.eq->setWorkMode(WM_Edit);
        QVERIFY(f.eq->isEnabled());
        f.eq->setWorkMode(WM_Operate);
        QVERIFY(!f.eq->isEnabled());
        set(false);
        QVERIFY(f.eq->isEnabled());
        QVERIFY(f.eq->control(8)->graphicsItem()->isEnabled());
    }

    void headerCommands()
    {
        EqFixture f;
        f.press(20, true);
        QCOMPARE(int(f.eq->selectedBand()), 4);
        f.eq->setWorkMode(WM_Edit);
        f.press(22, true);
        QCOMPARE(int(f.eq->selectedBand()), 4);

        // Open on a group-bound item.
        CGraphicsEq16Band eq(RCT_Eq16Band, 3);
        eq.init();
        eq.createSubItems(true);
        eq.setTargetType(TT_Group);
        const QString group = CGroupPropertyKey(9, QStringLiteral("Eq_Enable"), 0).toString();
        eq.setFunctionKey(group);
        eq.setWorkMode(WM_Operate);
        CRemoteActionData data;
        data.functionKey = QStringLiteral("7");
        data.actionType = 1;
        static_cast<AGraphicsContainer &>(eq).onTryAction(data);
        QCOMPARE(CGroupPropertyKey(data.functionKey).propertyName(),
                 QStringLiteral("ShowEQOpenDialog"));
        QCOMPARE(data.additionalValue.toString(), QStringLiteral("Eq_Enable"));
        QCOMPARE(data.actionType, 2);
        QCOMPARE(data.senderId.toULongLong(), 3ull);
    }

    // The header commands leave as application commands, Save and Copy with the EQ data as
    // XML, for the 16-band and the 4-band family alike.
    void headerCommandPayloads_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("xml");
        for (int family : { 16, 4 }) {
            const QByteArray name = family == 16 ? "16-band " : "4-band ";
            QTest::newRow(name + "Open") << family << 7 << "ShowEQOpenDialog" << false;
            QTest::newRow(name + "Save") << family << 8 << "ShowEQSaveDialog" << true;
            QTest::newRow(name + "Copy") << family << 9 << "CopyEQ" << true;
            QTest::newRow(name + "Paste") << family << 11 << "PasteEQ" << false;
        }
    }
    void headerCommandPayloads()
    {
        QFETCH(int, family);
        QFETCH(int, id);
        QFETCH(QString, command);
        QFETCH(bool, xml);
        std::unique_ptr<AGraphicsEq> eq;
        if (family == 16)
            eq = newEq();
        else
            eq.reset(CGraphicsEq4Band::createItem(nullptr));
        eq->setTargetType(TT_DirectAccess);
        eq->setFunctionKey(CDevicePropertyKey(7, 2, QStringLiteral("X_Eq4")).toString());
        eq->setControlFlag(CF_Enabled);
        eq->setWorkMode(WM_Operate);
        Receiver receiver;
        receiver.listen(eq.get());
        receiver.answers.insert(command, 6);
        CRemoteActionData data;
        data.functionKey = QString::number(id);
        data.actionType = 1;
        data.value = true;
        static_cast<AGraphicsContainer *>(eq.get())->onTryAction(data);
        QCOMPARE(receiver.tries.size(), 1);
        const CRemoteActionData &sent = receiver.tries.first();
        QCOMPARE(CDevicePropertyKey(sent.functionKey).propertyName(), command);
        QCOMPARE(sent.additionalValue.toString(), QStringLiteral("X_Eq4"));
        QCOMPARE(sent.actionType, 2);
        QCOMPARE(data.result, 6);
        QCOMPARE(sent.value.toString().startsWith(QLatin1Char('<')), xml);
        if (xml) {
            QString own;
            eq->eqData()->serializeToXml(own);
            QCOMPARE(sent.value.toString(), own);
        }
        QVERIFY(receiver.actions.isEmpty());
    }

    void nextFreeBand_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("band");
        QTest::newRow("first pass finds the empty band") << 0 << 3;
        QTest::newRow("second pass takes a disabled band with gain") << 1 << 1;
        QTest::newRow("bands are slots, consumption a budget") << 2 << 2;
    }
    void nextFreeBand()
    {
        QFETCH(int, scenario);
        QFETCH(int, band);
        EqFixture f;
        // Start from an empty curve.
        CEqCurve empty;
        const_cast<CEqData *>(f.eq->eqData())->setCurve(0, empty);
        if (scenario == 0) {
            f.put(peq(true, 0), 1);
            f.put(peq(false, 3), 2);
        } else if (scenario == 1) {
            for (int b = 1; b <= 16; ++b)
                f.put(peq(false, 2), b);
        } else {
            CFilterLoShelf shelf;
            shelf.setEnabled(true, true);
            f.put(std::move(shelf), 1);
        }
        QCOMPARE(int(f.eq->nextFreeBand(0, 1000)), band);
        QCOMPARE(int(f.eq->nextFreeBand(-1, 1000)), 0);
        QCOMPARE(int(f.eq->nextFreeBand(1, 1000)), 0);
    }

    void graphEdits()
    {
        EqFixture f;
        f.eq->onFrequencyEdited(1234.56, false);
        f.eq->onGainEdited(-3.35);
        f.eq->onOrderEdited(3, false);
        QCOMPARE(f.receiver.sent(),
                 QStringList({ "Eq_Fg/1=1235", "Eq_Vdb/1=-3.4", "Eq_Order/1=3" }));
        QCOMPARE(f.band(1)->frequency(), 1235.0);

        // Enabling a band already in that state sends nothing.
        f.receiver.tries.clear();
        f.eq->onRequestEnablePeq(1, false);
        QVERIFY(f.receiver.tries.isEmpty());
        f.eq->onRequestEnablePeq(1, true);
        QCOMPARE(f.receiver.sent(), QStringList({ "Eq_Enable/1=true" }));
        QVERIFY(f.band(1)->enabled());
    }

    void sendValueAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<int>("actions");
        QTest::addColumn<double>("gain");
        QTest::newRow("0: sent as is") << 0 << true << 0 << -6.0;
        QTest::newRow("3: changed value shown") << 3 << true << 1 << -5.0;
        QTest::newRow("6: refused and undone") << 6 << false << 0 << 0.0;
    }
    void sendValueAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, returned);
        QFETCH(int, actions);
        QFETCH(double, gain);
        EqFixture f;
        f.receiver.answers.insert(QStringLiteral("Eq_Vdb"), answer);
        if (answer == 3)
            f.receiver.replacements.insert(QStringLiteral("Eq_Vdb"), -5.0);
        QCOMPARE(f.eq->sendValue(QStringLiteral("Eq_Vdb"), 1, -6.0), returned);
        QCOMPARE(f.receiver.actions.size(), actions);

        // The same answers through an edit of the gain field.
        f.receiver.tries.clear();
        f.press(44, -6.0);
        QCOMPARE(f.band(1)->gain(), gain);
        QCOMPARE(f.eq->control(44)->remoteValue(QVariant()).toDouble(), gain);
    }

    void sendValueWithoutKeyOrValue()
    {
        std::unique_ptr<CGraphicsEq16Band> eq = newEq();
        QVERIFY(!eq->sendValue(QStringLiteral("Eq_Vdb"), 1, 1.0));
        EqFixture f;
        connect(f.eq.get(), &AGraphicsEq::defaultValue, this,
                [](qulonglong, QVariant *v, QString) { *v = 0.7; });
        QVERIFY(f.eq->sendValue(QStringLiteral("Eq_Q"), 1, QVariant()));
        QCOMPARE(f.receiver.sent(), QStringList({ "Eq_Q/1=0.7" }));
    }

    void records()
    {
        EqFixture second(CDevicePropertyKey(7, 2, QStringLiteral("X_Eq2")).toString());
        QVERIFY(!second.eq->isFirstEq());
        QCOMPARE(switchOf(second.eq.get(), 2)->label(), QStringLiteral("EQ 2"));
        second.eq->setSelectedBand(5);
        second.press(41, 500.0);
        QCOMPARE(second.receiver.sent(), QStringList({ "Eq_Fg/21=500" }));

        EqFixture first;
        QCOMPARE(switchOf(first.eq.get(), 2)->label(), QStringLiteral("EQ 1"));
        QCOMPARE(first.eq->functionKeys().size(), 130);
        const auto deviceValue = [&](const char *property, int record, const QVariant &value) {
            first.eq->setRemoteValue(
                    value, CDevicePropertyKey(7, 2, QString::fromLatin1(property), quint16(record)).toString(),
                    false);
        };
        deviceValue("Eq_Fg", 37, 800.0);
        QCOMPARE(first.band(5)->frequency(), 20.0);
        deviceValue("Eq_Fg", 5, 800.0);
        QCOMPARE(first.band(5)->frequency(), 800.0);
        deviceValue("Eq_Mode", 5, int(Notch));
        QCOMPARE(first.band(5)->type(), int(Notch));
        QCOMPARE(first.band(5)->frequency(), 800.0);
        // Another channel is ignored.
        first.eq->setRemoteValue(1000.0, CDevicePropertyKey(7, 3, QStringLiteral("Eq_Fg"), 5).toString(),
                                 false);
        QCOMPARE(first.band(5)->frequency(), 800.0);
    }

    void filterChanges()
    {
        EqFixture f;
        // Band 1 an enabled PEQ, bands 2 to 13 enabled: 3 free, asymmetric needs 4 in all.
        for (int b = 1; b <= 14; ++b)
            f.put(peq(true, 1, 100.0 * b), b);
        f.eq->setSelectedBand(1);
        f.press(37, true);
        QVERIFY(f.receiver.tries.size() == 1); // passed on, nothing sent
        QCOMPARE(f.band(1)->type(), int(Peq));

        f.put(peq(false, 0), 14);
        f.receiver.tries.clear();
        f.press(37, true);
        QCOMPARE(f.band(1)->type(), int(Asymmetric));
        QVERIFY(f.receiver.sent().contains(QStringLiteral("Eq_Mode/1=5")));
        QCOMPARE(f.band(1)->secondFrequency(), 200.0);

        // The first frequency above the second raises it; the converse lowers the first.
        f.receiver.tries.clear();
        f.press(41, 300.0);
        QCOMPARE(f.receiver.sent(), QStringList({ "Eq_Fg/1=300", "Eq_Fg2/1=300" }));
        f.receiver.tries.clear();
        f.press(42, 250.0);
        QCOMPARE(f.receiver.sent(), QStringList({ "Eq_Fg2/1=250", "Eq_Fg/1=250" }));
    }

    void visibilityMasks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mask");
        QTest::newRow("PEQ") << int(Peq) << 0x1D;
        QTest::newRow("shelf") << int(LoShelf) << 0x1B1;
        QTest::newRow("asymmetric") << int(Asymmetric) << 0x73;
        QTest::newRow("notch") << int(Notch) << 0x0D;
    }
    void visibilityMasks()
    {
        QFETCH(int, type);
        QFETCH(int, mask);
        EqFixture f;
        f.eq->setRemoteValue(type, CDevicePropertyKey(7, 2, QStringLiteral("Eq_Mode"), 1).toString(),
                             false);
        const QList<QPair<int, int>> bits = { { 42, 0x02 }, { 43, 0x04 }, { 47, 0x08 },
                                              { 44, 0x10 }, { 45, 0x20 }, { 46, 0x40 },
                                              { 40, 0x80 }, { 39, 0x100 } };
        for (const auto &bit : bits)
            QCOMPARE(f.eq->control(bit.first)->graphicsItem()->isVisible(), bool(mask & bit.second));
        QVERIFY(f.eq->control(41)->graphicsItem()->isVisible());
    }

    void curveBOverlay()
    {
        EqFixture f;
        const QString select = CDevicePropertyKey(7, 2, QStringLiteral("Config_Eq1CurveSelect"), 0).toString();
        f.eq->setRemoteValue(1, select, false);
        QGraphicsWidget *overlay = f.eq->curveBOverlay();
        QVERIFY(overlay);
        f.eq->setRemoteValue(1, select, false);
        QCOMPARE(f.eq->curveBOverlay(), overlay);

        // Under the overlay a band switch press goes nowhere.
        QGraphicsScene scene;
        scene.addItem(f.eq.get());
        QGraphicsSceneMouseEvent scenePress(QEvent::GraphicsSceneMousePress);
        QVERIFY(f.eq->eventFilter(switchOf(f.eq.get(), 33), &scenePress));

        // A hover over the gain digital opens no entry field, so a wheel turn over it sends
        // nothing and keeps the value.
        auto *gain = dynamic_cast<CGraphicsDigital *>(f.eq->control(44));
        QVERIFY(gain);
        const double shown = gain->remoteValue(QVariant()).toDouble();
        const auto hoverGain = [&] {
            QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
            enter.setScenePos(gain->sceneBoundingRect().center());
            scene.sendEvent(gain, &enter);
        };
        hoverGain();
        QVERIFY(!gain->entryField());
        f.receiver.tries.clear();
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setScenePos(gain->sceneBoundingRect().center());
        wheel.setDelta(120);
        wheel.setOrientation(Qt::Vertical);
        scene.sendEvent(gain, &wheel);
        QVERIFY(f.receiver.tries.isEmpty());
        QCOMPARE(gain->remoteValue(QVariant()).toDouble(), shown);
        scene.removeItem(f.eq.get());

        f.receiver.tries.clear();
        CRemoteActionData click;
        click.functionKey = QStringLiteral("5");
        click.actionType = 1;
        emit f.eq->switchToCurveA()->tryAction(click);
        QCOMPARE(f.receiver.sent(), QStringList({ "Config_Eq1CurveSelect/0=0" }));

        QPointer<QGraphicsWidget> removed = f.eq->curveBOverlay();
        f.eq->setRemoteValue(0, select, false);
        QVERIFY(!f.eq->curveBOverlay());
        // Cleared at once, deleted later (the press that removes it may come from within it).
        QVERIFY(!f.eq->switchToCurveA());
        QVERIFY(removed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!removed);
        // Without the overlay the same hover opens the field.
        scene.addItem(f.eq.get());
        hoverGain();
        QVERIFY(gain->entryField());
        scene.removeItem(f.eq.get());
        f.eq->setRemoteValue(1, select, false);
        QVERIFY(f.eq->curveBOverlay());
        f.eq->setWorkMode(WM_Edit);
        QVERIFY(!f.eq->curveBOverlay());
    }

    void limitsObject()
    {
        EqFixture f;
        CEqData16AB limits;
        CFilterPeq low;
        low.setBandNumber(1, true);
        low.setFrequency(30, true);
        low.setQuality(0.5, true);
        low.setGain(-18, true);
        limits.setFilter(&low, 0);
        CFilterAsymmetric edge;
        edge.setBandNumber(4, true);
        edge.setOrder(1, true);
        edge.setSecondFrequency(25, true);
        edge.setSecondOrder(1, true);
        limits.setFilter(&edge, 0);
        f.eq->setLimitMinimum(QVariant::fromValue(limits), QString());
        QCOMPARE(f.eq->control(41)->limitMinimum(QString()).toDouble(), 30.0);
        QCOMPARE(f.eq->control(43)->limitMinimum(QString()).toDouble(), 0.5);
        QCOMPARE(f.eq->control(44)->limitMinimum(QString()).toDouble(), -18.0);
        QCOMPARE(f.eq->control(42)->limitMinimum(QString()).toDouble(), 25.0);
    }

    void tail()
    {
        EqFixture f;
        f.eq->setSelectedBand(7);
        f.eq->setCurveColor(QColor(1, 2, 3), 0);
        const QByteArray bytes = itemBytes(*f.eq);
        std::unique_ptr<CGraphicsEq16Band> back = newEq();
        back->setWorkMode(WM_Operate);
        QVERIFY(readItemBytes(*back, bytes));
        QCOMPARE(int(back->selectedBand()), 7);
        QCOMPARE(back->curveColor(0), QColor(1, 2, 3));

        const QByteArray legacy = withTypeId(bytes, QStringLiteral("CGraphicsEq16Band"),
                                             QStringLiteral("CGraphicsEqSmall"));
        QVERIFY(!legacy.isEmpty());
        std::unique_ptr<CGraphicsEq16Band> older = newEq();
        older->setWorkMode(WM_Operate);
        QVERIFY(readItemBytes(*older, legacy));
        QCOMPARE(int(older->selectedBand()), 7);

        // A foreign id where the base's tail stands: the reader keeps its own colours.
        const QByteArray renamed = withTypeId(bytes, QStringLiteral("AGraphicsEq"),
                                              QStringLiteral("XGraphicsEq"));
        QVERIFY(!renamed.isEmpty());
        std::unique_ptr<CGraphicsEq16Band> other = newEq();
        const QColor own = other->curveColor(0);
        QVERIFY(own != QColor(1, 2, 3));
        readItemBytes(*other, renamed);
        QCOMPARE(other->curveColor(0), own);
    }

    void payloadAndHostileBytes()
    {
        EqFixture f;
        f.eq->setSelectedBand(3);
        CGraphicsRemoteItemMimeData payload;
        payload.append(f.eq.get());
        const QByteArray good = payload.data();
        const CGraphicsRemoteItemMimeData back(good);
        QVERIFY(!back.readFailed());
        QCOMPARE(back.remoteItems().size(), 1);
        QCOMPARE(int(back.remoteItems().first()->controlType()), int(RCT_Eq16Band));

        MessageCapture quiet;
        const QList<HostileCase> cases = hostileCases(good);
        for (int i = 0; i < cases.size(); i += 4) {
            CGraphicsRemoteItemMimeData damaged(cases[i].bytes);
            if (damaged.readFailed())
                QVERIFY2(damaged.remoteItems().isEmpty(), qPrintable(cases[i].name));
        }
    }
};

QTEST_MAIN(TestItemEq)
#include "tst_itemeq.moc"

// The channel strips: geometry, sub-items made on polish, status bar painting, channel-number
// texts, record, function keys and values, and the two-way and array-processing variants.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"
#include "RecordingPaintDevice.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsChannel.h"
#include "Graphics/Items/graphicsChannel2Way.h"
#include "Graphics/Items/graphicsChannel2WayTV.h"
#include "Graphics/Items/graphicsChannelTV.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsDisplay.h"
#include "Graphics/Items/graphicsProxyDigital.h"
#include "Graphics/Items/graphicsLed.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "remoteControl/ARemoteControl.h"
#include "remoteControl/CRemoteActionData.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionGraphicsItem>

#include <functional>
#include <memory>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

using Maker = std::function<AGraphicsChannel *()>;
Q_DECLARE_METATYPE(Maker)

namespace {

QString channelKey(int device, int channel)
{
    return CDeviceChannelKey(quint16(device), channel).toString();
}

QString propertyKey(int device, int channel, const QString &name, int record = 0)
{
    return CDevicePropertyKey(quint16(device), channel, name, quint16(record)).toString();
}

QColor paletteFill(int index)
{
    auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style());
    return style->colorPalette()->colorPair(index).fillColor();
}

void addClassRows()
{
    QTest::addColumn<Maker>("make");
    QTest::newRow("one-way") << Maker([] { return new CGraphicsChannel(1); });
    QTest::newRow("two-way") << Maker([] { return new CGraphicsChannel2Way(1); });
    QTest::newRow("tv") << Maker([] { return new CGraphicsChannelTV(1); });
    QTest::newRow("two-way tv") << Maker([] { return new CGraphicsChannel2WayTV(1); });
}

void polish(QGraphicsItem *item)
{
    QEvent event(QEvent::Polish);
    QCoreApplication::sendEvent(static_cast<QGraphicsWidget *>(item), &event);
}

// A strip shown in a scene (its sub-items made), bound to a channel.
template<typename Strip> struct Shown
{
    ItemScene scene;
    Strip *strip = new Strip(1);
    explicit Shown(const QString &key = QString())
    {
        scene.addItem(strip);
        QCoreApplication::processEvents();
        if (!key.isEmpty())
            strip->setFunctionKey(key);
    }
    QStringList subKeys() const
    {
        QStringList keys;
        for (int id = 0; id < AGraphicsChannel::SI_Count; ++id)
            if (CControlData *item = strip->subItem(AGraphicsChannel::SubItemId(id)))
                keys << item->functionKey();
        return keys;
    }
};

// The strip's hints fix its size; a wider maximum lets a test see what follows the width.
void widen(AGraphicsChannel *strip)
{
    strip->QGraphicsWidget::setMaximumSize(QSizeF(400, 200));
    strip->QGraphicsWidget::setMinimumSize(QSizeF(100, 50));
}

QRgb pixel(QGraphicsScene *scene, const QPointF &at)
{
    const QImage image = renderScene(scene, QRectF(0, 0, 200, 110), Qt::white);
    return image.pixel(at.toPoint());
}

bool near(QRgb a, const QColor &b)
{
    return qAbs(qRed(a) - b.red()) <= 8 && qAbs(qGreen(a) - b.green()) <= 8 &&
        qAbs(qBlue(a) - b.blue()) <= 8;
}

} // namespace

class TestItemChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    // Strips

    void newStrip_data() { addClassRows(); }
    void newStrip()
    {
        QFETCH(Maker, make);
        ItemScene scene;
        AGraphicsChannel *strip = make();
        QCOMPARE(strip->effectiveSizeHint(Qt::PreferredSize), QSizeF(172, 98));
        QCOMPARE(strip->effectiveSizeHint(Qt::MaximumSize), QSizeF(172, 98));
        QCOMPARE(strip->type(), 65537);
        QCOMPARE(strip->controlType(), RCT_Channel);
        QVERIFY(!strip->hasSubItems());
        QVERIFY(strip->subItems()->isEmpty());
        QVERIFY(strip->trackerMovingDirections(TH_All) == TrackerMovingDirections());

        const quint64 firstId = ARemoteControl::nextUniqueId(false);
        scene.addItem(strip);
        QCoreApplication::processEvents();
        QVERIFY(strip->hasSubItems());
        const int made = strip->subItems()->size();
        QVERIFY(made >= 5);
        // Each made sub-item took one id of the counter, no position more.
        QCOMPARE(ARemoteControl::nextUniqueId(false), firstId + quint64(made));
        QCOMPARE(strip->subItem(AGraphicsChannel::SI_Level)->uniqueId(), firstId);
        // Shown again (another scene, another polish): still one set.
        polish(strip);
        polish(strip);
        QCOMPARE(strip->subItems()->size(), made);
        QCOMPARE(strip->childItems().size() >= made, true);
    }

    void itemRects_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<int>("id");
        QTest::addColumn<QRectF>("rect");
        const Maker one([] { return new CGraphicsChannel(1); });
        const Maker tv([] { return new CGraphicsChannelTV(1); });
        QTest::newRow("bar") << one << 0 << QRectF(2, 24, 195, 4);
        QTest::newRow("strip") << one << 5 << QRectF(0, 0, 200, 98);
        QTest::newRow("level") << one << 1 << QRectF(6, 32, 126, 28);
        QTest::newRow("tv level") << tv << 1 << QRectF(6, 34, 126, 28);
        QTest::newRow("slot label") << one << 14 << QRectF(11, 36, 90, 25);
        QTest::newRow("tv slot label") << tv << 14 << QRectF(11, 38, 90, 25);
        QTest::newRow("next channel LED") << one << 13 << QRectF(159, 3, 8, 8);
        QTest::newRow("15") << one << 15 << QRectF();
        QTest::newRow("-1") << one << -1 << QRectF();
    }
    void itemRects()
    {
        QFETCH(Maker, make);
        QFETCH(int, id);
        QFETCH(QRectF, rect);
        std::unique_ptr<AGraphicsChannel> strip(make());
        widen(strip.get());
        strip->setRect(QRectF(0, 0, 200, 98));
        QCOMPARE(strip->itemRect(AGraphicsChannel::SubItemId(id)), rect);
    }

    // An id outside the strip's positions: no sub-item, no property, no channel offset and
    // no rectangle, in every strip kind.
    void subItemIdOutsideTheNames_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<int>("id");
        const Maker one([] { return new CGraphicsChannel(1); });
        const Maker tv([] { return new CGraphicsChannelTV(1); });
        const Maker twoWay([] { return new CGraphicsChannel2Way(1); });
        for (const int id : valuesOutsideTheNames({ int(AGraphicsChannel::SI_Count) })) {
            QTest::addRow("one, %d", id) << one << id;
            QTest::addRow("tv, %d", id) << tv << id;
            QTest::addRow("2-way, %d", id) << twoWay << id;
        }
    }
    void subItemIdOutsideTheNames()
    {
        QFETCH(Maker, make);
        QFETCH(int, id);
        std::unique_ptr<AGraphicsChannel> strip(make());
        widen(strip.get());
        strip->setRect(QRectF(0, 0, 200, 98));
        const auto bad = AGraphicsChannel::SubItemId(id);
        QVERIFY(!strip->subItem(bad));
        QCOMPARE(strip->itemRect(bad), QRectF());
        QCOMPARE(AGraphicsChannel::propertyName(bad), QString());
        QCOMPARE(AGraphicsChannel::channelOffset(bad), 0);
    }

    void geometryAndState()
    {
        CGraphicsChannel strip(1);
        strip.setWorkMode(WM_Edit);
        QSignalSpy rects(&strip, &CControlDataWidget::rectChanged);
        strip.setRect(QRectF(10, 20, 172, 98));
        QCOMPARE(rects.count(), 1);
        QCOMPARE(strip.pos(), QPointF(10, 20));
        strip.setRect(QRectF(10, 20, 172, 98));
        QCOMPARE(rects.count(), 1);

        strip.setState(StateFlags(SF_TvConflicted | SF_Conflicted | SF_Warning));
        QVERIFY(strip.isTvConflicted());
        QCOMPARE(strip.state(), StateFlags(SF_Conflicted | SF_Warning));
        strip.setState(StateFlags(SF_Warning));
        QVERIFY(!strip.isTvConflicted());
    }

    void powerBar_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("powered");
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("fill"); // palette index, -1 for the button brush
        QTest::newRow("edit, both") << int(WM_Edit) << true << true << -1;
        QTest::newRow("operate, off") << int(WM_Operate) << false << false << -1;
        QTest::newRow("operate, powered") << int(WM_Operate) << true << false << 21;
        QTest::newRow("operate, error wins") << int(WM_Operate) << true << true << 20;
    }
    void powerBar()
    {
        QFETCH(int, mode);
        QFETCH(bool, powered);
        QFETCH(bool, error);
        QFETCH(int, fill);
        Shown<CGraphicsChannel> shown;
        shown.strip->setPower(powered);
        shown.strip->setError(error);
        shown.scene.setWorkMode(WorkMode(mode));
        const QColor expected =
            fill < 0 ? QApplication::palette().color(QPalette::Button) : paletteFill(fill);
        const QRgb sample = pixel(&shown.scene, QPointF(60, 26));
        QVERIFY2(near(sample, expected), qPrintable(describe(QColor(sample))));
    }

    void dayModeFillsDark()
    {
        installStyle(CQuorvelStyle::CM_Day);
        Shown<CGraphicsChannel> shown;
        const QColor dark = shown.strip->palette().color(QPalette::Dark);
        const QRgb header = pixel(&shown.scene, QPointF(3, 12));
        const QRgb body = pixel(&shown.scene, QPointF(3, 50));
        installStyle(CQuorvelStyle::CM_Night);
        QVERIFY2(near(header, dark), qPrintable(describe(QColor(header))));
        QVERIFY2(near(body, dark), qPrintable(describe(QColor(body))));
    }

    void channelNumber_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        const Maker one([] { return new CGraphicsChannel(1); });
        const Maker two([] { return new CGraphicsChannel2Way(1); });
        const Maker twoTv([] { return new CGraphicsChannel2WayTV(1); });
        QTest::newRow("one-way 1") << one << channelKey(5, 1) << "(A)";
        QTest::newRow("one-way 3") << one << channelKey(5, 3) << "(C)";
        QTest::newRow("one-way 5") << one << channelKey(5, 5) << "";
        QTest::newRow("one-way group key") << one << "G7"
                                           << "";
        QTest::newRow("two-way 1") << two << channelKey(5, 1) << "(A/B)";
        QTest::newRow("two-way 2") << two << channelKey(5, 2) << "";
        QTest::newRow("two-way 3") << two << channelKey(5, 3) << "(C/D)";
        QTest::newRow("two-way tv 3") << twoTv << channelKey(5, 3) << "(C/D)";
    }
    void channelNumber()
    {
        QFETCH(Maker, make);
        QFETCH(QString, key);
        QFETCH(QString, text);
        std::unique_ptr<AGraphicsChannel> strip(make());
        strip->setSpeakerType(QStringLiteral("Sub18"));
        strip->setRemoteId(QStringLiteral("#42"));
        strip->setFunctionKey(key);
        QCOMPARE(strip->channelNumberText(), text);

        RecordingPaintDevice device(QSize(200, 100));
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        strip->paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(device.textList(), QStringList({ "Sub18 " + text, "#42" }));
    }

    void record()
    {
        CGraphicsChannel strip(7);
        widen(&strip);
        strip.setRect(QRectF(12, 34, 180, 90));
        strip.setChannelName(QStringLiteral("Left top"));
        strip.setSpeakerType(QStringLiteral("Top12"));
        strip.setPower(true);
        strip.setTvConflicted(true);
        const QByteArray bytes = itemBytes(strip);
        // The strip's section ends with the status byte and the reserved zero.
        QCOMPARE(bytes.right(5), QByteArray::fromHex("0500000000"));

        CGraphicsChannel copy(8);
        widen(&copy);
        QVERIFY(readItemBytes(copy, bytes));
        QCOMPARE(copy.pos(), QPointF(12, 34));
        QCOMPARE(copy.size(), QSizeF(180, 90));
        QCOMPARE(copy.channelName(), QStringLiteral("Left top"));
        QCOMPARE(copy.speakerType(), QStringLiteral("Top12"));
        QVERIFY(copy.isPowered());
        QVERIFY(!copy.isError());
        QVERIFY(copy.isTvConflicted());
    }

    void subItemSignalsReachTheStrip()
    {
        Shown<CGraphicsChannel> shown(channelKey(1, 1));
        AGraphicsChannel *strip = shown.strip;
        QSignalSpy tries(strip, &CControlDataWidget::tryAction);
        QSignalSpy actions(strip, &CControlDataWidget::action);
        QSignalSpy drags(strip, &CControlDataWidget::dragRequest);
        CRemoteActionData data;
        auto *mute = dynamic_cast<CGraphicsSwitch *>(strip->subItem(AGraphicsChannel::SI_Mute));
        auto *level = dynamic_cast<CGraphicsDigital *>(strip->subItem(AGraphicsChannel::SI_Level));
        auto *led = dynamic_cast<CGraphicsLed *>(strip->subItem(AGraphicsChannel::SI_StatusLed));
        QVERIFY(mute && level && led);
        emit mute->tryAction(data);
        emit level->action(data);
        emit led->dragRequest(QPointF(3, 4), nullptr);
        QCOMPARE(tries.count(), 1);
        QCOMPARE(actions.count(), 1);
        QCOMPARE(drags.count(), 1);
        QCOMPARE(drags.first().first().toPointF(), QPointF(3, 4));
        // The style's icons on the two switches, drawn for both colour modes.
        QCOMPARE(mute->GetIcon().availableSizes(), QList<QSize>({ QSize(16, 16) }));
        auto *details =
            dynamic_cast<CGraphicsSwitch *>(strip->subItem(AGraphicsChannel::SI_Details));
        QCOMPARE(details->GetIcon().availableSizes(), QList<QSize>({ QSize(14, 14) }));
        for (auto mode : { CQuorvelStyle::CM_Night, CQuorvelStyle::CM_Day }) {
            QCOMPARE(QImage(CQuorvelStyle::resourcePath(
                                ":/quorvel/icons/images/ic_circle_detail_14x14.png", mode))
                         .size(),
                     QSize(14, 14));
            QCOMPARE(QImage(CQuorvelStyle::resourcePath(
                                ":/quorvel/icons/images/ic_device_mute_normal.png", mode))
                         .size(),
                     QSize(16, 16));
        }
    }

    // Keys and values

    void createFunctionKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("result");
        QTest::newRow("next channel") << channelKey(5, 3) << 1 << propertyKey(5, 4, "Config_Mute");
        QTest::newRow("next, no key") << "" << 1 << "Config_Mute1";
        QTest::newRow("next, group key") << "G7" << 1 << "Config_Mute1";
        QTest::newRow("own channel") << channelKey(5, 3) << 0 << propertyKey(5, 3, "Config_Mute");
        QTest::newRow("own, no key") << "" << 0 << "Config_Mute";
    }
    void createFunctionKey()
    {
        QFETCH(QString, key);
        QFETCH(int, offset);
        QFETCH(QString, result);
        QCOMPARE(AGraphicsChannel::createFunctionKey(QStringLiteral("Config_Mute"), key, offset),
                 result);
    }

    void functionKeys()
    {
        Shown<CGraphicsChannel> shown;
        QVERIFY(shown.strip->functionKeys().isEmpty());

        QSignalSpy changed(shown.strip, &CControlDataWidget::functionKeysChanged);
        shown.strip->setFunctionKey(channelKey(12, 2));
        QCOMPARE(changed.count(), 1);
        const QStringList keys = shown.strip->functionKeys();
        QCOMPARE(
            keys.mid(0, 4),
            QStringList({ propertyKey(12, 0, "Status_PwrOk"), propertyKey(12, 0, "Error_GnrlErr"),
                          propertyKey(12, 2, "Config_ChannelName"),
                          propertyKey(12, 2, "Config_SpeakerId") }));
        QVERIFY(keys.contains(propertyKey(12, 2, "Config_PotiLevel")));
        QVERIFY(keys.contains(propertyKey(12, 2, "ChStatus_RemHold_Ovl")));
        for (const QString &key : keys)
            QVERIFY2(!key.contains("ShowChannelDetails"), qPrintable(key));

        // A group key: kept as the strip's key, the sub-items on bare property names.
        shown.strip->setFunctionKey(QStringLiteral("G7"));
        QCOMPARE(shown.strip->functionKey(), QStringLiteral("G7"));
        QCOMPARE(shown.strip->subItem(AGraphicsChannel::SI_Level)->functionKey(),
                 QStringLiteral("Config_PotiLevel"));
        QCOMPARE(shown.strip->subItem(AGraphicsChannel::SI_Mute)->functionKey(),
                 QStringLiteral("Config_Mute"));
        QCOMPARE(shown.strip->powerKey(), QStringLiteral("G7/Status_PwrOk/0"));

        // Rebound to a channel the sub-items follow again.
        shown.strip->setFunctionKey(channelKey(3, 1));
        QCOMPARE(shown.strip->subItem(AGraphicsChannel::SI_Mute)->functionKey(),
                 propertyKey(3, 1, "Config_Mute"));
    }

    void rebindingKeepsNeighbourLedsApart()
    {
        Shown<CGraphicsChannel2Way> shown(channelKey(4, 1));
        shown.strip->setFunctionKey(channelKey(4, 2));
        QCOMPARE(shown.strip->subItem(AGraphicsChannel::SI_PairLedGreen)->functionKey(),
                 propertyKey(4, 2, "ChStatus_RemHold_Gr"));
        QCOMPARE(shown.strip->subItem(AGraphicsChannel::SI_NextLedGreen)->functionKey(),
                 propertyKey(4, 3, "ChStatus_RemHold_Gr"));
        QCOMPARE(
            shown.strip->subItems()->itemsByKey(propertyKey(4, 3, "ChStatus_RemHold_Gr")).size(),
            1);
    }

    void remoteValues()
    {
        Shown<CGraphicsChannel> shown(channelKey(12, 2));
        AGraphicsChannel *strip = shown.strip;
        strip->setRemoteValue(1, propertyKey(12, 0, "Error_GnrlErr"), true);
        QVERIFY(strip->isError());
        QCOMPARE(strip->remoteValue(propertyKey(12, 0, "Error_GnrlErr")), QVariant(1));
        QCOMPARE(strip->remoteValue(propertyKey(12, 0, "Status_PwrOk")), QVariant(0));
        strip->setRemoteValue(true, propertyKey(12, 0, "Status_PwrOk"), true);
        QVERIFY(strip->isPowered());
        QVERIFY(!strip->hasInternalFlag(CControlData::IF_RemoteUpdate));

        strip->setRemoteValue(QStringLiteral("Stage left"),
                              propertyKey(12, 2, "Config_ChannelName"), true);
        QCOMPARE(strip->channelName(), QStringLiteral("Stage left"));
        auto *details =
            dynamic_cast<CGraphicsSwitch *>(strip->subItem(AGraphicsChannel::SI_Details));
        QVERIFY(details);
        QCOMPARE(details->label(), QStringLiteral("Stage left"));
        QCOMPARE(strip->remoteValue(propertyKey(12, 2, "Config_ChannelName")),
                 QVariant(QStringLiteral("Stage left")));
    }

    // The level steps inside -57.5 ... 6 dB in 0.5 dB steps in operate mode: both ways at 0 and
    // at -21 dB, only down at the top and only up at the bottom; the entry field that opens
    // over it takes the same range.
    void levelLimits()
    {
        Shown<CGraphicsChannel> shown(channelKey(3, 1));
        AGraphicsChannel *strip = shown.strip;
        strip->setWorkMode(WM_Operate);
        auto *level = dynamic_cast<CGraphicsDigital *>(strip->subItem(AGraphicsChannel::SI_Level));
        QVERIFY(level);
        QCOMPARE(level->workMode(), WM_Operate);
        const QString key = propertyKey(3, 1, "Config_PotiLevel");
        QCOMPARE(level->functionKey(), key);
        QCOMPARE(level->limitMinimum(QString()).toDouble(), -57.5);
        QCOMPARE(level->limitMaximum(QString()).toDouble(), 6.0);
        QCOMPARE(level->step(QString()).toDouble(), 0.5);
        const struct { double value; int steps; } rows[] = {
            { 0.0, 3 }, { -21.0, 3 }, { 6.0, 2 }, { -57.5, 1 },
        };
        for (const auto &row : rows) {
            strip->setRemoteValue(row.value, key, true);
            QVERIFY2(level->StepEnabled() == row.steps, qPrintable(QString::number(row.value)));
        }
        level->CreateWidget();
        QVERIFY(level->entryField());
        QCOMPARE(level->entryField()->spinBox()->minimum(), -57.5);
        QCOMPARE(level->entryField()->spinBox()->maximum(), 6.0);
    }

    // Variants

    void subItemKinds_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QList<int>>("leds");
        QTest::newRow("one-way") << Maker([] { return new CGraphicsChannel(1); }) << false
                                 << QList<int> { 7, 8, 9 };
        QTest::newRow("two-way") << Maker([] { return new CGraphicsChannel2Way(1); }) << false
                                 << QList<int> { 7, 10, 11, 12, 13 };
        QTest::newRow("tv") << Maker([] { return new CGraphicsChannelTV(1); }) << true
                            << QList<int> { 7, 8, 9 };
        QTest::newRow("two-way tv") << Maker([] { return new CGraphicsChannel2WayTV(1); }) << true
                                    << QList<int> { 7, 10, 11, 12, 13 };
    }
    void subItemKinds()
    {
        QFETCH(Maker, make);
        QFETCH(bool, display);
        QFETCH(QList<int>, leds);
        ItemScene scene;
        AGraphicsChannel *strip = make();
        scene.addItem(strip);
        QCoreApplication::processEvents();
        strip->setFunctionKey(channelKey(9, 1));
        CControlData *level = strip->subItem(AGraphicsChannel::SI_Level);
        QCOMPARE(dynamic_cast<CGraphicsDisplay *>(level) != nullptr, display);
        QCOMPARE(dynamic_cast<CGraphicsDigital *>(level) != nullptr, !display);
        QCOMPARE(level->actionType(), display ? AT_None : AT_Value);
        QCOMPARE(level->graphicsItem()->pos(),
                 strip->itemRect(AGraphicsChannel::SI_Level).topLeft());
        QCOMPARE(strip->subItem(AGraphicsChannel::SI_Mute)->colorIndex(CControlData::CT_MainColor),
                 13);
        QCOMPARE(strip->subItem(AGraphicsChannel::SI_Details)->actionType(), AT_AppCommand);
        for (int id = 7; id <= 13; ++id) {
            CControlData *item = strip->subItem(AGraphicsChannel::SubItemId(id));
            QCOMPARE(dynamic_cast<CGraphicsLed *>(item) != nullptr, leds.contains(id));
        }
        if (leds.contains(12)) {
            QCOMPARE(strip->subItem(AGraphicsChannel::SI_NextLedOverload)->functionKey(),
                     propertyKey(9, 2, "ChStatus_RemHold_Ovl"));
            QCOMPARE(strip->subItem(AGraphicsChannel::SI_NextLedGreen)
                         ->colorIndex(CControlData::CT_MainColor),
                     22);
        }
        QCOMPARE(strip->slotLabel() != nullptr, display);
        QCOMPARE(strip->subItem(AGraphicsChannel::SI_SlotLabel), nullptr);
    }

    void slotLabel()
    {
        Shown<CGraphicsChannelTV> shown(channelKey(6, 2));
        AGraphicsChannel *strip = shown.strip;
        QVERIFY(strip->slotLabel());
        QCOMPARE(strip->slotLabel()->pos(), QPointF(11, 38));
        shown.scene.setWorkMode(WM_Operate);
        const QString enable3 = propertyKey(6, 2, "Tarvex_Enable", 3);
        strip->setRemoteValue(1, enable3, true);
        QCOMPARE(strip->slotLabel()->text(), QStringLiteral("TV 3"));
        QCOMPARE(strip->slotLabel()->brush().color(), paletteFill(21));

        strip->setTvConflicted(true);
        QCOMPARE(strip->slotLabel()->text(), QStringLiteral("TV 3!"));
        QCOMPARE(strip->slotLabel()->brush().color(), paletteFill(20));
        strip->setTvConflicted(false);

        strip->setRemoteValue(0, enable3, true);
        QCOMPARE(strip->slotLabel()->text(), QStringLiteral("TV 3"));
        strip->setRemoteValue(1, propertyKey(6, 3, "Tarvex_Enable", 5), true);
        QCOMPARE(strip->slotName(), QStringLiteral("TV 3"));
        strip->setRemoteValue(1, propertyKey(6, 2, "Tarvex_SessionId", 5), true);
        QCOMPARE(strip->slotName(), QStringLiteral("TV 3"));

        shown.scene.setWorkMode(WM_Edit);
        QCOMPARE(strip->slotLabel()->text(), QString());
        shown.scene.setWorkMode(WM_Operate);
        QCOMPARE(strip->slotLabel()->text(), QStringLiteral("TV 3"));

        // Strips without array processing take no slot from values.
        Shown<CGraphicsChannel> plain(channelKey(6, 2));
        plain.strip->setRemoteValue(1, enable3, true);
        QCOMPARE(plain.strip->slotName(), QString());
    }

    void slotLabelRestyle_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<bool>("restyles");
        QTest::addColumn<int>("fallbackPixelSize");
        QTest::newRow("tv") << Maker([] { return new CGraphicsChannelTV(1); }) << true << 9;
        QTest::newRow("two-way tv")
            << Maker([] { return new CGraphicsChannel2WayTV(1); }) << false << 10;
    }
    void slotLabelRestyle()
    {
        QFETCH(Maker, make);
        QFETCH(bool, restyles);
        QFETCH(int, fallbackPixelSize);
        ItemScene scene;
        AGraphicsChannel *strip = make();
        scene.addItem(strip);
        QCoreApplication::processEvents();
        auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style());
        QCOMPARE(strip->slotLabel()->font(), QFont(style->font(5)));
        strip->slotLabel()->setBrush(Qt::blue);
        strip->slotLabel()->setFont(QFont(QStringLiteral("Arial"), 30));
        strip->updateStyleSettings();
        QCOMPARE(strip->slotLabel()->brush().color(),
                 restyles ? paletteFill(21) : QColor(Qt::blue));
        QCOMPARE(strip->slotLabel()->font().pixelSize(),
                 restyles ? QFont(style->font(5)).pixelSize() : -1);

        // Without the application style the label takes the fallback font.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        AGraphicsChannel *bare = make();
        scene.addItem(bare);
        QCoreApplication::processEvents();
        const QFont fallback = bare->slotLabel()->font();
        const QColor brush = bare->slotLabel()->brush().color();
        installStyle(CQuorvelStyle::CM_Night);
        QCOMPARE(fallback.family(), QStringLiteral("Arial"));
        QCOMPARE(fallback.pixelSize(), fallbackPixelSize);
        QCOMPARE(brush, QColor(Qt::green));
    }

    void slotKeys()
    {
        CGraphicsChannel2WayTV strip(1);
        QVERIFY(strip.functionKeys().isEmpty());
        strip.setFunctionKey(channelKey(6, 3));
        const QStringList keys = strip.functionKeys();
        QCOMPARE(keys.size(), 4 + 20);
        QCOMPARE(keys.at(4), channelKey(6, 3) + "/Tarvex_Enable/1");
        QCOMPARE(keys.at(5), channelKey(6, 3) + "/Tarvex_SessionId/1");
        QCOMPARE(keys.last(), channelKey(6, 3) + "/Tarvex_SessionId/10");
    }

    void copies()
    {
        Shown<CGraphicsChannelTV> source(channelKey(2, 3));
        AGraphicsChannel *strip = source.strip;
        strip->setRect(QRectF(40, 50, 172, 98));
        strip->setChannelName(QStringLiteral("Fill"));
        strip->setSpeakerType(QStringLiteral("Line8"));
        strip->setRemoteId(QStringLiteral("#3"));
        strip->setPower(true);
        strip->setError(true);
        source.scene.setWorkMode(WM_Operate);
        strip->setRemoteValue(1, propertyKey(2, 3, "Tarvex_Enable", 4), true);
        QCOMPARE(strip->slotName(), QStringLiteral("TV 4"));

        const auto check = [strip](const AGraphicsChannel &copy) {
            QCOMPARE(copy.functionKey(), strip->functionKey());
            QCOMPARE(copy.channelName(), QStringLiteral("Fill"));
            QCOMPARE(copy.speakerType(), QStringLiteral("Line8"));
            QCOMPARE(copy.remoteId(), QStringLiteral("#3"));
            QCOMPARE(copy.statusBits(), strip->statusBits());
            QCOMPARE(copy.geometry(), strip->geometry());
            QCOMPARE(copy.uniqueId(), strip->uniqueId());
            QVERIFY(!copy.hasSubItems());
        };
        const CGraphicsChannelTV sameClass(*source.strip);
        check(sameClass);
        QCOMPARE(sameClass.channelNumberText(), QStringLiteral("(C)"));
        QCOMPARE(sameClass.slotName(), QStringLiteral("TV 4"));

        const CGraphicsChannel2WayTV otherClass(*strip);
        check(otherClass);
        QCOMPARE(otherClass.slotName(), QString());
        QCOMPARE(otherClass.channelNumberText(), QStringLiteral("(C/D)"));

        // The factory copies any strip as a one-way strip.
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Channel, strip));
        auto *oneWay = dynamic_cast<CGraphicsChannel *>(made.get());
        QVERIFY(oneWay);
        check(*oneWay);
        std::unique_ptr<CControlData> fresh(CControlData::createItem(RCT_Channel));
        QVERIFY(dynamic_cast<CGraphicsChannel *>(fresh.get()));
        QCOMPARE(fresh->uniqueId(), quint64(0));

        // One-way to array-processing: the slot starts empty.
        Shown<CGraphicsChannel> plain(channelKey(2, 3));
        plain.strip->setChannelName(QStringLiteral("Fill"));
        const CGraphicsChannelTV upgraded(*plain.strip);
        QCOMPARE(upgraded.slotName(), QString());
        QCOMPARE(upgraded.channelName(), QStringLiteral("Fill"));
    }
};

PENVIK_GUI_TEST_MAIN(TestItemChannel)
#include "tst_itemchannel.moc"

// The display item: ways and their layout, keys per way, values and texts, way names, the
// record.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CFont.h"
#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsDisplay.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QGraphicsLayout>
#include <QLabel>
#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

bool doubling(QVariant &value, bool toDevice)
{
    if (value.userType() == QMetaType::QString) {
        value = QStringLiteral("Hz");
        return true;
    }
    value = toDevice ? value.toDouble() / 2 : value.toDouble() * 2;
    return true;
}

QString channelKey(int channel)
{
    return CDevicePropertyKey(12, channel, QStringLiteral("Gain")).toString();
}

QRectF labelRect(CGraphicsDisplay &display, int way)
{
    display.layout()->activate();
    return display.wayData(way)->label->geometry();
}

} // namespace

class TestItemDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void defaultsAndHeights()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Display));
        auto *display = dynamic_cast<CGraphicsDisplay *>(made.get());
        QVERIFY(display);
        QCOMPARE(display->type(), 65545);
        QCOMPARE(display->wayCount(), 1);
        QCOMPARE(display->geometry(), QRectF(0, 0, 100, 24));
        QCOMPARE(display->targetType(), TT_DirectAccess);
        QVERIFY(!display->wayNamesVisible());
        QCOMPARE(display->getLabel(0)->frameShape(), QFrame::Box);
        QVERIFY(!display->getLabel(1));
        display->setSpeakerWayCount(quint8(3));
        QCOMPARE(display->geometry().height(), 60.0);
        display->setSpeakerWayCount(QVector<QString>());
        QCOMPARE(display->wayCount(), 1);
        QCOMPARE(display->geometry().height(), 24.0);
        QCOMPARE(int(display->trackerMovingDirections(TH_Top)), 0);
    }

    void wayOrder()
    {
        CGraphicsDisplay display(1);
        display.setSpeakerWayCount(quint8(2));
        display.setRect(QRectF(0, 0, 100, 40));
        QVERIFY(labelRect(display, 1).top() < labelRect(display, 0).top());
        display.setOrientation(Qt::Horizontal);
        display.setRect(QRectF(0, 0, 200, 24));
        QVERIFY(labelRect(display, 0).left() < labelRect(display, 1).left());
        QCOMPARE(labelRect(display, 0).top(), labelRect(display, 1).top());
    }

    void keysPerWay()
    {
        CGraphicsDisplay display(1);
        display.setSpeakerWayCount(quint8(3));
        QSignalSpy keys(&display, &CProxyWidgetData::functionKeysChanged);
        display.setFunctionKey(channelKey(3));
        QCOMPARE(keys.count(), 1);
        QCOMPARE(display.functionKeys(), QStringList({ channelKey(3), channelKey(4), channelKey(5) }));
        QCOMPARE(display.waydataIndexOnFunctionKey(channelKey(5)), 2);
        QCOMPARE(display.waydataIndexOnFunctionKey(channelKey(6)), -1);
        QCOMPARE(display.waydataIndexOnFunctionKey(QString()), 0);
        // Not a key: every way takes the text as it is.
        display.setFunctionKey(QStringLiteral("Level"));
        QCOMPARE(display.functionKeys(), QStringList({ "Level", "Level", "Level" }));
        // Group target: the first way only.
        display.setTargetType(TT_Group);
        display.setFunctionKey(QStringLiteral("Other"));
        QCOMPARE(display.functionKeys().first(), QStringLiteral("Other"));
    }

    void valuesReachTheirWays()
    {
        CGraphicsDisplay display(1);
        display.setSpeakerWayCount(quint8(2));
        display.setFunctionKey(channelKey(1));
        display.setDecimals(1);
        display.setRemoteValue(2.0, channelKey(2), false);
        display.setRemoteValue(QVariant(), channelKey(1), false);
        QCOMPARE(display.getLabel(1)->text(), QString());
        display.setWorkMode(WM_Operate);
        QCOMPARE(display.getLabel(1)->text(), QStringLiteral("2.0"));
        display.setRemoteValue(5.0, QVariant(), false);
        QCOMPARE(display.getLabel(0)->text(), QStringLiteral("5.0"));
        display.setRemoteValue(7.0, channelKey(9), false);
        QCOMPARE(display.getLabel(0)->text(), QStringLiteral("5.0"));
        QCOMPARE(display.getLabel(1)->text(), QStringLiteral("2.0"));
        display.setRemoteValue(QStringLiteral("  a   b "), QVariant(), false);
        QCOMPARE(display.getLabel(0)->text(), QStringLiteral("a b"));
        QCOMPARE(display.wayData(0)->remoteValue, QVariant(QStringLiteral("a b")));
        display.setWorkMode(WM_Edit);
        QCOMPARE(display.getLabel(0)->text(), QString());
        QCOMPARE(display.getLabel(1)->text(), QStringLiteral("0.0"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("converter");
        QTest::addColumn<QString>("text");
        QTest::newRow("bare") << "" << "" << false << "3.0";
        QTest::newRow("prefix and suffix") << "G" << "dB" << false << "G 3.0 dB";
        QTest::newRow("converter unit") << "" << "dB" << true << "6.0 Hz";
        QTest::newRow("converter, no suffix") << "" << "" << true << "6.0";
    }
    void texts()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(bool, converter);
        QFETCH(QString, text);
        CGraphicsDisplay display(1);
        display.setDecimals(1);
        display.setPrefix(prefix);
        display.setSuffix(suffix);
        if (converter)
            display.setPropertyUnitConverter(doubling);
        display.setWorkMode(WM_Operate);
        display.setRemoteValue(3.0, QVariant(), false);
        QCOMPARE(display.getLabel(0)->text(), text);
    }

    void wayNames()
    {
        CGraphicsDisplay display(1);
        display.setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("HF") });
        QCOMPARE(display.wayCount(), 2);
        QVERIFY(!display.wayData(0)->nameItem);
        display.setWayNamesVisible(true);
        QVERIFY(display.wayData(0)->nameItem);
        QCOMPARE(display.wayData(1)->nameItem->text(), QStringLiteral("HF"));
        display.setWayNamesVisible(false);
        QVERIFY(!display.wayData(0)->nameItem);
        QVERIFY(!display.wayData(1)->nameItem);
        display.setWayNamesVisible(true);
        QCOMPARE(display.wayData(0)->nameItem->text(), QStringLiteral("LF"));
        QVERIFY(display.setSpeakerWayName(QString(), 1));
        QVERIFY(!display.wayData(0)->nameItem);
        QVERIFY(!display.setSpeakerWayName(QStringLiteral("x"), 0));
        QVERIFY(!display.setSpeakerWayName(QStringLiteral("x"), 3));
        // Fewer ways take their names with them.
        display.setSpeakerWayCount(quint8(1));
        QCOMPARE(display.wayCount(), 1);
        display.layout()->activate();
    }

    void labelFont()
    {
        const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style());
        QVERIFY(style);
        CGraphicsDisplay display(1);
        display.setSpeakerWayCount(quint8(2));
        display.setColorIndex(CControlData::CT_LabelFont, 4);
        const CFont font = style->font(4);
        for (int way = 0; way < 2; ++way) {
            QCOMPARE(display.getLabel(way)->font().toString(), QFont(font).toString());
            QCOMPARE(display.getLabel(way)->palette().color(QPalette::Text), font.color());
        }
    }

    void rangeIsKeptForEveryKey()
    {
        CGraphicsDisplay display(1);
        display.setRange(-10, 10, 0.5, QStringLiteral("a"));
        QCOMPARE(display.maximumValue(QStringLiteral("a")), QVariant(10));
        QCOMPARE(display.maximumValue(QStringLiteral("b")), QVariant(10));
        QCOMPARE(display.minimumValue(QString()), QVariant(-10));
        display.setStep(2.0, QString());
        QCOMPARE(display.step(QString()), QVariant(0.5));
        display.setRange(-1, 1, QVariant(), QString());
        QCOMPARE(display.step(QString()), QVariant(0.5));
    }

    void record()
    {
        CGraphicsDisplay source(5);
        source.setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("HF") });
        source.setFunctionKey(channelKey(2));
        source.setRemoteValue(1.5, channelKey(3), false);
        source.setRemoteValue(QStringLiteral("x"), channelKey(2), false);
        source.setRange(-20, 20, 1, QString());
        source.setDecimals(2);
        source.setPrefix(QStringLiteral("P"));
        source.setSuffix(QStringLiteral("dB"));
        source.setLabel(QStringLiteral("Level"), Qt::AlignTop);
        source.setAlignment(Qt::AlignLeft);
        source.setRect(QRectF(3, 4, 150, 40));
        CGraphicsDisplay back(6);
        QVERIFY(readItemBytes(back, itemBytes(source)));
        QCOMPARE(back.wayCount(), 2);
        QCOMPARE(back.functionKeys(), source.functionKeys());
        QCOMPARE(back.wayData(1)->remoteValue, QVariant(1.5));
        QCOMPARE(back.wayData(0)->remoteValue, QVariant(QStringLiteral("x")));
        QCOMPARE(back.wayData(1)->name, QStringLiteral("HF"));
        QCOMPARE(back.minimumValue(QString()), QVariant(-20.0));
        QCOMPARE(back.decimals(), 2);
        QCOMPARE(back.prefix(), QStringLiteral("P"));
        QCOMPARE(back.suffix(), QStringLiteral("dB"));
        QCOMPARE(back.label(), QStringLiteral("Level"));
        QCOMPARE(back.labelAlignment(), Qt::AlignTop);
        QCOMPARE(back.alignment(), Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(back.geometry(), QRectF(3, 4, 150, 40));

        // Version 1: a double per way.
        ControlDataFields item;
        item.type = RCT_Display;
        item.wayCount = 2;
        Bytes old;
        old << item << QStringLiteral("CGraphicsDisplay") << qint32(1) << 0.0 << 10.0 << 1.0
            << qint32(1) << QString() << QString() << QString() << 4.0 << QStringLiteral("k1")
            << QStringLiteral("A") << 8.0 << QStringLiteral("k2") << QStringLiteral("B");
        CGraphicsDisplay v1(7);
        QVERIFY(readItemBytes(v1, old.bytes()));
        QCOMPARE(v1.wayCount(), 2);
        QCOMPARE(v1.wayData(0)->remoteValue, QVariant(4.0));
        QCOMPARE(v1.wayData(1)->remoteValue, QVariant(8.0));
        QCOMPARE(v1.wayData(1)->functionKey, QStringLiteral("k2"));
        v1.setWorkMode(WM_Operate);
        QCOMPARE(v1.getLabel(1)->text(), QStringLiteral("8.0"));

        // A copy has the same ways.
        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_Display, &source));
        auto *display = dynamic_cast<CGraphicsDisplay *>(copy.get());
        QVERIFY(display);
        QCOMPARE(display->wayCount(), 2);
        QCOMPARE(display->wayData(1)->name, QStringLiteral("HF"));
        QCOMPARE(display->functionKeys(), source.functionKeys());
    }
};

PENVIK_GUI_TEST_MAIN(TestItemDisplay)
#include "tst_itemdisplay.moc"

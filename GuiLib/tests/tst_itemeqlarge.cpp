// The curve-selection and large 16-band EQ items: records of both curves, the curve buttons
// and their states, the large rows, the curve copy and the tails.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsEq16BandCurveSelectionLarge.h"
#include "Graphics/Items/graphicsEq16BandLarge.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqData.h"
#include "dataTypes/CEqFilter.h"
#include "remoteControl/CRemoteActionData.h"

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using namespace quorvel::CoreLib::DataTypes;

namespace {

QString keyOf(const QString &property, int record = 0)
{
    return CDevicePropertyKey(3, 1, property, quint16(record)).toString();
}

// An item of the type bound to EQ 1 or 2 of device 3, channel 1, in operate mode; records
// what it sends.
struct Fixture
{
    Fixture(RemoteControlType type, int eq = 1)
    {
        eq16.reset(static_cast<CGraphicsEq16Band *>(CControlData::createItem(type)));
        eq16->setTargetType(TT_DirectAccess);
        eq16->setFunctionKey(keyOf(QStringLiteral("X_Eq%1AB").arg(eq)));
        eq16->setControlFlag(CF_Enabled);
        eq16->setWorkMode(WM_Operate);
        QObject::connect(eq16.get(), &AGraphicsEq::tryAction, [this](CRemoteActionData &data) {
            const CDevicePropertyKey key(data.functionKey);
            if (!key.propertyName().isEmpty())
                sent << QStringLiteral("%1/%2=%3").arg(key.propertyName()).arg(key.recordNumber())
                                .arg(data.value.toString());
        });
    }
    void press(int id, const QVariant &value = true)
    {
        CRemoteActionData data;
        data.functionKey = QString::number(id);
        data.actionType = 1;
        data.value = value;
        static_cast<AGraphicsContainer *>(eq16.get())->onTryAction(data);
    }
    void value(const char *property, int record, const QVariant &v)
    {
        eq16->setRemoteValue(v, keyOf(QString::fromLatin1(property), record), false);
    }
    double frequency(int curve, int band) const
    {
        const CEqFilter *f = eq16->eqData()->curve(curve).filterAtBand(qint16(band));
        return f ? f->frequency() : -1;
    }
    std::unique_ptr<CGraphicsEq16Band> eq16;
    QStringList sent;
};

} // namespace

class TestItemEqLarge : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void curveRecords()
    {
        Fixture f(RCT_Eq16BandCurveSel, 2);
        QCOMPARE(f.eq16->type(), 65561);
        QCOMPARE(f.eq16->curveCount(), 2);
        QCOMPARE(f.eq16->functionKeys().size(), 258);
        const QList<QPair<int, int>> taken = { { 17, 0 }, { 32, 0 }, { 49, 1 }, { 64, 1 } };
        for (const auto &t : taken) {
            f.value("Eq_Fg", t.first, 777.0);
            QCOMPARE(f.frequency(t.second, (t.first - 1) % 16 + 1), 777.0);
        }
        for (int record : { 1, 16, 33, 48 }) {
            f.value("Eq_Fg", record, 555.0);
            QVERIFY(f.frequency(0, (record - 1) % 16 + 1) != 555.0);
            QVERIFY(f.frequency(1, (record - 1) % 16 + 1) != 555.0);
        }
    }

    void curveButtons()
    {
        Fixture f(RCT_Eq16BandCurveSel);
        f.press(6);
        QCOMPARE(f.sent, QStringList({ "Config_Eq1CurveSelect/0=1" }));
        QCOMPARE(f.eq16->activeCurveIndex(), 1);
        f.sent.clear();
        f.eq16->setSelectedBand(3);
        f.press(41, 800.0);
        QCOMPARE(f.sent, QStringList({ "Eq_Fg/35=800" }));

        // The device selects B: no overlay.
        Fixture g(RCT_Eq16BandCurveSel);
        g.value("Config_Eq1CurveSelect", 0, 1);
        QCOMPARE(g.eq16->activeCurveIndex(), 1);
        QVERIFY(!g.eq16->curveBOverlay());
        QCOMPARE(g.eq16->control(6)->remoteValue(QVariant()).toInt(), 1);

        // Curve B's different values show on the B button only.
        auto *selection = static_cast<CGraphicsEq16BandCurveSelection *>(g.eq16.get());
        selection->setState(StateFlags(QFlag(0x4000 | 0x10)));
        QCOMPARE(quint32(g.eq16->control(6)->state()), 0x1u);
        QCOMPARE(quint32(g.eq16->control(5)->state()), 0u);
        QCOMPARE(quint32(g.eq16->state()), 0x4010u);
        selection->setState(StateFlags(QFlag(0x10)));
        QCOMPARE(quint32(g.eq16->control(6)->state()), 0u);
        QCOMPARE(quint32(g.eq16->state()), 0x10u);
    }

    void largeRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("large") << int(RCT_Eq16BandLarge);
        QTest::newRow("large with curve selection") << int(RCT_Eq16BandCurveSelLarge);
    }
    void largeRows()
    {
        QFETCH(int, type);
        Fixture f{ RemoteControlType(type) };
        QCOMPARE(f.eq16->type(), 65536 + type);
        f.eq16->setRect(QRectF(0, 0, 1000, 500));
        QCOMPARE(f.eq16->graphRect().y(), 31.0);
        QCOMPARE(f.eq16->graphRect().height(), 336.0);
        QVERIFY(qAbs(f.eq16->graphRect().width() - 722.4) < 1e-9);
        QCOMPARE(f.eq16->selectedBandsRect().y(), 380.0);
        QVERIFY(qAbs(f.eq16->selectedBandsRect().width() - 722.4) < 1e-9);
        QCOMPARE(f.eq16->bandParamsRect().y(), 424.0);
        QCOMPARE(f.eq16->bandParamsRect().width(), 1000.0);
        // Shelf buttons stay for every type; no small shelf button.
        for (int mode : { 1, 2, 5 }) {
            f.value("Eq_Mode", 1, mode);
            QVERIFY(f.eq16->control(39)->graphicsItem()->isVisible());
            QVERIFY(f.eq16->control(40)->graphicsItem()->isVisible());
        }
        QVERIFY(!f.eq16->control(38));
    }

    void largeCurveSelectionHeader()
    {
        Fixture f(RCT_Eq16BandCurveSelLarge);
        f.eq16->setRect(QRectF(0, 0, 1000, 500));
        const auto rectOf = [&](int id) {
            const QGraphicsItem *g = f.eq16->control(id)->graphicsItem();
            return g->mapRectToParent(g->boundingRect());
        };
        // "B" ends at 175; Open would follow at 181 and moves 68 further, "A->B" takes its place.
        QCOMPARE(rectOf(6).right(), 175.0);
        const QList<QPair<int, qreal>> xs = { { 49, 181 }, { 7, 249 }, { 8, 310 },
                                             { 9, 371 }, { 11, 432 }, { 13, 500 } };
        for (const auto &x : xs) {
            QCOMPARE(rectOf(x.first).x(), x.second);
            QCOMPARE(rectOf(x.first).width(), 62.0);
        }
        QCOMPARE(rectOf(49).y(), rectOf(13).y());
        QCOMPARE(rectOf(49).height(), rectOf(13).height());

        // The back button moves the EQ switch by 30 and widens the gap before "Curve" to 12.
        QCOMPARE(rectOf(5).x(), 114.0);
        f.eq16->setControlFlag(ControlFlag(AGraphicsEq::backButtonFlag));
        f.eq16->layoutItems();
        QCOMPARE(rectOf(2).x(), 35.0);
        QCOMPARE(rectOf(5).x(), 114.0 + 30 + 6);
        QCOMPARE(rectOf(49).x(), 181.0 + 36);
    }

    // At exactly the ratio 2.15 the graph takes the available height and the full width, in
    // both large families.
    void exactRatio_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("16-band large") << int(RCT_Eq16BandLarge);
        QTest::newRow("16-band large with curve selection") << int(RCT_Eq16BandCurveSelLarge);
        QTest::newRow("4-band large") << int(RCT_Eq4BandLarge);
    }
    void exactRatio()
    {
        QFETCH(int, type);
        std::unique_ptr<CControlData> made(CControlData::createItem(RemoteControlType(type)));
        auto *eq = dynamic_cast<AGraphicsEq *>(made.get());
        QVERIFY(eq);
        // Available height 564 - 164 = 400; 860 / 400 is 2.15.
        eq->setRect(QRectF(0, 0, 860, 564));
        QCOMPARE(eq->graphRect(), QRectF(0, 31, 860, 400));
        QCOMPARE(eq->selectedBandsRect().y(), 31 + 400 + 13.0);
        QCOMPARE(eq->bandParamsRect().y(), 31 + 400 + 13 + 44.0);
        QVERIFY(eq->bandParamsRect().bottom() <= 564);
    }

    void curveCopy()
    {
        Fixture f(RCT_Eq16BandCurveSelLarge);
        f.value("Eq_Fg", 2, 440.0);
        f.press(49);
        QCOMPARE(f.sent.size(), 16 * 8 + 1);
        QVERIFY(f.sent.contains(QStringLiteral("Eq_Fg/34=440")));
        QCOMPARE(f.sent.last(), QStringLiteral("Config_Eq1CurveSelect/0=0"));
        QCOMPARE(f.eq16->activeCurveIndex(), 0);
        QCOMPARE(f.frequency(1, 2), 440.0);
        QCOMPARE(f.eq16->control(49)->label(), QStringLiteral("A -> B"));
    }

    void tails_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("older");
        QTest::newRow("large") << int(RCT_Eq16BandLarge) << "CGraphicsEq16BandLarge" << "CGraphicsEqLarge";
        QTest::newRow("large AB") << int(RCT_Eq16BandCurveSelLarge) << "CGraphicsEq16Band" << "CGraphicsEqLargeAB";
        QTest::newRow("curve selection") << int(RCT_Eq16BandCurveSel) << "CGraphicsEq16Band" << "CGraphicsEqSmall";
    }
    void tails()
    {
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QString, older);
        Fixture f{ RemoteControlType(type) };
        f.eq16->setSelectedBand(6);
        const QByteArray bytes = itemBytes(*f.eq16);
        QByteArray id, old;
        QDataStream a(&id, QIODevice::WriteOnly);
        a << written;
        QDataStream b(&old, QIODevice::WriteOnly);
        b << older;
        QVERIFY(bytes.contains(id));
        QByteArray renamed = bytes;
        const int at = renamed.lastIndexOf(id);
        renamed.replace(at, id.size(), old);
        Fixture back{ RemoteControlType(type) };
        QVERIFY(readItemBytes(*back.eq16, renamed));
        if (type != RCT_Eq16BandCurveSel)
            QCOMPARE(int(back.eq16->selectedBand()), 6);

        // Payload round trip and damaged bytes.
        CGraphicsRemoteItemMimeData payload;
        payload.append(f.eq16.get());
        const QByteArray good = payload.data();
        const CGraphicsRemoteItemMimeData read(good);
        QVERIFY(!read.readFailed());
        QCOMPARE(int(read.remoteItems().first()->controlType()), type);
        MessageCapture quiet;
        const QList<HostileCase> cases = hostileCases(good);
        // Every 4th case for the richest kind; the others share its readers.
        const int stride = type == RCT_Eq16BandCurveSelLarge ? 4 : 16;
        for (int i = 0; i < cases.size(); i += stride) {
            CGraphicsRemoteItemMimeData damaged(cases[i].bytes);
            if (damaged.readFailed())
                QVERIFY2(damaged.remoteItems().isEmpty(), qPrintable(cases[i].name));
        }
    }
};

QTEST_MAIN(TestItemEqLarge)
#include "tst_itemeqlarge.moc"

// The overview of both EQs: records of the 64 bands, the total curve, conflicts and commands.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/CGraphicsEqGraph.h"
#include "Graphics/Items/graphicsEq64BandOverview.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqBandAddress.h"
#include "dataTypes/CEqData16AB.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsScene>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using namespace quorvel::CoreLib::DataTypes;

namespace {

QString keyOf(const QString &property, int record = 0)
{
    return CDevicePropertyKey(8, 2, property, quint16(record)).toString();
}

// An overview as the details page builds it, bound to device 8, channel 2, in operate mode.
struct Fixture
{
    Fixture()
    {
        overview.init();
        overview.createSubItems(true);
        overview.setMargins(QMargins(0, 3, 0, 0));
        overview.setRect(QRectF(0, 0, 530, 330));
        overview.setFunctionKey(keyOf(QStringLiteral("X_Eq1")));
        overview.setControlFlag(CF_Enabled);
        overview.setActionType(ActionType(1));
        overview.setWorkMode(WM_Operate);
        QObject::connect(&overview, &AGraphicsEq::tryAction, [this](CRemoteActionData &data) {
            tries << data;
            const CDevicePropertyKey key(data.functionKey);
            sent << QStringLiteral("%1/%2").arg(key.propertyName()).arg(key.recordNumber());
        });
    }
    void value(const char *property, int record, const QVariant &v)
    {
        overview.setRemoteValue(v, keyOf(QString::fromLatin1(property), record), false);
    }
    CRemoteActionData press(int id, const QVariant &value = true)
    {
        CRemoteActionData data;
        data.functionKey = QString::number(id);
        data.actionType = 1;
        data.value = value;
        static_cast<AGraphicsContainer &>(overview).onTryAction(data);
        return data;
    }
    CGraphicsEq64BandOverview overview { 4 };
    QList<CRemoteActionData> tries;
    QStringList sent;
};

} // namespace

class TestItemEqOverview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void records_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("curveIndex");
        QTest::addColumn<int>("band");
        QTest::newRow("20: EQ 2, A, band 4") << 20 << true << 2 << 4;
        QTest::newRow("40: EQ 1, B, band 8") << 40 << true << 1 << 8;
        QTest::newRow("0") << 0 << false << 0 << 0;
        QTest::newRow("65") << 65 << false << 0 << 0;
    }
    void records()
    {
        QFETCH(int, record);
        QFETCH(bool, accepted);
        QFETCH(int, curveIndex);
        QFETCH(int, band);
        CEqBandAddress address;
        QCOMPARE(CGraphicsEq64BandOverview::mapRecordNumber2BandAddress(address, quint16(record)), accepted);
        if (accepted) {
            QCOMPARE(int(address.curveIndex()), curveIndex);
            QCOMPARE(int(address.band()), band);
        }
    }

    void typesAndSending()
    {
        Fixture f;
        QCOMPARE(f.overview.type(), 65557);
        QCOMPARE(int(f.overview.remoteControlType()), 21);
        QCOMPARE(int(f.overview.controlType()), 19);
        QVERIFY(f.overview.sendValue(1, 1, QStringLiteral("Eq_Vdb"), 3, 2.0));
        QCOMPARE(f.sent, QStringList({ "Eq_Vdb/51" }));

        // Clear of EQ 1 sends every value of its 16 bands.
        f.sent.clear();
        f.press(13);
        QCOMPARE(f.sent.size(), 16 * 8);
        QVERIFY(f.sent.contains(QStringLiteral("Eq_Order2/16")));

        // Copy and Paste name their EQ; Copy carries the XML.
        f.tries.clear();
        f.press(10);
        QCOMPARE(f.tries.last().additionalValue.toString(), QStringLiteral("X_Eq2"));
        QVERIFY(f.tries.last().value.toString().contains(QLatin1Char('<')));
        QCOMPARE(CDevicePropertyKey(f.tries.last().functionKey).propertyName(), QStringLiteral("CopyEQ"));
        f.press(11);
        QCOMPARE(f.tries.last().additionalValue.toString(), QStringLiteral("X_Eq1"));
    }

    void totalCurve()
    {
        Fixture f;
        // The graph's frequency columns come with its first paint.
        QGraphicsScene scene;
        scene.addItem(&f.overview);
        renderScene(&scene, QRectF(0, 0, 530, 330), Qt::black);
        QVERIFY(!f.overview.graph()->frequencies().isEmpty());
        f.value("Eq_Vdb", 17, 6.0);
        f.value("Eq_Fg", 17, 1000.0);
        f.value("Eq_Q", 17, 1.0);
        f.value("Config_Eq2Enable", 0, true);
        f.value("Config_Eq1Enable", 0, false);
        QVERIFY(!f.overview.totalResponse().isEmpty());
        QCOMPARE(f.overview.totalResponse(), f.overview.eqResponse(1));
        f.value("Config_Eq2Enable", 0, false);
        for (double v : f.overview.totalResponse())
            QCOMPARE(v, 0.0);
        QCOMPARE(f.overview.graph()->curves().at(0).pen().style(), Qt::DashLine);
        QCOMPARE(f.overview.graph()->curves().at(1).pen().style(), Qt::DashLine);
        scene.removeItem(&f.overview);
    }

    void conflicts()
    {
        Fixture f;
        f.overview.setEqConflicted(Eqx2, true);
        for (CControlData *sub : f.overview.subItems()->items())
            QVERIFY(!sub->controlFlags().testFlag(CF_Conflicted));
        f.overview.setControlFlag(CF_Conflicted);
        f.overview.setEqConflicted(Eqx1, false);
        f.overview.setEqConflicted(Eqx2, false);
        f.overview.setEqConflicted(Eqx2, true);
        for (CControlData *sub : f.overview.subItems()->items()) {
            const int id = sub->functionKey().toInt();
            const bool expected = id == 4 || id == 16 || id == 12 || id == 14;
            QCOMPARE(sub->controlFlags().testFlag(CF_Conflicted), expected);
        }
    }
};

QTEST_MAIN(TestItemEqOverview)
#include "tst_itemeqoverview.moc"

// The 4-band EQ items: device values, band actions, the gain field, keys, tail and the large
// item's rows and editor.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/CPeqGrabberItem.h"
#include "Graphics/CGraphicsEqGraphEditor.h"
#include "Graphics/Items/graphicsEq4BandLarge.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqData4.h"
#include "dataTypes/CFilterPeq.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSimpleTextItem>


using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using namespace quorvel::CoreLib::DataTypes;

namespace {

QString keyOf(const char *property, int record)
{
    return CDevicePropertyKey(4, 1, QString::fromLatin1(property), quint16(record)).toString();
}

// A 4-band item (or its large form) bound to device 4, channel 1, in operate mode; answers
// each attempt with the result set for its property.
template<typename Item> struct Fixture
{
    Fixture()
    {
        eq.reset(Item::createItem(nullptr));
        eq->setTargetType(TT_DirectAccess);
        eq->setFunctionKey(keyOf("X_Eq4", 0));
        eq->setControlFlag(CF_Enabled);
        eq->setWorkMode(WM_Operate);
        QObject::connect(eq.get(), &AGraphicsEq::tryAction, [this](CRemoteActionData &data) {
            data.result = answers.value(CDevicePropertyKey(data.functionKey).propertyName(), 0);
            const CDevicePropertyKey key(data.functionKey);
            sent << QStringLiteral("%1/%2=%3").arg(key.propertyName()).arg(key.recordNumber())
                            .arg(data.value.toString());
        });
    }
    void value(const char *property, int record, const QVariant &v)
    {
        eq->setRemoteValue(v, keyOf(property, record), false);
    }
    int press(int id, const QVariant &value)
    {
        CRemoteActionData data;
        data.functionKey = QString::number(id);
        data.actionType = 1;
        data.value = value;
        static_cast<AGraphicsContainer *>(eq.get())->onTryAction(data);
        return data.result;
    }
    const CEqFilter *band(int b) const { return eq->activeCurve()->filterAtBand(qint16(b)); }
    std::unique_ptr<Item> eq;
    QHash<QString, int> answers;
    QStringList sent;
};

using SmallFixture = Fixture<CGraphicsEq4Band>;
using LargeFixture = Fixture<CGraphicsEq4BandLarge>;

} // namespace

class TestItemEq4Band : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void newItemAndValues()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Eq4Band));
        auto *eq = dynamic_cast<CGraphicsEq4Band *>(made.get());
        QVERIFY(eq);
        QCOMPARE(eq->type(), 65556);
        QCOMPARE(int(eq->bandCount()), 4);
        QVERIFY(eq->control(20) && !eq->control(21));
        QCOMPARE(eq->activeCurve()->filterCount(), 0);

        SmallFixture f;
        QCOMPARE(f.eq->functionKeys().size(), 17);
        QCOMPARE(f.eq->functionKeys().first(), keyOf("Config_EqsEnabled", 0));
        f.eq->setSelectedBand(0);
        f.value("Eq_Fg", 3, 500.0);
        QCOMPARE(int(f.eq->selectedBand()), 1);
        f.value("Eq_Vdb", 3, 4.0);
        f.value("Eq_Q", 3, 2.0);
        f.value("Eq_Mode", 3, 2);
        QCOMPARE(f.band(3)->type(), int(Notch));
        QVERIFY(f.band(3)->enabled());
        QCOMPARE(f.band(3)->frequency(), 500.0);
        QCOMPARE(f.band(3)->quality(), 2.0);
        QCOMPARE(f.band(3)->gain(), 4.0);
        f.value("Eq_Mode", 3, 0);
        QCOMPARE(f.band(3)->type(), int(Notch));
        QVERIFY(!f.band(3)->enabled());
        // Another channel changes nothing.
        f.eq->setRemoteValue(1.0, CDevicePropertyKey(4, 2, QStringLiteral("Eq_Fg"), 3).toString(), false);
        QCOMPARE(f.band(3)->frequency(), 500.0);
    }

    // A mode from the amplifier that is neither off, PEQ nor notch is refused with a warning:
    // the band keeps its filter and its state.
    void modeOutsideTheNames_data()
    {
        addOutsideTheNamesRows("mode", { 3, 5 });
    }
    void modeOutsideTheNames()
    {
        QFETCH(int, mode);
        SmallFixture f;
        f.value("Eq_Mode", 3, 2);
        f.value("Eq_Fg", 3, 500.0);
        MessageCapture capture;
        f.value("Eq_Mode", 3, mode);
        QCOMPARE(capture.texts(),
                 QStringList({ QStringLiteral("Eq_Mode %1 of band 3 is no mode of the 4-band EQ: ignored")
                                   .arg(mode) }));
        QCOMPARE(f.band(3)->type(), int(Notch));
        QVERIFY(f.band(3)->enabled());
        QCOMPARE(f.band(3)->frequency(), 500.0);
        // A band without a filter gets none.
        f.value("Eq_Mode", 2, mode);
        QVERIFY(!f.band(2));
    }

    void bandActions()
    {
        SmallFixture f;
        f.press(33, true);
        QVERIFY(f.sent.isEmpty()); // no filter at band 1 yet

        // Band answers are always 0.
        f.answers.insert(QString(), 6);
        QCOMPARE(f.press(19, true), 0);
        QCOMPARE(int(f.eq->selectedBand()), 3);
        f.answers.clear();

        f.value("Eq_Mode", 3, 1);
        f.value("Eq_Vdb", 3, 5.0);
        f.sent.clear();
        f.press(36, true);
        QCOMPARE(f.band(3)->type(), int(Notch));
        QCOMPARE(f.sent.first(), QStringLiteral("Eq_Mode/3=2"));

        // A refused type change puts the PEQ back.
        f.press(35, true);
        QCOMPARE(f.band(3)->type(), int(Peq));
        f.answers.insert(QStringLiteral("Eq_Mode"), 6);
        f.press(36, true);
        QCOMPARE(f.band(3)->type(), int(Peq));
    }

    void clearSendsDefaultPeqs()
    {
        SmallFixture f;
        f.value("Eq_Mode", 2, 2);
        f.value("Eq_Fg", 2, 300.0);
        QStringList expected;
        for (int b = 1; b <= 4; ++b)
            expected << QStringLiteral("Eq_Mode/%1=0").arg(b) << QStringLiteral("Eq_Fg/%1=1000").arg(b)
                     << QStringLiteral("Eq_Vdb/%1=0").arg(b) << QStringLiteral("Eq_Q/%1=0.7").arg(b);
        f.eq->clear();
        QCOMPARE(f.sent, expected);

        // Through the Clear switch; the command itself is passed on last.
        f.sent.clear();
        f.press(13, true);
        QCOMPARE(f.sent.mid(0, 16), expected);
        QCOMPARE(f.sent.size(), 17);
        // The device has not answered yet: the data still shows the notch.
        QCOMPARE(f.band(2)->type(), int(Notch));
        QCOMPARE(f.band(2)->frequency(), 300.0);
    }

    void gainField_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint32>("flag");
        QTest::addColumn<double>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("PEQ") << 1 << 0u << 5.0 << true;
        QTest::newRow("notch") << 2 << 0u << 0.0 << false;
        QTest::newRow("PEQ, locked") << 1 << quint32(CF_Locked) << 5.0 << false;
        QTest::newRow("PEQ, conflicted") << 1 << quint32(CF_Conflicted) << 5.0 << false;
    }
    void gainField()
    {
        QFETCH(int, mode);
        QFETCH(quint32, flag);
        QFETCH(double, shown);
        QFETCH(bool, enabled);
        SmallFixture f;
        if (flag)
            f.eq->setControlFlag(ControlFlag(flag));
        f.value("Eq_Vdb", 1, 5.0);
        f.value("Eq_Mode", 1, mode);
        const CControlData *gain = f.eq->control(44);
        QCOMPARE(gain->remoteValue(QVariant()).toDouble(), shown);
        QCOMPARE(gain->controlFlags().testFlag(CF_Enabled), enabled);
    }

    void tail()
    {
        SmallFixture f;
        f.eq->setSelectedBand(3);
        const QByteArray bytes = itemBytes(*f.eq);
        for (const QString &id : { QStringLiteral("CGraphicsEq4Band"), QStringLiteral("CGraphicsEqSmallKelo") }) {
            const QByteArray copy = withTypeId(bytes, QStringLiteral("CGraphicsEq4Band"), id);
            QVERIFY(!copy.isEmpty());
            std::unique_ptr<CGraphicsEq4Band> back(CGraphicsEq4Band::createItem(nullptr));
            back->setWorkMode(WM_Operate);
            back->setSelectedBand(1);
            QVERIFY(readItemBytes(*back, copy));
            QCOMPARE(int(back->selectedBand()), 3);
        }
    }

    void largeRows()
    {
        LargeFixture f;
        QCOMPARE(f.eq->type(), 65559);
        QCOMPARE(int(f.eq->remoteControlType()), int(RCT_Eq4Band));
        QVERIFY(f.eq->isLargeEq());
        f.eq->setRect(QRectF(0, 0, 1200, 800));
        QCOMPARE(f.eq->graphRect().width(), 1200.0);
        QVERIFY(qAbs(f.eq->graphRect().height() - 558.14) < 0.01);
        f.eq->setRect(QRectF(0, 0, 3000, 400));
        QCOMPARE(f.eq->graphRect().height(), 400.0 - 164);
        QCOMPARE(f.eq->graphRect().width(), 2.15 * 236);
        QCOMPARE(f.eq->selectedBandsRect().y(), 31 + 236 + 13.0);
    }

    void largeControls()
    {
        LargeFixture f;
        f.value("Eq_Mode", 1, 2);
        QVERIFY(!f.eq->control(44)->graphicsItem()->isVisible());
        QVERIFY(f.eq->control(47)->graphicsItem()->isVisible());
        f.eq->setWorkMode(WM_Edit);
        QCOMPARE(f.eq->control(41)->remoteValue(QVariant()).toDouble(), 1000.0);
        QCOMPARE(f.eq->control(43)->remoteValue(QVariant()).toDouble(), 0.7);
        QCOMPARE(f.eq->control(44)->remoteValue(QVariant()).toDouble(), 0.0);

        // A typed frequency moves the grabber at once.
        f.eq->setWorkMode(WM_Operate);
        f.eq->setRect(QRectF(0, 0, 1200, 800));
        f.value("Eq_Mode", 1, 1);
        f.value("Eq_Fg", 1, 1000.0);
        auto *editor = dynamic_cast<CGraphicsEqGraphEditor *>(f.eq->graph());
        QVERIFY(editor);
        QGraphicsScene scene;
        scene.addItem(f.eq.get());
        renderScene(&scene, QRectF(0, 0, 1200, 800), Qt::black);
        const qreal before = editor->mainGrabber(1)->centerPos().x();
        f.press(41, 2000.0);
        QCOMPARE(f.band(1)->frequency(), 1000.0); // the device has not answered
        QCOMPARE(editor->filter()->frequency(), 2000.0);
        const qreal after = editor->mainGrabber(1)->centerPos().x();
        QVERIFY2(after > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        const double shown = editor->pixelposToFrequency(after - editor->graphRect().x());
        QVERIFY2(qAbs(shown / 2000.0 - 1) < 0.02, qPrintable(QString::number(shown)));
        scene.removeItem(f.eq.get());

        CGraphicsEq4BandLarge bare(0);
        MessageCapture capture;
        bare.updateControls();
        QCOMPARE(capture.texts(),
                 QStringList({ "Error in updateControls: Didn't find subcontrol. Did you call createSubItems?" }));
    }

    void payloads()
    {
        for (RemoteControlType type : { RCT_Eq4Band, RCT_Eq4BandLarge }) {
            std::unique_ptr<CControlData> item(CControlData::createItem(type));
            CGraphicsRemoteItemMimeData payload;
            payload.append(item.get());
            const QByteArray good = payload.data();
            const CGraphicsRemoteItemMimeData back(good);
            QVERIFY(!back.readFailed());
            QCOMPARE(int(back.remoteItems().first()->controlType()), int(type));
            QCOMPARE(itemBytes(*back.remoteItems().first()), itemBytes(*item));
            MessageCapture quiet;
            const QList<HostileCase> cases = hostileCases(good);
            for (int i = 0; i < cases.size(); i += 4) {
                CGraphicsRemoteItemMimeData damaged(cases[i].bytes);
                if (damaged.readFailed())
                    QVERIFY2(damaged.remoteItems().isEmpty(), qPrintable(cases[i].name));
            }
        }
    }
};

QTEST_MAIN(TestItemEq4Band)
#include "tst_itemeq4band.moc"

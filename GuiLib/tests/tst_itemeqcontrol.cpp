// The EQ control: linking EQ items of its size, passing settings on, its signals and its tail.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsEq16Band.h"
#include "Graphics/Items/graphicsEq16BandLarge.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QPointer>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using namespace quorvel::CoreLib::DataTypes;

namespace {

QPointer<CGraphicsEq16Band> smallEq()
{
    return QPointer<CGraphicsEq16Band>(CGraphicsEq16Band::createItem(nullptr));
}

} // namespace

class TestItemEqControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void linking()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Eq));
        auto *control = dynamic_cast<CGraphicsEqControl *>(made.get());
        QVERIFY(control);
        QCOMPARE(control->type(), 65542);
        QCOMPARE(control->sizeHint(Qt::PreferredSize), QSizeF(554, 426));
        QCOMPARE(int(control->selectedBand()), 0);
        QVERIFY(control->functionKeys().isEmpty());
        QVERIFY(!control->step(QString()).isValid());

        control->setRect(QRectF(0, 0, 554, 426));
        QPointer<CGraphicsEq16Band> eq = smallEq();
        QVERIFY(control->setEqControl(eq));
        QCOMPARE(eq->geometry(), QRectF(12, 6, 530, 410));
        QVERIFY(control->setEqControl(eq));

        std::unique_ptr<CGraphicsEq16BandLarge> large(CGraphicsEq16BandLarge::createItem(nullptr));
        QVERIFY(!control->setEqControl(large.get()));
        QCOMPARE(control->eqControl(), eq.data());

        // Becoming large deletes the small item; a large one stays when the flag goes.
        control->setControlFlag(ControlFlag(0x20));
        QVERIFY(eq.isNull());
        QVERIFY(control->setEqControl(large.release()));
        control->removeControlFlag(ControlFlag(0x20));
        QVERIFY(control->eqControl());
    }

    void signalsAndSettings()
    {
        CGraphicsEqControl control(77);
        control.setRect(QRectF(0, 0, 554, 426));
        control.setLabel(QStringLiteral("Main L"), Qt::AlignBottom);
        QCOMPARE(control.label(), QStringLiteral("Main L"));
        const QString key = CDevicePropertyKey(2, 1, QStringLiteral("X_Eq1")).toString();
        control.setFunctionKey(key);
        QPointer<CGraphicsEq16Band> eq = smallEq();
        QSignalSpy keys(&control, &CGraphicsEqControl::functionKeysChanged);
        QVERIFY(control.setEqControl(eq));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(eq->uniqueId(), 77ull);
        QCOMPARE(eq->functionKey(), key);
        QCOMPARE(control.functionKeys().size(), 130);
        control.setControlFlag(CF_Enabled);
        control.setActionType(ActionType(1));
        control.setWorkMode(WM_Operate);
        QCOMPARE(eq->workMode(), WM_Operate);
        QCOMPARE(int(control.selectedBand()), 1);

        QList<CRemoteActionData> tries;
        QList<CRemoteActionData> actions;
        connect(&control, &CGraphicsEqControl::tryAction, this, [&](CRemoteActionData &d) {
            d.result = 3;
            tries << d;
        });
        connect(&control, &CGraphicsEqControl::action, this, [&](CRemoteActionData &d) { actions << d; });
        connect(&control, &CGraphicsEqControl::defaultValue, this,
                [](qulonglong, QVariant *v, QString) { *v = 1.0; });
        QVERIFY(eq->sendValue(QStringLiteral("Eq_Q"), 2, QVariant()));
        QCOMPARE(tries.size(), 1);
        QCOMPARE(tries.first().value.toDouble(), 1.0);
        QCOMPARE(actions.size(), 1);

        // The large-view command carries the control's label.
        tries.clear();
        CRemoteActionData press;
        press.functionKey = QStringLiteral("48");
        press.actionType = 1;
        static_cast<AGraphicsContainer *>(eq.data())->onTryAction(press);
        QCOMPARE(press.value.toString(), QStringLiteral("Main L"));
        QCOMPARE(CDevicePropertyKey(press.functionKey).propertyName(), QStringLiteral("ShowLargeEq"));

        // The state shows once, on the control.
        control.setState(StateFlags(QFlag(SF_TimeOut)));
        QCOMPARE(quint32(control.state()), quint32(SF_TimeOut));
        QVERIFY(!eq->signalImage());
    }

    void tail_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRect>("margins");
        QTest::newRow("version 1: geometry only") << 1 << "" << QRect(12, 6, 12, 10);
        QTest::newRow("version 3: label") << 3 << "Stage" << QRect(1, 2, 3, 4);
        QTest::newRow("version 4") << 4 << "" << QRect(1, 2, 3, 4);
    }
    void tail()
    {
        QFETCH(int, version);
        QFETCH(QString, label);
        QFETCH(QRect, margins);
        const QRect m = margins;
        CGraphicsEqControl source(5);
        source.setRect(QRectF(10, 20, 600, 450));
        source.setMargins(QMargins(1, 2, 3, 4));
        QByteArray bytes = itemBytes(source);
        // Rewrite the control's own section with the version under test.
        QByteArray id;
        QDataStream idStream(&id, QIODevice::WriteOnly);
        idStream << CGraphicsEqControl::m_typeId;
        const int at = bytes.lastIndexOf(id);
        QVERIFY(at > 0);
        QByteArray tail;
        QDataStream out(&tail, QIODevice::WriteOnly);
        out << CGraphicsEqControl::m_typeId << qint32(version) << QRectF(10, 20, 600, 450);
        if (version >= 2)
            out << qint32(1) << qint32(2) << qint32(3) << qint32(4);
        if (version == 3)
            out << QStringLiteral("Stage") << qint16(Qt::AlignBottom);
        bytes = bytes.left(at) + tail;
        CGraphicsEqControl back(5);
        QVERIFY(readItemBytes(back, bytes));
        QCOMPARE(back.geometry(), QRectF(10, 20, 600, 450));
        QCOMPARE(back.margins(), QMargins(m.x(), m.y(), m.width(), m.height()));
        QCOMPARE(back.label(), label);
    }

    void refusedMargins()
    {
        CGraphicsEqControl source(5);
        source.setMargins(QMargins(1, 2, 3, 20000));
        QByteArray bytes = itemBytes(source);
        CGraphicsEqControl back(5);
        MessageCapture quiet;
        QVERIFY(!readItemBytes(back, bytes));
        QCOMPARE(back.margins(), QMargins(12, 6, 12, 10));
    }

    void payload()
    {
        CGraphicsEqControl control(9);
        control.setRect(QRectF(0, 0, 554, 426));
        CGraphicsRemoteItemMimeData payload;
        payload.append(&control);
        const QByteArray good = payload.data();
        const CGraphicsRemoteItemMimeData back(good);
        QVERIFY(!back.readFailed());
        QCOMPARE(int(back.remoteItems().first()->controlType()), int(RCT_Eq));
        QCOMPARE(itemBytes(*back.remoteItems().first()), itemBytes(control));
        MessageCapture quiet;
        for (const HostileCase &c : hostileCases(good)) {
            CGraphicsRemoteItemMimeData damaged(c.bytes);
            if (damaged.readFailed())
                QVERIFY2(damaged.remoteItems().isEmpty(), qPrintable(c.name));
        }
    }
};

QTEST_MAIN(TestItemEqControl)
#include "tst_itemeqcontrol.moc"

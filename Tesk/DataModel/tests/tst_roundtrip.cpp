// Every record kind of remote views, snapshots, sources, Tarvex and pictures through its
// stored row and back, read with the mask the project loader uses.
#include "DataModel/loudspeaker.h"
#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "DataModel/view.h"
#include "DataModelTestEnvironment.h"
#include "ProjectDbFixture.h"
#include "roundTrip.h"

#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CViewKey.h"

#include <QPainter>
#include <QtTest>

using namespace P7742;
using namespace P7742::DataModel;
using namespace quorvel::CoreLib::DataTypes;
namespace Gui = quorvel::Gui;


namespace {
QPixmap testPixmap(QColor color, int w = 4, int h = 3)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    image.setPixel(1, 1, qRgb(1, 2, 3));
    return QPixmap::fromImage(image);
}

QDateTime wholeSecondsUtc()
{
    return QDateTime::fromSecsSinceEpoch(1760000000, Qt::UTC);
}
} // namespace

class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void remoteItem_data()
    {
        QTest::addColumn<int>("targetType");
        QTest::addColumn<CKey>("key");
        QTest::newRow("no target") << -1 << CKey();
        QTest::newRow("group") << 0 << CKey(CGroupKey(17));
        QTest::newRow("group property") << 0 << CKey(CGroupPropertyKey(17, QStringLiteral("Gain"), 3));
        QTest::newRow("remote item") << 1 << CKey(CRemoteItemKey(44));
        QTest::newRow("device channel") << 2 << CKey(CDeviceChannelKey(12, 3));
        QTest::newRow("device property") << 2 << CKey(CDevicePropertyKey(12, 3, QStringLiteral("Mute"), 2));
        QTest::newRow("snapshot") << 3 << CKey(CSnapshotKey(5));
        QTest::newRow("system settings") << 4 << CKey(CSnapshotKey(6));
        QTest::newRow("view") << 5 << CKey(CViewKey(1001));
    }
    void remoteItem()
    {
        QFETCH(int, targetType);
        QFETCH(CKey, key);
        ProjectDbFixture db;
        CRemoteControlRecord in;
        in.setUniqueId(QVariant::fromValue(quint64(31)));
        in.setControlType(Gui::RCT_Fader);
        in.setControlFlags(Gui::ControlFlags(Gui::CF_Visible | Gui::CF_Enabled | Gui::CF_Locked) | Gui::ControlFlag(0x4000));
        in.setGeometry(QRectF(10.5, 20, 100, 40.25));
        in.setViewId(1001);
        in.setDisplayName(QStringLiteral("Main fader"));
        in.setJoinedId(7);
        in.setLimitMin(-80.5);
        in.setLimitMax(12);
        in.setMainColorIndex(3);
        in.setSubColorIndex(4);
        in.setLabelColorIndex(5);
        in.setLabelFontIndex(6);
        in.setLabelAlignment(int(Qt::AlignLeft));
        in.setAlignment(int(Qt::AlignCenter));
        in.setActionType(Gui::AT_Value);
        in.setTargetType(Gui::TargetType(targetType));
        in.setFunctionKey(key);
        in.setTargetChannelGui(2);
        in.setConfirmOnMsg(QStringLiteral("Switch on?"));
        in.setConfirmOffMsg(QStringLiteral("Switch off?"));
        in.setPictureIdDayMode(8);
        in.setPictureIdNightMode(9);
        in.setUniqueUserName(QStringLiteral("fader-1"));
        in.setThreshold(-6.5);
        in.setLineThickness(2);
        QFont font(QStringLiteral("Liberation Sans"), 11);
        font.setBold(true);
        in.setFont(font);

        CRemoteControlRecord out;
        QVERIFY(roundTrip<CRemoteControlData>(db, in, CRemoteControlRecord::StoredMembers, out));
        QVERIFY(out.sameMembersIn(in, CRemoteControlRecord::StoredMembers));
        QCOMPARE(out.functionKey(), key);
        QCOMPARE(out.font().toString(), font.toString());
        QCOMPARE(out.geometry(), QRectF(10.5, 20, 100, 40.25));
    }

    void views_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::newRow("system view") << false;
        QTest::newRow("remote view") << true;
    }
    void views()
    {
        QFETCH(bool, remote);
        ProjectDbFixture db;
        if (remote) {
            CRemoteViewPropertiesRecord in;
            in.setUniqueId(QVariant::fromValue(quint64(1001)));
            in.setViewType(VT_RemoteView);
            in.setDisplayName(QStringLiteral("Stage left"));
            in.setViewIcon(testPixmap(Qt::red), CP_Day);
            in.setViewIcon(testPixmap(Qt::blue), CP_Night);
            in.setStates(CViewPropertiesRecord::VS_InUse | CViewPropertiesRecord::VS_Protected);
            in.setHomeViewIndex(2);
            in.setNaviBarIndex(3);
            in.setResolution(QSize(1280, 800));
            in.setZoom(150);
            CRemoteViewPropertiesRecord out;
            QVERIFY(roundTrip<CRemoteViewProperties>(db, in, 0x70A1181, out));
            QVERIFY(out.sameMembersIn(in, 0x70A1181));
            QCOMPARE(out.viewIcon(CP_Night).toImage(), testPixmap(Qt::blue).toImage());
        } else {
            CViewPropertiesRecord in;
            in.setUniqueId(QVariant::fromValue(quint64(VT_ServiceView)));
            in.setViewType(VT_ServiceView);
            in.setStates(CViewPropertiesRecord::VS_Active);
            in.setNaviBarIndex(1);
            CViewPropertiesRecord out;
            QVERIFY(roundTrip<CViewBaseProperties>(db, in, 0x20A0000, out));
            QVERIFY(out.sameMembersIn(in, 0x20A0000));
        }
    }

    void snapshot()
    {
        ProjectDbFixture db;
        CSnapshotRecord in;
        in.setUniqueId(QVariant::fromValue(quint64(4)));
        in.setName(QStringLiteral("Soundcheck"));
        in.setComment(QStringLiteral("before doors"));
        in.setSnapshotType(CSnapshotRecord::ST_SystemSettings);
        in.setCreatedOnUTC(wholeSecondsUtc());
        CSnapshotRecord out;
        QVERIFY(roundTrip<CSnapshot>(db, in, 0x81013, out));
        QVERIFY(out.sameMembersIn(in, 0x81013));
        QCOMPARE(out.createdOnUTC(), wholeSecondsUtc());
    }

    void snapshotEntry_data()
    {
        QTest::addColumn<int>("targetType");
        QTest::addColumn<CKey>("key");
        QTest::addColumn<QVariant>("value");
        const CKey property(CDevicePropertyKey(12, 1, QStringLiteral("Gain"), 0));
        const CKey item(CRemoteItemKey(77));
        QTest::newRow("property, integer") << 0 << property << QVariant(-12);
        QTest::newRow("property, double") << 0 << property << QVariant(2.75);
        QTest::newRow("item, text") << 1 << item << QVariant(QStringLiteral("Vocal"));
        QTest::newRow("item, bytes") << 1 << item << QVariant(QByteArray("\x00\x01\xff", 3));
    }
    void snapshotEntry()
    {
        QFETCH(int, targetType);
        QFETCH(CKey, key);
        QFETCH(QVariant, value);
        ProjectDbFixture db;
        CSnapshotEntryRecord in;
        in.setUniqueId(QVariant::fromValue(quint64(9)));
        in.setSnapshotUniqueId(4);
        in.setSnapshotTargetType(CSnapshotEntryRecord::SnapshotTargetType(targetType));
        in.setTargetKey(key);
        in.setValue(value);
        CSnapshotEntryRecord out;
        QVERIFY(roundTrip<CSnapshotEntry>(db, in, 0x1C8001, out));
        QVERIFY(out.sameMembersIn(in, 0x1C8001));
        QCOMPARE(out.targetKey(), key);
        QCOMPARE(out.value(), value);
    }

    void sourceGroupChain()
    {
        ProjectDbFixture db;
        const quint64 ids[] = {1, 2, 3};
        QList<CSourceGroupRecord> chain;
        for (int i = 0; i < 3; ++i) {
            CSourceGroupRecord r;
            r.setUniqueId(QVariant::fromValue(ids[i]));
            r.setName(QStringLiteral("Array ") + QChar('A' + i));
            r.setType(CSourceGroupRecord::SGT_Array);
            r.setTarvexEnable(i == 1);
            r.setRemarkableChangeDateUTC(QDateTime::fromMSecsSinceEpoch(1760000000123 + i, Qt::UTC));
            r.setNextSourceGroupId(i < 2 ? ids[i + 1] : 0);
            r.setPreviousSourceGroupId(i > 0 ? ids[i - 1] : 0);
            chain << r;
            CSourceGroup writer;
            writer.fillEntry(&r);
            QVERIFY(writer.serialize(true, 0x87051, db.connection()));
        }
        for (const CSourceGroupRecord &in : chain) {
            CSourceGroup reader;
            reader.setUniqueId(in.uniqueId().toULongLong());
            QVERIFY(reader.serialize(false, 0x87051, db.connection()));
            CSourceGroupRecord out(0x87051);
            QVERIFY(reader.fillRecord(&out));
            QVERIFY2(out.sameMembersIn(in, 0x87051), qPrintable(in.name()));
        }
        CSourceGroup b;
        b.setUniqueId(2);
        QVERIFY(b.serialize(false, 0x6000, db.connection()));
        QCOMPARE(b.previousSourceGroupId(), quint64(1));
        QCOMPARE(b.nextSourceGroupId(), quint64(3));
    }

    void tarvexSlotAndData()
    {
        ProjectDbFixture db;
        CTarvexSlotRecord slot;
        slot.setUniqueId(QVariant::fromValue(quint64(5)));
        slot.setSourceGroupId(2);
        slot.setSlotNumber(3);
        slot.setName(QStringLiteral("Warm"));
        slot.setComment(QStringLiteral("after rain"));
        slot.setSessionId(QByteArray(16, '\x5a'));
        slot.setCreatedOnUTC(wholeSecondsUtc());
        slot.setFlags(TSF_Hidden | TSF_ProfileMismatch);
        CTarvexSlotRecord slotOut;
        QVERIFY(roundTrip<CTarvexSlot>(db, slot, 0x3009053, slotOut));
        QVERIFY(slotOut.sameMembersIn(slot, 0x3009053));
        QCOMPARE(slotOut.flags(), TSF_Hidden | TSF_ProfileMismatch);

        CTarvexDataRecord data;
        data.setUniqueId(QVariant::fromValue(quint64(6)));
        data.setSlotId(5);
        data.setLoudspeakerId(40);
        data.setTarvexData(QByteArray("\x01\x02\x00\x03", 4));
        CTarvexDataRecord dataOut;
        QVERIFY(roundTrip<CTarvexDataEntry>(db, data, 0x1008021, dataOut));
        QVERIFY(dataOut.sameMembersIn(data, 0x1008021));
        QCOMPARE(dataOut.tarvexDataKey(), CTarvexDataKey(5, 40));
    }

    void loudspeaker()
    {
        ProjectDbFixture db;
        CLoudspeakerRecord in;
        in.setUniqueId(QVariant::fromValue(quint64(40)));
        in.setOrigin(QVector3D(1.5f, -2.25f, 7.0f));
        in.setSourceGroupKey(CSourceGroupKey(2));
        in.setDeviceChannelKey(CDeviceChannelKey(12, 3));
        in.setPositionIndex(4);
        in.setPositionStackOrderIndex(1);
        in.setLinkedToLoudspeaker(CLoudspeakerKey(39));
        CLoudspeakerRecord out;
        QVERIFY(roundTrip<CLoudspeaker>(db, in, 0x7048081, out));
        QVERIFY(out.sameMembersIn(in, 0x7048081));
    }

    void picture()
    {
        ProjectDbFixture db;
        CPictureRecord in;
        in.setUniqueId(QVariant::fromValue(quint64(3)));
        in.setName(QStringLiteral("Logo"));
        in.setComment(QStringLiteral("day"));
        in.setPicture(testPixmap(Qt::green));
        CPictureRecord out;
        QVERIFY(roundTrip<CPicture>(db, in, 0x1023, out));
        QVERIFY(out.sameMembersIn(in, 0x1023));
        QCOMPARE(out.picture().size(), QSize(4, 3));
        QCOMPARE(out.picture().toImage(), testPixmap(Qt::green).toImage());
    }
};

QTEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"

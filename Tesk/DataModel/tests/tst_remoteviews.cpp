// Rules of the remote-view, item, snapshot, source, loudspeaker, Tarvex and picture rows
// beyond the plain round trip: which columns an update names, the view rules, the readers.
#include "DataModel/loudspeaker.h"
#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "DataModel/storedKey.h"
#include "DataModel/view.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"
#include "StatementTrace.h"

#include "CPictureData.h"
#include "Graphics/Items/controlData.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CTarvexData.h"

#include <QSqlQuery>
#include <QtTest>

using namespace P7742;
using namespace P7742::DataModel;
using namespace quorvel::CoreLib::DataTypes;
namespace Gui = quorvel::Gui;

namespace {
const char kNotDeclared[] = "ViewType %d is not declared yet (%s line %d)";

CRemoteControlRecord storedItem(quint64 id)
{
    CRemoteControlRecord r;
    r.setUniqueId(QVariant::fromValue(id));
    r.setControlType(Gui::RCT_Switch);
    r.setDisplayName(QStringLiteral("Mute"));
    r.setTargetType(Gui::TT_DirectAccess);
    r.setFunctionKey(CDevicePropertyKey(12, 1, QStringLiteral("Mute"), 0));
    r.setGeometry(QRectF(1, 2, 3, 4));
    return r;
}

// The UPDATE statements run while f runs.
template<typename F> QStringList updatesOf(const ProjectDbFixture &db, F &&f)
{
    StatementTrace trace(db.connection());
    f();
    return trace.startingWith(QStringLiteral("UPDATE"));
}

QByteArray tarvexBlob(const unsigned char *sessionId, const char *name, const char *comment)
{
    CTarvexData data;
    data.setSessionID(sessionId);
    data.setName(name);
    data.setComment(comment);
    QByteArray blob;
    data.toBlob(blob);
    return blob;
}
} // namespace

class TestRemoteViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    // An item written from a record and read back gives the record again, member by member,
    // for every kind of item; a second item written from that record reads the same.
    void itemRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("key");
        auto row = [](const char *name, Gui::RemoteControlType type, Gui::TargetType target, const char *key) {
            QTest::newRow(name) << int(type) << int(target) << QString::fromLatin1(key);
        };
        row("fader on a property", Gui::RCT_Fader, Gui::TT_DirectAccess, "5/1/Config_Gain/0");
        row("switch on a group", Gui::RCT_Switch, Gui::TT_Group, "7/Mute/0");
        row("meter", Gui::RCT_Meter, Gui::TT_DirectAccess, "5/2/Status_Level/0");
        row("led", Gui::RCT_Led, Gui::TT_DirectAccess, "5/2/Status_Clip/0");
        row("digital", Gui::RCT_Digital, Gui::TT_DirectAccess, "5/1/Config_Delay/0");
        row("view switch", Gui::RCT_Switch, Gui::TT_View, "1001");
        row("text", Gui::RCT_Text, Gui::TT_None, "");
        row("frame", Gui::RCT_Frame, Gui::TT_None, "");
        row("picture", Gui::RCT_Picture, Gui::TT_None, "");
        row("4-band EQ", Gui::RCT_Eq4Band, Gui::TT_DirectAccess, "5/1/Config_Eq/0");
        // A channel strip names its channel alone, as "Add to view" gives it.
        row("channel strip", Gui::RCT_Channel, Gui::TT_DirectAccess, "5/1");
    }
    void itemRoundTrip()
    {
        using quorvel::Gui::Graphics::Items::CControlData;
        QFETCH(int, type);
        QFETCH(int, target);
        QFETCH(QString, key);
        CRemoteControlRecord record;
        record.setUniqueId(QVariant::fromValue(quint64(77)));
        record.setControlType(Gui::RemoteControlType(type));
        record.setTargetType(Gui::TargetType(target));
        CKey function;
        if (!key.isEmpty())
            QVERIFY(function.fromString(key, StoredKey::itemKeyKind(target, key.count('/') >= 2)));
        record.setFunctionKey(function);
        record.setGeometry(QRectF(30, 40, 120, 90));
        record.setDisplayName(QStringLiteral("Stage left"));
        record.setJoinedId(3);
        record.setUniqueUserName(QStringLiteral("unique-%1").arg(type));
        record.setConfirmOnMsg(QStringLiteral("Sure?"));
        record.setPictureIdDayMode(type == Gui::RCT_Picture ? 11 : 0);
        record.setPictureIdNightMode(type == Gui::RCT_Picture ? 12 : 0);
        record.setLimitMin(-10);
        record.setLimitMax(6);
        record.setMainColorIndex(7);
        record.setThreshold(-12.5);
        CControlData *item = nullptr;
        QVERIFY(record.toItem(&item));
        QVERIFY(item);
        QCOMPARE(int(item->controlType()), type);
        CRemoteControlRecord read;
        QVERIFY(read.fromItem(item));
        QCOMPARE(read.uniqueId().toULongLong(), quint64(77));
        QCOMPARE(read.geometry().topLeft(), QPointF(30, 40));
        QCOMPARE(read.functionKey(), function);
        QCOMPARE(int(read.targetType()), target);
        QCOMPARE(read.joinedId(), quint16(3));
        QCOMPARE(read.uniqueUserName(), record.uniqueUserName());
        QCOMPARE(read.pictureIdDayMode(), record.pictureIdDayMode());
        QCOMPARE(read.pictureIdNightMode(), record.pictureIdNightMode());
        if (CRemoteControlRecord::isControlItem(Gui::RemoteControlType(type)))
            QCOMPARE(read.displayName(), record.displayName());
        if (type == Gui::RCT_Fader) {
            QCOMPARE(read.limitMin(), -10.0);
            QCOMPARE(read.limitMax(), 6.0);
            QCOMPARE(read.mainColorIndex(), 7);
        }
        if (type == Gui::RCT_Switch)
            QCOMPARE(read.confirmOnMsg(), QStringLiteral("Sure?"));
        // A meter's marker (every way) and an LED's switching point.
        if (type == Gui::RCT_Meter || type == Gui::RCT_Led)
            QCOMPARE(read.threshold(), -12.5);

        CControlData *second = nullptr;
        QVERIFY(read.toItem(&second));
        CRemoteControlRecord again;
        QVERIFY(again.fromItem(second));
        QVERIFY2(again.sameMembers(read), qPrintable(QString::number(again.validMembers(), 16)));
        // A record of another type replaces the item.
        CRemoteControlRecord other;
        other.setControlType(type == Gui::RCT_Text ? Gui::RCT_Frame : Gui::RCT_Text);
        QVERIFY(other.toItem(&second));
        QCOMPARE(second->controlType(), other.controlType());
        delete item;
        delete second;
    }

    void itemOfUnknownType()
    {
        using quorvel::Gui::Graphics::Items::CControlData;
        CRemoteControlRecord record;
        record.setControlType(Gui::RemoteControlType(99));
        CControlData *item = nullptr;
        MessageCapture log;
        QVERIFY(!record.toItem(&item));
        QVERIFY(item == nullptr);
        QVERIFY(!log.texts().isEmpty());
        QVERIFY(!record.fromItem(nullptr));
    }

    // Temporary entries record their tables' versions, as a new project database does.
    void tableVersionsOfTemporaries()
    {
        ProjectDbFixture db(ProjectDbFixture::Empty);
        auto write = [&](ADataModelEntry &&e) {
            const VersionPair v = e.tableVersion();
            QVERIFY(e.writeTableVersions(v.first, v.second, db.connection()));
        };
        write(CTarvexDataEntry());
        write(CTarvexSlot());
        write(CRemoteControlData());
        write(CPicture());
        write(CSnapshot());
        write(CSnapshotEntry());
        write(CSourceGroup());
        write(CViewBaseProperties());
        write(CLoudspeaker());
        QSqlQuery q(db.checkDb());
        QVERIFY(q.exec(QStringLiteral("SELECT Name || ' ' || VersionMajor || '.' || VersionMinor FROM TableVersions "
                                      "ORDER BY Id")));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        QCOMPARE(rows, (QStringList{"TarvexData 1.0", "TarvexSlots 4.0", "Controls 3.0", "Pictures 1.1",
                                    "Snapshots 1.0", "SnapshotValues 1.0", "SourceGroups 2.3", "Views 1.1",
                                    "Cabinets 3.0"}));
    }

    // ---- items

    void itemUpdateNamesOnlyChangedColumns()
    {
        ProjectDbFixture db;
        CRemoteControlData item;
        item.setUniqueId(31);
        const CRemoteControlRecord r = storedItem(31);
        item.fillEntry(&r);
        QVERIFY(item.serialize(true, CRemoteControlRecord::StoredMembers, db.connection()));

        CRemoteControlRecord rename;
        rename.setDisplayName(QStringLiteral("Mute all"));
        QCOMPARE(item.fillEntry(&rename), 0x1000ull);
        QCOMPARE(updatesOf(db, [&] { QVERIFY(item.serialize(true, 0x1000, db.connection())); }),
                 QStringList{QStringLiteral("UPDATE 'Controls' SET 'DisplayName' = :DisplayName WHERE Id = :k1")});
        QCOMPARE(db.value(QStringLiteral("SELECT DisplayName FROM Controls WHERE Id = 31")).toString(),
                 QStringLiteral("Mute all"));

        // The target type is written with its key, whatever the mask names.
        const QStringList updates = updatesOf(db, [&] { QVERIFY(item.serialize(true, 0x1000000000, db.connection())); });
        QCOMPARE(updates.size(), 1);
        for (const char *column : {"'TargetType'", "'TargetId'", "'TargetChannel'", "'TargetProperty'", "'TargetRecord'"})
            QVERIFY2(updates.first().contains(QLatin1String(column)), column);
        QVERIFY(!updates.first().contains(QLatin1String("DisplayName")));
    }

    void itemReaders_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("decoration");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("eq");
        const QList<int> decorations{0, 11, 12, 13, 14, 15};
        const QList<int> writes{1, 2, 3, 4, 5, 6, 10, 16, 17};
        const QList<int> eqs{6, 19, 20, 21, 22, 25, 26};
        for (int t = 0; t <= 26; ++t)
            QTest::addRow("type %d", t) << t << decorations.contains(t) << writes.contains(t) << eqs.contains(t);
    }
    void itemReaders()
    {
        QFETCH(int, type);
        QFETCH(bool, decoration);
        QFETCH(bool, write);
        QFETCH(bool, eq);
        CRemoteControlRecord r;
        r.setControlType(Gui::RemoteControlType(type));
        QCOMPARE(r.isDecorationItem(), decoration);
        QCOMPARE(r.isControlItem(), !decoration);
        QCOMPARE(r.isWriteControl(), write);
        QCOMPARE(r.isEqItem(), eq);
    }

    void itemFlagsAndStates()
    {
        CRemoteControlRecord r;
        QCOMPARE(r.stateOfKey(CGroupKey(3)), quint32(0xC3FF));
        r.setStateOfKey(CGroupKey(3), 0x4);
        QCOMPARE(r.stateOfKey(CGroupKey(3)), quint32(0x4));
        QCOMPARE(r.stateOfKey(CGroupKey(4)), quint32(0xC3FF));

        CRemoteControlRecord flags;
        flags.setControlFlags(Gui::ControlFlags(Gui::CF_Enabled) | Gui::ControlFlag(0x400000));
        flags.setValidMembers(0);
        flags.setConflicted(true);
        QCOMPARE(flags.validMembers(), 0x40ull);
        QCOMPARE(quint32(flags.controlFlags()), quint32(0x408004));
        QVERIFY(flags.isConflicted() && flags.isEnabled());
        flags.setConflicted(false);
        QCOMPARE(quint32(flags.controlFlags()), quint32(0x400004));

        CRemoteControlRecord state;
        state.setState(Gui::StateFlags(QFlag(0x8000 | 0x2)));
        QVERIFY(state.isNotRead2() && state.isTimeout() && !state.isNotRead());
        state.setTargetType(Gui::TT_SystemSettings);
        QVERIFY(state.isAddressingSnapshot());
    }

    // Every member travels through memberValue and setMemberValue by its bit.
    void itemMemberValueCoversEveryBit()
    {
        CRemoteControlRecord full = storedItem(5);
        full.setConfirmOnMsg(QStringLiteral("on?"));
        full.setPictureIdNightMode(4);
        full.setThreshold(-3);
        full.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        full.setValue(CGroupKey(2), 7);
        full.setPropertyKeys({CGroupKey(2)});
        full.setStateOfKey(CGroupKey(2), 0x10);
        full.setStep(0.5);
        full.setUnit(QStringLiteral("dB"));
        full.setDecimals(1);
        full.setState(Gui::StateFlags(Gui::SF_Warning));
        CRemoteControlRecord copy;
        for (const RecordMember &row : full.memberTable()) {
            if (row.bit == CRemoteControlRecord::VM_UnitConverters)
                continue;
            const QVariant v = full.memberValue(row.bit);
            QVERIFY2(v.isValid() || !full.checkValidMembers(row.bit), row.name);
            if (v.isValid())
                QVERIFY2(copy.setMemberValue(row.bit, v), row.name);
        }
        for (const RecordMember &row : full.memberTable())
            if (row.bit != CRemoteControlRecord::VM_UnitConverters)
                QVERIFY2(copy.sameMembersIn(full, row.bit), row.name);
        QCOMPARE(copy.validMembers(), full.validMembers() & ~0x1ull);

        // Converters are functions: shown, never set by value.
        full.setPropertyUnitConverter(CGroupKey(2), [](QVariant &, bool) { return true; });
        QCOMPARE(full.memberValue(CRemoteControlRecord::VM_UnitConverters).toStringList().size(), 1);
        QVERIFY(!copy.setMemberValue(CRemoteControlRecord::VM_UnitConverters, QStringList{}));
    }

    void itemDumpWritesOneLinePerValidMember()
    {
        CRemoteControlRecord r;
        r.setDisplayName(QStringLiteral("Gain"));
        r.setControlType(Gui::RCT_Fader);
        MessageCapture capture;
        r.dump(0);
        const QStringList lines = capture.allText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.at(6), QStringLiteral("m_displayName:             Gain"));
        QCOMPARE(lines.at(7), QStringLiteral("m_controlType:             2"));
    }

    // ---- views

    void viewFactory_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<bool>("serializable");
        for (int t : {1, 2, 3, 4, 12, 13, 14})
            QTest::addRow("system %d", t) << t << true << false << true;
        QTest::newRow("developer") << 999 << true << false << false;
        QTest::newRow("remote") << 1000 << true << true << true;
        QTest::newRow("large eq") << 1002 << true << true << false;
        for (int t = 5; t <= 11; ++t)
            QTest::addRow("undeclared %d", t) << t << false << false << false;
        QTest::newRow("unknown 15") << 15 << false << false << false;
        QTest::newRow("unknown 0") << 0 << false << false << false;
    }
    void viewFactory()
    {
        QFETCH(int, type);
        QFETCH(bool, made);
        QFETCH(bool, remote);
        QFETCH(bool, serializable);
        QObject parent;
        MessageCapture capture;
        std::unique_ptr<CViewBaseProperties> view(CViewBaseProperties::createViewProperties(ViewType(type), &parent));
        QCOMPARE(bool(view), made);
        const bool undeclared = !made && (type < 5 || type > 11);
        QCOMPARE(capture.count(QtCriticalMsg, kNotDeclared, {QStringLiteral("DataModel/view")}), undeclared ? 1 : 0);
        QCOMPARE(capture.messages().size(), undeclared ? 1 : 0);
        if (!view)
            return;
        QCOMPARE(view->parent(), &parent);
        QCOMPARE(int(view->viewType()), type);
        QCOMPARE(bool(qobject_cast<CRemoteViewProperties *>(view.get())), remote);
        QCOMPARE(bool(view->states() & CViewPropertiesRecord::VS_Deletable), remote);
        QCOMPARE(view->isSerializable(), serializable);

        ProjectDbFixture db;
        view->setUniqueId(type);
        QVERIFY(view->serialize(true, 0x70A1181, db.connection()));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Views")).toInt(), serializable ? 1 : 0);
    }

    void viewStateChanges()
    {
        std::unique_ptr<CViewBaseProperties> view(CViewBaseProperties::createViewProperties(VT_RemoteView, nullptr));
        CRemoteViewPropertiesRecord r(0);
        r.setStates(CViewPropertiesRecord::VS_Active);
        QCOMPARE(view->fillEntry(&r), 0x20000ull | CViewBaseProperties::CHANGED_Active);
        QCOMPARE(view->states(), CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_Deletable);
        r.setStates(CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_InUse);
        QCOMPARE(view->fillEntry(&r), 0x20000ull | CViewBaseProperties::CHANGED_InUse);
        QCOMPARE(view->fillEntry(&r), 0ull);

        CRemoteViewPropertiesRecord zoom(0);
        zoom.setZoom(120);
        QCOMPARE(view->fillEntry(&zoom), 0x4000000ull);
        CRemoteViewPropertiesRecord icon(0);
        icon.setViewIcon(QPixmap());
        QCOMPARE(view->fillEntry(&icon), 0x100ull);
    }

    void newRemoteViewRecord()
    {
        CRemoteViewPropertiesRecord r;
        QCOMPARE(r.viewType(), VT_RemoteView);
        QCOMPARE(r.resolution(), QSize(-1, -1));
        QCOMPARE(r.zoom(), 100);
        QCOMPARE(r.naviBarIndex(), -1);
        r.setActive(false);
        QCOMPARE(r.validMembers(), 0ull);
        r.setActive(true);
        QCOMPARE(r.validMembers(), 0x20000ull);
        QVERIFY(CViewPropertiesRecord::isUserView(VT_LargeEqView));
        QVERIFY(!CViewPropertiesRecord::isUserView(ViewType(1001)));
        QVERIFY(CViewPropertiesRecord::isSystemView(ViewType(999)));
    }

    void viewIconsFromOneStoredPixmap()
    {
        ProjectDbFixture db;
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray one;
        {
            QDataStream s(&one, QIODevice::WriteOnly);
            s << QPixmap::fromImage(image);
        }
        QSqlQuery q(db.checkDb());
        q.prepare(QStringLiteral("INSERT INTO Views (Id, Type, Icon) VALUES (1001, 1000, ?), (1002, 1000, ?)"));
        q.addBindValue(one);
        q.addBindValue(QByteArray("junk"));
        QVERIFY(q.exec());
        CRemoteViewProperties view;
        view.setUniqueId(1001);
        QVERIFY(view.serialize(false, 0x100, db.connection()));
        QCOMPARE(view.values().viewIcon(CP_Night).toImage().convertToFormat(image.format()), image);
        QCOMPARE(view.values().viewIcon(CP_Day).toImage().convertToFormat(image.format()), image);
        view.setUniqueId(1002);
        QVERIFY(view.serialize(false, 0x100, db.connection()));
        QVERIFY(view.values().viewIcon(CP_Day).isNull() && view.values().viewIcon(CP_Night).isNull());
    }

    void deleteStatements()
    {
        ProjectDbFixture db;
        CViewBaseProperties view;
        view.setUniqueId(3);
        CSourceGroup group;
        group.setDbConnectionName(db.connection());
        QVERIFY(!group.removeFromDatabase()); // id 0
        group.setUniqueId(4);
        StatementTrace trace(db.connection());
        QVERIFY(view.removeDatabaseEntry(db.connection()));
        QVERIFY(group.removeFromDatabase());
        QCOMPARE(trace.startingWith(QStringLiteral("DELETE")),
                 (QStringList{QStringLiteral("DELETE FROM 'Views' WHERE Id = :id"),
                              QStringLiteral("DELETE from 'SourceGroups' WHERE Id = :Id")}));
    }

    // ---- snapshots and source groups

    void snapshotValueOfOtherTypeRefused()
    {
        ProjectDbFixture db;
        CSnapshotEntry entry;
        entry.setUniqueId(3);
        entry.setValue(QPoint(1, 2));
        MessageCapture capture;
        QVERIFY(!entry.serialize(true, 0x1C8001, db.connection()));
        QCOMPARE(capture.count(QtCriticalMsg, "Value of type %s cannot be stored in %s line %d",
                               {QStringLiteral("QPoint"), QStringLiteral("DataModel/snapshotEntry")}),
                 1);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM SnapshotValues")).toInt(), 0);
    }

    void snapshotEntryTakesPropertyAndItemKeysOnly()
    {
        CSnapshotEntryRecord r;
        r.setTargetKey(CGroupKey(3));
        QCOMPARE(r.validMembers(), 0ull);
        r.setTargetKey(CRemoteItemKey(3));
        QCOMPARE(r.targetKey(), CKey(CRemoteItemKey(3)));
        QCOMPARE(r.validMembers(), quint64(VM_Key));
    }

    void recordColumns()
    {
        CTarvexSlotRecord slot;
        slot.setComment(QStringLiteral("c"));
        slot.setSlotNumber(4);
        slot.setName(QStringLiteral("n"));
        QCOMPARE(slot.columnValidMember(1), quint64(VM_Comment));
        QCOMPARE(slot.columnValidMember(2), quint64(VM_DateTime));
        QCOMPARE(slot.columnValue(3).toInt(), 4);
        QCOMPARE(slot.columnValue(4).toString(), QStringLiteral("n"));
        CSourceGroupRecord group;
        group.setName(QStringLiteral("g"));
        CSnapshotRecord snapshot;
        snapshot.setName(QStringLiteral("s"));
        QCOMPARE(group.columnValue(1).toString(), QStringLiteral("g"));
        QCOMPARE(snapshot.columnValue(1).toString(), QStringLiteral("s"));
        MessageCapture capture;
        QCOMPARE(slot.columnValidMember(5), 0ull);
        QVERIFY(!group.columnValue(0).isValid());
        QCOMPARE(snapshot.columnValidMember(2), 0ull);
        QCOMPARE(capture.count(QtCriticalMsg, "Invalid param column (%d) in %s(%d)", {QStringLiteral("*")}), 3);
    }

    void snapshotCounters()
    {
        CSnapshot::initNextSnapshotUniqueId(0);
        CSnapshot::initNextSnapshotEntryUniqueId(0);
        QCOMPARE(CSnapshot::nextSnapshotUniqueId(), quint64(1));
        CSnapshot kept;
        kept.setUniqueId(10);
        QCOMPARE(CSnapshot::nextSnapshotUniqueId(), quint64(11));
        CSnapshotEntry entry;
        entry.setUniqueId(4);
        QCOMPARE(CSnapshot::nextSnapshotEntryUniqueId(), quint64(5));
        CSnapshot low;
        low.setUniqueId(2);
        QCOMPARE(CSnapshot::nextSnapshotUniqueId(), quint64(12));
    }

    void sourceGroupKeepsColumnsWithoutMember()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("INSERT INTO SourceGroups (Id, Type, Name, Mounting) VALUES (7, 1, 'Left', 3)")));
        CSourceGroup group;
        group.setUniqueId(7);
        CSourceGroupRecord r;
        r.setName(QStringLiteral("Left hang"));
        r.setPreviousSourceGroupId(0);
        group.fillEntry(&r);
        QVERIFY(group.serialize(true, 0x87051, db.connection()));
        QCOMPARE(db.value(QStringLiteral("SELECT Mounting FROM SourceGroups WHERE Id = 7")).toInt(), 3);
        QCOMPARE(db.value(QStringLiteral("SELECT Name FROM SourceGroups WHERE Id = 7")).toString(),
                 QStringLiteral("Left hang"));
    }

    // ---- loudspeakers and Tarvex

    void loudspeakerTablesMadeOnFirstInsert()
    {
        ProjectDbFixture db;
        CLoudspeaker speaker;
        speaker.setUniqueId(5);
        MessageCapture capture;
        QVERIFY(!speaker.serialize(false, 0x7048081, db.connection()));
        QCOMPARE(capture.messages().size(), 0);

        QVERIFY(speaker.serialize(true, 0x7048081, db.connection()));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Cabinets")).toInt(), 1);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM CabinetsAndFlyingFrames")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions "
                                         "WHERE Name = 'Cabinets'")).toString(), QStringLiteral("3.0"));
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions "
                                         "WHERE Name = 'CabinetsAndFlyingFrames'")).toString(), QStringLiteral("1.0"));
        QVERIFY(speaker.serialize(false, 0x7048081, db.connection()));
    }

    void validateTarvexTables()
    {
        ProjectDbFixture db;
        CTarvexSlot slot;
        QVERIFY(slot.validateTVDataTable(db.connection()));
        QVERIFY(db.exec(QStringLiteral("DELETE FROM TableVersions WHERE Name = 'Devices'")));
        QVERIFY(slot.validateTVDataTable(db.connection()));
        QVERIFY(db.setTableVersion(QStringLiteral("Cabinets"), 4, 0));
        QVERIFY(!slot.validateTVDataTable(db.connection()));
        QVERIFY(db.setTableVersion(QStringLiteral("Cabinets"), 3, 9));
        QVERIFY(slot.validateTVDataTable(db.connection()));
    }

    void tarvexHeaderTexts()
    {
        unsigned char zero[16] = {};
        unsigned char counting[16];
        for (int i = 0; i < 16; ++i)
            counting[i] = static_cast<unsigned char>(i + 1);
        CTarvexDataRecord r;
        r.setTarvexData(tarvexBlob(zero, "Main L", "cardioid"));
        QCOMPARE(r.tarvexDataSessionIdHex(), QString(QLatin1String("")));
        QVERIFY(!r.tarvexDataSessionIdHex().isNull());
        QCOMPARE(r.tarvexDataName(), QStringLiteral("Main L"));
        QCOMPARE(r.tarvexDataComment(), QStringLiteral("cardioid"));
        r.setTarvexData(tarvexBlob(counting, "Main L", "cardioid"));
        QCOMPARE(r.tarvexDataSessionIdHex(), QStringLiteral("0102030405060708090A0B0C0D0E0F10"));

        CTarvexDataRecord unset;
        QVERIFY(unset.tarvexDataName().isNull());

        // Every truncation gives null texts or the full ones.
        const QByteArray blob = tarvexBlob(counting, "Main L", "cardioid");
        for (int length = 0; length <= blob.size(); ++length) {
            CTarvexDataRecord cut;
            cut.setTarvexData(blob.left(length));
            const QString name = cut.tarvexDataName();
            QVERIFY2(name.isNull() || name == QLatin1String("Main L"), qPrintable(QString::number(length)));
            QCOMPARE(cut.tarvexDataComment().isNull(), name.isNull());
            QCOMPARE(cut.tarvexDataSessionIdHex().isNull(), name.isNull());
        }
    }

    // ---- pictures

    void pictureEmptyBlobAndIdZero()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Pictures (Id, Name, PictureData) VALUES (2, 'Blank', X'')")));
        CPicture picture;
        picture.setUniqueId(2);
        QVERIFY(picture.serialize(false, 0x1023, db.connection()));
        QVERIFY(picture.picture().isNull());
        QCOMPARE(picture.name(), QStringLiteral("Blank"));

        CPicture none;
        none.setName(QStringLiteral("x"));
        StatementTrace trace(db.connection());
        QVERIFY(!none.serialize(true, 0x1023, db.connection()));
        QVERIFY(!none.serialize(false, 0x1023, db.connection()));
        QVERIFY(trace.statements().isEmpty());
    }

    void pictureFromPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.png"));
        QImage image(4, 3, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QVERIFY(image.save(path));
        CPictureRecord r;
        QVERIFY(!r.setPictureFromPath(dir.filePath(QStringLiteral("missing.png"))));
        QFile text(dir.filePath(QStringLiteral("notes.png")));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not an image") > 0);
        text.close();
        QVERIFY(!r.setPictureFromPath(text.fileName()));
        QCOMPARE(r.validMembers(), 0ull);
        QVERIFY(r.setPictureFromPath(path));
        QCOMPARE(r.picture().size(), QSize(4, 3));
        QCOMPARE(r.validMembers(), quint64(VM_Data));
    }

    void pictureDataTakesOnlySetBits()
    {
        Gui::Graphics::Items::CPictureData data;
        data.setId(9);
        data.setName(QStringLiteral("Logo"));
        data.setComment(QStringLiteral("night"));
        QImage image(4, 3, QImage::Format_ARGB32);
        image.fill(Qt::white);
        data.setPixmap(QPixmap::fromImage(image));
        CPictureRecord r(VM_Name | VM_UniqueId);
        r.fromPictureData(data);
        QCOMPARE(r.name(), QStringLiteral("Logo"));
        QCOMPARE(r.uniqueId().toULongLong(), quint64(9));
        QVERIFY(r.comment().isEmpty());
        QVERIFY(r.picture().isNull());
        QCOMPARE(r.validMembers(), quint64(VM_Name | VM_UniqueId));

        Gui::Graphics::Items::CPictureData back;
        r.toPictureData(back);
        QCOMPARE(back.id(), quint64(9));
        QCOMPARE(back.name(), QStringLiteral("Logo"));
        QVERIFY(back.comment().isEmpty() && back.pixmap().isNull());
    }
};

QTEST_MAIN(TestRemoteViews)
#include "tst_remoteviews.moc"

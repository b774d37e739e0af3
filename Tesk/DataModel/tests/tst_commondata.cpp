// The common data: the holder (root node, singleton writes, connection, destruction), the
// picture list, the view list and the source-group list.
#include "DataModel/commonData.h"
#include "DataModel/projectDataSet.h"
#include "MessageCapture.h"
#include "BoundDataSetTest.h"
#include "StatementTrace.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;

namespace {
const char kUndefined[] = "Using undefined RecordType %d in %s %d";

QPixmap solid(const QColor &color)
{
    QPixmap pixmap(4, 3);
    pixmap.fill(color);
    return pixmap;
}

CPictureRecord picture(const QString &name, const QPixmap &image = solid(Qt::red))
{
    CPictureRecord r;
    r.setName(name);
    r.setPicture(image);
    return r;
}

CRemoteViewPropertiesRecord userView(quint64 id, bool withIdBit = true)
{
    CRemoteViewPropertiesRecord r;
    if (withIdBit)
        r.setUniqueId(QVariant::fromValue(id));
    r.setViewType(VT_RemoteView);
    r.setDisplayName(QStringLiteral("User view"));
    return r;
}

CViewPropertiesRecord systemView(ViewType type, int homeIndex = -1, int naviIndex = -1)
{
    CViewPropertiesRecord r;
    r.setUniqueId(QVariant::fromValue(quint64(type) + 500)); // ignored: a system view's id is its type
    r.setViewType(type);
    r.setDisplayName(QStringLiteral("View %1").arg(type));
    r.setHomeViewIndex(homeIndex);
    r.setNaviBarIndex(naviIndex);
    return r;
}

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}
} // namespace

class TestCommonData : public BoundDataSetTest
{
    Q_OBJECT

    CCommonData *common() const { return m_set->commonData(); }

private slots:
    // ---- the holder

    void freshHolderHasOnlyTheRoot()
    {
        QCOMPARE(common()->groupNodeCount(), 1);
        const CGroupNode *root = common()->groupNode(1);
        QVERIFY(root);
        QCOMPARE(root->displayName(), QStringLiteral("ROOT"));
        QCOMPARE(root->parentGroup(), quint64(0));
        QVERIFY(root->locked());
        QCOMPARE(root->groupType(), GT_Group);
        QCOMPARE(common()->createRootNode(), root);
        QCOMPARE(common()->groupNodeCount(), 1);
        QCOMPARE(common()->getDbConnectionName(), m_db->connection());
        QCOMPARE(CCommonData().getDbConnectionName(), QString());

        MessageCapture log;
        QVERIFY(!common()->forceWrite(ARecord::RT_Device, QVariant(), ~0ull));
        QCOMPARE(log.count(QtCriticalMsg, kUndefined, {"DataModel/commonData"}), 1);
        QVERIFY(common()->forceWrite(ARecord::RT_ProjectInfo, QVariant(), CCommonData::ProjectInfoMembers));
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM ProjectInformation")).toInt(), 1);
    }

    // Before the data set is bound, every write is refused by the entries.
    void unboundWritesRefused()
    {
        m_set->setDbConnectionName(QString());
        MessageCapture log;
        const CPictureRecord pic = picture(QStringLiteral("Logo"));
        QCOMPARE(common()->addPicture(&pic), quint64(0));
        CRemoteViewPropertiesRecord view = userView(1000);
        QCOMPARE(common()->addViewProperties(&view), quint64(0));
        QCOMPARE(common()->addSourceGroup(sourceGroupRecord(5, 0, 0)), quint64(0));
        QVERIFY(!common()->forceWrite(ARecord::RT_ProjectSettings, QVariant(), CCommonData::ProjectSettingsMembers));
        QVERIFY(log.count(QtWarningMsg, "Trying to serialze in unknown database connection in %s %d", {"*"}) >= 2);
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM ProjectSettings")).toInt(), 0);
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM SourceGroups")).toInt(), 0);
    }

    void destructionLeavesTheFileAlone()
    {
        auto set = std::make_unique<CProjectDataSet>();
        set->setDbConnectionName(m_db->connection());
        const CPictureRecord pic = picture(QStringLiteral("Logo"));
        QVERIFY(set->addPicture(&pic));
        CRemoteViewPropertiesRecord view = userView(1000);
        QVERIFY(set->addViewProperties(&view));
        QVERIFY(set->addSourceGroup(sourceGroupRecord(5, 0, 0)));
        const QByteArray before = fileDigest(m_db->path());
        QVERIFY(!before.isEmpty());
        set.reset();
        QCOMPARE(fileDigest(m_db->path()), before);
    }

    // ---- pictures

    void pictureIdsAndNames()
    {
        const CPictureRecord first = picture(QStringLiteral("Logo"));
        const CPictureRecord second = picture(QStringLiteral("Stage"));
        QCOMPARE(common()->addPicture(&first), quint64(1));
        QCOMPARE(common()->addPicture(&second), quint64(2));
        QVERIFY(common()->removePicture(2));
        QVERIFY(!common()->removePicture(2));
        const CPictureRecord third = picture(QStringLiteral("Band"));
        QCOMPARE(common()->addPicture(&third), quint64(3));
        QCOMPARE(m_db->value(QStringLiteral("SELECT group_concat(Id) FROM Pictures")).toString(), QStringLiteral("1,3"));

        // Refusals, none of which leaves a row.
        const CPictureRecord caseClash = picture(QStringLiteral("LOGO"));
        const CPictureRecord noImage = picture(QStringLiteral("Empty"), QPixmap());
        const CPictureRecord noName = picture(QString());
        for (const CPictureRecord *refused : {&caseClash, &noImage, &noName})
            QCOMPARE(common()->addPicture(refused), quint64(0));
        QCOMPARE(common()->pictureCount(), 2);
        QCOMPARE(common()->pictureId(QStringLiteral("Logo")), quint64(1));
        QCOMPARE(common()->pictureId(QStringLiteral("logo")), quint64(0));
    }

    void pictureChanges()
    {
        const CPictureRecord pic = picture(QStringLiteral("Logo"));
        QCOMPARE(common()->addPicture(&pic), quint64(1));
        StatementTrace trace(m_db->connection());
        bool changed = false;
        CPictureRecord comment;
        comment.setComment(QStringLiteral("front of house"));
        QCOMPARE(m_set->setRecord(1, &comment, &changed), 0x2ull);
        QVERIFY(changed);
        QCOMPARE(m_db->value(QStringLiteral("SELECT Comment FROM Pictures WHERE Id = 1")).toString(),
                 QStringLiteral("front of house"));

        // A null pixmap is ignored; any other one is written again, even the same image.
        CPictureRecord nullImage;
        nullImage.setPicture(QPixmap());
        QCOMPARE(m_set->setRecord(1, &nullImage, &changed), 0ull);
        QVERIFY(!changed);
        trace.clear();
        CPictureRecord sameImage;
        sameImage.setPicture(solid(Qt::red));
        QCOMPARE(m_set->setRecord(1, &sameImage, &changed), 0x20ull);
        QCOMPARE(trace.startingWith(QStringLiteral("UPDATE")).size(), 1);
        QVERIFY(trace.startingWith(QStringLiteral("UPDATE")).value(0).contains(QStringLiteral("PictureData")));

        changed = true;
        QCOMPARE(m_set->setRecord(QStringLiteral("x"), &comment, &changed), 0ull);
        QVERIFY(changed); // not a number: untouched
        CPictureRecord read(VM_Name | VM_Comment);
        read.setUniqueId(1);
        QVERIFY(m_set->getRecord(&read));
        QCOMPARE(read.comment(), QStringLiteral("front of house"));
    }

    // ---- views

    void viewIds_data()
    {
        QTest::addColumn<quint64>("sequence"); // 0: no sequence row
        QTest::addColumn<int>("type");
        QTest::addColumn<quint64>("recordId");
        QTest::addColumn<bool>("idBit");
        QTest::addColumn<quint64>("expected");
        QTest::newRow("system view under its type") << quint64(0) << 2 << quint64(77) << true << quint64(2);
        QTest::newRow("user view after sequence 1005") << quint64(1005) << 1000 << quint64(0) << true << quint64(1006);
        QTest::newRow("user view, no sequence row") << quint64(0) << 1000 << quint64(0) << true << quint64(1000);
        QTest::newRow("user view after sequence 12") << quint64(12) << 1000 << quint64(0) << true << quint64(1000);
        QTest::newRow("own id with the id bit") << quint64(1005) << 1000 << quint64(2000) << true << quint64(2000);
        QTest::newRow("own id without the id bit") << quint64(1005) << 1000 << quint64(2000) << false << quint64(1006);
        QTest::newRow("type without stored view") << quint64(0) << 7 << quint64(0) << true << quint64(0);
    }

    void viewIds()
    {
        QFETCH(quint64, sequence);
        QFETCH(int, type);
        QFETCH(quint64, recordId);
        QFETCH(bool, idBit);
        QFETCH(quint64, expected);
        if (sequence)
            QVERIFY(m_db->exec(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES('Views', %1)").arg(sequence)));
        CRemoteViewPropertiesRecord r = userView(recordId, idBit);
        r.setViewType(ViewType(type));
        if (!idBit)
            r.setUniqueId(QVariant::fromValue(recordId)), r.removeValidMembers(VM_UniqueId);
        QCOMPARE(m_set->addViewProperties(&r), expected);
        QCOMPARE(common()->viewCount(), expected ? 1 : 0);
        if (expected)
            QCOMPARE(m_db->value(QStringLiteral("SELECT Id FROM Views")).toULongLong(), expected);
    }

    void viewAddRules()
    {
        CViewPropertiesRecord first = systemView(VT_DeviceManagerView);
        QCOMPARE(m_set->addViewProperties(&first), quint64(2));
        CViewPropertiesRecord again = systemView(VT_DeviceManagerView);
        QCOMPARE(m_set->addViewProperties(&again), quint64(0));
        // Nothing but type and id: the stored view takes no change.
        CViewPropertiesRecord bare;
        bare.setUniqueId(3);
        bare.setViewType(VT_GroupManagerView);
        QCOMPARE(m_set->addViewProperties(&bare), quint64(0));

        // After an add the record shows the stored states on top of 0x30000 only.
        CRemoteViewPropertiesRecord user = userView(0);
        QCOMPARE(m_set->addViewProperties(&user), quint64(1000));
        QCOMPARE(user.validMembers(), 0x30000ull);
        QVERIFY(user.isDeletable());
    }

    void viewIndexes()
    {
        const int navi[] = {-1, 0, 3};
        const ViewType types[] = {VT_HomeView, VT_DeviceManagerView, VT_GroupManagerView};
        for (int i = 0; i < 3; ++i) {
            CViewPropertiesRecord r = systemView(types[i], 2 - i, navi[i]);
            QVERIFY(m_set->addViewProperties(&r));
        }
        QCOMPARE(m_set->nextNaviBarIndex(), 4);
        QCOMPARE(m_set->nextHomeViewIndex(VT_ServiceView), 3);
        QCOMPARE(m_set->nextHomeViewIndex(VT_RemoteView), 0);
        CRemoteViewPropertiesRecord user = userView(0);
        user.setHomeViewIndex(6);
        user.setNaviBarIndex(1);
        QVERIFY(m_set->addViewProperties(&user));
        QCOMPARE(m_set->nextHomeViewIndex(VT_LargeEqView), 7);
        QCOMPARE(m_set->nextHomeViewIndex(VT_ServiceView), 3);

        QList<quint64> ids;
        QVERIFY(m_set->listViewIds(ids, 0x1000000));
        QCOMPARE(ids, (QList<quint64>{3, 2, 1, 1000}));
        ids.clear();
        QVERIFY(m_set->listViewIds(ids, 0x2000000));
        QCOMPARE(ids, (QList<quint64>{1, 2, 1000, 3}));
        QCOMPARE(m_set->listUserViews(0), QList<quint64>{1000});
        QCOMPARE(m_set->count(P7742::Controller::DG_View), 4);
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_View, 1000));
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM Views WHERE Id = 1000")).toInt(), 0);
    }

    void viewChangesAndProjectChanges()
    {
        CRemoteViewPropertiesRecord user = userView(0);
        QCOMPARE(m_set->addViewProperties(&user), quint64(1000));
        StatementTrace trace(m_db->connection());
        bool changed = true;

        QCOMPARE(m_set->setRecord(QStringLiteral("none"), &user, &changed), 0ull);
        QVERIFY(changed); // an id that is not a number leaves the flag alone
        CViewPropertiesRecord unknown;
        unknown.setDisplayName(QStringLiteral("x"));
        QCOMPARE(m_set->setRecord(5, &unknown, &changed), 0ull);
        QVERIFY(!changed);

        CViewPropertiesRecord active;
        active.setActive(true);
        const unsigned long long mask = m_set->setRecord(1000, &active, &changed);
        QVERIFY(mask & VM_Status);
        QVERIFY(mask & CViewBaseProperties::CHANGED_Active);
        QVERIFY(!changed);
        QCOMPARE(trace.startingWith(QStringLiteral("UPDATE")).size(), 1);

        CViewPropertiesRecord locked;
        locked.setStates(CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_Protected
                         | CViewPropertiesRecord::VS_Deletable);
        QVERIFY(m_set->setRecord(1000, &locked, &changed) & VM_Status);
        QVERIFY(changed);
        QCOMPARE(m_db->value(QStringLiteral("SELECT Flags FROM Views WHERE Id = 1000")).toInt() & 0x8, 0x8);
    }

    // ---- source groups

    void sourceGroupSiblings()
    {
        // Chain A(1) - B(2) - C(3), and D(4) alone.
        QCOMPARE(m_set->addSourceGroup(sourceGroupRecord(1, 2, 0)), quint64(1));
        QCOMPARE(m_set->addSourceGroup(sourceGroupRecord(2, 3, 1)), quint64(2));
        QCOMPARE(m_set->addSourceGroup(sourceGroupRecord(3, 0, 2)), quint64(3));
        QCOMPARE(m_set->addSourceGroup(sourceGroupRecord(4, 0, 0)), quint64(4));
        QCOMPARE(m_set->addSourceGroup(sourceGroupRecord(0, 0, 0)), quint64(0));
        QCOMPARE(m_set->addSourceGroup(sourceGroupRecord(4, 0, 0)), quint64(0));

        QCOMPARE(m_set->listSourceGroupIdSiblings(2), (QList<quint64>{2, 3, 1}));
        QCOMPARE(m_set->listSourceGroupIdSiblings(1), (QList<quint64>{1, 2, 3}));
        QCOMPARE(m_set->listSourceGroupIdSiblings(3), (QList<quint64>{3, 2, 1}));
        QCOMPARE(m_set->listSourceGroupIdSiblings(4), QList<quint64>{4});
        QList<quint64> kept{9};
        QVERIFY(!m_set->listSourceGroupIdSiblings(99, kept));
        QCOMPARE(kept, QList<quint64>{9});
    }

    void sourceGroupChangesAndRemoval()
    {
        CSourceGroupRecord r = sourceGroupRecord(5, 0, 0);
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
        r.setRemarkableChangeDateUTC(when);
        QCOMPARE(m_set->addSourceGroup(r), quint64(5));
        QCOMPARE(m_set->sourceGroup(when), quint64(5));
        QCOMPARE(m_set->sourceGroup(when.addSecs(1)), quint64(0));

        bool changed = false;
        CSourceGroupRecord rename;
        rename.setName(QStringLiteral("Left hang"));
        QCOMPARE(m_set->setRecord(5, &rename, &changed), 0x1000ull);
        QVERIFY(changed);
        QCOMPARE(m_db->value(QStringLiteral("SELECT Name FROM SourceGroups WHERE Id = 5")).toString(),
                 QStringLiteral("Left hang"));

        MessageCapture log;
        QVERIFY(!m_set->removeRecord(P7742::Controller::DG_SourceGroup, 0));
        QCOMPARE(log.count(QtWarningMsg,
                           "Trying to remove a remotecontrol with uniqueid 0 from datamodel - this is not supported."),
                 1);
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_SourceGroup, 5));
        QVERIFY(!m_set->removeRecord(P7742::Controller::DG_SourceGroup, 5));
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM SourceGroups")).toInt(), 0);
    }

    // The group stays listed when its first write fails.
    void sourceGroupFailedWriteStaysListed()
    {
        QVERIFY(m_db->exec(QStringLiteral("DROP TABLE SourceGroups")));
        MessageCapture log;
        QCOMPARE(m_set->addSourceGroup(sourceGroupRecord(8, 0, 0)), quint64(0));
        QCOMPARE(m_set->listSourceGroupIds(), QList<quint64>{8});
    }
};

QTEST_MAIN(TestCommonData)
#include "tst_commondata.moc"

// The function-group tree of the common data: node ids, chain order, moves, removal, the
// channel index, the rollback of a failed add and the invariants under random edits.
#include "DataModel/commonData.h"
#include "DataModel/projectDataSet.h"
#include "BoundDataSetTest.h"
#include "MessageCapture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <map>

using namespace P7742::DataModel;
using ChannelKey = CGroupRecord::DeviceChannelKey;

namespace {
const char kOwnChild[] = "CGroupTree::changeParentNode: trying to reparent a group to its own child.";
const char kEraseChannel[] = "CGroupTree::changeDeviceChannel: trying to erase an existing deviceChannel!";

CGroupRecord groupRecord(quint64 parent, const QString &name = QStringLiteral("Group"))
{
    CGroupRecord r;
    r.setGroupType(GT_Group);
    r.setParentId(parent);
    r.setDisplayName(name);
    return r;
}

CGroupRecord channelRecord(quint64 parent, const ChannelKey &key)
{
    CGroupRecord r;
    r.setGroupType(GT_DeviceChannel);
    r.setParentId(parent);
    r.setDeviceChannel(key);
    r.setDisplayName(key.toString());
    return r;
}

} // namespace

class TestGroupTree : public BoundDataSetTest
{
    Q_OBJECT

    CCommonData *common() const { return m_set->commonData(); }
    quint64 add(const CGroupRecord &r) { return m_set->addGroupTreeNode(&r); }
    // setRecord of a record that names only a new parent.
    unsigned long long move(quint64 id, quint64 parent, bool *changed = nullptr)
    {
        CGroupRecord r;
        r.setParentId(parent);
        return m_set->setRecord(id, &r, changed);
    }
    const CGroupNode *node(quint64 id) const { return common()->groupNode(id); }
    int rows(const QString &where = QString()) const
    {
        return m_db->value(QStringLiteral("SELECT count(*) FROM Groups ") + where).toInt();
    }

    // Every link names a node, every node but the root stands in exactly one chain (its
    // parent's), and the channel index holds exactly the channel nodes.
    void checkInvariants(const QList<ChannelKey> &keys)
    {
        std::map<quint64, int> inChains;
        std::map<QString, QList<quint64>> channelNodes;
        const QList<quint64> all = QList<quint64>{1} + common()->listGroupTreeChildNodes(1, true);
        QCOMPARE(all.size(), common()->groupNodeCount());
        for (const quint64 id : all) {
            const CGroupNode *n = node(id);
            QVERIFY(n);
            if (n->firstChild())
                QVERIFY2(node(n->firstChild()), qPrintable(QStringLiteral("first child of %1").arg(id)));
            if (n->next())
                QVERIFY2(node(n->next()), qPrintable(QStringLiteral("next of %1").arg(id)));
            for (quint64 c = n->firstChild(); c; c = node(c)->next()) {
                QCOMPARE(node(c)->parentGroup(), id);
                ++inChains[c];
                QVERIFY(inChains[c] == 1);
            }
            if (n->groupType() == GT_DeviceChannel)
                channelNodes[n->deviceChannel().toString()].append(id);
        }
        QCOMPARE(int(inChains.size()), all.size() - 1);
        QCOMPARE(inChains.count(1), size_t(0));
        for (const ChannelKey &key : keys) {
            QList<quint64> indexed = common()->listGroupTreeGroupIds(key.toString());
            QList<quint64> held = channelNodes[key.toString()];
            std::sort(indexed.begin(), indexed.end());
            std::sort(held.begin(), held.end());
            QCOMPARE(indexed, held);
        }
    }

private slots:
    void idsFollowTheSequenceAndAppendLast()
    {
        const quint64 first = add(groupRecord(1, QStringLiteral("Front")));
        const quint64 second = add(groupRecord(1, QStringLiteral("Back")));
        QCOMPARE(first, quint64(2));
        QCOMPARE(second, quint64(3));
        QCOMPARE(node(1)->firstChild(), quint64(2));
        QCOMPARE(node(2)->next(), quint64(3));
        QCOMPARE(node(3)->next(), quint64(0));
        QCOMPARE(m_db->value(QStringLiteral("SELECT Name FROM Groups WHERE Id = 3")).toString(),
                 QStringLiteral("Back"));

        // The highest id is not handed out again after its removal.
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_GroupNode, 3));
        QCOMPARE(rows(), 1);
        QCOMPARE(node(2)->next(), quint64(0));
        QCOMPARE(add(groupRecord(1)), quint64(4));

        // A record's own id (with its bit) is taken; a taken id is refused silently.
        CGroupRecord own = groupRecord(2);
        own.setUniqueId(QVariant::fromValue(quint64(40)));
        QCOMPARE(add(own), quint64(40));
        MessageCapture log;
        QCOMPARE(add(own), quint64(0));
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(add(groupRecord(1)), quint64(41));
    }

    void refusedAdds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<quint64>("parent");
        QTest::addColumn<QString>("warning");
        QTest::newRow("kind -1") << int(GT_Undefined) << false << quint64(1) << QString();
        QTest::newRow("channel without key") << int(GT_DeviceChannel) << false << quint64(1) << QString();
        QTest::newRow("group under 0") << int(GT_Group) << false << quint64(0) << QString();
        QTest::newRow("channel under 0") << int(GT_DeviceChannel) << true << quint64(0) << QString();
        QTest::newRow("missing parent") << int(GT_Group) << false << quint64(77)
                                        << QStringLiteral("No parent node for CGroupNode given in %s %d");
    }

    void refusedAdds()
    {
        QFETCH(int, kind);
        QFETCH(bool, withKey);
        QFETCH(quint64, parent);
        QFETCH(QString, warning);
        CGroupRecord r;
        r.setGroupType(GroupType(kind));
        r.setParentId(parent);
        if (withKey)
            r.setDeviceChannel(ChannelKey(3, 1));
        MessageCapture log;
        QCOMPARE(add(r), quint64(0));
        if (warning.isEmpty())
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.allText()));
        else
            QCOMPARE(log.count(QtWarningMsg, warning.toLatin1().constData(), {"*"}), 1);
        QCOMPARE(common()->groupNodeCount(), 1);
        QCOMPARE(node(1)->firstChild(), quint64(0));
        QCOMPARE(rows(), 0);
    }

    void movesGoFirstAndKeepTheSubtree()
    {
        const quint64 a = add(groupRecord(1, QStringLiteral("A")));
        const quint64 b = add(groupRecord(a, QStringLiteral("B")));
        const quint64 c = add(groupRecord(b, QStringLiteral("C")));
        const quint64 d = add(groupRecord(1, QStringLiteral("D")));
        const quint64 e = add(groupRecord(d, QStringLiteral("E")));

        // Under its own descendant: refused, parent kept, 0x8000 dropped.
        {
            MessageCapture log;
            bool changed = true;
            const unsigned long long mask = move(a, c, &changed);
            QCOMPARE(mask & VM_ParentId, 0ull);
            QVERIFY(!changed);
            QCOMPARE(log.count(QtWarningMsg, kOwnChild), 1);
            QCOMPARE(node(a)->parentGroup(), quint64(1));
            QCOMPARE(m_set->listGroupTreeChildNodes(1, false), (QList<quint64>{a, d}));
        }
        // Under itself, under a missing node, and the root anywhere: refused as well.
        {
            MessageCapture log;
            QCOMPARE(move(b, b, nullptr) & VM_ParentId, 0ull);
            QCOMPARE(move(b, 99, nullptr) & VM_ParentId, 0ull);
            QCOMPARE(move(1, e, nullptr) & VM_ParentId, 0ull);
            QCOMPARE(log.count(QtWarningMsg, "CGroupTree::changeParentNode: trying to reparent a group to its own."), 1);
            QCOMPARE(log.count(QtWarningMsg, "CGroupTree::changeParentNode: trying to reparent a group to a node "
                                             "which is not available."),
                     1);
            QCOMPARE(log.count(QtWarningMsg, kOwnChild), 1);
            QCOMPARE(node(b)->parentGroup(), a);
            QCOMPARE(node(1)->parentGroup(), quint64(0));
        }

        // B moves under D: it becomes D's first child, before E, and keeps C.
        bool changed = false;
        QCOMPARE(move(b, d, &changed), quint64(VM_ParentId));
        QVERIFY(changed);
        QCOMPARE(m_set->listGroupTreeChildNodes(d, false), (QList<quint64>{b, e}));
        QCOMPARE(m_set->listGroupTreeChildNodes(a, false), QList<quint64>{});
        QCOMPARE(m_set->listGroupTreeChildNodes(b, true), QList<quint64>{c});
        QCOMPARE(m_set->listGroupTreeParentNodes(c), (QList<quint64>{b, d, 1}));
        QCOMPARE(m_db->value(QStringLiteral("SELECT ParentId FROM Groups WHERE Id = %1").arg(b)).toULongLong(), d);
        checkInvariants({});
    }

    void listingsArePreOrder()
    {
        const quint64 g = add(groupRecord(1));
        const quint64 ch1 = add(channelRecord(g, ChannelKey(3, 1)));
        const quint64 sub = add(groupRecord(g));
        const quint64 ch2 = add(channelRecord(sub, ChannelKey(3, 2)));
        const quint64 ch3 = add(channelRecord(sub, ChannelKey(3, 1)));
        const quint64 h = add(groupRecord(1));

        QCOMPARE(m_set->listGroupTreeChildNodes(1, true), (QList<quint64>{g, ch1, sub, ch2, ch3, h}));
        QCOMPARE(m_set->listGroupTreeChildNodes(1, false), (QList<quint64>{g, h}));
        QCOMPARE(m_set->listGroupTreeGroups(1, true), (QList<quint64>{g, sub, h}));
        QCOMPARE(m_set->listGroupTreeGroups(g, false), QList<quint64>{sub});
        QCOMPARE(m_set->listGroupTreeDeviceChannels(g, true),
                 (QList<CProjectDataSet::Key>{ChannelKey(3, 1), ChannelKey(3, 2)}));
        QCOMPARE(m_set->listGroupTreeDeviceChannels(g, false), QList<CProjectDataSet::Key>{ChannelKey(3, 1)});
        QCOMPARE(m_set->listGroupTreeChildNodes(ch1, true), QList<quint64>{});
        QCOMPARE(m_set->listGroupTreeChildNodes(999, true), QList<quint64>{});

        // Both nodes of channel 3/1, the later first.
        QCOMPARE(m_set->listGroupTreeGroupIds(ChannelKey(3, 1).toString()), (QList<quint64>{ch3, ch1}));
        QCOMPARE(m_set->listGroupTreeParentNodes(ch2), (QList<quint64>{sub, g, 1}));
        QCOMPARE(m_set->listGroupTreeParentNodes(g), QList<quint64>{1});
        QCOMPARE(m_set->listGroupTreeParentNodes(1), QList<quint64>{});
        QCOMPARE(m_set->listGroupTreeParentNodes(999), QList<quint64>{});
    }

    void removalTakesLeavesOnly()
    {
        const quint64 a = add(groupRecord(1));
        const quint64 b = add(channelRecord(a, ChannelKey(5, 2)));
        const quint64 c = add(groupRecord(a));
        MessageCapture log;
        QVERIFY(!common()->removeGroupTreeNode(a));
        QVERIFY(!common()->removeGroupTreeNode(1));
        QVERIFY(!common()->removeGroupTreeNode(123));
        QCOMPARE(log.count(QtWarningMsg, "Trying to remove a node which still has child nodes."), 1);
        QCOMPARE(log.count(QtWarningMsg, "Removing root node is not permitted."), 1);
        QCOMPARE(log.count(QtWarningMsg, "Trying to remove a non existing group."), 1);
        QCOMPARE(rows(), 3);

        QVERIFY(common()->removeGroupTreeNode(b));
        QCOMPARE(node(a)->firstChild(), c);
        QCOMPARE(m_set->listGroupTreeGroupIds(ChannelKey(5, 2).toString()), QList<quint64>{});
        QVERIFY(common()->removeGroupTreeNode(c));
        QVERIFY(common()->removeGroupTreeNode(a));
        QCOMPARE(rows(), 0);
        QCOMPARE(common()->groupNodeCount(), 1);
        QCOMPARE(node(1)->firstChild(), quint64(0));
    }

    void channelChangeMovesTheIndexOrIsRefused()
    {
        const quint64 g = add(groupRecord(1));
        const quint64 ch = add(channelRecord(g, ChannelKey(3, 1)));
        CGroupRecord change;
        change.setDeviceChannel(ChannelKey(4, 2));
        QCOMPARE(m_set->setRecord(ch, &change, nullptr), quint64(VM_Key));
        QCOMPARE(m_set->listGroupTreeGroupIds(ChannelKey(3, 1).toString()), QList<quint64>{});
        QCOMPARE(m_set->listGroupTreeGroupIds(ChannelKey(4, 2).toString()), QList<quint64>{ch});
        QCOMPARE(m_db->value(QStringLiteral("SELECT TargetId FROM Groups WHERE Id = %1").arg(ch)).toInt(), 4);

        MessageCapture log;
        change.setDeviceChannel(ChannelKey(0, 1));
        QCOMPARE(m_set->setRecord(ch, &change, nullptr) & VM_Key, 0ull);
        QCOMPARE(log.count(QtWarningMsg, kEraseChannel), 1);
        QCOMPARE(node(ch)->deviceChannel(), ChannelKey(4, 2));
        QCOMPARE(m_set->listGroupTreeGroupIds(ChannelKey(4, 2).toString()), QList<quint64>{ch});
        QCOMPARE(m_db->value(QStringLiteral("SELECT TargetId FROM Groups WHERE Id = %1").arg(ch)).toInt(), 4);
    }

    void recordsAndTheRootRow()
    {
        // A no-change set on the root writes its row with all members and reports nothing.
        bool changed = true;
        CGroupRecord nothing;
        QCOMPARE(m_set->setRecord(1, &nothing, &changed), 0ull);
        QVERIFY(!changed);
        QCOMPARE(rows(QStringLiteral("WHERE Id = 1 AND ParentId = 0 AND Name = 'ROOT'")), 1);
        QCOMPARE(m_set->setRecord(QStringLiteral("x"), &nothing, &changed), 0ull);

        const quint64 ch = add(channelRecord(1, ChannelKey(7, 3)));
        CGroupRecord back(VM_UniqueId | VM_ParentId | VM_Type | VM_Name | VM_Key | VM_Flags);
        back.setUniqueId(QVariant::fromValue(ch));
        QVERIFY(m_set->getRecord(&back));
        QCOMPARE(back.groupType(), GT_DeviceChannel);
        QCOMPARE(back.deviceChannel(), ChannelKey(7, 3));
        QCOMPARE(back.parentId(), quint64(1));
        back.setUniqueId(QVariant::fromValue(quint64(555)));
        QVERIFY(!m_set->getRecord(&back));

        MessageCapture log;
        QCOMPARE(m_set->count(P7742::Controller::DG_GroupNode), -1);
        QCOMPARE(log.count(QtCriticalMsg, "Using undefined RecordType %d in %s %d", {"*"}), 1);
    }

    // A failed first write takes the node out of the table, the index and the chain.
    void failedAddLeavesTheTreeAsBefore()
    {
        const quint64 g = add(groupRecord(1));
        const quint64 first = add(channelRecord(g, ChannelKey(2, 1)));
        QVERIFY(m_db->exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Groups BEGIN SELECT RAISE(ABORT, 'no'); END")));
        MessageCapture log;
        QCOMPARE(add(channelRecord(g, ChannelKey(2, 1))), quint64(0));
        QCOMPARE(add(groupRecord(1)), quint64(0));
        QCOMPARE(common()->groupNodeCount(), 3);
        QCOMPARE(m_set->listGroupTreeChildNodes(1, true), (QList<quint64>{g, first}));
        QCOMPARE(node(first)->next(), quint64(0));
        QCOMPARE(node(g)->next(), quint64(0));
        QCOMPARE(m_set->listGroupTreeGroupIds(ChannelKey(2, 1).toString()), QList<quint64>{first});
    }

    void randomEditsKeepTheInvariants()
    {
        const QList<ChannelKey> keys{ChannelKey(1, 1), ChannelKey(1, 2), ChannelKey(2, 1), ChannelKey(3, 4)};
        QRandomGenerator random(4711);
        MessageCapture log; // refused moves and removals warn
        for (int step = 0; step < 200; ++step) {
            const QList<quint64> all = QList<quint64>{1} + m_set->listGroupTreeChildNodes(1, true);
            const quint64 some = all.at(random.bounded(all.size()));
            const quint64 other = all.at(random.bounded(all.size()));
            switch (random.bounded(4)) {
            case 0:
                QVERIFY(add(groupRecord(some)) != 0);
                break;
            case 1:
                QVERIFY(add(channelRecord(some, keys.at(random.bounded(keys.size())))) != 0);
                break;
            case 2:
                move(some, other, nullptr);
                break;
            default:
                common()->removeGroupTreeNode(some);
                break;
            }
            checkInvariants(keys);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
        }
        QCOMPARE(rows(QStringLiteral("WHERE Id <> 1")), common()->groupNodeCount() - 1); // a refused root move writes the root
    }
};

QTEST_MAIN(TestGroupTree)
#include "tst_grouptree.moc"

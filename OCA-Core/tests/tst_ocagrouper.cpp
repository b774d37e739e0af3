// The grouper: group and citizen indexes, enrollments and the order of its events.
#include "AgentTestObjects.h"
#include "OcaCommandRunner.h"

#include <QtTest>

namespace {
constexpr unsigned int GrouperONo = 5200;
using Texts = std::vector<std::string>;

struct GrouperRig
{
    explicit GrouperRig(unsigned short maxGroups = 0, unsigned short maxCitizens = 0)
        : grouper(GrouperONo, maxGroups, maxCitizens)
    {
        grouper.AddEventSubscription(OcaEventID(3, 1), log);
        grouper.AddEventSubscription(OcaEventID(1, 1), log);
    }
    unsigned short addGroup(char const *name = "group")
    {
        unsigned short index = 0;
        unsigned int proxy = 0;
        if (grouper.AddGroup(OcaString(name), index, proxy) != OCASTATUS_OK) {
            return 0;
        }
        return index;
    }
    unsigned short addCitizen(bool online = true)
    {
        unsigned short index = 0;
        grouper.AddCitizen(OcaGrouperCitizen(0, OcaOPath(), online), index);
        return index;
    }
    OcaList<OcaGrouperCitizen> citizens() const
    {
        OcaList<OcaGrouperCitizen> list;
        grouper.GetCitizenList(list);
        return list;
    }

    AgentTestDevice device;
    TestGrouper grouper;
    AgentEventLog log;
};
} // namespace

class TestOcaGrouper : public QObject
{
    Q_OBJECT

private slots:
    void groupIndexesAreNeverReused()
    {
        GrouperRig rig(2);
        QCOMPARE(rig.addGroup(), 1);
        QCOMPARE(rig.grouper.DeleteGroup(1), OCASTATUS_OK);
        QCOMPARE(rig.addGroup(), 2);
        QCOMPARE(rig.addGroup(), 3);
        unsigned short index = 0;
        unsigned int proxy = 0;
        QCOMPARE(rig.grouper.AddGroup(OcaString("third"), index, proxy), OCASTATUS_INVALID_REQUEST);
        QCOMPARE(rig.device.count("Maximum number of 2 groups present in grouper 5200"), 1);
        // A refused proxy uses its index up.
        QCOMPARE(rig.grouper.DeleteGroup(2), OCASTATUS_OK);
        rig.grouper.createStatus = OCASTATUS_DEVICE_ERROR;
        QCOMPARE(rig.grouper.AddGroup(OcaString("refused"), index, proxy), OCASTATUS_DEVICE_ERROR);
        rig.grouper.createStatus = OCASTATUS_OK;
        QCOMPARE(rig.addGroup(), 5);
        unsigned short count = 0;
        rig.grouper.GetGroupCount(count);
        QCOMPARE(count, 2);
        // A refused deletion keeps the group.
        rig.grouper.deleteStatus = OCASTATUS_PROCESSING_FAILED;
        QCOMPARE(rig.grouper.DeleteGroup(5), OCASTATUS_PROCESSING_FAILED);
        rig.grouper.GetGroupCount(count);
        QCOMPARE(count, 2);
        QCOMPARE(rig.grouper.calls().back(), std::string("delete 5 9005"));
    }

    void addGroupOverTheNetwork()
    {
        GrouperRig rig;
        OcaCommandRunner runner;
        QCOMPARE(runner.run(rig.grouper, 1, OcaMethodID(3, 1), OcaString("front")), OCASTATUS_OK);
        unsigned short index = 0;
        unsigned int proxy = 0;
        QVERIFY(runner.outputs(index, proxy));
        QCOMPARE(index, 1);
        QCOMPARE(proxy, 9001u);
        QCOMPARE(runner.run(rig.grouper, 1, OcaMethodID(3, 12)), OCASTATUS_BAD_METHOD);
    }

    void enrollments()
    {
        GrouperRig rig;
        unsigned short const citizen = rig.addCitizen();
        rig.log.take();
        unsigned short const group = rig.addGroup();
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.2 4" }));
        bool member = true;
        QCOMPARE(rig.grouper.GetEnrollment(OcaGrouperEnrollment(group, citizen), member),
                 OCASTATUS_OK);
        QVERIFY(!member);
        QCOMPARE(rig.grouper.SetEnrollment(OcaGrouperEnrollment(group, citizen), true),
                 OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.4 5", "Status 1 1 6" }));
        QCOMPARE(rig.grouper.SetEnrollment(OcaGrouperEnrollment(group, citizen), true),
                 OCASTATUS_OK);
        QVERIFY(rig.log.take().empty());
        // Unknown pairs.
        QCOMPARE(rig.grouper.GetEnrollment(OcaGrouperEnrollment(9, citizen), member),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(rig.grouper.SetEnrollment(OcaGrouperEnrollment(group, 9), true),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        OcaList<OcaGrouperCitizen> members;
        QCOMPARE(rig.grouper.GetGroupMemberList(9, members), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(rig.grouper.GetGroupMemberList(group, members), OCASTATUS_OK);
        QCOMPARE(members.GetCount(), 1);
    }

    void enrollmentListIsSorted()
    {
        GrouperRig rig;
        rig.addGroup();
        rig.addGroup();
        rig.addCitizen();
        rig.addCitizen();
        for (auto pair : { std::make_pair(2, 1), std::make_pair(1, 2), std::make_pair(1, 1) }) {
            rig.grouper.SetEnrollment(
                OcaGrouperEnrollment(static_cast<unsigned short>(pair.first),
                                     static_cast<unsigned short>(pair.second)),
                true);
        }
        rig.log.take();
        rig.grouper.NotifyEnrollmentsChanged(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        auto const event =
            rig.log.last<OcaPropertyChangedEventData<OcaList<OcaGrouperEnrollment>>>();
        QVERIFY(event != nullptr);
        auto const &items = event->GetValue().GetItems();
        QCOMPARE(items.size(), std::size_t(3));
        QVERIFY(items[0] == OcaGrouperEnrollment(1, 1));
        QVERIFY(items[1] == OcaGrouperEnrollment(1, 2));
        QVERIFY(items[2] == OcaGrouperEnrollment(2, 1));
    }

    void deletionsReportInOrder()
    {
        GrouperRig rig;
        rig.addGroup();
        rig.addGroup();
        rig.addGroup();
        unsigned short const citizen = rig.addCitizen();
        unsigned short const other = rig.addCitizen();
        rig.grouper.SetEnrollment(OcaGrouperEnrollment(3, citizen), true);
        rig.grouper.SetEnrollment(OcaGrouperEnrollment(1, citizen), true);
        rig.grouper.SetEnrollment(OcaGrouperEnrollment(2, other), true);
        rig.log.take();
        QCOMPARE(rig.grouper.DeleteCitizen(citizen), OCASTATUS_OK);
        QCOMPARE(rig.log.take(),
                 Texts({ "Status 1 1 7", "Status 3 1 7", "Changed 3.3 6", "Status 0 1 2",
                         "Changed 3.4 1" }));
        QCOMPARE(rig.grouper.calls().back(), std::string("deleted 1"));
        QCOMPARE(rig.grouper.DeleteGroup(2), OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "Status 2 2 7", "Changed 3.2 6", "Changed 3.4 1" }));
        // Without memberships the Enrollments event is left out.
        QCOMPARE(rig.grouper.DeleteGroup(1), OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.2 6" }));
        QCOMPARE(rig.grouper.DeleteCitizen(citizen), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(rig.grouper.DeleteGroup(1), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        bool member = false;
        QCOMPARE(rig.grouper.GetEnrollment(OcaGrouperEnrollment(3, other), member), OCASTATUS_OK);
    }

    void onlineChangeMovesTheCitizenLast()
    {
        GrouperRig rig;
        unsigned short const first = rig.addCitizen(true);
        rig.addCitizen(true);
        rig.log.take();
        rig.grouper.SetCitizenOnline(OcaGrouperCitizen(first, OcaOPath(), true), true);
        QVERIFY(rig.log.take().empty());
        rig.grouper.SetCitizenOnline(OcaGrouperCitizen(first, OcaOPath(), true), false);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.3 5", "Status 0 1 3" }));
        auto const citizens = rig.citizens();
        QCOMPARE(citizens.GetItem(1).GetIndex(), first);
        QVERIFY(!citizens.GetItem(1).GetOnline());
        rig.grouper.SetCitizenOnline(OcaGrouperCitizen(first, OcaOPath(), false), true);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.3 5", "Status 0 1 4" }));
    }

    void groupsOfACitizen()
    {
        GrouperRig rig;
        rig.addGroup("a");
        rig.addGroup("b");
        unsigned short const citizen = rig.addCitizen();
        rig.grouper.SetEnrollment(OcaGrouperEnrollment(2, citizen), true);
        OcaList<OcaGrouperGroup> groups;
        groups.Add(OcaGrouperGroup(7, OcaString("kept"), 0));
        rig.grouper.GetGroupListForCitizen(99, groups);
        QCOMPARE(groups.GetCount(), 1);
        rig.grouper.GetGroupListForCitizen(citizen, groups);
        QCOMPARE(groups.GetCount(), 1);
        QCOMPARE(groups.GetItem(0).GetIndex(), 2);
    }
};

QTEST_GUILESS_MAIN(TestOcaGrouper)
#include "tst_ocagrouper.moc"

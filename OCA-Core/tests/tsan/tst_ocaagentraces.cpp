// Agents used from several threads: an observer whose watched property changes while the
// watched object reports changes, and a grouper whose deletions race additions and
// enrollments. Bounded by iteration counts and a watchdog.
#include "AgentTestObjects.h"
#include "BoundedThreads.h"
#include "NumericTestWorker.h"
#include "OcaGrouperStatusChangeEventData.h"

#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <thread>

namespace {
// The events each thread caused, kept apart: every event is raised on the calling thread.
class ThreadEventLog : public OcaRoot::IEventDelegate
{
public:
    void OnEvent(OcaEventData const &eventData) override
    {
        AgentEventLog single;
        single.OnEvent(eventData);
        std::lock_guard<std::mutex> lock(m_mutex);
        auto &mine = m_events[std::this_thread::get_id()];
        for (auto &text : single.take()) {
            mine.push_back(text);
        }
    }
    std::vector<std::string> takeMine()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> mine;
        mine.swap(m_events[std::this_thread::get_id()]);
        return mine;
    }

private:
    std::mutex m_mutex;
    std::map<std::thread::id, std::vector<std::string>> m_events;
};

// The events of one DeleteCitizen or DeleteGroup: the UnEnrollments of the removed index, then
// the list change (and CitizenDeleted), then Enrollments exactly when a membership went.
bool DeletionInOrder(std::vector<std::string> const &events, bool citizen, unsigned short index)
{
    std::size_t position = 0;
    int unenrolled = 0;
    int lastGroup = -1;
    while (position < events.size() && events[position].rfind("Status ", 0) == 0) {
        unsigned int group = 0;
        unsigned int member = 0;
        int type = 0;
        std::sscanf(events[position].c_str(), "Status %u %u %d", &group, &member, &type);
        if (type != 7 || (citizen ? member : group) != index ||
            (citizen && static_cast<int>(group) <= lastGroup)) {
            return false;
        }
        lastGroup = static_cast<int>(group);
        ++unenrolled;
        ++position;
    }
    std::vector<std::string> rest(events.begin() + static_cast<std::ptrdiff_t>(position),
                                  events.end());
    std::vector<std::string> expected;
    if (citizen) {
        expected = { "Changed 3.3 6", "Status 0 " + std::to_string(index) + " 2" };
    } else {
        expected = { "Changed 3.2 6" };
    }
    if (unenrolled > 0) {
        expected.push_back("Changed 3.4 1");
    }
    return rest == expected;
}
} // namespace

class TestOcaAgentRaces : public QObject
{
    Q_OBJECT

private slots:
    void observedPropertyChangesWhileNotified()
    {
        AgentTestDevice device;
        NumericTestWorker target(4200);
        OcaBlock::GetRootBlock()->AddObject(target);
        {
            TestObserver observer(5000, target.property(OCABASEDATATYPE_INT32));
            OcaBlock::GetRootBlock()->AddObject(observer);
            AgentEventLog log;
            observer.AddEventSubscription(OcaEventID(3, 1), log);
            std::atomic<bool> accepted { true };
            RunBounded({
                [&] {
                    for (int i = 0; i < 200; ++i) {
                        auto const type =
                            i % 2 == 0 ? OCABASEDATATYPE_INT16 : OCABASEDATATYPE_INT32;
                        if (observer.SetObservedProperty(target.property(type)) != OCASTATUS_OK) {
                            accepted = false;
                        }
                    }
                },
                [&] {
                    for (int i = 0; i < 400; ++i) {
                        target.set<std::int32_t>(i);
                        target.set<std::int16_t>(static_cast<std::int16_t>(i));
                    }
                },
                [&] {
                    for (int i = 0; i < 200; ++i) {
                        observer.SetThreshold(i % 50);
                    }
                },
            });
            QVERIFY(accepted.load());
            QVERIFY(!log.peek().empty());
            OcaBlock::GetRootBlock()->RemoveObject(5000);
        }
        OcaBlock::GetRootBlock()->RemoveObject(4200);
    }

    void grouperDeletionsRaceAdditions()
    {
        AgentTestDevice device;
        TestGrouper grouper(5200, 0, 0);
        ThreadEventLog log;
        grouper.AddEventSubscription(OcaEventID(3, 1), log);
        grouper.AddEventSubscription(OcaEventID(1, 1), log);
        unsigned short index = 0;
        unsigned int proxy = 0;
        for (int i = 0; i < 20; ++i) {
            grouper.AddGroup(OcaString("g"), index, proxy);
        }
        for (int i = 0; i < 60; ++i) {
            grouper.AddCitizen(OcaGrouperCitizen(), index);
        }
        std::atomic<bool> inOrder { true };
        RunBounded({
            [&] {
                for (unsigned short citizen = 1; citizen <= 60; citizen += 2) {
                    log.takeMine();
                    grouper.DeleteCitizen(citizen);
                    if (!DeletionInOrder(log.takeMine(), true, citizen)) {
                        inOrder = false;
                    }
                }
                for (unsigned short group = 1; group <= 20; group += 2) {
                    log.takeMine();
                    grouper.DeleteGroup(group);
                    if (!DeletionInOrder(log.takeMine(), false, group)) {
                        inOrder = false;
                    }
                }
            },
            [&] {
                for (int i = 0; i < 200; ++i) {
                    unsigned short added = 0;
                    grouper.AddCitizen(OcaGrouperCitizen(), added);
                    grouper.SetEnrollment(
                        OcaGrouperEnrollment(static_cast<unsigned short>(1 + i % 20),
                                             static_cast<unsigned short>(1 + i % 60)),
                        true);
                }
            },
        });
        QVERIFY(inOrder.load());
    }
};

QTEST_GUILESS_MAIN(TestOcaAgentRaces)
#include "tst_ocaagentraces.moc"

#include "HostInterfaceFixture.h"
#include "HostInterfaceSockets.h"
#include "OcfHostInterfaceEventHelper.h"
#include "OcfPlatformEvents.h"
#include "OcfSelectableSet.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
class FdSelectable : public IOcfSelectable
{
public:
    explicit FdSelectable(int fd = -1, bool pending = false)
        : m_fd(fd)
        , m_pending(pending)
    { }
    std::int32_t GetDescriptor() const override { return m_fd; }
    bool ReceiveDataPending() const override { return m_pending; }

private:
    int m_fd;
    bool m_pending;
};

// A pipe whose ends close with it.
struct Pipe
{
    Pipe() { QVERIFY(pipe2(fds, O_CLOEXEC) == 0); }
    ~Pipe()
    {
        close(fds[0]);
        close(fds[1]);
    }
    void write() const { QCOMPARE(::write(fds[1], "x", 1), ssize_t(1)); }
    int fds[2] = { -1, -1 };
};

class RecordingHandler : public OcfHostInterfaceEventHelper::IEventHandler
{
public:
    void HandleEvent(std::int32_t eventId, const std::uint8_t *data) override
    {
        ids.push_back(eventId);
        firstBytes.push_back(data[0]);
    }
    std::vector<std::int32_t> ids;
    std::vector<std::uint8_t> firstBytes;
};

// Drops every queued event.
void drainEvents()
{
    std::int32_t id = 0;
    const std::uint8_t *data = nullptr;
    while (SelectGetEvent(id, data)) {
        SelectRemoveFirstEvent();
    }
}
} // namespace

class TestHostSelect : public QObject
{
    Q_OBJECT

private slots:
    void setMembershipAndCapacity()
    {
        std::vector<FdSelectable> items(OcfSelectableSet::MaxCount + 1);
        OcfSelectableSet set;
        QVERIFY(set.Add(items[0]));
        QVERIFY(set.Add(items[0]));
        QCOMPARE(set.GetCount(), std::uint16_t(1));
        for (std::size_t i = 1; i < OcfSelectableSet::MaxCount; ++i) {
            QVERIFY(set.Add(items[i]));
        }
        QVERIFY(!set.Add(items[OcfSelectableSet::MaxCount]));
        QVERIFY(set.Remove(items[1]));
        QVERIFY(!set.Remove(items[1]));
        QCOMPARE(set.GetSelectable(1), &items[2]);
        // Entries after a removed one keep being found, and removable, at their new place.
        QVERIFY(set.Contains(items[2]) && set.Contains(items[OcfSelectableSet::MaxCount - 1]));
        QVERIFY(set.Remove(items[2]));
        QCOMPARE(set.GetSelectable(1), &items[3]);
        QVERIFY(set.Add(items[1]));
        QCOMPARE(set.GetSelectable(set.GetCount() - 1), &items[1]);
        QVERIFY(set.GetSelectable(OcfSelectableSet::MaxCount) == nullptr);
        OcfSelectableSet copy;
        copy = set;
        QCOMPARE(copy.GetCount(), set.GetCount());
        QVERIFY(copy.Contains(items[5]));
        set.Clear();
        QVERIFY(!set.Contains(items[5]));
    }

    void keepsReadyEntries()
    {
        HostInterfaceFixture fixture;
        Pipe readable;
        Pipe idle;
        Pipe buffered;
        readable.write();
        FdSelectable readyRead(readable.fds[0]);
        FdSelectable idleRead(idle.fds[0]);
        FdSelectable pendingRead(buffered.fds[0], true); // not ready, data buffered above
        FdSelectable ready(idle.fds[1]);
        OcfSelectableSet reads;
        reads.Add(idleRead);
        reads.Add(readyRead);
        reads.Add(pendingRead);
        OcfSelectableSet writes;
        writes.Add(ready);
        OcfSelectableSet excepts;
        excepts.Add(idleRead);
        QCOMPARE(OcfSelectableSet::Select(&reads, &writes, &excepts, 1000), 2);
        QCOMPARE(reads.GetCount(), std::uint16_t(2));
        QCOMPARE(reads.GetSelectable(0), &readyRead);
        QCOMPARE(reads.GetSelectable(1), &pendingRead);
        QCOMPARE(writes.GetCount(), std::uint16_t(1));
        QCOMPARE(excepts.GetCount(), std::uint16_t(0));
    }

    void pendingDataNeedsAReadyDescriptor()
    {
        HostInterfaceFixture fixture;
        Pipe idle;
        FdSelectable pending(idle.fds[0], true);
        OcfSelectableSet reads;
        reads.Add(pending);
        QCOMPARE(OcfSelectableSet::Select(&reads, nullptr, nullptr, 20), 0);
        QCOMPARE(reads.GetCount(), std::uint16_t(0));
    }

    // A descriptor that was selected, closed and whose number a new pipe took: the new pipe
    // is selected, at once after a close through the host interface, within a tenth of a
    // second after any other close.
    void descriptorNumberTakenAgain_data()
    {
        QTest::addColumn<bool>("hostClose");
        QTest::newRow("closed by the host interface") << true;
        QTest::newRow("closed directly") << false;
    }

    void descriptorNumberTakenAgain()
    {
        QFETCH(bool, hostClose);
        HostInterfaceFixture fixture;
        int first[2] = { -1, -1 };
        QVERIFY(pipe2(first, O_CLOEXEC) == 0);
        FdSelectable old(first[0]);
        {
            OcfSelectableSet reads;
            reads.Add(old);
            QCOMPARE(OcfSelectableSet::Select(&reads, nullptr, nullptr, 0), 0);
        }
        if (hostClose) {
            QCOMPARE(HostInterfaceCloseSocket(first[0]), 0);
        } else {
            close(first[0]);
        }
        close(first[1]);
        Pipe again;
        if (again.fds[0] != first[0]) {
            QSKIP("the system gave the new pipe another number");
        }
        again.write();
        FdSelectable fresh(again.fds[0]);
        int selects = 0;
        bool ready = false;
        while (!ready && selects < 5) {
            OcfSelectableSet reads;
            reads.Add(fresh);
            ready = OcfSelectableSet::Select(&reads, nullptr, nullptr, 150) == 1 &&
                reads.Contains(fresh);
            ++selects;
        }
        QVERIFY(ready);
        QVERIFY(selects <= (hostClose ? 1 : 2));
    }

    // Among many registered descriptors, each is checked again in turn: one closed directly
    // whose number a new pipe took is selected within about a tenth of a second of selects.
    void descriptorNumberTakenAgainAmongMany()
    {
        HostInterfaceFixture fixture;
        std::vector<std::unique_ptr<Pipe>> pipes;
        for (int i = 0; i < 300; ++i) {
            pipes.emplace_back(new Pipe());
        }
        std::vector<FdSelectable> selectables;
        for (const auto &entry : pipes) {
            selectables.emplace_back(entry->fds[0]);
        }
        auto selectAll = [&selectables](int timeoutMs, const FdSelectable &wanted) {
            OcfSelectableSet reads;
            for (FdSelectable &selectable : selectables) {
                reads.Add(selectable);
            }
            return OcfSelectableSet::Select(&reads, nullptr, nullptr, timeoutMs) > 0 &&
                reads.Contains(wanted);
        };
        QVERIFY(!selectAll(0, selectables[150]));
        Pipe &victim = *pipes[150];
        const int number = victim.fds[0];
        close(victim.fds[0]);
        close(victim.fds[1]);
        victim.fds[0] = victim.fds[1] = -1;
        Pipe again;
        if (again.fds[0] != number) {
            QSKIP("the system gave the new pipe another number");
        }
        again.write();
        selectables[150] = FdSelectable(again.fds[0]);
        QElapsedTimer timer;
        timer.start();
        bool ready = false;
        while (!ready && timer.elapsed() < 2000) {
            ready = selectAll(5, selectables[150]);
        }
        QVERIFY(ready);
        QVERIFY2(timer.elapsed() < 400, qPrintable(QString::number(timer.elapsed())));
    }

    void selectsDescriptorAbove1023()
    {
        HostInterfaceFixture fixture;
        rlimit limit {};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &limit) == 0);
        if (limit.rlim_max < 2100) {
            QSKIP("the hard descriptor limit is below 2100");
        }
        const rlimit saved = limit;
        limit.rlim_cur = 2100;
        QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
        Pipe pipeEnds;
        const int high = fcntl(pipeEnds.fds[0], F_DUPFD_CLOEXEC, 2000);
        QVERIFY(high >= 2000);
        pipeEnds.write();
        FdSelectable selectable(high);
        OcfSelectableSet reads;
        reads.Add(selectable);
        QCOMPARE(OcfSelectableSet::Select(&reads, nullptr, nullptr, 1000), 1);
        QCOMPARE(reads.GetCount(), std::uint16_t(1));
        close(high);
        setrlimit(RLIMIT_NOFILE, &saved);
    }

    // The sessions of a 2,000-amplifier rig and a few other sockets in one set: those with
    // data, and only those, are ready after one select.
    void selectsABigRigInOneSet()
    {
        HostInterfaceFixture fixture;
        const int count = 2100;
        rlimit limit {};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &limit) == 0);
        const rlim_t wanted = 2 * count + 200;
        if (limit.rlim_max < wanted) {
            QSKIP("the hard descriptor limit is too low for the rig");
        }
        const rlimit saved = limit;
        limit.rlim_cur = std::max(limit.rlim_cur, wanted);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
        {
            std::vector<std::unique_ptr<Pipe>> pipes;
            std::vector<FdSelectable> selectables;
            selectables.reserve(count);
            OcfSelectableSet reads;
            for (int i = 0; i < count; ++i) {
                pipes.emplace_back(new Pipe);
                selectables.emplace_back(pipes.back()->fds[0]);
            }
            for (int i = 0; i < count; ++i) {
                QVERIFY2(reads.Add(selectables[i]), qPrintable(QString::number(i)));
                if (i % 2 == 1) {
                    pipes[i]->write();
                }
            }
            QCOMPARE(OcfSelectableSet::Select(&reads, nullptr, nullptr, 1000), count / 2);
            QCOMPARE(int(reads.GetCount()), count / 2);
            for (int i = 0; i < count; ++i) {
                QCOMPARE(reads.Contains(selectables[i]), i % 2 == 1);
            }
        }
        setrlimit(RLIMIT_NOFILE, &saved);
    }

    void failedSelectEmptiesSetsAndLogs()
    {
        HostInterfaceFixture fixture;
        int fds[2];
        QVERIFY(pipe(fds) == 0);
        close(fds[0]);
        close(fds[1]);
        FdSelectable closed(fds[0]);
        OcfSelectableSet reads;
        reads.Add(closed);
        SelectAddEvent(7, 0, nullptr);
        QCOMPARE(OcfSelectableSet::Select(&reads, nullptr, nullptr, 100), -1);
        QCOMPARE(reads.GetCount(), std::uint16_t(0));
        QVERIFY(fixture.sink().contains("Select failed, errorcode=9"));
        // The queued event is left for the next select.
        std::int32_t id = 0;
        const std::uint8_t *data = nullptr;
        QVERIFY(SelectGetEvent(id, data));
        QCOMPARE(id, 7);
        drainEvents();
    }

    void waitsForTimeoutThenHandlesQueuedEvents()
    {
        HostInterfaceFixture fixture;
        RecordingHandler handler;
        QVERIFY(OcfHostInterfaceEventHelper::RegisterEventHandler(41, handler));
        RecordingHandler other;
        QVERIFY(!OcfHostInterfaceEventHelper::RegisterEventHandler(41, other));
        const std::uint8_t first[] = { 1 };
        const std::uint8_t second[] = { 2 };
        SelectAddEvent(41, 1, first);
        SelectAddEvent(99, 1, second); // no handler: removed unhandled
        SelectAddEvent(41, 1, second);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(OcfSelectableSet::Select(nullptr, nullptr, nullptr, 60), 0);
        QVERIFY(elapsed.elapsed() >= 55);
        QCOMPARE(handler.ids, (std::vector<std::int32_t> { 41, 41 }));
        QCOMPARE(handler.firstBytes, (std::vector<std::uint8_t> { 1, 2 }));
        QVERIFY(other.ids.empty());
        OcfHostInterfaceEventHelper::UnregisterEventHandler(41, other);
        SelectAddEvent(41, 1, first);
        OcfHostInterfaceEventHelper::HandleEvents(1);
        QCOMPARE(handler.ids.size(), std::size_t(3));
        OcfHostInterfaceEventHelper::UnregisterEventHandler(41, handler);
    }

    void handleEventsTakesOnlyCountEvents()
    {
        const std::uint8_t big[200] = { 9 };
        SelectAddEvent(5, sizeof(big), big); // cut to the entry size
        SelectAddEvent(6, 0, nullptr);
        RecordingHandler handler;
        OcfHostInterfaceEventHelper::RegisterEventHandler(5, handler);
        OcfHostInterfaceEventHelper::HandleEvents(1);
        QCOMPARE(handler.ids, std::vector<std::int32_t> { 5 });
        std::int32_t id = 0;
        const std::uint8_t *data = nullptr;
        QVERIFY(SelectGetEvent(id, data));
        QCOMPARE(id, 6);
        OcfHostInterfaceEventHelper::HandleEvents(3); // more than queued
        QVERIFY(!SelectGetEvent(id, data));
        OcfHostInterfaceEventHelper::UnregisterEventHandler(5, handler);
    }
};

QTEST_GUILESS_MAIN(TestHostSelect)
#include "tst_hostselect.moc"

// The matrix: selection and fan-out through its member proxy, membership, size and the ports
// and signal paths it keeps in its owner block.
#include "BlockTestObjects.h"
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaMatrix.h"
#include "OcaMatrixMemberProxy.h"
#include "OcaTestMatrix.h"
#include "RecordingEventDelegate.h"

#include <QtTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr unsigned short ALL = OcaMatrix::ALL;
constexpr unsigned short SESSION = 6;

std::vector<unsigned int> g_setOrder;

// A gain that records the order in which its value is set.
class OrderGain : public TestGain
{
public:
    OrderGain(unsigned int number, float minimum = -140.0f, float maximum = 140.0f)
        : TestGain(number, GainPorts(number, 2, 1), minimum, maximum)
    { }
    OcaStatus SetGainValue(float) override
    {
        g_setOrder.push_back(GetObjectNumber());
        return OCASTATUS_OK;
    }
};

OcaList2D<unsigned int> Grid(unsigned short columns, unsigned short rows,
                             std::vector<unsigned int> const &cells)
{
    return OcaList2D<unsigned int>(columns, rows, cells.data());
}

OcaClassIdentification GainIdentification()
{
    return OcaClassIdentification(OcaClassIDOf<OcaGain::CLASS_ID>(), 1);
}

// An owner block in the root block with a matrix (1 to 4 columns and rows, one output port per
// column, two input ports per row), four gains and a member proxy.
struct MatrixRig
{
    MatrixRig()
    {
        OcaBlock &root = *OcaBlock::GetRootBlock();
        ok = root.AddObject(owner);
        for (auto *gain : { &g1, &g2, &g3, &g4 }) {
            ok = ok && owner.AddObject(*gain);
        }
        ok = ok && owner.AddObject(proxy) && owner.AddObject(matrix) &&
             matrix.SetSize(2, 2) == OCASTATUS_OK && matrix.SetProxy(7100) == OCASTATUS_OK;
        g_setOrder.clear();
    }
    // Selects and sends SetGain to the proxy as session 6.
    OcaStatus SelectAndSet(unsigned short x, unsigned short y, float gain)
    {
        OcaStatus const status = runner.run(matrix, SESSION, OcaMethodID(3, 2), x, y);
        return status != OCASTATUS_OK ? status
                                      : runner.run(proxy, SESSION, OcaMethodID(4, 2), gain);
    }
    int pathCount() const
    {
        OcaBlock::SignalPaths paths;
        owner.GetSignalPaths(paths);
        return static_cast<int>(paths.GetEntries().size());
    }

    OcaBlock owner { 6000, true, OcaString("owner"), OcaList<OcaPort>(), 1 };
    OcaMatrix matrix { 6100, OcaString("matrix"), 1, 4, 1, 4, 1, 2 };
    OrderGain g1 { 7001 };
    OrderGain g2 { 7002 };
    OrderGain g3 { 7003 };
    OrderGain g4 { 7004 };
    OcaMatrixMemberProxy proxy { 7100, OcaString("proxy"), GainIdentification() };
    OcaCommandRunner runner;
    bool ok = false;
};
} // namespace

class TestOcaMatrix : public QObject
{
    Q_OBJECT

private slots:
    void fanOutOrder_data();
    void fanOutOrder();
    void selectionAndLocks();
    void writeWithoutLockIsLocked_data();
    void writeWithoutLockIsLocked();
    void proxyAnswersRootMethods();
    void proxyAnswersWorkerReads();
    void memberFailureStops();
    void rowGetterAnswersLastCell();
    void setMembersRefusals();
    void classRule();
    void setMember();
    void setMemberWithoutOwner();
    void setSize();
    void portsAndPaths();
    void unlinkedProxy();
    void testDeviceRolesDistinct();
};

void TestOcaMatrix::fanOutOrder_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<std::vector<unsigned int>>("order");
    QTest::newRow("whole grid") << int(ALL) << int(ALL)
                                << std::vector<unsigned int> { 7001, 7002, 7003, 7004 };
    QTest::newRow("row 1") << int(ALL) << 1 << std::vector<unsigned int> { 7003, 7004 };
    QTest::newRow("column 1") << 1 << int(ALL) << std::vector<unsigned int> { 7002, 7004 };
    QTest::newRow("one cell") << 0 << 1 << std::vector<unsigned int> { 7003 };
}

void TestOcaMatrix::fanOutOrder()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(std::vector<unsigned int>, order);
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7001, 7002, 7003, 7004 }))), 0);
    QCOMPARE(int(rig.SelectAndSet(x, y, -6.0f)), 0);
    QCOMPARE(g_setOrder, order);
    // The lock SetCurrentXY took is gone again.
    QVERIFY(!rig.matrix.HasLock());
}

void TestOcaMatrix::selectionAndLocks()
{
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7001, 0, 0, 0 }))), 0);
    OcaCommandRunner &runner = rig.runner;
    QCOMPARE(int(runner.run(rig.matrix, SESSION, OcaMethodID(3, 2), (unsigned short)2,
                            (unsigned short)0)),
             7);
    QCOMPARE(int(runner.run(rig.matrix, SESSION, OcaMethodID(3, 2), (unsigned short)0,
                            (unsigned short)2)),
             7);
    // Nobody holds the matrix: a write is locked out.
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -6.0f)), 3);
    // A self-taken lock serves one call.
    QCOMPARE(int(rig.SelectAndSet(0, 0, -6.0f)), 0);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -6.0f)), 3);
    QCOMPARE(g_setOrder, (std::vector<unsigned int> { 7001 }));
    // The session's own lock stays; the selection still serves one call.
    QCOMPARE(int(rig.matrix.Lock(SESSION)), 0);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -6.0f)), 9);
    QCOMPARE(int(rig.SelectAndSet(0, 0, -6.0f)), 0);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -6.0f)), 9);
    QVERIFY(rig.matrix.HasLock());
    // Another session is locked out of selecting and calling.
    QCOMPARE(int(runner.run(rig.matrix, 7, OcaMethodID(3, 2), (unsigned short)0,
                            (unsigned short)0)),
             3);
    QCOMPARE(int(rig.matrix.Unlock(SESSION)), 0);
    // Empty cells only: nothing runs, the self-taken lock goes.
    g_setOrder.clear();
    QCOMPARE(int(rig.SelectAndSet(1, 1, -6.0f)), 0);
    QVERIFY(g_setOrder.empty());
    QVERIFY(!rig.matrix.HasLock());
    // A resize can invalidate an armed selection: 9 and it stays armed.
    QCOMPARE(int(runner.run(rig.matrix, SESSION, OcaMethodID(3, 2), (unsigned short)1,
                            (unsigned short)1)),
             0);
    QCOMPARE(int(rig.matrix.SetSize(1, 1)), 0);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -6.0f)), 9);
    QVERIFY(rig.matrix.HasLock());
}

void TestOcaMatrix::writeWithoutLockIsLocked_data()
{
    QTest::addColumn<bool>("oneShotUsed");
    QTest::newRow("nobody holds the matrix") << false;
    QTest::newRow("one-shot lock used") << true;
}

// A proxy write needs the caller's lock on the matrix: without it (none taken, or the one
// SetCurrentXY took already spent) the write is locked out, changes no member and leaves the
// matrix free; a read is still answered by the current selection.
void TestOcaMatrix::writeWithoutLockIsLocked()
{
    QFETCH(bool, oneShotUsed);
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7001, 7002, 7003, 7004 }))), 0);
    OcaCommandRunner &runner = rig.runner;
    if (oneShotUsed) {
        QCOMPARE(int(rig.SelectAndSet(1, 1, -6.0f)), 0);
        QCOMPARE(g_setOrder, (std::vector<unsigned int> { 7004 }));
        g_setOrder.clear();
    }
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -1.0f)), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 2), false)), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 9), OcaString("x"))), 3);
    QVERIFY(g_setOrder.empty());
    QVERIFY(!rig.matrix.HasLock());
    OcaString label;
    QCOMPARE(int(rig.g4.GetLabel(label)), 0);
    QCOMPARE(label.GetText(), std::string());
    float gain = 0;
    float minimum = 0;
    float maximum = 0;
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 1))), 0);
    QVERIFY(runner.outputs(gain, minimum, maximum));
}

// A generic controller reads the proxy's class, role and lockability without a selection,
// from any session; its lock is its own and keeps other sessions out of the fan-out too.
void TestOcaMatrix::proxyAnswersRootMethods()
{
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7001, 7002, 7003, 7004 }))), 0);
    OcaCommandRunner &runner = rig.runner;
    for (unsigned short session : { SESSION, (unsigned short)7 }) {
        OcaClassIdentification identification;
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(1, 1))), 0);
        QVERIFY(runner.outputs(identification));
        QVERIFY(identification.GetClassID() == OcaClassIDOf<OcaGain::CLASS_ID>());
        bool lockable = false;
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(1, 2))), 0);
        QVERIFY(runner.outputs(lockable));
        QVERIFY(lockable);
        OcaString role;
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(1, 5))), 0);
        QVERIFY(runner.outputs(role));
        QCOMPARE(role.GetText(), std::string("proxy"));
    }
    // Nothing reached the members, and a write still needs a selection.
    QVERIFY(g_setOrder.empty());
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 2), false)), 3);

    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(1, 3))), 0);
    QCOMPARE(int(runner.run(rig.proxy, 7, OcaMethodID(1, 5))), 3);
    QCOMPARE(int(runner.run(rig.matrix, 7, OcaMethodID(3, 2), ALL, ALL)), 0);
    QCOMPARE(int(runner.run(rig.proxy, 7, OcaMethodID(4, 2), -6.0f)), 3);
    QVERIFY(g_setOrder.empty());
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(1, 5))), 0);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(1, 4))), 0);
    QCOMPARE(int(runner.run(rig.proxy, 7, OcaMethodID(4, 2), -6.0f)), 0);
    QCOMPARE(g_setOrder, (std::vector<unsigned int> { 7001, 7002, 7003, 7004 }));
}

// The worker's reads are the proxy's own too, whoever holds the matrix: they consume no
// selection and reach no member. A read of the members' class without a selection of the
// caller's is answered by the current X and Y's last member. Writes still run on the
// selection only, under the matrix's lock, and the proxy's own lock keeps other sessions out
// of everything.
void TestOcaMatrix::proxyAnswersWorkerReads()
{
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7001, 7002, 7003, 7004 }))), 0);
    QCOMPARE(int(rig.g1.SetLabel(OcaString("member"))), 0);
    OcaCommandRunner &runner = rig.runner;
    // Session 7 holds the matrix, with the whole grid selected.
    QCOMPARE(int(runner.run(rig.matrix, 7, OcaMethodID(3, 2), ALL, ALL)), 0);
    QCOMPARE(int(runner.run(rig.g1, SESSION, OcaMethodID(2, 13))), 11);
    for (unsigned short session : { SESSION, (unsigned short)7 }) {
        bool enabled = false;
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(2, 1))), 0);
        QVERIFY(runner.outputs(enabled));
        QVERIFY(enabled);
        OcaList<OcaPort> ports;
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(2, 5))), 0);
        QVERIFY(runner.outputs(ports));
        QCOMPARE(int(ports.GetCount()), 0);
        // The members' first input is no port of the proxy.
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(2, 6),
                                OcaPortID(OCAPORTMODE_INPUT, 1))),
                 7);
        OcaString label("unread");
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(2, 8))), 0);
        QVERIFY(runner.outputs(label));
        QCOMPARE(label.GetText(), std::string());
        unsigned int owner = 0;
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(2, 10))), 0);
        QVERIFY(runner.outputs(owner));
        QCOMPARE(owner, 6000u);
        float latency = -1.0f;
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(2, 11))), 0);
        QVERIFY(runner.outputs(latency));
        QCOMPARE(latency, 0.0f);
        // A read the worker lacks is answered as a member answers it, not as a lock.
        QCOMPARE(int(runner.run(rig.proxy, session, OcaMethodID(2, 13))), 11);
    }
    // The members' own reads: whole grid selected, the last cell answers.
    QCOMPARE(int(rig.g3.SetGain(-3.0f)), 0);
    QCOMPARE(int(rig.g4.SetGain(-9.0f)), 0);
    g_setOrder.clear();
    float gain = 0;
    float minimum = 0;
    float maximum = 0;
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 1))), 0);
    QVERIFY(runner.outputs(gain, minimum, maximum));
    QCOMPARE(gain, -9.0f);
    // Writes from a session without the matrix's lock are refused and change nothing.
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -1.0f)), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 2), false)), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 9), OcaString("x"))), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 12), 1.0f)), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 3), OcaString("in"),
                            OCAPORTMODE_INPUT)),
             3);
    QVERIFY(g_setOrder.empty());
    OcaString label;
    QCOMPARE(int(rig.g1.GetLabel(label)), 0);
    QCOMPARE(label.GetText(), std::string("member"));
    // The reads left session 7's selection armed: its label write reaches every member, and
    // the proxy keeps its own.
    QCOMPARE(int(runner.run(rig.proxy, 7, OcaMethodID(2, 9), OcaString("cell"))), 0);
    for (auto *gain : { &rig.g1, &rig.g2, &rig.g3, &rig.g4 }) {
        QCOMPARE(int(gain->GetLabel(label)), 0);
        QCOMPARE(label.GetText(), std::string("cell"));
    }
    QCOMPARE(int(rig.proxy.GetLabel(label)), 0);
    QCOMPARE(label.GetText(), std::string());
    QVERIFY(!rig.matrix.HasLock());
    // Nobody holds the matrix now; the selection of one cell stays current for reads.
    QCOMPARE(int(runner.run(rig.matrix, 7, OcaMethodID(3, 2), (unsigned short)0,
                            (unsigned short)1)),
             0);
    QCOMPARE(int(runner.run(rig.proxy, 7, OcaMethodID(4, 2), -4.0f)), 0);
    QCOMPARE(g_setOrder, (std::vector<unsigned int> { 7003 }));
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 1))), 0);
    QVERIFY(runner.outputs(gain, minimum, maximum));
    QCOMPARE(gain, -4.0f);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(4, 2), -1.0f)), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 9), OcaString("x"))), 3);
    QCOMPARE(g_setOrder, (std::vector<unsigned int> { 7003 }));
    // The proxy's own lock keeps other sessions from its reads.
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(1, 3))), 0);
    QCOMPARE(int(runner.run(rig.proxy, 7, OcaMethodID(2, 8))), 3);
    QCOMPARE(int(runner.run(rig.proxy, SESSION, OcaMethodID(2, 8))), 0);
}

void TestOcaMatrix::memberFailureStops()
{
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    OrderGain narrow(7005, -1.0f, 1.0f);
    QVERIFY(rig.owner.AddObject(narrow));
    QCOMPARE(int(rig.matrix.SetSize(3, 1)), 0);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(3, 1, { 7001, 7005, 7002 }))), 0);
    // The member's status, though the self-taken lock was released.
    QCOMPARE(int(rig.SelectAndSet(ALL, 0, -6.0f)), 7);
    QCOMPARE(g_setOrder, (std::vector<unsigned int> { 7001 }));
    QVERIFY(fixture.sink().contains("Executing method on object 7005 failed (rc = 7)"));
    QVERIFY(!rig.matrix.HasLock());
}

void TestOcaMatrix::rowGetterAnswersLastCell()
{
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetSize(3, 1)), 0);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(3, 1, { 7001, 7002, 0 }))), 0);
    rig.g1.SetGain(-3.0f);
    rig.g2.SetGain(-9.0f);
    QCOMPARE(int(rig.runner.run(rig.matrix, SESSION, OcaMethodID(3, 2), ALL,
                                (unsigned short)0)),
             0);
    QCOMPARE(int(rig.runner.run(rig.proxy, SESSION, OcaMethodID(4, 1))), 0);
    float gain = 0;
    float minimum = 0;
    float maximum = 0;
    QVERIFY(rig.runner.outputs(gain, minimum, maximum));
    QCOMPARE(gain, -9.0f);
}

void TestOcaMatrix::setMembersRefusals()
{
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    OcaMatrix other(6200, OcaString("other"), 1, 2, 1, 2, 0, 0);
    QVERIFY(rig.owner.AddObject(other));
    OcaList2D<unsigned int> const before = Grid(2, 2, { 7001, 7002, 0, 0 });
    QCOMPARE(int(rig.matrix.SetMembers(before)), 0);
    int const paths = rig.pathCount();
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7003, 7004, 7003, 0 }))), 9);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(1, 2, { 7003, 7004 }))), 7);
    OcaList2D<unsigned int> after;
    rig.matrix.GetMembers(after);
    QVERIFY(after == before);
    QCOMPARE(rig.pathCount(), paths);
    // The restored registry: old members stay taken, the refused ones are free.
    QCOMPARE(int(other.SetMember(0, 0, 7001)), 9);
    QCOMPARE(int(other.SetMember(0, 0, 7003)), 0);
    // An object of another matrix, and the proxy, are refused.
    QCOMPARE(int(rig.matrix.SetMember(1, 1, 7003)), 9);
    QCOMPARE(int(rig.matrix.SetMember(1, 1, 7100)), 9);
    // A fixed matrix is closed to changes.
    OcaMatrix fixed(6300, OcaString("fixed"), Grid(1, 1, { 7004 }), 0, 0, 0);
    QCOMPARE(int(fixed.SetMember(0, 0, 0)), 8);
    QCOMPARE(int(fixed.SetSize(1, 1)), 8);
    QCOMPARE(int(fixed.SetPortsPerRow(1)), 8);
    QCOMPARE(int(other.SetMember(0, 0, 7004)), 9);
}

void TestOcaMatrix::classRule()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    OcaMatrix matrix(6100, OcaString("m"), 3, 3, 1, 1, 0, 0);
    QVERIFY(root.AddObject(matrix));
    // No existing worker yet: any free number, even one without an object, which then
    // cannot be taken out again.
    QCOMPARE(int(matrix.SetMember(1, 0, 9999)), 0);
    QCOMPARE(int(matrix.SetMember(1, 0, 0)), 9);
    TestGain gain(7001);
    OcaWorker plain(7002, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(root.AddObject(gain));
    QVERIFY(root.AddObject(plain));
    QCOMPARE(int(matrix.SetMember(0, 0, 7001)), 0);
    QCOMPARE(int(matrix.SetMember(2, 0, 8888)), 9);
    QCOMPARE(int(matrix.SetMember(2, 0, 7002)), 9);
    // Replacing the only worker: the reference goes with it.
    QCOMPARE(int(matrix.SetMember(0, 0, 7002)), 0);
}

void TestOcaMatrix::setMember()
{
    OcaDeviceFixture fixture;
    RecordingEventDelegate events;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMember(1, 0, 7002)), 0);
    // One output per column, two inputs per row: the member at (1, 0) is wired to column 1 and
    // row 0.
    OcaBlock::SignalPaths paths;
    rig.owner.GetSignalPaths(paths);
    QCOMPARE(int(paths.GetEntries().size()), 3);
    OcaList<OcaPort> ports;
    rig.matrix.GetPorts(ports);
    // Built at 1 x 1 (column 0, row 0 twice), then grown to 2 x 2 (column 1, row 1 twice).
    QCOMPARE(int(ports.GetCount()), 6);
    auto const &entries = paths.GetEntries();
    auto entry = entries.begin();
    QCOMPARE(entry->second.GetSourcePort().GetOwner(), 7002u);
    QVERIFY(entry->second.GetSourcePort().GetID() == OcaPortID(OCAPORTMODE_OUTPUT, 1));
    QCOMPARE(entry->second.GetSinkPort().GetOwner(), 6100u);
    QVERIFY(entry->second.GetSinkPort().GetID() == ports.GetItem(3).GetID());
    for (int i = 0; i < 2; ++i) {
        ++entry;
        QCOMPARE(entry->second.GetSourcePort().GetOwner(), 6100u);
        QVERIFY(entry->second.GetSourcePort().GetID() == ports.GetItem(1 + i).GetID());
        QCOMPARE(entry->second.GetSinkPort().GetOwner(), 7002u);
        QVERIFY(entry->second.GetSinkPort().GetID() ==
                OcaPortID(OCAPORTMODE_INPUT, static_cast<unsigned short>(1 + i)));
    }

    QVERIFY(rig.matrix.AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(rig.matrix.SetMember(1, 0, 7002)), 0);
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(rig.matrix.SetMember(1, 0, 0)), 0);
    QCOMPARE(rig.pathCount(), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 5 }));
    QCOMPARE(int(rig.matrix.SetMember(2, 0, 7002)), 7);
    rig.matrix.RemoveEventSubscription(OcaEventID(1, 1));

    // PortsPerRow 0 takes the input ports and their paths.
    QCOMPARE(int(rig.matrix.SetMember(0, 1, 7003)), 0);
    QCOMPARE(rig.pathCount(), 3);
    QCOMPARE(int(rig.matrix.SetPortsPerRow(0)), 0);
    QCOMPARE(rig.pathCount(), 1);
    rig.matrix.GetPorts(ports);
    QCOMPARE(int(ports.GetCount()), 2);
    QCOMPARE(int(rig.matrix.SetPortsPerRow(1)), 0);
    QCOMPARE(rig.pathCount(), 2);
}

void TestOcaMatrix::setMemberWithoutOwner()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestGain gain(7001, GainPorts(7001));
    QVERIFY(root.AddObject(gain));
    OcaMatrix matrix(6100, OcaString("m"), 1, 1, 1, 1, 1, 1);
    OcaMatrix other(6200, OcaString("o"), 1, 1, 1, 1, 1, 1);
    // Filling works without an owner; the paths come with one.
    QCOMPARE(int(matrix.SetMember(0, 0, 7001)), 0);
    QCOMPARE(int(matrix.SetMember(0, 0, 0)), 9);
    QVERIFY(fixture.sink().contains("Unable to remove signal paths for object 7001"));
    unsigned int member = 0;
    matrix.GetMember(0, 0, member);
    QCOMPARE(member, 7001u);
    QCOMPARE(int(other.SetMember(0, 0, 7001)), 9);
    QVERIFY(root.AddObject(matrix));
    OcaBlock::SignalPaths paths;
    root.GetSignalPaths(paths);
    QCOMPARE(int(paths.GetEntries().size()), 2);
    QCOMPARE(int(matrix.SetMember(0, 0, 0)), 0);
    QCOMPARE(int(other.SetMember(0, 0, 7001)), 0);
}

void TestOcaMatrix::setSize()
{
    OcaDeviceFixture fixture;
    RecordingEventDelegate events;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7001, 7002, 7003, 7004 }))), 0);
    QCOMPARE(rig.pathCount(), 12);
    QVERIFY(rig.matrix.AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(rig.matrix.SetSize(2, 2)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 3, 4 }));
    events.clear();
    QCOMPARE(int(rig.matrix.SetSize(1, 1)), 0);
    std::vector<int> const indexes = events.propertyIndexes();
    QCOMPARE(std::vector<int>(indexes.end() - 3, indexes.end()), (std::vector<int> { 3, 4, 5 }));
    QCOMPARE(rig.pathCount(), 3);
    OcaList2D<unsigned int> grid;
    rig.matrix.GetMembers(grid);
    QVERIFY(grid == Grid(1, 1, { 7001 }));
    OcaList<OcaPort> ports;
    rig.matrix.GetPorts(ports);
    QCOMPARE(int(ports.GetCount()), 3);
    // Dropped members are free again.
    OcaMatrix other(6200, OcaString("o"), 1, 1, 1, 1, 0, 0);
    QCOMPARE(int(other.SetMember(0, 0, 7004)), 0);
    events.clear();
    QCOMPARE(int(rig.matrix.SetSize(3, 2)), 0);
    QCOMPARE(events.count(), events.propertyIndexes().size());
    for (int index : events.propertyIndexes()) {
        QVERIFY(index != 5);
    }
    rig.matrix.GetMembers(grid);
    QVERIFY(grid == Grid(3, 2, { 7001, 0, 0, 0, 0, 0 }));
    QCOMPARE(int(rig.matrix.SetSize(5, 1)), 7);
    QCOMPARE(int(rig.matrix.SetSize(0, 1)), 7);
    rig.matrix.RemoveEventSubscription(OcaEventID(1, 1));

    // Within the ranges but too many cells.
    OcaMatrix huge(6300, OcaString("h"), 1, 300, 1, 300, 0, 0);
    QCOMPARE(int(huge.SetSize(300, 300)), 7);
    unsigned short x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    huge.GetSize(x, y, minX, maxX, minY, maxY);
    QCOMPARE(int(x), 1);
    QCOMPARE(int(maxY), 300);
    QCOMPARE(int(huge.SetSize(256, 256)), 0);

    // Only the matrix changes its ports.
    OcaPortID portID;
    QCOMPARE(int(rig.matrix.AddPort(OcaString("x"), OCAPORTMODE_INPUT, portID)), 8);
    QCOMPARE(int(rig.matrix.DeletePort(ports.GetItem(0).GetID())), 8);
}

void TestOcaMatrix::portsAndPaths()
{
    OcaDeviceFixture fixture;
    MatrixRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(int(rig.matrix.SetMembers(Grid(2, 2, { 7001, 0, 0, 7004 }))), 0);
    QCOMPARE(rig.pathCount(), 6);
    QCOMPARE(int(rig.matrix.SetPortsPerColumn(0)), 0);
    QCOMPARE(rig.pathCount(), 4);
    // More ports than the members have: paths only where both exist.
    QCOMPARE(int(rig.matrix.SetPortsPerRow(3)), 0);
    QCOMPARE(rig.pathCount(), 4);
    unsigned char perRow = 0;
    rig.matrix.GetPortsPerRow(perRow);
    QCOMPARE(int(perRow), 3);
    OcaList<OcaPort> ports;
    rig.matrix.GetPorts(ports);
    QCOMPARE(int(ports.GetCount()), 6);
}

void TestOcaMatrix::unlinkedProxy()
{
    OcaDeviceFixture fixture;
    OcaMatrixMemberProxy proxy(7100, OcaString("p"), GainIdentification());
    OcaCommandRunner runner;
    for (OcaMethodID const &method : { OcaMethodID(1, 1), OcaMethodID(2, 1), OcaMethodID(4, 1) }) {
        QCOMPARE(int(runner.run(proxy, SESSION, method)), 9);
    }
    QVERIFY(fixture.sink().contains("Execute called when no matrix associated on proxy object 7100"));
    // A fixed matrix records its proxy number without linking it.
    OcaBlock &root = *OcaBlock::GetRootBlock();
    QVERIFY(root.AddObject(proxy));
    OcaMatrix fixed(6300, OcaString("fixed"), Grid(1, 1, { 0 }), 7100, 0, 0);
    unsigned int number = 0;
    fixed.GetProxy(number);
    QCOMPARE(number, 7100u);
    QCOMPARE(int(runner.run(proxy, SESSION, OcaMethodID(4, 1))), 9);
    // A linked proxy presents its members' class, and is detached when the matrix goes.
    auto matrix = std::make_unique<OcaMatrix>(6100, OcaString("m"), 1, 1, 1, 1, 0, 0);
    OcaMatrixMemberProxy second(7101, OcaString("p2"), GainIdentification());
    QVERIFY(root.AddObject(second));
    QCOMPARE(int(matrix->SetProxy(7101)), 0);
    // Linked but with no member to answer and nobody holding the matrix: locked out.
    QCOMPARE(int(runner.run(second, SESSION, OcaMethodID(4, 1))), 3);
    matrix.reset();
    QCOMPARE(int(runner.run(second, SESSION, OcaMethodID(4, 1))), 9);
    OcaClassIdentification identification;
    second.GetClassIdentification(identification);
    QVERIFY(identification.GetClassID() == OcaClassIDOf<OcaGain::CLASS_ID>());
}

// The test device's matrix block: every member has a role of its own, the gains by cell.
void TestOcaMatrix::testDeviceRolesDistinct()
{
    OcaDeviceFixture fixture;
    OcaTestMatrix layout;
    QVERIFY(layout.Build());
    auto *block = dynamic_cast<OcaBlock *>(OcaBlock::GetRootBlock()->GetObject(OcaTestMatrix::BlockONo));
    QVERIFY(block != nullptr);
    std::set<std::string> roles;
    std::vector<std::string> gains;
    for (std::uint32_t number = OcaTestMatrix::FirstGainONo; number <= OcaTestMatrix::MatrixONo;
         ++number) {
        OcaRoot *member = block->GetObject(number);
        QVERIFY(member != nullptr);
        OcaString role;
        QCOMPARE(member->GetRole(role), OCASTATUS_OK);
        QVERIFY2(roles.insert(role.GetText()).second, role.GetText().c_str());
        if (number < OcaTestMatrix::ProxyONo) {
            gains.push_back(role.GetText());
        }
    }
    QCOMPARE(gains, (std::vector<std::string> { "Gain 1,1", "Gain 1,2", "Gain 2,1", "Gain 2,2" }));
}

QTEST_GUILESS_MAIN(TestOcaMatrix)
#include "tst_ocamatrix.moc"

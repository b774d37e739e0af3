// Matrix commands and factory-made blocks on one thread while another reads and changes the
// blocks they live in. Bounded by iteration counts and a deadline.
#include "BlockTestObjects.h"
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaMatrix.h"
#include "OcaMatrixMemberProxy.h"
#include "TsanQtSuppressions.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace {
constexpr int ROUNDS = 200;

// Runs both bodies at once; a pair that does not finish in time ends the program.
void Concurrently(std::function<void()> first, std::function<void()> second)
{
    auto a = std::async(std::launch::async, std::move(first));
    auto b = std::async(std::launch::async, std::move(second));
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    if (a.wait_until(deadline) != std::future_status::ready ||
        b.wait_until(deadline) != std::future_status::ready) {
        std::fprintf(stderr, "deadlock: a thread did not finish\n");
        std::_Exit(1);
    }
}
} // namespace

class TestOcaBlockStress : public QObject
{
    Q_OBJECT

private slots:
    void matrixAgainstOwnerBlock();
    void factoryBlocksAgainstRootReaders();
};

void TestOcaBlockStress::matrixAgainstOwnerBlock()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::Operational);
    OcaBlock &root = *OcaBlock::GetRootBlock();
    OcaBlock owner(6000, true, OcaString("owner"), OcaList<OcaPort>(), 1);
    OcaMatrix matrix(6100, OcaString("matrix"), 1, 2, 1, 2, 1, 1);
    OcaMatrixMemberProxy proxy(6101, OcaString("proxy"),
                               OcaClassIdentification(OcaClassIDOf<OcaGain::CLASS_ID>(), 1));
    TestGain first(7001, GainPorts(7001));
    TestGain second(7002, GainPorts(7002));
    QVERIFY(root.AddObject(owner));
    for (OcaRoot *object : std::initializer_list<OcaRoot *> { &matrix, &proxy, &first, &second }) {
        QVERIFY(owner.AddObject(*object));
    }
    QCOMPARE(int(matrix.SetProxy(6101)), 0);
    std::atomic<int> failures { 0 };
    Concurrently(
        [&] {
            OcaCommandRunner runner;
            for (int i = 0; i < ROUNDS; ++i) {
                matrix.SetSize(2, 1);
                matrix.SetMember(0, 0, 7001);
                matrix.SetMember(1, 0, 7002);
                if (runner.run(matrix, 6, OcaMethodID(3, 2), OcaMatrix::ALL, OcaMatrix::ALL) !=
                        OCASTATUS_OK ||
                    runner.run(proxy, 6, OcaMethodID(4, 2), -6.0f) != OCASTATUS_OK) {
                    ++failures;
                }
                matrix.SetPortsPerRow(i % 2);
                matrix.SetMember(0, 0, 0);
                matrix.SetSize(1, 1);
            }
        },
        [&] {
            for (int i = 0; i < ROUNDS; ++i) {
                TestGain extra(7100, GainPorts(7100));
                owner.AddObject(extra);
                OcaList<OcaObjectIdentification> members;
                owner.GetMembers(members);
                OcaBlock::SignalPaths paths;
                owner.GetSignalPaths(paths);
            }
        });
    QCOMPARE(failures.load(), 0);
}

void TestOcaBlockStress::factoryBlocksAgainstRootReaders()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::Operational);
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestBlockFactory factory(5000);
    QVERIFY(root.AddObject(factory));
    OcaProtoPortID in;
    QCOMPARE(int(factory.DefineProtoPort(OcaString("in"), OCAPORTMODE_INPUT, in)), 0);
    unsigned int nested = 0;
    TestBlockFactory inner(5001);
    QVERIFY(root.AddObject(inner));
    QCOMPARE(int(factory.DefineProtoMemberUsingFactory(5001, nested)), 0);
    std::atomic<int> failures { 0 };
    Concurrently(
        [&] {
            for (int i = 0; i < ROUNDS; ++i) {
                unsigned int number = 0;
                if (root.ConstructMemberUsingFactory(5000, number) != OCASTATUS_OK ||
                    root.DeleteMember(number) != OCASTATUS_OK) {
                    ++failures;
                }
            }
        },
        [&] {
            for (int i = 0; i < ROUNDS; ++i) {
                OcaList<OcaObjectIdentification> members;
                root.GetMembers(members);
                OcaList<OcaBlockMember> all;
                root.GetMembersRecursive(all);
            }
        });
    QCOMPARE(failures.load(), 0);
}

QTEST_GUILESS_MAIN(TestOcaBlockStress)
#include "tst_ocablockstress.moc"

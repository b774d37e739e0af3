// The worker base, the actuator bases and the root block with its signal paths.
#include "OcaActuator.h"
#include "OcaAgent.h"
#include "OcaBasicActuator.h"
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaTestObjects.h"
#include "RecordingEventDelegate.h"

#include <QtTest>

#include <map>
#include <memory>
#include <random>

namespace {
class TestAgent : public OcaAgent
{
public:
    explicit TestAgent(unsigned int objectNumber)
        : OcaAgent(objectNumber, true, OcaString("agent"))
    { }
};

std::unique_ptr<OcaBlock> NewBlock(unsigned int objectNumber)
{
    return std::unique_ptr<OcaBlock>(
        new OcaBlock(objectNumber, true, OcaString("block"), OcaList<OcaPort>(), 1));
}

void SetState(OcaDeviceManager::OperationalState state)
{
    OcaDeviceManager::GetInstance()->SetOperationalState(state);
}

OcaPort Port(unsigned int owner, OcaPortMode mode, unsigned short index)
{
    return OcaPort(owner, OcaPortID(mode, index), OcaString("port"));
}

OcaSignalPath Path(unsigned int source, unsigned int sink)
{
    return OcaSignalPath(Port(source, OCAPORTMODE_OUTPUT, 1), Port(sink, OCAPORTMODE_INPUT, 1));
}

OcaList<OcaPort> InOut(unsigned int owner)
{
    return TestPorts(owner, { { OCAPORTMODE_INPUT, 1 }, { OCAPORTMODE_OUTPUT, 1 } });
}

class RecordingPathDelegate : public OcaBlock::ISignalPathDelegate
{
public:
    OcaStatus AddSignalPathValue(OcaBlock &, OcaSignalPath const &) override
    {
        ++added;
        return addStatus;
    }
    OcaStatus DeleteSignalPathValue(OcaBlock &, OcaSignalPath const &) override
    {
        ++deleted;
        return OCASTATUS_OK;
    }
    int added = 0;
    int deleted = 0;
    OcaStatus addStatus = OCASTATUS_OK;
};
} // namespace

class TestOcaWorkers : public QObject
{
    Q_OBJECT

private slots:
    void freshWorker();
    void enabledAndLatency();
    void portIndexes_data();
    void portIndexes();
    void sharedPortIndex();
    void portMethods();
    void actuatorLevels();
    void objectNumbers();
    void addObjectRefusals();
    void getObject();
    void getObjectIndexMatchesTree();
    void membersEvents();
    void membersRecursive();
    void localSignalPaths();
    void signalPathMethods();
    void pathsFollowPorts();
    void blockLifetime();
    void objectNumberWrap();
};

void TestOcaWorkers::freshWorker()
{
    OcaDeviceFixture fixture;
    OcaWorker worker(5000, true, OcaString("w"), InOut(5000));
    OcaCommandRunner runner;
    bool enabled = false;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 1))), 0);
    QVERIFY(runner.outputs(enabled));
    QVERIFY(enabled);
    float latency = 1;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 11))), 0);
    QVERIFY(runner.outputs(latency));
    QCOMPARE(latency, 0.0f);
    OcaList<OcaPort> ports;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 5))), 0);
    QVERIFY(runner.outputs(ports));
    QVERIFY(ports == InOut(5000));
    unsigned int owner = 1;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 10))), 0);
    QVERIFY(runner.outputs(owner));
    QCOMPARE(owner, 0u);
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 13))), 11);
}

void TestOcaWorkers::enabledAndLatency()
{
    OcaDeviceFixture fixture;
    OcaWorker worker(5000, true, OcaString("w"), OcaList<OcaPort>());
    RecordingEventDelegate events;
    QVERIFY(worker.AddEventSubscription(OcaEventID(1, 1), events));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 2), false)), 8);
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 2), true)), 0);
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 12), 0.005f)), 0);
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 12), 0.005f)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<float>(0)->GetPropertyID(), OcaPropertyID(2, 5));
    QCOMPARE(events.at<float>(0)->GetValue(), 0.005f);

    TestWorker accepting(5001);
    QVERIFY(accepting.AddEventSubscription(OcaEventID(1, 1), events));
    accepting.acceptEnabled = true;
    QCOMPARE(int(accepting.SetEnabled(false)), 0);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at<bool>(1)->GetValue(), false);
}

void TestOcaWorkers::portIndexes_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("index");

    QTest::newRow("after 1 and 3") << QList<int> { 1, 3 } << 0 << 4;
    QTest::newRow("after 65535") << QList<int> { 65535 } << 0 << 1;
    QTest::newRow("after 65535, 1 in use") << QList<int> { 1, 65535 } << 0 << 2;
    QTest::newRow("refused index is skipped") << QList<int> { 1, 3 } << 1 << 5;
    QTest::newRow("none yet") << QList<int> {} << 0 << 1;
}

void TestOcaWorkers::portIndexes()
{
    QFETCH(QList<int>, existing);
    QFETCH(int, failures);
    QFETCH(int, index);

    OcaDeviceFixture fixture;
    OcaList<OcaPort> ports;
    for (int existingIndex : existing) {
        ports.Add(Port(5000, OCAPORTMODE_INPUT, static_cast<unsigned short>(existingIndex)));
    }
    TestWorker worker(5000, ports);
    OcaPortID id;
    worker.addPortStatus = OCASTATUS_NOT_IMPLEMENTED;
    for (int i = 0; i < failures; ++i) {
        QCOMPARE(int(worker.AddPort(OcaString("x"), OCAPORTMODE_OUTPUT, id)), 8);
    }
    OcaList<OcaPort> unchanged;
    worker.GetPorts(unchanged);
    QVERIFY(unchanged == ports);
    worker.addPortStatus = OCASTATUS_OK;
    QCOMPARE(int(worker.AddPort(OcaString("new"), OCAPORTMODE_OUTPUT, id)), 0);
    QCOMPARE(int(id.GetIndex()), index);
    QCOMPARE(int(id.GetMode()), int(OCAPORTMODE_OUTPUT));
    OcaPort added;
    QVERIFY(worker.GetPort(id, added));
    QCOMPARE(added.GetOwner(), 5000u);
    QCOMPARE(added.GetName().GetText(), std::string("new"));
}

void TestOcaWorkers::sharedPortIndex()
{
    OcaDeviceFixture fixture;
    OcaList<OcaPort> ports = InOut(5000);
    ports.Add(Port(5000, OCAPORTMODE_INPUT, 65535));
    TestWorker worker(5000, ports);
    // The output keeps index 1 in use after the input with the same index is gone.
    QCOMPARE(int(worker.DeletePort(OcaPortID(OCAPORTMODE_INPUT, 1))), 0);
    OcaPortID id;
    QCOMPARE(int(worker.AddPort(OcaString("x"), OCAPORTMODE_INPUT, id)), 0);
    QCOMPARE(int(id.GetIndex()), 2);
    QCOMPARE(int(worker.DeletePort(OcaPortID(OCAPORTMODE_OUTPUT, 1))), 0);
    QCOMPARE(int(worker.DeletePort(OcaPortID(OCAPORTMODE_INPUT, 65535))), 0);
    QCOMPARE(int(worker.AddPort(OcaString("y"), OCAPORTMODE_INPUT, id)), 0);
    QCOMPARE(int(id.GetIndex()), 3);
}

void TestOcaWorkers::portMethods()
{
    OcaDeviceFixture fixture;
    TestWorker worker(5000, InOut(5000));
    RecordingEventDelegate events;
    QVERIFY(worker.AddEventSubscription(OcaEventID(1, 1), events));
    OcaCommandRunner runner;
    OcaPortID const input(OCAPORTMODE_INPUT, 1);
    OcaPortID const missing(OCAPORTMODE_INPUT, 9);

    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 7), input, OcaString("port"))), 0);
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 7), input, OcaString("in"))), 0);
    QCOMPARE(int(events.at<OcaList<OcaPort>>(0)->GetChangeType()),
             int(OCAPROPERTYCHANGETYPE_ITEM_CHANGED));
    OcaString name;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 6), input)), 0);
    QVERIFY(runner.outputs(name));
    QCOMPARE(name.GetText(), std::string("in"));
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 6), missing)), 7);
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 7), missing, OcaString("x"))), 7);

    worker.deletePortStatus = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 4), missing)), 7);
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 4), input)), 10);
    worker.deletePortStatus = OCASTATUS_OK;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 4), input)), 0);

    OcaPortID added;
    QCOMPARE(int(runner.run(worker, 6, OcaMethodID(2, 3), OcaString("new"), OCAPORTMODE_OUTPUT)),
             0);
    QVERIFY(runner.outputs(added));
    QCOMPARE(int(added.GetIndex()), 2);
    QCOMPARE(events.count(), 3);
    QCOMPARE(int(events.at<OcaList<OcaPort>>(2)->GetValue().GetCount()), 2);

    OcaWorker plain(5001, true, OcaString("w"), OcaList<OcaPort>());
    QCOMPARE(int(runner.run(plain, 6, OcaMethodID(2, 3), OcaString("new"), OCAPORTMODE_INPUT)), 8);
}

void TestOcaWorkers::actuatorLevels()
{
    OcaDeviceFixture fixture;
    OcaActuator actuator(5000, true, OcaString("a"), OcaList<OcaPort>());
    OcaBasicActuator basic(5001, true, OcaString("b"), OcaList<OcaPort>());
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(actuator, 6, OcaMethodID(3, 1))), 11);
    QCOMPARE(int(runner.run(actuator, 6, OcaMethodID(2, 1))), 0);
    QCOMPARE(int(runner.run(actuator, 6, OcaMethodID(1, 1))), 0);
    OcaClassIdentification identification;
    QVERIFY(runner.outputs(identification));
    QVERIFY(identification.GetClassID() == OcaActuator::CLASS_ID.ToClassID());
    QCOMPARE(int(identification.GetClassVersion()), 1);
    QCOMPARE(int(runner.run(basic, 6, OcaMethodID(4, 1))), 11);
    QCOMPARE(int(runner.run(basic, 6, OcaMethodID(3, 1))), 11);
    QCOMPARE(int(runner.run(basic, 6, OcaMethodID(5, 1))), 2);
    QCOMPARE(int(runner.run(basic, 6, OcaMethodID(2, 11))), 0);
    basic.Lock(5);
    QCOMPARE(int(runner.run(basic, 6, OcaMethodID(5, 1))), 3);
}

void TestOcaWorkers::objectNumbers()
{
    OcaDeviceFixture fixture;
    unsigned int const first = OcaBlock::GetNewObjectNumber();
    QVERIFY(first >= 4096);
    QCOMPARE(OcaBlock::GetNewObjectNumber(), first + 1);
    OcaWorker high(first + 5000, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(high));
    QCOMPARE(OcaBlock::GetNewObjectNumber(), first + 5001);
    OcaWorker low(first + 10, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(low));
    QCOMPARE(OcaBlock::GetNewObjectNumber(), first + 5002);
}

void TestOcaWorkers::addObjectRefusals()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::unique_ptr<OcaBlock> block = NewBlock(6000);
    OcaWorker hundred(100, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(!root->AddObject(hundred));
    QVERIFY(!block->AddObject(*block));
    QCOMPARE(int(fixture.sink().entries().size()), 0);
    QVERIFY(root->AddObject(*block));

    OcaWorker worker(7000, true, OcaString("w"), OcaList<OcaPort>());
    TestAgent agent(7001);
    QVERIFY(block->AddObject(worker));
    QVERIFY(block->AddObject(agent));
    QVERIFY(!root->AddObject(worker));
    QCOMPARE(fixture.count("Worker with object number 7000 is already owned by block with "
                           "object number 6000"),
             1);
    QVERIFY(!root->AddObject(agent));
    QCOMPARE(fixture.count("Agent with object number 7001 is already owned by block with "
                           "object number 6000"),
             1);

    // A second object with a number the block holds already: refused, and not owned.
    OcaWorker twin(7000, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(!block->AddObject(twin));
    QCOMPARE(fixture.count("Object with object number 7000 is already a member of block 6000"), 1);
    unsigned int owner = 1;
    twin.GetOwner(owner);
    QCOMPARE(owner, 0u);
    QCOMPARE(block->GetObject(7000), static_cast<OcaRoot *>(&worker));
}

void TestOcaWorkers::getObject()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::unique_ptr<OcaBlock> first = NewBlock(6000);
    std::unique_ptr<OcaBlock> second = NewBlock(6001);
    std::unique_ptr<OcaBlock> inner = NewBlock(6002);
    OcaWorker deep(7000, true, OcaString("deep"), OcaList<OcaPort>());
    OcaWorker inSecond(7000, true, OcaString("second"), OcaList<OcaPort>());
    OcaWorker direct(7001, true, OcaString("direct"), OcaList<OcaPort>());
    OcaWorker nested(7001, true, OcaString("nested"), OcaList<OcaPort>());
    QVERIFY(root->AddObject(*first));
    QVERIFY(root->AddObject(*second));
    QVERIFY(first->AddObject(*inner));
    QVERIFY(inner->AddObject(deep));
    // Numbers are unique in the device: a second 7000 anywhere in the tree is refused.
    QVERIFY(!second->AddObject(inSecond));
    QCOMPARE(fixture.count("Object number 7000 is in use in the device already"), 1);
    unsigned int owner = 1;
    inSecond.GetOwner(owner);
    QCOMPARE(owner, 0u);
    QVERIFY(second->AddObject(nested));
    QVERIFY(!root->AddObject(direct));

    QCOMPARE(root->GetObject(7000), static_cast<OcaRoot *>(&deep));
    QCOMPARE(root->GetObject(7001), static_cast<OcaRoot *>(&nested));
    QCOMPARE(second->GetObject(7000), static_cast<OcaRoot *>(nullptr));
    // A block with a number in use brings none of its members in.
    std::unique_ptr<OcaBlock> clash = NewBlock(6003);
    OcaWorker clashing(7001, true, OcaString("clash"), OcaList<OcaPort>());
    OcaWorker free(7005, true, OcaString("free"), OcaList<OcaPort>());
    QVERIFY(clash->AddObject(clashing));
    QVERIFY(clash->AddObject(free));
    QVERIFY(!root->AddObject(*clash));
    QCOMPARE(root->GetObject(7005), static_cast<OcaRoot *>(nullptr));
    // Out of the tree, the block's members leave the index with it.
    root->RemoveObject(6001);
    QCOMPARE(root->GetObject(7001), static_cast<OcaRoot *>(nullptr));
    QVERIFY(root->AddObject(*clash));
    QCOMPARE(root->GetObject(7001), static_cast<OcaRoot *>(&clashing));
    QCOMPARE(root->GetObject(7005), static_cast<OcaRoot *>(&free));
    QCOMPARE(inner->GetObject(100), static_cast<OcaRoot *>(root));
    QCOMPARE(root->GetObject(0), static_cast<OcaRoot *>(nullptr));
    QCOMPARE(root->GetObject(7002), static_cast<OcaRoot *>(nullptr));
}

void TestOcaWorkers::getObjectIndexMatchesTree()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::mt19937 random(37);
    std::vector<std::unique_ptr<OcaRoot>> objects;
    std::vector<OcaBlock *> blocks { root };
    // Where each object is a member, as the test made it.
    std::map<OcaRoot *, OcaBlock *> parent;
    auto inTree = [&](OcaRoot *object) {
        while (object != root) {
            auto const up = parent.find(object);
            if (up == parent.end()) {
                return false;
            }
            object = up->second;
        }
        return true;
    };
    auto below = [&](OcaBlock *block, OcaRoot *object) {
        for (OcaRoot *at = block; at != nullptr;) {
            if (at == object) {
                return true;
            }
            auto const up = parent.find(at);
            at = up != parent.end() ? up->second : nullptr;
        }
        return false;
    };
    // What a search through the tree gives: the one object of the number in the tree.
    auto search = [&](unsigned int number) -> OcaRoot * {
        for (auto const &object : objects) {
            if (object->GetObjectNumber() == number && inTree(object.get())) {
                return object.get();
            }
        }
        return nullptr;
    };
    auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    auto add = [&](OcaRoot *object) {
        OcaBlock *target = blocks[pick(blocks.size())];
        if (below(target, object)) {
            return;
        }
        const bool clash = inTree(target) && [&] {
            std::vector<OcaRoot *> subtree { object };
            for (std::size_t i = 0; i < subtree.size(); ++i) {
                if (search(subtree[i]->GetObjectNumber()) != nullptr) {
                    return true;
                }
                for (auto const &entry : parent) {
                    if (entry.second == subtree[i]) {
                        subtree.push_back(entry.first);
                    }
                }
            }
            return false;
        }();
        const bool sameNumberInTarget = std::any_of(parent.begin(), parent.end(), [&](auto &e) {
            return e.second == target && e.first->GetObjectNumber() == object->GetObjectNumber();
        });
        const bool ownNumber = target->GetObjectNumber() == object->GetObjectNumber();
        const bool added = target->AddObject(*object);
        QCOMPARE(added, !clash && !sameNumberInTarget && !ownNumber);
        if (added) {
            parent[object] = target;
        }
    };
    for (int step = 0; step < 1500; ++step) {
        const int action = static_cast<int>(pick(10));
        if (action < 4 || parent.empty()) {
            const auto number = static_cast<unsigned int>(7000 + pick(400));
            if (action == 0) {
                std::unique_ptr<OcaBlock> block = NewBlock(number);
                blocks.push_back(block.get());
                objects.push_back(std::move(block));
            } else {
                objects.emplace_back(new OcaWorker(number, true, OcaString("w"), OcaList<OcaPort>()));
            }
            add(objects.back().get());
        } else {
            auto entry = parent.begin();
            std::advance(entry, static_cast<long>(pick(parent.size())));
            OcaRoot *object = entry->first;
            entry->second->RemoveObject(object->GetObjectNumber());
            parent.erase(entry);
            if (action >= 7) {
                add(object);
            }
        }
        if (step % 100 == 99) {
            for (unsigned int number = 7000; number < 7400; ++number) {
                QCOMPARE(root->GetObject(number), search(number));
            }
        }
    }
    // Members leave their blocks before anything goes.
    while (!parent.empty()) {
        parent.begin()->second->RemoveObject(parent.begin()->first->GetObjectNumber());
        parent.erase(parent.begin());
    }
    for (unsigned int number = 7000; number < 7400; ++number) {
        QCOMPARE(root->GetObject(number), static_cast<OcaRoot *>(nullptr));
    }
}

void TestOcaWorkers::membersEvents()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    RecordingEventDelegate events;
    QVERIFY(root->AddEventSubscription(OcaEventID(1, 1), events));
    OcaWorker first(7000, true, OcaString("w"), OcaList<OcaPort>());
    OcaWorker second(7001, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(root->AddObject(first));
    QCOMPARE(events.count(), 0);
    SetState(OcaDeviceManager::Operational);
    QVERIFY(root->AddObject(second));
    QCOMPARE(events.count(), 1);
    auto const *added = events.at<OcaList<OcaObjectIdentification>>(0);
    QVERIFY(added);
    QCOMPARE(int(added->GetChangeType()), int(OCAPROPERTYCHANGETYPE_ITEM_ADDED));
    QCOMPARE(int(added->GetValue().GetCount()), 2);
    QCOMPARE(added->GetValue().GetItem(1).GetONo(), 7001u);
    root->RemoveObject(7001);
    QCOMPARE(events.count(), 2);
    SetState(OcaDeviceManager::ShuttingDown);
    root->RemoveObject(7000);
    root->RemoveObject(7000);
    QCOMPARE(events.count(), 2);
    unsigned int owner = 1;
    first.GetOwner(owner);
    QCOMPARE(owner, 0u);
}

void TestOcaWorkers::membersRecursive()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::unique_ptr<OcaBlock> block = NewBlock(6000);
    OcaWorker worker(5000, true, OcaString("w"), OcaList<OcaPort>());
    OcaWorker inner(4500, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(root->AddObject(*block));
    QVERIFY(root->AddObject(worker));
    QVERIFY(block->AddObject(inner));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 6))), 0);
    OcaList<OcaBlockMember> members;
    QVERIFY(runner.outputs(members));
    QCOMPARE(int(members.GetCount()), 3);
    QCOMPARE(members.GetItem(0).GetMemberObjectIdentification().GetONo(), 5000u);
    QCOMPARE(members.GetItem(0).GetContainerONo(), 100u);
    QCOMPARE(members.GetItem(1).GetMemberObjectIdentification().GetONo(), 6000u);
    QVERIFY(
        members.GetItem(1).GetMemberObjectIdentification().GetClassIdentification().GetClassID() ==
        OcaBlock::CLASS_ID.ToClassID());
    QCOMPARE(members.GetItem(1).GetContainerONo(), 100u);
    QCOMPARE(members.GetItem(2).GetMemberObjectIdentification().GetONo(), 4500u);
    QCOMPARE(members.GetItem(2).GetContainerONo(), 6000u);
    unsigned int type = 0;
    QCOMPARE(int(runner.run(*block, 6, OcaMethodID(3, 1))), 0);
    QVERIFY(runner.outputs(type));
    QCOMPARE(type, 1u);
    // Without inputs; the parameter-set methods with theirs are in tst_ocalibraries.
    for (unsigned short index : { 11, 13 }) {
        QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, index))), 8);
    }
    // Member construction and deletion read their inputs first.
    for (unsigned short index : { 2, 3, 4 }) {
        QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, index))), 6);
    }
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 15))), 11);
}

void TestOcaWorkers::localSignalPaths()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::unique_ptr<OcaBlock> block = NewBlock(6000);
    QVERIFY(root->AddObject(*block));
    OcaWorker a(7000, true, OcaString("a"), InOut(7000));
    OcaWorker b(7001, true, OcaString("b"), InOut(7001));
    OcaWorker c(7002, true, OcaString("c"), InOut(7002));
    OcaWorker outside(7003, true, OcaString("o"), InOut(7003));
    QVERIFY(root->AddObject(a));
    QVERIFY(root->AddObject(b));
    QVERIFY(block->AddObject(c));

    unsigned short first = 0;
    unsigned short second = 0;
    QCOMPARE(int(root->AddSignalPath(Path(7000, 7001), true, first)), 0);
    // Across blocks, and to a worker outside this block.
    QCOMPARE(int(block->AddSignalPath(Path(7002, 7000), true, second)), 0);
    QCOMPARE(int(second), first + 1);
    unsigned short unused = 0;
    QCOMPARE(int(root->AddSignalPath(Path(7000, 7001), true, unused)), 9);
    QCOMPARE(int(block->AddSignalPath(Path(7000, 7001), true, unused)), 9);
    QCOMPARE(int(root->AddSignalPath(Path(7000, 7003), true, unused)), 9);
    OcaSignalPath wrongPort(Port(7000, OCAPORTMODE_OUTPUT, 2), Port(7001, OCAPORTMODE_INPUT, 1));
    QCOMPARE(int(root->AddSignalPath(wrongPort, true, unused)), 9);
    QCOMPARE(int(root->AddSignalPath(Path(7000, 100), true, unused)), 9);
    QCOMPARE(int(root->AddSignalPath(Path(7000, 7001), false, unused)), 8);

    OcaBlock::SignalPaths all;
    QCOMPARE(int(root->GetSignalPathsRecursive(all)), 0);
    QCOMPARE(int(all.GetCount()), 2);
    QCOMPARE(int(root->DeleteSignalPath(0, true)), 7);
    QCOMPARE(int(root->DeleteSignalPath(second, true)), 7);
    QCOMPARE(int(root->DeleteSignalPath(first, false)), 8);
    QCOMPARE(int(root->DeleteSignalPath(first, true)), 0);
    QCOMPARE(int(root->DeleteSignalPath(first, true)), 7);
    OcaBlock::SignalPaths rest;
    root->GetSignalPaths(rest);
    QCOMPARE(int(rest.GetCount()), 0);
}

void TestOcaWorkers::signalPathMethods()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    OcaWorker a(7000, true, OcaString("a"), InOut(7000));
    OcaWorker b(7001, true, OcaString("b"), InOut(7001));
    QVERIFY(root->AddObject(a));
    QVERIFY(root->AddObject(b));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 7), Path(7000, 7001))), 8);
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 8), static_cast<unsigned short>(1))), 8);

    RecordingPathDelegate routing;
    RecordingPathDelegate other;
    QVERIFY(OcaBlock::RegisterSignalPathHandler(routing));
    QVERIFY(!OcaBlock::RegisterSignalPathHandler(other));
    QVERIFY(!OcaBlock::UnregisterSignalPathHandler(other));
    routing.addStatus = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 7), Path(7000, 7001))), 10);
    routing.addStatus = OCASTATUS_OK;
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 7), Path(7000, 7001))), 0);
    unsigned short id = 0;
    QVERIFY(runner.outputs(id));
    OcaBlock::SignalPaths paths;
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 9))), 0);
    QVERIFY(runner.outputs(paths));
    QCOMPARE(int(paths.GetEntries().count(id)), 1);
    QCOMPARE(int(runner.run(*root, 6, OcaMethodID(3, 8), id)), 0);
    QCOMPARE(routing.added, 2);
    QCOMPARE(routing.deleted, 1);
    QVERIFY(OcaBlock::UnregisterSignalPathHandler(routing));
}

void TestOcaWorkers::pathsFollowPorts()
{
    OcaDeviceFixture fixture;
    SetState(OcaDeviceManager::Operational);
    OcaBlock *root = OcaBlock::GetRootBlock();
    RecordingEventDelegate events;
    QVERIFY(root->AddEventSubscription(OcaEventID(1, 1), events));
    TestWorker a(7000, InOut(7000));
    TestWorker b(7001, InOut(7001));
    TestWorker c(7002, InOut(7002));
    for (OcaWorker *worker : { &a, &b, &c }) {
        QVERIFY(root->AddObject(*worker));
    }
    unsigned short id = 0;
    QCOMPARE(int(root->AddSignalPath(Path(7000, 7001), true, id)), 0);
    QCOMPARE(int(root->AddSignalPath(Path(7001, 7002), true, id)), 0);
    QCOMPARE(int(root->AddSignalPath(Path(7000, 7002), true, id)), 0);
    events.clear();

    // The output of a carries two paths: deleting the port drops both, one event each.
    QCOMPARE(int(a.DeletePort(OcaPortID(OCAPORTMODE_OUTPUT, 1))), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 3, 3 }));
    OcaBlock::SignalPaths paths;
    root->GetSignalPaths(paths);
    QCOMPARE(int(paths.GetCount()), 1);

    // Removing b drops its remaining path before the Members event.
    events.clear();
    root->RemoveObject(7001);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 3, 2 }));
    root->GetSignalPaths(paths);
    QCOMPARE(int(paths.GetCount()), 0);
}

void TestOcaWorkers::blockLifetime()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    OcaWorker worker(7000, true, OcaString("w"), OcaList<OcaPort>());
    TestAgent agent(7001);
    {
        std::unique_ptr<OcaBlock> block = NewBlock(6000);
        QVERIFY(root->AddObject(*block));
        QVERIFY(block->AddObject(worker));
        QVERIFY(block->AddObject(agent));
    }
    // The block left the root block and disowned its members.
    QCOMPARE(root->GetObject(6000), static_cast<OcaRoot *>(nullptr));
    unsigned int owner = 1;
    worker.GetOwner(owner);
    QCOMPARE(owner, 0u);
    agent.GetOwner(owner);
    QCOMPARE(owner, 0u);
    QVERIFY(root->AddObject(worker));
    OcaBlock::FreeRootBlock();
    worker.GetOwner(owner);
    QCOMPARE(owner, 0u);
    OcaBlock *fresh = OcaBlock::GetRootBlock();
    OcaString role;
    fresh->GetRole(role);
    QCOMPARE(role.GetText(), std::string("RootBlock"));
    unsigned int type = 0;
    fresh->GetType(type);
    QCOMPARE(type, 1u);
    QCOMPARE(fresh->GetObject(7000), static_cast<OcaRoot *>(nullptr));
}

void TestOcaWorkers::objectNumberWrap()
{
    OcaDeviceFixture fixture;
    OcaWorker last(0xFFFFFFFFu, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(last));
    QCOMPARE(OcaBlock::GetNewObjectNumber(), 0u);
    QCOMPARE(OcaBlock::GetNewObjectNumber(), 0u);
}

QTEST_GUILESS_MAIN(TestOcaWorkers)
#include "tst_ocaworkers.moc"

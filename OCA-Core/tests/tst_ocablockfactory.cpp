// The block factory: its prototype, and blocks built from it and torn down again.
#include "AgentTestObjects.h"
#include "BlockTestObjects.h"
#include "OcaBlockFactory.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "RecordingEventDelegate.h"

#include <QtTest>

#include <memory>

namespace {
OcaGainConstructionParameters GainRecord()
{
    OcaGainConstructionParameters record;
    record.role = OcaString("g");
    return record;
}

OcaProtoPort BlockPort(OcaProtoPortID const &id)
{
    return OcaProtoPort(0, id, OcaString("p"));
}

OcaProtoPort MemberPort(unsigned int member, OcaPortMode mode, unsigned short index)
{
    return OcaProtoPort(member, OcaProtoPortID(mode, index), OcaString("m"));
}

// Defines a class proto member through the method, as a controller does.
unsigned int DefineGain(OcaBlockFactory &factory)
{
    OcaCommandRunner runner;
    if (runner.run(factory, 6, OcaMethodID(3, 4), OcaClassIDOf<OcaGain::CLASS_ID>(),
                   GainRecord()) != OCASTATUS_OK) {
        return 0;
    }
    unsigned int number = 0;
    runner.outputs(number);
    return number;
}

// A factory of two ports (input, output) and two gains in series between them.
struct SeriesPrototype
{
    explicit SeriesPrototype(TestBlockFactory &factory)
    {
        factory.DefineProtoPort(OcaString("in"), OCAPORTMODE_INPUT, in);
        factory.DefineProtoPort(OcaString("out"), OCAPORTMODE_OUTPUT, out);
        first = DefineGain(factory);
        second = DefineGain(factory);
        unsigned short id = 0;
        ok = first == 1 && second == 2 &&
            factory.DefineProtoSignalPath(
                OcaProtoSignalPath(BlockPort(in), MemberPort(first, OCAPORTMODE_INPUT, 1)), id) ==
                OCASTATUS_OK &&
            factory.DefineProtoSignalPath(
                OcaProtoSignalPath(MemberPort(first, OCAPORTMODE_OUTPUT, 1),
                                   MemberPort(second, OCAPORTMODE_INPUT, 1)),
                id) == OCASTATUS_OK &&
            factory.DefineProtoSignalPath(
                OcaProtoSignalPath(MemberPort(second, OCAPORTMODE_OUTPUT, 1), BlockPort(out)),
                id) == OCASTATUS_OK;
    }
    OcaProtoPortID in;
    OcaProtoPortID out;
    unsigned int first = 0;
    unsigned int second = 0;
    bool ok = false;
};
} // namespace

class TestOcaBlockFactory : public QObject
{
    Q_OBJECT

private slots:
    void protoPorts();
    void protoMembersAndPaths();
    void undefinePortTakesItsPaths();
    void definitionNotSupported();
    void buildAndTeardown();
    void buildFailureTearsDown();
    void recursion();
};

void TestOcaBlockFactory::protoPorts()
{
    OcaDeviceFixture fixture;
    TestBlockFactory factory(5000);
    OcaProtoPortID first;
    OcaProtoPortID second;
    OcaProtoPortID third;
    QCOMPARE(int(factory.DefineProtoPort(OcaString("a"), OCAPORTMODE_OUTPUT, first)), 0);
    QCOMPARE(int(factory.DefineProtoPort(OcaString("b"), OCAPORTMODE_INPUT, second)), 0);
    QCOMPARE(int(first.GetIndex()), 1);
    QCOMPARE(int(second.GetIndex()), 2);
    QCOMPARE(int(factory.UndefineProtoPort(first)), 0);
    QCOMPARE(int(factory.UndefineProtoPort(first)), 7);
    QCOMPARE(int(factory.DefineProtoPort(OcaString("c"), OCAPORTMODE_INPUT, third)), 0);
    QCOMPARE(int(third.GetIndex()), 3);
    OcaList<OcaProtoPort> ports;
    factory.GetProtoPorts(ports);
    QCOMPARE(int(ports.GetCount()), 2);
    QCOMPARE(ports.GetItem(0).GetName(), OcaString("b"));

    OcaCommandRunner runner;
    for (int mode : { 0, 3 }) {
        QCOMPARE(int(runner.run(factory, 6, OcaMethodID(3, 1), OcaString("x"),
                                static_cast<unsigned char>(mode))),
                 6);
    }
    QCOMPARE(int(runner.run(factory, 6, OcaMethodID(3, 1), OcaString("x"),
                            static_cast<unsigned char>(2))),
             0);
    OcaProtoPortID viaMethod;
    QVERIFY(runner.outputs(viaMethod));
    QCOMPARE(int(viaMethod.GetIndex()), 4);
    QCOMPARE(int(runner.run(factory, 6, OcaMethodID(3, 11))), 11);
}

void TestOcaBlockFactory::protoMembersAndPaths()
{
    OcaDeviceFixture fixture;
    TestBlockFactory factory(5000);
    QCOMPARE(DefineGain(factory), 1u);
    unsigned int byFactory = 0;
    QCOMPARE(int(factory.DefineProtoMemberUsingFactory(5001, byFactory)), 0);
    QCOMPARE(byFactory, 2u);
    OcaList<OcaProtoObjectIdentification> members;
    factory.GetProtoMembers(members);
    QCOMPARE(int(members.GetCount()), 2);
    QVERIFY(members.GetItem(0).GetClassID() == OcaClassIDOf<OcaGain::CLASS_ID>());
    QCOMPARE(members.GetItem(1).GetProtoONo(), 2u);
    QVERIFY(members.GetItem(1).GetClassID() == OcaClassIDOf<OcaBlock::CLASS_ID>());
    // Undecodable parameters: the hook's status.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(factory, 6, OcaMethodID(3, 4), OcaClassIDOf<OcaGain::CLASS_ID>(),
                            OcaRootConstructionParameters())),
             6);

    OcaProtoPortID in;
    OcaProtoPortID out;
    factory.DefineProtoPort(OcaString("in"), OCAPORTMODE_INPUT, in);
    factory.DefineProtoPort(OcaString("out"), OCAPORTMODE_OUTPUT, out);
    unsigned short id = 0;
    OcaProtoSignalPath const own(BlockPort(in), BlockPort(out));
    QCOMPARE(int(factory.DefineProtoSignalPath(own, id)), 0);
    QCOMPARE(int(id), 1);
    QCOMPARE(int(factory.DefineProtoSignalPath(own, id)), 9);
    OcaProtoSignalPath const strangers(MemberPort(7, OCAPORTMODE_OUTPUT, 1),
                                       MemberPort(8, OCAPORTMODE_INPUT, 1));
    QCOMPARE(int(factory.DefineProtoSignalPath(strangers, id)), 9);
    OcaProtoSignalPath const toMember(MemberPort(7, OCAPORTMODE_OUTPUT, 1),
                                      MemberPort(2, OCAPORTMODE_INPUT, 1));
    QCOMPARE(int(factory.DefineProtoSignalPath(toMember, id)), 0);
    QCOMPARE(int(id), 2);
    QCOMPARE(int(factory.UndefineProtoSignalPath(9)), 7);
    QCOMPARE(int(factory.UndefineProtoMember(1)), 0);
    QCOMPARE(int(factory.UndefineProtoMember(1)), 7);
    // Paths naming an undefined member stay.
    QCOMPARE(int(factory.UndefineProtoMember(2)), 0);
    OcaBlockFactory::ProtoSignalPaths paths;
    factory.GetProtoSignalPaths(paths);
    QCOMPARE(int(paths.GetEntries().size()), 2);
}

void TestOcaBlockFactory::undefinePortTakesItsPaths()
{
    OcaDeviceFixture fixture;
    RecordingEventDelegate events;
    TestBlockFactory factory(5000);
    OcaProtoPortID in;
    factory.DefineProtoPort(OcaString("in"), OCAPORTMODE_INPUT, in);
    unsigned int const m1 = DefineGain(factory);
    unsigned int const m2 = DefineGain(factory);
    unsigned short id = 0;
    factory.DefineProtoSignalPath(
        OcaProtoSignalPath(BlockPort(in), MemberPort(m1, OCAPORTMODE_INPUT, 1)), id);
    // A member's port with the block port's mode and index.
    factory.DefineProtoSignalPath(OcaProtoSignalPath(MemberPort(m2, OCAPORTMODE_OUTPUT, 2),
                                                     MemberPort(m1, in.GetMode(), in.GetIndex())),
                                  id);
    unsigned short const kept = id;
    factory.DefineProtoSignalPath(
        OcaProtoSignalPath(BlockPort(in), MemberPort(m2, OCAPORTMODE_INPUT, 1)), id);
    QVERIFY(factory.AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(factory.UndefineProtoPort(in)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 3, 3, 1 }));
    auto const *last = events.at<OcaList<OcaProtoPort>>(2);
    QVERIFY(last);
    QCOMPARE(int(last->GetChangeType()), int(OCAPROPERTYCHANGETYPE_ITEM_DELETED));
    QCOMPARE(int(last->GetValue().GetCount()), 0);
    OcaBlockFactory::ProtoSignalPaths paths;
    factory.GetProtoSignalPaths(paths);
    QCOMPARE(int(paths.GetEntries().size()), 1);
    QCOMPARE(int(paths.GetEntries().begin()->first), int(kept));
    factory.RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaBlockFactory::definitionNotSupported()
{
    OcaDeviceFixture fixture;
    TestBlockFactory factory(5000);
    OcaProtoPortID port;
    QCOMPARE(int(factory.DefineProtoPort(OcaString("in"), OCAPORTMODE_INPUT, port)), 0);
    factory.definitionSupported = false;
    unsigned int number = 0;
    unsigned short id = 0;
    QCOMPARE(int(factory.DefineProtoPort(OcaString("x"), OCAPORTMODE_INPUT, port)), 8);
    QCOMPARE(int(factory.UndefineProtoPort(port)), 8);
    QCOMPARE(DefineGain(factory), 0u);
    QCOMPARE(int(factory.DefineProtoMemberUsingFactory(5001, number)), 8);
    QCOMPARE(int(factory.UndefineProtoMember(1)), 8);
    QCOMPARE(int(factory.DefineProtoSignalPath(OcaProtoSignalPath(BlockPort(port), BlockPort(port)),
                                               id)),
             8);
    QCOMPARE(int(factory.UndefineProtoSignalPath(1)), 8);
    QCOMPARE(factory.count("CreateProtoMemberParameters"), 0);
}

void TestOcaBlockFactory::buildAndTeardown()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestBlockFactory factory(5000);
    QVERIFY(root.AddObject(factory));
    SeriesPrototype prototype(factory);
    QVERIFY(prototype.ok);
    int const aliveBefore = TestGain::alive;

    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 3), 5000u)), 0);
    unsigned int number = 0;
    QVERIFY(runner.outputs(number));
    auto *block = dynamic_cast<OcaBlockFactory::FactoryBlock *>(root.GetObject(number));
    QVERIFY(block);
    QVERIFY(block->IsComplete());
    unsigned int type = 0;
    block->GetType(type);
    QCOMPARE(type, 5000u);
    QCOMPARE(TestGain::alive.load(), aliveBefore + 2);
    QCOMPARE(factory.count("AddBlockPortValue"), 2);
    QCOMPARE(factory.count("CreateMemberObject"), 2);
    QCOMPARE(factory.count("AddBlockSignalPathValue"), 3);
    OcaList<OcaPort> ports;
    block->GetPorts(ports);
    QCOMPARE(int(ports.GetCount()), 2);
    OcaBlock::SignalPaths paths;
    block->GetSignalPaths(paths);
    QCOMPARE(int(paths.GetEntries().size()), 3);
    // The block's own input port feeds the first gain.
    OcaSignalPath const &first = paths.GetEntries().begin()->second;
    QCOMPARE(first.GetSourcePort().GetOwner(), number);
    QCOMPARE(first.GetSourcePort().GetID().GetMode(), OCAPORTMODE_INPUT);
    QCOMPARE(first.GetSinkPort().GetOwner(), number + 1);

    OcaPortID portID;
    QCOMPARE(int(block->AddPort(OcaString("x"), OCAPORTMODE_INPUT, portID)), 8);
    QCOMPARE(int(block->DeletePort(ports.GetItem(0).GetID())), 8);

    // The block's type is the factory's number: a parameter set for type 1 does not fit it.
    {
        ScriptedParamSetDelegate paramSets;
        QVERIFY(OcaBlock::RegisterParamSetHandler(paramSets));
        TestLibrary library(6000, OCALIBVOLTYPE_PARAM_SET);
        QVERIFY(root.AddObject(library));
        unsigned char const data[] = { 1 };
        std::uint32_t volume = 0;
        QCOMPARE(
            int(library.AddVolume(OcaLibrary::ParamSetVolume(
                                      OcaLibVolMetadata(OcaString("v"), OCALIBVOLTYPE_PARAM_SET,
                                                        OCALIBACCESS_FULL, 1, OcaString("test")),
                                      OcaLibVolData_ParamSet(1, OcaBlob(1, data))),
                                  volume)),
            0);
        QCOMPARE(int(runner.run(*block, 6, OcaMethodID(3, 12), OcaLibVolIdentifier(6000, volume))),
                 9);
        QCOMPARE(fixture.count("Library volume intended for block type 1; this block type = 5000"),
                 1);
        QVERIFY(paramSets.applied.empty());
        root.RemoveObject(6000);
        OcaBlock::UnregisterParamSetHandler(paramSets);
    }

    factory.calls.clear();
    QCOMPARE(int(root.DeleteMember(number)), 0);
    QVERIFY(root.GetObject(number) == nullptr);
    QCOMPARE(TestGain::alive.load(), aliveBefore);
    QCOMPARE(factory.count("DeleteBlockSignalPathValue"), 3);
    QCOMPARE(factory.count("DeleteBlockPortValue"), 2);
}

void TestOcaBlockFactory::buildFailureTearsDown()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestBlockFactory factory(5000);
    QVERIFY(root.AddObject(factory));
    SeriesPrototype prototype(factory);
    QVERIFY(prototype.ok);
    factory.failMemberAt = 2;
    int const aliveBefore = TestGain::alive;
    OcaList<OcaObjectIdentification> before;
    root.GetMembers(before);
    unsigned int number = 0;
    QCOMPARE(int(root.ConstructMemberUsingFactory(5000, number)), 2);
    QCOMPARE(number, 0u);
    QCOMPARE(TestGain::alive.load(), aliveBefore);
    QCOMPARE(factory.count("DeleteBlockPortValue"), 2);
    QCOMPARE(factory.count("AddBlockSignalPathValue"), 0);
    OcaList<OcaObjectIdentification> after;
    root.GetMembers(after);
    QCOMPARE(after.GetCount(), before.GetCount());
}

void TestOcaBlockFactory::recursion()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestBlockFactory a(5000);
    TestBlockFactory b(5001);
    QVERIFY(root.AddObject(a));
    QVERIFY(root.AddObject(b));
    unsigned int proto = 0;
    QCOMPARE(DefineGain(a), 1u);
    QCOMPARE(int(a.DefineProtoMemberUsingFactory(5001, proto)), 0);
    QCOMPARE(int(b.DefineProtoMemberUsingFactory(5000, proto)), 0);
    int const aliveBefore = TestGain::alive;
    unsigned int number = 0;
    QCOMPARE(int(root.ConstructMemberUsingFactory(5000, number)), 2);
    QVERIFY(fixture.sink().contains("Recursion in use of OcaBlockFactory 5000 detected"));
    QVERIFY(fixture.sink().contains("Unable to add proto block 5001 to object"));
    QCOMPARE(TestGain::alive.load(), aliveBefore);
    // B alone nests one A, which fails on B again.
    QCOMPARE(int(root.ConstructMemberUsingFactory(5001, number)), 2);
    QVERIFY(fixture.sink().contains("Recursion in use of OcaBlockFactory 5001 detected"));
}

QTEST_GUILESS_MAIN(TestOcaBlockFactory)
#include "tst_ocablockfactory.moc"

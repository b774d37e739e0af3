// Members that blocks construct and delete: through the construct-member delegate and
// through block factories.
#include "BlockTestObjects.h"
#include "OcaBlock.h"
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
    record.lockable = true;
    record.role = OcaString("g");
    record.minGain = -20.0f;
    record.maxGain = 10.0f;
    return record;
}

OcaClassID const &GainClass()
{
    return OcaClassIDOf<OcaGain::CLASS_ID>();
}

// Installs a delegate for one test and removes it again.
class InstalledDelegate
{
public:
    InstalledDelegate() { installed = OcaBlock::RegisterConstructMemberHandler(delegate); }
    ~InstalledDelegate() { OcaBlock::UnregisterConstructMemberHandler(delegate); }
    ScriptedConstructMemberDelegate delegate;
    bool installed = false;
};

void Operational()
{
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::Operational);
}
} // namespace

class TestOcaBlockMembers : public QObject
{
    Q_OBJECT

private slots:
    void delegateRegistration();
    void constructWithoutDelegate();
    void constructAndDelete();
    void constructRefusals_data();
    void constructRefusals();
    void refusedByAddObject();
    void deleteMemberOfDevice();
    void blockDestroysConstructed();
    void usingFactoryRefusals();
};

void TestOcaBlockMembers::delegateRegistration()
{
    OcaDeviceFixture fixture;
    ScriptedConstructMemberDelegate first;
    ScriptedConstructMemberDelegate second;
    QVERIFY(OcaBlock::RegisterConstructMemberHandler(first));
    QVERIFY(!OcaBlock::RegisterConstructMemberHandler(second));
    QVERIFY(!OcaBlock::UnregisterConstructMemberHandler(second));
    // The first stays installed and builds.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*OcaBlock::GetRootBlock(), 6, OcaMethodID(3, 2), GainClass(),
                            GainRecord())),
             0);
    QCOMPARE(int(first.constructed.size()), 1);
    QVERIFY(OcaBlock::UnregisterConstructMemberHandler(first));
    QVERIFY(!OcaBlock::UnregisterConstructMemberHandler(first));
}

void TestOcaBlockMembers::constructWithoutDelegate()
{
    OcaDeviceFixture fixture;
    OcaCommandRunner runner;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 2), GainClass(), GainRecord())), 8);
    // The parameter count is checked before anything else.
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 2), GainClass())), 6);
    QVERIFY(fixture.sink().contains(
        "Requested to read 2 parameters, but class holds 1 parameters"));
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 4), 5000u)), 9);
}

void TestOcaBlockMembers::constructAndDelete()
{
    OcaDeviceFixture fixture;
    RecordingEventDelegate events;
    InstalledDelegate installed;
    QVERIFY(installed.installed);
    Operational();
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestGain neighbour(7000, GainPorts(7000));
    QVERIFY(root.AddObject(neighbour));
    QVERIFY(root.AddEventSubscription(OcaEventID(1, 1), events));
    int const aliveBefore = TestGain::alive;

    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 2), GainClass(), GainRecord())), 0);
    unsigned int number = 0;
    QVERIFY(runner.outputs(number));
    QVERIFY(number > 7000u);
    QCOMPARE(TestGain::alive.load(), aliveBefore + 1);
    QCOMPARE(events.count(), 1);
    auto const *added = events.at<OcaList<OcaObjectIdentification>>(0);
    QVERIFY(added);
    QCOMPARE(int(added->GetChangeType()), int(OCAPROPERTYCHANGETYPE_ITEM_ADDED));
    QCOMPARE(added->GetValue().GetItem(1).GetONo(), number);
    auto *gain = dynamic_cast<TestGain *>(root.GetObject(number));
    QVERIFY(gain);
    float value = 0;
    float minimum = 0;
    float maximum = 0;
    QCOMPARE(int(gain->GetGain(value, minimum, maximum)), 0);
    QCOMPARE(minimum, -20.0f);

    // Its paths go with it.
    unsigned short pathID = 0;
    OcaSignalPath const path(OcaPort(number, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("o")),
                             OcaPort(7000, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("i")));
    QCOMPARE(int(root.AddSignalPath(path, true, pathID)), 0);
    events.clear();
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 4), number)), 0);
    QCOMPARE(TestGain::alive.load(), aliveBefore);
    QVERIFY(root.GetObject(number) == nullptr);
    OcaBlock::SignalPaths paths;
    root.GetSignalPaths(paths);
    QCOMPARE(int(paths.GetEntries().size()), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 3, 2 }));
    // Once deleted it is no constructed member any more.
    QCOMPARE(int(root.DeleteMember(number)), 9);
}

void TestOcaBlockMembers::constructRefusals_data()
{
    QTest::addColumn<bool>("blockClass");
    QTest::addColumn<int>("delegateStatus");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("log");
    QTest::newRow("block class") << true << 0 << 9 << "Attempt to construct a block instance";
    QTest::newRow("delegate fails") << false << 2 << 2 << "";
    QTest::newRow("undecodable record") << false << 0 << 6 << "";
}

void TestOcaBlockMembers::constructRefusals()
{
    QFETCH(bool, blockClass);
    QFETCH(int, delegateStatus);
    QFETCH(int, status);
    QFETCH(QString, log);
    OcaDeviceFixture fixture;
    InstalledDelegate installed;
    installed.delegate.status = static_cast<OcaStatus>(delegateStatus);
    OcaBlock &root = *OcaBlock::GetRootBlock();
    OcaCommandRunner runner;
    OcaClassID const classID = blockClass ? OcaClassIDOf<OcaBlock::CLASS_ID>() : GainClass();
    unsigned int const before = OcaBlock::GetNewObjectNumber();
    OcaStatus result = OCASTATUS_OK;
    if (status == 6) {
        // A gain record without its bounds.
        OcaRootConstructionParameters shortRecord;
        result = runner.run(root, 6, OcaMethodID(3, 2), classID, shortRecord);
    } else {
        result = runner.run(root, 6, OcaMethodID(3, 2), classID, GainRecord());
    }
    QCOMPARE(int(result), status);
    if (!log.isEmpty()) {
        QVERIFY(fixture.sink().contains(log.toStdString()));
    }
    OcaList<OcaObjectIdentification> members;
    root.GetMembers(members);
    QCOMPARE(int(members.GetCount()), 0);
    // A class block takes no number; a delegate's failure uses one up.
    QCOMPARE(OcaBlock::GetNewObjectNumber(), before + (blockClass ? 1u : 2u));
}

void TestOcaBlockMembers::refusedByAddObject()
{
    OcaDeviceFixture fixture;
    InstalledDelegate installed;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    OcaBlock other(6000, true, OcaString("other"), OcaList<OcaPort>(), 1);
    installed.delegate.preOwner = &other;
    int const aliveBefore = TestGain::alive;
    unsigned int number = 1;
    OcaGainConstructionParameters const record = GainRecord();
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 2), GainClass(), record)), 2);
    QCOMPARE(TestGain::alive.load(), aliveBefore);
    QCOMPARE(int(installed.delegate.constructed.size()), 1);
    number = installed.delegate.constructed.front();
    char expected[128];
    std::snprintf(expected, sizeof expected,
                  "New object with ONo %u could not be added to block 100", number);
    QVERIFY(fixture.sink().contains(expected));
    // Gone from the block that took it first, and its number stays used.
    QVERIFY(other.GetObject(number) == nullptr);
    QCOMPARE(OcaBlock::GetNewObjectNumber(), number + 1);
}

void TestOcaBlockMembers::deleteMemberOfDevice()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestGain own(7000);
    QVERIFY(root.AddObject(own));
    QCOMPARE(int(root.DeleteMember(7000)), 9);
    QCOMPARE(root.GetObject(7000), static_cast<OcaRoot *>(&own));
}

void TestOcaBlockMembers::blockDestroysConstructed()
{
    OcaDeviceFixture fixture;
    InstalledDelegate installed;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    auto block = std::make_unique<OcaBlock>(6000, true, OcaString("b"), OcaList<OcaPort>(), 1);
    QVERIFY(root.AddObject(*block));
    TestGain own(7000);
    QVERIFY(block->AddObject(own));
    int const aliveBefore = TestGain::alive;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*block, 6, OcaMethodID(3, 2), GainClass(), GainRecord())), 0);
    QCOMPARE(int(runner.run(*block, 6, OcaMethodID(3, 2), GainClass(), GainRecord())), 0);
    QCOMPARE(TestGain::alive.load(), aliveBefore + 2);
    block.reset();
    // The device's own member lives on without an owner.
    QCOMPARE(TestGain::alive.load(), aliveBefore);
    unsigned int owner = 1;
    own.GetOwner(owner);
    QCOMPARE(owner, 0u);
}

void TestOcaBlockMembers::usingFactoryRefusals()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestGain gain(7000);
    QVERIFY(root.AddObject(gain));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 3), 7999u)), 9);
    QVERIFY(fixture.sink().contains("There is no object found with ONo 7999"));
    QCOMPARE(int(runner.run(root, 6, OcaMethodID(3, 3), 7000u)), 9);
    QVERIFY(fixture.sink().contains("Object with ONo 7000 is not a block factory"));
}

QTEST_GUILESS_MAIN(TestOcaBlockMembers)
#include "tst_ocablockmembers.moc"

// Libraries, the library manager and the parameter sets of blocks.
#include "AgentTestObjects.h"
#include "OcaCommandRunner.h"
#include "OcaLibraryManager.h"

#include <QtTest>

namespace {
constexpr unsigned int LibraryONo = 4400;
constexpr unsigned int PatchONo = 4401;
constexpr unsigned int BlockONo = 4100;
using Texts = std::vector<std::string>;
using ParamSetVolume = OcaLibrary::ParamSetVolume;
using PatchVolume = OcaLibrary::PatchVolume;

OcaLibVolMetadata Metadata(OcaLibVolType type, OcaLibAccess access = OCALIBACCESS_FULL,
                           char const *name = "volume")
{
    return OcaLibVolMetadata(OcaString(name), type, access, 1, OcaString("test"));
}

ParamSetVolume ParamSet(unsigned int blockType = 1, OcaLibAccess access = OCALIBACCESS_FULL,
                        OcaLibVolType type = OCALIBVOLTYPE_PARAM_SET)
{
    unsigned char const data[] = { 1, 2, 3 };
    return ParamSetVolume(Metadata(type, access),
                          OcaLibVolData_ParamSet(blockType, OcaBlob(3, data)));
}

PatchVolume Patch(std::vector<OcaLibParamSetAssignment> const &assignments)
{
    OcaList<OcaLibParamSetAssignment> list;
    for (auto const &assignment : assignments) {
        list.Add(assignment);
    }
    return PatchVolume(Metadata(OCALIBVOLTYPE_PATCH), OcaLibVolData_Patch(list));
}

std::uint32_t Add(OcaLibrary &library, ParamSetVolume const &volume)
{
    std::uint32_t id = 0;
    return library.AddVolume(volume, id) == OCASTATUS_OK ? id : 0;
}

// A value marshalled with the OCP.1 writer.
template<typename T> QByteArray Bytes(OcaCommandRunner const &runner, T const &value)
{
    QByteArray bytes(static_cast<int>(GetSizeValue(value, runner.writer())), 0);
    unsigned char *cursor = reinterpret_cast<unsigned char *>(bytes.data());
    MarshalValue(value, &cursor, runner.writer());
    return bytes;
}

// Installs the parameter-set delegate for one test.
struct InstalledDelegate
{
    InstalledDelegate() { OcaBlock::RegisterParamSetHandler(paramSets); }
    ~InstalledDelegate() { OcaBlock::UnregisterParamSetHandler(paramSets); }
    ScriptedParamSetDelegate paramSets;
};
} // namespace

class TestOcaLibraries : public QObject
{
    Q_OBJECT

private slots:
    void readExpandLibrary()
    {
        AgentTestDevice device;
        TestLibrary library(LibraryONo, OCALIBVOLTYPE_PARAM_SET, OCALIBACCESS_READ_EXPAND);
        QCOMPARE(Add(library, ParamSet()), 1u);
        QCOMPARE(Add(library, ParamSet()), 2u);
        QCOMPARE(Add(library, ParamSet()), 3u);
        QCOMPARE(library.ReplaceVolume(1, ParamSet(2)), OCASTATUS_INVALID_REQUEST);
        QCOMPARE(library.DeleteVolume(1), OCASTATUS_INVALID_REQUEST);
        std::uint32_t id = 0;
        QCOMPARE(library.AddVolume(ParamSet(1, OCALIBACCESS_FULL, OCALIBVOLTYPE_PATCH), id),
                 OCASTATUS_PARAMETER_ERROR);
        QCOMPARE(library.AddVolume(ParamSet(1, OCALIBACCESS_FULL, OCALIBVOLTYPE_NONE), id),
                 OCASTATUS_INVALID_REQUEST);
        QCOMPARE(device.count("Incorrect volume type added to library"), 1);
        unsigned short count = 0;
        QCOMPARE(library.GetVolumeCount(count), OCASTATUS_OK);
        QCOMPARE(count, 3);
        QCOMPARE(library.calls, Texts({ "added 1", "added 2", "added 3" }));
    }

    void volumeIDs()
    {
        AgentTestDevice device;
        TestLibrary library(LibraryONo, OCALIBVOLTYPE_PARAM_SET);
        for (int i = 0; i < 3; ++i) {
            Add(library, ParamSet());
        }
        QCOMPARE(library.DeleteVolume(2), OCASTATUS_OK);
        QCOMPARE(Add(library, ParamSet()), 4u);
        library.SetLastVolumeID(0xFFFFFFFFu);
        QCOMPARE(Add(library, ParamSet()), 2u);
    }

    void replaceAndDelete()
    {
        AgentTestDevice device;
        AgentEventLog log;
        TestLibrary library(LibraryONo, OCALIBVOLTYPE_PARAM_SET);
        library.AddEventSubscription(OcaEventID(1, 1), log);
        std::uint32_t const readOnly = Add(library, ParamSet(1, OCALIBACCESS_READ_ONLY));
        std::uint32_t const full = Add(library, ParamSet());
        log.take();
        QCOMPARE(library.ReplaceVolume(readOnly, ParamSet(2)), OCASTATUS_INVALID_REQUEST);
        QCOMPARE(device.count("Volume with id 1 is read-only"), 1);
        QCOMPARE(library.ReplaceVolume(full, ParamSet()), OCASTATUS_OK);
        QCOMPARE(library.ReplaceVolume(77, ParamSet()), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(device.count("Volume with id 77 is not part of library 4400"), 1);
        QCOMPARE(library.DeleteVolume(77), OCASTATUS_OK);
        QVERIFY(log.take().empty());
        QCOMPARE(library.ReplaceVolume(full, ParamSet(5)), OCASTATUS_OK);
        QCOMPARE(log.take(), Texts({ "Changed 3.3 5" }));
        ParamSetVolume stored;
        QCOMPARE(library.GetVolume(full, stored), OCASTATUS_OK);
        QCOMPARE(stored.GetData().GetTargetBlockType(), 5u);
        // A parameter-set library deletes without the hook.
        QCOMPARE(library.DeleteVolume(full), OCASTATUS_OK);
        QCOMPARE(log.take(), Texts({ "Changed 3.3 6" }));
        QCOMPARE(library.calls.back(), std::string("replaced 2"));
    }

    void patchDeletionCallsTheHookFirst()
    {
        AgentTestDevice device;
        AgentEventLog log;
        TestLibrary library(PatchONo, OCALIBVOLTYPE_PATCH);
        library.AddEventSubscription(OcaEventID(1, 1), log);
        library.watched = &log;
        std::uint32_t id = 0;
        QCOMPARE(library.AddVolume(Patch({}), id), OCASTATUS_OK);
        log.take();
        QCOMPARE(library.DeleteVolume(id), OCASTATUS_OK);
        QCOMPARE(library.calls.back(), std::string("deleted 1"));
        QCOMPARE(library.eventsAtDelete, std::size_t(0));
        QCOMPARE(log.take(), Texts({ "Changed 3.3 6" }));
    }

    void networkReads()
    {
        AgentTestDevice device;
        OcaCommandRunner runner;
        TestLibrary library(LibraryONo, OCALIBVOLTYPE_PARAM_SET);
        QCOMPARE(runner.run(library, 1, OcaMethodID(3, 2), ParamSet()), OCASTATUS_OK);
        std::uint32_t id = 0;
        QVERIFY(runner.outputs(id));
        QCOMPARE(id, 1u);
        // Access 0 and type 3 cannot be read.
        for (auto const &bad : { ParamSet(1, static_cast<OcaLibAccess>(0)),
                                 ParamSet(1, OCALIBACCESS_FULL, static_cast<OcaLibVolType>(3)) }) {
            QCOMPARE(runner.runRaw(library, 1, OcaMethodID(3, 2), 1, Bytes(runner, bad)),
                     OCASTATUS_PARAMETER_ERROR);
        }
        QCOMPARE(runner.runRaw(library, 1, OcaMethodID(3, 9), 1, QByteArray("\x00", 1)),
                 OCASTATUS_PARAMETER_ERROR);
        AgentEventLog log;
        library.AddEventSubscription(OcaEventID(1, 1), log);
        QCOMPARE(library.SetAccess(OCALIBACCESS_FULL), OCASTATUS_OK);
        QVERIFY(log.take().empty());
        library.canSetAccess = false;
        QCOMPARE(library.SetAccess(OCALIBACCESS_READ_ONLY), OCASTATUS_NOT_IMPLEMENTED);
        QCOMPARE(runner.run(library, 1, OcaMethodID(3, 10)), OCASTATUS_BAD_METHOD);
        // A library of no type.
        TestLibrary none(LibraryONo + 10, OCALIBVOLTYPE_NONE);
        unsigned short count = 0;
        QCOMPARE(none.GetVolumeCount(count), OCASTATUS_INVALID_REQUEST);
        QCOMPARE(runner.run(none, 1, OcaMethodID(3, 7)), OCASTATUS_PARAMETER_ERROR);
        QCOMPARE(none.DeleteVolume(1), OCASTATUS_OK);
    }

    void managerCreatesLibraries()
    {
        AgentTestDevice device;
        OcaLibraryManager &manager = *OcaLibraryManager::GetInstance();
        AgentEventLog log;
        manager.AddEventSubscription(OcaEventID(1, 1), log);
        unsigned int number = 0;
        QCOMPARE(manager.AddLibrary(OCALIBVOLTYPE_PARAM_SET, number), OCASTATUS_NOT_IMPLEMENTED);
        QCOMPARE(manager.DeleteLibrary(4096), OCASTATUS_NOT_IMPLEMENTED);
        QVERIFY(manager.SetCanCreateLibraries(true));
        QCOMPARE(manager.AddLibrary(OCALIBVOLTYPE_PARAM_SET, number), OCASTATUS_OK);
        QVERIFY(number >= 4096);
        QCOMPARE(log.take(), Texts({ "Changed 3.2 4" }));
        QVERIFY(dynamic_cast<OcaLibrary *>(OcaBlock::GetRootBlock()->GetObject(number)) != nullptr);
        OcaList<unsigned int> list;
        QCOMPARE(manager.GetLibraryList(OCALIBVOLTYPE_PARAM_SET, list), OCASTATUS_OK);
        QVERIFY(list.Contains(number));
        QCOMPARE(manager.AddLibrary(OCALIBVOLTYPE_NONE, number), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        unsigned short count = 0;
        QCOMPARE(manager.GetLibraryCount(OCALIBVOLTYPE_NONE, count),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        TestLibrary own(LibraryONo, OCALIBVOLTYPE_PATCH);
        QCOMPARE(manager.DeleteLibrary(LibraryONo), OCASTATUS_INVALID_REQUEST);
        QCOMPARE(manager.DeleteLibrary(4999), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        log.take();
        QCOMPARE(manager.DeleteLibrary(number), OCASTATUS_OK);
        QCOMPARE(log.take(), Texts({ "Changed 3.2 6" }));
        QVERIFY(OcaBlock::GetRootBlock()->GetObject(number) == nullptr);
        QCOMPARE(manager.GetLibraryCount(OCALIBVOLTYPE_PARAM_SET, count), OCASTATUS_OK);
        QCOMPARE(count, 0);
        // Over the network the type is read first: 3 cannot be.
        OcaCommandRunner runner;
        QCOMPARE(runner.runRaw(manager, 1, OcaMethodID(3, 1), 1, QByteArray("\x03", 1)),
                 OCASTATUS_PARAMETER_ERROR);
        manager.RemoveEventSubscription(OcaEventID(1, 1));
    }

    void currentPatch()
    {
        AgentTestDevice device;
        InstalledDelegate installed;
        OcaLibraryManager &manager = *OcaLibraryManager::GetInstance();
        TestLibrary sets(LibraryONo, OCALIBVOLTYPE_PARAM_SET);
        TestLibrary patches(PatchONo, OCALIBVOLTYPE_PATCH);
        OcaBlock first(BlockONo, true, OcaString("first"), OcaList<OcaPort>(), 1);
        OcaBlock second(BlockONo + 1, true, OcaString("second"), OcaList<OcaPort>(), 1);
        for (OcaRoot *object :
             std::initializer_list<OcaRoot *> { &sets, &patches, &first, &second }) {
            QVERIFY(OcaBlock::GetRootBlock()->AddObject(*object));
        }
        std::uint32_t const set = Add(sets, ParamSet());
        OcaLibVolIdentifier const setID(LibraryONo, set);
        std::uint32_t patch = 0;
        patches.AddVolume(Patch({ OcaLibParamSetAssignment(setID, BlockONo),
                                  OcaLibParamSetAssignment(setID, 4999),
                                  OcaLibParamSetAssignment(setID, BlockONo + 1) }),
                          patch);
        AgentEventLog log;
        manager.AddEventSubscription(OcaEventID(1, 1), log);
        QCOMPARE(manager.SetCurrentPatch(OcaLibVolIdentifier(LibraryONo, set)),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(device.count("Patch library 4400 unavailable"), 1);
        QCOMPARE(manager.SetCurrentPatch(OcaLibVolIdentifier(PatchONo, 9)),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(device.count("Patch volume 9 not found in library 4401"), 1);
        OcaLibVolIdentifier const patchID(PatchONo, patch);
        QCOMPARE(manager.SetCurrentPatch(patchID), OCASTATUS_OK);
        QCOMPARE(device.count("Block 4999 not found"), 1);
        QCOMPARE(log.take(), Texts({ "Changed 3.3 1" }));
        QCOMPARE(installed.paramSets.applied,
                 std::vector<unsigned int>({ BlockONo, BlockONo + 1 }));
        // The second block refuses: its status, the first keeps what it got, no event.
        std::uint32_t other = 0;
        patches.AddVolume(Patch({ OcaLibParamSetAssignment(setID, BlockONo),
                                  OcaLibParamSetAssignment(setID, BlockONo + 1) }),
                          other);
        installed.paramSets.applied.clear();
        installed.paramSets.refusing = { BlockONo + 1 };
        QCOMPARE(manager.SetCurrentPatch(OcaLibVolIdentifier(PatchONo, other)),
                 OCASTATUS_DEVICE_ERROR);
        QCOMPARE(installed.paramSets.applied, std::vector<unsigned int>({ BlockONo }));
        QVERIFY(log.take().empty());
        OcaLibVolIdentifier current;
        manager.GetCurrentPatch(current);
        QVERIFY(current == patchID);
        manager.RemoveEventSubscription(OcaEventID(1, 1));
        for (unsigned int number : { LibraryONo, PatchONo, BlockONo, BlockONo + 1 }) {
            OcaBlock::GetRootBlock()->RemoveObject(number);
        }
    }

    void blockParameterSets()
    {
        AgentTestDevice device;
        OcaCommandRunner runner;
        TestLibrary library(LibraryONo, OCALIBVOLTYPE_PARAM_SET);
        OcaBlock block(BlockONo, true, OcaString("block"), OcaList<OcaPort>(), 1);
        OcaBlock::GetRootBlock()->AddObject(library);
        OcaBlock::GetRootBlock()->AddObject(block);
        std::uint32_t const matching = Add(library, ParamSet(1));
        std::uint32_t const foreign = Add(library, ParamSet(7));
        OcaLibVolIdentifier const id(LibraryONo, matching);
        QCOMPARE(runner.run(block, 1, OcaMethodID(3, 11)), OCASTATUS_NOT_IMPLEMENTED);
        QCOMPARE(runner.run(block, 1, OcaMethodID(3, 12), id), OCASTATUS_NOT_IMPLEMENTED);
        QCOMPARE(runner.run(block, 1, OcaMethodID(3, 13)), OCASTATUS_NOT_IMPLEMENTED);
        QCOMPARE(runner.run(block, 1, OcaMethodID(3, 14), id, OcaString("name"), 1u),
                 OCASTATUS_NOT_IMPLEMENTED);
        {
            InstalledDelegate installed;
            ScriptedParamSetDelegate second;
            QVERIFY(!OcaBlock::RegisterParamSetHandler(second));
            QVERIFY(!OcaBlock::UnregisterParamSetHandler(second));
            AgentEventLog log;
            block.AddEventSubscription(OcaEventID(1, 1), log);
            QCOMPARE(block.ApplyParamSet(id), OCASTATUS_OK);
            QCOMPARE(log.take(), Texts({ "Changed 3.4 1" }));
            OcaLibVolIdentifier recent;
            QCOMPARE(block.GetMostRecentParamSetIdentifier(recent), OCASTATUS_OK);
            QVERIFY(recent == id);
            QCOMPARE(block.ApplyParamSet(OcaLibVolIdentifier(LibraryONo, foreign)),
                     OCASTATUS_INVALID_REQUEST);
            QCOMPARE(device.count("Library volume intended for block type 7; this block type = 1"),
                     1);
            QCOMPARE(block.ApplyParamSet(OcaLibVolIdentifier(4999, 1)),
                     OCASTATUS_PARAMETER_OUT_OF_RANGE);
            QCOMPARE(device.count("The requested library (oNo 4999) was not found."), 1);
            QCOMPARE(block.ApplyParamSet(OcaLibVolIdentifier(LibraryONo, 99)),
                     OCASTATUS_PARAMETER_OUT_OF_RANGE);
            QCOMPARE(device.count("Unable to retrieve requested volume from library"), 1);
            QVERIFY(log.take().empty());
            unsigned char const current[] = { 9, 9 };
            installed.paramSets.current = OcaBlob(2, current);
            QCOMPARE(block.StoreCurrentParamSetData(id, OcaString("stored"), 7), OCASTATUS_OK);
            ParamSetVolume stored;
            QCOMPARE(library.GetVolume(matching, stored), OCASTATUS_OK);
            QVERIFY(stored.GetMetadata() ==
                    OcaLibVolMetadata(OcaString("stored"), OCALIBVOLTYPE_PARAM_SET,
                                      OCALIBACCESS_FULL, 7, OcaString("OcaBlock 4100")));
            QVERIFY(stored.GetData() == OcaLibVolData_ParamSet(1, OcaBlob(2, current)));
            block.RemoveEventSubscription(OcaEventID(1, 1));
        }
        OcaBlock::GetRootBlock()->RemoveObject(BlockONo);
        OcaBlock::GetRootBlock()->RemoveObject(LibraryONo);
    }
};

QTEST_GUILESS_MAIN(TestOcaLibraries)
#include "tst_ocalibraries.moc"

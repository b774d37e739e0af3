// The amplifier lists' monitoring while the controller's progress runs (a project's open, whose
// held record changes reach every list batch by batch): the takes of every list wait and go
// together in one pass through the controller, holding what takes one by one hold.
#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "MonitoringProbe.h"
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "CRemoteDriver.h"
#include "DeviceRig.h"
#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "Gui/Views/Tabs/CDevicesTabInProject.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QFile>
#include <QTimer>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using P7742::DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using namespace P7742::GUI::Views::Tabs::DevicesTabs;

namespace {

std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> takesDriver;

quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!takesDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        takesDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return takesDriver.get();
}

QString idText(quint16 id)
{
    return CDeviceKey(id).toString();
}

struct ModeGuard
{
    ApplicationOperationMode op = appOpMode;
    ApplicationOnlineOperationMode online = appOnlineMode;
    ~ModeGuard()
    {
        appOpMode = op;
        appOnlineMode = online;
    }
};

// The amplifiers' in-project flags, as an add or a removal sets them; false when one is refused.
bool setDevicesInProject(ProjectFixture &p, const QList<quint16> &ids, bool inProject)
{
    for (const quint16 id : ids) {
        CDeviceRecord record;
        record.setDeviceId(id);
        record.setInProject(inProject);
        if (!p.controller().setRecord(QVariant(uint(id)), &record))
            return false;
    }
    return true;
}

// The in-project list, the names of the properties its rows monitor shown.
struct InProjectList : CDevicesTabInProject
{
    InProjectList()
        : CDevicesTabInProject(nullptr, nullptr)
    {
    }
    using CDevicesTabBase::projectListMonitoredProperties;
};

} // namespace

class TestDeviceTabTakes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(shippingDriver(), SHIPPING_DB); }
    void cleanupTestCase() { takesDriver.reset(); }

    void takesUnderProgressGoTogether();
    void aRigsTakesUnderProgressGoInParts();
};

// Two in-project lists hear the amplifiers join in batches of changed notices while the
// progress runs, one of them leaving and coming back meanwhile: nothing is taken until the
// progress ends, then one pass takes for both lists, and the use counts at the controller and
// the references at the modules are those of takes one by one; leaving gives back exactly that.
void TestDeviceTabTakes::takesUnderProgressGoTogether()
{
    ModeGuard modes;
    ProjectFixture p(shippingDriver());
    appOpMode = AOM_Edit;
    const QList<quint16> joining = { p.unassigned, p.addDevice(DeviceRig::kUlvo, 1, 9, false),
                                     p.addDevice(DeviceRig::kUlvo, 1, 10, false) };
    QVERIFY(!joining.contains(0));
    InProjectList first;
    InProjectList second;
    TabPump pump({ &first, &second });
    TestMonitoringLedger ledger(p.gui().base());
    pump.setInUse(true);
    const QStringList project = ledger.held();
    QVERIFY(!project.isEmpty());
    // The facade's notices of device properties: one for each pass that announces values.
    int passes = 0;
    QObject listening;
    QObject::connect(&p.gui().gui(), &Controller::AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList, qulonglong) { passes += type == DT_DeviceProperty; });
    QObject::connect(&p.gui().gui(), &Controller::AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant, qulonglong, QVariant) { passes += type == DT_DeviceProperty; });
    const auto setInProject = [&](const QList<quint16> &ids, bool inProject) {
        return setDevicesInProject(p, ids, inProject);
    };
    const auto batch = [&](const QList<quint16> &ids, quint64 changes) {
        QVariantList texts;
        for (const quint16 id : ids)
            texts << idText(id);
        first.onDataChangedList(DT_Device, texts, changes);
        second.onDataChangedList(DT_Device, texts, changes);
    };
    const QStringList names = InProjectList::projectListMonitoredProperties();
    QVERIFY(!names.isEmpty());
    const auto useCounts = [&] {
        QStringList counts;
        for (const quint16 id : joining) {
            for (const QString &name : names)
                counts << name + ' ' + MonitoringProbe::counts(p.controller(), CDevicePropertyKey(id, 0, name));
        }
        return counts;
    };
    const QStringList before = useCounts();
    const quint64 flags = CDeviceRecord::M_Flags;
    const quint64 flagsAndStatus = CDeviceRecord::M_Flags | CDeviceRecord::M_Status;

    // One by one, no progress: a pass for each row of each list.
    QVERIFY(setInProject(joining, true));
    for (const quint16 id : joining)
        pump.changed(DT_Device, idText(id), flags);
    QCOMPARE(passes, 2 * joining.size());
    const QStringList oneByOne = ledger.held();
    const QStringList countsOneByOne = useCounts();
    QVERIFY(oneByOne.size() > project.size());
    QVERIFY(countsOneByOne != before);
    QVERIFY(setInProject(joining, false));
    batch(joining, flags);
    QCOMPARE(ledger.held(), project);
    QCOMPARE(useCounts(), before);

    // Under progress: the batches of a flush, by their changed members; the last amplifier
    // leaves and joins again meanwhile.
    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    passes = 0;
    QVERIFY(setInProject(joining, true));
    batch(joining.mid(0, 2), flags);
    batch(joining.mid(2), flagsAndStatus);
    QVERIFY(setInProject(joining.mid(2), false));
    batch(joining.mid(2), flags);
    QVERIFY(setInProject(joining.mid(2), true));
    batch(joining.mid(2), flags);
    QCoreApplication::processEvents();
    QCOMPARE(passes, 0);
    QCOMPARE(ledger.held(), project);
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(ledger.held(), oneByOne, 2000);
    QCOMPARE(passes, 1);
    QCOMPARE(useCounts(), countsOneByOne);

    // Leaving gives back exactly what was taken.
    QVERIFY(setInProject(joining, false));
    batch(joining, flags);
    QCOMPARE(ledger.held(), project);
    QCOMPARE(useCounts(), before);
    pump.setInUse(false);
    QVERIFY(ledger.verifyBalanced());
}

// A rig of hundreds of amplifiers joins in batches while the progress runs (as the slices of an
// add or the held parts of an open bring them, the event loop turning after each): the takes
// of the list go in parts of a few hundred keys, in different turns of the loop, not in a pass
// whose length would hold the window; the rest once the progress ends. What is held in the end
// is what takes one by one hold.
void TestDeviceTabTakes::aRigsTakesUnderProgressGoInParts()
{
    ModeGuard modes;
    ProjectFixture p(shippingDriver());
    appOpMode = AOM_Edit;
    QList<quint16> joining;
    for (quint8 subnet = 2; subnet <= 7; ++subnet) {
        for (quint8 number = 1; number <= 60; ++number)
            joining << p.addDevice(DeviceRig::kUlvo, subnet, number, false);
    }
    QVERIFY(!joining.contains(0));
    InProjectList list;
    TabPump pump({ &list });
    TestMonitoringLedger ledger(p.gui().base());
    pump.setInUse(true);
    const QStringList project = ledger.held();
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] { ++turns; });
    turn.start();
    // Each pass through the controller: its keys (the starts the modules saw) and its turn.
    QList<QPair<int, int>> passes;
    int started = 0;
    ledger.onEvent = [&](bool on, const QString &) { started += on ? 1 : 0; };
    QObject listening;
    QObject::connect(&p.gui().gui(), &Controller::AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList, qulonglong) {
                         if (type == DT_DeviceProperty)
                             passes << qMakePair(std::exchange(started, 0), turns);
                     });
    const auto setInProject = [&](const QList<quint16> &ids, bool inProject) {
        return setDevicesInProject(p, ids, inProject);
    };
    const auto batch = [&](const QList<quint16> &ids) {
        QVariantList texts;
        for (const quint16 id : ids)
            texts << idText(id);
        list.onDataChangedList(DT_Device, texts, CDeviceRecord::M_Flags);
    };
    constexpr int kBatch = 8;

    // The reference: without a progress, a take for each row as it comes.
    QVERIFY(setInProject(joining, true));
    for (int first = 0; first < joining.size(); first += kBatch)
        batch(joining.mid(first, kBatch));
    const QStringList together = ledger.held();
    QVERIFY(together.size() > project.size() + 800);
    QVERIFY(setInProject(joining, false));
    batch(joining);
    QCOMPARE(ledger.held(), project);

    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    passes.clear();
    started = 0;
    QVERIFY(setInProject(joining, true));
    for (int first = 0; first < joining.size(); first += kBatch) {
        batch(joining.mid(first, kBatch));
        QCoreApplication::processEvents();
    }
    const QList<QPair<int, int>> underProgress = passes;
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(ledger.held(), together, 5000);
    // Parts of about a few hundred keys (a whole batch's amplifiers beyond them at most),
    // each in a turn of its own.
    QVERIFY2(underProgress.size() >= 3, qPrintable(QStringLiteral("%1 passes").arg(underProgress.size())));
    const int names = int(InProjectList::projectListMonitoredProperties().size());
    for (int i = 0; i < underProgress.size(); ++i) {
        QVERIFY2(underProgress.at(i).first <= 256 + kBatch * names,
                 qPrintable(QStringLiteral("a pass of %1 keys").arg(underProgress.at(i).first)));
        if (i > 0)
            QVERIFY(underProgress.at(i).second > underProgress.at(i - 1).second);
    }

    QVERIFY(setInProject(joining, false));
    batch(joining);
    QCOMPARE(ledger.held(), project);
    pump.setInUse(false);
    QVERIFY(ledger.verifyBalanced());
}

TESK_GUI_TEST_MAIN_WITH(TestDeviceTabTakes, "-NoNagScreens")
#include "tst_devicetabtakes.moc"

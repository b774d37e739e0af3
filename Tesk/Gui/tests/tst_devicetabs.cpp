// The device manager's tab pages over the real controller and a working project: the tab
// kit's own checks (record store, monitoring ledger, message responder, dialog opener) and
// the placeholder tab.
#include "GuiFixture.h"
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "CRemoteDriver.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "Gui/ADialogOpener.h"
#include "Gui/Views/Tabs/CEmptyTab.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDialog>
#include <QFile>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using P7742::DataModel::ARecord;
using P7742::DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> deviceTabsDriver;

quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!deviceTabsDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        deviceTabsDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return deviceTabsDriver.get();
}

} // namespace

class TestDeviceTabs : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { deviceTabsDriver.reset(); }

    void kitRecordStore();
    void kitMonitoringLedger();
    void kitMessagesAndOpener();
    void emptyTab();
};

// Stored records answer with exactly the members asked for that they hold; an unreadable
// one fails; the rest still comes from the project.
void TestDeviceTabs::kitRecordStore()
{
    ProjectFixture p(shippingDriver());
    RecordStore store(p.controller());
    CDeviceRecord stored(CDeviceRecord::M_Name | CDeviceRecord::M_Flags);
    stored.setDeviceId(900);
    stored.setName(QStringLiteral("Stored"));
    stored.setFlags(DataModel::DF_InProject);
    store.put(stored);
    store.putUnreadable(ARecord::RT_Device, QString::number(p.tovan));
    QCOMPARE(CDeviceKey(900).toString(), QStringLiteral("900")); // the row ids the tabs read with

    CDeviceRecord read(CDeviceRecord::M_Name | CDeviceRecord::M_Model);
    read.setUniqueId(CDeviceKey(900).toString());
    QVERIFY(p.controller().getRecord(&read));
    QCOMPARE(read.validMembers(), quint64(CDeviceRecord::M_Name | DataModel::VM_UniqueId));
    QCOMPARE(read.name(), QStringLiteral("Stored"));

    CDeviceRecord tovan(CDeviceRecord::M_Name);
    tovan.setUniqueId(CDeviceKey(p.tovan).toString());
    QVERIFY(!p.controller().getRecord(&tovan));
    CDeviceRecord pessa(CDeviceRecord::M_Name);
    pessa.setUniqueId(CDeviceKey(p.pessa).toString());
    QVERIFY(p.controller().getRecord(&pessa));
    QCOMPARE(store.reads.size(), 2);
}

// Net starts per property key; a stop without a start fails at once, a count left fails
// the check.
void TestDeviceTabs::kitMonitoringLedger()
{
    ProjectFixture p(shippingDriver());
    TestMonitoringLedger ledger(p.gui().base());
    const CDevicePropertyKey name(p.pessa, 0, QStringLiteral("Settings_DeviceName"));
    p.controller().addToMonitoring(p.pessa, { QStringLiteral("Settings_DeviceName") }, 2);
    p.controller().addToMonitoring(name, 2);
    QCOMPARE(ledger.count(name.toString()), 2);
    p.controller().removeFromMonitoring(name, 0);
    QCOMPARE(ledger.held(), QStringList { name.toString() + " x1" });
    p.controller().removeFromMonitoring(p.pessa, { QStringLiteral("Settings_DeviceName") }, 0);
    QVERIFY(ledger.verifyBalanced());
    // A stop of a mode-2 start with mode 2 stops nothing: the start stays counted.
    p.controller().addToMonitoring(name, 2);
    p.controller().removeFromMonitoring(name, 2);
    QCOMPARE(ledger.count(name.toString()), 1);
    p.controller().removeFromMonitoring(name, 0);
    QEXPECT_FAIL("", "a stop without a start is a failure", Continue);
    p.controller().removeFromMonitoring(name, 0);
    QCOMPARE(ledger.unmatched, QStringList { name.toString() });
    QVERIFY(ledger.verifyBalanced());
}

// Questions answered in order from the script, then the fallback; the opener records and
// answers until it goes, then the default rejects.
void TestDeviceTabs::kitMessagesAndOpener()
{
    GuiFixture f;
    MessageResponder responder(f.gui());
    responder.answers = { CMessageBoxButtons::No, CMessageBoxButtons::Yes };
    responder.fallback = CMessageBoxButtons::Cancel;
    QList<uint> got;
    for (int i = 0; i < 3; ++i) {
        CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::No;
        emit f.gui().displayMessage(QStringLiteral("text %1").arg(i), QStringLiteral("Title"), buttons,
                                    Controller::AGuiInterface::MT_Warning);
        got << uint(buttons);
    }
    QCOMPARE(got, (QList<uint> { 0x10000, 0x4000, 0x400000 }));
    QCOMPARE(responder.texts().first(), QStringLiteral("Title|text 0|0x14000|4"));

    QWidget parent;
    {
        FakeDialogOpener opener;
        opener.answers = { QDialog::Accepted };
        QCOMPARE(ADialogOpener::current().openServiceFunctions(&parent), int(QDialog::Accepted));
        QCOMPARE(ADialogOpener::current().openServiceFunctions(nullptr), int(QDialog::Rejected));
        QCOMPARE(opener.calls, (QStringList { "openServiceFunctions QWidget", "openServiceFunctions null" }));
    }
    QCOMPARE(ADialogOpener::current().openServiceFunctions(&parent), int(QDialog::Rejected));
}

void TestDeviceTabs::emptyTab()
{
    Views::Tabs::CEmptyTab tab;
    QCOMPARE(int(tab.currentTableId()), 0);
    QCOMPARE(tab.tableIds(), QList<TableId> { TID_None });
    QVERIFY(tab.tabBar());
    QVERIFY(!tab.currentView());
    const ApplicationOperationMode saved = appOpMode;
    TabPump pump({ &tab });
    pump.setOpMode(AOM_MonitoringOff);
    QVERIFY(tab.isMonitoringOffForced());
    pump.setOpMode(AOM_Edit);
    QVERIFY(!tab.isMonitoringOffForced());
    appOpMode = saved;
}

TESK_GUI_TEST_MAIN_WITH(TestDeviceTabs, "-NoNagScreens")
#include "tst_devicetabs.moc"

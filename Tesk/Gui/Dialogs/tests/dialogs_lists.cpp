// The dialogs over the working project: remote-id selection, item conflicts, property table,
// device conflicts and unknown types.
#include "dialogs.h"

#include "CRemoteDriver.h"
#include "ProjectFixture.h"

#include "Controller/P7742Text.h"
#include "Gui/CRemIdSpinBox.h"
#include "Gui/Dialogs/CDeviceConflictDialog.h"
#include "Gui/Dialogs/CItemConflictDialog.h"
#include "Gui/Dialogs/CUnknownTypeDialog.h"
#include "Gui/Dialogs/CPropertiesTableMessageBox.h"
#include "Gui/Dialogs/CRemIdSelectionDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

using namespace P7742;
using namespace P7742::GUI;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

// The shipping driver the working project's devices stand on (closed in cleanupTestCase).
std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> dialogsDriver;

QString spinText(Dialogs::CRemIdSelectionDialog &dialog)
{
    CRemId id;
    dialog.remId(id);
    return id.toString();
}

QStringList rowTexts(const QStandardItemModel *model, int row)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

quorvel::RemLib::RemoteDriver::CRemoteDriver *sharedDialogsDriver()
{
    return dialogsDriver.get();
}

void TestDialogs::initTestCase()
{
    qRegisterMetaType<QAbstractButton *>();
    QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
    dialogsDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
}

void TestDialogs::cleanupTestCase()
{
    dialogsDriver.reset();
}

// The clash's own id is blocked: the proposal is the next free id above it; stepping onto a
// blocked id moves on upwards (down included); OK and Ignore both accept, told apart by the
// selected button.
void TestDialogs::remIdSelection()
{
    ProjectFixture p(dialogsDriver.get());
    QVERIFY(p.addDevice(DeviceRig::kTovan, 1, 10, true) != 0);
    Dialogs::CRemIdSelectionDialog dialog(CRemId(1, 5), CRemId::RemIdMode::Can);
    QCOMPARE(dialog.messageTitle(), QStringLiteral("Device already in use"));
    QVERIFY(dialog.messageText().startsWith(QStringLiteral("Cannot add device 1.05.\nDevice already available in ")));
    // Every device the data model holds blocks its id, the Ulvo outside the project too.
    for (quint8 device : { 5, 6, 7, 8, 10 })
        QVERIFY(dialog.blockedIds().contains(CRemId(1, device).id()));
    QCOMPARE(spinText(dialog), QStringLiteral("1.09"));

    auto *spin = dialog.findChild<CRemIdSpinBox *>();
    spin->setValue(CRemId(1, 9).id());
    spin->stepBy(1); // onto 1.10
    QCOMPARE(spinText(dialog), QStringLiteral("1.11"));
    spin->setValue(CRemId(1, 4).id());
    spin->stepBy(1); // onto 1.05: past 1.06 to 1.08
    QCOMPARE(spinText(dialog), QStringLiteral("1.09"));
    spin->stepBy(-1); // onto 1.08: back up
    QCOMPARE(spinText(dialog), QStringLiteral("1.09"));

    for (const char *text : { "Ignore", "OK" }) {
        ModalDriver driver;
        driver.press(QLatin1String(text));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(driver.done());
        QCOMPARE(dialog.selectedButton(),
                 QLatin1String(text) == QLatin1String("OK") ? CMessageBox::Ok : CMessageBox::Ignore);
    }
}

// A clash at the range's end has nothing above: the nearest free id below is proposed.
void TestDialogs::remIdAtRangeEnd()
{
    ProjectFixture p(dialogsDriver.get());
    QVERIFY(p.addDevice(DeviceRig::kTovan, 7, 63, true) != 0);
    QVERIFY(p.addDevice(DeviceRig::kTovan, 7, 62, true) != 0);
    Dialogs::CRemIdSelectionDialog dialog(CRemId(7, 63), CRemId::RemIdMode::Can);
    QCOMPARE(spinText(dialog), QStringLiteral("7.61"));
    QPushButton *ok = qobject_cast<QPushButton *>(ModalDriver::button(&dialog, QStringLiteral("OK")));
    QVERIFY(ok && ok->isEnabled());
}

// One row per id, an unreadable one empty; the list sorted by view name.
void TestDialogs::itemConflicts()
{
    ProjectFixture p(dialogsDriver.get());
    QVERIFY(p.fader != 0);
    Dialogs::ItemConflictDialog::CItemConflictDialog dialog({ p.fader, 987654321ull });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Conflicting remote controls"));
    const QStandardItemModel *model = dialog.model();
    QCOMPARE(model->rowCount(), 2);
    QStringList rows { rowTexts(model, 0).join('|'), rowTexts(model, 1).join('|') };
    rows.sort();
    QCOMPARE(rows, (QStringList { "Stage|" + P7742Text::remoteItemName(quorvel::Gui::RCT_Fader) + "|Level", "||" }));
    QCOMPARE(dialog.list()->header()->sortIndicatorSection(), 0);
    QCOMPARE(dialog.list()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

// Unknown properties and devices without a valid remote id give no row; a channel property
// names its channel; removing drops every row of the key.
void TestDialogs::propertyTable()
{
    ProjectFixture p(dialogsDriver.get());
    const CDevicePropertyKey unknownProperty(p.tovan, 1, QStringLiteral("No_Such_Property"));
    const CDevicePropertyKey unknownDevice(999, 1, QStringLiteral("Config_PotiLevel"));
    Dialogs::CPropertiesTableMessageBox box(QStringLiteral("Not answered"), QStringLiteral("Snapshot"),
                                            CMessageBox::Warning, CMessageBox::Save | CMessageBox::Cancel,
                                            { CKey(unknownProperty), CKey(p.loaded), CKey(unknownDevice),
                                              CKey(p.unloaded) });
    const QStandardItemModel *model = box.model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(rowTexts(model, 0).mid(0, 2), (QStringList { "1.05", "A" }));
    QVERIFY(!rowTexts(model, 0).at(2).isEmpty());
    QCOMPARE(box.listProperties(), (QList<CDevicePropertyKey> { p.loaded, p.unloaded }));
    box.addProperty(p.loaded);
    box.removeProperty(p.loaded);
    QCOMPARE(box.listProperties(), QList<CDevicePropertyKey> { p.unloaded });
}

// Rows per conflict and device, sorted by remote id, the first one selected; counts add and
// subtract; Wink passes the selected rows' remote ids; Go offline and Quit only signal, and
// Escape and the close box do nothing; the last removal closes the dialog at 0 conflicts.
void TestDialogs::deviceConflicts()
{
    ProjectFixture p(dialogsDriver.get());
    using namespace Dialogs::DeviceConflictDialog;
    CDeviceConflictDialog dialog;
    auto *table = dialog.findChild<QTableWidget *>();
    auto *count = dialog.findChildren<QLabel *>().first();
    dialog.addConflictedDevice(DCT_Firmware, p.pessa, 1);
    dialog.addConflictedDevice(DCT_RemId, p.tovan, 3);
    dialog.addConflictedDevice(DCT_DeviceType, p.pessa, 0); // nothing
    dialog.addConflictedDevice(DCT_DeviceType, p.pessa, 1);
    QCOMPARE(count->text(), QStringLiteral("3 conflict(s) detected."));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1.05"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("No. of devices using the same ID: 3"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("1.06"));
    dialog.removeConflictedDevice(DCT_RemId, p.tovan, 1);
    QCOMPARE(table->item(dialog.rowOfDeviceId(DCT_RemId, p.tovan), 2)->text(),
             QStringLiteral("No. of devices using the same ID: 2"));
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->item(table->selectionModel()->selectedRows().first().row(), 1)->text(), QStringLiteral("1.06"));

    auto *wink = qobject_cast<QPushButton *>(ModalDriver::button(&dialog, QStringLiteral("Wink")));
    QVERIFY(wink->isEnabled());
    table->selectAll();
    DeviceRig::clearCalls(p.gui().base());
    wink->click();
    const QString winks = DeviceRig::calls(p.gui().base(), QStringLiteral("deviceWink")).join(' ');
    QVERIFY2(winks.contains(QStringLiteral("1.05")) && winks.contains(QStringLiteral("1.06")), qPrintable(winks));
    table->clearSelection();
    QVERIFY(!wink->isEnabled());

    QStringList seen;
    connect(&dialog, &CDeviceConflictDialog::quit, this, [&] { seen << "quit"; });
    connect(&dialog, &CDeviceConflictDialog::requestOffline, this, [&](bool on) { seen << QStringLiteral("offline %1").arg(on); });
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        ModalDriver::button(&dialog, QStringLiteral("Quit ") + QCoreApplication::applicationName())->click();
        ModalDriver::button(&dialog, QStringLiteral("Go offline"))->click();
        seen << QStringLiteral("open %1").arg(dialog.isVisible());
        dialog.removeConflictedDevice(DCT_Firmware, p.pessa, 1);
        dialog.removeConflictedDevice(DCT_DeviceType, p.pessa, 5);
        dialog.removeConflictedDevice(DCT_RemId, p.tovan, 2);
    });
    QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(9); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(seen, (QStringList { "quit", "offline 1", "open 1" }));
    QCOMPARE(count->text(), QStringLiteral("0 conflict(s) detected."));
}

void TestDialogs::unknownTypes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("dismissable");
    const QString app = QCoreApplication::applicationName();
    QTest::newRow("device") << 0 << "Unsupported device found"
                            << "At least one unknown device type has been found.\nYour current version of " + app +
                                   " does not support device 1.05.\n"
                            << "Yes" << true;
    QTest::newRow("speaker") << 1 << "Unsupported loudspeaker type found"
                             << "An unknown type of loudspeaker has been found in device 1.05.\nYour current version of " +
                                    app + " does not support"
                             << "Yes" << true;
    QTest::newRow("speaker offline") << 2 << "Unsupported loudspeaker type found"
                                     << "An unknown type of loudspeaker has been found in device 1.05.\nYour current "
                                        "version of " + app + " does not support this loudspeaker type and must"
                                     << "Go Offline" << false;
    QTest::newRow("not supported") << 3 << "Unsupported loudspeaker type found"
                                   << "An unsupported loudspeaker type has been found in device 1.05.\n"
                                   << "Go Offline" << false;
}

// The texts per kind (the placeholders swap between kind 0 and the others); kinds 0 and 1
// close on Escape, 2 and 3 do not.
void TestDialogs::unknownTypes()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, opening);
    QFETCH(QString, action);
    QFETCH(bool, dismissable);
    ProjectFixture p(dialogsDriver.get());
    Dialogs::DeviceConflictDialog::CUnknownTypeDialog dialog(p.tovan, kind);
    QCOMPARE(dialog.windowTitle(), title);
    QVERIFY2(dialog.messageText().startsWith(opening), qPrintable(dialog.messageText()));
    QVERIFY(ModalDriver::button(&dialog, action));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.isVisible(), !dismissable);
}

// With every id of the CAN range blocked there is no free id: OK is disabled, Ignore stays.
void TestDialogs::remIdAllBlocked()
{
    ProjectFixture p(dialogsDriver.get());
    for (quint8 subnet = 0; subnet < 8; ++subnet) {
        for (quint8 device = 1; device <= 63; ++device) {
            if (subnet != 1 || device < 5 || device > 8) // the fixture's own devices
                p.addDevice(DeviceRig::kTovan, subnet, device, true);
        }
    }
    Dialogs::CRemIdSelectionDialog dialog(CRemId(3, 30), CRemId::RemIdMode::Can);
    QCOMPARE(dialog.blockedIds().size(), 8 * 63);
    QVERIFY(!ModalDriver::button(&dialog, QStringLiteral("OK"))->isEnabled());
    QVERIFY(ModalDriver::button(&dialog, QStringLiteral("Ignore"))->isEnabled());
    QCOMPARE(spinText(dialog), QStringLiteral("3.30"));
}

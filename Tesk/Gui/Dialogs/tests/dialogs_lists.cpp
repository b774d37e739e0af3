// The dialogs over the working project: remote-id selection, item conflicts, property table.
#include "dialogs.h"

#include "CRemoteDriver.h"
#include "ProjectFixture.h"

#include "Controller/P7742Text.h"
#include "Gui/CRemIdSpinBox.h"
#include "Gui/Dialogs/CItemConflictDialog.h"
#include "Gui/Dialogs/CPropertiesTableMessageBox.h"
#include "Gui/Dialogs/CRemIdSelectionDialog.h"

#include <QHeaderView>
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

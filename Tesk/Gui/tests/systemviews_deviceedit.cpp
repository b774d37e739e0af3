// The device-list edit dialog on the real controller: the error text of the check codes, the
// end of the editing with its questions, the details area's requests and the overlay that
// follows the main window.
#include "systemviews.h"

#include "Controller/DeviceEditReturnCode.h"
#include "ModalDriver.h"
#include "ProjectFixture.h"

#include <QDir>
#include <QLabel>
#include <QTextBrowser>

using P7742::GUI::Dialogs::DeviceEditDialog::CDeviceEditDialog;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

// A dialog over its own window, as the device manager view opens it, with real amplifiers.
struct EditRig
{
    explicit EditRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : f(withDriver(driver))
    {
        for (quint8 number : { 5, 6 })
            ids << DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, number, true);
        ids << DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 7, false);
        window.setGeometry(100, 100, 800, 600);
        dialog = new CDeviceEditDialog(QRect(20, 40, 700, 500), &window);
        for (quint16 id : ids)
            dialog->onDataAdded(DT_Device, QString::number(id), {});
    }
    QString key(int index) const { return QString::number(ids.at(index)); }
    void moveTo(int index, quint8 number)
    {
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_RemId);
        record.setRemId(CRemId(1, number));
        QVERIFY(dialog->tempModel()->setDataRecord(key(index), &record));
    }
    bool inProject(int index) const
    {
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Flags);
        record.setUniqueId(uint(ids.at(index)));
        return f.controller().getRecord(&record) && record.isInProject();
    }
    // Unchecks the edit button as the user does.
    void endEditing() { emit dialog->deviceArea()->inProjectList()->deviceListEditButtonClicked(false); }
    bool editButtonChecked() const { return dialog->deviceArea()->inProjectList()->deviceListEditButtonChecked(); }

    GuiFixture f;
    QList<quint16> ids;
    QWidget window;
    QPointer<CDeviceEditDialog> dialog; // child of window
};

} // namespace

void TestSystemViews::deviceEditErrorText_data()
{
    QTest::addColumn<QList<unsigned int>>("codes");
    QTest::addColumn<unsigned int>("result");
    QTest::addColumn<QString>("text");
    const QString a = CRemId(1, 5).toString();
    const QString b = CRemId(1, 6).toString();
    QTest::newRow("no error") << QList<unsigned int>({ 1u, 0u }) << 1u << QString();
    QTest::newRow("same id twice") << QList<unsigned int>({ 0x5u, 0x4u }) << 0x5u
                                   << QStringLiteral("Error %1: Remote ID is already in use.\n"
                                                     "Error %2: Remote ID is already in use.\n")
                                          .arg(a, b);
    QTest::newRow("bits in table order")
        << QList<unsigned int>({ 0x3Au, 0u }) << 0x3Au
        << QStringLiteral("Error %1: Device does not exist.\nError %1: Device is not part of the project.\n"
                          "Error  %1: Device is locked for editing.\n"
                          "Error  %1: Changing model of existing device is not supported.\n")
               .arg(a);
    QTest::newRow("no free id once, last") << QList<unsigned int>({ 0x44u, 0x40u }) << 0x44u
                                           << QStringLiteral("Error %1: Remote ID is already in use.\n"
                                                             "Error: At least 1 Remote ID must be freely assignable.\n")
                                                  .arg(a);
}

void TestSystemViews::deviceEditErrorText()
{
    QFETCH(QList<unsigned int>, codes);
    QFETCH(unsigned int, result);
    QFETCH(QString, text);
    QList<DataModel::CDeviceRecord> records;
    for (quint8 number : { 5, 6 }) {
        DataModel::CDeviceRecord record;
        record.setRemId(CRemId(1, number));
        records << record;
    }
    QCOMPARE(CDeviceEditDialog::errorText(records, codes, result), text);
}

void TestSystemViews::deviceEditEnd_data()
{
    QTest::addColumn<QString>("change"); // "", "remove" (the first device) or "clash"
    QTest::addColumn<QString>("answer"); // the question's answer or the error box's button
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("applied");
    QTest::newRow("no change") << "" << "" << true << false;
    QTest::newRow("Yes applies") << "remove" << "Yes" << true << true;
    QTest::newRow("No discards") << "remove" << "No" << true << false;
    QTest::newRow("Cancel edits on") << "remove" << "Cancel" << false << false;
    QTest::newRow("errors, OK edits on") << "clash" << "OK" << false << false;
    QTest::newRow("errors, Discard") << "clash" << "Discard" << true << false;
}

void TestSystemViews::deviceEditEnd()
{
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    QFETCH(bool, applied);
    setModes(1, 0);
    EditRig rig(m_driver.get());
    QVERIFY(rig.inProject(0));
    rig.dialog->show();
    if (change == QLatin1String("remove"))
        QVERIFY(rig.dialog->tempModel()->removeDeviceFromProject(QVariant(rig.key(0))));
    if (change == QLatin1String("clash")) {
        rig.moveTo(0, 9);
        rig.moveTo(1, 9);
    }
    MessageResponder responder(rig.f.gui());
    const QHash<QString, CMessageBoxButtons::StandardButton> answers {
        { "Yes", CMessageBoxButtons::Yes }, { "No", CMessageBoxButtons::No }, { "Cancel", CMessageBoxButtons::Cancel } };
    if (answers.contains(answer))
        responder.answers << answers.value(answer);
    ModalDriver modal;
    QString errors;
    if (change == QLatin1String("clash"))
        modal.act([&](QWidget *box) {
            if (auto *browser = box->findChild<QTextBrowser *>(QStringLiteral("deviceEditErrors")))
                errors = browser->toPlainText();
            if (QAbstractButton *button = ModalDriver::button(box, answer))
                button->click();
        });

    rig.endEditing();
    QVERIFY2(modal.faults.isEmpty(), qPrintable(modal.faults.join('\n')));
    if (change == QLatin1String("clash")) {
        QCOMPARE(modal.titles, QStringList({ "Device configuration error" }));
        const QString line = QStringLiteral("Error %1: Remote ID is already in use.").arg(CRemId(1, 9).toString());
        QCOMPARE(errors, line + '\n' + line + '\n');
        QVERIFY(responder.questions.isEmpty());
    } else if (change.isEmpty()) {
        QVERIFY(responder.questions.isEmpty());
    } else {
        QCOMPARE(responder.texts(),
                 QStringList({ QStringLiteral("Device changes|Do you want to apply the changes?|0x%1|4")
                                   .arg(unsigned(CMessageBoxButtons::Yes | CMessageBoxButtons::No
                                                 | CMessageBoxButtons::Cancel),
                                        0, 16) }));
    }
    QCOMPARE(!rig.dialog->isVisible(), closed);
    QCOMPARE(rig.dialog->result(), closed ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(rig.inProject(0), !applied);
    if (!closed) {
        // Editing goes on: the button checked again and the changes still in the copy.
        QVERIFY(rig.editButtonChecked());
        QVERIFY(rig.dialog->tempModel()->userChangedDevice(rig.key(change == QLatin1String("clash") ? 1 : 0)));
    }
}

// The details area's requests, Escape and mode changes, and the table of a newly added
// amplifier.
void TestSystemViews::deviceEditRequests()
{
    setModes(1, 0);
    EditRig rig(m_driver.get());
    CDeviceEditDialog &dialog = *rig.dialog;
    dialog.show();
    CDetailsArea &details = *dialog.detailsArea();
    bool editable = true;
    emit details.deviceModelEditable(rig.key(0), editable);
    QVERIFY(!editable);
    DataModel::CDeviceRecord newDevice;
    newDevice.setRemId(CRemId(1, 20));
    newDevice.setModel(quorvel::CoreLib::DeviceType::Tovan);
    newDevice.setName(QStringLiteral("New"));
    newDevice.setInputMode2(DataModel::CDeviceRecord().inputMode2());
    newDevice.setOutputMode(DataModel::CDeviceRecord().outputMode());
    DeviceTable::CDevicesTableModelTempEdit::MessageCode code = DeviceTable::CDevicesTableModelTempEdit::MC_None;
    QList<CRemId> changed;
    QVERIFY(dialog.tempModel()->addDeviceToProject(newDevice, code, changed));
    QList<DataModel::CDeviceRecord> records;
    dialog.tempModel()->userChanges(records);
    QCOMPARE(records.size(), 1);
    const QString added = records.first().uniqueId().toString();
    emit details.deviceModelEditable(added, editable);
    QVERIFY(editable);

    // Set: taken after the emitting event; a record of another kind is only deleted (and one
    // still pending when the dialog goes is deleted with it, which ASan's leak check sees).
    auto *rename = new DataModel::CDeviceRecord(DataModel::CDeviceRecord::M_Name);
    rename->setName(QStringLiteral("Desk"));
    emit details.setDeviceData(rig.key(0), rename);
    emit details.setDeviceData(rig.key(1), new DataModel::CProjectSettingsRecord);
    QVERIFY(!dialog.tempModel()->userChangedDevice(rig.key(0)));
    QTRY_VERIFY(dialog.tempModel()->userChangedDevice(rig.key(0)));
    QVERIFY(!dialog.tempModel()->userChangedDevice(rig.key(1)));
    DataModel::CDeviceRecord read(DataModel::CDeviceRecord::M_Name);
    emit details.deviceData(rig.key(0), &read);
    QCOMPARE(read.name(), QStringLiteral("Desk"));

    // Adding a detected amplifier selects it in the in-project table.
    dialog.tempModel()->addDeviceToProject(QList<QVariant>({ rig.key(2) }));
    QVariantList selected;
    dialog.selectedItems(selected, TID_AmplifiersInProject);
    QCOMPARE(selected, QVariantList({ rig.key(2) }));

    // Neither Escape nor a mode change ends the editing.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.onAppOpModeChanged(AOM_Edit, AOM_Rehearse);
    dialog.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
    QVERIFY(dialog.isVisible());
    emit details.setDeviceData(rig.key(1), new DataModel::CDeviceRecord);
    delete rig.dialog.data();
}

// The overlay covers the window and keeps the content over the view's area as the window
// moves and grows (the window cannot be pinned on Linux); the window is movable again after.
void TestSystemViews::deviceEditOverlay()
{
    EditRig rig(m_driver.get());
    CDeviceEditDialog &dialog = *rig.dialog;
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.geometry(), rig.window.geometry());
    QCOMPARE(dialog.content()->geometry(), QRect(20, 40, 700, 500));
    QCOMPARE(dialog.deviceArea()->currentTableId(), TID_AmplifiersInProject);
    QVERIFY(!dialog.deviceArea()->tableIdEnabled(TID_Interfaces));
    QVERIFY(!dialog.deviceArea()->tableIdEnabled(TID_Channels));
    QVERIFY(rig.editButtonChecked());
    rig.window.show();
    dialog.show();
    rig.window.setGeometry(150, 120, 900, 650);
    QTRY_COMPARE(dialog.geometry(), rig.window.geometry());
    QTRY_COMPARE(dialog.content()->geometry(), QRect(20, 40, 800, 550));

    // Around the areas the window shows through, dimmed by half, in opaque pixels: nothing is
    // left to a compositor (without one, translucent pixels come out black).
    QPalette white = rig.window.palette();
    white.setColor(QPalette::Window, Qt::white);
    rig.window.setPalette(white);
    rig.window.setAutoFillBackground(true);
    rig.window.setGeometry(150, 120, 901, 650);
    QTRY_COMPARE(dialog.geometry(), rig.window.geometry());
    const QImage shot = dialog.grab().toImage();
    for (const QPoint &at : { QPoint(5, 5), QPoint(10, 600) }) {
        const QRgb pixel = shot.pixel(at);
        QVERIFY2(qAlpha(pixel) == 255 && qAbs(qRed(pixel) - 127) <= 2 && qAbs(qBlue(pixel) - 127) <= 2,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel, 8, 16).arg(at.x()).arg(at.y())));
    }
}

// The device area is made on the copy: both lists editing from the start, and the channels
// tab, which the dialog does not offer, without a table while the dialog opens and shows; shown
// after all, it lists what a channels tab made at once lists.
void TestSystemViews::deviceEditAreaMadeOnTheCopy()
{
    setModes(1, 0);
    ProjectFixture p(m_driver.get());
    QWidget window;
    window.setGeometry(100, 100, 800, 600);
    auto *dialog = new CDeviceEditDialog(QRect(20, 40, 700, 500), &window);
    CDeviceArea &area = *dialog->deviceArea();
    QCOMPARE(area.inProjectList()->tableModel(), dialog->tempModel());
    QVERIFY(area.unassignedList()->tableModel() != dialog->tempModel());
    QVERIFY(area.deviceListEditingEnabled() && area.inProjectList()->deviceListEditButtonChecked());
    window.show();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    Tabs::ChannelsTabs::CChannelsTab &channels = *area.channelsTab();
    QVERIFY(!channels.table());

    Tabs::ChannelsTabs::CChannelsTab reference;
    area.setTableIdEnabled(TID_Channels, true);
    area.setCurrentTableId(TID_Channels);
    QVERIFY(channels.table() && channels.table()->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(reference.tableModel()->rowCount() > 1);
    QCOMPARE(channels.tableModel()->ids(), reference.tableModel()->ids());
    QCOMPARE(channels.channelsTabBar()->countLabel()->text(), reference.channelsTabBar()->countLabel()->text());
}

// A project row's Input mode and Output mode cells show their mode texts while the list is
// edited, before and after the row itself is changed, as the project's list shows them.
void TestSystemViews::deviceEditKeepsTheModeCells()
{
    setModes(1, 0);
    ProjectFixture p(m_driver.get());
    QWidget window;
    window.setGeometry(100, 100, 800, 600);
    auto *dialog = new CDeviceEditDialog(QRect(20, 40, 700, 500), &window);
    window.show();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QString tovan = QString::number(p.tovan);
    DeviceTable::CDevicesTablePlainTextModel project(TID_AmplifiersInProject);
    project.setColumnOrder({ DeviceTable::ACOL_Name, DeviceTable::ACOL_InputMode, DeviceTable::ACOL_OutputMode });
    project.setIds({ tovan });
    DeviceTable::CDevicesTableModelTempEdit &edited = *dialog->tempModel();
    const auto text = [&tovan](const DeviceTable::CDevicesTableModel &model, DeviceTable::AmplifierColumn kind) {
        const int row = model.rowOfUniqueId(tovan);
        const int column = model.findColumnByACOL(kind);
        return row < 0 || column < 0 ? QStringLiteral("(no cell)") : model.index(row, column).data().toString();
    };
    const QList<DeviceTable::AmplifierColumn> modes = { DeviceTable::ACOL_InputMode, DeviceTable::ACOL_OutputMode };
    for (DeviceTable::AmplifierColumn kind : modes) {
        QVERIFY(!text(project, kind).isEmpty());
        QCOMPARE(text(edited, kind), text(project, kind));
    }
    // The row renamed in the list: its modes stay shown.
    DataModel::CDeviceRecord renamed(DataModel::CDeviceRecord::M_Name);
    renamed.setName(QStringLiteral("Left hang"));
    QVERIFY(edited.setDataRecord(tovan, &renamed));
    QVERIFY(edited.userChangedDevice(tovan));
    QCoreApplication::processEvents();
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/editing-shots"));
    shots.mkpath(QStringLiteral("."));
    dialog->grab().save(shots.filePath(QStringLiteral("edit-amps-modes.png")));
    for (DeviceTable::AmplifierColumn kind : modes)
        QCOMPARE(text(edited, kind), text(project, kind));
}

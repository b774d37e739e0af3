// The device-list edit dialog on the real controller: the error text of the check codes, the
// end of the editing with its questions, the details area's requests and the overlay that
// follows the main window.
#include "systemviews.h"

#include "Controller/DeviceEditReturnCode.h"
#include "Gui/Views/Tabs/ADevicePropertiesPage.h"
#include "Gui/Views/Tabs/CDevicePropertiesTab.h"
#include "Gui/Views/Tabs/CDevicesTabBarInProject.h"
#include "Gui/Views/Tabs/CDevicesTabInProject.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "ModalDriver.h"
#include "ProjectFixture.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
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

namespace {

// The edit dialog over the fixture's project, shown, as the device manager view opens it: the
// view answers with the dialog's list while it is open.
struct ProjectEditRig
{
    explicit ProjectEditRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
        , asks(deviceAreaSelection())
    {
        setModes(1, 0);
        deviceAreaSelection() = [this](QList<QVariant> &items) {
            if (dialog)
                dialog->selectedItems(items, TID_AmplifiersInProject);
            return TID_AmplifiersInProject;
        };
        window.setGeometry(100, 100, 900, 650);
        dialog = new CDeviceEditDialog(QRect(20, 40, 850, 600), &window);
        window.show();
        dialog->show();
    }
    // The Properties pane's tab once the details area has made it; null before.
    Tabs::DevicesTabs::CDevicePropertiesTab *properties() const
    {
        return dialog->detailsArea()->findChild<Tabs::DevicesTabs::CDevicePropertiesTab *>();
    }

    ProjectFixture p;
    QScopedValueRollback<DeviceAreaSelection> asks;
    QWidget window;
    QPointer<CDeviceEditDialog> dialog; // child of window
};

} // namespace

// "- Amp" in Edit amps: the Properties pane follows the removal and shows nothing of the
// amplifier that left the project's list (no remote id, no model), also where the page of the
// removed amplifier's model stays (the Holma's, which serves no amplifier as well).
void TestSystemViews::deviceEditPropertiesFollowRemoval()
{
    ProjectEditRig rig(m_driver.get());
    const ProjectFixture &p = rig.p;
    CDeviceEditDialog *dialog = rig.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    Tabs::DevicesTabs::CDevicesTabInProject *list = dialog->deviceArea()->inProjectList();
    DeviceTable::CDeviceTableView *table = list->table();
    QVERIFY(table);
    QPointer<Tabs::DevicesTabs::CDevicePropertiesTab> properties;
    using Page = Tabs::DevicesTabs::ADevicePropertiesPage;
    // "<remote id> <model>" as the page shows them.
    auto shown = [&properties] {
        const Page *page = properties ? properties->currentViewContent() : nullptr;
        const auto *item = page ? page->slotItem(Page::FN_RemId) : nullptr;
        return item ? item->storedRemoteValue().toString() + QLatin1Char(' ') + QString::number(uint(page->model()), 16)
                    : QStringLiteral("(no page)");
    };
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/editing-shots"));
    shots.mkpath(QStringLiteral("."));
    for (const quint16 device : { p.holma, p.tovan }) {
        const QString id = QString::number(device);
        // Selected with a click on its row, as the user does.
        QTRY_VERIFY(dialog->tempModel()->rowOfUniqueId(id) >= 0);
        const QModelIndex cell = table->model()->index(dialog->tempModel()->rowOfUniqueId(id), 0);
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QTRY_VERIFY((properties = rig.properties()));
        QTRY_COMPARE(properties->selectedIds(), QList<QVariant>({ id }));
        const QString before = shown();
        QVERIFY2(!before.startsWith(QLatin1Char(' ')) && !before.endsWith(QLatin1String(" a7000000")), qPrintable(before));

        QPushButton *remove = list->bar()->deleteButton();
        QVERIFY(remove && remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_VERIFY(dialog->tempModel()->rowOfUniqueId(id) < 0);
        QCoreApplication::processEvents();
        dialog->grab().save(shots.filePath(QStringLiteral("edit-amps-removed-%1.png").arg(id)));
        QVERIFY(!properties->selectedIds().contains(id));
        // No remote id, the unknown model.
        QCOMPARE(shown(), QStringLiteral(" a7000000"));
    }
}

// One text per output mode: the Properties pane's output buttons say what the amplifier list's
// Output mode cell says for the mode each button gives (A/B paired so, C/D dual).
void TestSystemViews::deviceEditOutputModeTexts()
{
    ProjectEditRig rig(m_driver.get());
    const ProjectFixture &p = rig.p;
    CDeviceEditDialog *dialog = rig.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QString tovan = QString::number(p.tovan);
    DeviceTable::CDevicesTableModelTempEdit &edited = *dialog->tempModel();
    QTRY_VERIFY(edited.rowOfUniqueId(tovan) >= 0);
    dialog->setSelectedItems({ tovan }, TID_AmplifiersInProject);
    QPointer<Tabs::DevicesTabs::CDevicePropertiesTab> properties;
    QTRY_VERIFY((properties = rig.properties()));
    QTRY_COMPARE(properties->selectedIds(), QList<QVariant>({ tovan }));
    using Page = Tabs::DevicesTabs::ADevicePropertiesPage;
    const Page::Function buttons[] = { Page::FN_OutputABDual, Page::FN_OutputABMix, Page::FN_OutputAB2Way };
    for (int mode = 0; mode < 3; ++mode) {
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_OutputMode);
        record.setOutputMode(DataModel::OutputMode(mode));
        QVERIFY(edited.setDataRecord(tovan, &record));
        const QModelIndex cell = edited.index(edited.rowOfUniqueId(tovan), edited.findColumnByACOL(DeviceTable::ACOL_OutputMode));
        const QString listed = cell.data().toString();
        QVERIFY2(!listed.isEmpty(), qPrintable(QString::number(mode)));
        const Page *page = properties->currentViewContent();
        QVERIFY(page && page->slotItem(buttons[mode]));
        QCOMPARE(page->slotItem(buttons[mode])->label(), listed);
    }
    QCoreApplication::processEvents();
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/editing-shots"));
    shots.mkpath(QStringLiteral("."));
    dialog->grab().save(shots.filePath(QStringLiteral("edit-amps-output-modes.png")));
}

namespace {

// A rig's worth of detected amplifiers (none in the project yet) under the edit dialog.
struct BigEditRig
{
    static constexpr int kSubnets = 5;
    static constexpr int kPerSubnet = 60;
    static constexpr int kAmplifiers = kSubnets * kPerSubnet;

    explicit BigEditRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : f(withDriver(driver))
    {
        for (quint8 subnet = 1; subnet <= kSubnets; ++subnet) {
            for (quint8 number = 1; number <= kPerSubnet; ++number) {
                const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, subnet, number, false);
                DeviceRig::setStatus(f.base(), id, DataModel::DS_Found | DataModel::DS_Connected);
            }
        }
        window.setGeometry(100, 100, 900, 700);
    }

    // The ids of the list's rows, in order.
    static QStringList rows(const Tabs::DevicesTabs::CDevicesTabBase &list) { return list.tableModel()->ids(); }
    // Everything the dialog shows and would hand over: the two lists' rows, their selections and
    // the copy's changes (one line per device, by id).
    static QString state(CDeviceEditDialog &dialog)
    {
        CDeviceArea &area = *dialog.deviceArea();
        QVariantList inProject;
        QVariantList unassigned;
        dialog.selectedItems(inProject, TID_AmplifiersInProject);
        dialog.selectedItems(unassigned, TID_UnassignedAmplifiers);
        QList<DataModel::CDeviceRecord> records;
        dialog.tempModel()->userChanges(records);
        QStringList changes;
        for (const DataModel::CDeviceRecord &record : qAsConst(records))
            changes << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(record.uniqueId().toString(), record.remId().toString(), record.name())
                           .arg(record.isInProject())
                           .arg(record.inputMode2());
        changes.sort();
        return QStringLiteral("in project: %1\nselected: %2\ndetected: %3\nselected: %4\nchanges:\n%5")
            .arg(rows(*area.inProjectList()).join(' '), QVariant(inProject).toStringList().join(' '),
                 rows(*area.unassignedList()).join(' '), QVariant(unassigned).toStringList().join(' '),
                 changes.join('\n'));
    }
    // Ctrl+A in the detected list, then its Add to project.
    static void addAllDetected(CDeviceEditDialog &dialog)
    {
        Tabs::DevicesTabs::CDevicesTabUnassigned &detected = *dialog.deviceArea()->unassignedList();
        QTest::keyClick(detected.table(), Qt::Key_A, Qt::ControlModifier);
        auto *add = detected.findChild<QPushButton *>(QStringLiteral("addButton"));
        QVariantList selected;
        detected.selectedItems(selected, TID_UnassignedAmplifiers);
        QVERIFY2(add && add->isEnabled(), qPrintable(QStringLiteral("%1 selected of %2, add %3")
                                                         .arg(selected.size())
                                                         .arg(rows(detected).size())
                                                         .arg(add ? add->isVisible() : -1)));
        QTest::mouseClick(add, Qt::LeftButton);
    }
    CDeviceEditDialog *open()
    {
        auto *dialog = new CDeviceEditDialog(QRect(20, 40, 800, 600), &window);
        dialog->deviceArea()->setCurrentTableId(TID_UnassignedAmplifiers);
        dialog->show();
        return dialog;
    }

    GuiFixture f;
    QWidget window;
};

// Runs start from inside a running event loop, then counts the beats of a zero timer (one a
// turn of the loop), calling beat at each, until done holds (bounded); the beats.
int beatsUntil(const std::function<void()> &start, const std::function<bool()> &done,
               const std::function<void()> &beat = {})
{
    QEventLoop loop;
    int beats = 0;
    QTimer beater;
    beater.setInterval(0);
    QObject::connect(&beater, &QTimer::timeout, &loop, [&] {
        ++beats;
        if (beat)
            beat();
        if (done())
            loop.quit();
    });
    QTimer::singleShot(0, &loop, [&] {
        start();
        beater.start();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return beats;
}

} // namespace

// With a rig's worth of amplifiers, the dialog's lists take their rows and Add to project takes
// the detected ones in slices of the device work, the event loop turning in between (budget 0:
// a device a slice); the rows, their order, the selections and the copy's changes are those of
// the same work done at once, outside an event loop.
void TestSystemViews::deviceEditFillsAndAddsInSlices()
{
    BigEditRig rig(m_driver.get());
    setModes(1, 0);
    rig.window.show();

    // At once: no event loop runs.
    std::unique_ptr<CDeviceEditDialog> reference(rig.open());
    QCOMPARE(BigEditRig::rows(*reference->deviceArea()->unassignedList()).size(), BigEditRig::kAmplifiers);
    const QString opened = BigEditRig::state(*reference);
    BigEditRig::addAllDetected(*reference);
    const QString added = BigEditRig::state(*reference);
    QVERIFY(!reference->tempModel()->inBatch());
    QCOMPARE(BigEditRig::rows(*reference->deviceArea()->inProjectList()).size(), BigEditRig::kAmplifiers);
    reference.reset();

    rig.f.controller().setSliceBudgetMs(0);
    std::unique_ptr<CDeviceEditDialog> dialog;
    const auto filled = [&] {
        return BigEditRig::rows(*dialog->deviceArea()->unassignedList()).size() == BigEditRig::kAmplifiers
            && !rig.f.controller().isDeviceWorkPending();
    };
    // Beats that came while the detected list did not hold every row yet.
    int partial = 0;
    beatsUntil([&] { dialog.reset(rig.open()); }, filled, [&] {
        partial += BigEditRig::rows(*dialog->deviceArea()->unassignedList()).size() < BigEditRig::kAmplifiers;
    });
    QVERIFY2(partial >= BigEditRig::kAmplifiers / 10, qPrintable(QString::number(partial)));
    QCOMPARE(BigEditRig::state(*dialog), opened);

    int adding = 0;
    // Beats after the batch's end before its last amplifier is selected: the lists take the
    // rows at its end, the selection (and the properties page it builds) comes in a later slice.
    int unselected = 0;
    // The click's own turn ends before the first device is added: the batch has begun, the
    // copy holds no change yet.
    int changedAtClick = -1;
    beatsUntil(
        [&] {
            BigEditRig::addAllDetected(*dialog);
            QList<DataModel::CDeviceRecord> records;
            dialog->tempModel()->userChanges(records);
            changedAtClick = dialog->tempModel()->inBatch() ? int(records.size()) : -2;
        },
        [&] { return !dialog->tempModel()->inBatch() && !rig.f.controller().isDeviceWorkPending(); },
        [&] {
            adding += dialog->tempModel()->inBatch();
            QVariantList selected;
            dialog->selectedItems(selected, TID_AmplifiersInProject);
            unselected += !dialog->tempModel()->inBatch() && selected.isEmpty();
        });
    QVERIFY2(adding >= BigEditRig::kAmplifiers / 10, qPrintable(QString::number(adding)));
    QVERIFY2(unselected >= 1, qPrintable(QString::number(unselected)));
    QCOMPARE(changedAtClick, 0);
    QCOMPARE(BigEditRig::state(*dialog), added);
    QVERIFY(!QApplication::overrideCursor());
}

// Ending the editing while an add is under way finishes the add first: every amplifier of the
// list is among the changes (and the lists show them); the dialog deleted meanwhile leaves
// nothing running and the busy cursor gone.
void TestSystemViews::deviceEditAddEndedMidway_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("editing ended") << false;
    QTest::newRow("dialog deleted") << true;
}

void TestSystemViews::deviceEditAddEndedMidway()
{
    QFETCH(bool, deleted);
    BigEditRig rig(m_driver.get());
    setModes(1, 0);
    rig.f.controller().setSliceBudgetMs(0);
    MessageResponder responder(rig.f.gui());
    responder.answers << CMessageBoxButtons::Cancel;
    QPointer<CDeviceEditDialog> dialog;
    bool ended = false;
    beatsUntil([&] { dialog = rig.open(); }, [&] {
        return BigEditRig::rows(*dialog->deviceArea()->unassignedList()).size() == BigEditRig::kAmplifiers
            && !rig.f.controller().isDeviceWorkPending();
    });
    beatsUntil([&] { BigEditRig::addAllDetected(*dialog); }, [&] { return ended; }, [&] {
        if (ended || !dialog->tempModel()->inBatch())
            return;
        ended = true;
        if (deleted)
            delete dialog.data();
        else
            emit dialog->deviceArea()->inProjectList()->deviceListEditButtonClicked(false);
    });
    QVERIFY(ended);
    if (deleted) {
        QVERIFY(!dialog);
        QTRY_VERIFY(!rig.f.controller().isDeviceWorkPending());
        QVERIFY(!QApplication::overrideCursor());
        return;
    }
    // The question came after the whole list was added; Cancel edits on.
    QCOMPARE(responder.questions.size(), 1);
    QVERIFY(!dialog->tempModel()->inBatch());
    QVERIFY(!rig.f.controller().isDeviceWorkPending());
    QList<DataModel::CDeviceRecord> records;
    dialog->tempModel()->userChanges(records);
    QCOMPARE(records.size(), BigEditRig::kAmplifiers);
    QCOMPARE(BigEditRig::rows(*dialog->deviceArea()->inProjectList()).size(), BigEditRig::kAmplifiers);
    QVERIFY(BigEditRig::rows(*dialog->deviceArea()->unassignedList()).isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    delete dialog.data();
}

// Ended inside a running event loop, the editing hands the view its state at once; the lists'
// sorting and the dialog's teardown (its lists' rows, the details area) follow in later slices
// of the device work, the loop turning in between (budget 0), and leave the view as an editing
// ended outside a loop does.
void TestSystemViews::deviceEditTeardownInSlices()
{
    GuiFixture f;
    setModes(1, 0);
    f.controller().setSliceBudgetMs(0);
    DevicesUnderTest d;
    CDeviceManagerView &view = *d.view;
    CDeviceArea &devices = *view.deviceArea();
    devices.setCurrentTableId(TID_AmplifiersInProject);
    CDevicesTabInProject *inProject = devices.inProjectList();
    RecordStore store(f.controller());
    for (quint16 id : { 5, 9, 10 })
        listDevice(store, inProject, id, true);
    inProject->setDeviceListEditButtonChecked(true);
    bool opened = false;
    QPointer<CDeviceEditDialog> edited;
    // Beats with the editing over and the dialog still there, hidden.
    int hidden = 0;
    beatsUntil(
        [&] {
            emit inProject->deviceListEditButtonClicked(true);
            whileEditing(view, [&](CDeviceEditDialog &dialog) {
                opened = true;
                edited = &dialog;
                // The lists' first rows taken before the user's choices.
                f.controller().finishDeviceWork();
                for (quint16 id : { 5, 9, 10 })
                    view.onDataAdded(DT_Device, QString::number(id), {});
                dialog.setSelectedItems({ "9" }, TID_AmplifiersInProject);
                dialog.setTableSorting(3, Qt::AscendingOrder, TID_AmplifiersInProject);
            });
        },
        [&] { return opened && !edited && !f.controller().isDeviceWorkPending(); },
        [&] {
            if (opened && edited && !view.deviceEditDialog()) {
                ++hidden;
                QVERIFY(!edited->isVisible());
            }
        });
    QVERIFY(opened);
    QVERIFY(!edited);
    QVERIFY2(hidden >= 1, qPrintable(QString::number(hidden)));
    QVERIFY(!view.findChild<CDeviceEditDialog *>());
    QVariantList selected;
    inProject->selectedItems(selected, TID_AmplifiersInProject);
    QCOMPARE(selected, QVariantList({ "9" }));
    int column = -1;
    Qt::SortOrder order = Qt::DescendingOrder;
    inProject->tableSorting(column, order, TID_AmplifiersInProject);
    QCOMPARE(qMakePair(column, order), qMakePair(3, Qt::AscendingOrder));
    QVERIFY(!inProject->deviceListEditButtonChecked());
    QCOMPARE(view.currentDeviceAreaTableId(), TID_AmplifiersInProject);
}

// Inside a running event loop, Edit amps returns to the loop before anything of the dialog is
// done, then takes the window's picture, makes the dialog, shows it and then its areas, each
// at a later turn of its own; the editing runs and ends as when it opens at once.
void TestSystemViews::deviceEditOpensOverTurns()
{
    GuiFixture f;
    setModes(1, 0);
    DevicesUnderTest d;
    CDeviceManagerView &view = *d.view;
    CDevicesTabInProject *inProject = view.deviceArea()->inProjectList();
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    inProject->setDeviceListEditButtonChecked(true);

    // What the turns saw, in order, until the dialog's areas showed: "p" the window painted (its
    // picture) with no dialog yet, "m" the dialog made, not shown, "s" shown without its areas,
    // "a" with them.
    quorvel::Gui::Test::PaintWatch watch(&view);
    QStringList turns;
    int clickPaints = -1;
    bool made = false;
    bool shown = false;
    beatsUntil(
        [&] {
            emit inProject->deviceListEditButtonClicked(true);
            clickPaints = watch.paints;
            made = view.deviceEditDialog() != nullptr;
        },
        [&] { return shown && !view.findChild<CDeviceEditDialog *>(); },
        [&] {
            CDeviceEditDialog *dialog = view.deviceEditDialog();
            QString turn = !dialog ? (watch.paints > 0 ? "p" : "")
                                   : !dialog->isVisible() ? "m"
                                   : dialog->content()->isVisible() ? "a" : "s";
            watch.clear();
            if (shown || turn.isEmpty() || (!turns.isEmpty() && turns.constLast() == turn))
                return;
            turns << turn;
            if (turn == "a") {
                shown = true;
                dialog->accept();
            }
        });
    QCOMPARE(turns.join(' '), QStringLiteral("p m s a"));
    QCOMPARE(clickPaints, 0);
    QVERIFY(!made);
    QVERIFY(!view.findChild<CDeviceEditDialog *>());
    QVERIFY(!inProject->deviceListEditButtonChecked());
}

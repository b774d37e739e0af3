// The remote-view docks' suite, one selected item: the rows, values, editability and limits
// of its property set, its edits as single undo steps of the real undo manager, and the
// picture import through the scripted file dialog and the modal driver.
#include "remotedocks_support.h"

#include "DeviceRig.h"
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "FakeRemoteModule.h"

#include "MessageCapture.h"
#include "ModalDriver.h"

#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/P7742Text.h"
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/group.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "Graphics/Items/controlData.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CIconPropertiesEditor.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesDelegate.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesTableModel.h"
#include "Gui/Views/RemoteView/Dock/CMultiRemoteControlProperties.h"
#include "Gui/Views/RemoteView/Dock/CSingleRemoteControlProperties.h"

#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUndoCommand>

namespace RemoteDockItems {

using namespace RemoteDocksSupport;
using P7742::Controller::UndoManager::CChangeRemoteItemCommand;
using P7742::Controller::UndoManager::CUndoManager;
using Record = DataModel::CRemoteControlRecord;
namespace QG = quorvel::Gui;

namespace {

// One item of the type on the active view (through the palette: stored in the project), the
// table model over it and the item's set.
struct OneItem
{
    OneItem(DockHost &host, QG::RemoteControlType type) : h(host)
    {
        h.controlArea()->controlsDock()->button(type)->click();
        id = h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
        reload();
    }
    void reload()
    {
        model.setColumnIds(QList<quint64>{ id });
        model.updateProperties(0);
        set = dynamic_cast<CSingleRemoteControlProperties *>(model.properties());
    }
    // Writes the members of record to the item, then reads the set again.
    void write(Record &record)
    {
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        h.f.controller().setRecord(record.uniqueId(), &record);
        reload();
    }
    Record stored(quint64 members = CSingleRemoteControlProperties::AllMembers) const
    {
        Record record(members);
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        h.f.controller().getRecord(&record);
        return record;
    }
    QModelIndex cell(PropertiesTableRow row, int column = 1) { return cells.index(row, column); }
    QVariant value(PropertiesTableRow row) { return set->data(cell(row), Qt::EditRole); }
    bool edit(PropertiesTableRow row, const QVariant &value) { return set->setData(cell(row), value, Qt::EditRole); }

    DockHost &h;
    quint64 id = 0;
    CRemotePropertiesTableModel model;
    CSingleRemoteControlProperties *set = nullptr;
    QStandardItemModel cells{ 48, 2 };
};

void setViewWidth(DockHost &h, int width)
{
    DataModel::CRemoteViewPropertiesRecord view(0);
    view.setUniqueId(QVariant::fromValue<qulonglong>(h.viewId));
    view.setResolution(QSize(width, 600));
    h.f.controller().setRecord(view.uniqueId(), &view);
}

// The record the undo manager's last command writes for its first item.
Record lastChange(CUndoManager *undo)
{
    auto *command = dynamic_cast<const CChangeRemoteItemCommand *>(undo->command(undo->count() - 1));
    if (!command || command->changes().empty())
        return Record();
    return command->changes().front()->record(P7742::Controller::UndoManager::UT_Redo);
}

// The members the undo manager's last command writes for its first item (its ids left out).
quint64 lastChangeMembers(CUndoManager *undo)
{
    auto *command = dynamic_cast<const CChangeRemoteItemCommand *>(undo->command(undo->count() - 1));
    if (!command || command->changes().empty())
        return ~quint64(0);
    const quint64 ids = DataModel::VM_UniqueId | DataModel::VM_ParentId;
    return command->changes().front()->record(P7742::Controller::UndoManager::UT_Redo).validMembers() & ~ids;
}

} // namespace

void singleItemValuesAndAccess()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    {
        OneItem fader(h, QG::RCT_Fader);
        QVERIFY(fader.set);
        QCOMPARE(fader.set->tableRows(), tableRowArray(QG::RCT_Fader));
        QCOMPARE(fader.model.rowCount(), tableRowArray(QG::RCT_Fader).count());
        QCOMPARE(fader.set->rowCaption(PTR_Header), P7742Text::remoteItemName(QG::RCT_Fader));
        QCOMPARE(fader.set->rowCaption(PTR_Name), QStringLiteral("Name"));
        Record named(0);
        named.setDisplayName(QStringLiteral("Main\nleft"));
        fader.write(named);
        QCOMPARE(fader.value(PTR_Name).toString(), QStringLiteral("Main left"));
        QCOMPARE(fader.value(PTR_DebugUniqueId).toString(), QString::number(fader.id));
        QVERIFY(!fader.set->data(fader.cell(PTR_Name, 0), Qt::EditRole).isValid());
        QVERIFY(!fader.set->data(fader.cell(PTR_Name), Qt::ToolTipRole).isValid());
        // No function yet: the value limits and relative control are read-only, the debug rows
        // always; the caption column is only enabled.
        for (PropertiesTableRow row : { PTR_LimitMin, PTR_LimitMax, PTR_RelativeControl, PTR_DebugJoinedId,
                                        PTR_DebugFunctionKey, PTR_DebugUniqueId })
            QVERIFY2(!fader.set->access(row), qPrintable(QString::number(row)));
        QVERIFY(fader.set->access(PTR_Name));
        QVERIFY(fader.set->access(PTR_ShowWayNames) == false);
        QCOMPARE(fader.set->flags(fader.cell(PTR_Name)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        QCOMPARE(fader.set->flags(fader.cell(PTR_LimitMin)), Qt::ItemFlags(Qt::ItemIsEnabled));
        QCOMPARE(fader.set->flags(fader.cell(PTR_Name, 0)), Qt::ItemFlags(Qt::ItemIsEnabled));
        QCOMPARE(fader.set->flags(QModelIndex()), Qt::ItemFlags());
        // The target list opens with "<< UNASSIGNED >>"; without a group or channel target the
        // function list is empty.
        QCOMPARE(fader.set->dropDownContent(PTR_Target).value(0).second.toString(), QStringLiteral("<< UNASSIGNED >>"));
        Record snapshot(0);
        snapshot.setTargetType(QG::TT_Snapshot);
        fader.write(snapshot);
        QCOMPARE(fader.set->targetType(), int(QG::TT_Snapshot));
        QVERIFY(fader.set->dropDownContent(PTR_Function).isEmpty());
        MessageCapture capture;
        QCOMPARE(fader.set->limits(PTR_Name), qMakePair(0.0, 0.0));
        QCOMPARE(capture.count(QtWarningMsg, "Unknown Limits requested in %s %d", { "*" }), 1);
        QCOMPARE(fader.set->limits(PTR_FontSize), qMakePair(1.0, 400.0));
        QCOMPARE(fader.set->stepWidth(PTR_Width), 1.0);
    }
    {
        // A switch's confirmation rows and value follow its checkable and send-value flags.
        OneItem sw(h, QG::RCT_Switch);
        struct Case
        {
            quint32 flags;
            bool offRows, onRows;
            int value;
        };
        const Case cases[] = { { 0x0, true, false, 0 }, { 0x1000, false, true, 1 }, { 0x100, true, true, 2 } };
        for (const Case &c : cases) {
            Record flags(0);
            flags.setControlFlags(Record::ControlFlags(c.flags | QG::CF_Visible | QG::CF_Enabled));
            sw.write(flags);
            const QString at = QString::number(c.flags, 16);
            QVERIFY2(sw.set->access(PTR_ConfirmationOff) == c.offRows, qPrintable(at));
            QVERIFY2(sw.set->access(PTR_ConfirmationOffMessage) == c.offRows, qPrintable(at));
            QVERIFY2(sw.set->access(PTR_ConfirmationOn) == c.onRows, qPrintable(at));
            QVERIFY2(sw.set->access(PTR_ConfirmationOnMessage) == c.onRows, qPrintable(at));
            QCOMPARE(sw.value(PTR_Value).toInt(), c.value);
        }
        // Addressing a snapshot, the function and the value are fixed.
        Record snapshot(0);
        snapshot.setTargetType(QG::TT_Snapshot);
        sw.write(snapshot);
        QVERIFY(!sw.set->access(PTR_Function) && !sw.set->access(PTR_Value));
    }
    {
        // A picture's size is editable only while it adjusts the picture to its size.
        OneItem picture(h, QG::RCT_Picture);
        QVERIFY(!picture.set->access(PTR_Width) && !picture.set->access(PTR_Height));
        QVERIFY(picture.edit(PTR_AdjustPictureSize, true));
        picture.reload();
        QVERIFY(picture.value(PTR_AdjustPictureSize).toBool());
        QVERIFY(picture.set->access(PTR_Width) && picture.set->access(PTR_Height));
    }
    {
        // A Line 100 wide at x 50 in a view 800 wide: widths from -50 to 750 (it may point
        // left); positions keep it inside the view.
        setViewWidth(h, 800);
        OneItem line(h, QG::RCT_Line);
        Record placed(0);
        placed.setGeometry(QRectF(50, 40, 100, 2));
        line.write(placed);
        QCOMPARE(line.set->limits(PTR_Width), qMakePair(-50.0, 750.0));
        QCOMPARE(line.set->limits(PTR_Height), qMakePair(-40.0, 560.0));
        QCOMPARE(line.set->limits(PTR_PositionX), qMakePair(0.0, 700.0));
        OneItem text(h, QG::RCT_Text);
        Record wide(0);
        wide.setGeometry(QRectF(700, 0, 50, 20));
        text.write(wide);
        QSize minimum, maximum;
        Controller::CRemoteManager::remoteControlSize(QG::RCT_Text, minimum, maximum);
        QCOMPARE(text.set->limits(PTR_Width), qMakePair(double(minimum.width()), 100.0));
    }
}

void singleItemEdits()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    CUndoManager *undo = CUndoManager::getInstance();
    QVERIFY(undo);
    {
        // Each edit is one "Changed one control" command whose record marks what changed;
        // undo and redo restore and repeat it.
        OneItem fader(h, QG::RCT_Fader);
        const QString before = fader.stored().displayName();
        int commands = undo->count();
        QVERIFY(fader.edit(PTR_Name, QStringLiteral("Delay")));
        QCOMPARE(undo->count(), commands + 1);
        QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Changed one control"));
        QCOMPARE(lastChangeMembers(undo), quint64(DataModel::VM_Name));
        QCOMPARE(fader.stored().displayName(), QStringLiteral("Delay"));
        QCOMPARE(fader.value(PTR_Name).toString(), QStringLiteral("Delay"));
        undo->undo(false);
        QCOMPARE(fader.stored().displayName(), before);
        undo->redo(false);
        QCOMPARE(fader.stored().displayName(), QStringLiteral("Delay"));
        // A geometry edit changes only that coordinate.
        const QRectF g = fader.stored().geometry();
        QVERIFY(fader.edit(PTR_PositionX, g.x() + 40));
        QCOMPARE(fader.stored().geometry(), g.translated(40, 0));
        QCOMPARE(lastChangeMembers(undo), quint64(DataModel::VM_Geometry));
        // The same target type again changes nothing and pushes nothing, still answered true.
        commands = undo->count();
        QVERIFY(fader.edit(PTR_TargetType, fader.set->targetType()));
        QCOMPARE(undo->count(), commands);
        // Refused: the hidden-function token, another role, the caption column, no value.
        QVERIFY(!fader.edit(PTR_Function, AProperties::hiddenFunctionToken));
        QVERIFY(!fader.set->setData(fader.cell(PTR_Name), QStringLiteral("x"), Qt::DisplayRole));
        QVERIFY(!fader.set->setData(fader.cell(PTR_Name, 0), QStringLiteral("x"), Qt::EditRole));
        QVERIFY(!fader.edit(PTR_Name, QVariant()));
        QVERIFY(!fader.edit(PTR_Width, QVariant(QVariant::Int)));
        QCOMPARE(undo->count(), commands);
        // "<< UNASSIGNED >>" (a null text) is a value: the function becomes empty and the value
        // limits stay read-only.
        QVERIFY(fader.model.setData(fader.model.index(fader.model.mapTableRowToIndexRow(PTR_Function), 1), QString(),
                                    Qt::EditRole));
        QCOMPARE(fader.set->function(), QString());
        QVERIFY(!fader.set->access(PTR_LimitMin));
    }
    {
        // In the dock: one selected item shows its rows with their editors; a name typed in is
        // one undo step, and the item's notice refills the editor.
        OneItem fader(h, QG::RCT_Fader);
        h.window->propertiesDock()->show();
        CPropertiesDockElement *dock = h.remoteArea()->propertiesDock();
        QTRY_VERIFY_WITH_TIMEOUT(dock->propertiesModel(), 2000);
        dock->setSelectedUniqueIds({ fader.id });
        CRemotePropertiesTableModel *model = dock->propertiesModel();
        QVERIFY(dynamic_cast<CSingleRemoteControlProperties *>(model->properties()));
        QCOMPARE(model->rowCount(), tableRowArray(QG::RCT_Fader).count());
        QCOMPARE(model->data(model->index(0, 0)).toString(), P7742Text::remoteItemName(QG::RCT_Fader));
        auto *editor = qobject_cast<CIconPropertiesEditor *>(
            dock->remoteDelegate()->editorAt(model->index(model->mapTableRowToIndexRow(PTR_Name), 1)));
        QVERIFY(editor);
        auto *name = qobject_cast<QLineEdit *>(editor->control());
        QVERIFY(name);
        const int commands = undo->count();
        name->setText(QStringLiteral("Front"));
        emit name->editingFinished();
        QCOMPARE(undo->count(), commands + 1);
        QCOMPARE(fader.stored().displayName(), QStringLiteral("Front"));
        undo->undo(false);
        QTRY_VERIFY_WITH_TIMEOUT(name->text() != QStringLiteral("Front"), 2000);
        // An emptied name is a value too (a null text through the table model).
        QVERIFY(model->setData(model->index(model->mapTableRowToIndexRow(PTR_Name), 1), QString(), Qt::EditRole));
        QCOMPARE(fader.stored().displayName(), QString());
        QVERIFY(!model->setData(model->index(model->mapTableRowToIndexRow(PTR_Width), 1), QVariant(QVariant::Int),
                                Qt::EditRole));
    }
    {
        // The alignment is stored with vertical centring; the row shows the horizontal part.
        OneItem display(h, QG::RCT_Display);
        QVERIFY(display.edit(PTR_Alignment, 2));
        QCOMPARE(display.stored().alignment(), 2 | 0x80);
        QCOMPARE(display.value(PTR_Alignment).toInt(), 2);
        QCOMPARE(lastChangeMembers(undo), quint64(Record::VM_Alignment));
    }
    {
        // A switch sends ON once it addresses a snapshot, and toggles again when it no longer does.
        OneItem sw(h, QG::RCT_Switch);
        Record toggling(0);
        toggling.setControlFlags(Record::ControlFlags(QG::CF_Visible | QG::CF_Enabled | QG::CF_Checkable));
        sw.write(toggling);
        QVERIFY(sw.edit(PTR_TargetType, int(QG::TT_Snapshot)));
        Record stored = sw.stored();
        QCOMPARE(int(stored.targetType()), int(QG::TT_Snapshot));
        QCOMPARE(quint32(stored.controlFlags()) & 0x1100u, 0x1000u);
        QCOMPARE(sw.value(PTR_Value).toInt(), 1);
        QCOMPARE(sw.value(PTR_Target).toString(), QString());
        QVERIFY(sw.edit(PTR_TargetType, int(QG::TT_Group)));
        QCOMPARE(quint32(sw.stored().controlFlags()) & 0x1100u, 0x100u);
        QCOMPARE(sw.value(PTR_Value).toInt(), 2);
        // The switch value row itself.
        QVERIFY(sw.edit(PTR_Value, 0));
        QCOMPARE(quint32(sw.stored().controlFlags()) & 0x1100u, 0u);
    }
    {
        // Radio orientation and a text's font rows write their bit or font member only.
        OneItem radio(h, QG::RCT_SwitchRadio);
        QVERIFY(radio.edit(PTR_Orientation, 1));
        QVERIFY(radio.stored().controlFlags().testFlag(QG::CF_Horizontal));
        QVERIFY(lastChangeMembers(undo) & DataModel::VM_Flags);
        QVERIFY(!(lastChangeMembers(undo) & (DataModel::VM_Name | DataModel::VM_Geometry)));
        OneItem text(h, QG::RCT_Text);
        QVERIFY(text.edit(PTR_Bold, true));
        QVERIFY(text.edit(PTR_Italic, true));
        QCOMPARE(text.stored().font().weight(), 75);
        QCOMPARE(text.stored().font().style(), QFont::StyleItalic);
        QVERIFY(text.value(PTR_Bold).toBool() && text.value(PTR_Italic).toBool());
        QCOMPARE(lastChangeMembers(undo), quint64(Record::VM_Appearance));
    }
}

void singleItemPictures()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = folder.filePath(QStringLiteral("red.png"));
    const QString jpeg = folder.filePath(QStringLiteral("red.jpg"));
    const QString empty = folder.filePath(QStringLiteral("empty.png"));
    const QString fake = folder.filePath(QStringLiteral(".png"));
    QVERIFY(image.save(png) && image.save(jpeg));
    {
        QFile e(empty), f(fake);
        QVERIFY(e.open(QIODevice::WriteOnly) && f.open(QIODevice::WriteOnly));
        f.write("not a picture\n");
    }
    OneItem picture(h, QG::RCT_Picture);
    CUndoManager *undo = CUndoManager::getInstance();
    // "<< SEARCH >>" asks for a file; the new day picture also fills the empty night one.
    h.dialogAnswers << png;
    int commands = undo->count();
    QVERIFY(picture.edit(PTR_PictureDay, QString()));
    QCOMPARE(h.dialogCalls.count(), 1);
    QVERIFY(h.dialogCalls.first().startsWith(QStringLiteral("open|Open|")));
    QVERIFY(h.dialogCalls.first().endsWith(QStringLiteral("/.png|Picture files (*.png *.jpg *.jpeg)")));
    const quint64 day = picture.stored().constData().pictureIdDayMode;
    QVERIFY(day != 0);
    QCOMPARE(picture.stored().constData().pictureIdNightMode, day);
    QCOMPARE(undo->count(), commands + 1);
    // A new night picture leaves the day one.
    h.dialogAnswers << jpeg;
    QVERIFY(picture.edit(PTR_PictureNight, QString()));
    const quint64 night = picture.stored().constData().pictureIdNightMode;
    QVERIFY(night != 0 && night != day);
    QCOMPARE(picture.stored().constData().pictureIdDayMode, day);
    // A zero-byte file and a text file named ".png" are refused with the message; nothing changes.
    for (const QString &bad : { empty, fake }) {
        h.dialogAnswers << bad;
        QStringList texts;
        ModalDriver driver;
        readLabelsThenOk(driver, texts);
        commands = undo->count();
        QVERIFY(picture.edit(PTR_PictureDay, QString()));
        QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
        QCOMPARE(driver.titles.value(0), QStringLiteral("Error adding picture."));
        QVERIFY2(texts.contains(QStringLiteral(
                     "Error importing picture file. \n\nThe selected picture or a file with the same name may already be "
                     "included in your project file or access permissions are insufficient.")),
                 qPrintable(texts.join('|')));
        QCOMPARE(undo->count(), commands);
        QCOMPARE(picture.stored().constData().pictureIdDayMode, day);
    }
    // A cancelled dialog changes nothing; a listed picture id is taken as it is.
    h.dialogAnswers << QString();
    commands = undo->count();
    QVERIFY(picture.edit(PTR_PictureDay, QString()));
    QCOMPARE(undo->count(), commands);
    QVERIFY(picture.edit(PTR_PictureDay, QVariant::fromValue<qulonglong>(night)));
    QCOMPARE(picture.stored().constData().pictureIdDayMode, night);
    QCOMPARE(picture.value(PTR_PictureDay).toULongLong(), night);
}

void singleItemTargets(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    DockHost h(true, driver);
    answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
    holdDevices(h.f.base());
    const quint16 device = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 5, true);
    QVERIFY(device);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(h.f.base().can),
                                      static_cast<FakeRemoteModule *>(h.f.base().oca) }) {
        module->answers.insert(QStringLiteral("controlFunctionInfo.Config_PotiLevel"), QVariantList({ 3, -1, 0 }));
        module->answers.insert(QStringLiteral("controlFunctionInfo.Config_Mute"), QVariantList({ 4, -1, 1 }));
        module->answers.insert(QStringLiteral("listPropertiesForControls.list"),
                               QStringList({ "Config_PotiLevel", "Config_Mute" }));
    }
    QVERIFY(h.editOnScreen());
    CUndoManager *undo = CUndoManager::getInstance();
    auto channel = [device](int n) { return quorvel::CoreLib::DataTypes::CDeviceChannelKey(device, n).toString(); };
    OneItem fader(h, QG::RCT_Fader);
    // A channel target: the list opens with "<< UNASSIGNED >>", then the project's channels.
    QVERIFY(fader.edit(PTR_TargetType, int(QG::TT_DirectAccess)));
    const PropertiesChoiceList targets = fader.set->dropDownContent(PTR_Target);
    QCOMPARE(targets.value(0).second.toString(), QStringLiteral("<< UNASSIGNED >>"));
    QCOMPARE(targets.value(1).first.toString(), channel(1));
    QCOMPARE(fader.set->dropDownContent(PTR_Function).value(0).first.toString(), QString());
    QVERIFY(fader.edit(PTR_Target, channel(1)));
    // Choosing the function builds the device property key on the target channel and takes
    // all the function's defaults, in one command.
    int commands = undo->count();
    QVERIFY(fader.edit(PTR_Function, QStringLiteral("Config_PotiLevel")));
    QCOMPARE(undo->count(), commands + 1);
    Record stored = fader.stored();
    QCOMPARE(stored.functionKey().toString(), channel(1) + QStringLiteral("/Config_PotiLevel/0"));
    QCOMPARE(stored.targetChannelGui(), 1);
    QCOMPARE(int(stored.actionType()), int(QG::AT_Value));
    QCOMPARE(qMakePair(stored.limitMin(), stored.limitMax()), qMakePair(-57.5, 0.0));
    QCOMPARE(stored.step(), 0.5);
    QCOMPARE(stored.unit(), QStringLiteral("dB"));
    QCOMPARE(stored.displayName(), QStringLiteral("Level"));
    QVERIFY(fader.set->access(PTR_LimitMin));
    QVERIFY(!fader.set->access(PTR_Subfunction));
    QVERIFY(fader.set->dropDownContent(PTR_Subfunction).isEmpty());
    // Read back from the stored key.
    fader.reload();
    QCOMPARE(fader.value(PTR_Target).toString(), channel(1));
    QCOMPARE(fader.value(PTR_Function).toString(), QStringLiteral("Config_PotiLevel"));
    QCOMPARE(fader.value(PTR_TargetType).toInt(), int(QG::TT_DirectAccess));
    // Deleted and brought back by undo, the item reads the same target and function.
    const int items = h.itemCount();
    h.remote()->setSelectedItems({ fader.id });
    h.remote()->canvas()->removeSelectedItems();
    QTRY_COMPARE(h.itemCount(), items - 1);
    undo->undo(false);
    QTRY_COMPARE(h.itemCount(), items);
    fader.reload();
    QCOMPARE(fader.value(PTR_Target).toString(), channel(1));
    QCOMPARE(fader.value(PTR_Function).toString(), QStringLiteral("Config_PotiLevel"));
    // Another channel keeps the user's name (only decimals, unit and step follow) ...
    QVERIFY(fader.edit(PTR_Name, QStringLiteral("Mine")));
    QVERIFY(fader.edit(PTR_Target, channel(3)));
    QCOMPARE(fader.stored().displayName(), QStringLiteral("Mine"));
    QCOMPARE(fader.stored().targetChannelGui(), 3);
    // ... but a relative fader turns absolute and takes the function's full defaults again.
    Record relative(0);
    relative.setControlFlags(fader.stored().controlFlags() | QG::CF_Relative);
    fader.write(relative);
    QVERIFY(fader.edit(PTR_Target, channel(2)));
    stored = fader.stored();
    QVERIFY(!stored.isRelativeControl());
    QCOMPARE(stored.displayName(), QStringLiteral("Level"));
    QCOMPARE(qMakePair(stored.limitMin(), stored.limitMax()), qMakePair(-57.5, 0.0));
    QCOMPARE(stored.functionKey().toString(), channel(2) + QStringLiteral("/Config_PotiLevel/0"));
    // A new target type empties the target; a group target builds a group property key.
    QVERIFY(fader.edit(PTR_TargetType, int(QG::TT_Group)));
    QCOMPARE(fader.value(PTR_Target).toString(), QString());
    QCOMPARE(fader.stored().targetChannelGui(), 0);
    const QVariant group = fader.set->dropDownContent(PTR_Target).value(1).first;
    QVERIFY(group.toULongLong() != 0);
    DataModel::CGroupRecord member;
    member.setGroupType(DataModel::GT_DeviceChannel);
    member.setParentId(group.toULongLong());
    member.setDeviceChannel(quorvel::CoreLib::DataTypes::CDeviceChannelKey(device, 1));
    QVERIFY(h.f.controller().groupManager()->addGroupTreeNode(member));
    // The group target takes the function's decimals, unit and step, and keeps the name.
    const int defaultDecimals = stored.decimals();
    Record odd(0);
    odd.setDisplayName(QStringLiteral("Mine"));
    odd.setDecimals(defaultDecimals + 2);
    odd.setUnit(QStringLiteral("x"));
    odd.setStep(2.0);
    fader.write(odd);
    QVERIFY(fader.edit(PTR_Target, group));
    stored = fader.stored();
    QCOMPARE(stored.decimals(), defaultDecimals);
    QCOMPARE(stored.unit(), QStringLiteral("dB"));
    QCOMPARE(stored.step(), 0.5);
    QCOMPARE(stored.displayName(), QStringLiteral("Mine"));
    // The command's record names the group target with a group property key.
    const Record written = lastChange(undo);
    QCOMPARE(fader.set->target().toULongLong(), group.toULongLong());
    QCOMPARE(fader.set->function(), QStringLiteral("Config_PotiLevel"));
    QCOMPARE(written.functionKey().type(), quorvel::CoreLib::DataTypes::KeyType::GroupProperty);
    QCOMPARE(int(written.targetType()), int(QG::TT_Group));
    QVERIFY(fader.set->access(PTR_RelativeControl));
    // Undo goes back step by step to the channel target.
    undo->undo(false);
    undo->undo(false);
    QCOMPARE(fader.stored().functionKey().toString(), channel(2) + QStringLiteral("/Config_PotiLevel/0"));
    // Multi-record functions: the subfunction is kept between 1 and the record count; a
    // device-wide property is keyed on channel 0.
    OneItem digital(h, QG::RCT_Digital);
    QVERIFY(digital.edit(PTR_TargetType, int(QG::TT_DirectAccess)));
    QVERIFY(digital.edit(PTR_Target, channel(2)));
    struct Fit
    {
        const char *function;
        int channel; // of the stored key
        int asked, kept;
    };
    const Fit fits[] = { { "Eq_Vdb", 2, 0, 1 },  { "Eq_Vdb", 2, 1, 1 }, { "Eq_Vdb", 2, 9, 9 },
                         { "Eq_Vdb", 2, 99, 64 }, { "Input_Digital_Mode", 0, 0, 1 },
                         { "Input_Digital_Mode", 0, 9, 4 } };
    for (const Fit &fit : fits) {
        const QString at = QStringLiteral("%1 %2").arg(fit.function).arg(fit.asked);
        if (digital.set->function() != QLatin1String(fit.function))
            QVERIFY(digital.edit(PTR_Function, QString::fromLatin1(fit.function)));
        QVERIFY2(digital.set->access(PTR_Subfunction), qPrintable(at));
        QVERIFY(digital.edit(PTR_Subfunction, fit.asked));
        const quorvel::CoreLib::DataTypes::CKey key = digital.stored().functionKey();
        QVERIFY2(key.recordNumber() == fit.kept, qPrintable(at + QStringLiteral(": ") + key.toString()));
        QVERIFY2(key.channelNumber() == fit.channel, qPrintable(at + QStringLiteral(": ") + key.toString()));
        QCOMPARE(digital.set->subfunction(), quint16(fit.kept));
    }
    digital.reload();
    QCOMPARE(digital.value(PTR_Subfunction).toInt(), 4);
    QVERIFY(digital.set->access(PTR_Subfunction));
    // A function of a disabled feature (GPIO here) stays shown as "<< HIDDEN FUNCTION >>"
    // after "<< UNASSIGNED >>"; the offered functions follow sorted, without it.
    DataModel::CProjectSettingsRecord settings;
    settings.setDetailView(DataModel::CProjectSettingsRecord::DetailViews(0x3B));
    QVERIFY(h.f.controller().setRecord(settings.uniqueId(), &settings));
    OneItem gpio(h, QG::RCT_Fader);
    Record bound(0);
    bound.setTargetType(QG::TT_DirectAccess);
    bound.setFunctionKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(device, 1, QStringLiteral("Gpio_FunctionIn"), 0));
    gpio.write(bound);
    QCOMPARE(gpio.set->function(), QStringLiteral("Gpio_FunctionIn"));
    // (The module lists "Config_PotiLevel" before "Config_Mute".)
    QStringList functions;
    for (const PropertiesChoice &choice : gpio.set->dropDownContent(PTR_Function))
        functions << choice.first.toString() + QLatin1Char('=') + choice.second.toString();
    QCOMPARE(functions, QStringList({ "=<< UNASSIGNED >>", AProperties::hiddenFunctionToken + "=<< HIDDEN FUNCTION >>",
                                      "Config_Mute=Config_Mute", "Config_PotiLevel=Config_PotiLevel" }));
    // A Channel item's target is the channel key itself.
    OneItem strip(h, QG::RCT_Channel);
    QVERIFY(strip.edit(PTR_Target, channel(4)));
    QCOMPARE(strip.stored().functionKey().toString(), channel(4));
    QCOMPARE(strip.stored().targetChannelGui(), 4);
    strip.reload();
    QCOMPARE(strip.value(PTR_Target).toString(), channel(4));
}

namespace {

// Items of the types on the active view (through the palette), each with the members of its
// record written.
QList<quint64> addItems(DockHost &h, const QList<QPair<QG::RemoteControlType, std::function<void(Record &)>>> &items)
{
    QList<quint64> ids;
    for (const auto &[type, adjust] : items) {
        h.controlArea()->controlsDock()->button(type)->click();
        const quint64 id = h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
        Record record(0);
        if (adjust)
            adjust(record);
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        h.f.controller().setRecord(record.uniqueId(), &record);
        ids << id;
    }
    return ids;
}

std::function<void(Record &)> at(double x, double y, double w, double hgt, quint16 joined = 0)
{
    return [=](Record &r) {
        r.setGeometry(QRectF(x, y, w, hgt));
        if (joined)
            r.setJoinedId(joined);
    };
}

Record storedItem(DockHost &h, quint64 id)
{
    Record record(CSingleRemoteControlProperties::AllMembers);
    record.setUniqueId(QVariant::fromValue<qulonglong>(id));
    h.f.controller().getRecord(&record);
    return record;
}

QVariant cell(CRemotePropertiesTableModel &model, PropertiesTableRow row, int role = Qt::EditRole)
{
    return model.data(model.index(model.mapTableRowToIndexRow(row), 1), role);
}

bool editCell(CRemotePropertiesTableModel &model, PropertiesTableRow row, const QVariant &value)
{
    return model.setData(model.index(model.mapTableRowToIndexRow(row), 1), value, Qt::EditRole);
}

QList<int> shownRows(CRemotePropertiesTableModel &model)
{
    QList<int> rows;
    for (int n = 0; n < model.rowCount(); ++n)
        rows << model.mapIndexRowToTableRow(n);
    return rows;
}

} // namespace

void multiItemRowsAndValues()
{
    {
        // Without an active remote view every range is (0, 0).
        DockHost none(false);
        CMultiRemoteControlProperties set;
        set.init({ 1, 2 });
        QCOMPARE(set.limits(PTR_Width), qMakePair(0.0, 0.0));
        QCOMPARE(set.limits(PTR_PositionX), qMakePair(0.0, 0.0));
    }
    DockHost h;
    QVERIFY(h.editOnScreen());
    CRemotePropertiesTableModel model;
    // The rows of the selection, in the driving list's order, with the join row last.
    struct Case
    {
        QList<QG::RemoteControlType> types;
        QList<int> rows;
    };
    const Case cases[] = {
        { { QG::RCT_Fader, QG::RCT_Text }, { 13, 33, 32, 11, 8, 2, 27, 28, 42, 14, 15 } },
        { { QG::RCT_Fader, QG::RCT_Fader }, { 13, 33, 32, 11, 12, 8, 16, 2, 27, 28, 42, 14, 15 } },
        { { QG::RCT_Channel, QG::RCT_Channel }, { 13, 33, 32, 27, 28, 15 } },
    };
    for (const Case &c : cases) {
        QList<quint64> ids;
        for (QG::RemoteControlType type : c.types)
            ids << addItems(h, { { type, {} } });
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setColumnIds(ids);
        QCOMPARE(resets.count(), 1);
        QVERIFY(dynamic_cast<CMultiRemoteControlProperties *>(model.properties()));
        QCOMPARE(shownRows(model), c.rows);
    }
    model.setColumnIds(addItems(h, { { QG::RCT_Fader, {} }, { QG::RCT_Text, {} } }));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Several types"));
    // Different names: an empty marked "Name"; different colours: the reference's, marked.
    const QList<quint64> faders = addItems(h, {
        { QG::RCT_Fader, [](Record &r) { r.setDisplayName("A"); r.setMainColorIndex(3); r.setGeometry(QRectF(10, 0, 80, 300)); } },
        { QG::RCT_Fader, [](Record &r) { r.setDisplayName("B"); r.setMainColorIndex(7); r.setGeometry(QRectF(10, 0, 80, 300)); } },
        { QG::RCT_Fader, [](Record &r) { r.setDisplayName("B"); r.setMainColorIndex(7); r.setGeometry(QRectF(40, 0, 80, 300)); } } });
    h.remote()->setSelectedItems(faders, 0);
    model.setColumnIds(faders);
    model.updateProperties(0);
    QCOMPARE(model.data(model.index(0, 0)).toString(), P7742Text::remoteItemName(QG::RCT_Fader));
    QCOMPARE(cell(model, PTR_Name).toString(), QString());
    QCOMPARE(cell(model, PTR_Name, Qt::UserRole).toBool(), true);
    QCOMPARE(cell(model, PTR_Color).toInt(), 3);
    QCOMPARE(cell(model, PTR_Color, Qt::UserRole).toBool(), true);
    QCOMPARE(cell(model, PTR_Width).toInt(), 80);
    QCOMPARE(cell(model, PTR_Width, Qt::UserRole).toBool(), false);
    // x = 10, 10, 40 with none current: 10, marked.
    QVERIFY(h.remote()->currentItemId() == 0 || !faders.contains(h.remote()->currentItemId()));
    QCOMPARE(cell(model, PTR_PositionX).toInt(), 10);
    QCOMPARE(cell(model, PTR_PositionX, Qt::UserRole).toBool(), true);
    // A joined block of two at 20 and 60 with the current one in it, and a single item at 20:
    // the block counts with its left edge, so "Position x" is 20 unmarked.
    const QList<quint64> block = addItems(h, { { QG::RCT_Text, at(60, 0, 50, 20, 7) }, { QG::RCT_Text, at(20, 0, 30, 20, 7) },
                                               { QG::RCT_Text, at(20, 50, 40, 20) } });
    h.remote()->setSelectedItems(block, block.first());
    model.setColumnIds(block);
    model.updateProperties(0);
    QCOMPARE(cell(model, PTR_PositionX).toInt(), 20);
    QCOMPARE(cell(model, PTR_PositionX, Qt::UserRole).toBool(), false);
    QVERIFY(!cell(model, PTR_JoinSplit).toBool());
    // Different functions: "zMultiple", and "<< MULTIPLE FUNCTIONS >>" after "<< UNASSIGNED >>".
    const QList<quint64> functions = addItems(h, {
        { QG::RCT_Fader, [](Record &r) { r.setTargetType(QG::TT_DirectAccess);
              r.setFunctionKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(1, 1, "Config_PotiLevel")); } },
        { QG::RCT_Fader, [](Record &r) { r.setTargetType(QG::TT_DirectAccess);
              r.setFunctionKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(1, 1, "Eq_Vdb", 1)); } } });
    model.setColumnIds(functions);
    model.updateProperties(0);
    QCOMPARE(cell(model, PTR_Function).toString(), QStringLiteral("zMultiple"));
    const PropertiesChoiceList list = model.dropDownContent(model.mapTableRowToIndexRow(PTR_Function));
    QCOMPARE(list.value(0).second.toString(), QStringLiteral("<< UNASSIGNED >>"));
    QCOMPARE(list.value(1).first.toString(), QStringLiteral("zMultiple"));
    QCOMPARE(list.value(1).second.toString(), QStringLiteral("<< MULTIPLE FUNCTIONS >>"));
    QCOMPARE(cell(model, PTR_TargetType).toInt(), int(QG::TT_DirectAccess));
    // With every item addressing a view, the function is read-only.
    const QList<quint64> views = addItems(h, { { QG::RCT_Switch, [](Record &r) { r.setTargetType(QG::TT_View); } },
                                              { QG::RCT_Switch, [](Record &r) { r.setTargetType(QG::TT_View); } } });
    model.setColumnIds(views);
    model.updateProperties(0);
    QCOMPARE(model.flags(model.index(model.mapTableRowToIndexRow(PTR_Function), 1)), Qt::ItemFlags(Qt::ItemIsEnabled));
    QVERIFY(model.dropDownContent(model.mapTableRowToIndexRow(PTR_Function)).isEmpty());
}

void multiItemEdits()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    CUndoManager *undo = CUndoManager::getInstance();
    CRemotePropertiesTableModel model;
    // "Position x" 100 on a joined block at 20 and 60: 100 and 140, one "Changed 2 controls".
    const QList<quint64> block = addItems(h, { { QG::RCT_Text, at(20, 10, 30, 20, 5) }, { QG::RCT_Text, at(60, 10, 30, 20, 5) } });
    model.setColumnIds(block);
    model.updateProperties(0);
    int commands = undo->count();
    QVERIFY(editCell(model, PTR_PositionX, 100));
    QCOMPARE(undo->count(), commands + 1);
    QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Changed 2 controls"));
    QCOMPARE(storedItem(h, block.at(0)).geometry().x(), 100.0);
    QCOMPARE(storedItem(h, block.at(1)).geometry().x(), 140.0);
    QCOMPARE(cell(model, PTR_PositionX).toInt(), 100);
    undo->undo(false);
    QCOMPARE(storedItem(h, block.at(1)).geometry().x(), 60.0);
    // "Width" 50 on three items, the middle one unreadable: exactly the other two change, and
    // only in width.
    const QList<quint64> texts = addItems(h, { { QG::RCT_Text, at(10, 100, 120, 20) }, { QG::RCT_Text, at(200, 100, 90, 30) } });
    model.setColumnIds(QList<quint64>{ texts.at(0), 987654321, texts.at(1) });
    model.updateProperties(0);
    commands = undo->count();
    QVERIFY(editCell(model, PTR_Width, 50));
    QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Changed 2 controls"));
    QCOMPARE(storedItem(h, texts.at(0)).geometry(), QRectF(10, 100, 50, 20));
    QCOMPARE(storedItem(h, texts.at(1)).geometry(), QRectF(200, 100, 50, 30));
    QVERIFY(editCell(model, PTR_PositionY, 300));
    QCOMPARE(storedItem(h, texts.at(0)).geometry(), QRectF(10, 300, 50, 20));
    QCOMPARE(storedItem(h, texts.at(1)).geometry(), QRectF(200, 300, 50, 30));
    // Group to channel keeps each item's property name and record number, without a device;
    // undo shows the old target type before the table refreshes.
    const QList<quint64> grouped = addItems(h, {
        { QG::RCT_Fader, [](Record &r) { r.setTargetType(QG::TT_Group);
              r.setFunctionKey(quorvel::CoreLib::DataTypes::CGroupPropertyKey(1, "Config_PotiLevel", 0)); } },
        { QG::RCT_Fader, [](Record &r) { r.setTargetType(QG::TT_Group);
              r.setFunctionKey(quorvel::CoreLib::DataTypes::CGroupPropertyKey(1, "Eq_Vdb", 3)); } } });
    model.setColumnIds(grouped);
    model.updateProperties(0);
    auto *set = dynamic_cast<CMultiRemoteControlProperties *>(model.properties());
    QVERIFY(set);
    QVERIFY(editCell(model, PTR_TargetType, int(QG::TT_DirectAccess)));
    auto *command = dynamic_cast<const CChangeRemoteItemCommand *>(undo->command(undo->count() - 1));
    QVERIFY(command);
    QCOMPARE(int(command->changes().size()), 2);
    const Record first = command->changes().at(0)->record(P7742::Controller::UndoManager::UT_Redo);
    const Record second = command->changes().at(1)->record(P7742::Controller::UndoManager::UT_Redo);
    QCOMPARE(first.functionKey().type(), quorvel::CoreLib::DataTypes::KeyType::DeviceProperty);
    QCOMPARE(first.functionKey().propertyName(), QStringLiteral("Config_PotiLevel"));
    QCOMPARE(second.functionKey().propertyName(), QStringLiteral("Eq_Vdb"));
    QCOMPARE(second.functionKey().recordNumber(), quint16(3));
    QCOMPARE(second.functionKey().deviceId(), quint16(0));
    QCOMPARE(int(set->commonData().commonTargetType), int(QG::TT_DirectAccess));
    QCOMPARE(set->commonData().commonTarget, QString());
    undo->undo(false);
    QCOMPARE(int(set->commonData().commonTargetType), int(QG::TT_Group));
    QCOMPARE(int(storedItem(h, grouped.at(0)).targetType()), int(QG::TT_Group));
    undo->redo(false);
    QCOMPARE(int(set->commonData().commonTargetType), int(QG::TT_DirectAccess));
    // "<< MULTIPLE FUNCTIONS >>" changes no item but still pushes the pairs (ids only).
    const QUndoCommand *top = undo->command(undo->count() - 1);
    QVERIFY(!set->setData(model.index(PTR_Function, 1), AProperties::multipleFunctionsToken, Qt::EditRole));
    QVERIFY(undo->command(undo->count() - 1) != top);
    QCOMPARE(lastChangeMembers(undo), quint64(0));
    // In the dock: two selected items get their rows and editors; a name typed in is one
    // command for both.
    {
        const QList<quint64> pair = addItems(h, { { QG::RCT_Fader, {} }, { QG::RCT_Fader, {} } });
        h.window->propertiesDock()->show();
        CPropertiesDockElement *dock = h.remoteArea()->propertiesDock();
        QTRY_VERIFY_WITH_TIMEOUT(dock->propertiesModel(), 2000);
        dock->setSelectedUniqueIds(pair);
        CRemotePropertiesTableModel *shown = dock->propertiesModel();
        QVERIFY(dynamic_cast<CMultiRemoteControlProperties *>(shown->properties()));
        QCOMPARE(shownRows(*shown), QList<int>({ 13, 33, 32, 11, 12, 8, 16, 2, 27, 28, 42, 14, 15 }));
        auto *editor = qobject_cast<CIconPropertiesEditor *>(
            dock->remoteDelegate()->editorAt(shown->index(shown->mapTableRowToIndexRow(PTR_Name), 1)));
        QVERIFY(editor);
        auto *name = qobject_cast<QLineEdit *>(editor->control());
        QVERIFY(name);
        // (The undo stack keeps its last ten commands: the newest one is compared.)
        top = undo->command(undo->count() - 1);
        name->setText(QStringLiteral("Pair"));
        emit name->editingFinished();
        QVERIFY(undo->command(undo->count() - 1) != top);
        QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Changed 2 controls"));
        QCOMPARE(storedItem(h, pair.at(1)).displayName(), QStringLiteral("Pair"));
    }
    // A switch turned to a view target sends its value; back to a group it toggles.
    const QList<quint64> switches = addItems(h, {
        { QG::RCT_Switch, [](Record &r) { r.setControlFlags(Record::ControlFlags(QG::CF_Visible | QG::CF_Checkable)); } },
        { QG::RCT_Switch, [](Record &r) { r.setControlFlags(Record::ControlFlags(QG::CF_Visible | QG::CF_Checkable)); } } });
    model.setColumnIds(switches);
    model.updateProperties(0);
    QVERIFY(editCell(model, PTR_TargetType, int(QG::TT_View)));
    QCOMPARE(quint32(storedItem(h, switches.at(1)).controlFlags()) & 0x1100u, 0x1000u);
    QVERIFY(editCell(model, PTR_TargetType, int(QG::TT_Group)));
    QCOMPARE(quint32(storedItem(h, switches.at(1)).controlFlags()) & 0x1100u, 0x100u);

    // Without an undo manager the edits are written at once, one item and several alike; the
    // old stack gets nothing. (The next host's controller brings a new manager.)
    OneItem lone(h, QG::RCT_Text);
    const int stacked = undo->count();
    const QUndoCommand *newest = undo->command(stacked - 1);
    { P7742::Controller::UndoManager::CUndoManager gone(nullptr); }
    QVERIFY(!CUndoManager::getInstance());
    QVERIFY(lone.edit(PTR_Name, QStringLiteral("Lone")));
    QCOMPARE(lone.stored().displayName(), QStringLiteral("Lone"));
    QCOMPARE(lone.value(PTR_Name).toString(), QStringLiteral("Lone"));
    model.setColumnIds(block);
    model.updateProperties(0);
    QVERIFY(editCell(model, PTR_PositionX, 300));
    QCOMPARE(storedItem(h, block.at(0)).geometry().x(), 300.0);
    QCOMPARE(storedItem(h, block.at(1)).geometry().x(), 340.0);
    QCOMPARE(cell(model, PTR_PositionX).toInt(), 300);
    QCOMPARE(undo->count(), stacked);
    QCOMPARE(undo->command(stacked - 1), newest);
}

void propertiesDockFollowsNotices()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    h.window->propertiesDock()->show();
    CPropertiesDockElement *dock = h.remoteArea()->propertiesDock();
    QTRY_VERIFY_WITH_TIMEOUT(dock->propertiesModel(), 2000);
    const QList<quint64> three = addItems(h, { { QG::RCT_Fader, at(10, 10, 50, 100) }, { QG::RCT_Fader, at(80, 10, 50, 100) },
                                               { QG::RCT_Fader, at(150, 10, 50, 100) } });
    dock->setSelectedUniqueIds(three);
    CRemotePropertiesTableModel *model = dock->propertiesModel();
    QSignalSpy rows(model, &CRemotePropertiesTableModel::rowDataChanged);
    auto refreshed = [&](PropertiesTableRow row) {
        int n = 0;
        for (const QList<QVariant> &args : qAsConst(rows))
            n += args.at(0).toModelIndex().row() == model->mapTableRowToIndexRow(row) ? 1 : 0;
        return n;
    };
    // A group rename or a channel's new remote id refreshes "Target"; a notice of an item
    // that is not shown refreshes nothing.
    const struct { P7742::DataType type; quint64 changes; int target; } notices[] = {
        { DT_Group, DataModel::VM_Name, 1 }, { DT_Group, DataModel::VM_Flags, 0 },
        { DT_DeviceChannel, 0x40000000ull, 1 }, { DT_RemoteItem, DataModel::VM_Name, 0 } };
    for (const auto &notice : notices) {
        rows.clear();
        dock->onDataChanged(notice.type, QVariant::fromValue<qulonglong>(987654), notice.changes, QVariant());
        QCOMPARE(refreshed(PTR_Target), notice.target);
        if (notice.type == DT_RemoteItem)
            QCOMPARE(rows.count(), 0);
    }
    // A drag of the three: the position rows refresh when it ends, not on its moves.
    dock->OnBeginItemPositionChange();
    rows.clear();
    for (int step = 1; step <= 3; ++step) {
        const QList<quint64> moved = three;
        for (quint64 id : moved) {
            Record r(0);
            r.setUniqueId(QVariant::fromValue<qulonglong>(id));
            r.setGeometry(storedItem(h, id).geometry().translated(0, 5));
            h.f.controller().setRecord(r.uniqueId(), &r);
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(refreshed(PTR_PositionY), 0);
    dock->OnEndItemPositionChange();
    QVERIFY(refreshed(PTR_PositionY) > 0);
    QCOMPARE(cell(*model, PTR_PositionY).toInt(), 25);
    // Removing one of three shows the other two; removing the last shows the view.
    P7742::Controller::CRemoteManager *remote = h.f.controller().remoteManager();
    remote->removeRemoteItem(three.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(model->columnIds(), QVariantList({ three.at(0), three.at(2) }), 2000);
    QVERIFY(dynamic_cast<CMultiRemoteControlProperties *>(model->properties()));
    for (quint64 id : { three.at(0), three.at(2) })
        remote->removeRemoteItem(id);
    QTRY_VERIFY_WITH_TIMEOUT(model->columnIds().isEmpty(), 2000);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("View"));
    // A new picture in the project refreshes both picture lists of a shown Picture item.
    const QList<quint64> picture = addItems(h, { { QG::RCT_Picture, {} } });
    dock->setSelectedUniqueIds(picture);
    rows.clear();
    dock->onDataAdded(DT_Picture, QVariant::fromValue<qulonglong>(5), QVariant());
    QCOMPARE(refreshed(PTR_PictureDay), 1);
    QCOMPARE(refreshed(PTR_PictureNight), 1);
    QCOMPARE(refreshed(PTR_Target), 0);
}

} // namespace RemoteDockItems

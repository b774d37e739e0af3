// The remote-view docks' properties table: the rows of each item type and their lists, the
// common drop-down lists, the relative defaults, the choice helpers and the local unit record,
// the view's own set, the table model's choice of set, its cells and refreshes, the delegate
// and its editors, and the dock's page over the shown view.
#include "remotedocks.h"

#include "GuiFixture.h"
#include "MessageCapture.h"
#include "TeskGuiTest.h"

#include "Controller/CRemoteManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "Gui/Views/RemoteView/Dock/CControlItemArea.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CIconPropertiesEditor.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlLocalUnitRecord.h"
#include "Gui/Views/RemoteView/Dock/CRemoteItemArea.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesDelegate.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesTableModel.h"
#include "Gui/Views/RemoteView/Dock/CUsageList.h"
#include "Gui/Views/RemoteView/Dock/CViewProperties.h"
#include "Gui/Views/RemoteView/Dock/PropertiesDockFunctions.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"
#include "Gui/Views/propertyEditor/CPropertiesComboBox.h"
#include "Gui/Views/propertyEditor/CPropertiesLineEdit.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QAbstractButton>
#include <QAction>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <functional>
#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::RemoteView::Dock;
using DataModel::CViewPropertiesRecord;
using P7742::Controller::UndoManager::CUndoManager;
using RemoteDocksSupport::DockHost;

namespace {

// A property set with nothing selected: the base's own answers.
class BareProperties : public AProperties
{
public:
    void clear() override {}
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
    bool setData(const QModelIndex &, const QVariant &, int) override { return false; }
    QList<PropertiesTableRow> tableRows() const override { return {}; }
    bool updateProperties(quint64, CRemotePropertiesTableModel *) override { return false; }
};

// Doubles every value on its way to the user, halves it on the way back.
bool doubledForUser(QVariant &value, bool toDevice)
{
    value = toDevice ? value.toDouble() / 2 : value.toDouble() * 2;
    return true;
}

} // namespace

void TestRemoteDocks::propertiesRows()
{
    // Caption, cell text and control of each row 0 to 47; "?" marks a value that is no row.
    struct Row
    {
        int row;
        const char *caption;
        const char *cell;
        int control;
    };
    const Row rows[] = {
        { 0, "", nullptr, 0 },          { 1, "Alignment", nullptr, 2 },   { 2, "Color", nullptr, 15 },
        { 4, "Confirmation OFF", "Show message", 5 }, { 8, "Name", nullptr, 6 },
        { 9, "Adjust picture size", "Adjust", 5 },   { 13, "", nullptr, 0 },
        { 15, "Join/split controls", "Join/split", 5 }, { 17, "Text font", nullptr, 6 },
        { 25, "Picture (day)", nullptr, 11 },        { 29, "Protection", "Protection", 5 },
        { 31, "?", nullptr, 0 },                     { 33, "Target type", nullptr, 2 },
        { 35, "Text font", nullptr, 16 },            { 38, "Background", "Transparent", 5 },
        { 40, "?", nullptr, 0 },                     { 41, "Value", nullptr, 2 },
        { 44, "Zoom (%)", nullptr, 4 },              { 47, "DBG: UniqueId", nullptr, 0 },
        { 48, "?", nullptr, 0 },
    };
    BareProperties set;
    for (const Row &row : rows) {
        MessageCapture capture;
        const QString caption = set.rowCaption(PropertiesTableRow(row.row));
        const bool known = QByteArray(row.caption) != "?";
        QCOMPARE(caption, known ? QString::fromLatin1(row.caption) : QString());
        QCOMPARE(capture.count(QtWarningMsg, "Name for unknown TableRow requested in %s %d", { "*" }), known ? 0 : 1);
        QCOMPARE(capture.lines().count(), known ? 0 : 1);
        const PropertiesRowInfo *info = propertiesRowInfo(row.row);
        QCOMPARE(info != nullptr, known);
        if (!info)
            continue;
        QCOMPARE(int(info->control), row.control);
        QCOMPARE(QString::fromLatin1(info->cellText), QString::fromLatin1(row.cell));
    }
    // Every value 0 to 47 but 31 and 40 is a row.
    int count = 0;
    for (int row = 0; row <= 47; ++row)
        count += propertiesRowInfo(row) ? 1 : 0;
    QCOMPARE(count, 46);
    // The base: editable and enabled for a valid index, (0, 0) limits, step 1, no list.
    QStandardItemModel model(1, 2);
    QCOMPARE(set.flags(model.index(0, 1)), Qt::ItemIsEditable | Qt::ItemIsEnabled);
    QCOMPARE(set.flags(QModelIndex()), Qt::ItemFlags());
    QCOMPARE(set.limits(PTR_Width), qMakePair(0.0, 0.0));
    QCOMPARE(set.stepWidth(PTR_Width), 1.0);
    QVERIFY(set.dropDownContent(PTR_Alignment).isEmpty());
    QCOMPARE(AProperties::multipleFunctionsToken, QStringLiteral("zMultiple"));
    QCOMPARE(AProperties::hiddenFunctionToken, QStringLiteral("zHidden"));
}

void TestRemoteDocks::propertiesRowLists()
{
    using L = QList<PropertiesTableRow>;
    auto rows = [](std::initializer_list<int> values) {
        L list;
        for (int v : values)
            list << PropertiesTableRow(v);
        return list;
    };
    struct Row
    {
        quorvel::Gui::RemoteControlType type;
        L expected;
    };
    const Row table[] = {
        { quorvel::Gui::RCT_Channel, rows({ 13, 32, 0, 27, 28 }) },
        { quorvel::Gui::RCT_Fader, rows({ 13, 33, 32, 11, 12, 30, 8, 16, 0, 20, 19, 0, 2, 0, 27, 28, 42, 14 }) },
        { quorvel::Gui::RCT_Switch, rows({ 13, 33, 32, 11, 12, 8, 0, 41, 0, 6, 7, 4, 5, 0, 2, 0, 27, 28, 42, 14 }) },
        { quorvel::Gui::RCT_Meter,
          rows({ 13, 33, 32, 11, 8, 16, 0, 20, 19, 0, 2, 3, 22, 0, 23, 43, 0, 27, 28, 14 }) },
        { quorvel::Gui::RCT_Display, rows({ 13, 33, 32, 11, 12, 8, 16, 0, 43, 0, 27, 28, 42, 1 }) },
        { quorvel::Gui::RCT_Text, rows({ 13, 8, 0, 35, 37, 34, 36, 39, 38, 2, 0, 27, 28, 42, 14 }) },
        { quorvel::Gui::RCT_Picture, rows({ 13, 25, 26, 0, 27, 28, 42, 14, 9 }) },
        { quorvel::Gui::RCT_Logo, rows({ 13, 27, 28 }) },
        { quorvel::Gui::RCT_SwitchRadio, rows({ 13, 33, 32, 11, 12, 24, 8, 16, 0, 2, 0, 27, 28, 42, 14 }) },
    };
    for (const Row &row : table)
        QCOMPARE(tableRowArray(row.type), row.expected);
    QCOMPARE(channelMultiSelectionRows(), rows({ 13, 33, 32, 0, 27, 28 }));
    // Every list opens with the header and names rows only; no list for 0 and 18 and above.
    for (int type = 1; type <= 17; ++type) {
        const L list = tableRowArray(quorvel::Gui::RemoteControlType(type));
        QCOMPARE(list.value(0), PTR_Header);
        for (PropertiesTableRow r : list)
            QVERIFY(propertiesRowInfo(r));
    }
    for (int type : { 0, 18, 19, 26 }) {
        MessageCapture capture;
        QVERIFY(tableRowArray(quorvel::Gui::RemoteControlType(type)).isEmpty());
        QCOMPARE(capture.count(QtWarningMsg, "Unknown RemoteControlType given in %s %d", { "*" }), 1);
    }
}

void TestRemoteDocks::commonDropDownLists()
{
    DockHost h;
    BareProperties set;
    auto texts = [](const PropertiesChoiceList &list) {
        QStringList out;
        for (const PropertiesChoice &choice : list)
            out << choice.first.toString() + QLatin1Char('=') + choice.second.toString();
        return out;
    };
    const auto fader = quorvel::Gui::RCT_Fader;
    QCOMPARE(texts(set.commonDropDownContent(PTR_Alignment, fader)), QStringList({ "2=Right", "4=Center", "1=Left" }));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(texts(set.commonDropDownContent(PTR_Alignment, fader)), QStringList({ "1=Left", "4=Center", "2=Right" }));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(texts(set.commonDropDownContent(PTR_NameAlignment, fader)),
             QStringList({ "64=Bottom", "1=Left", "2=Right", "32=Top" }));
    QCOMPARE(texts(set.commonDropDownContent(PTR_Orientation, fader)), QStringList({ "0=Vertical", "1=Horizontal" }));
    const PropertiesChoiceList values = set.commonDropDownContent(PTR_Value, quorvel::Gui::RCT_Switch);
    QCOMPARE(texts(values), QStringList({ "0=OFF", "1=ON", "2=TOGGLE" }));
    QCOMPARE(values.first().first.type(), QVariant::String);
    // The picture lists open with the search entry, also without pictures.
    for (PropertiesTableRow row : { PTR_PictureDay, PTR_PictureNight })
        QCOMPARE(texts(set.commonDropDownContent(row, quorvel::Gui::RCT_Picture)), QStringList({ "=<< SEARCH >>" }));
    // The remote manager's lists of the type.
    Controller::CRemoteManager *remote = h.f.controller().remoteManager();
    QVERIFY(remote);
    QCOMPARE(set.commonDropDownContent(PTR_TargetType, fader), remote->availableTargetTypes(fader));
    QCOMPARE(set.commonDropDownContent(PTR_Color, fader), remote->availableMainColorIndexes(fader));
    MessageCapture capture;
    QVERIFY(set.commonDropDownContent(PTR_Width, fader).isEmpty());
    QCOMPARE(capture.count(QtWarningMsg, "Unknown DropDown content requested in %s %d", { "*" }), 1);
}

void TestRemoteDocks::relativeDefaults()
{
    // 24^0.5995 is about 6.72: on the Fader's step 0.5 that is 6.5; a Digital keeps 24.
    QCOMPARE(AProperties::relativeSpan(quorvel::Gui::RCT_Fader, 24, 0.5), 6.5);
    QCOMPARE(AProperties::relativeSpan(quorvel::Gui::RCT_Digital, 24, 0.5), 24.0);
    QCOMPARE(AProperties::relativeSpan(quorvel::Gui::RCT_Digital, 23.8, 0.1), 24.0);
    // A record without function key, type and target type takes no defaults.
    DockHost h;
    BareProperties set;
    DataModel::CRemoteControlRecord record;
    record.setControlType(quorvel::Gui::RCT_Fader);
    record.setFunctionKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey());
    QVERIFY(!set.propertyDefaults(record));
}

void TestRemoteDocks::choiceHelpers()
{
    CUsageList<QString> usage;
    QCOMPARE(usage.mostOftenUsed(), QString());
    usage.append(QStringLiteral("a"));
    usage.append(QStringLiteral("b"));
    usage.append(QStringLiteral("a"));
    QCOMPARE(usage.mostOftenUsed(), QStringLiteral("a"));
    // Intersection keeps the first list's order and needs both members equal.
    PropertiesChoiceList list{ { 1, "one" }, { 2, "two" }, { 3, "three" }, { 4, "four" } };
    quorvel::CoreLib::intersect(list, PropertiesChoiceList{ { 4, "four" }, { 2, "two" }, { 3, "drei" } });
    QCOMPARE(list, (PropertiesChoiceList{ { 2, "two" }, { 4, "four" } }));
    // Integers never order before anything; strings by code units ("B" before "a").
    QVERIFY(!lessThanQVariantPair({ 1, 2 }, { 2, 1 }) && !lessThanQVariantPair({ 2, 1 }, { 1, 2 }));
    QVERIFY(lessThanQVariantPair({ 0, "B" }, { 0, "a" }));
    QVERIFY(lessThanQVariantPair({ 0, "z" }, { 0, 5 }));
    QVERIFY(!lessThanQVariantPair({ 0, 5 }, { 0, "a" }));
    // A long mixed list: strings first in order, the rest after them as they came.
    PropertiesChoiceList mixed;
    for (int i = 0; i < 64; ++i)
        mixed << (i % 3 ? PropertiesChoice(i, QString(QChar('a' + (i * 7) % 26))) : PropertiesChoice(i, i));
    sortChoices(mixed);
    int firstNumber = -1;
    for (int i = 0; i < mixed.count(); ++i) {
        const bool text = mixed.at(i).second.type() == QVariant::String;
        if (!text && firstNumber < 0)
            firstNumber = i;
        if (firstNumber >= 0)
            QVERIFY2(!text, qPrintable(QString::number(i)));
        if (text && i > 0)
            QVERIFY(mixed.at(i - 1).second.toString() <= mixed.at(i).second.toString());
        if (!text && i > firstNumber)
            QVERIFY(mixed.at(i - 1).first.toInt() < mixed.at(i).first.toInt());
    }
    QCOMPARE(mixed.count() - firstNumber, 22);
    // Record counts: other key types and a group without channels give 0.
    DockHost h;
    QCOMPARE(propertyRecordCount(quorvel::CoreLib::DataTypes::CKey()), 0);
    quorvel::CoreLib::DataTypes::CGroupPropertyKey group;
    group.setGroupId(h.f.controller().currentProject()->dataSet().rootGroupTreeId());
    group.setPropertyName(QStringLiteral("Gain"));
    QCOMPARE(propertyRecordCount(group), 0);
    QCOMPARE(currentView(), h.remote());
}

void TestRemoteDocks::localUnitRecord()
{
    CRemoteControlLocalUnitRecord record;
    quorvel::CoreLib::DataTypes::CDevicePropertyKey key;
    key.setDeviceId(3);
    key.setPropertyName(QStringLiteral("Delay"));
    record.setFunctionKey(key);
    record.setLimitMin(1.5);
    record.setThreshold(4);
    // No converter: unchanged.
    QCOMPARE(record.limitMinLocalUnit().toDouble(), 1.5);
    record.setPropertyUnitConverter(key, doubledForUser);
    QCOMPARE(record.limitMinLocalUnit().toDouble(), 3.0);
    QCOMPARE(record.thresholdLocalUnit(), 8.0);
    record.setLimitMaxLocalUnit(10);
    QCOMPARE(record.limitMax(), 5.0);
    QVERIFY(record.checkValidMembers(DataModel::VM_Max));
    record.setThresholdLocalUnit(2);
    QCOMPARE(record.threshold(), 1.0);
}

void TestRemoteDocks::viewProperties()
{
    {
        // Without a main window the set cannot tell the view's kind.
        GuiFixture f;
        CViewProperties set;
        MessageCapture capture;
        QVERIFY(!set.updateProperties(0, nullptr));
        QCOMPARE(capture.count(QtCriticalMsg, "MainWindow reference broken on %s %d", { "*" }), 1);
    }
    DockHost h;
    QVERIFY(h.editOnScreen());
    // One Frame item 300 wide and 200 high at (100, 50): the view cannot be narrower than 400.
    DataModel::CRemoteControlRecord frame;
    frame.setUniqueId(QVariant::fromValue<qulonglong>(901));
    frame.setControlType(quorvel::Gui::RCT_Frame);
    frame.setGeometry(QRectF(100, 50, 300, 200));
    QVERIFY(h.remote()->canvas()->addItem(&frame, nullptr, nullptr));
    CViewProperties set;
    QVERIFY(set.init(QVariant::fromValue<qulonglong>(h.viewId)));
    QVERIFY(set.updateProperties(0, nullptr));
    QStringList captions;
    for (PropertiesTableRow row : set.tableRows())
        captions << set.rowCaption(row);
    QCOMPARE(captions, QStringList({ "View", "Name", "", "Width", "Height", "", "Protection", "", "Zoom (%)" }));
    QStandardItemModel model(48, 2);
    auto value = [&](PropertiesTableRow row) { return set.data(model.index(row, 1), Qt::EditRole); };
    QCOMPARE(value(PTR_Name).toString(), QStringLiteral("R"));
    QCOMPARE(set.limits(PTR_Zoom), qMakePair(50.0, 400.0));
    QCOMPARE(set.stepWidth(PTR_Zoom), 10.0);
    QCOMPARE(set.stepWidth(PTR_Width), 1.0);
    QCOMPARE(set.limits(PTR_Width).first, 400.0);
    QCOMPARE(set.limits(PTR_Height).first, 250.0);
    QVERIFY(!set.data(model.index(PTR_Name, 0), Qt::EditRole).isValid());
    // Each edit is written at once, with no undo step; the other dimension stays.
    CUndoManager *undo = CUndoManager::getInstance();
    const int commands = undo->count();
    const int height = value(PTR_Height).toInt();
    QVERIFY(set.setData(model.index(PTR_Width, 1), 640, Qt::EditRole));
    QVERIFY(set.setData(model.index(PTR_Zoom, 1), 150, Qt::EditRole));
    QVERIFY(set.setData(model.index(PTR_Name, 1), QStringLiteral("Stage\nleft"), Qt::EditRole));
    QVERIFY(set.setData(model.index(PTR_Protection, 1), true, Qt::EditRole));
    QCOMPARE(undo->count(), commands);
    CViewPropertiesRecord stored;
    QVERIFY(h.f.readView(h.viewId, DataModel::VM_Name | DataModel::VM_Status, stored));
    QCOMPARE(stored.displayName(), QStringLiteral("Stage\nleft"));
    QVERIFY(stored.isProtected());
    // The notices' masks name what to read again (without one: name, states and size).
    QVERIFY(set.updateProperties(DataModel::CRemoteViewPropertiesRecord::VM_Zoom, nullptr));
    QVERIFY(set.updateProperties(0, nullptr));
    QCOMPARE(value(PTR_Width).toInt(), 640);
    QCOMPARE(value(PTR_Height).toInt(), height);
    QCOMPARE(value(PTR_Zoom).toInt(), 150);
    QCOMPARE(value(PTR_Name).toString(), QStringLiteral("Stage left"));
    QCOMPARE(value(PTR_Protection).toBool(), true);
    // Refused: another role, the caption column, a null value.
    QVERIFY(!set.setData(model.index(PTR_Zoom, 1), 200, Qt::DisplayRole));
    QVERIFY(!set.setData(model.index(PTR_Zoom, 0), 200, Qt::EditRole));
    QVERIFY(!set.setData(model.index(PTR_Zoom, 1), QVariant(), Qt::EditRole));
    set.clear();
    QCOMPARE(value(PTR_Name).toString(), QString());
}

namespace {

// A property set of given rows whose values are "v<row>", recording every write.
class RecordingProperties : public AProperties
{
public:
    explicit RecordingProperties(QList<PropertiesTableRow> rows, QStringList *log) : m_rows(std::move(rows)), m_log(log) {}
    void clear() override {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::UserRole)
            return index.row() == 1;
        if (role == Qt::BackgroundRole)
            return QVariant();
        if (index.row() == PTR_TargetType)
            return 2;
        return edits.value(index.row(), QStringLiteral("v%1").arg(index.row()));
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        *m_log << QStringLiteral("set %1 %2 %3").arg(index.row()).arg(value.toString()).arg(role);
        edits.insert(index.row(), value);
        return true;
    }
    PropertiesChoiceList dropDownContent(PropertiesTableRow row) const override
    {
        if (row == PTR_TargetType)
            return { { 0, "Group" }, { 2, "Channel" } };
        return { { 2, "b" }, { 1, "c" }, { 3, "a" } };
    }
    QList<PropertiesTableRow> tableRows() const override { return m_rows; }
    bool updateProperties(quint64 changes, CRemotePropertiesTableModel *) override
    {
        *m_log << QStringLiteral("update %1").arg(changes, 0, 16);
        return true;
    }
    QHash<int, QVariant> edits;

private:
    QList<PropertiesTableRow> m_rows;
    QStringList *m_log;
};

// The model with a recording set for any selection of items.
class RecordingModel : public CRemotePropertiesTableModel
{
public:
    QList<PropertiesTableRow> rows;
    QStringList log;

protected:
    std::unique_ptr<AProperties> createProperties(const QList<quint64> &ids) const override
    {
        if (ids.isEmpty())
            return CRemotePropertiesTableModel::createProperties(ids);
        return std::make_unique<RecordingProperties>(rows, const_cast<QStringList *>(&log));
    }
};

// "rowDataChanged <table row>" and "update <table row>/<column>" of the model's signals.
QStringList refreshes(RecordingModel &model, const std::function<void()> &act)
{
    QStringList out;
    auto c1 = QObject::connect(&model, &CRemotePropertiesTableModel::rowDataChanged, [&](const QModelIndex &i) {
        out << QStringLiteral("changed %1").arg(model.mapIndexRowToTableRow(i.row()));
    });
    auto c2 = QObject::connect(&model, &CRemotePropertiesTableModel::update, [&](const QModelIndex &i) {
        out << QStringLiteral("update %1/%2").arg(model.mapIndexRowToTableRow(i.row())).arg(i.column());
    });
    act();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return out;
}

} // namespace

void TestRemoteDocks::propertiesModelChoosesTheSet()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    RecordingModel model;
    model.rows = tableRowArray(quorvel::Gui::RCT_Text);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    // Nothing selected on the active remote view: the view's rows, one reset.
    model.setColumnIds(QList<quint64>());
    QCOMPARE(resets.count(), 1);
    QCOMPARE(aboutToReset.count(), 1);
    QVERIFY(dynamic_cast<CViewProperties *>(model.properties()));
    QCOMPARE(model.rowCount(), 9);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("View"));
    // Items selected on the view: an empty id list shows them, still with one reset.
    h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Text)->click();
    const quint64 text = h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
    h.remote()->setSelectedItems({ text });
    model.setColumnIds(QList<quint64>());
    QCOMPARE(resets.count(), 2);
    QCOMPARE(aboutToReset.count(), 2);
    QCOMPARE(model.columnIds(), QList<QVariant>({ QVariant::fromValue<qulonglong>(text) }));
    QCOMPARE(model.rowCount(), tableRowArray(quorvel::Gui::RCT_Text).count());
    // The header line is bold; the rows map both ways (the separator's last place wins).
    QCOMPARE(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().weight(), int(QFont::Bold));
    QVERIFY(!model.data(model.index(1, 0), Qt::FontRole).isValid());
    QCOMPARE(model.mapTableRowToIndexRow(PTR_FontFamily), 3);
    QCOMPARE(model.mapIndexRowToTableRow(3), int(PTR_FontFamily));
    QCOMPARE(model.mapIndexRowToTableRow(99), -1);
    QCOMPARE(model.mapTableRowToIndexRow(PTR_Separator), 10);
    QCOMPARE(model.mapTableRowToIndexRow(PTR_Target), -1);
    // Without a set: no rows, limits (-100, 100), step 0 with a warning.
    model.clearInternalData();
    QCOMPARE(model.limits(0), qMakePair(-100.0, 100.0));
    MessageCapture capture;
    QCOMPARE(model.stepWidth(0), 0.0);
    QCOMPARE(capture.count(QtWarningMsg, "Unknown Stepwidth requested in %s %d", { "*" }), 1);
    QVERIFY(model.dropDownContent(0).isEmpty());
    QVERIFY(!model.data(model.index(0, 1), Qt::EditRole).isValid());
    QVERIFY(!model.setData(model.index(0, 1), 1, Qt::EditRole));
}

void TestRemoteDocks::propertiesModelCellsAndRefreshes()
{
    DockHost h;
    RecordingModel model;
    model.rows = { PTR_Header, PTR_TargetType, PTR_Target, PTR_Function, PTR_Subfunction, PTR_RelativeControl,
                   PTR_Name, PTR_Separator, PTR_LimitMax, PTR_LimitMin, PTR_JoinSplit, PTR_Width, PTR_Alignment };
    model.setColumnIds(QList<quint64>({ 5, 6 }));
    QCOMPARE(model.rowCount(), model.rows.count());
    auto at = [&](PropertiesTableRow row, int column = 1) { return model.index(model.mapTableRowToIndexRow(row), column); };
    // Display: the persistent editors show values; the header, separator and debug rows text.
    QCOMPARE(model.data(at(PTR_Header)).toString(), QStringLiteral("v13"));
    QVERIFY(!model.data(at(PTR_Name)).isValid());
    QCOMPARE(model.data(at(PTR_Name), Qt::EditRole).toString(), QStringLiteral("v8"));
    QCOMPARE(model.data(at(PTR_Name, 0)).toString(), QStringLiteral("Name"));
    // Tool tips: a combo row its entry's text, a text row its value, row 15 the join action.
    QCOMPARE(model.data(at(PTR_TargetType), Qt::ToolTipRole).toString(), QStringLiteral("Channel"));
    QVERIFY(!model.data(at(PTR_Alignment), Qt::ToolTipRole).isValid());
    QCOMPARE(model.data(at(PTR_Name), Qt::ToolTipRole).toString(), QStringLiteral("v8"));
    QCOMPARE(model.data(at(PTR_Width), Qt::ToolTipRole).toString(), QStringLiteral("Width"));
    QCOMPARE(model.data(at(PTR_JoinSplit), Qt::ToolTipRole).toString(),
             QStringLiteral("Group the selected items to form a single block or ungroup them. (Ctrl+G)"));
    h.window->action(AA_JoinSplit)->setShortcut(QKeySequence());
    QCOMPARE(model.data(at(PTR_JoinSplit), Qt::ToolTipRole).toString(),
             QStringLiteral("Group the selected items to form a single block or ungroup them. ()"));
    // The user role passes the model's own row (the different-values mark).
    QVERIFY(model.data(model.index(1, 1), Qt::UserRole).toBool());
    QCOMPARE(model.flags(at(PTR_Name, 0)), Qt::ItemIsEnabled);
    QCOMPARE(model.flags(at(PTR_Name)), Qt::ItemIsEditable | Qt::ItemIsEnabled);
    // An edit of a target row refreshes the rows that depend on the target, in order; the
    // relative-control row without a repaint.
    // (The model lists 20 above 19; the refresh keeps its own order.)
    QStringList targetOrder;
    for (const char *row : { "33", "32", "11", "12", "19", "20", "15" })
        targetOrder << QStringLiteral("changed %1").arg(row) << QStringLiteral("update %1/0").arg(row)
                    << QStringLiteral("update %1/1").arg(row);
    targetOrder << QStringLiteral("changed 30");
    for (PropertiesTableRow edited : { PTR_Function, PTR_Subfunction, PTR_JoinSplit, PTR_Target, PTR_TargetType }) {
        model.log.clear();
        QCOMPARE(refreshes(model, [&] { QVERIFY(model.setData(at(edited), 1, Qt::EditRole)); }), targetOrder);
        QCOMPARE(model.log, QStringList({ QStringLiteral("set %1 1 2").arg(int(edited)) }));
    }
    // Any other row refreshes only itself.
    QCOMPARE(refreshes(model, [&] { QVERIFY(model.setData(at(PTR_Width), 40, Qt::EditRole)); }),
             QStringList({ "changed 42", "update 42/0", "update 42/1" }));
    // Refused: the caption column, a null value, another role; nothing reaches the set.
    model.log.clear();
    QVERIFY(!model.setData(at(PTR_Width, 0), 40, Qt::EditRole));
    QVERIFY(!model.setData(at(PTR_Width), QVariant(), Qt::EditRole));
    QVERIFY(!model.setData(at(PTR_Width), 40, Qt::DisplayRole));
    QVERIFY(model.log.isEmpty());
    // The set's re-read refreshes every value cell, top to bottom.
    QCOMPARE(refreshes(model, [&] { model.updateProperties(0x80); }).count(), model.rowCount());
    QCOMPARE(model.log, QStringList({ "update 80" }));
    QCOMPARE(refreshes(model, [&] { model.updateTargetDropDown(); }), QStringList({ "changed 32" }));
    QVERIFY(refreshes(model, [&] { model.updatePictureDropDown(); }).isEmpty());
    // Captions of on/off cells; other rows warn.
    QCOMPARE(model.caption(model.mapTableRowToIndexRow(PTR_RelativeControl)), QStringLiteral("Relative"));
    MessageCapture capture;
    QCOMPARE(model.caption(model.mapTableRowToIndexRow(PTR_Width)), QString());
    QCOMPARE(capture.count(QtWarningMsg, "Unknown Control text requested in %s %d", { "*" }), 1);
    QCOMPARE(CRemotePropertiesTableModel::simpleControlType(40), 0);
    QCOMPARE(capture.count(QtWarningMsg, "Unknown TableRowType found in %s %d", { "*" }), 1);
    QCOMPARE(model.simpleControlTypes().mid(0, 3), QList<int>({ 0, 2, 2 }));
}

void TestRemoteDocks::propertiesDelegateAndEditor()
{
    DockHost h;
    RecordingModel model;
    model.rows = { PTR_Header, PTR_Target, PTR_Subfunction, PTR_Name, PTR_LimitMax, PTR_RelativeControl };
    model.setColumnIds(QList<quint64>({ 5, 6 }));
    CRemotePropertiesDelegate delegate;
    // The control list ends one row early: the last row gets a disabled push button.
    delegate.setControlTypes({ 0, 12, 11, 6, 4 });
    QWidget host;
    auto editorOf = [&](PropertiesTableRow row) {
        const QModelIndex index = model.index(model.mapTableRowToIndexRow(row), 1);
        auto *editor = qobject_cast<CIconPropertiesEditor *>(delegate.createEditor(&host, QStyleOptionViewItem(), index));
        delegate.updateControl(editor, index);
        return editor;
    };
    auto entries = [](QWidget *control) {
        QStringList out;
        auto *box = qobject_cast<QComboBox *>(control);
        for (int i = 0; box && i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    CIconPropertiesEditor *descending = editorOf(PTR_Target);
    QVERIFY(qobject_cast<CPropertiesComboBox *>(descending->control()));
    QCOMPARE(entries(descending->control()), QStringList({ "c", "b", "a" }));
    QCOMPARE(descending->control()->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(entries(editorOf(PTR_Subfunction)->control()), QStringList({ "a", "b", "c" }));
    // A combo entry chosen writes its value.
    auto *box = qobject_cast<QComboBox *>(descending->control());
    model.log.clear();
    emit box->activated(2);
    QCOMPARE(model.log, QStringList({ "set 32 3 2" }));
    auto *last = editorOf(PTR_RelativeControl);
    QVERIFY(qobject_cast<QAbstractButton *>(last->control()));
    QCOMPARE(last->createdType(), 8);
    // The different-values mark follows the user role (true for model row 1 here).
    QVERIFY(dynamic_cast<CStateIcon *>(descending->control())->state().testFlag(quorvel::Gui::SF_DifferentValues));
    // The spin box takes the model's limits and step (the set's defaults here: 0 to 0, step 1).
    auto *spin = qobject_cast<QDoubleSpinBox *>(editorOf(PTR_LimitMax)->control());
    QVERIFY(spin);
    QCOMPARE(spin->singleStep(), 1.0);
    QCOMPARE(spin->decimals(), 0);
    // The line edit writes only a real change.
    CIconPropertiesEditor *name = editorOf(PTR_Name);
    auto *edit = qobject_cast<QLineEdit *>(name->control());
    QVERIFY(qobject_cast<CPropertiesLineEdit *>(edit));
    model.log.clear();
    edit->setText(QStringLiteral("v8"));
    name->onEditingFinished();
    QVERIFY(model.log.isEmpty());
    edit->setText(QStringLiteral("Main"));
    name->onEditingFinished();
    name->onEditingFinished();
    QCOMPARE(model.log, QStringList({ "set 8 Main 2" }));
}

void TestRemoteDocks::propertiesDockShowsTheView()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    h.window->propertiesDock()->show();
    CPropertiesDockElement *dock = h.remoteArea()->propertiesDock();
    QTRY_VERIFY_WITH_TIMEOUT(dock->propertiesModel(), 2000);
    dock->setSelectedUniqueIds({});
    CRemotePropertiesTableModel *model = dock->propertiesModel();
    CRemotePropertiesDelegate *delegate = dock->remoteDelegate();
    QCOMPARE(model->rowCount(), 9);
    QCOMPARE(delegate->controlTypes(), QList<int>({ 0, 6, 0, 4, 4, 0, 5, 0, 4 }));
    auto editor = [&](PropertiesTableRow row) {
        return qobject_cast<CIconPropertiesEditor *>(delegate->editorAt(model->index(model->mapTableRowToIndexRow(row), 1)));
    };
    // Every value cell has its editor, filled from the view's set.
    auto *zoom = qobject_cast<QDoubleSpinBox *>(editor(PTR_Zoom)->control());
    QVERIFY(zoom);
    QCOMPARE(zoom->minimum(), 50.0);
    QCOMPARE(zoom->maximum(), 400.0);
    QCOMPARE(zoom->singleStep(), 10.0);
    QCOMPARE(zoom->value(), 100.0);
    auto *name = qobject_cast<QLineEdit *>(editor(PTR_Name)->control());
    QCOMPARE(name->text(), QStringLiteral("R"));
    QCOMPARE(qobject_cast<QAbstractButton *>(editor(PTR_Protection)->control())->text(), QStringLiteral("Protection"));
    // The name typed in is written to the view at once; the view's notice refills the editors.
    name->setText(QStringLiteral("Stage"));
    emit name->editingFinished();
    CViewPropertiesRecord stored;
    QVERIFY(h.f.readView(h.viewId, DataModel::VM_Name, stored));
    QCOMPARE(stored.displayName(), QStringLiteral("Stage"));
    DataModel::CRemoteViewPropertiesRecord zoomed(0);
    zoomed.setUniqueId(QVariant::fromValue<qulonglong>(h.viewId));
    zoomed.setZoom(200);
    h.f.controller().setRecord(zoomed.uniqueId(), &zoomed);
    QTRY_COMPARE_WITH_TIMEOUT(zoom->value(), 200.0, 2000);
    // A notice of another view, or of items while the view is shown, leaves the table.
    dock->onDataChanged(DT_View, QVariant::fromValue<qulonglong>(h.viewId + 100), DataModel::VM_Name, QVariant());
    dock->onDataChanged(DT_RemoteItem, QVariant::fromValue<qulonglong>(5), DataModel::VM_Geometry, QVariant());
    QCOMPARE(model->rowCount(), 9);
    // An item that cannot be read leaves the table as it is.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    dock->setSelectedUniqueIds({ 424242 });
    QCOMPARE(resets.count(), 0);
}

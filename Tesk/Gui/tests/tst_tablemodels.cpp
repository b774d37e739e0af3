// The table models and views of the system views over the real controller and data model:
// the column mechanism, the amplifier table's cells, flags, sort keys and default sort, and
// the status symbols.
#include "GuiFixture.h"
#include "ProjectFixture.h"
#include "TeskGuiTest.h"

#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableModel.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/channelTable/CPlayNoiseButtonDelegate.h"
#include "Gui/Views/channelTable/CPlayNoiseButtonEditor.h"
#include "Gui/Views/channelTable/CChannelTableDragRemoteItemView.h"
#include "Gui/Views/channelTable/CChannelTableDragView.h"
#include "Gui/Views/channelTable/CChannelTableView.h"
#include "Gui/Views/channelTable/ChannelDragRules.h"
#include "Gui/Views/deviceTable/CDeviceEmptyStatusDelegate.h"
#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Gui/Views/systemCheckTable/CSystemCheckDelegate.h"
#include "Gui/Views/systemCheckTable/CSystemCheckHeader.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableModel.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableView.h"
#include "Gui/Views/propertyEditor/APropertiesDelegate.h"
#include "Gui/Views/propertyEditor/APropertiesTableModel.h"
#include "Gui/Views/propertyEditor/APropertiesTableView.h"
#include "Gui/Views/propertyEditor/APropertiesTableWidget.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"
#include "Gui/Views/propertyEditor/CPropertiesEditor.h"
#include "Gui/Views/propertyEditor/CStateIcon.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsChannelBase.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CRemId.h"
#include "CRemoteDriver.h"
#include "CQuorvelStyle.h"
#include "CDeviceProperty.h"
#include "Controller/P7742Globals.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include "tablemodels_channelchecks.h"
#include "tablemodels_grouptables.h"

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::DeviceTable;
using namespace P7742::DataModel;
using namespace P7742::GUI::Views::ChannelTable;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

using Symbol = CDeviceStatusDelegate::StatusSymbol;

// A working project whose devices the tables list.
struct Amplifiers
{
    void add(quint16 id, const QString &name, const CRemId &remId = CRemId(1, 1))
    {
        quorvel::RemLib::CDeviceInfo info(name, quorvel::CoreLib::DeviceType::Mirra);
        info.remId = remId;
        DeviceReport report;
        report.channelCount = 2;
        QVERIFY(commonData()->addDevice(id, info, report));
    }
    // Writes members of the device's record into the data model.
    void write(quint16 id, const std::function<void(CDeviceRecord &)> &fill)
    {
        CDeviceRecord record;
        fill(record);
        QVERIFY(commonData()->setDeviceRecord(QVariant(uint(id)), &record) != 0);
    }
    CCommonData *commonData() const { return f.controller().currentProject()->dataSet().commonData(); }
    GuiFixture f;
};

QStringList columnTexts(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

class TestTableModels : public QObject
{
    Q_OBJECT

private slots:
    void columnOrder();
    void cellReads();
    void flagsFollowTheEnabledDevice();
    void idSortKeys_data();
    void idSortKeys();
    void namesSortAsTheLocaleComparesThem();
    void modeTextsWithoutDriver();
    void modeTextsFromShippingDriver();
    void defaultSortByKind();
    void statusSymbols_data();
    void statusSymbols();
    void statusComposite();
    void statusPainting();
    void channelCells();
    void channelIdSortKeys();
    void channelIdSortKeysPadEveryField();
    void channelDragStart();
    void channelXmlPayload();
    void channelStripPayload();
    void stripViewKeepsSelectionOnUnselectableRows();
    void stateIconRepaints();
    void spinBoxSnapping_data();
    void spinBoxSnapping();
    void spinBoxTypedText();
    void propertiesEditorControls();
    void propertiesEditorWritesBack();
    void propertiesTableWidget();
    void listEditing();
    void listEditingNextFreeId_data();
    void listEditingNextFreeId();
    void listEditingModelChange_data();
    void listEditingModelChange();
    void noiseButtonStates();
    void noiseButtonWrites();
    void systemCheckStatusCodes();
    void systemCheckCells();
    void systemCheckScale();
    void systemCheckPainting();
    // The painted header on screen after scrolling and resizing as a fresh paint shows it.
    void systemCheckHeaderRepaints();
    void arrayVerificationRules();
    void arrayVerificationCells();
    void sourceGroupSummary();
    void sourceGroupTables();
    void tarvexSlotTable();
    void snapshotTable();
    void cleanupTestCase();
};


void TestTableModels::columnOrder()
{
    Amplifiers amps;
    CDevicesTableModel model(TID_AmplifiersInProject);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());

    model.setColumnOrder({ ACOL_Id, ACOL_Name, ACOL_Id, 9 });
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.findColumnByACOL(ACOL_Id), 0);
    QCOMPARE(model.findColumnByACOL(ACOL_Name), 1);
    QCOMPARE(model.findColumnByACOL(ACOL_Status), -1);
    QCOMPARE(model.findACOLByColumn(-1), ACOL_None);
    QCOMPARE(model.findACOLByColumn(4), ACOL_None);
    QCOMPARE(model.findACOLByColumn(2), ACOL_Id);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid()); // a kind the model does not know
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QStringList captions;
    for (int kind = ACOL_Model; kind <= ACOL_Interface; ++kind)
        captions << model.kindCaption(kind);
    QCOMPARE(captions, QStringList({ "Model", "Name", "Input mode", "Output mode", "Firmware", "ID", "Status",
                                     "Interface" }));
}

void TestTableModels::cellReads()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("Left"), CRemId(3, 5));
    amps.write(1, [](CDeviceRecord &r) { r.setStatus(DeviceStatusFlags(QFlag(0x1A))); });
    CDevicesTableModel model(TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_Model, ACOL_Name, ACOL_InputMode, ACOL_Id, ACOL_Status, 9 });
    model.setIds({ QStringLiteral("1"), QStringLiteral("77") });
    const int row = model.rowOfUniqueId(QStringLiteral("1"));
    const int missing = model.rowOfUniqueId(QStringLiteral("77"));

    QVector<quint64> masks;
    amps.f.controller().onRead = [&masks](const ARecord &r) { masks << r.validMembers(); };
    struct Cell
    {
        int column;
        quint64 mask;
        QVariant value;
    };
    const Cell cells[] = {
        { 0, CDeviceRecord::M_Model, QStringLiteral("Mirra") },
        { 1, CDeviceRecord::M_Name, QStringLiteral("Left") },
        { 2, CDeviceRecord::M_InputMode, model.index(row, 2).data(Qt::EditRole) },
        { 3, CDeviceRecord::M_RemId, QStringLiteral("3.05") },
        { 4, CDeviceRecord::M_Status, 0x1A },
    };
    for (const Cell &cell : cells) {
        masks.clear();
        const QVariant value = model.index(row, cell.column).data();
        QCOMPARE(masks.count(), 1);
        QCOMPARE(QString::number(masks.at(0) & ~quint64(VM_UniqueId), 16), QString::number(cell.mask, 16));
        QCOMPARE(value, cell.value);
    }
    QCOMPARE(model.index(row, 2).data().type(), QVariant::Int);
    masks.clear();
    QVERIFY(!model.index(row, 5).data().isValid()); // unknown kind: no read
    QVERIFY(!model.index(row, 1).data(Qt::ToolTipRole).isValid());
    QVERIFY(!model.index(missing, 1).data().isValid());
    QVERIFY(!model.index(2, 1).data().isValid());
    QCOMPARE(masks.count(), 1);
    amps.f.controller().onRead = nullptr;
}

void TestTableModels::flagsFollowTheEnabledDevice()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("On"));
    amps.add(2, QStringLiteral("Off"));
    amps.write(2, [](CDeviceRecord &r) { r.setEnabled(false); });
    CDevicesTableModel model(TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_Name });
    model.setIds({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9") });
    const auto flagsOf = [&model](const char *id) { return model.flags(model.index(model.rowOfUniqueId(id), 0)); };
    QCOMPARE(flagsOf("1"), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(flagsOf("2"), Qt::NoItemFlags);
    QCOMPARE(flagsOf("9"), Qt::NoItemFlags);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

void TestTableModels::idSortKeys_data()
{
    QTest::addColumn<int>("tableId");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("amplifiers, two-digit subnets") << int(TID_AmplifiersInProject)
                                                   << QStringList({ "3.05", "9.02", "10.01", "12.01" });
    QTest::newRow("connected devices") << int(TID_ConnectedAmplifiers)
                                       << QStringList({ "3.05", "9.02", "10.01", "12.01" });
    QTest::newRow("another table, plain text") << int(TID_None) << QStringList({ "10.01", "12.01", "3.05", "9.02" });
}

void TestTableModels::idSortKeys()
{
    QFETCH(int, tableId);
    QFETCH(QStringList, sorted);
    Amplifiers amps;
    const CRemId remIds[] = { CRemId(12, 1), CRemId(3, 5), CRemId(10, 1), CRemId(9, 2) };
    QStringList ids;
    for (int i = 0; i < 4; ++i) {
        amps.add(quint16(i + 1), QStringLiteral("a"), remIds[i]);
        ids << QString::number(i + 1);
    }
    CDevicesTableModel model(TableId(tableId), nullptr);
    model.setColumnOrder({ ACOL_Name, ACOL_Id });
    model.setIds(ids);
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(columnTexts(model, 1), sorted);
    if (tableId == TID_AmplifiersInProject)
        QCOMPARE(model.sortingString(model.rowOfUniqueId("2"), ACOL_Id), QStringLiteral("03.05"));
    std::reverse(sorted.begin(), sorted.end());
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model, 1), sorted);
}

// A column sorts its texts as the locale-aware compare orders them, both ways, texts the
// locale holds equal keeping their order (case, accents, digits, empty and repeated names).
void TestTableModels::namesSortAsTheLocaleComparesThem()
{
    const QStringList names = { "b", "B", "a", QString::fromUtf8("\xc3\xa9"), "10", "9", "", QString::fromUtf8("\xc3\x84"),
                                "a", "e", "Zed", "zed", "a b", "ab", "-a" };
    Amplifiers amps;
    QStringList ids;
    for (int i = 0; i < names.size(); ++i) {
        amps.add(quint16(i + 1), names.at(i), CRemId(1, i + 1));
        ids << QString::number(i + 1);
    }
    CDevicesTableModel model(TID_AmplifiersInProject, nullptr);
    model.setColumnOrder({ ACOL_Id, ACOL_Name });
    for (const Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder }) {
        model.setIds(ids);
        QStringList expected = columnTexts(model, 1);
        std::stable_sort(expected.begin(), expected.end(), [order](const QString &a, const QString &b) {
            const int compared = QString::localeAwareCompare(a, b);
            return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
        });
        model.sort(1, order);
        QCOMPARE(columnTexts(model, 1), expected);
    }
}

void TestTableModels::modeTextsWithoutDriver()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("a"));
    CDevicesTablePlainTextModel model(TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_InputMode, ACOL_OutputMode, ACOL_Name });
    model.setIds({ QStringLiteral("1"), QStringLiteral("8") });
    const int row = model.rowOfUniqueId("1");
    // Driver GUID 0: the mode cells are empty texts, not numbers.
    QCOMPARE(model.index(row, 0).data(), QVariant(QString()));
    QCOMPARE(model.index(row, 1).data(), QVariant(QString()));
    QCOMPARE(model.index(row, 2).data().toString(), QStringLiteral("a"));
    QVERIFY(!model.index(model.rowOfUniqueId("8"), 0).data().isValid());
    QCOMPARE(CDevicesTablePlainTextModel::outputModeString({}, OutputMode(1)), QString());
    // The base model sorts the modes by their numbers as text.
    CDevicesTableModel numbers(TID_AmplifiersInProject);
    numbers.setColumnOrder({ ACOL_Name, ACOL_InputMode });
    numbers.setIds({ QStringLiteral("1") });
    QCOMPARE(numbers.sortingString(0, ACOL_InputMode), numbers.index(0, 1).data().toString());
    QCOMPARE(numbers.sortingString(0, ACOL_OutputMode), QString()); // not shown
}

void TestTableModels::modeTextsFromShippingDriver()
{
    GroupTables::modeTextsFromShippingDriver();
}

void TestTableModels::defaultSortByKind()
{
    // The facade's answer is a kind: the indicator goes to its position (none when the kind is
    // hidden) and sorting is on either way; the system check and array-verification views sort
    // by their own kind, also on when it is hidden.
    Amplifiers amps;
    auto check = [](CTableView &view, QAbstractItemModel &model, int expected) {
        view.setModel(&model);
        view.initSort();
        QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), expected);
        QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY(view.isSortingEnabled());
    };
    for (const QVector<int> &order : { QVector<int>{ ACOL_Model, ACOL_Name, ACOL_Id }, QVector<int>{ ACOL_Name } }) {
        CDevicesTableModel model(TID_UnassignedAmplifiers);
        model.setColumnOrder(order);
        CDeviceTableView view;
        check(view, model, order.indexOf(ACOL_Id));
    }
    for (const QVector<int> &order : { QVector<int>{ CCOL_Name, CCOL_Id }, QVector<int>{ CCOL_Name } }) {
        CChannelTableModel model { QStringList() };
        model.setColumnOrder(order);
        CChannelTableView view;
        check(view, model, order.indexOf(CCOL_Id));
    }
    {
        Views::SystemCheckTable::CSystemCheckTableModel model { QStringList() };
        model.setColumnOrder({ CCOL_Id });
        Views::SystemCheckTable::CSystemCheckTableView view;
        check(view, model, -1);
    }
    // No amplifier model: nothing happens.
    CDeviceTableView view;
    const bool before = view.isSortingEnabled();
    view.initSort();
    QCOMPARE(view.isSortingEnabled(), before);
}

void TestTableModels::statusSymbols_data()
{
    // Icon keys left to right, "+" for the icon's on image: 1 connection, 2 found,
    // 3 timeout, 4 warning, 5 conflict, 6 broken firmware update.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("symbols");
    QTest::newRow("0 disconnected") << 0 << "1";
    QTest::newRow("0x2 connected") << 0x2 << "1+";
    QTest::newRow("0x6 timeout") << 0x6 << "3";
    QTest::newRow("0x4 timeout unconnected") << 0x4 << "1";
    QTest::newRow("0x1 found") << 0x1 << "2";
    QTest::newRow("0x1A three") << 0x1A << "1+ 6 5";
    QTest::newRow("0x50 conflict over warning") << 0x50 << "1 5";
    QTest::newRow("0x8A warning") << 0x8A << "1+ 6 4";
    QTest::newRow("high bits ignored") << 0x302 << "1+";
}

void TestTableModels::statusSymbols()
{
    QFETCH(int, status);
    QFETCH(QString, symbols);
    QStringList texts;
    for (const Symbol &symbol : CDeviceStatusDelegate::statusSymbols(status & 0xFF))
        texts << QString::number(symbol.iconKey) + (symbol.on ? QStringLiteral("+") : QString());
    QCOMPARE(texts.join(QLatin1Char(' ')), symbols);
}

void TestTableModels::statusComposite()
{
    QCOMPARE(CDeviceStatusDelegate::compositeWidth({ 16, 12, 20 }), 58);
    QCOMPARE(CDeviceStatusDelegate::compositeWidth({ 16 }), 16);
    QCOMPARE(CDeviceStatusDelegate::compositeWidth({}), 0);
    const QRect cell(10, 0, 100, 30);
    QCOMPARE(CDeviceStatusDelegate::decorationLeft(cell, 40, Qt::AlignLeft | Qt::AlignVCenter, 6), 16);
    QCOMPARE(CDeviceStatusDelegate::decorationLeft(cell, 40, Qt::AlignRight, 6), 63);
    QCOMPARE(CDeviceStatusDelegate::decorationLeft(cell, 200, Qt::AlignRight, 6), 10);
    QCOMPARE(CDeviceStatusDelegate::decorationLeft(cell, 41, Qt::AlignHCenter, 6), 39);
    QCOMPARE(CDeviceStatusDelegate::decorationLeft(cell, 40, Qt::AlignJustify, 6), 10);

    Amplifiers amps;
    CDeviceStatusDelegate delegate(true);
    QStyleOptionViewItem option;
    option.decorationSize = QSize(16, 16);
    option.state = QStyle::State_Enabled;
    int sum = 0;
    for (const CachedIcon key : { CI_DeviceConnection, CI_BrokenFirmwareUpdate, CI_DeviceConflict }) {
        QVERIFY(cachedIcon(key));
        sum += cachedIcon(key)->pixmap(option.decorationSize).width();
    }
    const QPixmap three = delegate.createPixmap(0x1A, option, QModelIndex());
    QVERIFY(!three.isNull());
    QCOMPARE(three.width(), sum + 10);
    QCOMPARE(three.toImage().pixelColor(three.width() - 1, 0).isValid(), true);
    option.state |= QStyle::State_Selected;
    const QImage selected = delegate.createPixmap(0x2, option, QModelIndex()).toImage();
    QCOMPARE(selected.pixelColor(0, 0).rgb() == option.palette.color(QPalette::Highlight).rgb() ||
                 selected.pixelColor(0, 0).alpha() == 255,
             true);
    CDeviceEmptyStatusDelegate empty(true);
    QVERIFY(empty.createPixmap(0x2, option, QModelIndex()).isNull());

    // Symbols of a screen at pixel ratio 2 (twice the pixels each way) compose to a row as
    // large on screen as at ratio 1, and sit centred in the cell, not above it.
    struct Composer : CDeviceStatusDelegate
    {
        using CDeviceStatusDelegate::compose;
    };
    QPixmap dot(32, 32);
    dot.setDevicePixelRatio(2);
    dot.fill(Qt::green);
    QStyleOptionViewItem plain;
    plain.state = QStyle::State_Enabled;
    const QPixmap pair = Composer::compose({ dot, dot }, plain);
    QCOMPARE(pair.devicePixelRatio(), 2.0);
    QCOMPARE(pair.size(), QSize(2 * (16 + 5 + 16), 32));
    QImage row(QSize(100, 30) * 2, QImage::Format_ARGB32);
    row.setDevicePixelRatio(2);
    row.fill(Qt::transparent);
    {
        QPainter painter(&row);
        plain.decorationAlignment = Qt::AlignCenter;
        delegate.drawDecoration(&painter, plain, QRect(0, 0, 100, 30), dot);
    }
    // On screen the dot covers x 42 to 57 and y 7 to 22: pixels 84 to 115 and 14 to 45.
    const auto green = [&row](int x, int y) { return row.pixelColor(x, y) == QColor(Qt::green); };
    QVERIFY(green(84, 14) && green(115, 45));
    QVERIFY(!green(84, 13) && !green(115, 46) && !green(83, 14) && !green(116, 45));

    // Every image the status symbols name is a resource in both colour modes.
    for (auto mode : { quorvel::Gui::CQuorvelStyle::CM_Night, quorvel::Gui::CQuorvelStyle::CM_Day }) {
        for (const char *path : { ":/images/ic_status_connected_20x20.png", ":/images/ic_status_disconnected_20x20.png",
                                  ":/images/ic_status_connected_yellow_20x20.png",
                                  ":/images/ic_status_conflicted_20x20.png",
                                  ":/quorvel/signalIcons/images/ic_status_timeOut_20x20.png",
                                  ":/quorvel/icons/images/ic_status_warning_32x32.png",
                                  ":/quorvel/icons/images/ic_status_critical_32x32.png" }) {
            const QString resolved = quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path), mode);
            QVERIFY2(!QImage(resolved).isNull(), qPrintable(resolved));
        }
    }
}

void TestTableModels::statusPainting()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("a"));
    amps.write(1, [](CDeviceRecord &r) { r.setStatus(DeviceStatusFlags(QFlag(0x2))); });
    CDevicesTableModel model(TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_Status });
    model.setIds({ QStringLiteral("1"), QStringLiteral("5") });
    const QModelIndex shown = model.index(model.rowOfUniqueId("1"), 0);
    const QModelIndex gone = model.index(model.rowOfUniqueId("5"), 0);
    CDeviceStatusDelegate delegate(true);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 30);
    option.decorationSize = QSize(16, 16);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.showDecorationSelected = true; // a row-selecting table's option
    option.palette.setColor(QPalette::Highlight, Qt::blue);
    option.palette.setColor(QPalette::Mid, Qt::blue);
    const auto render = [&](const QModelIndex &index, const AIconDelegate &d) {
        QImage image(80, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        d.paint(&painter, option, index);
        return image;
    };
    const auto colours = [](const QImage &image) {
        QSet<QRgb> set;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                set.insert(image.pixel(x, y));
        return set;
    };
    const QRgb blue = QColor(Qt::blue).rgb();
    const QRgb grid = option.palette.color(QPalette::Active, QPalette::Shadow).rgb();

    amps.f.setOnlineMode(AOOM_Offline);
    QVERIFY((colours(render(shown, delegate)) - QSet<QRgb>{ blue, grid }).isEmpty());
    CDeviceEmptyStatusDelegate empty(true);
    amps.f.setOnlineMode(AOOM_Online);
    QVERIFY((colours(render(shown, empty)) - QSet<QRgb>{ blue, grid }).isEmpty());
    QVERIFY(!(colours(render(shown, delegate)) - QSet<QRgb>{ blue, grid }).isEmpty()); // the symbol
    QCOMPARE(colours(render(gone, delegate)), (QSet<QRgb>{ QColor(Qt::white).rgb() })); // nothing at all
}

void TestTableModels::channelCells()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("Amp"), CRemId(2, 7));
    amps.add(2, QStringLiteral("Off"));
    amps.write(2, [](CDeviceRecord &r) { r.setEnabled(false); });
    CChannelTableModel model({ QStringLiteral("1/2"), QStringLiteral("2/1"), QStringLiteral("5/1"),
                               QStringLiteral("x") });
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.findCCOLByColumn(0), CCOL_None);
    QCOMPARE(model.findColumnByCCOL(CCOL_Id), -1);
    model.setColumnOrder({ CCOL_Model, CCOL_AmpName, CCOL_Status, CCOL_ChNumber, CCOL_Name, CCOL_Id, CCOL_Speaker,
                           CCOL_Noise });
    QStringList captions;
    for (int section = 0; section < model.columnCount(); ++section)
        captions << model.headerData(section, Qt::Horizontal).toString();
    QCOMPARE(captions, QStringList({ "Model", "Amp. name", "Status", "Ch.", "Name", "ID", "Speaker", "" }));
    QCOMPARE(model.findCCOLByColumn(model.columnCount()), CCOL_None);
    QCOMPARE(model.findCCOLByColumn(-1), CCOL_None);

    int reads = amps.f.controller().reads;
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Amp"));
    QCOMPARE(model.index(0, 5).data().toString(), QStringLiteral("2.07"));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Mirra"));
    QCOMPARE(amps.f.controller().reads - reads, 3);
    QVERIFY(!model.index(0, 7).data().isValid());
    QVERIFY(!model.index(2, 1).data().isValid()); // no such channel
    QVERIFY(!model.index(0, 1).data(Qt::ToolTipRole).isValid());

    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model.flags(model.index(1, 0)), Qt::NoItemFlags); // disabled device
    QCOMPARE(model.flags(model.index(2, 0)), Qt::NoItemFlags); // missing device
    QCOMPARE(model.flags(model.index(3, 0)), Qt::NoItemFlags); // no key

    CChannelTableView view;
    view.setModel(&model);
    view.initSort();
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 5);
    QVERIFY(view.isSortingEnabled());
}

void TestTableModels::channelIdSortKeys()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("a"), CRemId(1, 10));
    amps.add(2, QStringLiteral("b"), CRemId(2, 1));
    amps.add(3, QStringLiteral("c"), CRemId(1, 5));
    amps.add(4, QStringLiteral("d"), CRemId(2, 7));
    amps.add(5, QStringLiteral("e"), CRemId(200, 1)); // not a valid remote id
    CChannelTableModel model({ QStringLiteral("1/1"), QStringLiteral("2/1"), QStringLiteral("3/2"),
                               QStringLiteral("5/1") });
    model.setColumnOrder({ CCOL_AmpName, CCOL_Id });
    QCOMPARE(model.sortingString(model.rowOfUniqueId("3/2"), CCOL_Id), QStringLiteral("001.05/002"));
    CChannelTableModel padded({ QStringLiteral("4/2") });
    QCOMPARE(padded.sortingString(0, CCOL_Id), QStringLiteral("002.07/002"));
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(model.ids(), QStringList({ "5/1", "3/2", "1/1", "2/1" }));
    QCOMPARE(model.sortingString(0, CCOL_Id), QString());
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(model.ids(), QStringList({ "5/1", "3/2", "2/1", "1/1" }));
}

// The ID key pads each field to its width whatever its digits: the subnet to three, the
// device to two, the channel to three.
void TestTableModels::channelIdSortKeysPadEveryField()
{
    Amplifiers amps;
    struct Row
    {
        quint8 subnet;
        quint8 device;
        const char *key;
    };
    const Row rows[] = { { 0, 1, "000.01/002" }, { 9, 10, "009.10/002" }, { 10, 0, "010.00/002" }, { 99, 63, "099.63/002" } };
    quint16 id = 1;
    for (const Row &row : rows) {
        amps.add(id, QStringLiteral("a"), CRemId(row.subnet, row.device));
        const CChannelTableModel model({ QStringLiteral("%1/2").arg(id) });
        QCOMPARE(model.sortingString(0, CCOL_Id), QLatin1String(row.key));
        ++id;
    }
}

void TestTableModels::channelDragStart()
{
    // Modes -1 (unset), 0 ... 4 against the active view: editable, not editable, none. The
    // unset mode counts as above Show: no press arms, no drag starts.
    struct Row
    {
        int mode;
        const char *allowed; // for AVS_Editable, AVS_NotEditable, AVS_NoActiveView
    };
    const Row rows[] = { { -1, "nnn" }, { 0, "yyy" }, { 1, "yyy" }, { 2, "ynn" }, { 3, "nnn" }, { 4, "nnn" } };
    for (const Row &row : rows) {
        QString got;
        for (const ActiveViewState view : { AVS_Editable, AVS_NotEditable, AVS_NoActiveView })
            got += channelDragAllowed(row.mode, view) ? QLatin1Char('y') : QLatin1Char('n');
        QCOMPARE(got, QString::fromLatin1(row.allowed));
        // The press and the start distance (10): left button only, modes up to Tuning.
        const bool early = row.mode >= 0 && row.mode <= 2;
        QCOMPARE(channelDragPress(row.mode, Qt::LeftButton | Qt::RightButton), early);
        QVERIFY(!channelDragPress(row.mode, Qt::RightButton));
        QVERIFY(!channelDragMove(row.mode, Qt::LeftButton, QPoint(5, 5), QPoint(9, 10), 10));
        QCOMPARE(channelDragMove(row.mode, Qt::LeftButton, QPoint(5, 5), QPoint(10, 10), 10), early);
        QVERIFY(!channelDragMove(row.mode, Qt::MiddleButton, QPoint(5, 5), QPoint(30, 10), 10));
    }
    QVERIFY(!channelDragAllowed(2, AVS_NoMainWindow));
    QVERIFY(channelDragAllowed(2, AVS_NoCentralWidget));
    QVERIFY(channelDragAllowed(1, AVS_NoMainWindow));
}

void TestTableModels::channelXmlPayload()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("A&B <\"x\">"), CRemId(2, 7));
    amps.add(2, QStringLiteral("Off"));
    amps.write(2, [](CDeviceRecord &r) { r.setEnabled(false); });
    const std::optional<QByteArray> payload =
        CChannelTableDragView::dragPayload({ QStringLiteral("1/2"), QStringLiteral("9/1"), QStringLiteral("1/1") });
    QVERIFY(payload);
    // The exact bytes: list attributes "version" then "action", indentation 1, the
    // record's own element order, the name escaped.
    const auto channel = [](const char *id) {
        return QByteArray(" <CDeviceChannelRecord id=\"") + id + "\">\n  <m_id>" + id + "</m_id>\n"
            "  <m_channelName>A&amp;B &lt;&quot;x&quot;&gt;</m_channelName>\n"
            "  <m_chNumDisplay></m_chNumDisplay>\n"
            "  <m_deviceModel>Mirra</m_deviceModel>\n"
            "  <m_deviceName>A&amp;B &lt;&quot;x&quot;&gt;</m_deviceName>\n"
            "  <m_deviceOutputMode>0</m_deviceOutputMode>\n"
            "  <m_deviceOutputModeOnChannel>0</m_deviceOutputModeOnChannel>\n"
            "  <m_deviceStatus>32</m_deviceStatus>\n"
            "  <m_flags>0</m_flags>\n"
            "  <m_remId>2.07</m_remId>\n"
            "  <m_speakerClassOnChannel>3</m_speakerClassOnChannel>\n"
            "  <CSpeakerSetupInfo id=\"0\">\n"
            "   <displayNameShort></displayNameShort>\n"
            "   <setupName></setupName>\n"
            "  </CSpeakerSetupInfo>\n"
            " </CDeviceChannelRecord>\n";
    };
    const QByteArray expected = "<!DOCTYPE DragData>\n<DeviceChannelRecordList version=\"1\" action=\"1\">\n"
        + channel("1/2") + channel("1/1") + "</DeviceChannelRecordList>\n";
    QCOMPARE(*payload, expected);
    // The same channels give the same bytes again.
    QCOMPARE(*CChannelTableDragView::dragPayload({ QStringLiteral("1/2"), QStringLiteral("9/1"), QStringLiteral("1/1") }),
             expected);
    QDomDocument back;
    QVERIFY(back.setContent(*payload));
    QCOMPARE(back.doctype().name(), QStringLiteral("DragData"));
    QCOMPARE(back.documentElement().tagName(), QStringLiteral("DeviceChannelRecordList"));
    QCOMPARE(back.documentElement().attribute(QStringLiteral("version")), QStringLiteral("1"));
    QCOMPARE(back.documentElement().attribute(QStringLiteral("action")), QStringLiteral("1"));
    QCOMPARE(back.documentElement().attributes().count(), 2);
    const QDomNodeList channels = back.documentElement().elementsByTagName(QStringLiteral("CDeviceChannelRecord"));
    QCOMPARE(channels.count(), 2); // device 9 is missing: left out
    CDeviceChannelRecord first;
    QVERIFY(first.fromXML(channels.at(0)));
    QCOMPARE(first.deviceName(), QStringLiteral("A&B <\"x\">"));
    QCOMPARE(first.deviceChannelId().channelNumber(), 2);
    CDeviceChannelRecord second;
    QVERIFY(second.fromXML(channels.at(1)));
    QCOMPARE(second.deviceChannelId().channelNumber(), 1);

    // A disabled device or a key that does not parse: no drag; the next one builds.
    QVERIFY(!CChannelTableDragView::dragPayload({ QStringLiteral("1/1"), QStringLiteral("2/1") }));
    QVERIFY(!CChannelTableDragView::dragPayload({ QStringLiteral("1/1"), QStringLiteral("nonsense") }));
    const std::optional<QByteArray> none = CChannelTableDragView::dragPayload({ QStringLiteral("9/1") });
    QVERIFY(none);
    QDomDocument empty;
    QVERIFY(empty.setContent(*none));
    QVERIFY(empty.documentElement().firstChildElement().isNull());
}

void TestTableModels::channelStripPayload()
{
    Amplifiers amps;
    using quorvel::Gui::Graphics::Items::CControlData;
    using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;
    QSettings().setValue(QStringLiteral("UserPreferences/GraphicsSpaceVer"), 7);
    CChannelTableDragRemoteItemView view;
    QCOMPARE(view.verticalSpacing(), 7);
    QSettings().remove(QStringLiteral("UserPreferences/GraphicsSpaceVer"));
    QCOMPARE(view.verticalSpacing(), view.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));

    CGraphicsRemoteItemMimeData payload;
    CChannelTableDragRemoteItemView::fillPayload({ QStringLiteral("1/1"), QStringLiteral("1/2"), QStringLiteral("2/1") },
                                                 7, payload);
    // Read back as a remote view does.
    const CGraphicsRemoteItemMimeData back(payload.data());
    QVERIFY(!back.readFailed());
    QCOMPARE(back.remoteItems().count(), 3);
    QVERIFY(back.hotSpotItem());
    QCOMPARE(back.hotSpotItem()->uniqueId(), quint64(0));
    QCOMPARE(back.dragStartPoint(), QPointF(0, 0));
    const auto *strip = dynamic_cast<const quorvel::Gui::Graphics::Items::AGraphicsChannel *>(back.remoteItems().at(0));
    QVERIFY(strip);
    const qreal height = strip->boundingRect().height();
    QVERIFY(height > 0);
    QStringList keys;
    for (int i = 0; i < 3; ++i) {
        const CControlData *item = back.remoteItems().at(i);
        QCOMPARE(item->uniqueId(), quint64(i));
        QCOMPARE(back.initialPosition(quint64(i)), QPointF(0, i * (7 + height)));
        QCOMPARE(item->minimumSize(), QSizeF(154, 92));
        QCOMPARE(item->maximumSize(), QSizeF(154, 92));
        keys << item->functionKey();
    }
    QCOMPARE(keys, QStringList({ "1/1", "1/2", "2/1" }));
}

void TestTableModels::stripViewKeepsSelectionOnUnselectableRows()
{
    Amplifiers amps;
    amps.add(1, QStringLiteral("a"));
    amps.add(2, QStringLiteral("b"));
    amps.write(2, [](CDeviceRecord &r) { r.setEnabled(false); });
    CChannelTableModel model({ QStringLiteral("1/1"), QStringLiteral("2/1") });
    model.setColumnOrder({ CCOL_AmpName });
    CChannelTableDragRemoteItemView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectRow(0);
    QCOMPARE(view.selectionModel()->selectedRows().count(), 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 0)).center());
    QCOMPARE(view.selectionModel()->selectedRows().count(), 1);
    QVERIFY(view.selectionModel()->isRowSelected(0, QModelIndex()));
}

namespace {

// The state mix-in with its repaints counted.
class CountedStateIcon : public P7742::GUI::CStateIcon
{
public:
    CountedStateIcon() : CStateIcon(nullptr) {}
    int repaints = 0;

protected:
    void requestRepaint() override { ++repaints; }
};

// One property row: the value cell holds a value and editable flag; writes are recorded.
class OneRowPropertiesModel : public P7742::GUI::APropertiesTableModel
{
public:
    QVariant value;
    bool editable = true;
    QVariantList writes;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return index.column() == 1 && (role == Qt::EditRole || role == Qt::DisplayRole) ? value : QVariant();
    }
    bool setData(const QModelIndex &, const QVariant &v, int) override
    {
        writes << v;
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return APropertiesTableModel::flags(index) | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }
};

class PlainPropertiesTableWidget : public P7742::GUI::APropertiesTableWidget
{
public:
    int contents = 0;

protected:
    QWidget *createContent() override
    {
        ++contents;
        auto *content = new QWidget;
        (new QVBoxLayout(content))->addWidget(view());
        return content;
    }
};

} // namespace

void TestTableModels::stateIconRepaints()
{
    using namespace quorvel::Gui;
    CountedStateIcon icon;
    icon.setState(SF_DifferentValues, true);
    icon.setState(SF_DifferentValues, true); // already set: no repaint
    QCOMPARE(icon.repaints, 1);
    icon.removeState(SF_TimeOut, true); // not set: nothing
    QCOMPARE(icon.state(), StateFlags(SF_DifferentValues));
    QCOMPARE(icon.repaints, 1);
    icon.setState(SF_DifferentValues | SF_TimeOut, true);
    icon.setState(SF_DifferentValues | SF_TimeOut, true);
    QCOMPARE(icon.repaints, 2);
    icon.removeState(SF_TimeOut, false);
    QCOMPARE(icon.state(), StateFlags(SF_DifferentValues));
    QCOMPARE(icon.repaints, 2);
    // The mark shows only on an enabled widget.
    QVERIFY(icon.showsDifferentValuesMark(true));
    QVERIFY(!icon.showsDifferentValuesMark(false));
    icon.removeState(SF_DifferentValues, true);
    QCOMPARE(icon.repaints, 3);
    QVERIFY(!icon.showsDifferentValuesMark(true));
}

void TestTableModels::spinBoxSnapping_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("verified");
    QTest::newRow("0.1, 0.3") << 0.1 << 0.3 << 0.3001;
    QTest::newRow("0.5, 2.3") << 0.5 << 2.3 << 2.0001;
    QTest::newRow("1, 2.7") << 1.0 << 2.7 << 2.0001;
    QTest::newRow("0.1, -0.3") << 0.1 << -0.3 << -0.3;
    QTest::newRow("0.25, 1.3") << 0.25 << 1.3 << 1.2501;
    QTest::newRow("0.5, 2.5") << 0.5 << 2.5 << 2.5001;
    QTest::newRow("step 0 does not snap") << 0.0 << 1.2345 << 1.2345;
}

void TestTableModels::spinBoxSnapping()
{
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(double, verified);
    P7742::GUI::CDoubleSpinBox spin;
    spin.setRange(-100, 100);
    spin.setDecimals(4);
    spin.setSingleStep(step);
    QSignalSpy spy(&spin, &P7742::GUI::CDoubleSpinBox::verifiedValueChanged);
    spin.setValue(value);
    QCOMPARE(spy.count(), 1); // the correction's own valueChanged runs no second verification
    QCOMPARE(spy.at(0).at(0).toDouble(), verified);
    QCOMPARE(spin.value(), verified);
    // Steps that are no positive finite number leave round's input as it is.
    QCOMPARE(P7742::GUI::CDoubleSpinBox::round(1.3, 0.0), 1.3);
    QCOMPARE(P7742::GUI::CDoubleSpinBox::round(1.3, qQNaN()), 1.3);
    QCOMPARE(P7742::GUI::CDoubleSpinBox::round(1.3, -0.5), 1.3);
    QCOMPARE(P7742::GUI::CDoubleSpinBox::round(1.3, 0.25), 1.25);
}

void TestTableModels::spinBoxTypedText()
{
    P7742::GUI::CDoubleSpinBox spin;
    spin.setRange(0, 10);
    spin.setDecimals(4);
    spin.setSingleStep(0.5);
    spin.setKeyboardTracking(false);
    spin.setValue(3);
    QSignalSpy spy(&spin, &P7742::GUI::CDoubleSpinBox::verifiedValueChanged);
    auto *edit = spin.findChild<QLineEdit *>();
    QVERIFY(edit);

    // Return without a change announces the value again.
    QTest::keyClick(&spin, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toDouble(), 3.0001);

    // Text above the maximum becomes the maximum, by Return and by leaving the field.
    for (const bool byReturn : { true, false }) {
        spin.setValue(3);
        spy.clear();
        edit->setText(QStringLiteral("25"));
        if (byReturn) {
            QTest::keyClick(&spin, Qt::Key_Return);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(&spin, &out);
        }
        QCOMPARE(spin.value(), 10.0);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).toDouble(), 10.0001);
    }

    // Text that does not parse: the previous value stays and nothing is announced.
    spin.setValue(3);
    spy.clear();
    edit->setText(QStringLiteral("abc"));
    QTest::keyClick(&spin, Qt::Key_Return);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(spin.value(), 3.0001);
    QCOMPARE(edit->text(), spin.textFromValue(spin.value()));
}

void TestTableModels::propertiesEditorControls()
{
    using P7742::GUI::CPropertiesEditor;
    struct Row {
        int type;
        const char *control; // class of the control, empty for none
        int kind;
    };
    const Row rows[] = {
        { 0, "", 0 },
        { 1, "", 0 },
        { 2, "QComboBox", 1 },
        { 3, "QComboBox", 1 },
        { 4, "P7742::GUI::CDoubleSpinBox", 2 },
        { 5, "quorvel::Gui::CPushButton", 3 },
        { 6, "QLineEdit", 4 },
        { 7, "", 0 },
        { 8, "quorvel::Gui::CPushButton", 0 },
        { 9, "", 0 },
        { 10, "", 0 },
        { 11, "QComboBox", 1 },
        { 14, "QComboBox", 1 },
        { 15, "P7742::GUI::CColorComboBox", 1 },
        { 16, "QFontComboBox", 1 },
        { 17, "", 0 },
    };
    for (const Row &row : rows) {
        CPropertiesEditor editor;
        editor.resize(100, 30);
        const bool made = editor.setupControl(row.type);
        QCOMPARE(made, *row.control != 0);
        QCOMPARE(editor.delegateControl(), row.kind);
        if (!made) {
            QVERIFY(!editor.control());
            QCOMPARE(editor.controlType(), 0);
            continue;
        }
        QWidget *control = editor.control();
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), QString::fromLatin1(row.control));
        QCOMPARE(control->parentWidget(), &editor);
        QCOMPARE(control->geometry(), QRect(QPoint(1, 2), QPoint(97, 27)));
        if (auto *box = qobject_cast<QComboBox *>(control); box && row.type != 16)
            QCOMPARE(box->isEditable(), row.type == 3);
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(control))
            QVERIFY(!spin->keyboardTracking());
        QCOMPARE(control->isEnabled(), row.type != 8);
        // A second set-up keeps the control; a resize of the shown editor refits it.
        QVERIFY(editor.setupControl(6));
        QCOMPARE(editor.control(), control);
        editor.show();
        editor.resize(60, 30);
        QCOMPARE(control->geometry(), QRect(QPoint(1, 2), QPoint(57, 27)));
    }
    QCOMPARE(CPropertiesEditor::controlKind(1), 1);
}

void TestTableModels::propertiesEditorWritesBack()
{
    using namespace P7742::GUI;
    OneRowPropertiesModel model;
    APropertiesDelegate delegate;
    const QModelIndex cell = model.index(0, 1);

    // A line edit: loading writes nothing; an edited text set back to its old value neither.
    {
        model.value = QStringLiteral("abc");
        CPropertiesEditor editor;
        editor.setModelIndex(cell);
        QVERIFY(editor.setupControl(6));
        auto *edit = qobject_cast<QLineEdit *>(editor.control());
        delegate.setEditorData(&editor, cell);
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        QVERIFY(edit->isEnabled());
        edit->setText(QStringLiteral("abd"));
        edit->setText(QStringLiteral("abc"));
        emit edit->editingFinished();
        QVERIFY(model.writes.isEmpty());
        edit->setText(QStringLiteral("abd"));
        emit edit->editingFinished();
        QCOMPARE(model.writes, QVariantList({ QStringLiteral("abd") }));
    }
    // A selection: the item whose user data equals the value exactly; a pick writes its data.
    {
        model.writes.clear();
        CPropertiesEditor editor;
        editor.setModelIndex(cell);
        QVERIFY(editor.setupControl(2));
        auto *box = qobject_cast<QComboBox *>(editor.control());
        box->addItem(QStringLiteral("first"), QStringLiteral("a"));
        box->addItem(QStringLiteral("second"), QStringLiteral("B"));
        model.value = QStringLiteral("B");
        delegate.setEditorData(&editor, cell);
        QCOMPARE(box->currentIndex(), 1);
        model.value = QStringLiteral("b");
        model.editable = false;
        delegate.setEditorData(&editor, cell);
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(!box->isEnabled());
        QVERIFY(model.writes.isEmpty());
        editor.onActivated(0);
        QCOMPARE(model.writes, QVariantList({ QStringLiteral("a") }));
        model.editable = true;
    }
    // The display-only switch stays disabled on an editable cell; a number writes back.
    {
        model.writes.clear();
        CPropertiesEditor button;
        button.setModelIndex(cell);
        QVERIFY(button.setupControl(8));
        model.value = true;
        delegate.setEditorData(&button, cell);
        QVERIFY(!button.control()->isEnabled());
        QVERIFY(qobject_cast<QAbstractButton *>(button.control())->isChecked());
        CPropertiesEditor number;
        number.setModelIndex(cell);
        QVERIFY(number.setupControl(4));
        auto *spin = qobject_cast<CDoubleSpinBox *>(number.control());
        spin->setRange(0, 10);
        spin->setSingleStep(1);
        model.value = 4.0;
        delegate.setEditorData(&number, cell);
        QCOMPARE(spin->value(), 4.0);
        QVERIFY(model.writes.isEmpty());
        spin->setValue(6.4);
        QCOMPARE(model.writes, QVariantList({ 6.0001 }));
    }
}

void TestTableModels::propertiesTableWidget()
{
    using namespace P7742::GUI;
    APropertiesTableModel plain;
    QCOMPARE(plain.rowCount(), 0);
    QCOMPARE(plain.columnCount(), 2);
    QCOMPARE(plain.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
    QCOMPARE(plain.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Value"));
    QVERIFY(!plain.headerData(0, Qt::Vertical).isValid());
    QCOMPARE(plain.flags(QModelIndex()), Qt::NoItemFlags);

    // A model given before the view exists is kept and set on the view once it is made.
    PlainPropertiesTableWidget widget;
    auto *model = new OneRowPropertiesModel;
    widget.changeModel(model);
    QVERIFY(!widget.view());
    QCOMPARE(widget.contentsMargins(), QMargins());
    QTRY_VERIFY_WITH_TIMEOUT(widget.view() != nullptr, 2000);
    QCOMPARE(widget.view()->model(), model);
    QVERIFY(widget.view()->horizontalHeader()->isHidden());
    QCOMPARE(widget.contents, 1);
    QVERIFY(widget.isAncestorOf(widget.view()));
    auto *other = new APropertiesTableModel;
    widget.changeModel(other);
    QCOMPARE(widget.view()->model(), other);
}

namespace {

// The device edit dialog's copy: the announcements of tempDataChanged as (key, mask).
struct TempEditSpy
{
    explicit TempEditSpy(CDevicesTableModelTempEdit &model)
    {
        QObject::connect(&model, &CDevicesTableModelTempEdit::tempDataChanged, &model,
                         [this](P7742::DataType type, const QVariant &id, qulonglong mask, const QVariant &v) {
                             QCOMPARE(type, DT_Device);
                             QVERIFY(!v.isValid());
                             changes << qMakePair(id.toString(), mask);
                         });
    }
    QList<QPair<QString, qulonglong>> changes;
};

CDeviceRecord newDeviceRecord(quorvel::CoreLib::DeviceType model, const QString &name, int inputMode,
                              const CRemId &remId)
{
    CDeviceRecord record;
    record.setModel(model);
    record.setName(name);
    record.setInputMode2(inputMode);
    record.setOutputMode(quorvel::RemLib::RemoteDriver::OutputDualDual);
    record.setRemId(remId);
    return record;
}

} // namespace

void TestTableModels::listEditing()
{
    using Model = CDevicesTableModelTempEdit;
    Amplifiers amps;
    amps.add(1, QStringLiteral("InProject"), CRemId(1, 1));
    amps.add(2, QStringLiteral("Unassigned"), CRemId(1, 2));
    amps.add(3, QStringLiteral("OldFile"), CRemId(2, 3));
    amps.write(1, [](CDeviceRecord &r) {
        r.setInProject(true);
        r.setEnabled(false);
    });
    amps.write(3, [](CDeviceRecord &r) { r.setInputMode2(6); });
    Model model(TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_Name, ACOL_Id });
    model.setIds({ QStringLiteral("1") });
    TempEditSpy spy(model);
    QStringList messages;
    QObject::connect(&amps.f.gui(), &Controller::AGuiInterface::displayMessage, &model,
                     [&messages](const QString &text, const QString &title, CMessageBoxButtons::StandardButtons &,
                                 Controller::AGuiInterface::MessageType) { messages << title << text; });

    QList<CDeviceRecord> changes;
    QVERIFY(!model.userChanges(changes));
    QVERIFY(changes.isEmpty());
    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled); // disabled device
    QVERIFY(model.deviceInProject(QStringLiteral("1")));
    QVERIFY(!model.deviceInProject(QStringLiteral("2")));
    QVERIFY(model.isDataModelDevice(QStringLiteral("2")));
    QVERIFY(!model.isDataModelDevice(QStringLiteral("9")));
    QVERIFY(!model.isDataModelDevice(QString()));

    // Discarding an unchanged device: nothing to announce.
    QVERIFY(model.discardDeviceChanges(QStringLiteral("1")));
    QVERIFY(spy.changes.isEmpty());

    // An unassigned data-model device joins the project in the copy only.
    Model::MessageCode code = Model::MC_None;
    QList<CRemId> lowered;
    CDeviceRecord existing;
    existing.setUniqueId(QVariant(2u));
    QVERIFY(model.addDeviceToProject(existing, code, lowered));
    QCOMPARE(spy.changes, (QList<QPair<QString, qulonglong>>{ { QStringLiteral("2"), 0x41 } }));
    QVERIFY(model.userChangedDevice(QStringLiteral("2")));
    QVERIFY(model.deviceInProject(QStringLiteral("2")));
    QCOMPARE(code, Model::MC_None);
    model.setIds({ QStringLiteral("1"), QStringLiteral("2") });
    QVERIFY(!model.addDeviceToProject(existing, code, lowered)); // already a row
    QCOMPARE(spy.changes.count(), 1);

    // A data-model device leaves the project: stored with the flag cleared.
    spy.changes.clear();
    QVERIFY(model.removeDeviceFromProject(QStringLiteral("1")));
    QCOMPARE(spy.changes, (QList<QPair<QString, qulonglong>>{ { QStringLiteral("1"), 0x40 } }));
    QVERIFY(!model.deviceInProject(QStringLiteral("1")));

    // Rows of devices in the project stay, also as the second row of a range; the others go.
    model.setIds({ QStringLiteral("2"), QStringLiteral("1") }); // rows "1", "2"
    QCOMPARE(model.uniqueId(1), QStringLiteral("2"));
    QVERIFY(!model.removeRows(0, 2));
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(model.uniqueId(0), QStringLiteral("2"));

    // A new id list replaces every row, a device in the project too, and attached views hear of it.
    {
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.setIds({ QStringLiteral("1") });
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.uniqueId(0), QStringLiteral("1"));
        model.setIds({ QStringLiteral("2") });
        QCOMPARE(removed.count(), 2);
        QCOMPARE(model.uniqueId(0), QStringLiteral("2"));
    }

    // New devices: keyed by internal ids from the number of temporary records on.
    spy.changes.clear();
    QVERIFY(!model.addDeviceToProject(CDeviceRecord(), code, lowered)); // members missing
    CDeviceRecord fresh = newDeviceRecord(quorvel::CoreLib::DeviceType::Tovan, QStringLiteral("New"), 1, CRemId(4, 1));
    QVERIFY(model.addDeviceToProject(fresh, code, lowered));
    QCOMPARE(spy.changes.count(), 1);
    QCOMPARE(spy.changes.at(0).first, QStringLiteral("1000002"));
    QVERIFY(!model.isDataModelDevice(QVariant(1000002u)));
    CDeviceRecord second = newDeviceRecord(quorvel::CoreLib::DeviceType::Mirra, QStringLiteral("A & <b>"), 0, CRemId(4, 2));
    QVERIFY(model.addDeviceToProject(second, code, lowered));
    QCOMPARE(spy.changes.at(1).first, QStringLiteral("1000003"));
    const qulonglong secondMask = spy.changes.at(1).second;
    QVERIFY(!(secondMask & CDeviceRecord::M_RemId));
    QVERIFY(secondMask & CDeviceRecord::M_Flags);

    // The copy's view of a new device: its members, in the cells and through dataRecord.
    model.setIds({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1000002") });
    const int newRow = model.rowOfUniqueId(QStringLiteral("1000002"));
    QCOMPARE(model.index(newRow, 0).data().toString(), QStringLiteral("New"));
    QCOMPARE(model.index(newRow, 1).data().toString(), QStringLiteral("4.01"));
    CDeviceRecord asked(CDeviceRecord::M_InputMode | CDeviceRecord::M_Name);
    QVERIFY(model.dataRecord(QStringLiteral("1000002"), &asked));
    QCOMPARE(asked.inputMode2(), 1); // a Tovan keeps input mode 1
    QCOMPARE(asked.name(), QStringLiteral("New"));
    QVERIFY(!(asked.validMembers() & (VM_UniqueId | CDeviceRecord::M_RemId)));
    QVERIFY(!model.dataRecord(QStringLiteral("1000002"), nullptr));

    // Removing a device made in the copy: gone, announced with its last mask.
    spy.changes.clear();
    QVERIFY(model.removeDeviceFromProject(QStringLiteral("1000003")));
    QCOMPARE(spy.changes, (QList<QPair<QString, qulonglong>>{ { QStringLiteral("1000003"), secondMask } }));
    QVERIFY(!model.userChangedDevice(QStringLiteral("1000003")));

    // The list form: an input mode above 4 is lowered, one notification names the device.
    spy.changes.clear();
    model.addDeviceToProject(QList<QVariant>{ QVariant(3u), QVariant(2u) });
    QCOMPARE(spy.changes.count(), 1);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.at(0), QStringLiteral("Notification"));
    QVERIFY2(messages.at(1).contains(QStringLiteral(": 2.03\n")), qPrintable(messages.at(1)));
    CDeviceRecord lowered3(CDeviceRecord::M_InputMode);
    QVERIFY(model.dataRecord(QStringLiteral("3"), &lowered3));
    QCOMPARE(lowered3.inputMode2(), 4);

    QVERIFY(model.userChanges(changes));
    QStringList keys;
    for (const CDeviceRecord &r : qAsConst(changes))
        keys << (r.checkValidMembers(VM_UniqueId) ? r.uniqueId().toString() : r.name());
    keys.sort();
    QCOMPARE(keys, (QStringList{ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("New") }));
    // Nothing of it reached the data model.
    CDeviceRecord stored(CDeviceRecord::M_Flags | CDeviceRecord::M_InputMode);
    stored.setUniqueId(QVariant(3u));
    QVERIFY(amps.f.controller().getRecord(&stored));
    QVERIFY(!stored.isInProject());
    QCOMPARE(stored.inputMode2(), 6);
}

void TestTableModels::listEditingNextFreeId_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("result");
    QTest::newRow("after used ids") << "1.05" << true << "1.08";
    QTest::newRow("next subnet") << "1.63" << true << "2.01";
    QTest::newRow("starts after the id") << "1.08" << true << "1.09";
    QTest::newRow("range end") << "99.63" << false << "99.63";
}

void TestTableModels::listEditingNextFreeId()
{
    QFETCH(QString, from);
    QFETCH(bool, found);
    QFETCH(QString, result);
    Amplifiers amps;
    amps.add(1, QStringLiteral("a"), CRemId(1, 6));
    amps.add(2, QStringLiteral("b"), CRemId(1, 7));
    amps.add(3, QStringLiteral("c"), CRemId(2, 1));
    CDevicesTableModelTempEdit model(TID_AmplifiersInProject);
    // Device 3 now uses 2.02 in the copy; "77" cannot be read and adds nothing.
    model.setIds({ QStringLiteral("1"), QStringLiteral("77"), QStringLiteral("2"), QStringLiteral("3") });
    CDeviceRecord moved(CDeviceRecord::M_RemId);
    moved.setRemId(CRemId(2, 2));
    QVERIFY(model.setDataRecord(QStringLiteral("3"), &moved));
    QList<CRemId> used;
    model.remIdsInProject(used);
    std::sort(used.begin(), used.end());
    QCOMPARE(used, (QList<CRemId>{ CRemId(1, 6), CRemId(1, 7), CRemId(2, 2) }));

    CRemId id(from);
    QCOMPARE(model.nextFreeId(id, CRemId::RemIdMode::RemId), found);
    QCOMPARE(id.toString(), result);
    CRemId fromSubnet2(2, 1);
    QVERIFY(model.nextFreeId(fromSubnet2, CRemId::RemIdMode::RemId));
    QCOMPARE(fromSubnet2.toString(), QStringLiteral("2.03"));
}

void TestTableModels::listEditingModelChange_data()
{
    QTest::addColumn<quint64>("extra");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QString>("remId");
    QTest::newRow("model only") << quint64(0) << 0 << "0.01";
    QTest::newRow("with input mode") << quint64(CDeviceRecord::M_InputMode) << 3 << "0.01";
    QTest::newRow("with remote id") << quint64(CDeviceRecord::M_RemId) << 0 << "5.09";
}

void TestTableModels::listEditingModelChange()
{
    QFETCH(quint64, extra);
    QFETCH(int, inputMode);
    QFETCH(QString, remId);
    Amplifiers amps;
    amps.add(1, QStringLiteral("Amp"), CRemId(9, 1)); // outside the CAN range of a Mirra
    amps.write(1, [](CDeviceRecord &r) {
        r.setModel(quorvel::CoreLib::DeviceType::Tovan);
        r.setInputMode2(2);
        r.setOutputMode(quorvel::RemLib::RemoteDriver::OutputMixDual);
    });
    CDevicesTableModelTempEdit model(TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_Model, ACOL_Name });
    model.setIds({ QStringLiteral("1") });
    TempEditSpy spy(model);

    CDeviceRecord change;
    change.setModel(quorvel::CoreLib::DeviceType::Mirra);
    if (extra & CDeviceRecord::M_InputMode)
        change.setInputMode2(3);
    if (extra & CDeviceRecord::M_RemId)
        change.setRemId(CRemId(5, 9));
    QVERIFY(model.setDataRecord(QStringLiteral("1"), &change));
    QCOMPARE(spy.changes.count(), 1);
    QCOMPARE(spy.changes.at(0).second, qulonglong(change.validMembers() & ~quint64(CDeviceRecord::M_RemId)));

    CDeviceRecord now(CDeviceRecord::M_Model | CDeviceRecord::M_InputMode | CDeviceRecord::M_OutputMode |
                      CDeviceRecord::M_RemId | CDeviceRecord::M_Name);
    QVERIFY(model.dataRecord(QStringLiteral("1"), &now));
    QCOMPARE(now.model(), quorvel::CoreLib::DeviceType::Mirra);
    QCOMPARE(now.inputMode2(), inputMode);
    QCOMPARE(now.outputMode(), quorvel::RemLib::RemoteDriver::OutputDualDual);
    QCOMPARE(now.remId().toString(), remId);
    QCOMPARE(now.name(), QStringLiteral("Amp")); // kept from the data model
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Mirra"));
}

void TestTableModels::noiseButtonStates()
{
    ChannelChecks::noiseButtonStates();
}

void TestTableModels::noiseButtonWrites()
{
    ChannelChecks::noiseButtonWrites();
}

void TestTableModels::systemCheckStatusCodes()
{
    ChannelChecks::systemCheckStatusCodes();
}

void TestTableModels::systemCheckCells()
{
    ChannelChecks::systemCheckCells();
}

void TestTableModels::systemCheckScale()
{
    ChannelChecks::systemCheckScale();
}

void TestTableModels::systemCheckPainting()
{
    ChannelChecks::systemCheckPainting();
}

void TestTableModels::systemCheckHeaderRepaints()
{
    ChannelChecks::systemCheckHeaderRepaints();
}

void TestTableModels::arrayVerificationRules()
{
    GroupTables::arrayVerificationRules();
}

void TestTableModels::arrayVerificationCells()
{
    GroupTables::arrayVerificationCells();
}

void TestTableModels::sourceGroupSummary()
{
    GroupTables::sourceGroupSummary();
}

void TestTableModels::sourceGroupTables()
{
    GroupTables::sourceGroupTables();
}

void TestTableModels::tarvexSlotTable()
{
    GroupTables::tarvexSlotTable();
}

void TestTableModels::snapshotTable()
{
    GroupTables::snapshotTable();
}

void TestTableModels::cleanupTestCase()
{
    ChannelChecks::closeShippingDriver();
}

TESK_GUI_TEST_MAIN_WITH(TestTableModels, "-NoNagScreens")

#include "tst_tablemodels.moc"

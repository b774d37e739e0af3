// The table models' suite, the group tables: the array-verification table's positions and
// results, and the source group tables' names and status summaries, over the working project
// of the shipping driver.
#include "tablemodels_grouptables.h"

#include "ProjectFixture.h"
#include "tablemodels_channelchecks.h"

#include "CQuorvelStyle.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionDelegate.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionTableModel.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionTableView.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableModelPaired.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableModelSysCheck.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

using namespace P7742;
using namespace P7742::GUI::Views::ChannelTable;
using P7742::GUI::Views::DeviceChannelTable::CNeighborDetectionDelegate;
using P7742::GUI::Views::DeviceChannelTable::CNeighborDetectionTableModel;
using P7742::GUI::Views::DeviceChannelTable::CNeighborDetectionTableView;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

namespace GroupTables {

namespace {

using AV = CNeighborDetectionTableModel;

// A loudspeaker of the group at the position, driven by the channel.
void addSpeaker(quint16 device, int channel, quint64 group, int position)
{
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    DataModel::CLoudspeakerRecord record;
    record.setDeviceChannelKey(CDeviceChannelKey(device, channel));
    record.setSourceGroupKey(CSourceGroupKey(group));
    record.setPositionIndex(position);
    QVERIFY(sources && sources->addLoudspeaker(record));
}

// The array-verification table over the working project: the Tovan's channels 1, 2 and 4 in
// the main array (positions 1, 2, and 3 and 4 on channel 4: two cabinets), the Pessa's
// channel 1 in the sub array, the Holma's channel 1 in no group; the nominal values stored
// as the hosting tab does (places 0, 1, 2; first cabinets 0, 1, 2). Online, the Tovan
// connected, its channels idle and unverified.
struct ArrayTable
{
    explicit ArrayTable(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
        , model(QStringList())
    {
        previousOnline = appOnlineMode;
        appOnlineMode = AOOM_Online;
        for (int channel : { 1, 2, 4 }) {
            for (const char *name : { "En_En_ModeAV", "En_En_PositionAV", "En_En_TimeStampAV" })
                p.controller().addToMonitoring(key(channel, name), 2);
        }
        DeviceRig::setStatus(p.gui().base(), p.tovan, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
        addSpeaker(p.tovan, 1, p.arraySourceGroup, 1);
        addSpeaker(p.tovan, 2, p.arraySourceGroup, 2);
        addSpeaker(p.tovan, 4, p.arraySourceGroup, 3);
        addSpeaker(p.tovan, 4, p.arraySourceGroup, 4);
        addSpeaker(p.pessa, 1, p.subSourceGroup, 1);
        model.setColumnOrder({ CCOL_Name, CCOL_NominalPosition, CCOL_ActualPosition, CCOL_LastVerified });
        for (const QString &row : ids()) // in this order
            model.insertRowsEx(model.rowCount(), 1, { row });
        for (int row = 0; row < 3; ++row)
            storeNominal(model, row, { { AV::PositionRole, row }, { AV::FirstCabinetRole, row } });
        storeNominal(model, 3,
                     { { AV::PositionRole, 0 }, { AV::FirstCabinetRole, 0 }, { AV::StackIndexRole, 0 },
                       { AV::StackCountRole, 3 }, { AV::StackedCountRole, 3 }, { AV::StackOrderIndexRole, 1 } });
        for (int channel : { 1, 2, 4 })
            result(channel, 0, -1);
    }
    ~ArrayTable() { appOnlineMode = previousOnline; }
    QStringList ids() const
    {
        return { id(p.tovan, 1), id(p.tovan, 2), id(p.tovan, 4), id(p.pessa, 1), id(p.holma, 1) };
    }
    static QString id(quint16 device, int channel) { return CDeviceChannelKey(device, channel).toString(); }
    CDevicePropertyKey key(int channel, const char *name) const
    {
        return CDevicePropertyKey(p.tovan, channel, QString::fromLatin1(name));
    }
    static void storeNominal(AV &m, int row, const QList<QPair<int, int>> &values)
    {
        const QModelIndex cell = m.index(row, m.findColumnByCCOL(CCOL_NominalPosition));
        for (const auto &value : values)
            QVERIFY(m.setData(cell, value.second, value.first));
    }
    // The Tovan channel's verification mode and result as the device reports them.
    void result(int channel, int mode, int position)
    {
        ChannelChecks::reportProperty(p, key(channel, "En_En_ModeAV"), mode);
        ChannelChecks::reportProperty(p, key(channel, "En_En_PositionAV"), position);
    }
    QModelIndex cell(int row, int kind) const { return model.index(row, model.findColumnByCCOL(ChannelColumn(kind))); }
    QVariant value(int row, int kind, int role = Qt::DisplayRole) const { return cell(row, kind).data(role); }
    QImage icon(int row) const
    {
        return value(row, CCOL_ActualPosition, Qt::DecorationRole).value<QPixmap>().toImage().convertToFormat(
            QImage::Format_ARGB32);
    }
    ProjectFixture p;
    AV model;
    ApplicationOnlineOperationMode previousOnline = AOOM_Offline;
};

QImage resultImage(AV::ResultIcon icon)
{
    const QImage image = icon == AV::ResultIcon::None ? QImage() : QImage(AV::resultIconPath(icon));
    if (icon != AV::ResultIcon::None && image.isNull())
        qWarning("no image at %s", qPrintable(AV::resultIconPath(icon)));
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void arrayVerificationRules()
{
    struct Stack
    {
        int index, count, stacked, order;
        const char *text;
    };
    const Stack stacks[] = {
        { 0, 3, 3, 1, "R01-03" }, { 0, 3, 3, 2, "R01-02" }, { 0, 3, 3, 3, "R01-01" }, { 1, 3, 1, 1, "C-01" },
        { 2, 3, 1, 1, "L01-01" }, { 0, 4, 1, 1, "R02-01" }, { 1, 4, 1, 1, "R01-01" }, { 2, 4, 1, 1, "L01-01" },
        { 3, 4, 1, 1, "L02-01" }, { 0, 5, 1, 1, "R02-01" }, { 1, 5, 1, 1, "R01-01" }, { 2, 5, 1, 1, "C-01" },
        { 3, 5, 1, 1, "L01-01" }, { 4, 5, 1, 1, "L02-01" },
    };
    for (const Stack &s : stacks)
        QCOMPARE(AV::stackPositionText(s.index, s.count, s.stacked, s.order), QString::fromLatin1(s.text));

    // Icon and attention: group, online, device, mode, then the result.
    struct Case
    {
        bool noGroup, appOnline, deviceOnline;
        int mode, position;
        bool match;
        AV::ResultIcon icon;
        bool attention;
    };
    using I = AV::ResultIcon;
    const Case cases[] = {
        { true, true, true, 0, -3, false, I::None, false },      { false, false, true, 0, -3, false, I::Waiting, false },
        { false, true, false, 0, -3, false, I::Waiting, false }, { false, true, true, 1, -3, false, I::None, false },
        { false, true, true, 2, 0, true, I::None, false },       { false, true, true, 0, -4, false, I::Critical, true },
        { false, true, true, 0, -3, false, I::Critical, true },  { false, true, true, 0, -2, false, I::Warning, false },
        { false, true, true, 0, -1, true, I::Question, false },  { false, true, true, 0, 3, true, I::Activated, false },
        { false, true, true, 0, 3, false, I::Critical, true },   { false, true, true, 0, -7, false, I::Critical, true },
    };
    for (const Case &c : cases) {
        AV::ActualState state;
        state.noSourceGroup = c.noGroup;
        state.appOnline = c.appOnline;
        state.deviceOnline = c.deviceOnline;
        state.mode = c.mode;
        state.position = c.position;
        state.match = c.match;
        bool attention = !c.attention;
        QVERIFY(AV::resultIcon(state, attention) == c.icon);
        QCOMPARE(attention, c.attention);
    }
}

void arrayVerificationCells()
{
    QVERIFY(ChannelChecks::shippingDriver());
    ArrayTable t(ChannelChecks::shippingDriver());
    const bool ownStyle = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()) != nullptr;
    QCOMPARE(t.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nominal position"));
    QCOMPARE(t.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Actual position"));
    QCOMPARE(t.model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Last verified"));

    // Nominal texts: plain places, a channel of two cabinets, a stack, no group.
    const QStringList nominal = { "1", "2", "3-4", "R01-03", "--" };
    for (int row = 0; row < nominal.count(); ++row)
        QCOMPARE(t.value(row, CCOL_NominalPosition).toString(), nominal.at(row));
    QCOMPARE(t.model.sourceGroupForChannel(CDeviceChannelKey(t.p.tovan, 4)), t.p.arraySourceGroup);
    QCOMPARE(t.model.sourceGroupForChannel(CDeviceChannelKey()), quint64(0));

    // The channel without a group: "--", no icon, no tool tip, empty sort keys.
    QCOMPARE(t.value(4, CCOL_ActualPosition).toString(), QStringLiteral("--"));
    QVERIFY(t.icon(4).isNull());
    QCOMPARE(t.value(4, CCOL_ActualPosition, Qt::ToolTipRole).toString(), QString());
    QCOMPARE(t.model.sortingString(4, CCOL_NominalPosition), QString());
    QCOMPARE(t.model.sortingString(4, CCOL_ActualPosition), QString());
    // Nominal keys: the group's name with its side in the chain, the place plus 14.
    QCOMPARE(t.model.sortingString(1, CCOL_NominalPosition), QStringLiteral("Main arrayL15"));
    QCOMPARE(t.model.sortingString(3, CCOL_NominalPosition), QStringLiteral("SubsR14"));

    // The Tovan's channel 2 (row 1, nominal place 1) by its verification mode and result.
    struct Case
    {
        const char *what;
        int mode, position;
        const char *text;
        AV::ResultIcon icon;
        const char *toolTip;
    };
    using I = AV::ResultIcon;
    const char *correct = "This loudspeaker's position within the array has been verified and is correct.";
    const char *wrong = "This loudspeaker's position within the array does not match the expected position.";
    const char *levels = "Please verify that the loudspeaker is connected correctly.";
    const Case cases[] = {
        { "own place", 0, 1, "2", I::Activated, correct },
        { "another row's place", 0, 2, "3-4", I::Critical, wrong },
        { "a place without a row", 0, 5, "6?", I::Critical, wrong },
        { "levels too low", 0, -3, "Error: levels too low!", I::Critical, levels },
        { "stack", 0, -4, "Error: faulty SUB stack integrity!", I::Critical,
          "The SUBs within this stack are not positioned correctly." },
        { "undetermined", 0, -2, "Unable to determine loudspeaker position.", I::Warning,
          "This loudspeaker's position within the array could not be established." },
        { "unverified", 0, -1, "Unverified", I::Question,
          "This loudspeaker's position within the array has not been verified recently." },
        { "listening", 1, -3, "Listening...", I::None, levels },
        { "playing", 2, 1, "Playing...", I::None, correct },
    };
    for (const Case &c : cases) {
        t.result(2, c.mode, c.position);
        QVERIFY2(t.value(1, CCOL_ActualPosition).toString() == QString::fromLatin1(c.text), c.what);
        QVERIFY2(t.icon(1) == resultImage(c.icon), c.what);
        QVERIFY2(t.value(1, CCOL_ActualPosition, Qt::ToolTipRole).toString() == QString::fromLatin1(c.toolTip), c.what);
        const bool attention = c.icon == I::Critical;
        QCOMPARE(t.value(1, CCOL_ActualPosition, AV::AttentionRole).toBool(), attention);
        QCOMPARE(t.model.isRowMarked(1), attention);
        QCOMPARE(t.value(1, CCOL_ActualPosition, AV::PositionRole).toInt(), c.position);
        QCOMPARE(t.value(1, CCOL_ActualPosition, AV::PositionMatchRole).toBool(), c.position == 1);
        // A failed row is coloured across the table; the others keep the plain background.
        for (int kind : { CCOL_Name, CCOL_NominalPosition, CCOL_ActualPosition, CCOL_LastVerified })
            QCOMPARE(t.value(1, kind, Qt::BackgroundRole).isValid(), attention && ownStyle);
        QVERIFY(!t.value(0, CCOL_Name, Qt::BackgroundRole).isValid());
        QCOMPARE(t.model.sortingString(1, CCOL_ActualPosition),
                 QString::number(attention ? 1 : 0) + QString::number(c.position + 14));
    }

    // Also without the actual-position column the failed row is coloured.
    AV narrow { QStringList() };
    for (const QString &row : t.ids())
        narrow.insertRowsEx(narrow.rowCount(), 1, { row });
    narrow.setColumnOrder({ CCOL_Name, CCOL_NominalPosition });
    ArrayTable::storeNominal(narrow, 1, { { AV::PositionRole, 1 } });
    t.result(2, 0, 1);
    QVERIFY(!narrow.index(1, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(narrow.index(1, 1).data().toString() == QStringLiteral("--")); // no first cabinet stored
    t.result(2, 0, 2);
    QCOMPARE(narrow.index(1, 0).data(Qt::BackgroundRole).isValid(), ownStyle);
    QVERIFY(narrow.isRowMarked(1));

    // A mismatch is looked up only when the table has at least as many rows as the group lists
    // channels (four for the main array: channel 4 drives two loudspeakers): with the group's
    // three channels as rows the cell stays empty; one more row, of another group, and it names
    // the row whose place was measured.
    AV partial { QStringList() };
    partial.setColumnOrder({ CCOL_Name, CCOL_NominalPosition, CCOL_ActualPosition });
    for (const int row : { 0, 1, 2 }) {
        partial.insertRowsEx(partial.rowCount(), 1, { t.ids().at(row) });
        ArrayTable::storeNominal(partial, row, { { AV::PositionRole, row }, { AV::FirstCabinetRole, row } });
    }
    t.result(2, 0, 0);
    QVERIFY(!partial.index(1, 2).data().isValid());
    QVERIFY(partial.index(1, 2).data(AV::AttentionRole).toBool());
    partial.insertRowsEx(partial.rowCount(), 1, { t.ids().at(3) });
    QCOMPARE(partial.index(1, 2).data().toString(), QStringLiteral("1"));

    // Painting: a failed row's cells on the attention colour, the status column as the
    // device's symbols (the Tovan is connected), the other columns as plain cells.
    AV painted { QStringList() };
    painted.setColumnOrder({ CCOL_Name, CCOL_Status, CCOL_NominalPosition });
    for (const QString &row : t.ids())
        painted.insertRowsEx(painted.rowCount(), 1, { row });
    ArrayTable::storeNominal(painted, 1, { { AV::PositionRole, 1 } });
    t.result(2, 0, 2);
    CNeighborDetectionDelegate delegate(false);
    const auto render = [&painted, &delegate](int row, int column) {
        QStyleOptionViewItem cellOption;
        cellOption.palette = QApplication::palette();
        cellOption.rect = QRect(0, 0, 80, 20);
        cellOption.decorationSize = QSize(16, 16);
        cellOption.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        cellOption.state = QStyle::State_Enabled;
        QImage image(80, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, cellOption, painted.index(row, column));
        return image;
    };
    auto *ownStyleObject = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    QVERIFY(ownStyleObject);
    const QRgb attentionColour = ownStyleObject->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level0).color().rgb();
    const QImage connected = cachedIcon(CI_DeviceConnection)->pixmap(QSize(16, 16), QIcon::Normal, QIcon::On).toImage();
    const QRgb symbolColour = connected.pixel(connected.width() / 2, connected.height() / 2);
    const auto contains = [](const QImage &image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    for (const int column : { 0, 1 }) {
        const QImage failed = render(1, column);
        QCOMPARE(failed.pixel(79, 0), attentionColour);
        QVERIFY(render(0, column).pixel(79, 0) != attentionColour);
        QCOMPARE(contains(failed, symbolColour), column == 1);
    }

    // A disconnected amplifier; then offline: the nominal cell still shows its text.
    DeviceRig::setStatus(t.p.gui().base(), t.p.tovan, DataModel::DeviceStatusFlags(0));
    QCOMPARE(t.value(0, CCOL_ActualPosition).toString(), QStringLiteral("Waiting for device data..."));
    QVERIFY(t.icon(0) == resultImage(I::Waiting));
    QCOMPARE(t.value(0, CCOL_ActualPosition, Qt::ToolTipRole).toString(),
             QStringLiteral("Please verify this device's network connection."));
    QVERIFY(!t.model.isRowMarked(1));
    appOnlineMode = AOOM_Offline;
    QVERIFY(!t.value(0, CCOL_ActualPosition).isValid());
    QVERIFY(t.icon(0) == resultImage(I::Waiting));
    QCOMPARE(t.value(0, CCOL_ActualPosition, Qt::ToolTipRole).toString(), QString());
    QCOMPARE(t.value(0, CCOL_NominalPosition).toString(), QStringLiteral("1"));
    appOnlineMode = AOOM_Online;

    // Last verified: the device's text, "--" without a value.
    ChannelChecks::reportProperty(t.p, t.key(1, "En_En_TimeStampAV"), QStringLiteral("2026-12-20 01:30"));
    QCOMPARE(t.value(0, CCOL_LastVerified).toString(), QStringLiteral("2026-12-20 01:30"));
    QCOMPARE(t.value(4, CCOL_LastVerified).toString(), QStringLiteral("--"));

    // Only the six stored roles, only on the nominal cell, each write announced.
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    ArrayTable::storeNominal(t.model, 0, { { AV::StackCountRole, 4 } });
    QCOMPARE(changed.count(), 1);
    QCOMPARE(t.value(0, CCOL_NominalPosition, AV::StackCountRole).toInt(), 4);
    t.model.setData(t.cell(0, CCOL_NominalPosition), 7, AV::PositionMatchRole);
    QVERIFY(!t.value(0, CCOL_NominalPosition, AV::PositionMatchRole).isValid());
    t.model.setData(t.cell(0, CCOL_ActualPosition), 7, AV::PositionRole);
    QCOMPARE(t.value(0, CCOL_NominalPosition, AV::PositionRole).toInt(), 0);
    // Cleared: every role's missing value, silently.
    changed.clear();
    t.model.clearNominalPositions();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(t.value(0, CCOL_NominalPosition).toString(), QStringLiteral("--"));
    const QPair<int, int> missing[] = { { AV::PositionRole, -1 },       { AV::FirstCabinetRole, -1 },
                                        { AV::StackIndexRole, -1 },     { AV::StackOrderIndexRole, 1 },
                                        { AV::StackCountRole, -1 },     { AV::StackedCountRole, 1 } };
    for (const auto &m : missing)
        QCOMPARE(t.value(0, CCOL_NominalPosition, m.first).toInt(), m.second);

    // The delegate's palette: a marked row on the attention colours, selected or not.
    QStyleOptionViewItem option;
    option.palette = QApplication::palette();
    QCOMPARE(CNeighborDetectionDelegate::cellPalette(option, false), option.palette);
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(CNeighborDetectionDelegate::cellPalette(option, true).brush(QPalette::Inactive, QPalette::Mid),
             style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level0));
    option.state |= QStyle::State_Selected;
    const QPalette selected = CNeighborDetectionDelegate::cellPalette(option, true);
    QCOMPARE(selected.brush(QPalette::Active, QPalette::Highlight),
             style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level1));
    QCOMPARE(selected.brush(QPalette::Active, QPalette::Mid), selected.brush(QPalette::Active, QPalette::Highlight));

    // The view sorts by the nominal position at first.
    CNeighborDetectionTableView view;
    view.setModel(&t.model);
    view.initSort();
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 1);
    QVERIFY(view.isSortingEnabled());
    // Without the nominal column: no indicator, sorting still on.
    CNeighborDetectionTableModel plainModel { QStringList() };
    plainModel.setColumnOrder({ CCOL_Name });
    CNeighborDetectionTableView plain;
    plain.setModel(&plainModel);
    plain.initSort();
    QCOMPARE(plain.horizontalHeader()->sortIndicatorSection(), -1);
    QVERIFY(plain.isSortingEnabled());
}

namespace {

using namespace P7742::GUI::Views::SourceGroupTable;
using SG = CSourceGroupTableModelSysCheck;

constexpr quint64 kFarGroup = quint64(1) << 33;

// The system-check source selection over the working project: rows "0", the main array, the
// subs and a group of id 2^33. The main array holds the Tovan's channels 1, 2 (two ways, the
// second on channel 3) and 4 at positions 1 to 3, the subs the Pessa's channel 1, the far
// group the Holma's channel 1 (never connected). Online, the Tovan and the
// Pessa connected, every state calibrated (4), checked (7), idle and at its own place.
struct GroupTable
{
    explicit GroupTable(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
        , model(QStringList())
    {
        previousOnline = appOnlineMode;
        appOnlineMode = AOOM_Online;
        DataModel::CSourceGroupRecord far;
        far.setUniqueId(QVariant(kFarGroup));
        far.setName(QStringLiteral("Far"));
        QVERIFY(p.controller().currentProject()->dataSet().addSourceGroup(far));
        for (quint16 device : { p.tovan, p.pessa }) {
            for (int channel = 1; channel <= 4; ++channel) {
                for (const char *name : kStates)
                    p.controller().addToMonitoring(CDevicePropertyKey(device, channel, QString::fromLatin1(name)), 2);
            }
            DeviceRig::setStatus(p.gui().base(), device, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
        }
        addSpeaker(p.tovan, 1, p.arraySourceGroup, 1);
        addSpeaker(p.tovan, 2, p.arraySourceGroup, 2);
        addSpeaker(p.tovan, 4, p.arraySourceGroup, 3);
        addSpeaker(p.pessa, 1, p.subSourceGroup, 1);
        addSpeaker(p.holma, 1, kFarGroup, 1);
        arrayChannels = Controller::CSourceManager::getInstance()->listChannels(CSourceGroupKey(p.arraySourceGroup), true);
        for (int place = 0; place < arrayChannels.count(); ++place)
            states(arrayChannels.at(place), 4, 7, 0, place);
        // The second way of the Tovan's channel 2.
        states(CDeviceChannelKey(p.tovan, 3), 4, 7, 0, -1);
        states(CDeviceChannelKey(p.pessa, 1), 4, 7, 0, 5);
        model.setColumnOrder({ SGCOL_Name, SGCOL_StatusSummary });
        for (const QString &row : { QStringLiteral("0"), QString::number(p.arraySourceGroup),
                                    QString::number(p.subSourceGroup), QString::number(kFarGroup) })
            model.insertRowsEx(model.rowCount(), 1, { row });
    }
    ~GroupTable() { appOnlineMode = previousOnline; }
    void state(const CDeviceChannelKey &channel, const char *name, int value)
    {
        ChannelChecks::reportProperty(
            p, CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QString::fromLatin1(name)), value);
    }
    void states(const CDeviceChannelKey &channel, int calibration, int loadCheck, int mode, int position)
    {
        state(channel, "En_En_CalibrateState", calibration);
        state(channel, "En_En_LoadCheckState", loadCheck);
        state(channel, "En_En_ModeAV", mode);
        state(channel, "En_En_PositionAV", position);
    }
    // The main array's summary after a group update.
    QString arraySummary()
    {
        updateStatus(CSourceGroupKey(p.arraySourceGroup));
        return model.index(1, 1).data().toString();
    }
    bool updateStatus(const quorvel::CoreLib::DataTypes::CKey &key) { return model.updateStatus(key); }
    quint64 arrayFlags() const { return model.statusFlags(p.arraySourceGroup); }
    static constexpr const char *kStates[] = { "En_En_CalibrateState", "En_En_LoadCheckState", "En_En_ModeAV",
                                               "En_En_PositionAV" };
    ProjectFixture p;
    SG model;
    QList<CDeviceChannelKey> arrayChannels;
    ApplicationOnlineOperationMode previousOnline = AOOM_Offline;
};

QImage summaryImage(const QVariant &decoration)
{
    return decoration.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void sourceGroupSummary()
{
    // Text and icon by precedence: the errors before waiting, waiting before the stale results.
    struct Case
    {
        quint64 flags;
        const char *text;
        SG::SummaryIcon icon;
    };
    using I = SG::SummaryIcon;
    const Case cases[] = {
        { 0, "--", I::None },
        { StatusWorking | StatusCalibrateError, "--", I::None },
        { StatusKnown, "Ok", I::Activated },
        { StatusKnown | StatusNotRecentlyChecked, "Ok", I::Activated },
        { StatusKnown | StatusWorking | StatusCalibrateError, "Working...", I::None },
        { StatusKnown | StatusCalibrateError | StatusSystemCheckError | StatusWaitingForData, "Calibrate error",
          I::Critical },
        { StatusKnown | StatusSystemCheckError | StatusArrayVerificationError, "System check error", I::Critical },
        { StatusKnown | StatusArrayVerificationError | StatusWaitingForData, "Array verification error", I::Critical },
        { StatusKnown | StatusWaitingForData | StatusNotRecentlyCalibrated, "Waiting for device data...", I::Waiting },
        { StatusKnown | StatusNotRecentlyCalibrated | StatusArrayNotRecentlyVerified, "Not recently calibrated",
          I::Warning },
        { StatusKnown | StatusArrayNotRecentlyVerified, "Array not recently verified", I::Information },
    };
    for (const Case &c : cases) {
        QCOMPARE(SG::summaryText(c.flags), QString::fromLatin1(c.text));
        QVERIFY2(SG::summaryIcon(c.flags) == c.icon, c.text);
    }
}

void sourceGroupTables()
{
    QVERIFY(ChannelChecks::shippingDriver());
    GroupTable t(ChannelChecks::shippingDriver());
    QCOMPARE(t.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(t.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Status summary"));
    QVERIFY(!t.model.headerData(-1, Qt::Horizontal).isValid());
    QCOMPARE(t.model.flags(t.model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Names: "Unassigned", the side in a chain, a 64-bit id its own name.
    const QStringList names = { "Unassigned", "Main array L", "Subs R", "Far" };
    for (int row = 0; row < names.count(); ++row)
        QCOMPARE(t.model.index(row, 0).data().toString(), names.at(row));
    CSourceGroupTableModelPaired paired { QStringList() };
    paired.setColumnOrder({ SGCOL_Name, SGCOL_StatusSummary });
    paired.insertRowsEx(0, 1, { QString::number(t.p.arraySourceGroup) });
    QCOMPARE(paired.index(0, 0).data().toString(), QStringLiteral("Main array"));
    QVERIFY(!paired.index(0, 1).data().isValid());
    QVERIFY(!paired.index(0, 0).data(Qt::ToolTipRole).isValid());

    // Before any update: "--" and no icon; the updates emit nothing.
    QCOMPARE(t.model.index(1, 1).data().toString(), QStringLiteral("--"));
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&t.model, &QAbstractItemModel::modelReset);
    QVERIFY(t.updateStatus(quorvel::CoreLib::DataTypes::CKey()));
    QCOMPARE(changed.count() + reset.count(), 0);

    // All calibrated, checked and at their places: "Ok"; the subs (one channel) are never
    // verified, whatever their channel reports; the far group's amplifier is not connected,
    // under its own 64-bit id.
    QCOMPARE(t.arrayChannels.count(), 3);
    QCOMPARE(t.model.index(1, 1).data().toString(), QStringLiteral("Ok"));
    QCOMPARE(summaryImage(t.model.index(1, 1).data(Qt::DecorationRole)),
             QImage(SG::summaryIconPath(SG::SummaryIcon::Activated)).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(t.model.index(2, 1).data().toString(), QStringLiteral("Ok"));
    QCOMPARE(t.model.index(3, 1).data().toString(), QStringLiteral("Waiting for device data..."));
    QCOMPARE(t.model.index(3, 1).data(SG::StatusFlagsRole).toULongLong(), quint64(StatusKnown | StatusWaitingForData));
    QVERIFY(!(t.model.statusFlags(0) & (StatusArrayNotRecentlyVerified | StatusArrayVerificationError)));
    QCOMPARE(t.model.index(1, 1).data(Qt::ToolTipRole).toString(), QString());

    // The array verification: a channel unverified, one at another's place.
    const CDeviceChannelKey last = t.arrayChannels.at(2);
    t.state(last, "En_En_PositionAV", -1);
    QCOMPARE(t.arraySummary(), QStringLiteral("Array not recently verified"));
    t.state(last, "En_En_PositionAV", 0);
    QCOMPARE(t.arraySummary(), QStringLiteral("Array verification error"));
    t.state(last, "En_En_PositionAV", 2);
    QCOMPARE(t.arraySummary(), QStringLiteral("Ok"));

    // The walk stops at the first channel that is busy: calibrating (2) first, the error (8) of
    // the next one is not seen; the other way round both bits are set.
    const CDeviceChannelKey first = t.arrayChannels.at(0);
    const CDeviceChannelKey second = t.arrayChannels.at(1);
    t.state(first, "En_En_CalibrateState", 2);
    t.state(second, "En_En_CalibrateState", 8);
    QCOMPARE(t.arraySummary(), QStringLiteral("Working..."));
    QVERIFY(!(t.arrayFlags() & StatusCalibrateError));
    t.state(first, "En_En_CalibrateState", 8);
    t.state(second, "En_En_CalibrateState", 2);
    QCOMPARE(t.arraySummary(), QStringLiteral("Working..."));
    QVERIFY(t.arrayFlags() & StatusCalibrateError);
    t.state(second, "En_En_CalibrateState", 4);
    QCOMPARE(t.arraySummary(), QStringLiteral("Calibrate error"));
    t.state(first, "En_En_CalibrateState", 5);
    QCOMPARE(t.arraySummary(), QStringLiteral("Not recently calibrated"));
    t.state(first, "En_En_CalibrateState", 4);
    // A load check 0 shows nothing but raises the sort key.
    QCOMPARE(t.arraySummary(), QStringLiteral("Ok"));
    const QString okKey = t.model.sortingString(1, SGCOL_StatusSummary);
    QCOMPARE(okKey, QStringLiteral("1"));
    t.state(first, "En_En_LoadCheckState", 0);
    QCOMPARE(t.arraySummary(), QStringLiteral("Ok"));
    QCOMPARE(t.model.sortingString(1, SGCOL_StatusSummary), QString::number(StatusKnown | StatusNotRecentlyChecked));
    t.state(first, "En_En_LoadCheckState", 7);
    // The second way of a two-way channel counts too.
    t.state(CDeviceChannelKey(t.p.tovan, 3), "En_En_LoadCheckState", 9);
    QCOMPARE(t.arraySummary(), QStringLiteral("System check error"));
    t.state(CDeviceChannelKey(t.p.tovan, 3), "En_En_LoadCheckState", 7);
    // A channel key only adds its bits to its group's flags.
    QCOMPARE(t.arraySummary(), QStringLiteral("Ok"));
    t.state(second, "En_En_ModeAV", 1);
    QVERIFY(t.updateStatus(second)); // calibrated and checked: nothing to add
    QCOMPARE(t.arrayFlags(), quint64(StatusKnown));
    QVERIFY(!t.model.updateArrayVerificationStatus(second, 1));
    QCOMPARE(t.arrayFlags(), quint64(StatusKnown | StatusWorking));
    t.state(second, "En_En_ModeAV", 0);
    // A disconnected amplifier: waiting.
    DeviceRig::setStatus(t.p.gui().base(), t.p.tovan, DataModel::DeviceStatusFlags(0));
    QCOMPARE(t.arraySummary(), QStringLiteral("Waiting for device data..."));
    QCOMPARE(summaryImage(t.model.index(1, 1).data(Qt::DecorationRole)),
             QImage(SG::summaryIconPath(SG::SummaryIcon::Waiting)).convertToFormat(QImage::Format_ARGB32));

    // Offline: nothing shown, the key "0", nothing updated; the flags show again online.
    appOnlineMode = AOOM_Offline;
    QVERIFY(!t.model.index(1, 1).data().isValid());
    QCOMPARE(t.model.sortingString(1, SGCOL_StatusSummary), QStringLiteral("0"));
    QVERIFY(!t.updateStatus(CSourceGroupKey(t.p.arraySourceGroup)));
    appOnlineMode = AOOM_Online;
    QCOMPARE(t.model.index(1, 1).data().toString(), QStringLiteral("Waiting for device data..."));

    // Resetting: a group, every row; a channel or another key changes nothing.
    QVERIFY(!t.model.clearStatus(second));
    QVERIFY(!t.updateStatus(quorvel::CoreLib::DataTypes::CDeviceKey(t.p.tovan)));
    QVERIFY(t.model.clearStatus(CSourceGroupKey(t.p.arraySourceGroup)));
    QCOMPARE(t.model.index(1, 1).data().toString(), QStringLiteral("--"));
    QVERIFY(t.model.clearStatus(quorvel::CoreLib::DataTypes::CKey()));
    QCOMPARE(t.model.statusFlags(kFarGroup), quint64(0));

    // The row "0" sums up the channels of no group on its own (the Tovan's channel 3, then the
    // Pessa's channels 2 and up): the second of them calibrating makes it "Working..." while
    // the groups keep theirs; it never gets verification bits.
    // With a fifth group (the Pessa's channel 3, all well) the five rows hold the keys 1
    // (Ok), 17 (calibrate error), 3 (working), 5 (waiting) and 513 (verification error) and
    // sort in that text order, not by number.
    constexpr quint64 kSpareGroup = 77;
    DataModel::CSourceGroupRecord spare;
    spare.setUniqueId(QVariant(kSpareGroup));
    spare.setName(QStringLiteral("Spare"));
    QVERIFY(t.p.controller().currentProject()->dataSet().addSourceGroup(spare));
    addSpeaker(t.p.pessa, 3, kSpareGroup, 1);
    t.model.insertRowsEx(t.model.rowCount(), 1, { QString::number(kSpareGroup) });
    DeviceRig::setStatus(t.p.gui().base(), t.p.tovan, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
    t.states(CDeviceChannelKey(t.p.pessa, 3), 4, 7, 0, -1);
    t.states(CDeviceChannelKey(t.p.pessa, 2), 2, 7, 0, -1);
    t.state(CDeviceChannelKey(t.p.pessa, 1), "En_En_CalibrateState", 8);
    t.state(last, "En_En_PositionAV", 0);
    QVERIFY(t.updateStatus(quorvel::CoreLib::DataTypes::CKey()));
    QCOMPARE(t.model.index(0, 1).data().toString(), QStringLiteral("Working..."));
    QCOMPARE(t.model.statusFlags(0), quint64(StatusKnown | StatusWorking));
    QCOMPARE(t.model.index(1, 1).data().toString(), QStringLiteral("Array verification error"));
    t.model.sort(1, Qt::AscendingOrder);
    QStringList keys;
    QStringList order;
    for (int row = 0; row < t.model.rowCount(); ++row) {
        keys << t.model.sortingString(row, SGCOL_StatusSummary);
        order << t.model.uniqueId(row);
    }
    QCOMPARE(keys, QStringList({ "1", "17", "3", "5", "513" }));
    QCOMPARE(order, QStringList({ QString::number(kSpareGroup), QString::number(t.p.subSourceGroup), "0",
                                  QString::number(kFarGroup), QString::number(t.p.arraySourceGroup) }));

    // The view sorts by the name's kind wherever it is shown.
    t.model.setColumnOrder({ SGCOL_StatusSummary, SGCOL_Name });
    CSourceGroupTableView view;
    view.setModel(&t.model);
    view.initSort();
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 1);
    QVERIFY(view.isSortingEnabled());
}

} // namespace GroupTables

// The table models' suite, the slot tables: the Tarvex slot table's cells, statuses and sort
// keys and the snapshot table's names, over a working project.
#include "tablemodels_grouptables.h"

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "ProjectFixture.h"
#include "tablemodels_channelchecks.h"

#include "CQuorvelStyle.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/snapshot.h"
#include "DataModel/tarvex.h"
#include "DataModel/device.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"
#include "Gui/Views/snapshotTable/CSnapshotTableModel.h"
#include "Gui/Views/snapshotTable/CSnapshotTableView.h"
#include "Gui/Views/tarvexSlotTable/CTarvexSlotTableModel.h"
#include "Gui/Views/tarvexSlotTable/CTarvexSlotTableView.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTest>
#include <QTextDocument>

using namespace P7742;
using namespace P7742::GUI::Views::TarvexSlotTable;
using namespace P7742::GUI::Views::SnapshotTable;

namespace GroupTables {

namespace {

QImage argb(const QVariant &decoration)
{
    return decoration.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage argb(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void tarvexSlotTable()
{
    QVERIFY(ChannelChecks::shippingDriver());
    ProjectFixture p(ChannelChecks::shippingDriver());
    DataModel::CProjectDataSet &set = p.controller().currentProject()->dataSet();
    auto addSlot = [&set](const QString &name, const QString &comment, const QDateTime &created, int number,
                          DataModel::TarvexSlotFlags flags) {
        DataModel::CTarvexSlotRecord record;
        record.setName(name);
        record.setComment(comment);
        record.setCreatedOnUTC(created);
        record.setSlotNumber(number);
        record.setFlags(flags);
        record.setSourceGroupId(1);
        const quint64 id = set.addTarvexSlot(record);
        return id ? QString::number(id) : QString();
    };
    const QString comment = QStringLiteral("First line\n  Second <b>line</b>");
    const QDateTime createdA(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    const QString a = addSlot(QStringLiteral("Alpha"), comment, createdA, 3, {});
    const QString b = addSlot(QStringLiteral("Beta"), QString(), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC),
                              7, DataModel::TSF_ProfileMismatch);
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const QString unknown = QStringLiteral("987654");

    CTarvexSlotTableModel model { QStringList() };
    QCOMPARE(model.columnCount(), 0); // no order, no columns
    model.setColumnOrder({ TVSCOL_Slot, TVSCOL_Created, TVSCOL_Name, TVSCOL_Comment, TVSCOL_Status });
    const QStringList captions = { "Slot", "Created", "Name", "Comment", "Status" };
    for (int section = 0; section < captions.count(); ++section)
        QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), captions.at(section));
    CTarvexSlotTableView view;
    view.setModel(&model);
    view.initSort();
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 0); // the slot number's kind
    for (const QString &row : { a, b, unknown })
        model.insertRowsEx(model.rowCount(), 1, { row });
    auto cell = [&model](const QString &id, TarvexSlotColumn kind) {
        return model.index(model.rowOfUniqueId(id), model.findColumnByTVSCOL(kind));
    };

    // The comment simplified in the cell, as plain text with its lines in the tool tip.
    QCOMPARE(cell(a, TVSCOL_Comment).data().toString(), QStringLiteral("First line Second <b>line</b>"));
    const QString tip = cell(a, TVSCOL_Comment).data(Qt::ToolTipRole).toString();
    QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;")));
    QTextDocument shown;
    shown.setHtml(tip);
    QCOMPARE(shown.toPlainText(), comment);
    // Created: local time in the cell, ISO UTC as the key.
    QCOMPARE(cell(a, TVSCOL_Created).data().toDateTime(), createdA.toLocalTime());
    QCOMPARE(model.sortingString(model.rowOfUniqueId(a), TVSCOL_Created), QStringLiteral("2026-03-04T05:06:07Z"));
    QCOMPARE(cell(a, TVSCOL_Name).data().toString(), QStringLiteral("Alpha"));
    // The slot number; a mismatching profile shows it in the yellow circle instead, with the
    // tool tip, in either colour mode.
    QCOMPARE(cell(a, TVSCOL_Slot).data().toInt(), 3);
    QVERIFY(!cell(a, TVSCOL_Slot).data(Qt::DecorationRole).isValid());
    QVERIFY(!cell(a, TVSCOL_Slot).data(Qt::ToolTipRole).isValid());
    QVERIFY(!cell(b, TVSCOL_Slot).data().isValid());
    QCOMPARE(cell(b, TVSCOL_Slot).data(Qt::ToolTipRole).toString(), P7742Text::tvTargetProfileMismatchTooltip());
    for (auto mode : { quorvel::Gui::CQuorvelStyle::CM_Day, quorvel::Gui::CQuorvelStyle::CM_Night }) {
        quorvel::Gui::Test::installStyle(mode);
        const QImage circle = argb(quorvel::Gui::CQuorvelStyle::resourcePath(
            QStringLiteral(":/images/Circles/ic_circle_yellow_20x20.png")));
        const QImage marked = argb(cell(b, TVSCOL_Slot).data(Qt::DecorationRole));
        QVERIFY(!circle.isNull());
        QCOMPARE(marked.size(), circle.size());
        QVERIFY(marked != circle); // the number drawn on it
        QVERIFY(marked != argb(CTarvexSlotTableModel::mismatchPixmap(8)));
    }
    // An unknown slot: empty cells.
    QVERIFY(!cell(unknown, TVSCOL_Name).data().isValid());
    QVERIFY(!cell(unknown, TVSCOL_Slot).data().isValid());
    QCOMPARE(model.flags(cell(unknown, TVSCOL_Name)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // The status texts and icons.
    struct Status
    {
        int code;
        const char *shortText;
        const char *longText;
        const char *icon;
    };
    const Status statuses[] = {
        { 0, "Device data match project data.", "The data stored in the devices match the project data.",
          ":/quorvel/icons/images/ic_status_activated_20x20.png" },
        { -1, "Device data do not match project data.", "The data stored in the devices do not match the project data.",
          ":/quorvel/icons/images/ic_status_warning_20x20.png" },
        { -8, "Use of device is restricted.", "The use of at least one device is restricted.",
          ":/quorvel/signalIcons/images/ic_status_critical_20x20.png" },
        { -15, "Loudspeaker assignment lost.",
          "A loudspeaker assignment has been removed. Your project data cannot be verified.",
          ":/quorvel/icons/images/ic_status_unassigned_20x20.png" },
        { -16, "Waiting for device data...", "Currently reading device data.",
          ":/quorvel/signalIcons/images/ic_status_waiting_20x20.png" },
        { -17, "Device timeout.", "At least one device is not connected.",
          ":/quorvel/signalIcons/images/ic_status_timeOut_20x20.png" },
        { -12, "Internal error: -12", "Internal error: -12", ":/quorvel/icons/images/ic_status_warning_20x20.png" },
    };
    for (const Status &s : statuses) {
        QCOMPARE(CTarvexSlotTableModel::tarvexStatusToText(s.code, false), QString::fromLatin1(s.shortText));
        QCOMPARE(CTarvexSlotTableModel::tarvexStatusToText(s.code, true), QString::fromLatin1(s.longText));
        const QString path = CTarvexSlotTableModel::statusIconPath(s.code);
        QCOMPARE(path, quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(s.icon)));
        QVERIFY2(!QImage(path).isNull(), s.icon);
    }
    // Without a stored status the slot is not verified: text, tool tip and icon of -1 alike.
    QCOMPARE(cell(a, TVSCOL_Status).data().toString(), QStringLiteral("Device data do not match project data."));
    QCOMPARE(cell(a, TVSCOL_Status).data(Qt::ToolTipRole).toString(), CTarvexSlotTableModel::tarvexStatusToText(-1, true));
    QCOMPARE(argb(cell(a, TVSCOL_Status).data(Qt::DecorationRole)), argb(CTarvexSlotTableModel::statusIconPath(-1)));
    // A stored status: that slot only, kept through a re-sort.
    QVERIFY(model.setData(cell(b, TVSCOL_Status), -12, Qt::UserRole));
    QVERIFY(model.setData(cell(a, TVSCOL_Status), -16, Qt::UserRole));
    QCOMPARE(cell(b, TVSCOL_Status).data().toString(), QStringLiteral("Internal error: -12"));
    QCOMPARE(cell(b, TVSCOL_Status).data(Qt::ToolTipRole).toString(), QStringLiteral("Internal error: -12"));
    QCOMPARE(argb(cell(b, TVSCOL_Status).data(Qt::DecorationRole)), argb(CTarvexSlotTableModel::statusIconPath(-1)));
    model.sort(model.findColumnByTVSCOL(TVSCOL_Name), Qt::DescendingOrder);
    QCOMPARE(model.uniqueId(0), b);
    QCOMPARE(cell(b, TVSCOL_Status).data().toString(), QStringLiteral("Internal error: -12"));
    QCOMPARE(cell(unknown, TVSCOL_Status).data().toString(), CTarvexSlotTableModel::tarvexStatusToText(-1, false));
    // The status column sorts by the text of the stored code (none as -1), reading no record.
    const int reads = p.controller().reads;
    model.sort(model.findColumnByTVSCOL(TVSCOL_Status), Qt::AscendingOrder);
    QCOMPARE(p.controller().reads, reads);
    QCOMPARE((QStringList { model.uniqueId(0), model.uniqueId(1), model.uniqueId(2) }), (QStringList { unknown, b, a }));
    QVERIFY(model.setData(cell(unknown, TVSCOL_Status), -100, Qt::UserRole));
    model.sort(model.findColumnByTVSCOL(TVSCOL_Status), Qt::AscendingOrder);
    QCOMPARE(model.uniqueId(0), unknown);
}

void snapshotTable()
{
    QVERIFY(ChannelChecks::shippingDriver());
    ProjectFixture p(ChannelChecks::shippingDriver());
    DataModel::CProjectDataSet &set = p.controller().currentProject()->dataSet();
    auto addSnapshot = [&set](const QString &name) {
        DataModel::CSnapshotRecord record;
        record.setName(name);
        return QString::number(set.addSnapshot(record));
    };
    const QString beta = addSnapshot(QStringLiteral("beta"));
    const QString alpha = addSnapshot(QStringLiteral("Alpha"));
    const QString unknown = QStringLiteral("424242");

    CSnapshotTableModel model { QStringList() };
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    model.setColumnOrder({ SCOL_Name });
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    CSnapshotTableView view;
    view.setModel(&model);
    view.initSort();
    for (const QString &row : { beta, unknown, alpha })
        model.insertRowsEx(model.rowCount(), 1, { row });
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 0);
    QVERIFY(view.isSortingEnabled());
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE((QStringList { model.uniqueId(0), model.uniqueId(1), model.uniqueId(2) }), (QStringList { unknown, alpha, beta }));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Alpha"));
    QCOMPARE(model.index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("Alpha"));
    QVERIFY(!model.index(1, 0).data(Qt::ToolTipRole).isValid());
    // An unknown snapshot: an empty cell, still selectable; no edits.
    QVERIFY(!model.index(0, 0).data().isValid());
    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    // Without the name shown: no sort indicator, sorting still on.
    CSnapshotTableModel other { QStringList() };
    other.setColumnOrder({ 7 });
    CSnapshotTableView plain;
    plain.setModel(&other);
    plain.initSort();
    QCOMPARE(plain.horizontalHeader()->sortIndicatorSection(), -1);
    QVERIFY(plain.isSortingEnabled());
}

void modeTextsFromShippingDriver()
{
    using namespace P7742::GUI::Views::DeviceTable;
    QVERIFY(ChannelChecks::shippingDriver());
    ProjectFixture p(ChannelChecks::shippingDriver());
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_DriverGuid | DataModel::CDeviceRecord::M_InputMode |
                                    DataModel::CDeviceRecord::M_OutputMode);
    record.setUniqueId(QVariant(QString::number(p.tovan)));
    // The data model keeps no driver GUID: the cells take the driver's for the device's GUID.
    QVERIFY(p.controller().getRecord(&record));
    QVERIFY(record.driverGuid().isNull());
    Controller::CDeviceManager *devices = p.controller().deviceManager();
    const Controller::ADevice *device = devices ? devices->deviceAt(p.tovan) : nullptr;
    QVERIFY(device && !device->driverGuid().isNull());
    record.setDriverGuid(device->driverGuid());
    // The driver's value texts of the two mode properties (texts 125 and 110 of the database).
    const QStringList inputs = { "Off", "Anlg", "Dig", "Anlg_DigMstr", "DigMstr_DigSlv" };
    for (int mode = 0; mode < inputs.count(); ++mode)
        QCOMPARE(CDevicesTablePlainTextModel::inputModeString(record.driverGuid(), DataModel::DeviceInputMode(mode)),
                 inputs.at(mode));
    QCOMPARE(CDevicesTablePlainTextModel::outputModeString(record.driverGuid(), DataModel::OutputMode(2)),
             QStringLiteral("2-Way Active"));
    // The cells of the working project's Tovan: its modes as those texts.
    CDevicesTablePlainTextModel model(P7742::GUI::TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_Name, ACOL_InputMode, ACOL_OutputMode });
    model.setIds({ QString::number(p.tovan) });
    QCOMPARE(model.index(0, 1).data().toString(), inputs.value(int(record.inputMode2())));
    QCOMPARE(model.index(0, 2).data().toString(),
             CDevicesTablePlainTextModel::outputModeString(record.driverGuid(), record.outputMode()));
    QVERIFY(!model.index(0, 2).data().toString().isEmpty());
}

} // namespace GroupTables

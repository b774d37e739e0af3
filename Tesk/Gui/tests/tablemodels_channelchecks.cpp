// The table models' suite, the channel checks: the noise-generator table's play buttons and
// the system check table's cells and painting, over the working project of the shipping
// driver.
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
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QSettings>
#include "tablemodels_channelchecks.h"

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::DeviceTable;
using namespace P7742::DataModel;
using namespace P7742::GUI::Views::ChannelTable;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace ChannelChecks {

// The value as the device reports it (the property must be monitored to exist).
void reportProperty(ProjectFixture &p, const CDevicePropertyKey &key, const QVariant &value)
{
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setKey(key);
    QVERIFY(p.controller().devicePropertyInfo(property));
    property.setKey(key);
    property.setValue(value);
    p.controller().processDevicePropertyChanged(property, true);
}

// The shipping driver the working project's devices stand on (made once).
// (closed in cleanupTestCase, while the application still runs).
static std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> tableModelsDriver;

quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!tableModelsDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        tableModelsDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return tableModelsDriver.get();
}

namespace {

// A noise table over the working project: the Tovan's channels 1 to 4 and the Pessa's 1, all
// online, connected, powered, unmuted and silent; rows inserted after the model is attached.
struct NoiseTable
{
    explicit NoiseTable(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
        , model(QStringList())
    {
        previousOnline = appOnlineMode;
        appOnlineMode = AOOM_Online;
        model.setColumnOrder({ CCOL_Id, CCOL_Noise });
        view.setItemDelegateForColumn(1, new CPlayNoiseButtonDelegate(true, &view));
        view.setModel(&model);
        // Properties exist while monitored (as the hosting tabs do).
        for (quint16 device : { p.tovan, p.pessa })
            p.controller().addToMonitoring(CDevicePropertyKey(device, 0, QStringLiteral("Status_PwrOk")), 2);
        for (const CDeviceChannelKey &channel : channels()) {
            for (const char *name : { "Config_Mute", "Config_FreqGenMode" })
                p.controller().addToMonitoring(
                    CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QString::fromLatin1(name)), 2);
        }
        for (quint16 device : { p.tovan, p.pessa }) {
            DeviceRig::setStatus(p.gui().base(), device, DeviceStatusFlags(DS_Connected));
            write(device, 0, "Status_PwrOk", true);
        }
        for (const CDeviceChannelKey &channel : channels()) {
            write(channel.deviceId(), channel.channelNumber(), "Config_Mute", false);
            write(channel.deviceId(), channel.channelNumber(), "Config_FreqGenMode", 0);
            model.insertRowsEx(model.rowCount(), 1, { channel.toString() });
        }
        view.resize(300, 400);
        view.show();
    }
    ~NoiseTable() { appOnlineMode = previousOnline; }
    QList<CDeviceChannelKey> channels() const
    {
        return { { p.tovan, 1 }, { p.tovan, 2 }, { p.tovan, 3 }, { p.tovan, 4 }, { p.pessa, 1 } };
    }
    // The value as the device reports it.
    void write(quint16 device, int channel, const char *name, const QVariant &value)
    {
        reportProperty(p, CDevicePropertyKey(device, channel, QString::fromLatin1(name)), value);
    }
    static QString key(quint16 device, int channel, const char *name)
    {
        return CDevicePropertyKey(device, channel, QString::fromLatin1(name)).toString();
    }
    // "e" enabled, "c" checked, "-" neither, per row.
    QString states()
    {
        view.UpdatePlayNoiseButtonState(-1);
        QString out;
        for (int row = 0; row < model.rowCount(); ++row) {
            CPlayNoiseButtonEditor *editor = view.playNoiseEditor(row);
            if (!editor)
                out += QLatin1Char('x');
            else if (!editor->isEnabled())
                out += editor->isChecked() ? QLatin1Char('!') : QLatin1Char('-');
            else
                out += editor->isChecked() ? QLatin1Char('c') : QLatin1Char('e');
        }
        return out;
    }
    QStringList noiseKeys() const
    {
        QStringList keys;
        for (int row = 0; row < model.rowCount(); ++row)
            keys << model.sortingString(row, CCOL_Noise);
        return keys;
    }
    ProjectFixture p;
    ANoiseGenChannelTableModel model;
    ANoiseGenChannelTableView view;
    ApplicationOnlineOperationMode previousOnline = AOOM_Offline;
};

} // namespace

void noiseButtonStates()
{
    QVERIFY(shippingDriver());
    NoiseTable t(shippingDriver());
    QCOMPARE(t.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Noise"));
    QVERIFY(!t.model.index(0, 1).data().isValid());
    QCOMPARE(t.states(), QStringLiteral("eeeee"));
    QTRY_VERIFY_WITH_TIMEOUT(t.view.playNoiseEditor(4)->button(), 2000);
    QCOMPARE(t.view.playNoiseEditor(4)->button()->toolTip(), QStringLiteral("Enable pink noise generator."));
    QVERIFY(t.view.playNoiseEditor(4)->button()->isCheckable());
    QCOMPARE(t.view.playNoiseEditor(4)->button()->maximumWidth(), 40);
    QVERIFY(!t.view.playNoiseEditor(4)->button()->icon().isNull());

    const quint16 tovan = t.p.tovan;
    struct Case
    {
        const char *what;
        std::function<void()> change;
        const char *states;
    };
    const Case cases[] = {
        { "offline", [] { appOnlineMode = AOOM_Offline; }, "-----" },
        { "Tovan in timeout", [&] { DeviceRig::setStatus(t.p.gui().base(), tovan, DeviceStatusFlags(DS_Connected | DS_Timeout)); },
          "----e" },
        { "Tovan not connected", [&] { DeviceRig::setStatus(t.p.gui().base(), tovan, DeviceStatusFlags(DS_Found)); }, "----e" },
        { "power not in order", [&] { t.write(tovan, 0, "Status_PwrOk", false); }, "----e" },
        { "power unreadable", [&] { t.p.controller().failReads(ARecord::RT_DeviceProperty, t.key(tovan, 0, "Status_PwrOk")); },
          "----e" },
        { "channel 2 muted", [&] { t.write(tovan, 2, "Config_Mute", true); }, "e-eee" },
        { "mute unreadable", [&] { t.p.controller().failReads(ARecord::RT_DeviceProperty, t.key(tovan, 2, "Config_Mute")); },
          "e-eee" },
        { "mode unreadable", [&] { t.p.controller().failReads(ARecord::RT_DeviceProperty, t.key(tovan, 3, "Config_FreqGenMode")); },
          "ee-ee" },
        { "channel 4 plays", [&] { t.write(tovan, 4, "Config_FreqGenMode", 2); }, "eeece" },
    };
    for (const Case &c : cases) {
        c.change();
        QVERIFY2(t.states() == QLatin1String(c.states), qPrintable(QStringLiteral("%1: %2").arg(c.what, t.states())));
        // Back to the start.
        appOnlineMode = AOOM_Online;
        t.p.controller().clearFailingReads();
        DeviceRig::setStatus(t.p.gui().base(), tovan, DeviceStatusFlags(DS_Connected));
        t.write(tovan, 0, "Status_PwrOk", true);
        t.write(tovan, 2, "Config_Mute", false);
        t.write(tovan, 4, "Config_FreqGenMode", 0);
        QCOMPARE(t.states(), QStringLiteral("eeeee"));
    }

    // Sort keys: unreadable or unreachable "0", off "1", pink noise "3".
    t.write(tovan, 2, "Config_FreqGenMode", 2);
    t.p.controller().failReads(ARecord::RT_DeviceProperty, t.key(tovan, 3, "Config_FreqGenMode"));
    DeviceRig::setStatus(t.p.gui().base(), t.p.pessa, DeviceStatusFlags(DS_Connected | DS_Timeout));
    QCOMPARE(t.noiseKeys(), (QStringList{ "1", "3", "0", "1", "0" }));
    t.p.controller().clearFailingReads();
}

void noiseButtonWrites()
{
    QVERIFY(shippingDriver());
    NoiseTable t(shippingDriver());
    ControllerFixture &base = t.p.gui().base();
    for (int row = 0; row < 5; ++row)
        QTRY_VERIFY_WITH_TIMEOUT(t.view.playNoiseEditor(row) && t.view.playNoiseEditor(row)->button(), 2000);
    const auto mode = [](int channel, int value) {
        return QStringLiteral("Config_FreqGenMode@%1/0=%2").arg(channel).arg(value);
    };

    // Pressing row 3 of 5: 2 there, 0 on every other row, in row order.
    DeviceRig::clearCalls(base);
    t.view.playNoiseEditor(2)->button()->click();
    QCOMPARE(DeviceRig::written(base), (QStringList{ mode(1, 0), mode(2, 0), mode(3, 2), mode(4, 0), mode(1, 0) }));
    QCOMPARE(t.states(), QStringLiteral("eecee"));
    // Releasing it: 0 to that row only.
    DeviceRig::clearCalls(base);
    t.view.playNoiseEditor(2)->button()->click();
    QCOMPARE(DeviceRig::written(base), (QStringList{ mode(3, 0) }));

    // Editors follow the rows: removed with their row, the others keep their cells.
    QVERIFY(t.model.removeRows(1, 1));
    QCOMPARE(t.model.rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        CPlayNoiseButtonEditor *editor = t.view.playNoiseEditor(row);
        QVERIFY(editor);
        QCOMPARE(editor->modelIndex().row(), row);
    }
    QVERIFY(!t.view.playNoiseEditor(4));
    // A row inserted while its channel plays shows its button pressed once the button exists.
    t.write(t.p.tovan, 2, "Config_FreqGenMode", 2);
    QVERIFY(t.model.insertRowsEx(1, 1, { CDeviceChannelKey(t.p.tovan, 2).toString() }));
    CPlayNoiseButtonEditor *inserted = t.view.playNoiseEditor(1);
    QVERIFY(inserted);
    QTRY_VERIFY_WITH_TIMEOUT(inserted->button() && inserted->button()->isChecked(), 2000);
    DeviceRig::clearCalls(base);
    inserted->button()->click(); // released
    QCOMPARE(DeviceRig::written(base), (QStringList{ mode(2, 0) }));

    // Without the noise column: no editors.
    ANoiseGenChannelTableModel plain((QStringList()));
    plain.setColumnOrder({ CCOL_Id });
    ANoiseGenChannelTableView plainView;
    plainView.setModel(&plain);
    QVERIFY(plain.insertRowsEx(0, 1, { CDeviceChannelKey(t.p.tovan, 1).toString() }));
    QVERIFY(!plainView.playNoiseEditor(0));
    plainView.UpdatePlayNoiseButtonState(-1);
}

void systemCheckStatusCodes()
{
    using P7742::GUI::Views::SystemCheckTable::CSystemCheckDelegateData;
    // Codes -1 to 14.
    const auto statuses = [](const char *name) {
        QStringList out;
        for (int code = -1; code <= 14; ++code)
            out << QString::number(CSystemCheckDelegateData::mapToStatus(QString::fromLatin1(name), code));
        return out.join(QLatin1Char(' '));
    };
    QCOMPARE(statuses("En_En_LoadCheckState"), QStringLiteral("-1 0 0 0 0 0 0 0 0 1 1 1 1 1 1 -1"));
    QCOMPARE(statuses("En_En_CalibrateState"), QStringLiteral("-1 0 0 0 0 0 -1 1 1 1 1 1 1 -1 -1 -1"));
    QCOMPARE(statuses("en_en_loadcheckstate"), statuses("En_En_CalibrateState")); // case-sensitive

    CSystemCheckDelegateData data;
    QCOMPARE(int(data.status()), -1);
    data.setLastError(0, 9);
    data.setLastError(1, 12);
    QCOMPARE(data.lastError(5), 9);
    QCOMPARE(data.lastError(1), 12);
    const QVariant travelled = QVariant::fromValue(data);
    QVERIFY(travelled.value<CSystemCheckDelegateData>() == data);
    CSystemCheckDelegateData other(data);
    other.setCalibrate(std::nan(""));
    QVERIFY(other != data);
    QVERIFY(!(other == other)); // a NaN never compares equal
}

namespace {

// The system check table over the working project's Tovan: channel 1 and 3 on one-way setups
// (ways value 3), channel 2 on a two-way setup (classes 1 and 2, the second way on channel 3).
struct SystemCheckTable
{
    explicit SystemCheckTable(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
        , model(QStringList())
    {
        for (int channel = 1; channel <= 4; ++channel) {
            for (const char *name : { "En_En_CalibrateState", "En_En_LoadCheckState" })
                p.controller().addToMonitoring(key(channel, name, 0), 2);
            for (quint16 record : { 1, 2 }) {
                for (const char *name : { "En_ZCalibrate", "En_ZLoadCheck", "En_PzMin", "En_PzMax" })
                    p.controller().addToMonitoring(key(channel, name, record), 2);
            }
        }
        model.setColumnOrder({ CCOL_Name, CCOL_SystemCheckStatus, CCOL_ZLF, CCOL_ZHF, CCOL_ZMFLFRear });
        model.setIds({ id(2), id(1) }); // rows 1, 2
    }
    CDevicePropertyKey key(int channel, const char *name, quint16 record = 0) const
    {
        return CDevicePropertyKey(p.tovan, channel, QString::fromLatin1(name), record);
    }
    QString id(int channel) const { return CDeviceChannelKey(p.tovan, channel).toString(); }
    void report(int channel, const char *name, const QVariant &value, quint16 record = 0)
    {
        reportProperty(p, key(channel, name, record), value);
    }
    void states(int channel, int calibration, int loadCheck)
    {
        report(channel, "En_En_CalibrateState", calibration);
        report(channel, "En_En_LoadCheckState", loadCheck);
    }
    QModelIndex cell(int channel, int kind) const
    {
        return model.index(model.rowOfUniqueId(id(channel)), model.findColumnByCCOL(ChannelColumn(kind)));
    }
    QString text(int channel, int kind = CCOL_SystemCheckStatus) const { return cell(channel, kind).data().toString(); }
    // The status of the cell's role-256 data; -2 without data.
    int status(int channel, int kind = CCOL_SystemCheckStatus) const
    {
        const QVariant v = cell(channel, kind).data(Qt::UserRole);
        return v.canConvert<P7742::GUI::Views::SystemCheckTable::CSystemCheckDelegateData>() && v.userType() != QMetaType::QString
            ? int(v.value<P7742::GUI::Views::SystemCheckTable::CSystemCheckDelegateData>().status())
            : -2;
    }
    ProjectFixture p;
    P7742::GUI::Views::SystemCheckTable::CSystemCheckTableModel model;
};

} // namespace

void systemCheckCells()
{
    using namespace P7742::GUI::Views::SystemCheckTable;
    QVERIFY(shippingDriver());
    SystemCheckTable t(shippingDriver());
    QCOMPARE(t.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("System check status"));
    QSignalSpy changes(&t.model, &QAbstractItemModel::dataChanged);

    // Unreachable amplifier: empty, no data; unread states: "Reading...".
    QCOMPARE(t.text(1), QString());
    QCOMPARE(t.status(1), -2);
    DeviceRig::setStatus(t.p.gui().base(), t.p.tovan, DeviceStatusFlags(DS_Connected));
    for (int channel = 1; channel <= 3; ++channel)
        t.states(channel, 0, 0);
    QCOMPARE(t.status(1), 0);
    QVERIFY(!t.text(1).isEmpty() && !t.text(1).contains(QLatin1String(" / ")));
    QCOMPARE(t.status(2), 0);
    QCOMPARE(t.text(2), t.text(1) + QStringLiteral(" / ") + t.text(1));
    // Two ways need all four states: one unread state of the second way leaves "Reading...".
    t.p.controller().failReads(ARecord::RT_DeviceProperty, t.key(3, "En_En_LoadCheckState").toString());
    QCOMPARE(t.text(2), QStringLiteral("Reading..."));
    QCOMPARE(t.cell(2, CCOL_SystemCheckStatus).data(Qt::UserRole).toString(), QStringLiteral("Reading..."));
    QCOMPARE(t.status(1), 0);
    t.p.controller().clearFailingReads();

    // A faulting load check wins whatever the action; calibration codes otherwise.
    struct Case
    {
        const char *what;
        int channel;
        int calibration;
        int loadCheck;
        int row;
        int status;
    };
    const bool ownStyle = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()) != nullptr;
    const Case cases[] = {
        { "load check 8, second way", 3, 0, 8, 2, 1 },
        { "load check 8, one way", 1, 0, 8, 1, 1 },
        { "calibration 5, one way", 1, 5, 0, 1, -1 },
        { "calibration 5 on way 0 of two", 2, 5, 0, 2, 0 },
        { "calibration 7", 1, 7, 0, 1, 1 },
    };
    for (const Case &c : cases) {
        t.states(c.channel, c.calibration, c.loadCheck);
        QVERIFY2(t.status(c.row) == c.status, c.what);
        QCOMPARE(t.model.isRowMarked(t.model.rowOfUniqueId(t.id(c.row))), c.status == 1);
        // The failed row's background on every column (with the application's style).
        QCOMPARE(t.cell(c.row, CCOL_Name).data(Qt::BackgroundRole).isValid(), c.status == 1 && ownStyle);
        t.states(c.channel, 0, 0);
    }

    // After a check, a stored way-0 error wins over the device's later code 0.
    t.model.setLastAction({ t.id(1) }, Controller::SCA_SystemCheck);
    QCOMPARE(t.model.lastAction(t.id(1)), Controller::SCA_SystemCheck);
    QCOMPARE(t.model.lastAction(t.id(4)), Controller::SCA_None);
    CSystemCheckDelegateData stored;
    stored.setLastError(0, 9);
    QVERIFY(t.model.setData(t.cell(1, CCOL_SystemCheckStatus), QVariant::fromValue(stored),
                            CSystemCheckTableModel::LastErrorRole));
    QCOMPARE(t.status(1), 1);
    QCOMPARE(t.status(2), 0);
    // Inserted rows and sorting leave each stored error on its channel.
    QVERIFY(t.model.insertRowsEx(0, 1, { t.id(3) }));
    QCOMPARE(t.model.rowOfUniqueId(t.id(1)), 1); // was row 0
    QVERIFY(t.cell(1, CCOL_SystemCheckStatus).data(CSystemCheckTableModel::LastErrorRole).isValid());
    QVERIFY(!t.cell(3, CCOL_SystemCheckStatus).data(CSystemCheckTableModel::LastErrorRole).isValid());
    QCOMPARE(t.status(1), 1);
    QCOMPARE(t.status(3), 0);

    // Impedances: the first way's record 1, the last way's record 2.
    t.report(1, "En_ZCalibrate", 5.9, 1);
    t.report(1, "En_ZLoadCheck", 6.04, 1);
    t.report(1, "En_PzMin", -20, 1);
    t.report(1, "En_PzMax", 25, 1);
    t.report(3, "En_ZCalibrate", 12.0, 1);
    t.report(3, "En_ZLoadCheck", 11.8, 1);
    QCOMPARE(t.text(1, CCOL_ZLF), QStringLiteral("calib: 5.9, check: 6.0"));
    const CSystemCheckDelegateData zlf = t.cell(1, CCOL_ZLF).data(Qt::UserRole).value<CSystemCheckDelegateData>();
    QCOMPARE(zlf.calibrate(), 5.9);
    QCOMPARE(zlf.zMin(), -20);
    QCOMPARE(zlf.zMax(), 25);
    QCOMPARE(int(zlf.status()), 1);
    QCOMPARE(zlf.lastError(0), 9);
    QVERIFY(t.cell(1, CCOL_ZHF).data().isValid());      // ways value 3: record 2 of the same channel
    QVERIFY(!t.cell(1, CCOL_ZMFLFRear).data().isValid()); // one way
    QVERIFY(t.cell(2, CCOL_ZLF).data().isValid());
    QVERIFY(t.cell(2, CCOL_ZHF).data().isValid());        // the second way, channel 3
    QVERIFY(!t.cell(2, CCOL_ZMFLFRear).data().isValid()); // its class has no record-1 way
    const int zlfColumn = t.model.findColumnByCCOL(CCOL_ZLF);
    QCOMPARE(t.model.sortingString(t.model.rowOfUniqueId(t.id(1)), CCOL_ZLF), QStringLiteral("05.9 06.0"));
    QCOMPARE(t.model.sortingString(t.model.rowOfUniqueId(t.id(3)), CCOL_ZLF), QStringLiteral("12.0 11.8"));
    QCOMPARE(t.model.sortingString(t.model.rowOfUniqueId(t.id(1)), CCOL_ZMFLFRear), QStringLiteral("00.0 00.0"));
    t.model.sort(zlfColumn, Qt::AscendingOrder);
    QVERIFY(t.model.rowOfUniqueId(t.id(1)) < t.model.rowOfUniqueId(t.id(3)));
    QCOMPARE(t.status(1), 1);
    QVERIFY(t.cell(1, CCOL_SystemCheckStatus).data(CSystemCheckTableModel::LastErrorRole).isValid());
    QCOMPARE(changes.count(), 0);

    // A channel record that cannot be read: "Reading...", no impedances.
    t.p.controller().failReads(ARecord::RT_DeviceChannel, t.id(1));
    QCOMPARE(t.text(1), QStringLiteral("Reading..."));
    QVERIFY(!t.cell(1, CCOL_ZLF).data().isValid());
    t.p.controller().clearFailingReads();
    t.model.clearLastErrorData();
    QCOMPARE(t.status(1), 0);

    // The default sort: by the name, ascending, whatever is stored.
    CSystemCheckTableView view;
    view.setModel(&t.model);
    view.initSort();
    QVERIFY(view.isSortingEnabled());
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), t.model.findColumnByCCOL(CCOL_Name));
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // Without the status column no row has a status.
    t.model.setColumnOrder({ CCOL_ZLF });
    QCOMPARE(t.status(1, CCOL_ZLF), -1);
    QVERIFY(!t.model.isRowMarked(0));
}

void systemCheckScale()
{
    using P7742::GUI::Views::SystemCheckTable::getPixelPos;
    const double w = 140;
    const double expected[][2] = { { 2, 0 }, { 4, w / 4 }, { 8, w / 2 }, { 16, 3 * w / 4 }, { 32, w } };
    for (const auto &row : expected)
        QVERIFY2(std::abs(getPixelPos(row[0], w) - row[1]) < 1e-9, qPrintable(QString::number(row[0])));
}

void systemCheckPainting()
{
    using namespace P7742::GUI::Views::SystemCheckTable;
    GuiFixture fixture;
    CSystemCheckTableModel model(QStringList{ QStringLiteral("1/1") });
    model.setColumnOrder({ CCOL_ZLF, CCOL_Name });
    CSystemCheckDelegate delegate(true);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 140, 30);
    option.palette.setColor(QPalette::Text, Qt::blue);
    option.palette.setColor(QPalette::Dark, Qt::black);
    const QModelIndex cell = model.index(0, 0);
    const auto pixmap = [&](double calibrate, double loadCheck, int status = 0) {
        CSystemCheckDelegateData d;
        d.setStatus(SystemCheckStatus(status));
        d.setCalibrate(calibrate);
        d.setLoadCheck(loadCheck);
        d.setZMin(-20);
        d.setZMax(25);
        return delegate.createPixmap(QVariant::fromValue(d), option, cell).toImage();
    };
    const auto painted = [](const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)) != 0; };
    const QRgb black = qRgb(0, 0, 0);

    // The allowed band over columns 59 to 81, a 2-pixel marker outside it, 1 pixel inside.
    QImage image = pixmap(8.0, 12.0);
    QCOMPARE(image.size(), QSize(140, 30));
    QVERIFY(!painted(image, 58, 2) && painted(image, 59, 2) && painted(image, 81, 2) && !painted(image, 82, 2));
    QVERIFY(!painted(image, 59, 1) && painted(image, 59, 27) && !painted(image, 59, 28));
    QCOMPARE(image.pixel(89, 4), black);
    QCOMPARE(image.pixel(90, 4), black);
    QVERIFY(image.pixel(91, 4) != black && image.pixel(88, 4) != black);
    image = pixmap(8.0, 9.0);
    QCOMPARE(image.pixel(75, 10), black);
    QVERIFY(image.pixel(76, 10) != black && image.pixel(74, 10) != black);
    // Off scale: no band, the red mark at the right end; nothing below 2 ohm.
    image = pixmap(40.0, 1.5);
    QVERIFY(!painted(image, 59, 2));
    QCOMPARE(QColor(image.pixel(136, 15)).red(), 220);
    // No result: nothing at all.
    QVERIFY(pixmap(8.0, 9.0, -1).isNull());
    // Numbers in place of the graphic.
    model.toggleImpedanceDisplayMode();
    image = pixmap(8.0, 12.0);
    QVERIFY(!image.isNull());
    QVERIFY(!painted(image, 59, 2));
    model.toggleImpedanceDisplayMode();

    // The header: overlays over the impedance sections, shifted by the scroll value; the arrow
    // only in the sorted impedance section.
    CSystemCheckHeader header;
    header.setModel(&model);
    header.resize(400, 40);
    header.resizeSection(0, 140);
    int x = -1;
    QVERIFY(header.createPixmap(CCOL_ZHF, x).isNull()); // not shown
    header.setSortIndicator(1, Qt::AscendingOrder); // by the name
    const QImage unsorted = header.createPixmap(CCOL_ZLF, x).toImage();
    QCOMPARE(x, 0);
    QCOMPARE(unsorted.size(), QSize(139, 39));
    header.setOffset(30);
    header.createPixmap(CCOL_ZLF, x);
    QCOMPARE(x, -30);
    QCOMPARE(header.createPixmap(CCOL_ZLF, x).toImage(), unsorted);
    header.setSortIndicator(0, Qt::AscendingOrder);
    const QImage ascending = header.createPixmap(CCOL_ZLF, x).toImage();
    QVERIFY(ascending != unsorted);
    header.setSortIndicator(0, Qt::DescendingOrder);
    QVERIFY(header.createPixmap(CCOL_ZLF, x).toImage() != ascending);
}

// The header as the screen shows it after it is scrolled across and its impedance sections
// are resized: each impedance section's pixels as a fresh paint of the header gives them, no
// caption or scale label left over from a paint at another place or width.
void systemCheckHeaderRepaints()
{
    using namespace P7742::GUI::Views::SystemCheckTable;
    GuiFixture fixture;
    CSystemCheckTableModel model(QStringList{ QStringLiteral("1/1"), QStringLiteral("1/2") });
    model.setColumnOrder({ CCOL_Name, CCOL_ZLF, CCOL_ZHF, CCOL_ZMFLFRear });
    CSystemCheckTableView view;
    view.setModel(&model);
    auto *header = new CSystemCheckHeader(Qt::Horizontal, &view);
    view.setHorizontalHeader(header);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setFixedHeight(40);
    header->setSortIndicator(1, Qt::AscendingOrder);
    for (int section = 0; section < 4; ++section)
        header->resizeSection(section, 150);
    view.resize(330, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY_WITH_TIMEOUT(view.horizontalScrollBar()->maximum() > 0, 2000);

    // What the window's backing store holds of the header against the header painted afresh.
    const auto shownDiffers = [&](const char *step) -> bool {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QWidget *viewport = header->viewport();
        const QPoint at = viewport->mapTo(view.window(), QPoint());
        QScreen *screen = view.window()->windowHandle()->screen();
        const QImage shown = screen->grabWindow(view.window()->winId(), at.x(), at.y(), viewport->width(),
                                                viewport->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != fresh.size()) {
            qWarning("%s: %dx%d shown, %dx%d painted", step, shown.width(), shown.height(), fresh.width(),
                     fresh.height());
            return true;
        }
        for (ChannelColumn kind : { CCOL_ZLF, CCOL_ZHF, CCOL_ZMFLFRear }) {
            const int section = model.findColumnByCCOL(kind);
            const QRect r = QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                                  viewport->height()) & viewport->rect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                        qWarning("%s: \"%s\" differs from a fresh paint at %d,%d", step,
                                 qPrintable(CSystemCheckHeader::caption(kind)), x, y);
                        return true;
                    }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!shownDiffers("shown"), 2000);
    // The captions are there to compare: ink in each impedance section's upper half.
    {
        const QImage fresh = header->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = header->palette().color(QPalette::Active, QPalette::Mid).rgb();
        for (ChannelColumn kind : { CCOL_ZLF, CCOL_ZHF }) {
            const int section = model.findColumnByCCOL(kind);
            int ink = 0;
            for (int y = 2; y < header->height() / 2 - 2; ++y)
                for (int x = header->sectionViewportPosition(section) + 2;
                     x < header->sectionViewportPosition(section) + header->sectionSize(section) - 2; ++x)
                    ink += x >= 0 && x < fresh.width() && fresh.pixel(x, y) != background;
            QVERIFY2(ink > 20, qPrintable(CSystemCheckHeader::caption(kind)));
        }
    }
    QScrollBar *across = view.horizontalScrollBar();
    for (int value : { 7, 23, 61, across->maximum(), 3, 0 }) {
        across->setValue(value);
        QVERIFY2(!shownDiffers("scrolled"), qPrintable(QString::number(value)));
    }
    across->setValue(40);
    header->resizeSection(model.findColumnByCCOL(CCOL_ZLF), 171);
    QVERIFY(!shownDiffers("widened"));
    header->resizeSection(model.findColumnByCCOL(CCOL_ZHF), 133);
    QVERIFY(!shownDiffers("narrowed"));
    view.resize(290, 160);
    QVERIFY(!shownDiffers("view resized"));
}

void closeShippingDriver()
{
    tableModelsDriver.reset();
}

} // namespace ChannelChecks

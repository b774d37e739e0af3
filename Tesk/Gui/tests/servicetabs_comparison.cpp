// The service view's property comparison tab (commands, filter, monitoring, copy and the
// hardened paste) and the Properties host that chooses between it, the notice and the empty tab.
#include "servicetabs.h"

#include "GuiTestSupport.h"

#include "Controller/CPropertyFilter.h"
#include "Gui/CDeviceClipboardData.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesTab.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using namespace P7742::GUI::Views::Tabs::PropertiesTab;

namespace {

// The global modes for a scope.
struct ModesGuard
{
    ModesGuard() : op(appOpMode), online(appOnlineMode) {}
    ~ModesGuard()
    {
        appOpMode = op;
        appOnlineMode = online;
    }
    ApplicationOperationMode op;
    ApplicationOnlineOperationMode online;
};

const DataModel::DevicePropertyFlags kEditable = DataModel::DPF_Loaded | DataModel::DPF_Writeable | DataModel::DPF_Editable;

// A payload as another program could write it: the source amplifier's model and records
// (channel, name, record number, value).
struct PastedRecord
{
    int channel;
    const char *name;
    int record;
    const char *value;
};

QByteArray payloadXml(const QString &model, const QList<PastedRecord> &records)
{
    QString xml = QStringLiteral("<qvAmpPropertyValues version=\"1\" action=\"0\">\n <CDeviceRecord m_remId=\"1.05\">\n"
                                 "  <m_modelName>%1</m_modelName>\n  <m_name>Source</m_name>\n"
                                 "  <m_firmwareString></m_firmwareString>\n")
                      .arg(model);
    for (const PastedRecord &r : records)
        xml += QStringLiteral("  <CDevicePropertyRecord>\n   <m_propertyName>%1</m_propertyName>\n"
                              "   <m_displayName>%1</m_displayName>\n   <m_deviceChannel>%2</m_deviceChannel>\n"
                              "   <m_recordNumber>%3</m_recordNumber>\n"
                              "   <m_value m_minValue=\"\" m_maxValue=\"\" m_step=\"\">%4</m_value>\n"
                              "   <m_unit></m_unit>\n   <m_controlType>6</m_controlType>\n  </CDevicePropertyRecord>\n")
                   .arg(QLatin1String(r.name))
                   .arg(r.channel)
                   .arg(r.record)
                   .arg(QLatin1String(r.value));
    xml += QStringLiteral(" </CDeviceRecord>\n</qvAmpPropertyValues>\n");
    return xml.toUtf8();
}

void putOnClipboard(const QByteArray &bytes)
{
    auto *mime = new QMimeData;
    mime->setData(mimeFormat(MF_AmpPropertyValues), bytes);
    QApplication::clipboard()->setMimeData(mime); // the clipboard's now
}

// The comparison tab over the working project with two more Tovans, its property records
// answered from a store and announced as the controller would.
struct ComparisonRig
{
    ModesGuard modes;
    ProjectFixture p{ shippingDriver() };
    RecordStore store{ p.controller() };
    quint16 tovan2 = p.addDevice(DeviceRig::kTovan, 1, 9, true);
    quint16 tovan3 = p.addDevice(DeviceRig::kTovan, 1, 10, true);
    bool filtersAdded = p.controller().addAmpPropertyFilter(
                            QStringLiteral("Cmp"), { "Settings_DeviceName", "Settings_Password", "Settings_OutputMode",
                                                     "Settings_DeviceId", "Settings_SubNet", "Settings_RemoteMode",
                                                     "Settings_DataLinkPreset", "Config_SpeakerId" }) &&
                        p.controller().addAmpPropertyFilter(QStringLiteral("Outputs"), { "Settings_OutputMode" });
    CPropertiesAmplifierTab tab;
    TabPump pump{ { &tab } };

    ComparisonRig()
    {
        appOpMode = AOM_Edit;
        appOnlineMode = AOOM_Offline;
        tab.setDevicePropertyFilter(QStringLiteral("Cmp"));
    }
    static QString id(quint16 device) { return QString::number(device); }
    // Stores the property record and announces it as added.
    void put(quint16 device, int channel, const QString &name, const QVariant &value,
             DataModel::DevicePropertyFlags flags = kEditable, int controlType = 6)
    {
        CDevicePropertyRecord r(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags |
                                CDevicePropertyRecord::M_DisplayName | CDevicePropertyRecord::M_ControlType);
        r.setKey(CDevicePropertyKey(device, channel, name, 1));
        r.setValue(value);
        r.setFlags(flags);
        r.setDisplayName(name);
        r.setControlType(DataModel::SimpleControlType(controlType));
        store.put(r);
        pump.added(DT_DeviceProperty, r.uniqueId());
    }
    int row(quint16 device, int channel, const QString &name) const
    {
        return tab.model()->rowOfUniqueId(CDevicePropertyKey(device, channel, name, 1).toChannelPropertyString());
    }
    // Selects whole rows, one after the other, in the given order.
    void select(const QList<int> &rows)
    {
        QItemSelectionModel *selection = tab.view()->selectionModel();
        selection->clear();
        for (const int r : rows)
            selection->select(tab.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // "F", "C" and "P" for an enabled filter combo, Copy and Paste; "-" for a disabled one.
    QString commands() const
    {
        CPropertiesAmplifierTabBar *bar = tab.myTabBar();
        QString text;
        text += bar->filterCombo()->isEnabled() ? 'F' : '-';
        text += bar->copyButton()->isEnabled() && tab.copyAction()->isEnabled() ? 'C' : '-';
        text += bar->pasteButton()->isEnabled() && tab.pasteAction()->isEnabled() ? 'P' : '-';
        return text;
    }
};

QStringList heldDevices(const TestMonitoringLedger &ledger)
{
    QSet<QString> devices;
    for (const QString &key : ledger.held())
        devices.insert(key.section('/', 0, 0));
    QStringList sorted = devices.values();
    sorted.sort();
    return sorted;
}

// The property writes the journal heard, each once (it hears a write from more than one side).
QStringList writes(const TabJournal &journal)
{
    QStringList lines = journal.with(QStringLiteral("setRecord"));
    lines.removeDuplicates();
    return lines;
}

QString writeLine(quint16 device, int channel, const char *name)
{
    return QStringLiteral("setRecord 4 %1 0x100001").arg(CDevicePropertyKey(device, channel, QLatin1String(name), 1).toString());
}

} // namespace

// Copy needs one amplifier and a selected row, Paste a payload whose model every compared
// amplifier has (with a valid remote id); Tuning, Show and Show + locked disable all three,
// and Show clears the selection.
void TestServiceTabs::comparisonTabCommands()
{
    ComparisonRig r;
    QVERIFY(r.filtersAdded && r.tovan2 && r.tovan3);
    QApplication::clipboard()->clear();
    r.tab.setAmplifiers({ r.id(r.p.tovan) });
    r.put(r.p.tovan, 0, QStringLiteral("Settings_DeviceName"), QStringLiteral("Left"));
    QCOMPARE(r.commands(), QStringLiteral("F--"));
    r.select({ 0 });
    QCOMPARE(r.commands(), QStringLiteral("FC-"));

    putOnClipboard(payloadXml(QStringLiteral("Tovan"), { { 0, "Settings_DeviceName", 1, "X" } }));
    QCOMPARE(r.commands(), QStringLiteral("FCP"));
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.tovan2) }); // two: never Copy
    QCOMPARE(r.commands(), QStringLiteral("F-P"));
    r.tab.appendAmplifier(r.id(r.p.pessa)); // another model: no Paste
    QCOMPARE(r.tab.amplifierCount(), 3);
    QCOMPARE(r.commands(), QStringLiteral("F--"));
    r.tab.removeAmplifier(r.id(r.p.pessa));
    putOnClipboard(payloadXml(QStringLiteral("Pessa"), { { 0, "Settings_DeviceName", 1, "X" } }));
    QCOMPARE(r.commands(), QStringLiteral("F--"));
    putOnClipboard("<qvAmpPropertyValues><m_modelName>Tovan</m_modelName><m_modelName>Tovan</m_modelName>"
                   "</qvAmpPropertyValues>"); // two model names: nothing to paste
    QCOMPARE(r.commands(), QStringLiteral("F--"));
    putOnClipboard(payloadXml(QStringLiteral("Tovan"), { { 0, "Settings_DeviceName", 1, "X" } }));
    QCOMPARE(r.commands(), QStringLiteral("F-P"));
    // A remote id outside the subnets disables Paste for the whole comparison.
    DataModel::CDeviceRecord remote(DataModel::CDeviceRecord::M_RemId | DataModel::CDeviceRecord::M_Model);
    remote.setUniqueId(QVariant(r.id(r.tovan2)));
    remote.setRemId(quorvel::CoreLib::DataTypes::CRemId(100, 9));
    remote.setModel(DeviceType::Tovan);
    r.store.put(remote);
    r.tab.updateTabBarState();
    QCOMPARE(r.commands(), QStringLiteral("F--"));
    r.store.remove(DataModel::ARecord::RT_Device, r.id(r.tovan2));
    r.tab.updateTabBarState();
    QCOMPARE(r.commands(), QStringLiteral("F-P"));
    QApplication::clipboard()->clear(); // no data at all: no Paste
    QCOMPARE(r.commands(), QStringLiteral("F--"));

    r.tab.setAmplifiers({ r.id(r.p.tovan) });
    putOnClipboard(payloadXml(QStringLiteral("Tovan"), { { 0, "Settings_DeviceName", 1, "X" } }));
    r.select({ 0 });
    struct ModeCase { ApplicationOperationMode mode; const char *commands; bool selectionKept; };
    for (const ModeCase &c : { ModeCase{ AOM_MonitoringOff, "FCP", true }, ModeCase{ AOM_Rehearse, "---", true },
                               ModeCase{ AOM_Show, "---", false }, ModeCase{ AOM_Edit, "F-P", false } }) {
        r.pump.setOpMode(c.mode);
        r.tab.updateTabBarState();
        QCOMPARE(r.commands(), QLatin1String(c.commands));
        QCOMPARE(r.tab.view()->selectionModel()->hasSelection(), c.selectionKept);
    }
}

// What a comparison shows: each row's id and every cell's text and colours.
QStringList shownCells(const CPropertiesAmplifierTab &tab)
{
    QStringList cells;
    const QAbstractItemModel *model = tab.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            line << cell.data(Qt::DisplayRole).toString() + QLatin1Char('|')
                        + cell.data(Qt::BackgroundRole).value<QBrush>().color().name() + QLatin1Char('|')
                        + cell.data(Qt::ForegroundRole).value<QBrush>().color().name();
        }
        cells << line.join(QLatin1Char(' '));
    }
    return cells;
}

// A batch of new records (a monitoring pass) ends as the same records added one by one: the
// same rows in the same order, cells, differing values and editors; the rows are sorted once for
// the batch, not once per record. A record of an amplifier not compared changes nothing.
void TestServiceTabs::comparisonBatchAddedAsOneByOne()
{
    ComparisonRig r;
    QVERIFY(r.filtersAdded && r.tovan2);
    CPropertiesAmplifierTab batched;
    batched.setDevicePropertyFilter(QStringLiteral("Cmp"));
    const QStringList compared = { r.id(r.p.tovan), r.id(r.tovan2) };
    for (CPropertiesAmplifierTab *tab : { &r.tab, &batched }) {
        tab->setAmplifiers(compared);
        auto *view = qobject_cast<QTableView *>(tab->view());
        QVERIFY(view);
        view->setSortingEnabled(true);
        view->sortByColumn(0, Qt::DescendingOrder);
    }
    QSignalSpy singleSorts(r.tab.model(), &QAbstractItemModel::layoutChanged);
    struct Put { quint16 device; const char *name; const char *value; };
    const Put puts[] = { { r.p.tovan, "Settings_DeviceName", "Left" }, { r.tovan2, "Settings_DeviceName", "Right" },
                         { r.p.tovan, "Settings_DeviceId", "3" },      { r.tovan2, "Settings_DeviceId", "3" },
                         { r.p.tovan, "Settings_Password", "x" },      { r.tovan3, "Settings_SubNet", "2" } };
    QVariantList ids;
    for (const Put &put : puts) {
        r.put(put.device, 0, QString::fromLatin1(put.name), QString::fromLatin1(put.value));
        ids << CDevicePropertyKey(put.device, 0, QString::fromLatin1(put.name), 1).toString();
    }
    QSignalSpy batchSorts(batched.model(), &QAbstractItemModel::layoutChanged);
    batched.onDataAddedList(DT_DeviceProperty, ids);
    // A sort of two rows or more is two layout changes (channel order, then the column): one
    // by one, three of the records came with two rows or more; the batch sorts once.
    QCOMPARE(singleSorts.count(), 6);
    QCOMPARE(batchSorts.count(), 2);
    QCOMPARE(batched.model()->rowCount(), 3);
    QCOMPARE(shownCells(batched), shownCells(r.tab));
    for (int row = 0; row < batched.model()->rowCount(); ++row) {
        for (int column = 0; column < batched.model()->columnCount(); ++column)
            QCOMPARE(batched.view()->indexWidget(batched.model()->index(row, column)) != nullptr,
                     r.tab.view()->indexWidget(r.tab.model()->index(row, column)) != nullptr);
    }
}

// Monitoring follows the compared amplifiers while in use; a filter picked in the bar is
// announced, empties the clipboard, re-monitors with the new names and rebuilds the rows.
void TestServiceTabs::comparisonTabFilterAndMonitoring()
{
    ComparisonRig r;
    TestMonitoringLedger ledger(r.p.gui().base());
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.tovan2) });
    QVERIFY(ledger.held().isEmpty()); // not in use
    r.pump.setInUse(true);
    QStringList both = { r.id(r.p.tovan), r.id(r.tovan2) };
    both.sort();
    QCOMPARE(heldDevices(ledger), both);
    r.tab.setAmplifiers({ r.id(r.tovan2) });
    QCOMPARE(heldDevices(ledger), QStringList({ r.id(r.tovan2) }));
    r.pump.setOpMode(AOM_MonitoringOff);
    QVERIFY(ledger.held().isEmpty());
    r.pump.setOpMode(AOM_Edit);
    QCOMPARE(heldDevices(ledger), QStringList({ r.id(r.tovan2) }));

    QApplication::clipboard()->setText(QStringLiteral("kept?"));
    QSignalSpy picked(&r.tab, &CPropertiesAmplifierTab::filterChanged);
    emit r.tab.myTabBar()->filterCombo()->textActivated(QStringLiteral("Outputs"));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toString(), QStringLiteral("Outputs"));
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    QCOMPARE(r.tab.propertiesForMonitoring(), QStringList({ "Settings_OutputMode" }));
    QVERIFY(!ledger.held().isEmpty());
    for (const QString &key : ledger.held())
        QVERIFY2(key.contains(QLatin1String("/Settings_OutputMode/")), qPrintable(key));
    QVERIFY(r.tab.model()->rowCount() > 0);
    for (int row = 0; row < r.tab.model()->rowCount(); ++row)
        QVERIFY(r.tab.model()->uniqueId(row).contains(QLatin1String("Settings_OutputMode")));

    // An unknown filter monitors nothing and lists no rows.
    r.tab.setDevicePropertyFilter(QStringLiteral("no such filter"));
    QVERIFY(ledger.held().isEmpty());
    QCOMPARE(r.tab.model()->rowCount(), 0);
    r.tab.setDevicePropertyFilter(QStringLiteral("Outputs"));
    r.pump.setInUse(false);
    ledger.verifyBalanced("out of use");
}

// Copy puts the selected rows of the one amplifier on the clipboard in selection order, and
// never a password-type value, in neither form; with two amplifiers or no row it empties it.
void TestServiceTabs::comparisonCopy()
{
    ComparisonRig r;
    r.tab.setAmplifiers({ r.id(r.p.tovan) });
    r.put(r.p.tovan, 1, QStringLiteral("Settings_OutputMode"), 2);
    r.put(r.p.tovan, 0, QStringLiteral("Settings_DeviceName"), QStringLiteral("Left hang"));
    r.put(r.p.tovan, 0, QStringLiteral("Settings_Password"), QStringLiteral("s3cret"), kEditable, 7);
    const int output = r.row(r.p.tovan, 1, QStringLiteral("Settings_OutputMode"));
    const int name = r.row(r.p.tovan, 0, QStringLiteral("Settings_DeviceName"));
    const int password = r.row(r.p.tovan, 0, QStringLiteral("Settings_Password"));
    QVERIFY(output != -1 && name != -1 && password != -1);
    r.select({ name, password, output });
    r.tab.copyAction()->trigger();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasFormat(mimeFormat(MF_AmpPropertyValues)));
    const QString xml = QString::fromUtf8(copied->data(mimeFormat(MF_AmpPropertyValues)));
    QVERIFY(xml.indexOf(QLatin1String("Settings_DeviceName")) != -1);
    QVERIFY(xml.indexOf(QLatin1String("Settings_DeviceName")) < xml.indexOf(QLatin1String("Settings_OutputMode")));
    const QString text = QApplication::clipboard()->text();
    QVERIFY(text.contains(QLatin1String("Left hang")));
    for (const QString &form : { xml, text }) {
        QVERIFY(!form.contains(QLatin1String("Settings_Password")));
        QVERIFY(!form.contains(QLatin1String("s3cret")));
    }
    QCOMPARE(r.commands(), QStringLiteral("FCP")); // the clipboard watch saw our own payload

    r.select({ password }); // nothing copyable: emptied
    r.tab.copy();
    QVERIFY(!QApplication::clipboard()->mimeData() ||
            !QApplication::clipboard()->mimeData()->hasFormat(mimeFormat(MF_AmpPropertyValues)));
    QApplication::clipboard()->setText(QStringLiteral("other"));
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.tovan2) });
    r.select({ name });
    r.tab.copy();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

// Paste writes the groups in order (output mode, then the set-up properties, then the rest),
// each record into every compared amplifier in column order, and never the bus identity.
void TestServiceTabs::comparisonPasteOrder()
{
    ComparisonRig r;
    r.tab.setAmplifiers({ r.id(r.tovan2), r.id(r.tovan3) });
    const QList<PastedRecord> records = { { 0, "Settings_DeviceName", 1, "Hang" },   { 0, "Settings_DeviceId", 1, "3" },
                                          { 1, "Config_SpeakerId", 1, "7" },         { 1, "Settings_OutputMode", 1, "1" },
                                          { 0, "Settings_SubNet", 1, "2" },          { 0, "Settings_RemoteMode", 1, "1" },
                                          { 0, "Settings_DataLinkPreset", 1, "4" } };
    for (const quint16 device : { r.tovan2, r.tovan3 })
        for (const PastedRecord &record : records)
            r.put(device, record.channel, QLatin1String(record.name), QStringLiteral("0"));
    putOnClipboard(payloadXml(QStringLiteral("Tovan"), records));
    QCOMPARE(r.commands(), QStringLiteral("F-P"));
    TabJournal journal(r.p.gui());
    QMetaObject::invokeMethod(r.tab.myTabBar()->pasteButton(), "click");
    QStringList expected;
    for (const PastedRecord *record : { &records[3], &records[2], &records[6], &records[0] })
        for (const quint16 device : { r.tovan2, r.tovan3 })
            expected << writeLine(device, record->channel, record->name);
    // Only the pasted keys: the controller itself writes what an output mode change implies.
    QSet<QString> pasted;
    for (const quint16 device : { r.tovan2, r.tovan3 })
        for (const PastedRecord &record : records)
            pasted.insert(writeLine(device, record.channel, record.name));
    QStringList written = writes(journal);
    written.erase(std::remove_if(written.begin(), written.end(), [&pasted](const QString &line) { return !pasted.contains(line); }),
                  written.end());
    QCOMPARE(written, expected);
}

// A record reaches an amplifier only where the amplifier's own record is writeable and
// editable; the others are logged by name (never value); another model is passed over.
void TestServiceTabs::comparisonPaste_data()
{
    QTest::addColumn<int>("flags"); // of the target's record; -1: it has none
    QTest::addColumn<bool>("otherModel");
    QTest::addColumn<bool>("written");
    const int loaded = int(DataModel::DPF_Loaded);
    QTest::newRow("writeable and editable") << int(kEditable) << false << true;
    QTest::newRow("read-only") << (loaded | int(DataModel::DPF_Editable)) << false << false;
    QTest::newRow("not editable") << (loaded | int(DataModel::DPF_Writeable)) << false << false;
    QTest::newRow("no record") << -1 << false << false;
    QTest::newRow("another model") << int(kEditable) << true << false;
}

void TestServiceTabs::comparisonPaste()
{
    QFETCH(int, flags);
    QFETCH(bool, otherModel);
    QFETCH(bool, written);
    ComparisonRig r;
    const quint16 target = otherModel ? r.p.pessa : r.tovan2;
    r.tab.setAmplifiers({ r.id(target) });
    if (flags != -1)
        r.put(target, 0, QStringLiteral("Settings_DeviceName"), QStringLiteral("Old"),
              DataModel::DevicePropertyFlags(QFlag(flags)));
    putOnClipboard(payloadXml(QStringLiteral("Tovan"), { { 0, "Settings_DeviceName", 1, "Secret name" } }));
    TabJournal journal(r.p.gui());
    if (!written && !otherModel)
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Paste skips Settings_DeviceName on %1: not an "
                                                                  "editable property there")
                                                       .arg(target)));
    r.tab.paste();
    QCOMPARE(writes(journal),
             written ? QStringList({ writeLine(target, 0, "Settings_DeviceName") }) : QStringList());
}

// A payload over 1 MiB is refused whole: Paste stays disabled and paste() writes nothing.
void TestServiceTabs::comparisonPasteRefused()
{
    ComparisonRig r;
    r.tab.setAmplifiers({ r.id(r.tovan2) });
    r.put(r.tovan2, 0, QStringLiteral("Settings_DeviceName"), QStringLiteral("Old"));
    QByteArray big = payloadXml(QStringLiteral("Tovan"), { { 0, "Settings_DeviceName", 1, "New" } });
    big.append(QByteArray(2 * 1024 * 1024, ' '));
    putOnClipboard(big);
    QCOMPARE(r.commands(), QStringLiteral("F--"));
    TabJournal journal(r.p.gui());
    QTest::ignoreMessage(QtWarningMsg, "Paste refused: the clipboard holds more than 1048576 bytes of property values");
    r.tab.paste();
    QVERIFY(journal.with(QStringLiteral("setRecord")).isEmpty());
    putOnClipboard("<qvAmpPropertyValues><CDeviceRecord"); // unreadable: nothing
    QCOMPARE(r.commands(), QStringLiteral("F--"));
    r.tab.paste();
    QVERIFY(journal.with(QStringLiteral("setRecord")).isEmpty());
}

// The host: no amplifier, one to five, six; a found but unconnected amplifier in
// Configuration and Online; the remembered filter; the current table's own child.
void TestServiceTabs::propertiesHostChoice()
{
    ModesGuard modes;
    ProjectFixture p{ shippingDriver() };
    const quint16 tovan2 = p.addDevice(DeviceRig::kTovan, 1, 9, true);
    const quint16 tovan3 = p.addDevice(DeviceRig::kTovan, 1, 10, true);
    QVERIFY(p.controller().addAmpPropertyFilter(QStringLiteral("Outputs"), { "Settings_OutputMode" }));
    QCoreApplication::setApplicationName(QStringLiteral("TeskTest"));
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Offline;
    TestMonitoringLedger ledger(p.gui().base());
    CPropertiesTab host;
    TabPump pump{ { &host } };
    QCOMPARE(host.currentTableId(), TID_None);
    QVERIFY(host.tableIds() == QList<TableId>({ TID_PropertiesNotice, TID_AmplifierPropertiesComparison,
                                                TID_ServiceProperties, TID_InterfaceProperties, TID_OstraProperties }));
    pump.setInUse(true);
    const auto select = [&host](const QList<quint16> &devices) {
        QList<QVariant> ids;
        for (const quint16 device : devices)
            ids << QVariant(QString::number(device));
        host.onExternalSelectionChanged(ids, TID_ConnectedAmplifiers);
    };
    const auto notice = [&host] { return qobject_cast<CPropertiesAmplifierNoticeTab *>(host.tab(TID_PropertiesNotice)); };

    select({});
    QCOMPARE(host.currentTableId(), TID_PropertiesNotice);
    QVERIFY(notice()->text().contains(QLatin1String("when TeskTest is online")));
    select({ p.tovan });
    QCOMPARE(host.currentTableId(), TID_AmplifierPropertiesComparison);
    QVERIFY(!notice());
    QCOMPARE(host.comparison()->amplifierCount(), 1);
    emit host.comparison()->myTabBar()->filterCombo()->textActivated(QStringLiteral("Outputs"));
    QCOMPARE(host.propertyFilter(), QStringLiteral("Outputs"));
    QVERIFY(!ledger.held().isEmpty());
    select({ p.tovan, p.pessa, p.holma, tovan2, tovan3 });
    QCOMPARE(host.comparison()->amplifierCount(), 5);
    // The amplifier table becomes current: the notice over a comparison that stays.
    host.onExternalCurrentTabChanged(TID_ConnectedAmplifiers);
    QCOMPARE(host.currentTableId(), TID_PropertiesNotice);
    QVERIFY(host.comparison());
    host.onExternalCurrentTabChanged(TID_Interfaces); // no interface shown yet
    QCOMPARE(host.currentTableId(), TID_None);
    select({ p.tovan, p.pessa, p.holma, tovan2, tovan3, p.unassigned });
    QCOMPARE(host.currentTableId(), TID_PropertiesNotice);
    QVERIFY(notice()->text().contains(QLatin1String("has been exceeded")));
    QVERIFY(!host.comparison());
    ledger.verifyBalanced("six amplifiers");
    select({ p.tovan }); // made anew with the filter picked before
    QCOMPARE(host.comparison()->myTabBar()->currentFilter(), QStringLiteral("Outputs"));
    QCOMPARE(host.comparison()->propertiesForMonitoring(), QStringList({ "Settings_OutputMode" }));

    // Found but not connected: the notice in Configuration and Online only; a status change
    // decides again.
    ServiceTabsTest::setTovanStatus(p);
    select({ p.tovan, p.pessa });
    QCOMPARE(host.currentTableId(), TID_AmplifierPropertiesComparison); // Offline
    pump.setOnlineMode(AOOM_Online);
    pump.changed(DT_Device, QString::number(p.tovan), DataModel::CDeviceRecord::M_Status);
    QCOMPARE(host.currentTableId(), TID_PropertiesNotice);
    QVERIFY(notice()->text().startsWith(QLatin1String("A connection could not be established")));
    ledger.verifyBalanced("connection problem");
    ServiceTabsTest::setTovanStatus(p, DataModel::DeviceStatusFlags(DataModel::DS_Found | DataModel::DS_Connected));
    pump.changed(DT_Device, QString::number(p.tovan), DataModel::CDeviceRecord::M_Status);
    QCOMPARE(host.currentTableId(), TID_AmplifierPropertiesComparison);
    QCOMPARE(host.comparison()->amplifierCount(), 2);

    // Two interfaces, or an id that is no interface: the empty tab.
    host.onExternalSelectionChanged({ QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")) }, TID_Interfaces);
    QCOMPARE(host.currentTableId(), TID_None);
    host.onExternalSelectionChanged({ QVariant(QStringLiteral("nothing")) }, TID_Interfaces);
    QCOMPARE(host.currentTableId(), TID_None);
    pump.setInUse(false);
    ledger.verifyBalanced("out of use");
}

// The switch and selection properties the driver gives two amplifiers, writeable as
// monitoring leaves them, in a comparison narrower than their texts: every toggle button and
// list as wide as its text needs in this run's fonts and scale (the suite runs this case
// again on a 144 dpi screen, scaled by 1.5), none elided, and no value text painted under a control. A toggle's click and a
// list's pick still write the property.
void TestServiceTabs::comparisonSwitchAndSelectionCells()
{
    using namespace quorvel::RemLib::RemoteDriver;
    ModesGuard modes;
    ProjectFixture p{ shippingDriver() };
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Offline;
    Controller::AController &c = p.controller();
    c.initFilterList();
    const Controller::CPropertyFilter *filter = c.propertiesFilter(QStringLiteral("Default"));
    QVERIFY(filter);
    QStringList cells;
    for (const quint16 device : { p.tovan, p.holma }) {
        c.addToMonitoring(device, filter->properties(), 2);
        QStringList keys;
        c.listPropertyRecordIdentifiers(Controller::DG_AmplifierProperty, device, keys, 1);
        for (const QString &key : qAsConst(keys)) {
            CDevicePropertyRecord record(CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_ControlType);
            record.setUniqueId(key);
            const quint32 type = c.getRecord(&record) ? quint32(record.controlType()) : 0;
            if (type != SimpleControlSwitch && type != SimpleControlSelection)
                continue;
            cells << CDevicePropertyKey(key).propertyName();
            CDevicePropertyRecord flags(CDevicePropertyRecord::M_Flags);
            flags.setUniqueId(key);
            flags.setValidMembers(0);
            flags.setFlags(record.flags() | kEditable);
            c.setRecord(key, &flags);
        }
    }
    cells.removeDuplicates();
    QVERIFY(!cells.isEmpty());
    QVERIFY(c.addAmpPropertyFilter(QStringLiteral("Cells"), cells));
    CPropertiesAmplifierTab tab;
    TabPump pump{ { &tab } };
    tab.setDevicePropertyFilter(QStringLiteral("Cells"));
    tab.setAmplifiers({ QString::number(p.tovan), QString::number(p.holma) });
    tab.resize(560, 2000); // the usual share of two amplifiers is narrower than the longest texts
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QCoreApplication::processEvents();

    QWidget *viewport = tab.view()->viewport();
    QList<QAbstractButton *> toggles;
    QList<QComboBox *> lists;
    QStringList cut;
    for (auto *editor : viewport->findChildren<CAmplifierPropertiesEditor *>(QString(), Qt::FindDirectChildrenOnly)) {
        QWidget *control = editor->control();
        auto *toggle = qobject_cast<QAbstractButton *>(control);
        auto *list = qobject_cast<QComboBox *>(control);
        if (toggle == nullptr && list == nullptr)
            continue;
        if (toggle)
            toggles << toggle;
        else
            lists << list;
        if (control->width() < control->sizeHint().width())
            cut << QStringLiteral("%1 %2 of %3").arg(control->objectName()).arg(control->width()).arg(control->sizeHint().width());
    }
    QVERIFY(!toggles.isEmpty() && !lists.isEmpty());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QStringList faults;
    for (const QString &fault : quorvel::Gui::Test::widgetTextFaults(tab.view()))
        if (fault.startsWith(QLatin1String("elided")) || fault.startsWith(QLatin1String("running into")))
            faults << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    const auto enabled = std::find_if(toggles.cbegin(), toggles.cend(), [](const QAbstractButton *b) { return b->isEnabled(); });
    QVERIFY(enabled != toggles.cend());
    QAbstractButton *toggle = *enabled;
    TabJournal journal(p.gui());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY2(journal.lines.contains(QStringLiteral("setRecord 4 %1 0x100001").arg(toggle->objectName())),
             qPrintable(journal.lines.join(QLatin1Char('\n'))));
    QComboBox *list = lists.first();
    QVERIFY(list->count() > 1);
    list->setCurrentIndex(0);
    QTest::keyClick(list, Qt::Key_Down); // the next item, picked as from its menu
    QVERIFY2(journal.lines.contains(QStringLiteral("setRecord 4 %1 0x100001").arg(list->objectName())),
             qPrintable(journal.lines.join(QLatin1Char('\n'))));
}

void TestServiceTabs::comparisonScreenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "comparison" });
}

// Two amplifiers in Configuration: a writeable name each (their editors) that differ, and a
// read-only output mode they share.
void TestServiceTabs::comparisonScreenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const TabScreenshot screenshot(mode);
    ComparisonRig r;
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.tovan2) });
    r.put(r.p.tovan, 0, QStringLiteral("Settings_DeviceName"), QStringLiteral("Left hang"));
    r.put(r.tovan2, 0, QStringLiteral("Settings_DeviceName"), QStringLiteral("Right hang"));
    for (const quint16 device : { r.p.tovan, r.tovan2 })
        r.put(device, 1, QStringLiteral("Settings_OutputMode"), 1, DataModel::DPF_Loaded);
    r.tab.updateTabBarState();
    r.tab.resize(640, 220);
    const QString fault = screenshot.check(&r.tab, QStringLiteral("servicetabs_") + widget);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

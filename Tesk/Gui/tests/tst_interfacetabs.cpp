// The interface tabs over the real controller and data model: the interfaces table's model,
// status symbols and cell editors, the tab with its lock state and Scan button, and the OCA
// network page.
#include "interfacetabs.h"

void TestInterfaceTabs::modelCells()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString net = rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
    const QString com = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
    const QString raw = rig.add(serial("RAW1", "FILE", "settings.xml"));
    OpenModel model;
    model.setIds({ net, com, raw });
    const auto cell = [&model](const QString &id, int column) {
        return model.data(model.index(model.rowOfUniqueId(id), column));
    };
    struct Row
    {
        QString id;
        QString model;
        QString port;
    };
    for (const Row &row : { Row{ net, "OCA", "192.0.2.9" }, Row{ com, "Nesko", "/dev/ttyUSB3" },
                            Row{ raw, "FILE", "settings.xml" } }) {
        QCOMPARE(cell(row.id, ICOL_Model).toString(), row.model);
        QCOMPARE(cell(row.id, ICOL_Port).toString(), row.port);
        QCOMPARE(cell(row.id, ICOL_Busload).toString(), QStringLiteral("0%"));
        QCOMPARE(cell(row.id, ICOL_Name).toString(), row.id);
    }
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.headerData(ICOL_Busload, Qt::Horizontal).toString(), QStringLiteral("Bus load"));
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    // Column 6 is quietly invalid, any further one is logged.
    MessageCapture capture;
    QVERIFY(!model.data(model.createIndex(0, 6)).isValid());
    QVERIFY(capture.lines().isEmpty());
    QVERIFY(!model.data(model.createIndex(0, 7)).isValid());
    QCOMPARE(capture.lines(), QStringList({ "Invalid column index in CInterfacesTableModel::data(): 7" }));
    // A record that cannot be read shows nothing and stays selectable.
    f.controller().failReads(DataModel::ARecord::RT_Interface, net);
    QVERIFY(!cell(net, ICOL_Model).isValid());
    QCOMPARE(model.flags(model.index(model.rowOfUniqueId(net), ICOL_Active)),
             Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void TestInterfaceTabs::nameFlagsAndEditors()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString single = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
    const QString box = rig.add(socket("box", "box-1", "192.0.2.7"));
    rig.add(socket("box", "box-1-b", "192.0.2.8"));
    CInterfacesTab tab;
    CInterfacesTableView &view = *tab.tableView();
    CInterfacesTableModel &model = *tab.tableModel();
    const auto nameFlags = [&](const QString &id) { return model.flags(model.index(rowOf(tab, id), ICOL_Name)); };
    QVERIFY(!(nameFlags(single) & Qt::ItemIsEditable));
    QVERIFY(nameFlags(box) & Qt::ItemIsEditable);
    QVERIFY(model.flags(model.index(rowOf(tab, single), ICOL_Active)) & Qt::ItemIsEditable);
    // A combo box only for the box with two descriptions, its current item the active name.
    QVERIFY(!view.nameEditor(rowOf(tab, single)));
    CSelectNameEditor *names = view.nameEditor(rowOf(tab, box));
    QVERIFY(names && names->combo());
    QCOMPARE(names->combo()->count(), 2);
    QCOMPARE(names->combo()->currentText(), QStringLiteral("box-1"));
    // Open, the name is not editable.
    tab.onDataChanged(DT_Interface, box, rig.setFlags(box, CInterfaceRecord::IS_Open), {});
    QVERIFY(!(nameFlags(box) & Qt::ItemIsEditable));
    // Refilling with the same names and current name reports no choice.
    QSignalSpy chosen(names, &CSelectNameEditor::currentIndexChanged);
    names->setNames({ "box-1", "box-1-b" }, "box-1");
    names->setNames({ "box-1", "box-1-b" }, "nothing");
    QCOMPARE(names->combo()->currentIndex(), -1);
    QCOMPARE(chosen.count(), 0);
    // One name left: no combo box.
    names->setNames({ "box-1" }, "box-1");
    QVERIFY(!names->combo());
}

void TestInterfaceTabs::statusSymbols_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QVector<int>>("symbols"); // icon keys, the connection's "on" as its negative
    const int open = CInterfaceRecord::IS_Open, timeout = CInterfaceRecord::IS_Timeout;
    const int connected = CInterfaceRecord::IS_Connected, ip = CInterfaceRecord::IS_IpConflict;
    QTest::newRow("idle") << 0 << QVector<int>{ CI_DeviceConnected };
    QTest::newRow("all three") << (connected | ip | open | timeout)
                               << QVector<int>{ -CI_DeviceConnected, CI_ConflictSymbol, CI_TimeoutSymbol };
    QTest::newRow("open, timed out, not connected") << (open | timeout)
                                                    << QVector<int>{ CI_DeviceConnected, CI_TimeoutSymbol };
    QTest::newRow("timed out, closed") << timeout << QVector<int>{ CI_DeviceConnected };
    QTest::newRow("host name conflict") << int(CInterfaceRecord::IS_HostNameConflict)
                                        << QVector<int>{ CI_DeviceConnected, CI_ConflictSymbol };
}

void TestInterfaceTabs::statusSymbols()
{
    QFETCH(int, flags);
    QFETCH(QVector<int>, symbols);
    QVector<int> keys;
    for (const auto &symbol : CInterfacesStatusDelegate::interfaceSymbols(flags))
        keys << (symbol.on ? -symbol.iconKey : symbol.iconKey);
    QCOMPARE(keys, symbols);
    // Side by side, 5 pixels apart.
    GuiFixture f;
    CInterfacesStatusDelegate delegate(true);
    QStyleOptionViewItem option;
    option.decorationSize = QSize(16, 16);
    option.palette = QApplication::palette();
    const QPixmap pixmap = delegate.createPixmap(flags, option, QModelIndex());
    const int count = symbols.size();
    QCOMPARE(pixmap.width(), count * 16 + (count - 1) * 5);
}

void TestInterfaceTabs::connectButtons()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString file = rig.add(serial("FILE1", "FILE", "settings.xml"));
    const QString can = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
    rig.setFlags(can, CInterfaceRecord::IS_MarkedForOpen);
    CInterfacesTab tab;
    CInterfacesTableView &view = *tab.tableView();
    QVERIFY(waitForButtons(view));
    QPushButton *fileButton = view.connectEditor(rowOf(tab, file))->button();
    QPushButton *canButton = view.connectEditor(rowOf(tab, can))->button();
    QCOMPARE(fileButton->toolTip(), QStringLiteral("Close the file."));
    QCOMPARE(canButton->toolTip(), QStringLiteral("Enable communication with the interface."));
    // A new row shows the record's marked-for-open state, with the check icon.
    QVERIFY(!fileButton->isChecked() && fileButton->icon().isNull());
    QVERIFY(canButton->isChecked() && !canButton->icon().isNull());
    // A click asks the controller (through the facade) to change the open state.
    QSignalSpy requests(&f.gui(), &Controller::AGuiInterface::requestInterfaceOpenChange);
    canButton->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0), QVariantList({ can, false }));
    // The controller unmarked it; the notice takes the icon away. The tooltip stays as made.
    QVERIFY(!rig.read(can, DataModel::VM_Status).isMarkedForOpen());
    tab.onDataChanged(DT_Interface, can, DataModel::VM_Status, {});
    QVERIFY(!canButton->isChecked() && canButton->icon().isNull());
    tab.onDataChanged(DT_Interface, file, rig.setFlags(file, CInterfaceRecord::IS_MarkedForOpen), {});
    QVERIFY(fileButton->isChecked() && !fileButton->icon().isNull());
    QCOMPARE(fileButton->toolTip(), QStringLiteral("Close the file."));
}

void TestInterfaceTabs::nameChoice()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString box = rig.add(socket("box", "box-1", "192.0.2.7"));
    CInterfacesTab tab;
    CInterfacesTableView &view = *tab.tableView();
    QVERIFY(!view.nameEditor(0));
    // A second socket brings the combo box; building and filling it writes nothing.
    rig.add(socket("box", "box-1-b", "192.0.2.8"));
    f.controller().writes.clear();
    tab.onDataChanged(DT_Interface, box, DataModel::VM_Data, {});
    CSelectNameEditor *names = view.nameEditor(0);
    QVERIFY(names && names->combo());
    QVERIFY(f.controller().writes.isEmpty());
    // Choosing the other socket makes it the active description.
    names->combo()->setCurrentText(QStringLiteral("box-1-b"));
    QCOMPARE(f.controller().writes.size(), 1);
    QCOMPARE(rig.read(box, CInterfaceRecord::VM_ActiveInfo).port(), QStringLiteral("192.0.2.8"));
    QCOMPARE(tab.tableModel()->data(tab.tableModel()->index(0, ICOL_Port)).toString(), QStringLiteral("192.0.2.8"));
}

void TestInterfaceTabs::lockState_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("connectEnabled");
    QTest::addColumn<bool>("nameEnabled");
    const int marked = CInterfaceRecord::IS_MarkedForOpen, conflict = CInterfaceRecord::IS_IpConflict;
    QTest::newRow("online") << true << 0 << false << false;
    QTest::newRow("online, marked") << true << marked << false << false;
    QTest::newRow("offline") << false << 0 << true << true;
    QTest::newRow("offline, open") << false << int(CInterfaceRecord::IS_Open) << true << false;
    QTest::newRow("offline, conflict") << false << conflict << false << false;
    QTest::newRow("offline, conflict, marked") << false << (conflict | marked) << true << false;
    QTest::newRow("offline, host name conflict")
        << false << int(CInterfaceRecord::IS_HostNameConflict) << false << false;
}

void TestInterfaceTabs::lockState()
{
    QFETCH(bool, online);
    QFETCH(int, flags);
    QFETCH(bool, connectEnabled);
    QFETCH(bool, nameEnabled);
    GuiFixture f;
    InterfaceRig rig(f);
    const QString box = rig.add(socket("box", "box-1", "192.0.2.7"));
    rig.add(socket("box", "box-1-b", "192.0.2.8"));
    CInterfacesTab tab;
    CInterfacesTableView &view = *tab.tableView();
    rig.setFlags(box, flags);
    appOnlineMode = online ? AOOM_Online : AOOM_Offline;
    tab.onAppOnlineModeChanged(online ? AOOM_Offline : AOOM_Online, appOnlineMode);
    QCOMPARE(view.connectEditor(0)->isEnabled(), connectEnabled);
    QCOMPARE(view.nameEditor(0)->isEnabled(), nameEnabled);
}

void TestInterfaceTabs::rowsFollowTheData()
{
    GuiFixture f;
    InterfaceRig rig(f);
    rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
    CInterfacesTab tab;
    CInterfacesTableView &view = *tab.tableView();
    QLabel *count = tab.interfacesTabBar()->countLabel();
    QCOMPARE(count->text(), QStringLiteral("Interfaces detected: 1"));
    QVERIFY(view.isSortingEnabled());
    // Added while sorted by model: placed by the sort ("FILE" before "OCA").
    const QString file = rig.add(serial("FILE1", "FILE", "settings.xml"));
    tab.onDataAdded(DT_Interface, file, {});
    QCOMPARE(rowOf(tab, file), 0);
    QCOMPARE(count->text(), QStringLiteral("Interfaces detected: 2"));
    // Unsorted it goes last.
    view.setSortingEnabled(false);
    const QString can = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
    tab.onDataAdded(DT_Interface, can, {});
    QCOMPARE(rowOf(tab, can), 2);
    // Other data types and unknown ids change nothing.
    tab.onDataAdded(DT_Device, QStringLiteral("5"), {});
    tab.onDataAboutToBeRemoved(DT_Interface, QStringLiteral("nothing"), {});
    QCOMPARE(tab.tableModel()->rowCount(), 3);
    // A removal closes the row's editors.
    const QString box = rig.add(socket("box", "box-1", "192.0.2.7"));
    rig.add(socket("box", "box-1-b", "192.0.2.8"));
    tab.onDataAdded(DT_Interface, box, {});
    QPointer<CSelectNameEditor> names = view.nameEditor(rowOf(tab, box));
    QPointer<CConnectButtonEditor> button = view.connectEditor(rowOf(tab, box));
    QVERIFY(names && button);
    tab.onDataAboutToBeRemoved(DT_Interface, box, {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!names && !button);
    QCOMPARE(count->text(), QStringLiteral("Interfaces detected: 3"));
}

void TestInterfaceTabs::scanButton()
{
    GuiFixture f;
    f.controller().setScanningInterfaces(true);
    CInterfacesTab tab;
    quorvel::Gui::CPushButton *scan = tab.interfacesTabBar()->scanButton();
    QCOMPARE(scan->text(), QStringLiteral("&Scan"));
    // Taken from the controller at construction: scanning, presses swallowed.
    QVERIFY(scan->isChecked() && scan->loadingArrowVisible());
    QSignalSpy scans(&f.gui(), &Controller::AGuiInterface::scanInterfaces);
    QTest::mouseClick(scan, Qt::LeftButton);
    QTest::keyClick(scan, Qt::Key_Space);
    QTest::keyClick(scan, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(scans.count(), 0);
    QVERIFY(scan->isChecked());
    // Finished: a click asks for a scan.
    f.controller().setScanningInterfaces(false);
    QVERIFY(!scan->isChecked() && !scan->isCheckable() && !scan->loadingArrowVisible());
    QTest::mouseClick(scan, Qt::LeftButton);
    QCOMPARE(scans.count(), 1);
}

void TestInterfaceTabs::selectionClears()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString net = rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
    CInterfacesTab tab;
    QSignalSpy selections(&tab, &CInterfacesTab::selectionChanged);
    const auto select = [&tab] { tab.tableView()->selectRow(0); };
    select();
    QCOMPARE(selections.last(), QVariantList({ QVariantList({ net }), int(TID_Interfaces) }));
    const auto clearedBy = [&](const std::function<void()> &step) {
        select();
        selections.clear();
        step();
        return !selections.isEmpty() && selections.last().at(0).toList().isEmpty();
    };
    QVERIFY(clearedBy([&tab] { tab.onAppOpModeChanged(AOM_Edit, AOM_Show); }));
    QVERIFY(clearedBy([&tab] { tab.onAppOpModeChanged(AOM_Edit, AOM_ShowNLock); }));
    QVERIFY(clearedBy([&tab] { tab.onViewInUseChanged(false); }));
    QVERIFY(!clearedBy([&tab] { tab.onAppOpModeChanged(AOM_Show, AOM_Edit); }));
}

// A box's long name in a list as wide as the Service view gives it on a 1024-unit window: the
// other columns narrow to their texts and the name takes what they leave, whole.
void TestInterfaceTabs::namesWhole()
{
    GuiFixture f;
    InterfaceRig rig(f);
    rig.add(socket("can-amp-sim-TCP-SERVER-10001", "can-amp-sim-TCP-SERVER-10001", "127.0.0.1"));
    rig.add(serial("OCA", "OCA", QString()));
    CInterfacesTab tab;
    tab.resize(460, 300);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QCoreApplication::sendPostedEvents(); // layouts and the columns' spread settle
    QCoreApplication::processEvents();
    const QStringList faults = quorvel::Gui::Test::widgetTextFaults(&tab);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestInterfaceTabs::ocaPage()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString net = rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
    const QString can = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
    int daemonError = 0;
    QList<QStringList> rows = { { "Wired b", "eth1", "192.0.2.6", "255.255.255.0", "not shown" },
                                { "Wired a", "eth0", "192.0.2.5", "255.255.255.0" } };
    int reads = 0;
    COcaNetworkSources sources;
    sources.daemonVersion = [&daemonError](int &error, QString &version) {
        error = daemonError;
        if (error == 0)
            version += QStringLiteral("1.2.3");
    };
    sources.adapterRows = [&] {
        ++reads;
        return rows;
    };
    CInterfacesPropertiesOcaTab page;
    page.setSources(sources);
    QVERIFY(page.setInterface(net));
    QCOMPARE(page.currentTableId(), TID_OcaInterfaceProperties);
    QPointer<QWidget> first = page.content();
    QVERIFY(first && page.currentView() == first);
    QCOMPARE(labelTexts(first), QStringList({ "Avahi (DNS-SD) version: 1.2.3", "Note:",
              "The OCA protocol uses the Avahi (DNS-SD) service to detect all amplifiers connected via Ethernet." }));
    auto *table = first->findChild<QTreeView *>();
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->columnCount(), 4);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Wired a"));
    QCOMPARE(table->model()->index(1, 3).data().toString(), QStringLiteral("255.255.255.0"));
    QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("IP address"));
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Every selection rebuilds: a silent daemon shows "-", no adapter the note instead of a table.
    daemonError = -65563;
    rows.clear();
    page.setInterface(net);
    QVERIFY(!first && page.content());
    QCOMPARE(reads, 2);
    QCOMPARE(labelTexts(page.content()).first(), QStringLiteral("Avahi (DNS-SD) version: -"));
    QCOMPARE(labelTexts(page.content()).last(), QStringLiteral("No network interface found which is up."));
    QVERIFY(!page.content()->findChild<QTreeView *>());
    // Another model, an empty or an unknown id: empty.
    for (const QString &id : { can, QString(), QStringLiteral("nothing") }) {
        page.setInterface(net);
        page.setInterface(id);
        QVERIFY(!page.content() && !page.currentView());
        QVERIFY(page.interfaceId().isNull());
    }
}

// The services the daemon dropped while their amplifiers answer: the OCA module's report goes
// through the controller to the interface's record, and the page shows it below its note
// while the number is above 0.
void TestInterfaceTabs::ocaServicesDropped()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString net = rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
    const QString can = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
    COcaNetworkSources sources;
    sources.daemonVersion = [](int &error, QString &version) {
        error = 0;
        version += QStringLiteral("0.8.0");
    };
    sources.adapterRows = [] { return QList<QStringList>({ { "Wired", "eth0", "192.0.2.5", "255.255.255.0" } }); };
    sources.servicesDropped = COcaNetworkSources::system().servicesDropped;
    CInterfacesPropertiesOcaTab page;
    page.setSources(sources);
    // The views hear the facade's notices.
    QObject::connect(&f.gui(), &Controller::AGuiInterface::dataChanged, &page,
                     [&page](DataType type, QVariant id, qulonglong changes, QVariant extra) {
                         page.onDataChanged(type, id, changes, extra);
                     });
    QVERIFY(page.setInterface(net));
    QVERIFY(!page.servicesDroppedNote());
    const QStringList before = labelTexts(page.content());
    const auto note = [](int count) {
        return QStringLiteral("The Avahi (DNS-SD) daemon dropped %1 amplifiers that still answer: its cache is "
                              "probably too small for this network. Raise cache-entries-max in "
                              "/etc/avahi/avahi-daemon.conf (its default of 4096 holds about 1,400 amplifiers) "
                              "and restart the daemon.")
            .arg(count);
    };
    emit f.base().oca->servicesDropped(QStringLiteral("NET1"), 7);
    QTRY_VERIFY(page.servicesDroppedNote());
    QCOMPARE(rig.read(net, CInterfaceRecord::VM_ServicesDropped).servicesDropped(), 7);
    // Right below the note; the rest as it was.
    QStringList expected = before;
    expected.insert(3, note(7));
    QCOMPARE(labelTexts(page.content()), expected);
    emit f.base().oca->servicesDropped(QStringLiteral("NET1"), 9);
    QTRY_COMPARE(page.servicesDroppedNote()->text(), note(9));
    // Another interface's report leaves the page as it is; a rebuild reads the record again.
    emit f.base().oca->servicesDropped(QStringLiteral("CAN1"), 3);
    QCOMPARE(rig.read(can, CInterfaceRecord::VM_ServicesDropped).servicesDropped(), 3);
    QCOMPARE(page.servicesDroppedNote()->text(), note(9));
    QVERIFY(page.setInterface(net));
    QVERIFY(page.servicesDroppedNote());
    QCOMPARE(page.servicesDroppedNote()->text(), note(9));
    // Shown at the page's size, the note is neither clipped nor elided.
    page.resize(620, 420);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    const QStringList faults = quorvel::Gui::Test::widgetTextFaults(&page);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Back to 0 (the daemon holds more again, or the interface closed): the note goes.
    emit f.base().oca->servicesDropped(QStringLiteral("NET1"), 0);
    QTRY_VERIFY(!page.servicesDroppedNote());
    QCOMPARE(labelTexts(page.content()), before);
}

// The system's adapter list in a namespace of the test's own.
void TestInterfaceTabs::ocaAdapters()
{
    QString reason;
    if (!TestNetNamespace::enter(&reason))
        QSKIP(qPrintable(reason));
    const auto adapters = [] { return COcaNetworkSources::system().adapterRows(); };
    QVERIFY(adapters().isEmpty()); // only loopback
    QString error;
    bool dummy = TestNetNamespace::ip({ "link", "add", "d0", "type", "dummy" }, &error);
    if (!dummy) // no dummy module: one end of a veth pair
        QVERIFY2(TestNetNamespace::ip({ "link", "add", "d0", "type", "veth", "peer", "name", "d1" }, &error),
                 qPrintable(error));
    QVERIFY2(TestNetNamespace::ip({ "addr", "add", "192.0.2.5/24", "dev", "d0" }, &error), qPrintable(error));
    QVERIFY2(TestNetNamespace::ip({ "link", "set", "d0", "up" }, &error), qPrintable(error));
    if (!dummy) // a veth end is up with its peer only
        QVERIFY2(TestNetNamespace::ip({ "link", "set", "d1", "up" }, &error), qPrintable(error));
    QVERIFY(TestNetNamespace::ip({ "link", "add", "v6", "type", dummy ? "dummy" : "bridge" }, &error));
    QVERIFY(TestNetNamespace::ip({ "addr", "add", "2001:db8::5/64", "dev", "v6", "nodad" }, &error));
    QVERIFY(TestNetNamespace::ip({ "link", "set", "v6", "up" }, &error));
    const QList<QStringList> rows = adapters();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).mid(1), QStringList({ "d0", "192.0.2.5", "255.255.255.0" }));
}

TESK_GUI_TEST_MAIN_WITH(TestInterfaceTabs, "-NoNagScreens")

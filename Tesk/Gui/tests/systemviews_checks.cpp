// The system views' suite, second source: the Tarvex and snapshot views, the system check view
// with its noise area, the show mode over blocked views and the system check report.

#include "systemviews.h"

void TestSystemViews::tarvexView()
{
    GuiFixture f;
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_TarvexView, 13, nullptr));
    QVERIFY(qobject_cast<TarvexView::CTarvexView *>(made.get()));
    made.reset();
    DataModel::CSourceGroupRecord group;
    group.setUniqueId(QVariant::fromValue<qulonglong>(3));
    group.setName(QStringLiteral("Main"));
    group.setTarvexEnable(true);
    const quint64 groupId = Controller::CSourceManager::getInstance()->addSourceGroup(group);
    TarvexView::CTarvexView view;
    auto &sources = *view.sourceArea()->tab();
    auto &slotTab = *view.slotArea()->tab();
    QCOMPARE(view.sourceArea()->currentTableId(), TID_Sources);
    QCOMPARE(view.slotArea()->currentTableId(), TID_TarvexSlots);
    auto *grid = qobject_cast<QGridLayout *>(view.viewContent()->layout());
    QCOMPARE(QList<int>({ grid->columnStretch(0), grid->columnStretch(1) }), QList<int>({ 1, 2 }));

    // A source selection reaches the slot tab.
    QCOMPARE(sources.table()->model()->rowCount(), 1);
    sources.table()->selectRow(0);
    QCOMPARE(slotTab.shownSourceGroups(), QList<quint64>({ groupId }));
    QVariantList items;
    view.selectedItems(items, TID_TarvexSlots);
    view.selectedItems(items, TID_Sources);
    QCOMPARE(items, QVariantList({ QString::number(groupId) }));

    notifyAll(view);
    view.onViewActiveChanged(true);
    QMetaObject::invokeMethod(&view, "onActionHelp");
    QCOMPARE(f.help, QStringList({ "/P7742_TarvexView.htm" }));
}

void TestSystemViews::snapshotView()
{
    GuiFixture f;
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_SnapshotView, 12, nullptr));
    QVERIFY(qobject_cast<SnapshotView::CSnapshotView *>(made.get()));
    made.reset();
    auto *snapshots = Controller::CSnapshotManager::getInstance();
    QVERIFY(snapshots);
    DataModel::CSnapshotRecord record;
    record.setName(QStringLiteral("Stage"));
    record.setSnapshotType(DataModel::CSnapshotRecord::ST_ControlSettings);
    const quint64 id = snapshots->addSnapshot(record);
    SnapshotView::CSnapshotView view;
    auto &selection = *view.selectionArea();
    auto &properties = *view.detailsArea()->tab();
    QCOMPARE(tabSet(selection), QStringList({ "38 Snapshot", "39 System settings" }));
    QCOMPARE(tabSet(*view.detailsArea()), QStringList({ "0 Properties" }));
    QVERIFY(properties.myContent() && properties.myTabBar());

    // A selection of the control settings reaches the properties; switching lists empties it.
    selection.controlSettingsTab()->table()->selectRow(0);
    QCOMPARE(properties.selectedSnapshots().keys(), QList<quint64>({ id }));
    QVariantList items;
    view.selectedItems(items, TID_ControlSnapshots);
    QCOMPARE(items, QVariantList({ QString::number(id) }));
    selection.setCurrentTableId(TID_SystemSettingsSnapshots);
    QVERIFY(properties.selectedSnapshots().isEmpty());

    notifyAll(view);
    QMetaObject::invokeMethod(&view, "onActionHelp");
    QCOMPARE(f.help, QStringList({ "/P7742_SystemViews_SnapshotsSystemSettingsView.htm" }));
}

namespace {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

// Three connected two-channel amplifiers and source groups over their channels:
// 1 = {d0/1, d1/1}, 2 = {d1/1, d1/2}, 3 = {d2/1}.
struct NoiseRig
{
    explicit NoiseRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : remote(driver)
    {
        const QList<QList<CDeviceChannelKey>> groups{ { channel(0, 1), channel(1, 1) },
                                                      { channel(1, 1), channel(1, 2) },
                                                      { channel(2, 1) } };
        for (const QList<CDeviceChannelKey> &group : groups)
            addGroup(group);
    }
    // A further source group over the channels, numbered after the last.
    void addGroup(const QList<CDeviceChannelKey> &channels)
    {
        auto *sources = P7742::Controller::CSourceManager::getInstance();
        const quint64 g = ++lastGroup;
        DataModel::CSourceGroupRecord group;
        group.setUniqueId(QVariant::fromValue(g));
        group.setName(QStringLiteral("G%1").arg(g));
        sources->addSourceGroup(group);
        for (const CDeviceChannelKey &key : channels) {
            DataModel::CLoudspeakerRecord r;
            r.setUniqueId(QVariant::fromValue(speaker++));
            r.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(g));
            r.setDeviceChannelKey(key);
            r.setPositionIndex(int(speaker));
            sources->addLoudspeaker(r);
        }
    }
    CDeviceChannelKey channel(int device, int number) const { return CDeviceChannelKey(remote.ids.at(device), number); }
    CDevicePropertyKey property(int device, int number, const char *name) const
    {
        return CDevicePropertyKey(remote.ids.at(device), number, QString::fromLatin1(name));
    }
    // The monitor counts of every watched property of the rig, in one text.
    QString allCounts() const
    {
        QStringList counts;
        for (int d = 0; d < 3; ++d) {
            counts << remote.counts(remote.power(d));
            for (int c = 1; c <= 2; ++c) {
                counts << remote.counts(property(d, c, "Config_Mute"))
                       << remote.counts(property(d, c, "Config_FreqGenLevel"));
            }
        }
        return counts.join(' ');
    }
    RemoteRig remote;
    quint64 lastGroup = 0;
    quint64 speaker = 10;
};

} // namespace

void TestSystemViews::systemCheckView()
{
    NoiseRig n(m_driver.get());
    setModes(2, 1);
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_SystemCheckView, 14, nullptr));
    QVERIFY(qobject_cast<CSystemCheckView *>(made.get()));
    made.reset();
    CStandInTab::log().clear();
    CSystemCheckView view;
    auto *grid = qobject_cast<QGridLayout *>(view.viewContent()->layout());
    QCOMPARE(QList<int>({ grid->rowStretch(0), grid->rowStretch(1), grid->columnStretch(0), grid->columnStretch(1) }),
             QList<int>({ 1, 8, 1, 2 }));
    QCOMPARE(tabSet(*view.sourceArea()), QStringList({ "40 Sources" }));
    QCOMPARE(tabSet(*view.speakerArea()), QStringList({ "42 System check", "43 Array verification" }));
    QCOMPARE(view.speakerArea()->currentTableId(), TID_SystemCheckLoudspeakers);
    QCOMPARE(view.noiseArea()->parentWidget(), view.viewContent());

    // A source selection reaches the System check tab, the Array verification tab, then the
    // noise area, with 40; the active flag does not reach the noise area, in use all three.
    view.onViewInUseChanged(true);
    const QString before = n.remote.counts(n.remote.power(2));
    CStandInTab::log().clear();
    selectSource(*view.sourceArea()->tab(), 3);
    QCOMPARE(view.speakerArea()->systemCheckTab()->selectedSourceGroups(), QList<quint64>({ 3 }));
    QCOMPARE(view.speakerArea()->arrayVerificationTab()->selectedSourceGroups(), QList<quint64>({ 3 }));
    QCOMPARE(view.noiseArea()->channels(), QList<CDeviceChannelKey>({ n.channel(2, 1) }));
    QVERIFY(n.remote.counts(n.remote.power(2)) != before); // the noise area is in use: it monitors
    view.onViewActiveChanged(true);
    // Both loudspeaker tabs fill from the selected source; the selection reads through the view.
    const QString row = n.channel(2, 1).toString();
    for (auto *tab : { static_cast<Views::Tabs::SystemCheckTabs::ASystemCheckSpeakerSelectionTab *>(
                           view.speakerArea()->systemCheckTab()),
                       static_cast<Views::Tabs::SystemCheckTabs::ASystemCheckSpeakerSelectionTab *>(
                           view.speakerArea()->arrayVerificationTab()) })
        QCOMPARE(qobject_cast<ARecordModel *>(tab->table()->model())->ids(), QStringList({ row }));
    QVariantList items;
    view.speakerArea()->systemCheckTab()->table()->selectAll();
    view.selectedItems(items, TID_SystemCheckLoudspeakers);
    view.selectedItems(items, TID_Sources);
    QCOMPARE(items, QVariantList({ row, "3" }));

    // Help: the array verification page over the right area while it is current.
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.speakerArea()->setCurrentTableId(TID_ArrayVerificationLoudspeakers);
    helpOver(view, view.speakerArea());
    helpOver(view, view.sourceArea());
    helpOver(view, view.noiseArea());
    QCOMPARE(n.remote.f.help, QStringList({ "/P7742_ArrayVerification.htm", "/P7742_SystemCheckView.htm",
                                            "/P7742_SystemCheckView.htm" }));
}

void TestSystemViews::noiseAreaDisplay()
{
    NoiseRig n(m_driver.get());
    CNoiseArea area;
    QDoubleSpinBox *box = area.levelControl()->spinBox();
    QVERIFY(box);
    QCOMPARE(QList<double>({ box->minimum(), box->maximum(), box->singleStep() }), QList<double>({ -999.0, 999.0, 0.5 }));
    QCOMPARE(box->decimals(), 1);
    QCOMPARE(box->suffix(), QStringLiteral("dBu"));
    area.onExternalCurrentTabChanged(TID_Sources);
    area.onViewInUseChanged(true);
    // Offline or nothing selected: mute and level off, the level empty.
    setModes(2, 0);
    area.onExternalSelectionChanged({ "2" }, TID_Sources);
    QVERIFY(!area.muteButton()->flags().testFlag(quorvel::Gui::CF_Enabled));
    QCOMPARE(area.levelControl()->value(), QVariant(QString()));
    setModes(2, 1);
    area.onExternalSelectionChanged({}, TID_Sources);
    QVERIFY(!area.levelControl()->flags().testFlag(quorvel::Gui::CF_Enabled));

    // Group 2: d1/1 muted, d1/2 not; levels -10 and -10, then -10 and -6.
    P7742::Controller::AController &c = n.remote.f.controller();
    area.onExternalSelectionChanged({ "2" }, TID_Sources);
    writeValue(c, n.property(1, 1, "Config_Mute"), 1, true);
    writeValue(c, n.property(1, 2, "Config_Mute"), 0, true);
    writeValue(c, n.property(1, 1, "Config_FreqGenLevel"), -10.0, true);
    writeValue(c, n.property(1, 2, "Config_FreqGenLevel"), -10.0, true);
    area.onAppOnlineModeChanged(AOOM_Online, AOOM_Online);
    QCOMPARE(RemoteRig::state(area.muteButton()).mid(4), QStringLiteral("1 0 0"));
    QVERIFY(area.muteButton()->flags().testFlag(quorvel::Gui::CF_Enabled));
    QCOMPARE(area.levelControl()->value().toDouble(), -10.0);
    QVERIFY(!area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_DifferentValues));
    writeValue(c, n.property(1, 2, "Config_FreqGenLevel"), -6.0, true);
    area.onDataChanged(DT_DeviceProperty, n.property(1, 2, "Config_FreqGenLevel").toString(),
                       DataModel::CDevicePropertyRecord::M_Value, {});
    QVERIFY(refreshed(area));
    QCOMPARE(area.levelControl()->value().toDouble(), -6.0);
    QVERIFY(area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_DifferentValues));
    // A value not loaded shows waiting; an amplifier in time-out the time-out mark.
    writeValue(c, n.property(1, 2, "Config_Mute"), 0, false);
    area.onDataChanged(DT_DeviceProperty, n.property(1, 2, "Config_Mute").toString(),
                       DataModel::CDevicePropertyRecord::M_Flags, {});
    QVERIFY(refreshed(area));
    QCOMPARE(RemoteRig::state(area.muteButton()).mid(6), QStringLiteral("0 1"));
    DeviceRig::setStatus(n.remote.f.base(), n.remote.ids.at(1),
                         DataModel::DeviceStatusFlags(DataModel::DS_Connected | DataModel::DS_Timeout));
    area.onDataChanged(DT_Device, CDeviceKey(n.remote.ids.at(1)).toString(), DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(refreshed(area));
    QVERIFY(area.muteButton()->stateFlags().testFlag(quorvel::Gui::SF_TimeOut));
    QVERIFY(area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_TimeOut));

    // 3.5 goes to the level of every selected channel (d1/1 listed once per group it is in).
    DeviceRig::clearCalls(n.remote.f.base());
    quorvel::Gui::CRemoteActionData level;
    level.value = 3.5;
    level.result = 6;
    emit area.levelControl()->tryAction(level);
    QCOMPARE(level.result, 0);
    QCOMPARE(DeviceRig::written(n.remote.f.base()).filter("Config_FreqGenLevel"),
             QStringList({ "Config_FreqGenLevel@1/0=3.5", "Config_FreqGenLevel@2/0=3.5" }));

    // Mute goes the same road; a channel without the property (d2/9) is skipped, not written.
    n.addGroup({ n.channel(0, 2), n.channel(2, 9) });
    for (const auto &[group, writes] : { std::make_pair("2", QStringList({ "Config_Mute@1/0=1", "Config_Mute@2/0=1" })),
                                         std::make_pair("4", QStringList({ "Config_Mute@2/0=1" })) }) {
        area.onExternalSelectionChanged({ QString::fromLatin1(group) }, TID_Sources);
        DeviceRig::clearCalls(n.remote.f.base());
        quorvel::Gui::CRemoteActionData mute;
        mute.value = 1;
        mute.result = 6;
        emit area.muteButton()->tryAction(mute);
        QCOMPARE(mute.result, 0);
        QCOMPARE(DeviceRig::written(n.remote.f.base()).filter("Config_Mute"), writes);
    }

    // A selection over a file device leaves Mute off.
    DeviceRig::markFileDevice(n.remote.f.base(), n.remote.ids.at(0));
    area.onExternalSelectionChanged({ "1" }, TID_Sources);
    QVERIFY(refreshed(area));
    QVERIFY(!area.muteButton()->flags().testFlag(quorvel::Gui::CF_Enabled));
}

void TestSystemViews::noiseAreaMonitoringBalances()
{
    NoiseRig n(m_driver.get());
    setModes(2, 1);
    const QString start = n.allCounts();
    auto area = std::make_unique<CNoiseArea>();
    area->onExternalCurrentTabChanged(TID_Sources);
    area->onViewInUseChanged(true);
    const QString idle = n.remote.counts(n.property(2, 1, "Config_Mute"));
    const QString powerIdle = n.remote.counts(n.remote.power(0));
    // Groups 1 and 2 (d1/1 in both), then 2 and 3: only 3's channel and amplifier start, only
    // 1's own stop, d1/1 is left alone.
    area->onExternalSelectionChanged({ "1", "2" }, TID_Sources);
    const QString shared = n.remote.counts(n.property(1, 1, "Config_Mute"));
    QVERIFY2(shared != idle, qPrintable(shared));
    QCOMPARE(n.remote.counts(n.property(0, 1, "Config_Mute")), shared); // one reference each, the shared one too
    area->onExternalSelectionChanged({ "2", "3" }, TID_Sources);
    QCOMPARE(n.remote.counts(n.property(1, 1, "Config_Mute")), shared);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), shared);
    QCOMPARE(n.remote.counts(n.property(0, 1, "Config_Mute")), idle);
    QCOMPARE(n.remote.counts(n.remote.power(0)), powerIdle);
    QVERIFY(n.remote.counts(n.remote.power(2)) != powerIdle);
    // Leaving use and mode 0 give everything back; coming back takes it again.
    area->onViewInUseChanged(false);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), idle);
    area->onViewInUseChanged(true);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), shared);
    area->onAppOpModeChanged(AOM_Rehearse, AOM_MonitoringOff);
    QCOMPARE(n.remote.counts(n.property(1, 1, "Config_Mute")), idle);
    area->onExternalSelectionChanged({ "1" }, TID_Sources); // meanwhile: touches nothing
    area->onAppOpModeChanged(AOM_MonitoringOff, AOM_Rehearse);
    QCOMPARE(n.remote.counts(n.property(0, 1, "Config_Mute")), shared);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), idle);
    area->onExternalSelectionChanged({ "1", "2", "3" }, TID_Sources);
    // Destruction gives back what is left: every count ends as it started.
    area.reset();
    QCOMPARE(n.allCounts(), start);
}

// A noise area counting its Mute refreshes.
class CountingNoiseArea : public CNoiseArea
{
public:
    int muteRefreshes = 0;

protected:
    void updateMute() override
    {
        ++muteRefreshes;
        CNoiseArea::updateMute();
    }
};

void TestSystemViews::noiseAreaRefreshesOncePerTurn()
{
    NoiseRig n(m_driver.get());
    setModes(2, 1);
    P7742::Controller::AController &c = n.remote.f.controller();
    const CDevicePropertyKey mute1 = n.property(1, 1, "Config_Mute");
    const CDevicePropertyKey mute2 = n.property(1, 2, "Config_Mute");
    const CDevicePropertyKey level2 = n.property(1, 2, "Config_FreqGenLevel");
    CountingNoiseArea area;
    area.onExternalCurrentTabChanged(TID_Sources);
    area.onViewInUseChanged(true);
    area.onExternalSelectionChanged({ "2" }, TID_Sources);
    writeValue(c, mute1, 1, true);
    writeValue(c, mute2, 0, true);
    writeValue(c, n.property(1, 1, "Config_FreqGenLevel"), -10.0, true);
    writeValue(c, level2, -10.0, true);
    area.onAppOnlineModeChanged(AOOM_Online, AOOM_Online); // refreshes at once: mixed
    QCOMPARE(RemoteRig::state(area.muteButton()).mid(4), QStringLiteral("1 0 0"));
    const auto notice = [&area](const CDevicePropertyKey &key) {
        area.onDataChanged(DT_DeviceProperty, key.toString(), DataModel::CDevicePropertyRecord::M_Value, {});
    };

    // A burst of mute, level and status notices: one refresh at the next turn, showing the
    // last values.
    const int before = area.muteRefreshes;
    for (int i = 0; i < 50; ++i) {
        writeValue(c, mute2, i % 2, true);
        notice(i % 2 ? mute2 : mute1);
        writeValue(c, level2, -6.0 - i % 2, true);
        notice(level2);
    }
    area.onDataChanged(DT_Device, CDeviceKey(n.remote.ids.at(1)).toString(), DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(area.refreshPending());
    QCOMPARE(area.muteRefreshes, before);
    QVERIFY(refreshed(area));
    QCOMPARE(area.muteRefreshes, before + 1);
    QCOMPARE(RemoteRig::state(area.muteButton()), QStringLiteral("1 1 0 0 0")); // both muted
    QCOMPARE(area.levelControl()->value().toDouble(), -7.0);
    QVERIFY(area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_DifferentValues));

    // A single notice still shows at the next turn; one the box does not watch arms nothing.
    writeValue(c, mute1, 0, true);
    writeValue(c, mute2, 0, true);
    notice(mute1);
    QVERIFY(refreshed(area));
    QCOMPARE(area.muteRefreshes, before + 2);
    QCOMPARE(RemoteRig::state(area.muteButton()), QStringLiteral("1 0 0 0 0"));
    notice(n.property(1, 1, "Config_PotiLevel"));
    QVERIFY(!area.refreshPending());
}

void TestSystemViews::showModeLeavesBlockedSystemView_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode"); // the mode the view may be active in
    QTest::newRow("service") << int(DataModel::VT_ServiceView) << int(AOM_Edit);
    QTest::newRow("system check") << int(DataModel::VT_SystemCheckView) << int(AOM_Rehearse);
}

void TestSystemViews::showModeLeavesBlockedSystemView()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    GuiFixture f;
    QMainWindow window;
    auto *central = new CCentralWidget(&f.gui(), &window);
    window.setCentralWidget(central);
    CApplication::instance()->setMainWindow(&window);
    const auto restoreWindow = qScopeGuard([] { CApplication::instance()->setMainWindow(nullptr); });
    QObject::connect(&f.gui(), &Controller::AGuiInterface::dataAdded, central, &CCentralWidget::onDataAdded);
    QObject::connect(&f.gui(), &Controller::AGuiInterface::dataChanged, central, &CCentralWidget::onDataChanged);
    QObject::connect(&f.gui(), &Controller::AGuiInterface::appOpModeChanged, central,
                     &CCentralWidget::onAppOpModeChanged);
    f.setOpMode(ApplicationOperationMode(mode));
    const quint64 home = f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), CViewStates::VS_InUse);
    const quint64 view = f.addView(DataModel::ViewType(type), QStringLiteral("V"),
                                   CViewStates::VS_Active | CViewStates::VS_InUse);
    QCOMPARE(central->activeViewId(), view);
    // Its Power, Mute and level writes do not ask the mode: the view must not stay active.
    f.setOpMode(AOM_Show);
    QCOMPARE(central->activeViewId(), home);
}

// The main window's central widget goes while the system check view's noise area still
// monitors channels: the references it gives back remove property records, and those notices
// must not reach the central widget's views while they are being destroyed.
void TestSystemViews::centralWidgetGoesWhileMonitoring()
{
    NoiseRig n(m_driver.get());
    GuiFixture &f = n.remote.f;
    f.setOpMode(AOM_Rehearse);
    const QString start = n.allCounts();
    {
        QMainWindow window;
        auto *central = new CCentralWidget(&f.gui(), &window);
        window.setCentralWidget(central);
        using A = Controller::AGuiInterface;
        QObject::connect(&f.gui(), &A::dataAdded, central, &CCentralWidget::onDataAdded);
        QObject::connect(&f.gui(), &A::dataChanged, central, &CCentralWidget::onDataChanged);
        QObject::connect(&f.gui(), &A::dataAboutToBeRemoved, central, &CCentralWidget::onDataAboutToBeRemoved);
        QObject::connect(&f.gui(), &A::dataRemoved, central, &CCentralWidget::onDataRemoved);
        const quint64 id = f.addView(DataModel::VT_SystemCheckView, QStringLiteral("Check"),
                                     CViewStates::VS_InUse | CViewStates::VS_Active);
        auto *view = qobject_cast<CSystemCheckView *>(central->view(id));
        QVERIFY(view);
        selectSource(*view->sourceArea()->tab(), 1);
        QVERIFY(n.allCounts() != start);
    }
    QCOMPARE(n.allCounts(), start);
}

using Print::CSystemCheckPrint;
using quorvel::Gui::Test::RecordingPaintDevice;

void TestSystemViews::reportGeometry_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<qreal>("pen");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QLine>>("rules"); // the heading row's, in order
    QTest::addColumn<QRect>("logo");
    QTest::newRow("A4 portrait") << QSize(4960, 7016) << false << 3.0 << QRect(49, 280, 4860, 6685)
                                 << QList<QLine>({ QLine(1686, 561, 1686, 6910), QLine(1934, 561, 1934, 6910),
                                                   QLine(2926, 561, 2926, 6910), QLine(3918, 561, 3918, 6609),
                                                   QLine(49, 806, 4908, 806) })
                                 << QRect(3868, 6665, 992, 280);
    QTest::newRow("A4 landscape") << QSize(7016, 4960) << true << 4.0 << QRect(70, 198, 6875, 4691)
                                  << QList<QLine>({ QLine(2385, 396, 2385, 4885), QLine(2736, 396, 2736, 4885),
                                                    QLine(4139, 396, 4139, 4885), QLine(5542, 396, 5542, 4885),
                                                    QLine(70, 570, 6943, 570) })
                                  << QRect(5893, 4612, 982, 248);
    // A portrait page on a window wider than high takes half the width.
    QTest::newRow("portrait on a wide window") << QSize(7016, 4960) << false << 4.0 << QRect(35, 198, 3437, 4726)
                                               << QList<QLine>({ QLine(1192, 396, 1192, 4885), QLine(1368, 396, 1368, 4885),
                                                                 QLine(2069, 396, 2069, 4885), QLine(2771, 396, 2771, 4672),
                                                                 QLine(35, 570, 3471, 570) })
                                               << QRect(2736, 4712, 701, 198);
}

void TestSystemViews::reportGeometry()
{
    QFETCH(QSize, window);
    QFETCH(bool, landscape);
    QFETCH(qreal, pen);
    QFETCH(QRect, frame);
    QFETCH(QList<QLine>, rules);
    QFETCH(QRect, logo);
    GuiFixture f;
    RecordingPaintDevice device(window, 600);
    CSystemCheckPrint report;
    QPainter painter(&device);
    const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    report.printPage(&painter, orientation, 1, 3);
    // Frame without brush, then the black title bar across it, 3 % of the height.
    QCOMPARE(device.fills.size(), 2);
    QCOMPARE(device.fills.at(0).rect, QRectF(frame));
    QVERIFY(!device.fills.at(0).brush.isValid());
    QCOMPARE(device.fills.at(1).rect, QRectF(frame.x(), frame.y(), frame.width(), int(0.03 * window.height())));
    QCOMPARE(device.fills.at(1).brush, QColor(Qt::black));
    QList<QLine> drawn;
    for (const QLineF &line : device.lines)
        drawn << line.toLine();
    QCOMPARE(drawn, rules);
    QCOMPARE(QVector<qreal>::fromList(device.lineWidths), QVector<qreal>(rules.size(), pen));
    QCOMPARE(device.pixmapTargets, QList<QRectF>({ QRectF(logo) }));
    // The painter is left with Arial 8 bold, the black pen and no brush.
    QCOMPARE(painter.font().family(), QStringLiteral("Arial"));
    QCOMPARE(painter.font().pointSize(), 8);
    QCOMPARE(painter.font().weight(), 75);
    QCOMPARE(painter.pen().color(), QColor(Qt::black));
    QCOMPARE(painter.brush().style(), Qt::NoBrush);
}

void TestSystemViews::reportTexts()
{
    GuiFixture f;
    DataModel::CProjectInfoRecord info;
    info.setProjectName(QStringLiteral("A project name long enough to be cut well before the date column begins"));
    info.setAuthorName(QStringLiteral("An author with a name long enough to run off the page"));
    f.controller().setRecord(1, &info);
    RecordingPaintDevice device(QSize(4960, 7016), 600);
    CSystemCheckPrint report;
    report.setTimeSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
    QPainter painter(&device);
    report.printPage(&painter, QPageLayout::Portrait, 1, 3);
    const QStringList texts = device.textList();
    QCOMPARE(texts.mid(0, 2), QStringList({ "Tesk V2 2.20.2", "Project: " }));
    QCOMPARE(texts.mid(3, 3), QStringList({ "Date: ", "Tue, 05.03.2024, 14:07", "Author: " }));
    QCOMPARE(texts.mid(7, 2), QStringList({ "Calibration report", "Page 1/3" }));
    QCOMPARE(texts.mid(9, 5), QStringList({ "Speaker", "Ch. name", "Ch.", "Model", "ID" }));
    QCOMPARE(texts.last(), QStringLiteral("Status"));
    QVERIFY(texts.contains("ZMF/ZLF rear Ohm"));
    // The names are cut within 0.2 w and 0.18 w, in the normal font.
    const struct
    {
        int index;
        double share;
    } names[] = { { 2, 0.2 }, { 6, 0.18 } };
    for (const auto &name : names) {
        const RecordingPaintDevice::Text &text = device.texts.at(name.index);
        QVERIFY2(text.text.endsWith(QChar(0x2026)), qPrintable(text.text));
        QVERIFY(text.font.weight() != 75);
        QVERIFY(QFontMetrics(text.font, &device).horizontalAdvance(text.text) <= int(name.share * 4960));
    }
    QCOMPARE(device.texts.at(1).font.weight(), 75);
}

// The heading row's texts, as drawn, stand a space apart (their glyphs' bounds), in either orientation.
void TestSystemViews::reportHeadingsApart()
{
    GuiFixture f;
    for (const auto orientation : { QPageLayout::Portrait, QPageLayout::Landscape }) {
        const QSize window = orientation == QPageLayout::Portrait ? QSize(4960, 7016) : QSize(7016, 4960);
        RecordingPaintDevice device(window, 600);
        CSystemCheckPrint report;
        QPainter painter(&device);
        report.printPageFirstRow(&painter, orientation);
        QCOMPARE(device.texts.size(), 5 + 3 * 6 + 1);
        for (int i = 0; i < device.texts.size(); ++i) {
            for (int j = i + 1; j < device.texts.size(); ++j) {
                const RecordingPaintDevice::Text &a = device.texts.at(i);
                const RecordingPaintDevice::Text &b = device.texts.at(j);
                // Apart by at least a space of the heading font, so that no two read as one word.
                const qreal space = QFontMetricsF(a.font, &device).horizontalAdvance(QLatin1Char(' '));
                QVERIFY2(!a.ink.adjusted(-space, 0, space, 0).intersects(b.ink),
                         qPrintable(QStringLiteral("\"%1\" runs into \"%2\"").arg(a.text, b.text)));
            }
        }
        // The painter's font is still the row font afterwards.
        QCOMPARE(painter.font().pointSize(), 8);
    }
}

void TestSystemViews::reportCells_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("calibrated");
    QTest::addColumn<double>("measured");
    QTest::addColumn<QStringList>("cells"); // status, then calibrated, measured, deviation, min, max
    QTest::newRow("no status") << -1 << 8.0 << 8.4 << QStringList({ "--", "8", "8.4", "+5", "2", "20" });
    QTest::newRow("OK, below") << 0 << 8.0 << 7.6 << QStringList({ "OK", "8", "7.6", "-5", "2", "20" });
    QTest::newRow("failed, barely above") << 1 << 8.0 << 8.02 << QStringList({ "Failed", "8", "8.02", "+0", "2", "20" });
    QTest::newRow("other status, not measured") << 7 << 8.0 << 0.0 << QStringList({ "8", "--", "--", "2", "20" });
    // An idle channel reports no fault, but a channel never measured is not "OK".
    QTest::newRow("no fault, never measured") << 0 << 0.0 << 0.0 << QStringList({ "--", "--", "--", "--", "2", "20" });
    QTest::newRow("no fault, calibrated only") << 0 << 8.0 << 0.0 << QStringList({ "OK", "8", "--", "--", "2", "20" });
}

void TestSystemViews::reportCells()
{
    QFETCH(int, status);
    QFETCH(double, calibrated);
    QFETCH(double, measured);
    QFETCH(QStringList, cells);
    GuiFixture f;
    RecordingPaintDevice device(QSize(4960, 7016), 600);
    CSystemCheckPrint report;
    QPainter painter(&device);
    SystemCheckTable::CSystemCheckDelegateData data;
    data.setStatus(SystemCheckTable::SystemCheckStatus(status));
    data.setCalibrate(calibrated);
    data.setLoadCheck(measured);
    data.setZMin(2);
    data.setZMax(20);
    report.printChannelStatus(&painter, QPageLayout::Portrait, 40, data);
    report.printChannelSystemCheckData(&painter, QPageLayout::Portrait, 40, 1, data);
    QCOMPARE(device.textList(), cells);
    // Row 40 ends at 94 % of the page; group 1 starts at 0.6 w.
    for (const RecordingPaintDevice::Text &text : device.texts)
        QVERIFY(text.baseline.y() > 0.92 * 7016 && text.baseline.y() < 0.94 * 7016);
    QVERIFY(device.texts.last().baseline.x() > 0.75 * 4960);
}

void TestSystemViews::reportPdf()
{
    GuiFixture f;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(600);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true); // the painter's window is the whole sheet
    CSystemCheckPrint report;
    report.setTimeSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
    // The report button's loop: 41 rows a page in portrait, a new page after each full one.
    const int rows = 3;
    const int perPage = 41;
    const int pages = (rows + perPage - 1) / perPage;
    QPainter painter(&printer);
    // A4 in PDF points at 600 dpi: 4958 x 7017.
    QVERIFY(qAbs(painter.window().width() - 4960) <= 2 && qAbs(painter.window().height() - 7016) <= 2);
    report.printPage(&painter, QPageLayout::Portrait, 1, pages);
    SystemCheckTable::CSystemCheckDelegateData data;
    data.setCalibrate(8.0);
    data.setLoadCheck(8.4);
    for (int row = 0; row < rows; ++row) {
        if (row > 0 && row % perPage == 0) {
            printer.newPage();
            report.printPage(&painter, QPageLayout::Portrait, row / perPage + 1, pages);
        }
        report.printChannelInfo(&painter, QPageLayout::Portrait, row % perPage, CDeviceChannelKey(1, row + 1));
        report.printChannelStatus(&painter, QPageLayout::Portrait, row % perPage, data);
        for (int group = 0; group < 3; ++group)
            report.printChannelSystemCheckData(&painter, QPageLayout::Portrait, row % perPage, group, data);
    }
    QVERIFY(painter.end());

    QProcess render;
    render.start(QStringLiteral("pdftoppm"), { "-r", "75", "-png", pdf, dir.filePath(QStringLiteral("page")) });
    QVERIFY2(render.waitForFinished(30000), "pdftoppm did not finish within 30 s");
    QCOMPARE(render.exitCode(), 0);
    QCOMPARE(QDir(dir.path()).entryList({ "page*.png" }), QStringList({ "page-1.png" })); // one page
    const QImage page(dir.filePath(QStringLiteral("page-1.png")));
    QCOMPARE(page.size(), QSize(620, 878)); // A4 at 75 dpi, rounded up
    // The title bar is black across the frame (between its title and page number), the margin
    // outside the frame white.
    for (double x : { 0.3, 0.5, 0.7 }) {
        for (double y : { 0.045, 0.065 })
            QVERIFY2(qGray(page.pixel(int(x * 620), int(y * 878))) < 64, qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
    }
    QCOMPARE(qGray(page.pixel(2, 438)), 255);
    PENVIK_COMPARE_GOLDEN(page.convertToFormat(QImage::Format_ARGB32), QStringLiteral("report_pdf_page1"));
}

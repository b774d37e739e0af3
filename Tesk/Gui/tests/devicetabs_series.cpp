// The device tab suite's cases of a rig's listing: the rows held back while device reports come
// in slices or one by one and sorted once for the series, the count meanwhile, and the burst
// tasks that run them (one a turn, after the window's paint, costly ones less often).
#include "devicetabs.h"

void TestDeviceTabs::sortWaitsForTheSliceSeries_data()
{
    QTest::addColumn<bool>("oneByOne");
    QTest::newRow("slices") << false;
    QTest::newRow("reports one by one") << true;
}

// The reports of a rig's listing wait together for their slices, or come one by one through the
// controller with the loop asleep between them, a few at a time: either way the rows join
// the table and it sorts once for the series (or once a burst's wait in a long one), not once a
// report.
void TestDeviceTabs::sortWaitsForTheSliceSeries()
{
    QFETCH(bool, oneByOne);
    NameSortedTab rig;
    int sorts = 0;
    connect(rig.tab.tableModel(), &QAbstractItemModel::layoutChanged, this, [&] { ++sorts; });
    QStringList inserted;
    connect(rig.tab.tableModel(), &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });

    // One report a slice, each slice ending its turn of the loop.
    Controller::CSlicedWorkQueue &work = rig.f.controller().deviceWork();
    work.setBudgetMs(0);
    const QList<quint16> ids { 905, 902, 907, 901, 906, 903 };
    QStringList counts;
    QElapsedTimer series;
    qint64 seriesMs = 0;
    // The longest pause between two reports: a loaded machine may end a series early.
    qint64 longestPauseMs = 0;
    const auto report = [&](quint16 id) {
        rig.store.put(deviceRecord(id, {}, DataModel::DS_Found));
        rig.pump.added(DT_Device, idText(id));
        counts << QString::number(rig.tab.deviceCount());
        longestPauseMs = qMax(longestPauseMs, series.elapsed() - seriesMs);
        seriesMs = series.elapsed();
    };
    QTimer apart;
    apart.setInterval(20);
    int next = 0;
    // Three at a time: the first joins at once, the others wait while the next report does.
    connect(&apart, &QTimer::timeout, &apart, [&] {
        for (int i = 0; i < 3; ++i) {
            const quint16 id = ids.at(next++);
            rig.f.controller().runDeviceWork([&, id] { report(id); });
        }
        if (next == ids.size())
            apart.stop();
    });
    const auto queueReports = [&] {
        series.start();
        if (oneByOne) {
            apart.start();
            return;
        }
        for (const quint16 id : ids)
            work.queue([&, id] { report(id); });
    };
    runLoopUntil(queueReports, [&] { return counts.size() == 6 && work.isEmpty() && sorts > 0; });
    QCOMPARE(counts, QStringList({ "1", "2", "3", "4", "5", "6" }));
    QTRY_COMPARE_WITH_TIMEOUT(rig.tab.tableModel()->rowCount(), 6, 2000);
    QCoreApplication::processEvents();
    // A loaded machine may stretch the series past a burst's wait, or pause it for longer than
    // a stream lasts: a run more for each.
    const int runs = 1 + int(seriesMs / Views::CBurstTask::kSeriesWaitMs) +
        (longestPauseMs >= Views::CBurstTask::kStreamMs ? int(ids.size()) : 0);
    if (runs == 1 && !oneByOne)
        QCOMPARE(inserted, QStringList({ "0-5" }));
    // One by one, the series' first row joins at once, by itself.
    QVERIFY2(inserted.size() <= runs + (oneByOne ? 1 : 0), qPrintable(inserted.join(QLatin1Char(' '))));
    QVERIFY2(sorts >= 1 && sorts <= runs, qPrintable(QString::number(sorts)));
    QCOMPARE(rows(rig.tab), QStringList({ idText(907), idText(906), idText(905), idText(903), idText(902), idText(901) }));
    QCOMPARE(rig.tab.bar()->countLabel()->text(), QStringLiteral("Additional amplifiers detected: 6"));
}

// A rig's listing: while the device reports wait for their slices, or come one by one through
// the controller every few milliseconds, the count (the bar's text, its layout and paint)
// follows at most every kCountWaitMs, not once a slice or a report, and shows the last count
// soon after the series.
void TestDeviceTabs::countDuringASliceSeriesAtMostEveryWait_data()
{
    QTest::addColumn<bool>("oneByOne");
    QTest::newRow("slices") << false;
    QTest::newRow("reports one by one") << true;
}

void TestDeviceTabs::countDuringASliceSeriesAtMostEveryWait()
{
    QFETCH(bool, oneByOne);
    GuiFixture f;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    TabPump pump({ &tab });
    QSignalSpy counts(&tab, &CDevicesTabBase::detectedDevicesCountChanged);
    Controller::CSlicedWorkQueue &work = f.controller().deviceWork();
    work.setBudgetMs(0);
    constexpr int kAmplifiers = 20;
    QElapsedTimer series;
    qint64 seriesMs = 0;
    int added = 0;
    const auto report = [&](quint16 id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        pump.added(DT_Device, idText(id));
        ++added;
        seriesMs = series.elapsed();
    };
    QTimer apart;
    apart.setInterval(5);
    quint16 next = 900;
    connect(&apart, &QTimer::timeout, &apart, [&] {
        const quint16 id = next++;
        f.controller().runDeviceWork([&, id] { report(id); });
        if (next == 900 + kAmplifiers)
            apart.stop();
    });
    const auto queueReports = [&] {
        series.start();
        if (oneByOne) {
            apart.start();
            return;
        }
        for (quint16 id = 900; id < 900 + kAmplifiers; ++id)
            work.queue([&, id] { report(id); });
    };
    runLoopUntil(queueReports, [&] { return added == kAmplifiers && work.isEmpty(); });
    QCOMPARE(added, kAmplifiers);
    QTRY_COMPARE_WITH_TIMEOUT(tab.bar()->countLabel()->text(),
                              QStringLiteral("Additional amplifiers detected: %1").arg(kAmplifiers), 2000);
    // One a wait while the series ran, and the last one after it.
    const int most = 2 + int(seriesMs / CDevicesTabBase::kCountWaitMs);
    QVERIFY2(counts.size() <= most, qPrintable(QStringLiteral("%1 counts in a series of %2 ms").arg(counts.size()).arg(seriesMs)));
    QCOMPARE(counts.last().first().toInt(), kAmplifiers);
}

// Two lists' burst tasks due in one turn (a project's channel lists after an open): a timer of
// the loop that came due while the first ran (a window's own beat) has its turn before the
// second begins, so that the two are not one long turn.
void TestDeviceTabs::burstTasksDueTogetherLetTimersIn()
{
    GuiFixture f;
    QObject firstOwner;
    QObject secondOwner;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    int beats = 0;
    connect(&beat, &QTimer::timeout, &beat, [&] { ++beats; });
    QList<int> beatsAtRun;
    Views::CBurstTask first(&firstOwner, [&] {
        beatsAtRun << beats;
        // As long as the beat's interval: it is due once the task is done.
        while (beat.remainingTime() > 0) {
        }
    });
    Views::CBurstTask second(&secondOwner, [&] { beatsAtRun << beats; });
    beat.start();
    first.request();
    second.request();
    QTRY_COMPARE_WITH_TIMEOUT(beatsAtRun.size(), 2, 5000);
    QVERIFY2(beatsAtRun.at(1) > beatsAtRun.at(0),
             qPrintable(QStringLiteral("beats at the runs: %1, %2").arg(beatsAtRun.at(0)).arg(beatsAtRun.at(1))));
}

// The main window's paint and a burst task due in the same pass of the event loop (the pass's
// posted events come before its timers, with no input taken between them): the task runs in a
// later pass, for a task run at once and for one due after another.
void TestDeviceTabs::burstTaskWaitsForAPassWithoutAPaint()
{
    GuiFixture f;
    QObject owner;
    quint64 pass = 1;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &owner, [&] { ++pass; });
    quint64 firstPaintPass = 0;
    quint64 secondPaintPass = 0;
    QList<quint64> runPasses;
    const auto paintNext = [&](quint64 &paintPass) {
        QMetaObject::invokeMethod(
            &owner,
            [&] {
                paintPass = pass;
                Views::CBurstTask::notePaint();
            },
            Qt::QueuedConnection);
    };
    Views::CBurstTask first(&owner, [&] {
        runPasses << pass;
        // The second task is due at the next pass, and so is this paint.
        paintNext(secondPaintPass);
    });
    // The loop runs as the application's does (a pass is counted where it is about to wait).
    QEventLoop loop;
    Views::CBurstTask second(&owner, [&] {
        runPasses << pass;
        loop.quit();
    });
    QTimer::singleShot(0, &owner, [&] {
        paintNext(firstPaintPass);
        first.request();
        second.request();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(runPasses.size(), 2);
    QVERIFY(firstPaintPass != 0 && secondPaintPass != 0);
    const QString passes = QStringLiteral("paints in passes %1 and %2, runs in %3 and %4")
                               .arg(firstPaintPass).arg(secondPaintPass).arg(runPasses.at(0)).arg(runPasses.at(1));
    QVERIFY2(runPasses.at(0) > firstPaintPass, qPrintable(passes));
    QVERIFY2(runPasses.at(1) > secondPaintPass, qPrintable(passes));
}

// Within a long series of slices a costly task (a table sorting all its rows) waits
// kCostFactor times its last run between two runs, a cheap one kSeriesWaitMs; both run at once
// at the series' end.
void TestDeviceTabs::costlyBurstTaskWaitsLongerInASeries()
{
    GuiFixture f;
    Controller::CSlicedWorkQueue &work = f.controller().deviceWork();
    work.setBudgetMs(0);
    QElapsedTimer series;
    struct Run
    {
        qint64 startNs;
        qint64 endNs;
        bool inSeries;
    };
    QObject owner;
    QList<Run> costlyRuns;
    QList<Run> cheapRuns;
    Views::CBurstTask costly(&owner, [&] {
        const qint64 start = series.nsecsElapsed();
        while (series.nsecsElapsed() < start + 20000000) {
        }
        costlyRuns << Run { start, series.nsecsElapsed(), !work.isEmpty() };
    });
    Views::CBurstTask cheap(&owner, [&] {
        const qint64 at = series.nsecsElapsed();
        cheapRuns << Run { at, at, !work.isEmpty() };
    });
    constexpr qint64 kSeriesMs = 3200;
    qint64 seriesEndNs = -1;
    std::function<void()> slice = [&] {
        if (series.elapsed() < kSeriesMs)
            work.queue(slice);
        else
            seriesEndNs = series.nsecsElapsed();
        costly.request();
        cheap.request();
    };
    runLoopUntil(
        [&] {
            series.start();
            work.queue(slice);
        },
        [&] { return seriesEndNs >= 0 && work.isEmpty(); });
    QTRY_VERIFY_WITH_TIMEOUT(!costly.requested() && !cheap.requested(), 5000);

    constexpr qint64 kNsPerMs = 1000000;
    const auto check = [&](const QList<Run> &runs, const char *name, bool byCost) {
        QVERIFY2(runs.size() >= 2, name);
        for (int i = 0; i + 1 < runs.size(); ++i) {
            if (!runs.at(i + 1).inSeries)
                continue;
            const qint64 gapMs = (runs.at(i + 1).startNs - runs.at(i).endNs) / kNsPerMs;
            const qint64 leastMs = byCost ? Views::CBurstTask::kCostFactor * (runs.at(i).endNs - runs.at(i).startNs) / kNsPerMs
                                          : qint64(Views::CBurstTask::kSeriesWaitMs);
            QVERIFY2(gapMs >= leastMs - 2, qPrintable(QStringLiteral("%1: run %2 came %3 ms after the one before, less than %4")
                                                          .arg(QLatin1String(name)).arg(i + 1).arg(gapMs).arg(leastMs)));
        }
        const qint64 lastAfterMs = (runs.last().startNs - seriesEndNs) / kNsPerMs;
        QVERIFY2(!runs.last().inSeries && lastAfterMs >= 0, name);
        QVERIFY2(lastAfterMs < Views::CBurstTask::kSeriesWaitMs,
                 qPrintable(QStringLiteral("%1: the last run came %2 ms after the series").arg(QLatin1String(name)).arg(lastAfterMs)));
    };
    check(costlyRuns, "costly", true);
    check(cheapRuns, "cheap", false);
    QVERIFY2(costlyRuns.size() < cheapRuns.size(), qPrintable(QStringLiteral("%1 costly runs, %2 cheap").arg(costlyRuns.size()).arg(cheapRuns.size())));
}

// A series of slices longer than a burst waits shows its rows as it goes, sorted, without
// waiting for its end.
void TestDeviceTabs::longSliceSeriesShowsRowsAsItGoes()
{
    NameSortedTab rig;

    Controller::CSlicedWorkQueue &work = rig.f.controller().deviceWork();
    work.setBudgetMs(0);
    QElapsedTimer series;
    int added = 0;
    int shownDuringSeries = 0;
    // Two amplifiers at the start, then slices of other work for three times a burst's wait;
    // each slice queues the next first, so that something always waits.
    std::function<void()> slice = [&] {
        if (series.elapsed() < 3 * Views::CBurstTask::kSeriesWaitMs)
            work.queue(slice);
        if (added < 2) {
            const quint16 id = quint16(901 + added++);
            rig.store.put(deviceRecord(id, {}, DataModel::DS_Found));
            rig.pump.added(DT_Device, idText(id));
        }
        if (!work.isEmpty())
            shownDuringSeries = qMax(shownDuringSeries, rig.tab.tableModel()->rowCount());
    };
    runLoopUntil(
        [&] {
            series.start();
            work.queue(slice);
        },
        [&] { return series.isValid() && work.isEmpty(); });
    QCOMPARE(shownDuringSeries, 2);
    QCOMPARE(rows(rig.tab), QStringList({ idText(902), idText(901) }));
}

// A rig's listing appends its rows burst after burst: the sorts within a while of one that read
// every row read only the appended rows and merge them in, and the next one that reads every row
// comes after that while, placing a row whose text changed meanwhile.
void TestDeviceTabs::seriesSortsReadOnlyTheAppendedRows()
{
    NameSortedTab rig;
    const auto add = [&rig](quint16 id) { rig.add(id); };
    for (const quint16 id : { 910, 930, 950, 970 })
        add(id);
    QTRY_COMPARE_WITH_TIMEOUT(rows(rig.tab), QStringList({ idText(970), idText(950), idText(930), idText(910) }), 2000);

    // Slices of other work for three times a burst's wait, each queuing the next first; two
    // amplifiers at the start and two after a burst's wait, and meanwhile a listed one's name
    // changes so that it would sort first.
    Controller::CSlicedWorkQueue &work = rig.f.controller().deviceWork();
    work.setBudgetMs(0);
    QElapsedTimer series;
    int step = 0;
    QList<int> readInSeries;
    connect(rig.tab.tableModel(), &QAbstractItemModel::layoutChanged, this, [&] {
        if (!work.isEmpty())
            readInSeries << rig.tab.tableModel()->rowsReadBySort();
    });
    std::function<void()> slice = [&] {
        if (series.elapsed() < 3 * Views::CBurstTask::kSeriesWaitMs)
            work.queue(slice);
        if (step == 0) {
            add(940);
            add(920);
            CDeviceRecord renamed = deviceRecord(910, {}, DataModel::DS_Found);
            renamed.setName(QStringLiteral("Amp 999"));
            rig.store.put(renamed);
            ++step;
        } else if (step == 1 && !readInSeries.isEmpty() && series.elapsed() < 2 * Views::CBurstTask::kSeriesWaitMs) {
            add(960);
            add(980);
            ++step;
        }
    };
    runLoopUntil(
        [&] {
            series.start();
            work.queue(slice);
        },
        [&] { return series.isValid() && work.isEmpty(); });
    QVERIFY2(step == 2, qPrintable(QString::number(step)));
    // Each sort in the series read its two appended rows alone; the renamed row kept its place.
    QStringList read;
    for (const int rowsRead : qAsConst(readInSeries))
        read << QString::number(rowsRead);
    QVERIFY2(!read.isEmpty() && read.count(QStringLiteral("2")) == read.size(), qPrintable(read.join(QLatin1Char(' '))));
    QTRY_COMPARE_WITH_TIMEOUT(rig.tab.tableModel()->rowCount(), 8, 2000);
    QCOMPARE(rows(rig.tab), QStringList({ idText(980), idText(970), idText(960), idText(950), idText(940), idText(930), idText(920), idText(910) }));

    // The sort that reads every row comes by itself: the renamed one goes first.
    QTRY_COMPARE_WITH_TIMEOUT(rows(rig.tab).first(), idText(910), 2 * CDevicesTabBase::kFullSortWaitMs);
    QCOMPARE(rig.tab.tableModel()->rowsReadBySort(), 8);
    QCOMPARE(rows(rig.tab).mid(1), QStringList({ idText(980), idText(970), idText(960), idText(950), idText(940), idText(930), idText(920) }));
}

// The channel pages' suite: the Levels, frequency generator, Stavik, EQ, load monitoring and
// Diagnostics pages, and the check of every name a page binds.

#include "channelpages.h"

void TestChannelPages::levelsPlaces_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<int>("font");
    QTest::addColumn<QStringList>("places");
    // headings; meters; power caption y, line, display; load caption y, line, display
    QTest::newRow("600x433, 15 px") << 600.0 << 433.0 << 15
                                    << QStringList{ "12,9 312,9", "60,80 165,80", "93", "312,124-588,124",
                                                    "384,140 132x20", "220", "312,251-588,251", "384,267 132x20" };
    // A font taller than the band puts the headings above the body's top edge.
    QTest::newRow("36 px font") << 600.0 << 433.0 << 36
                                << QStringList{ "12,-1 312,-1", "60,80 165,80", "93", "312,145-588,145",
                                                "384,161 132x20", "241", "312,293-588,293", "384,309 132x20" };
    QTest::newRow("zero width") << 0.0 << 433.0 << 15 << QStringList();
    QTest::newRow("negative height") << 600.0 << -5.0 << 15 << QStringList();
}

void TestChannelPages::levelsPlaces()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLevels;
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(int, font);
    QFETCH(QStringList, places);
    Page::Metrics metrics;
    metrics.width = w;
    metrics.height = h;
    metrics.fontHeight = font;
    metrics.powerTextWidth = 60;
    metrics.loadTextWidth = 80;
    metrics.powerDisplayHeight = 20;
    Page::Places p;
    QCOMPARE(Page::places(metrics, p), !places.isEmpty());
    if (places.isEmpty())
        return;
    auto pt = [](const QPointF &q) { return QStringLiteral("%1,%2").arg(q.x()).arg(q.y()); };
    auto line = [&pt](const QLineF &l) { return pt(l.p1()) + '-' + pt(l.p2()); };
    auto rect = [&pt](const QRectF &r) { return pt(r.topLeft()) + QStringLiteral(" %1x%2").arg(r.width()).arg(r.height()); };
    const QStringList got{ pt(p.inputHeading) + ' ' + pt(p.outputHeading), pt(p.inputMeter) + ' ' + pt(p.grMeter),
                           QString::number(p.powerCaption.y()), line(p.powerLine), rect(p.powerDisplay),
                           QString::number(p.loadCaption.y()), line(p.loadLine), rect(p.loadDisplay) };
    QCOMPARE(got, places);
    // The captions are centred in the right half.
    QCOMPARE(p.powerCaption.x(), (300 - 60) * 0.5 + 300);
    QCOMPARE(p.loadCaption.x(), (300 - 80) * 0.5 + 300);
    // The background follows the painted rectangle: bands one pixel apart, the divider below.
    const Page::Background b = Page::background(w, h);
    QCOMPARE(b.inputBand, QRectF(0, 0, 300, 33));
    QCOMPARE(b.outputBand, QRectF(301, 0, 300, 33));
    QCOMPARE(b.divider, QLineF(300, 33, 300, int(h - 33)));
}

void TestChannelPages::levelsPage()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLevels;
    KeloPage<Page> rig(m_driver.get(), 10);
    Exposed<Page> &page = *rig.page;
    const QFont font = fontOfHeight(page.font(), 15);
    QCOMPARE(QFontMetrics(font).height(), 15);
    page.setFont(font);
    page.ensurePolished();
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputVoltagePeak)->label(), QStringLiteral("Signal (dBu)"));
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputVoltagePeak)->limitMinimum(QString()).toDouble(), -80.0);
    QCOMPARE(page.item(AChannelDetailsPage::FI_GrHead)->limitMaximum(QString()).toDouble(), 10.0);
    QCOMPARE(page.item(AChannelDetailsPage::FI_OutputPowerPeak)->label(), QString());
    QVERIFY(page.item(AChannelDetailsPage::FI_SpeakerImpedance));
    QCOMPARE(page.inputHeading()->text(), QStringLiteral("Input"));
    page.pageBody()->setGeometry(QRectF(0, 0, 600, 433));
    page.layoutContent();
    QCOMPARE(page.inputHeading()->pos(), QPointF(12, 9));
    QCOMPARE(page.outputHeading()->pos(), QPointF(312, 9));
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputVoltagePeak)->position(), QPointF(60, 80));
    QCOMPARE(page.item(AChannelDetailsPage::FI_GrHead)->position(), QPointF(165, 80));
    QCOMPARE(page.powerCaption()->pos().y(), 93.0);
    QCOMPARE(page.powerLine()->line(), QLineF(312, 124, 588, 124));
    const QRectF power = page.item(AChannelDetailsPage::FI_OutputPowerPeak)->rectangle();
    QCOMPARE(power.topLeft(), QPointF(384, 140));
    QCOMPARE(power.width(), 132.0);
    QCOMPARE(page.loadCaption()->pos().y(), 220.0);
    QCOMPARE(page.loadLine()->line(), QLineF(312, 251, 588, 251));
    QCOMPARE(page.item(AChannelDetailsPage::FI_SpeakerImpedance)->rectangle(), QRectF(384, 267, 132, power.height()));
    // Built once; a body without size moves nothing.
    const int items = page.itemCount();
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(&page, &polish);
    QCOMPARE(page.itemCount(), items);
    page.pageBody()->setGeometry(QRectF(0, 0, 600, 0));
    page.layoutContent();
    QCOMPARE(page.powerLine()->line(), QLineF(312, 124, 588, 124));
}

void TestChannelPages::frequencyGeneratorPlaces_data()
{
    QTest::addColumn<QRectF>("body");
    QTest::addColumn<bool>("modeList");
    QTest::addColumn<QStringList>("places"); // mode, frequency, level
    // T = 400; S = 199.
    QTest::newRow("600x400") << QRectF(0, 0, 600, 400) << true
                             << QStringList{ "80,190 92x20", "176,185 144x30", "452,56 95x208" };
    // Y counts, X does not.
    QTest::newRow("at (7, 50)") << QRectF(7, 50, 600, 400) << true
                                << QStringList{ "80,240 92x20", "176,235 144x30", "452,106 95x208" };
    // Without the mode list the frequency item starts at int(0.01 T).
    QTest::newRow("no mode list") << QRectF(0, 0, 600, 400) << false
                                  << QStringList{ "", "4,185 144x30", "452,56 95x208" };
    QTest::newRow("zero height") << QRectF(0, 0, 600, 0) << true << QStringList();
}

void TestChannelPages::frequencyGeneratorPlaces()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageFrequencyGenerator;
    QFETCH(QRectF, body);
    QFETCH(bool, modeList);
    QFETCH(QStringList, places);
    Page::Metrics metrics;
    metrics.body = body;
    metrics.modeList = modeList;
    metrics.modeHeight = 20;
    metrics.frequencyHeight = 30;
    Page::Places p;
    QCOMPARE(Page::places(metrics, p), !places.isEmpty());
    if (places.isEmpty())
        return;
    auto rect = [](const QRectF &r, bool shown) {
        return shown ? QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()) : QString();
    };
    QCOMPARE(QStringList({ rect(p.mode, modeList), rect(p.frequency, true), rect(p.level, true) }), places);
    QCOMPARE(Page::dividerX(600), 400);
    QCOMPARE(Page::dividerX(100), 66);
}

void TestChannelPages::frequencyGeneratorPage()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageFrequencyGenerator;
    EverythingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    KeloPage<Page> rig(m_driver.get(), 11);
    Exposed<Page> &page = *rig.page;
    page.ensurePolished();
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(page.muteBar() && page.content() && page.title());
    QCOMPARE(page.title()->text(), QStringLiteral("~Frequency generator"));
    QCOMPARE(page.item(AChannelDetailsPage::FI_FreqGenFreq)->label(), QStringLiteral("~Frequency"));
    QCOMPARE(page.item(AChannelDetailsPage::FI_FreqGenFreq)->suffix().trimmed(), QStringLiteral("Hz"));
    // The level's unit reads the same in every language.
    QCOMPARE(page.item(AChannelDetailsPage::FI_FreqGenLevel)->label(), QStringLiteral("Level (dBu)"));
    QVERIFY(page.item(AChannelDetailsPage::FI_FreqGenMode) && page.item(AChannelDetailsPage::FI_Mute));
    auto *bar = dynamic_cast<QGraphicsLinearLayout *>(page.muteBar()->layout());
    QVERIFY(bar && bar->count() == 2);
    QCOMPARE(bar->itemAt(1)->maximumWidth(), 87.0);
    // Built once.
    const int items = page.itemCount();
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(&page, &polish);
    QCOMPARE(page.itemCount(), items);
    page.pageBody()->setGeometry(QRectF(0, 0, 600, 400));
    page.layoutContent();
    QCOMPARE(page.item(AChannelDetailsPage::FI_FreqGenLevel)->rectangle().x(), 452.0);
    QCOMPARE(page.item(AChannelDetailsPage::FI_FreqGenFreq)->rectangle().x(), 176.0);
}

void TestChannelPages::stavikAwg_data()
{
    QTest::addColumn<double>("crossSection");
    QTest::addColumn<QVariant>("awg"); // invalid: nothing to show
    const double sections[] = { 1, 1.5, 2.5, 4, 6, 10, 16, 25, 35, 50, 42.6, 67.5, 70 };
    const int gauges[] = { 17, 15, 13, 11, 9, 7, 5, 3, 1, 0, 0, 0, -1 };
    for (int i = 0; i < 13; ++i)
        QTest::newRow(qPrintable(QString::number(sections[i]))) << sections[i] << QVariant(gauges[i]);
    QTest::newRow("0") << 0.0 << QVariant();
    QTest::newRow("-1") << -1.0 << QVariant();
    QTest::newRow("NaN") << std::nan("") << QVariant();
    QTest::newRow("infinite") << HUGE_VAL << QVariant();
}

void TestChannelPages::stavikAwg()
{
    QFETCH(double, crossSection);
    QFETCH(QVariant, awg);
    const std::optional<int> got = GUI::DetailsViews::CChannelDetailsPageStavik::calculateCableAWG(crossSection);
    QCOMPARE(got ? QVariant(*got) : QVariant(), awg);
}

void TestChannelPages::stavikPlaces()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageStavik;
    Page::Metrics m;
    m.width = 800;
    m.height = 500;
    for (qreal &h : m.itemHeight)
        h = 20;
    m.awgHeight = 22;
    Page::Places p;
    QVERIFY(Page::places(m, p));
    QCOMPARE(p.items[Page::R_SpeakerCount], QRectF(280, 35, 200, 20));
    QCOMPARE(p.captions[Page::R_SpeakerCount], QPointF(40, 35.375));
    QCOMPARE(p.items[Page::R_CableLength], QRectF(280, 70, 200, 20));
    QCOMPARE(p.items[Page::R_CrossSection], QRectF(280, 105, 200, 20));
    QCOMPARE(p.awg, QRectF(560, 105, 160, 22));
    QCOMPARE(p.line, QLineF(0, 150.375, 800, 150.375));
    QCOMPARE(p.items[Page::R_Impedance], QRectF(280, 175, 200, 20));
    QCOMPARE(p.captions[Page::R_Impedance], QPointF(40, 175.375));
    QCOMPARE(p.items[Page::R_GainLed].topLeft(), QPointF(280, 210));
    QCOMPARE(p.captions[Page::R_GainLed], QPointF(40, 210.375));
    // Without the speaker count the rows close up.
    m.present[Page::R_SpeakerCount] = false;
    Page::Places up;
    QVERIFY(Page::places(m, up));
    QCOMPARE(up.items[Page::R_CableLength].y(), 35.0);
    QCOMPARE(up.line.y1(), 115.375);
    QCOMPARE(up.items[Page::R_GainLed].y(), 175.0);
    m.width = 0;
    QVERIFY(!Page::places(m, up));
    // The note's form: one line when it fits into 90 % of the width.
    QVERIFY(!Page::twoLineNote(1000, 900));
    QVERIFY(Page::twoLineNote(1000, 901));
}

void TestChannelPages::stavikSupport_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("offered");
    QTest::newRow("offered") << "" << true;
    QTest::newRow("no controller") << "no controller" << false;
    QTest::newRow("not supported") << "unsupported" << false;
    QTest::newRow("setup unreadable") << "unknown setup" << false;
    QTest::newRow("no Stavik on the setup") << "max count 0" << false;
}

void TestChannelPages::stavikSupport()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageStavik;
    QFETCH(QString, situation);
    QFETCH(bool, offered);
    std::unique_ptr<Exposed<Page>> page;
    std::unique_ptr<KeloPage<Page>> rig;
    GUI::CChannelDetailsViewDefinition alone(CDeviceChannelKey(1, 1));
    if (situation == "no controller") {
        page = std::make_unique<Exposed<Page>>(nullptr, &alone, generalPageInfo(CDeviceChannelKey(1, 1)));
    } else {
        rig = std::make_unique<KeloPage<Page>>(m_driver.get(), 13);
        for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(rig->p.gui().base().can),
                                          static_cast<FakeRemoteModule *>(rig->p.gui().base().oca) })
            module->answers.insert(QStringLiteral("isDevicePropertySupported.Config_StavikEnable"),
                                   situation != "unsupported");
        if (situation == "unknown setup")
            rig->definition.setSpeakerId(999);
        if (situation == "max count 0")
            rig->definition.setSpeakerId(ProjectFixture::kTwoWaySetup);
        page.reset(rig->page.release());
    }
    QCOMPARE(page->isStavikSupported(), offered);
    page->ensurePolished();
    QCOMPARE(page->oneLineNote() == nullptr, offered);
    QCOMPARE(page->item(AChannelDetailsPage::FI_CableMatchingFirst) != nullptr, offered);
    if (!offered) {
        QVERIFY(!page->mainBar()->layout());
        QCOMPARE(page->twoLineNoteText()->text(),
                 QStringLiteral("Note: The Stavik function is not available\nfor the selected device or loudspeaker type."));
        page->pageBody()->setGeometry(QRectF(0, 0, 3000, 500));
        page->layoutContent();
        QVERIFY(page->oneLineNote()->isVisible() && !page->twoLineNoteText()->isVisible());
        QCOMPARE(page->oneLineNote()->pos(), QPointF(150, 25));
    }
    page.reset();
}

void TestChannelPages::stavikPage()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageStavik;
    KeloPage<Page> rig(m_driver.get(), 13);
    Exposed<Page> &page = *rig.page;
    page.ensurePolished();
    QVERIFY(page.isStavikSupported());
    page.pageBody()->setGeometry(QRectF(0, 0, 800, 500));
    page.layoutContent();
    auto rect = [&page](int function) { return page.item(function)->rectangle(); };
    const int first = AChannelDetailsPage::FI_CableMatchingFirst;
    QCOMPARE(rect(first + 1).topLeft(), QPointF(280, 35));
    QCOMPARE(rect(first + 1).width(), 200.0);
    QCOMPARE(rect(first + 2).y(), 70.0);
    QCOMPARE(rect(first + 3).y(), 105.0);
    QCOMPARE(page.awgDisplay()->rectangle().topLeft(), QPointF(560, 105));
    QCOMPARE(page.separator()->line(), QLineF(0, 150.375, 800, 150.375));
    QCOMPARE(rect(first + 5).y(), 175.0);
    QCOMPARE(page.item(AChannelDetailsPage::FI_CableMatchingLast)->position(), QPointF(280, 210));
    QCOMPARE(page.caption(Page::R_CableLength)->pos(), QPointF(40, 70.375));
    QCOMPARE(page.awgDisplay()->prefix(), QStringLiteral("AWG"));
    QCOMPARE(page.awgDisplay()->uniqueId(), quint64(53));
    QCOMPARE(page.item(first + 5)->suffix().trimmed(), QStringLiteral("Ohm"));
    // The AWG follows its own cross-section only.
    const CDevicePropertyKey own(rig.kelo, 1, QStringLiteral("Config_StavikCableCrossSection"));
    const CDevicePropertyKey other(rig.kelo, 2, QStringLiteral("Config_StavikCableCrossSection"));
    auto awg = [&page] { return page.awgDisplay()->remoteValue(QVariant()); };
    storeValue(rig.p, own, 2.5);
    page.onDataChanged(DataType(4), QVariant(own.toString()), DataModel::CDevicePropertyRecord::M_Value, QVariant());
    QCOMPARE(awg().toInt(), 13);
    storeValue(rig.p, other, 10.0);
    page.onDataChanged(DataType(4), QVariant(other.toString()), DataModel::CDevicePropertyRecord::M_Value, QVariant());
    QCOMPARE(awg().toInt(), 13);
    storeValue(rig.p, own, 0.0);
    page.onDataChanged(DataType(4), QVariant(own.toString()), DataModel::CDevicePropertyRecord::M_Value, QVariant());
    QCOMPARE(awg().toString(), QString());
    // Feet: a converter and the suffix with it.
    page.setLengthUnit(quorvel::CoreLib::DataTypes::UnitLength::Feet);
    QVERIFY(page.item(first + 2)->propertyUnitConverter() != nullptr);
    QCOMPARE(page.item(first + 2)->suffix().trimmed(), QStringLiteral("ft"));
}

void TestChannelPages::stavikRebuild()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageStavik;
    KeloPage<Page> rig(m_driver.get(), 13);
    Exposed<Page> &page = *rig.page;
    page.ensurePolished();
    Controller::AController &c = rig.p.controller();
    const CDevicePropertyKey length(rig.kelo, 1, QStringLiteral("Config_StavikCableLength"));
    const QString before = MonitoringProbe::counts(c, length);
    int processed = 0;
    page.monitorItems(true, &processed);
    const QString monitored = MonitoringProbe::counts(c, length);
    QVERIFY(monitored != before);
    const quint64 oldId = page.uniqueId(AChannelDetailsPage::FI_CableMatchingFirst + 2);
    QVERIFY(rig.p.setSpeakerSetup(rig.channel, kKeloBoostSetup));
    page.onDataChanged(DataType(2), QVariant(CDeviceChannelKey(rig.kelo, 3).toString()),
                       DataModel::CDeviceChannelRecord::M_SpeakerSetup, QVariant());
    QCOMPARE(rig.definition.speakerId(), kKeloBoostSetup);
    const quint64 newId = page.uniqueId(AChannelDetailsPage::FI_CableMatchingFirst + 2);
    QVERIFY(newId != 0 && newId != oldId);
    QVERIFY(page.item(AChannelDetailsPage::FI_CableMatchingFirst + 2));
    // The old items gave back, the new ones took: the same counts as before the rebuild.
    QCOMPARE(MonitoringProbe::counts(c, length), monitored);
    auto *body = dynamic_cast<QGraphicsLinearLayout *>(page.pageBody()->layout());
    QVERIFY(body && body->count() == 3);
    QCOMPARE(body->itemAt(2), static_cast<QGraphicsLayoutItem *>(page.deviceBar()));
    rig.page.reset();
    QCOMPARE(MonitoringProbe::counts(c, length), before);
}

void TestChannelPages::eqRules()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageEq;
    auto shown = [](int index, bool overview) {
        const Page::Visibility v = Page::visibility(index, overview);
        return QStringLiteral("%1%2%3").arg(int(v.overview)).arg(int(v.control1)).arg(int(v.control2));
    };
    // overview, EQ control 1, EQ control 2
    QCOMPARE(QStringList({ shown(0, true), shown(1, true), shown(2, true), shown(3, true) }),
             QStringList({ "100", "010", "001", "000" }));
    // The single EQ: visible for index 0 alone.
    QCOMPARE(QStringList({ shown(0, false), shown(1, false), shown(2, false), shown(3, false) }),
             QStringList({ "010", "000", "001", "000" }));
    const QStringList names{ "X_Eq1", "X_Eq1AB", "X_Eq2", "X_Eq2AB", "X_Eq", "x_eq1" };
    QStringList eqs;
    for (const QString &name : names)
        eqs << QString::number(Page::eqOfPropertyName(name));
    QCOMPARE(eqs, QStringList({ "1", "1", "2", "2", "2", "2" }));
    QCOMPARE(QStringList({ Page::largeEqView(0), Page::largeEqView(1), Page::largeEqView(2), Page::largeEqView(5) }),
             QStringList({ "EQ", "EQ1", "EQ2", "EQ" }));
    QHash<QString, Page::Flags> table{ { "a", Page::Flags(DataModel::DPF_Loaded) } };
    QVERIFY(Page::allLoaded(table));
    table.insert("b", Page::Flags());
    QVERIFY(!Page::allLoaded(table));
}

void TestChannelPages::eqSinglePage()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageEq;
    KeloPage<Page> rig(m_driver.get(), 9);
    Exposed<Page> &page = *rig.page;
    auto *control = page.eqControl1();
    QVERIFY(control);
    QCOMPARE(control->functionKey(), CDevicePropertyKey(rig.kelo, 1, QStringLiteral("X_Eq")).toString());
    QVERIFY(dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsEq4Band *>(control->eqControl()));
    QVERIFY(!page.overviewControl() && !page.eqControl2() && !page.curveItem1());
    QVERIFY(page.uniqueId(AChannelDetailsPage::FI_EqLast) != 0);
    // Built in the constructor; a polish changes nothing.
    const quint64 id = page.uniqueId(AChannelDetailsPage::FI_EqFirst);
    page.ensurePolished();
    QCOMPARE(page.uniqueId(AChannelDetailsPage::FI_EqFirst), id);
    for (int index : { 1, 2, 3, 0 }) {
        page.setActivePageIndex(qint16(index));
        QCOMPARE(page.activePageIndex(), qint16(index));
        QCOMPARE(control->isVisibleTo(nullptr), index == 0);
    }
    // An unsupported graph type: the message, no graph, the slot filled all the same.
    QTest::ignoreMessage(QtCriticalMsg, "Unsupported Remote Control Type 19 in createEq");
    const quint64 next = quorvel::Gui::ARemoteControl::nextUniqueId(false);
    QVERIFY(!page.createEq(quorvel::Gui::RCT_Eq16Band));
    QCOMPARE(page.uniqueId(AChannelDetailsPage::FI_EqLast), next);
    // Page body sized: the control fills it.
    page.pageBody()->setGeometry(QRectF(0, 0, 900, 700));
    page.layoutContent();
    QCOMPARE(control->rectangle().size(), page.pageBody()->geometry().size());
    // Attempted actions: "ShowLargeEq" carries "EQ" whatever the view; an integer sub-control
    // key and a property key go out once each.
    QStringList sent;
    connect(&page, &GUI::DetailsViews::ADetailsPage::tryAction, &page,
            [&sent](quorvel::Gui::CRemoteActionData &data) { sent << data.functionKey + '=' + data.value.toString(); });
    auto send = [control](const QString &functionKey, int actionType) {
        quorvel::Gui::CRemoteActionData data;
        data.actionType = actionType;
        data.functionKey = functionKey;
        data.value = QStringLiteral("v");
        emit control->tryAction(data);
    };
    const QString command =
        CDevicePropertyKey(rig.kelo, 1, Controller::CAppCommandManager::appCommand(Controller::ShowLargeEq)).toString();
    const QString property = CDevicePropertyKey(rig.kelo, 1, QStringLiteral("X_Eq")).toString();
    const struct { QString key; int type; QStringList out; } actions[] = {
        { command, quorvel::Gui::AT_AppCommand, { command + "=EQ" } },
        { QStringLiteral("7"), quorvel::Gui::AT_Value, { "7=v" } },
        { property, quorvel::Gui::AT_Value, { property + "=v" } },
    };
    for (qint16 index : { 0, 2 }) {
        page.setActivePageIndex(index);
        for (const auto &action : actions) {
            sent.clear();
            send(action.key, action.type);
            QCOMPARE(sent, action.out);
        }
    }
}

void TestChannelPages::eqFamilyPage()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageEqLx;
    TovanPage<Page> rig(m_driver.get(), 1, 9);
    QVERIFY(rig.ok);
    ProjectFixture &p = rig.p;
    GUI::CChannelDetailsViewDefinition &definition = rig.definition;
    const CPageInfo info = rig.info;
    auto &page = rig.page;
    QVERIFY(page->eqControl1() && page->eqControl2() && page->overviewControl());
    QVERIFY(page->curveItem1() && page->curveItem2() && page->overviewItem());
    QCOMPARE(page->eqControl1()->eqControl(), static_cast<quorvel::Gui::Graphics::Items::AGraphicsEq *>(page->curveItem1()));
    QCOMPARE(page->overviewControl()->eqControl(),
             static_cast<quorvel::Gui::Graphics::Items::AGraphicsEq *>(page->overviewItem()));
    auto keyText = [&](const char *name) { return CDevicePropertyKey(p.tovan, 1, QString::fromLatin1(name)).toString(); };
    QCOMPARE(page->eqControl1()->functionKey(), keyText("X_Eq1AB"));
    QCOMPARE(page->eqControl2()->functionKey(), keyText("X_Eq2AB"));
    QCOMPARE(page->overviewItem()->functionKey(), keyText("X_Eq"));
    // The overview's control is a copy of control 2 in the scene, not in the item list.
    QCOMPARE(page->overviewControl()->functionKey(), page->eqControl2()->functionKey());
    QVERIFY(page->overviewControl()->scene() == page->remoteScene());
    QVERIFY(!page->remoteScene()->itemList().items().contains(page->overviewControl()));
    QCOMPARE(page->uniqueId(AChannelDetailsPage::FI_EqFirst), page->eqControl1()->uniqueId());
    // Views: overview, EQ1, EQ2, none.
    auto shown = [&page] {
        return QStringLiteral("%1%2%3")
            .arg(int(page->overviewControl()->isVisibleTo(nullptr)))
            .arg(int(page->eqControl1()->isVisibleTo(nullptr)))
            .arg(int(page->eqControl2()->isVisibleTo(nullptr)));
    };
    QCOMPARE(shown(), QStringLiteral("100"));
    // The overview's graph shows with its control (the control is a copy of the hidden
    // control 2).
    QVERIFY(page->overviewItem()->isVisibleTo(nullptr));
    QStringList views;
    for (int index : { 1, 2, 3, 0 }) {
        page->setActivePageIndex(qint16(index));
        views << shown();
    }
    QCOMPARE(views, QStringList({ "010", "001", "000", "100" }));
    // The generic Lx type gets an empty page.
    GUI::CChannelDetailsViewDefinition lx(definition);
    lx.setDeviceType(quorvel::CoreLib::DeviceType::Lx);
    Exposed<Page> empty(nullptr, &lx, info);
    QVERIFY(!empty.eqControl1() && !empty.overviewControl());
    QCOMPARE(empty.uniqueId(AChannelDetailsPage::FI_EqFirst), quint64(0));
    page.reset(); // the graphs go with their controls (ASan)
}

// A group EQ on a group enclosing the channel marks the page's EQ controls conflicted when the
// page is built: on the family page control 1 or 2 by its EQ, the overview's control for
// either, and the overview's own mark per EQ.
void TestChannelPages::eqGroupConflict()
{
    using Family = GUI::DetailsViews::CChannelDetailsPageEqLx;
    using Single = GUI::DetailsViews::CChannelDetailsPageEq;
    using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
    auto conflicted = [](const quorvel::Gui::Graphics::Items::CControlData *item) {
        return item ? QString::number(int(item->controlFlags().testFlag(quorvel::Gui::CF_Conflicted))) : QStringLiteral("-");
    };
    auto addGroupEq = [](ProjectFixture &p, quint64 group, const char *property, quorvel::Gui::RemoteControlType type) {
        DataModel::CRemoteControlRecord item;
        item.setUniqueId(quint64(900));
        item.setViewId(p.remoteView);
        item.setControlType(type);
        item.setTargetType(quorvel::Gui::TT_Group);
        item.setFunctionKey(CGroupPropertyKey(group, QString::fromLatin1(property), 0));
        return p.controller().currentProject()->dataSet().addRemoteItem(item);
    };
    // Group EQ property ("" none), channel of the Tovan: control 1, control 2, overview control,
    // overview's EQ1 and EQ2 marks.
    const struct { const char *property; int channel; const char *marks; } rows[] = {
        { "", 1, "000 00" },
        { "X_Eq1", 1, "101 10" },
        { "X_Eq1AB", 1, "101 10" },
        { "X_Eq2AB", 1, "011 01" },
        { "X_Eq2", 2, "000 00" }, // channel 2 is in no group
    };
    for (const auto &row : rows) {
        TovanPage<Family> rig(m_driver.get(), row.channel, 9);
        QVERIFY(rig.ok);
        if (*row.property)
            QVERIFY(addGroupEq(rig.p, rig.p.stageGroup, row.property, quorvel::Gui::RCT_Eq));
        Exposed<Family> page(nullptr, &rig.definition, rig.info);
        QVERIFY(page.overviewItem());
        const QString marks = conflicted(page.eqControl1()) + conflicted(page.eqControl2())
            + conflicted(page.overviewControl()) + ' '
            + QString::number(int(page.overviewItem()->isEqConflicted(quorvel::CoreLib::DataTypes::Eqx1)))
            + QString::number(int(page.overviewItem()->isEqConflicted(quorvel::CoreLib::DataTypes::Eqx2)));
        QCOMPARE(marks, QString::fromLatin1(row.marks));
    }
    // The single-EQ page: its one control, for a group EQ on "X_Eq" only.
    for (const char *property : { "X_Eq", "X_Eq1" }) {
        KeloPage<Single> rig(m_driver.get(), 9);
        DataModel::CGroupRecord node;
        node.setGroupType(DataModel::GT_DeviceChannel);
        node.setParentId(rig.p.stageGroup);
        node.setDeviceChannel(rig.channel);
        QVERIFY(rig.p.controller().currentProject()->dataSet().addGroupTreeNode(&node));
        QVERIFY(addGroupEq(rig.p, rig.p.stageGroup, property, quorvel::Gui::RCT_Eq));
        Exposed<Single> page(nullptr, &rig.definition, rig.page->pageInfo());
        QCOMPARE(conflicted(page.eqControl1()), QString(qstrcmp(property, "X_Eq") == 0 ? "1" : "0"));
    }
}

void TestChannelPages::eqFamilyActions()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageEqLx;
    TovanPage<Page> rig(m_driver.get(), 1, 9);
    QVERIFY(rig.ok);
    ProjectFixture &p = rig.p;
    Exposed<Page> &page = *rig.page;
    QStringList sent;
    connect(&page, &GUI::DetailsViews::ADetailsPage::tryAction, &page,
            [&sent](quorvel::Gui::CRemoteActionData &data) { sent << data.functionKey + '=' + data.value.toString(); });
    auto send = [&page](const QString &functionKey, int actionType = quorvel::Gui::AT_Value) {
        quorvel::Gui::CRemoteActionData data;
        data.actionType = actionType;
        data.functionKey = functionKey;
        data.value = QStringLiteral("v");
        emit page.overviewControl()->tryAction(data);
    };
    // Keys 1, 15 and 16 switch views and go no further.
    send(QStringLiteral("15"));
    QCOMPARE(page.activePageIndex(), qint16(1));
    send(QStringLiteral("16"));
    QCOMPARE(page.activePageIndex(), qint16(2));
    send(QStringLiteral("1"));
    QCOMPARE(page.activePageIndex(), qint16(0));
    QVERIFY(sent.isEmpty());
    // "ShowLargeEq" names the view shown.
    const QString command = CDevicePropertyKey(p.tovan, 1, Controller::CAppCommandManager::appCommand(Controller::ShowLargeEq))
                                .toString();
    for (int index : { 0, 1, 2 }) {
        page.setActivePageIndex(qint16(index));
        send(command, quorvel::Gui::AT_AppCommand);
    }
    QCOMPARE(sent, QStringList({ command + "=EQ", command + "=EQ1", command + "=EQ2" }));
    // A device-property key goes out once, unchanged.
    sent.clear();
    send(CDevicePropertyKey(p.tovan, 1, QStringLiteral("X_Eq")).toString());
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().endsWith(QStringLiteral("=v")));
    // Any other number goes out once, by the standard handling; the view stays.
    page.setActivePageIndex(2);
    sent.clear();
    send(QStringLiteral("7"));
    QCOMPARE(sent, QStringList({ "7=v" }));
    QCOMPARE(page.activePageIndex(), qint16(2));
}

namespace eqPageCases {
using quorvel::Gui::Graphics::Items::CControlData;
// An LED that counts its deletions, and a factory that hands one out for a copied EQ control.
int refusedCopiesDeleted = 0;
class CountedLed : public quorvel::Gui::Graphics::Items::CGraphicsLed
{
public:
    using CGraphicsLed::CGraphicsLed;
    ~CountedLed() override { ++refusedCopiesDeleted; }
};
CControlData *ledForEqCopies(RemoteControlType type, const CControlData *source)
{
    if (type == quorvel::Gui::RCT_Eq && source)
        return new CountedLed(quorvel::Gui::ARemoteControl::nextUniqueId(true));
    return CControlData::createItem(type, source);
}
} // namespace eqPageCases

// The overview's control is a copy of control 2; a copy that is no EQ control is deleted and
// the page goes without the overview.
void TestChannelPages::eqOverviewCopyRefused()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageEqLx;
    using quorvel::Gui::Graphics::Items::CControlData;
    TovanPage<Page> rig(m_driver.get(), 1, 9);
    QVERIFY(rig.ok);
    const CControlData::CreateHandler previous = CControlData::createHandler();
    CControlData::setCreateHandler(&eqPageCases::ledForEqCopies);
    eqPageCases::refusedCopiesDeleted = 0;
    auto page = std::make_unique<Exposed<Page>>(nullptr, &rig.definition, rig.info);
    CControlData::setCreateHandler(previous);
    QCOMPARE(eqPageCases::refusedCopiesDeleted, 1);
    QVERIFY(page->eqControl1() && page->eqControl2());
    QVERIFY(!page->overviewControl() && !page->overviewItem());
}

void TestChannelPages::eqWaiting()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageEqLx;
    TovanPage<Page> rig(m_driver.get(), 1, 9);
    QVERIFY(rig.ok);
    ProjectFixture &p = rig.p;
    Exposed<Page> &page = *rig.page;
    int processed = 0;
    page.monitorItems(true, &processed);
    QVERIFY(processed > 0);
    QVERIFY(QMetaObject::invokeMethod(&page, "onFunctionKeysChanged", Q_ARG(qulonglong, page.eqControl1()->uniqueId())));
    QVERIFY(QMetaObject::invokeMethod(&page, "onFunctionKeysChanged", Q_ARG(qulonglong, page.eqControl2()->uniqueId())));
    const QStringList eq1 = page.eq1Flags().keys();
    QVERIFY(!eq1.isEmpty());
    QCOMPARE(eq1.size(), page.eqControl1()->functionKeys().size());
    auto setLoaded = [&](const QString &k, bool loaded) {
        DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(k);
        QVERIFY(p.controller().getRecord(&flags));
        DataModel::CDevicePropertyRecord change;
        change.setValidMembers(0);
        change.setFlags(loaded ? flags.flags() | DataModel::DPF_Loaded
                               : flags.flags() & ~DataModel::DevicePropertyFlags(DataModel::DPF_Loaded));
        p.controller().currentProject()->dataSet().setRecord(k, &change, nullptr, nullptr);
        page.onDevicePropertyChanged(k, DataModel::CDevicePropertyRecord::M_Flags);
    };
    auto waiting = [](quorvel::Gui::Graphics::Items::CControlData *item) {
        return bool(item->state() & quorvel::Gui::SF_NotRead);
    };
    for (const QString &k : eq1)
        setLoaded(k, true);
    for (const QString &k : page.eq2Flags().keys())
        setLoaded(k, true);
    QVERIFY(!waiting(page.curveItem1()) && !waiting(page.curveItem2()) && !waiting(page.overviewItem()));
    // One EQ1 band not read: curve 1 and the overview wait, curve 2 not.
    setLoaded(eq1.first(), false);
    QVERIFY(waiting(page.curveItem1()));
    QVERIFY(waiting(page.overviewItem()));
    QVERIFY(!waiting(page.curveItem2()));
    if (eq1.size() > 1) {
        setLoaded(eq1.last(), false);
        setLoaded(eq1.first(), true);
        QVERIFY(waiting(page.curveItem1())); // one key still not read
        setLoaded(eq1.last(), true);
    } else {
        setLoaded(eq1.first(), true);
    }
    QVERIFY(!waiting(page.curveItem1()) && !waiting(page.overviewItem()));
    // Another device's change is ignored, by the base too: an item filed under that device's
    // key keeps its state when the key is reported not read.
    CDevicePropertyKey otherKey(eq1.first());
    otherKey.setDeviceId(p.pessa);
    const QString other = otherKey.toString();
    storeValue(p, otherKey, QVariant(0));
    auto *foreign = new quorvel::Gui::Graphics::Items::CGraphicsLed(quorvel::Gui::ARemoteControl::nextUniqueId(true));
    foreign->setFunctionKey(other);
    QVERIFY(page.remoteScene()->appendItem(foreign)); // refused, it is deleted
    const std::unique_ptr<void, std::function<void(void *)>> unfile(
        foreign, [&page, foreign](void *) { page.remoteScene()->deleteItem(foreign); });
    QCOMPARE(page.remoteScene()->itemList().itemsByKey(other).size(), 1);
    setLoaded(other, false);
    QVERIFY(!waiting(foreign));
    QVERIFY(!waiting(page.curveItem1()) && !waiting(page.overviewItem()));
}

void TestChannelPages::loadMonWays()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLoadMon;
    auto entry = [](quint8 mask, const char *names) {
        quorvel::CoreLib::DataTypes::CSpeakerClass c;
        c.m_ways = mask;
        c.m_wayNames = QString::fromLatin1(names);
        return c;
    };
    auto text = [](const QList<GUI::DetailsViews::CLoadMonWayInfo> &ways) {
        QStringList parts;
        for (const auto &w : ways)
            parts << QStringLiteral("(%1,%2,%3)").arg(w.channelOffset).arg(w.wayRecord).arg(w.name);
        return parts.join(' ');
    };
    QCOMPARE(text(Page::waysOf({ entry(3, "LF,HF"), entry(1, "SUB") })), QStringLiteral("(0,1,LF) (0,2,HF) (1,1,SUB)"));
    // Bit 1 alone takes the first name; empty parts are dropped.
    QCOMPARE(text(Page::waysOf({ entry(2, ",HF") })), QStringLiteral("(0,2,HF)"));
    QCOMPARE(text(Page::waysOf({ entry(0, "LF") })), QString());
    // Four ways: the table has slots for three; one warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("1 ways beyond the table's three left out .* \\d+$"));
    QCOMPARE(text(Page::waysOf({ entry(3, "A,B"), entry(3, "C,D") })), QStringLiteral("(0,1,A) (0,2,B) (1,1,C)"));
}

void TestChannelPages::loadMonRowFunctions()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLoadMon;
    for (int way = 0; way < Page::kMaxWays; ++way) {
        for (int row = 0; row < 9; ++row) {
            const int function = Page::rowFunction(Page::LoadMonRow(row), way);
            QVERIFY(function >= 60 && function <= 86);
            QCOMPARE(int(Page::functionRow(function)), row);
        }
    }
    QCOMPARE(Page::rowFunction(Page::LMR_Error, 0), 60);
    QCOMPARE(Page::rowFunction(Page::LMR_ErrorTime, 2), 86);
    QCOMPARE(Page::rowFunction(Page::LoadMonRow(9), 1), 8);
    QCOMPARE(int(Page::functionRow(59)), 0);
    QCOMPARE(int(Page::functionRow(87)), 0);
}

void TestChannelPages::loadMonPercent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("calibration");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("110/100") << 110.0 << 100.0 << QVariant(10);
    QTest::newRow("89.6/100") << 89.6 << 100.0 << QVariant(-9);
    QTest::newRow("99.6/100") << 99.6 << 100.0 << QVariant(0);
    QTest::newRow("100.4/100") << 100.4 << 100.0 << QVariant(0);
    QTest::newRow("0/100") << 0.0 << 100.0 << QVariant(0);
    QTest::newRow("0/0") << 0.0 << 0.0 << QVariant(0);
    QTest::newRow("50/0") << 50.0 << 0.0 << QVariant(QStringLiteral("Invalid calibration"));
    QTest::newRow("2000/100") << 2000.0 << 100.0 << QVariant(999);
    QTest::newRow("5/1000") << 5.0 << 1000.0 << QVariant(-99);
    QTest::newRow("-20000/10") << -20000.0 << 10.0 << QVariant(-999);
}

void TestChannelPages::loadMonPercent()
{
    QFETCH(double, value);
    QFETCH(double, calibration);
    QFETCH(QVariant, shown);
    QCOMPARE(GUI::DetailsViews::CChannelDetailsPageLoadMon::percentShown(value, calibration), shown);
}

void TestChannelPages::loadMonTable()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLoadMon;
    Page::TableMetrics m;
    m.width = 1000;
    m.height = 600;
    m.rows = { Page::LMR_Error, Page::LMR_ZMax, Page::LMR_ZMin, Page::LMR_PilotLevel, Page::LMR_Threshold,
               Page::LMR_Deviation, Page::LMR_LastError, Page::LMR_ErrorTime };
    m.nameWidths = { 20, 20, 30 };
    Page::TablePlaces p;
    QVERIFY(Page::tablePlaces(m, p));
    QCOMPARE(p.columnWidth, 200);
    QCOMPARE(p.columnX, QVector<int>({ 350, 562, 774 }));
    QCOMPARE(p.summaryLed, QPointF(100, 18));
    QVector<qreal> ys;
    for (const QPointF &c : p.captions)
        ys << c.y();
    QCOMPARE(ys, QVector<qreal>({ 18, 70, 112, 154, 196, 248, 290, 332 }));
    QCOMPARE(p.cells.at(1).at(0), QRectF(350, 65, 200, 0));
    // The error LEDs follow their headings.
    QCOMPARE(p.headings.at(2), QPointF(775, 18));
    QCOMPARE(p.cells.at(0).at(2), QRectF(814, 16, -1, 0));
    QCOMPARE(p.lines, QVector<int>({ 52, 230, 366 }));
    // The Kelo rows: the third line below row 7.
    m.rows.removeLast();
    QVERIFY(Page::tablePlaces(m, p));
    QCOMPARE(p.lines, QVector<int>({ 52, 230, 324 }));
    // Columns at least 90 and at most 280 wide.
    m.width = 300;
    QVERIFY(Page::tablePlaces(m, p));
    QCOMPARE(p.columnWidth, 90);
    m.width = 2000;
    QVERIFY(Page::tablePlaces(m, p));
    QCOMPARE(p.columnWidth, 280);
    m.height = 0;
    QVERIFY(!Page::tablePlaces(m, p));
}

void TestChannelPages::loadMonPage()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLoadMon;
    // The Tovan's channel 2: a two-way setup of two entries, one way each.
    TovanPage<Page> rig(m_driver.get(), 2, 12);
    QVERIFY(rig.ok);
    ProjectFixture &p = rig.p;
    const CDeviceChannelKey key = rig.key;
    auto &page = rig.page;
    page->ensurePolished();
    QCOMPARE(page->ways().size(), 2);
    QCOMPARE(page->ways().at(1).channelOffset, 1);
    QCOMPARE(page->ways().at(1).wayRecord, 2);
    QCOMPARE(page->rowCaptions().size(), 8);
    QCOMPARE(page->rowCaptions().at(7)->text(), QStringLiteral("Last error time"));
    QVERIFY(page->item(AChannelDetailsPage::FI_LoadMonitoring) && page->item(AChannelDetailsPage::FI_LoadDetectionTime));
    QCOMPARE(page->item(AChannelDetailsPage::FI_LoadDetectionTime)->suffix().trimmed(), QStringLiteral("s"));
    // The threshold and the error time in the first column only.
    QVERIFY(page->item(Page::rowFunction(Page::LMR_Threshold, 0)));
    QVERIFY(!page->item(Page::rowFunction(Page::LMR_Threshold, 1)));
    QVERIFY(page->item(Page::rowFunction(Page::LMR_ErrorTime, 0)));
    QVERIFY(!page->item(Page::rowFunction(Page::LMR_ErrorTime, 1)));
    // The percent displays: values in % of the calibration, waiting until both are read.
    const CDevicePropertyKey calibration(p.tovan, 3, QStringLiteral("En_ZCalibrateLM"), 2);
    const CDevicePropertyKey deviation(p.tovan, 3, QStringLiteral("En_ZLoadMonLM"), 2);
    auto *display = page->item(Page::rowFunction(Page::LMR_Deviation, 1));
    QVERIFY(display);
    auto report = [&](const CDevicePropertyKey &k, const QVariant &value, bool loaded) {
        storeValue(p, k, value);
        DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(k.toString());
        p.controller().getRecord(&flags);
        DataModel::CDevicePropertyRecord change;
        change.setValidMembers(0);
        change.setFlags(loaded ? flags.flags() | DataModel::DPF_Loaded
                               : flags.flags() & ~DataModel::DevicePropertyFlags(DataModel::DPF_Loaded));
        p.controller().currentProject()->dataSet().setRecord(k.toString(), &change, nullptr, nullptr);
        page->onDevicePropertyChanged(k.toString(), DataModel::CDevicePropertyRecord::M_Value
                                                        | DataModel::CDevicePropertyRecord::M_Flags);
    };
    const bool waiting = true;
    auto isWaiting = [&] { return bool(display->state() & quorvel::Gui::SF_NotRead); };
    report(calibration, 100.0, true);
    report(deviation, 110.0, false);
    QCOMPARE(display->remoteValue(QVariant()).toInt(), 10);
    QCOMPARE(isWaiting(), waiting); // the deviation is not read yet
    report(deviation, 89.6, true);
    QCOMPARE(display->remoteValue(QVariant()).toInt(), -9);
    QCOMPARE(isWaiting(), !waiting);
    QCOMPARE(int(page->wayState(1)), int(Page::WS_Calibration | Page::WS_Deviation));
    report(calibration, 0.0, false);
    QCOMPARE(display->remoteValue(QVariant()).toString(), QStringLiteral("Invalid calibration"));
    QCOMPARE(isWaiting(), waiting);
    // Layout of the real table.
    page->pageBody()->setGeometry(QRectF(0, 0, 1000, 600));
    page->layoutContent();
    QCOMPARE(page->item(Page::rowFunction(Page::LMR_ZMax, 1))->rectangle().topLeft(), QPointF(562, 65));
    QCOMPARE(page->separators().at(2)->line().y1(), 366.0);
    // Another channel's setup change leaves the page; its own rebuilds it.
    const quint64 cell = page->uniqueId(Page::rowFunction(Page::LMR_ZMax, 0));
    GUI::DetailsViews::ADetailsPage &base = *page; // the slot is protected on this page
    base.onDataChanged(DataType(2), QVariant(CDeviceChannelKey(p.tovan, 1).toString()),
                        DataModel::CDeviceChannelRecord::M_SpeakerSetup, QVariant());
    QCOMPARE(page->uniqueId(Page::rowFunction(Page::LMR_ZMax, 0)), cell);
    QVERIFY(p.setSpeakerSetup(key, ProjectFixture::kOneWaySetup));
    base.onDataChanged(DataType(2), QVariant(key.toString()), DataModel::CDeviceChannelRecord::M_SpeakerSetup, QVariant());
    QCOMPARE(page->ways().size(), 2); // Top 7: one entry of two ways
    QCOMPARE(page->ways().at(1).channelOffset, 0);
    QVERIFY(page->uniqueId(Page::rowFunction(Page::LMR_ZMax, 0)) != cell);
    QCOMPARE(int(page->wayState(1)), 0);
}

// A setup of four ways (two entries of two, in a copy of the driver database): three
// columns, no Function id beyond the table's, one warning.
namespace loadMonCases {
int fourWayWarnings = 0;
QtMessageHandler previousHandler = nullptr;
void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("ways beyond the table's three left out")))
        ++fourWayWarnings;
    else if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace loadMonCases

void TestChannelPages::loadMonFourWays()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLoadMon;
    constexpr quint16 kFourWaySetup = 90;
    const DriverOnCopy fourWays(m_driver.get(), { QStringLiteral("INSERT INTO Speakers VALUES "
                                                                 "(90, 'Four-way 90', 1, 0, 'F90', 900, 0, 0, 0), "
                                                                 "(90, 'Four-way 90', 10, 0, 'F90', 900, 0, 0, 0)") });
    QVERIFY(fourWays.ok());
    TovanPage<Page> rig(m_driver.get(), 2, 12);
    QVERIFY(rig.ok);
    QVERIFY(rig.p.setSpeakerSetup(rig.key, kFourWaySetup));
    QVERIFY(rig.p.controller().deviceManager()->channelDetailsViewDefinition(rig.key, rig.definition));
    QCOMPARE(rig.definition.speakerId(), kFourWaySetup);
    loadMonCases::fourWayWarnings = 0;
    loadMonCases::previousHandler = qInstallMessageHandler(&loadMonCases::countWarnings);
    rig.page->ensurePolished();
    qInstallMessageHandler(loadMonCases::previousHandler);
    QCOMPARE(loadMonCases::fourWayWarnings, 1);
    QCOMPARE(rig.page->ways().size(), Page::kMaxWays);
    for (int way = 0; way < Page::kMaxWays; ++way)
        QVERIFY2(rig.page->item(Page::rowFunction(Page::LMR_ZMax, way)), qPrintable(QString::number(way)));
    for (int function = 87; function < rig.page->slotCount(); ++function)
        QVERIFY2(rig.page->uniqueId(function) == 0, qPrintable(QString::number(function)));
    // Laid out as three columns.
    rig.page->pageBody()->setGeometry(QRectF(0, 0, 1000, 600));
    rig.page->layoutContent();
    auto columnX = [&rig](int way) { return rig.page->item(Page::rowFunction(Page::LMR_ZMax, way))->rectangle().x(); };
    QVERIFY2(columnX(0) < columnX(1) && columnX(1) < columnX(2),
             qPrintable(QStringLiteral("%1 %2 %3").arg(columnX(0)).arg(columnX(1)).arg(columnX(2))));
}

void TestChannelPages::loadMonKeloPage()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageLoadMonKelo;
    KeloPage<Page> rig(m_driver.get(), 12);
    Exposed<Page> &page = *rig.page;
    page.ensurePolished();
    QCOMPARE(page.ways().size(), 2);
    QCOMPARE(page.rowCaptions().size(), 7);
    QStringList captions;
    for (auto *caption : page.rowCaptions())
        captions << caption->text();
    QCOMPARE(captions, QStringList({ "LM Error", "Z Max. (%)", "Z Min. (%)", "Pilot level (dBu)",
                                     "Large signal threshold (V)", "Deviation (%)", "Last error (%)" }));
    // A threshold in every column, the way LEDs by record, no error-time row.
    QVERIFY(page.item(Page::rowFunction(Page::LMR_Threshold, 1)));
    QCOMPARE(page.item(Page::rowFunction(Page::LMR_Error, 0))->functionKey(),
             CDevicePropertyKey(rig.kelo, 1, QStringLiteral("ChErr_En_ImpErrLf")).toString());
    QCOMPARE(page.item(Page::rowFunction(Page::LMR_Error, 1))->functionKey(),
             CDevicePropertyKey(rig.kelo, 1, QStringLiteral("ChErr_En_ImpErrHf")).toString());
    QVERIFY(!page.item(Page::rowFunction(Page::LMR_ErrorTime, 0)));
    QCOMPARE(page.item(AChannelDetailsPage::FI_LoadSummary)->functionKey(),
             CDevicePropertyKey(rig.kelo, 1, QStringLiteral("ChErr_En_ImpErr")).toString());
}

void TestChannelPages::diagnosticsTables()
{
    using Content = GUI::DetailsViews::CDiagnosticsContentWidget;
    auto text = [](const QHash<QString, int> &table) {
        QStringList rows;
        for (const auto &entry : Content::gridEntries(table))
            rows << QStringLiteral("%1=%2").arg(entry.second).arg(entry.first);
        return QStringLiteral("%1: ").arg(table.size()) + rows.join(' ');
    };
    // Pages built without a device: only their tables are read.
    GUI::CChannelDetailsViewDefinition channel;
    GUI::CDeviceDetailsViewDefinition device;
    const CPageInfo info(CPageInfo::PT_Channel);
    GUI::DetailsViews::CChannelDetailsPageDiagnostics channelPage(nullptr, &channel, info);
    GUI::DetailsViews::CChannelDetailsPageDiagnosticsNoTemp channelNoTemp(nullptr, &channel, info);
    GUI::DetailsViews::CDeviceDetailsPageDiagnostics devicePage(nullptr, &device, CPageInfo(CPageInfo::PT_Device));
    GUI::DetailsViews::CDeviceDetailsPageDiagnosticsNoTemp deviceNoTemp(nullptr, &device, CPageInfo(CPageInfo::PT_Device));
    // The grid in Function id order, the error text left for the display.
    QCOMPARE(text(devicePage.propertiesForMonitoring()),
             QStringLiteral("10: 3=Error_SmpsTempOff 4=Error_SmpsTempWarn 18=Error_DeviceErr 19=Error_SystemErr "
                            "20=Error_ProgErr 21=Error_RemoteErr 22=Error_SmpsErr 23=Error_SmpsUnderVoltage "
                            "24=Error_SmpsOverVoltage"));
    QCOMPARE(devicePage.propertiesForMonitoring().value(QStringLiteral("Error_ErrorText")), 17);
    QCOMPARE(text(deviceNoTemp.propertiesForMonitoring()),
             QStringLiteral("8: 18=Error_DeviceErr 19=Error_SystemErr 20=Error_ProgErr 21=Error_RemoteErr "
                            "22=Error_SmpsErr 23=Error_SmpsUnderVoltage 24=Error_SmpsOverVoltage"));
    QCOMPARE(text(channelPage.propertiesForMonitoring()),
             QStringLiteral("11: 22=ChErr_AmpTempOff 24=ChErr_AmpTempWarn 30=ChErr_ChannelErr 41=ChErr_AmpProt "
                            "42=ChErr_ErrMute 43=ChErr_AmpErr 44=ChErr_DspErr 45=ChErr_AmpOverCurrent "
                            "46=ChErr_AmpDCFault 47=ChErr_TopSubMisMatch"));
    QCOMPARE(channelPage.propertiesForMonitoring().value(QStringLiteral("ChErr_ErrorText")), 40);
    // The channel NoTemp table keeps the temperature LEDs and drops over-current and DC fault.
    QCOMPARE(text(channelNoTemp.propertiesForMonitoring()),
             QStringLiteral("9: 22=ChErr_AmpTempOff 24=ChErr_AmpTempWarn 30=ChErr_ChannelErr 41=ChErr_AmpProt "
                            "42=ChErr_ErrMute 43=ChErr_AmpErr 44=ChErr_DspErr 47=ChErr_TopSubMisMatch"));
}

void TestChannelPages::diagnosticsGrid()
{
    using Content = GUI::DetailsViews::CDiagnosticsContentWidget;
    // 1000 x 400, seven LEDs: m 20, L 470, columns at 20 and 510; rows 50 apart from 75.
    const Content::GridPlaces p = Content::gridPlaces(1000, 400, 7);
    QCOMPARE(p.leds.size(), 7);
    const qreal band = 400 / 7.5;
    QCOMPARE(p.leds.at(0), QPointF(30, 75 + 0.4 * band));
    QCOMPARE(p.leds.at(1), QPointF(520, 75 + 0.4 * band));
    QCOMPARE(p.leds.at(6), QPointF(30, 225 + 0.4 * band));
    QCOMPARE(p.captions.at(3), QPointF(560, 125 + 0.4 * band));
    QCOMPARE(p.lines.at(2), QLineF(20, 125 + band, 490, 125 + band));
    // Way names under the last row of each column: four rows left, three right.
    QCOMPARE(p.wayNames[0], QPointF(23, 275 + 0.2 * band));
    QCOMPARE(p.wayNames[2], QPointF(43, 275 + 0.2 * band));
    QCOMPARE(p.wayNames[1], QPointF(513, 225 + 0.2 * band));
    QCOMPARE(p.wayNames[3], QPointF(533, 225 + 0.2 * band));
    // Header: the label, the display 0.35 W x 24 beside it, the two header lines.
    QCOMPARE(p.errorLabel, QPointF(30, 75 / 2.2));
    QCOMPARE(p.displayY, 31);
    QCOMPARE(p.displayWidth, 350);
    QCOMPARE(p.displayXBase, 70.0);
    QCOMPARE(p.headerLines[0], QLineF(20, 75, 490, 75));
    QCOMPARE(p.headerLines[1], QLineF(510, 75, 980, 75));
}

void TestChannelPages::diagnosticsDevicePage()
{
    using Page = GUI::DetailsViews::CDeviceDetailsPageDiagnosticsNoTemp;
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    GUI::CDeviceDetailsViewDefinition definition;
    QVERIFY(p.controller().deviceManager()->deviceDetailsViewDefinition(quorvel::CoreLib::DataTypes::CDeviceKey(p.pessa),
                                                                         definition));
    CPageInfo info(CPageInfo::PT_Device);
    info.setPageId(GUI::ChannelDetailsViewPageID(23));
    info.setTargetKey(quorvel::CoreLib::DataTypes::CDeviceKey(p.pessa));
    Exposed<Page> page(nullptr, &definition, info);
    page.ensurePolished();
    auto *content = page.content();
    QVERIFY(content && page.mainBar());
    // Seven LEDs, the error text a display.
    QCOMPARE(content->leds().size(), 7);
    QVERIFY(dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsDisplay *>(content->errorDisplay()));
    QCOMPARE(page.item(GUI::DetailsViews::CDeviceDetailsPageDiagnostics::DF_ErrorText)->controlType(),
             quorvel::Gui::RCT_Display);
    // Captions: the control function's description of each LED's property, then the label.
    const auto entries = GUI::DetailsViews::CDiagnosticsContentWidget::gridEntries(page.propertiesForMonitoring());
    QCOMPARE(content->captions().size(), 8);
    for (int i = 0; i < 7; ++i) {
        quorvel::RemLib::RemoteDriver::CControlFunctionInfo function;
        p.controller().remoteManager()->controlFunctionInfo(quorvel::Gui::RCT_Led, entries.at(i).first, function);
        QCOMPARE(content->captions().at(i)->text(), function.m_description);
        QCOMPARE(content->leds().at(i)->functionKey(), CDevicePropertyKey(p.pessa, 0, entries.at(i).first).toString());
    }
    QCOMPARE(content->captions().last()->text(), QStringLiteral("Description of last error:"));
    QVERIFY(content->wayNames().isEmpty());
    // The bar: the LED at (10, 7) and its text at (40, 9).
    QCOMPARE(page.item(GUI::DetailsViews::CDeviceDetailsPageDiagnostics::DF_GeneralError)->position(), QPointF(10, 7));
    bool textAt = false;
    for (QGraphicsItem *child : page.mainBar()->childItems())
        if (auto *text = dynamic_cast<TextItem *>(child))
            textAt = text->text() == QStringLiteral("General error") && text->pos() == QPointF(40, 9);
    QVERIFY(textAt);
    // Four rows left, three right; the display 0.35 W x 24.
    content->setGeometry(QRectF(0, 0, 1000, 400));
    page.layoutContent();
    QCOMPARE(content->leds().at(6)->pos().x(), 30.0);
    QCOMPARE(content->leds().at(5)->pos().x(), 520.0);
    const QRectF display = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsDisplay *>(content->errorDisplay())->rectangle();
    QCOMPARE(display.size(), QSizeF(350, 24));
    QCOMPARE(display.x(), qreal(int(int(content->captions().last()->boundingRect().width()) + 70.0)));
}

void TestChannelPages::diagnosticsChannelPage_data()
{
    QTest::addColumn<int>("channel"); // of the Tovan: 1 one-way, 2 two-way
    QTest::addColumn<bool>("wayNames");
    QTest::newRow("one-way") << 1 << false;
    QTest::newRow("two-way") << 2 << true;
}

void TestChannelPages::diagnosticsChannelPage()
{
    QFETCH(int, channel);
    QFETCH(bool, wayNames);
    using Page = GUI::DetailsViews::CChannelDetailsPageDiagnostics;
    TovanPage<Page> rig(m_driver.get(), channel, 14);
    QVERIFY(rig.ok);
    ProjectFixture &p = rig.p;
    GUI::CChannelDetailsViewDefinition &definition = rig.definition;
    Exposed<Page> &page = *rig.page;
    page.ensurePolished();
    // "Clear error" under Function 48 in the bar, after the general error LED.
    auto *clear = page.item(AChannelDetailsPage::FI_Acknowledge);
    QVERIFY(clear);
    QCOMPARE(clear->label(), QStringLiteral("Clear error"));
    QCOMPARE(page.item(Page::kGeneralErrorFunction)->label(), QStringLiteral("General error"));
    auto *bar = dynamic_cast<QGraphicsLinearLayout *>(page.mainBar()->layout());
    QVERIFY(bar && bar->count() == 2);
    QCOMPARE(page.content()->errorDisplay() != nullptr, true);
    QCOMPARE(page.content()->leds().size(),
             GUI::DetailsViews::CDiagnosticsContentWidget::gridEntries(page.propertiesForMonitoring()).size());
    QStringList names;
    for (QGraphicsSimpleTextItem *text : page.content()->wayNames())
        names << text->text();
    QStringList expected;
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    if (wayNames) {
        QVERIFY(p.controller().speakerSetupInfo(definition.speakerId(), setup));
        expected << setup.wayNameShort(0) << setup.wayNameShort(0) << setup.wayNameShort(1) << setup.wayNameShort(1);
    }
    QCOMPARE(names, expected);
}

namespace {

// The models of a required-names "models" column; empty for a name the database must not hold.
QSet<QString> modelsOfColumn(const QString &column)
{
    const QStringList can{ "Holma", "Mirra", "Kelo" };
    const QStringList family{ "Tovan", "Pessa", "Ulvo", "Wendo" };
    QSet<QString> models;
    if (column.startsWith(QLatin1String("none")))
        return models;
    for (QString group : column.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        group = group.section(QLatin1Char('='), 0, 0).trimmed();
        QStringList add;
        if (group == QLatin1String("all"))
            add = can + family + QStringList{ "Lx", "Vantor" };
        else if (group == QLatin1String("amps"))
            add = can + family;
        else if (group == QLatin1String("can"))
            add = can;
        else if (group == QLatin1String("family"))
            add = family;
        else if (bool hex = false; group.toUInt(&hex, 16), hex) // a GUID: its model byte names the model
            add << quorvel::CoreLib::deviceEnumToString(quorvel::CoreLib::DeviceType(group.toUInt(nullptr, 16) & 0xFF0000FFu));
        else {
            add << group;
        }
        for (const QString &model : add)
            models.insert(model);
    }
    return models;
}

} // namespace

// Each page class is built on a channel of a model it serves; the scripted modules record the
// control functions its items ask for (type and name). Every such name must be in the
// required-names list with the item type among its controls and a model the page serves, and
// the driver must know the control function. The extended EQ names are the controller's own.
void TestChannelPages::nameCheck()
{
    QFile file(QStringLiteral(REQUIRED_NAMES));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QStringList> required; // name -> models column, controls column
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        if (columns.size() >= 5)
            required.insert(columns.at(0), { columns.at(3), columns.at(4) });
    }
    QVERIFY(required.size() > 100);

    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    const quint16 kelo = p.addDevice(kKelo, 1, 9, true);
    p.setSpeakerSetup(CDeviceChannelKey(kelo, 1), kKeloLoCutSetup);
    QVERIFY(m_driver->driverCache());
    const QStringList can{ "Holma", "Mirra", "Kelo" };
    const QStringList family{ "Tovan", "Pessa", "Ulvo", "Wendo" };
    auto modules = [&p] {
        return QList<FakeRemoteModule *>{ static_cast<FakeRemoteModule *>(p.gui().base().can),
                                          static_cast<FakeRemoteModule *>(p.gui().base().oca) };
    };
    auto check = [&](const char *pageName, const QStringList &served, const std::function<QWidget *()> &build) {
        for (FakeRemoteModule *module : modules())
            module->calls.clear();
        std::unique_ptr<QWidget> page(build());
        page->ensurePolished();
        QSet<QString> asked;
        for (FakeRemoteModule *module : modules())
            for (const QString &call : module->calls)
                if (call.startsWith(QLatin1String("controlFunctionInfo(")))
                    asked.insert(call.mid(20, call.size() - 21));
        QVERIFY2(!asked.isEmpty(), pageName);
        for (const QString &entry : asked) {
            const int type = entry.section(QLatin1Char(','), 0, 0).toInt();
            const QString name = entry.section(QLatin1Char(','), 1);
            const QString where = QStringLiteral("%1: %2 (type %3)").arg(QLatin1String(pageName), name).arg(type);
            QVERIFY2(required.contains(name), qPrintable(where + " is not in the required names"));
            const QStringList controls = required.value(name).at(1).split(QLatin1Char(','));
            QVERIFY2(controls.contains(QString::number(type)), qPrintable(where + " has no such control listed"));
            const QSet<QString> models = modelsOfColumn(required.value(name).at(0));
            bool servedModel = false;
            for (const QString &model : served)
                servedModel |= models.contains(model);
            QVERIFY2(servedModel, qPrintable(where + " is on no model the page serves"));
            quorvel::RemLib::RemoteDriver::CControlFunctionInfo info;
            QVERIFY2(m_driver->driverCache()->controlFunctionInfo(quorvel::Gui::RemoteControlType(type), name, info),
                     qPrintable(where + " has no control function in the driver"));
        }
    };
    auto channelPage = [&](auto *tag, quint16 device, int channel, int pageId) {
        using Page = std::remove_pointer_t<decltype(tag)>;
        return [&p, device, channel, pageId]() -> QWidget * {
            auto *definition = new GUI::CChannelDetailsViewDefinition;
            p.controller().deviceManager()->channelDetailsViewDefinition(CDeviceChannelKey(device, channel), *definition);
            CPageInfo info = generalPageInfo(CDeviceChannelKey(device, channel));
            info.setPageId(GUI::ChannelDetailsViewPageID(pageId));
            auto *page = new Page(nullptr, definition, info);
            definition->setParent(page); // the definition goes with the page
            return page;
        };
    };
    using namespace GUI::DetailsViews;
    check("General Kelo", can, channelPage(static_cast<CChannelDetailsPageGeneralKelo *>(nullptr), kelo, 1, 8));
    check("General Lx", family, channelPage(static_cast<CChannelDetailsPageGeneralLxNumber *>(nullptr), p.tovan, 1, 8));
    check("General Lx Tarvex", family, channelPage(static_cast<CChannelDetailsPageGeneralLxNumberTV *>(nullptr), p.tovan, 4, 8));
    check("Levels", can + family, channelPage(static_cast<CChannelDetailsPageLevels *>(nullptr), kelo, 1, 10));
    check("Frequency generator", can + family,
          channelPage(static_cast<CChannelDetailsPageFrequencyGenerator *>(nullptr), p.tovan, 1, 11));
    check("Load monitoring", family, channelPage(static_cast<CChannelDetailsPageLoadMon *>(nullptr), p.tovan, 2, 12));
    check("Load monitoring Kelo", can, channelPage(static_cast<CChannelDetailsPageLoadMonKelo *>(nullptr), kelo, 1, 12));
    check("Stavik", can + family, channelPage(static_cast<CChannelDetailsPageStavik *>(nullptr), kelo, 1, 13));
    check("Diagnostics", QStringList{ "Holma", "Mirra", "Kelo", "Tovan" },
          channelPage(static_cast<CChannelDetailsPageDiagnostics *>(nullptr), p.tovan, 1, 14));
    check("Diagnostics NoTemp", QStringList{ "Pessa", "Ulvo", "Wendo" },
          channelPage(static_cast<CChannelDetailsPageDiagnosticsNoTemp *>(nullptr), p.tovan, 1, 14));
    check("Device diagnostics", QStringList{ "Holma", "Mirra", "Kelo", "Tovan" }, [&p]() -> QWidget * {
        auto *definition = new GUI::CDeviceDetailsViewDefinition;
        p.controller().deviceManager()->deviceDetailsViewDefinition(quorvel::CoreLib::DataTypes::CDeviceKey(p.tovan),
                                                                    *definition);
        CPageInfo info(CPageInfo::PT_Device);
        info.setTargetKey(quorvel::CoreLib::DataTypes::CDeviceKey(p.tovan));
        auto *page = new CDeviceDetailsPageDiagnostics(nullptr, definition, info);
        definition->setParent(page);
        return page;
    });
    // The EQ pages bind the controller's extended properties, for the items they create.
    const struct { const char *name; int type; } extended[] = {
        { "X_Eq", quorvel::Gui::RCT_Eq }, { "X_Eq1AB", quorvel::Gui::RCT_Eq }, { "X_Eq2AB", quorvel::Gui::RCT_Eq },
    };
    for (const auto &row : extended) {
        const auto *property = Controller::CRemLib::extendedProperty(QString::fromLatin1(row.name));
        QVERIFY2(property, row.name);
        QVERIFY2(std::find(property->itemTypes.begin(), property->itemTypes.end(), row.type) != property->itemTypes.end(),
                 row.name);
    }
    for (const char *name : { "X_Eq1", "X_Eq2" })
        QVERIFY2(Controller::CRemLib::extendedProperty(QString::fromLatin1(name)), name);
}

// The channel pages of the details windows: their layout rules as tables, and the pages
// built on the working project's devices of the shipping driver; here the General pages and
// the windows' page tables.

#include "channelpages.h"
#include "DeviceRig.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsProxyDigital.h"

#include <QMouseEvent>

void TestChannelPages::generalContentRects_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("textWidth");
    QTest::addColumn<bool>("fader");
    QTest::addColumn<double>("levelMax"); // the level item's maximum (fader) or minimum height
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QStringList>("rects"); // input, level, OVL, GR, OVR, WRN, GR meter, T meter
    // 400 x 300: colW 100, halfW 200, base 240; input 20 high, level text 50 wide.
    QTest::newRow("400x300") << 400.0 << 300.0 << 50.0 << true << 1000.0 << true
                             << QStringList{ "6,220 87x20",   "103,45 94x195", "240,25 60x19",   "240,49 60x19",
                                             "320,25 60x19",  "320,49 60x19",  "240,107 60x133", "320,107 60x133" };
    // A narrow font: the level item is 85 wide; a fader lower than 0.65 H keeps its maximum.
    QTest::newRow("narrow text, low fader") << 400.0 << 300.0 << 30.0 << true << 150.0 << true
                                            << QStringList{ "6,220 87x20",   "107,90 85x150", "240,25 60x19",
                                                            "240,49 60x19",  "320,25 60x19",  "320,49 60x19",
                                                            "240,107 60x133", "320,107 60x133" };
    // colW 75 below 85: the level item is the column's width; another item type takes its
    // minimum height.
    QTest::newRow("narrow column, digital") << 300.0 << 200.0 << 30.0 << false << 40.0 << true
                                            << QStringList{ "-6,140 87x20",  "75,120 75x40",  "180,17 45x19",
                                                            "180,41 45x19",  "240,17 45x19",  "240,41 45x19",
                                                            "180,71 45x89",  "240,71 45x89" };
    QTest::newRow("zero width") << 0.0 << 300.0 << 50.0 << true << 1000.0 << false << QStringList();
    QTest::newRow("negative height") << 400.0 << -1.0 << 50.0 << true << 1000.0 << false << QStringList();
}

void TestChannelPages::generalContentRects()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, textWidth);
    QFETCH(bool, fader);
    QFETCH(double, levelMax);
    QFETCH(bool, placed);
    QFETCH(QStringList, rects);
    AChannelDetailsPageGeneral::ContentMetrics metrics;
    metrics.width = w;
    metrics.height = h;
    metrics.levelTextWidth = textWidth;
    metrics.inputHeight = 20;
    metrics.levelIsFader = fader;
    metrics.levelMaximumHeight = fader ? levelMax : 5000;
    metrics.levelMinimumHeight = fader ? 1 : levelMax;
    AChannelDetailsPageGeneral::ContentRects out;
    out.input = QRectF(1, 2, 3, 4);
    QCOMPARE(AChannelDetailsPageGeneral::contentRects(metrics, out), placed);
    if (!placed) {
        QCOMPARE(out.input, QRectF(1, 2, 3, 4));
        return;
    }
    const QStringList got{ rectText(out.input), rectText(out.level),   rectText(out.ovl),     rectText(out.gr),
                           rectText(out.ovr),   rectText(out.wrn),     rectText(out.grMeter), rectText(out.temperatureMeter) };
    QCOMPARE(got, rects);
    // The dividers of the same width: a quarter and a half.
    QCOMPARE(AChannelDetailsPageGeneral::CContentWidget::dividerXs(int(w)), QList<int>({ int(w) / 4, int(w) / 2 }));
}

void TestChannelPages::generalFilterBarPlan_data()
{
    using Filters = QVector<AChannelDetailsPageGeneral::FilterEntry>;
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QString>("plan");
    const RemoteControlType sw = quorvel::Gui::RCT_Switch;
    const RemoteControlType digital = quorvel::Gui::RCT_Digital;
    const RemoteControlType display = quorvel::Gui::RCT_Display;
    const RemoteControlType led = quorvel::Gui::RCT_Led;
    QTest::newRow("none") << Filters() << "stretch";
    QTest::newRow("switch keeps its label") << Filters{ { 1, sw, "LoCut" } } << "F1/87 stretch";
    QTest::newRow("value gets a caption") << Filters{ { 1, sw, "LoCut" }, { 3, digital, "Gain" } }
                                          << "F1/87 caption:Gain F3/87- stretch";
    // "CPL" goes last, right-aligned and 150 wide, whatever its number; as a value with a caption.
    QTest::newRow("CPL value first") << Filters{ { 1, digital, "CPL" }, { 2, sw, "HF Ext" }, { 3, sw, "Boost" } }
                                     << "F2/87 F3/87 stretch caption:CPL F1/150-R";
    QTest::newRow("CPL switch") << Filters{ { 2, sw, "CPL" }, { 3, digital, "Gain" } }
                                << "caption:Gain F3/87- stretch F2/150R";
    // The label is compared exactly; a later "CPL" replaces an earlier one.
    QTest::newRow("cpl lower case") << Filters{ { 2, sw, "cpl" } } << "F2/87 stretch";
    QTest::newRow("two CPL") << Filters{ { 1, sw, "CPL" }, { 2, digital, "CPL" } } << "stretch caption:CPL F2/150-R";
    // Read-outs of a Tarvex setup: Displays like Digitals, LEDs captioned without width or stretch.
    QTest::newRow("Tarvex read-outs") << Filters{ { 1, display, "Gain" }, { 2, digital, "X" }, { 3, led, "Boost" } }
                                      << "caption:Gain F1/87- caption:X F2/87- caption:Boost F3/0-~ stretch";
    // A CPL shown as an LED or a Digital gets its caption as a Display does.
    QTest::newRow("Tarvex CPL LED") << Filters{ { 1, led, "CPL" }, { 3, display, "Boost" } }
                                    << "caption:Boost F3/87- stretch caption:CPL F1/150-R";
}

void TestChannelPages::generalFilterBarPlan()
{
    QFETCH(QVector<AChannelDetailsPageGeneral::FilterEntry>, filters);
    QFETCH(QString, plan);
    QCOMPARE(planText(AChannelDetailsPageGeneral::filterBarPlan(filters)), plan);
}

void TestChannelPages::generalBuild()
{
    KeloGeneral rig(m_driver.get());
    GeneralPage &page = *rig.page;
    QVERIFY(page.muteBar() && page.filterBar() && page.contentWidget());
    // Mute bar: caption, mute, "Error", the channel error LED, then the delay switch and time.
    QCOMPARE(rig.barEntries(page.muteBar()),
             QStringList({ "text:Channel", "0", "text:Error", "30", "1", "2" }));
    // Filter bar on the LoCut setup: the invisible spacer, then filter 1 as a switch with its label.
    QCOMPARE(rig.barEntries(page.filterBar()), QStringList({ "text:..", "3" }));
    QCOMPARE(page.item(AChannelDetailsPage::FI_Filter1)->controlType(), quorvel::Gui::RCT_Switch);
    QCOMPARE(page.item(AChannelDetailsPage::FI_Filter1)->label(), QStringLiteral("LoCut"));
    QVERIFY(!page.item(AChannelDetailsPage::FI_Filter2) && !page.item(AChannelDetailsPage::FI_Filter3));
    // The fixed widths; the delay switch is widened to show its caption whole.
    const QList<QPair<int, int>> widths{ { 0, 87 }, { 2, 150 }, { 3, 87 } };
    for (const auto &w : widths) {
        auto *entry = dynamic_cast<QGraphicsLayoutItem *>(page.item(w.first)->graphicsItem());
        QCOMPARE(entry->minimumWidth(), qreal(w.second));
        QCOMPARE(entry->maximumWidth(), qreal(w.second));
    }
    auto *delayOn = dynamic_cast<QGraphicsLayoutItem *>(page.item(AChannelDetailsPage::FI_DelayOn)->graphicsItem());
    QVERIFY2(delayOn->minimumWidth() > 46, qPrintable(QString::number(delayOn->minimumWidth())));
    QCOMPARE(delayOn->maximumWidth(), delayOn->minimumWidth());
    // Content items: labels and set-up; the device bar sits below the content in the body.
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputSource)->label(), QStringLiteral("Input Routing"));
    QCOMPARE(page.item(AChannelDetailsPage::FI_PotiLevel)->label(), QStringLiteral("Level (dB)"));
    QCOMPARE(page.item(AChannelDetailsPage::FI_GrHead)->label(), QStringLiteral("GR/Headroom (dB)"));
    QCOMPARE(page.item(AChannelDetailsPage::FI_GrHead)->limitMinimum(QString()).toDouble(), -30.0);
    QCOMPARE(page.item(AChannelDetailsPage::FI_AmpTemperature)->limitMaximum(QString()).toDouble(), 80.0);
    const struct { int function; const char *label; bool wayNames; } leds[] = {
        { AChannelDetailsPage::FI_RemHoldOvl, "OVL", false }, { AChannelDetailsPage::FI_AmpTempOff, "OVR", false },
        { AChannelDetailsPage::FI_RemHoldGr, "GR", true },    { AChannelDetailsPage::FI_AmpTempWarn, "WRN", true },
    };
    for (const auto &led : leds) {
        auto *item = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsLed *>(page.item(led.function));
        QVERIFY2(item, led.label);
        QCOMPARE(item->label(), QString::fromLatin1(led.label));
        QCOMPARE(item->wayNamesVisible(), led.wayNames);
    }
    auto *body = dynamic_cast<QGraphicsLinearLayout *>(page.pageBody()->layout());
    QVERIFY(body);
    QCOMPARE(body->count(), 4);
    QCOMPARE(body->itemAt(1), static_cast<QGraphicsLayoutItem *>(page.filterBar()));
    QCOMPARE(body->itemAt(3), static_cast<QGraphicsLayoutItem *>(page.deviceBar()));
    // A second polish builds nothing more.
    const int items = page.itemCount();
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(&page, &polish);
    QCOMPARE(page.itemCount(), items);
}

// The filter bar of built pages: a value filter of a plain setup becomes a Digital under its
// own caption; a supported filter whose metadata cannot be read is left out.
void TestChannelPages::generalFilterBarOnPage()
{
    using Plain = GUI::DetailsViews::CChannelDetailsPageGeneralLxNumber;
    constexpr quint16 kPlainCplSetup = 71; // no Tarvex setup; filter 2 "CPL", a value
    {
        LxGeneral<Plain> lx(m_driver.get(), &ProjectFixture::tovan, 1, kPlainCplSetup);
        QVERIFY(!lx.definition.isTVSetup());
        auto *filter = lx.page->item(AChannelDetailsPage::FI_Filter2);
        QVERIFY(filter);
        QCOMPARE(filter->controlType(), quorvel::Gui::RCT_Digital);
        QCOMPARE(filter->label(), QString());
        auto *bar = dynamic_cast<QGraphicsLinearLayout *>(lx.page->filterBar()->layout());
        QVERIFY(bar && bar->count() == 3);
        auto *caption = dynamic_cast<TextItem *>(bar->itemAt(1));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("CPL"));
        QCOMPARE(bar->itemAt(2), dynamic_cast<QGraphicsLayoutItem *>(filter->graphicsItem()));
        QCOMPARE(bar->itemAt(2)->maximumWidth(), 150.0);
        QVERIFY(bar->alignment(bar->itemAt(2)) & Qt::AlignRight);
    }

    // The Boost setup's filter 3 on a device known to the project, whose metadata the driver then
    // cannot read (a copy without the Kelo's filter 3 object): left out of the rebuilt bar.
    KeloGeneral rig(m_driver.get(), kKeloBoostSetup);
    QCOMPARE(rig.barEntries(rig.page->filterBar()), QStringList({ "text:..", "5" }));
    const DriverOnCopy noFilter3(m_driver.get(), { QStringLiteral(
        "DELETE FROM guidsandobjects WHERE guid = 'A7000106' AND objectid IN "
        "(SELECT id FROM objects WHERE Name = 'Config_Filter3')") });
    QVERIFY(noFilter3.ok());
    rig.page = std::make_unique<GeneralPage>(nullptr, &rig.definition, generalPageInfo(rig.channel));
    rig.page->ensurePolished();
    QCOMPARE(rig.barEntries(rig.page->filterBar()), QStringList({ "text:.." }));
    QVERIFY(rig.page->item(AChannelDetailsPage::FI_Mute));
}

void TestChannelPages::generalLayoutOnPage()
{
    KeloGeneral rig(m_driver.get());
    GeneralPage &page = *rig.page;
    AChannelDetailsPageGeneral::CContentWidget *content = page.contentWidget();
    content->setGeometry(QRectF(0, 0, 400, 300));
    page.layoutContent();
    auto rect = [&page](int function) { return page.item(function)->rectangle(); };
    QCOMPARE(rect(AChannelDetailsPage::FI_InputSource).x(), 6.0);
    QCOMPARE(rect(AChannelDetailsPage::FI_InputSource).right(), 93.0);
    QCOMPARE(rect(AChannelDetailsPage::FI_InputSource).bottom(), 240.0);
    QCOMPARE(rect(AChannelDetailsPage::FI_RemHoldOvl), QRectF(240, 25, 60, 19));
    QCOMPARE(rect(AChannelDetailsPage::FI_AmpTempWarn), QRectF(320, 49, 60, 19));
    // The meters: 133 high on the bottom line (at least 84 wide, their minimum).
    QCOMPARE(rect(AChannelDetailsPage::FI_GrHead).topLeft(), QPointF(240, 107));
    QCOMPARE(rect(AChannelDetailsPage::FI_GrHead).height(), 133.0);
    QCOMPARE(rect(AChannelDetailsPage::FI_AmpTemperature).topLeft(), QPointF(320, 107));
    // The level item's width from the page font's " -57.50 ".
    const qreal t = QFontMetricsF(page.font()).horizontalAdvance(QStringLiteral(" -57.50 "));
    QCOMPARE(rect(AChannelDetailsPage::FI_PotiLevel).width(), qreal(int(qMin(qMax(t + 44, qreal(85)), qreal(100)))));
    QCOMPARE(rect(AChannelDetailsPage::FI_PotiLevel).bottom(), 240.0);
    // A content area without size moves nothing.
    content->setGeometry(QRectF(0, 0, 0, 300));
    page.layoutContent();
    QCOMPARE(rect(AChannelDetailsPage::FI_RemHoldOvl), QRectF(240, 25, 60, 19));
}

// A model without the delay time or the level section's items still builds the rest.
void TestChannelPages::generalMissingItems()
{
    KeloGeneral rig(m_driver.get(), kKeloLoCutSetup,
                    { "ChStatus_MsDelay", "ChStatus_RemHold_Ovl", "ChStatus_GrHead", "ChStatus_AmpTemperature",
                      "Config_PotiLevel" });
    GeneralPage &page = *rig.page;
    QCOMPARE(rig.barEntries(page.muteBar()), QStringList({ "text:Channel", "0", "text:Error", "30", "1" }));
    QVERIFY(!page.item(AChannelDetailsPage::FI_MsDelay) && !page.item(AChannelDetailsPage::FI_GrHead));
    QVERIFY(page.item(AChannelDetailsPage::FI_RemHoldGr));
    page.contentWidget()->setGeometry(QRectF(0, 0, 400, 300));
    page.layoutContent();
    page.setDelayUnit(quorvel::CoreLib::DataTypes::UnitDelay::Feet);
    page.setTemperatureUnit(quorvel::CoreLib::DataTypes::UnitTemperature::Fahrenheit);
    QCOMPARE(page.item(AChannelDetailsPage::FI_RemHoldGr)->rectangle(), QRectF(240, 49, 60, 19));
}

void TestChannelPages::generalSpeakerSetupRebuild()
{
    KeloGeneral rig(m_driver.get());
    GeneralPage &page = *rig.page;
    Controller::AController &c = rig.p.controller();
    const CDevicePropertyKey loCut(rig.kelo, 1, QStringLiteral("Config_Filter1"));
    const CDevicePropertyKey boost(rig.kelo, 1, QStringLiteral("Config_Filter3"));
    auto counts = [&] { return MonitoringProbe::counts(c, loCut) + ' ' + MonitoringProbe::counts(c, boost); };
    const QString before = counts();
    int processed = 0;
    page.monitorItems(true, &processed);
    QVERIFY(processed > 0);
    const QString monitoredLoCut = counts();
    QVERIFY(monitoredLoCut != before);
    const QList<quint64> oldIds = page.filterItemIds();
    QCOMPARE(oldIds.size(), 1);
    // Another channel's setup change (any channel) rebuilds from this channel's own definition.
    QVERIFY(rig.p.setSpeakerSetup(rig.channel, kKeloBoostSetup));
    supportFilters(rig.p, kKeloBoostSetup);
    page.onDataChanged(DataType(2), QVariant(CDeviceChannelKey(rig.kelo, 2).toString()),
                       DataModel::CDeviceChannelRecord::M_SpeakerSetup, QVariant());
    QCOMPARE(rig.definition.speakerId(), kKeloBoostSetup);
    QCOMPARE(rig.barEntries(page.filterBar()), QStringList({ "text:..", "5" }));
    const QList<quint64> newIds = page.filterItemIds();
    QCOMPARE(newIds.size(), 1);
    QVERIFY(!oldIds.contains(newIds.first()));
    QVERIFY(!page.item(AChannelDetailsPage::FI_Filter1));
    auto *body = dynamic_cast<QGraphicsLinearLayout *>(page.pageBody()->layout());
    QCOMPARE(body->itemAt(1), static_cast<QGraphicsLayoutItem *>(page.filterBar()));
    // LoCut given back, Boost taken.
    const QString monitoredBoost = counts();
    QCOMPARE(monitoredBoost.section(' ', 0, 0), before.section(' ', 0, 0));
    QVERIFY(monitoredBoost.section(' ', 1, 1) != before.section(' ', 1, 1));
    // Other changes of a channel leave the bar.
    page.onDataChanged(DataType(2), QVariant(rig.channel.toString()), 0x1, QVariant());
    QCOMPARE(page.filterItemIds(), newIds);
    rig.page.reset();
    QCOMPARE(counts(), before);
}

void TestChannelPages::generalUnits()
{
    using quorvel::CoreLib::DataTypes::UnitDelay;
    using quorvel::CoreLib::DataTypes::UnitTemperature;
    KeloGeneral rig(m_driver.get());
    GeneralPage &page = *rig.page;
    const UnitDelay delayBefore = P7742::unitDelay;
    const UnitTemperature temperatureBefore = P7742::unitTemperature;
    auto *delay = page.item(AChannelDetailsPage::FI_MsDelay);
    QCOMPARE(delay->suffix().trimmed(), QStringLiteral("ms"));
    // Through the project settings' notice, as the page hears of it.
    DataModel::CProjectSettingsRecord settings;
    settings.setValidMembers(0);
    settings.setUnitDelay(UnitDelay::Feet);
    settings.setUnitTemperature(UnitTemperature::Fahrenheit);
    P7742::unitDelay = UnitDelay::Feet;
    P7742::unitTemperature = UnitTemperature::Fahrenheit;
    QVERIFY(rig.p.controller().setRecord(settings.uniqueId(), &settings));
    page.onDataChanged(DataType(19), QVariant(), DataModel::CProjectSettingsRecord::M_UnitDelay
                                                   | DataModel::CProjectSettingsRecord::M_UnitTemperature, QVariant());
    QCOMPARE(delay->suffix().trimmed(), QStringLiteral("ft"));
    QVERIFY(delay->propertyUnitConverter() != nullptr);
    auto *temperature = page.item(AChannelDetailsPage::FI_AmpTemperature);
    QCOMPARE(temperature->label(), QStringLiteral("T (%1)").arg(
                                       quorvel::CoreLib::DataTypes::CTemperature::suffix(UnitTemperature::Fahrenheit)));
    QVERIFY(temperature->propertyUnitConverter() != nullptr);
    // Back to the base units: no converter.
    page.setDelayUnit(UnitDelay::Ms);
    QCOMPARE(delay->suffix().trimmed(), QStringLiteral("ms"));
    QVERIFY(delay->propertyUnitConverter() == nullptr);
    P7742::unitDelay = delayBefore;
    P7742::unitTemperature = temperatureBefore;
}

// The windows' page classes by model and Tarvex setup.
// A CAN amplifier's General page operated as a user does, with the remote manager behind the
// page as its window and the main window put it, in Tuning: the mute clicked with the mouse
// and the delay stepped with the Up key in its entry field reach the device layer.
void TestChannelPages::generalControlsWrite()
{
    using quorvel::Gui::Graphics::Items::CControlData;
    using quorvel::Gui::Graphics::Items::CGraphicsDigital;
    KeloGeneral rig(m_driver.get());
    GeneralPage *page = rig.page.get();
    Controller::CRemoteManager *remote = rig.p.controller().remoteManager();
    connect(page, &GUI::DetailsViews::ADetailsPage::tryAction, remote, &Controller::CRemoteManager::remoteTryAction,
            Qt::DirectConnection);
    connect(page, &GUI::DetailsViews::ADetailsPage::action, remote, &Controller::CRemoteManager::remoteAction,
            Qt::DirectConnection);
    const ApplicationOperationMode mode = appOpMode;
    appOpMode = AOM_Rehearse;
    const CDevicePropertyKey muteKey(rig.kelo, 1, QStringLiteral("Config_Mute"));
    const CDevicePropertyKey delayKey(rig.kelo, 1, QStringLiteral("ChStatus_MsDelay"));
    storeValue(rig.p, muteKey, 0);
    storeValue(rig.p, delayKey, 0.0);
    page->resize(586, 460);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->monitorItems(true);
    auto at = [page](CControlData *item) { return page->mapFromScene(item->graphicsItem()->sceneBoundingRect().center()); };
    CControlData *mute = page->item(AChannelDetailsPage::FI_Mute);
    auto *delay = dynamic_cast<CGraphicsDigital *>(page->item(AChannelDetailsPage::FI_MsDelay));
    QVERIFY(mute && delay);
    DeviceRig::clearCalls(rig.p.gui().base());
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, at(mute));
    QCOMPARE(DeviceRig::written(rig.p.gui().base()), QStringList{ QStringLiteral("Config_Mute@1/0=1") });
    DeviceRig::clearCalls(rig.p.gui().base());
    // The pointer onto the delay opens its entry field (the event carries its screen position).
    const QPoint onDelay = at(delay);
    QMouseEvent move(QEvent::MouseMove, onDelay, page->viewport()->mapTo(page->window(), onDelay),
                     page->viewport()->mapToGlobal(onDelay), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page->viewport(), &move);
    QTRY_VERIFY_WITH_TIMEOUT(delay->entryField() != nullptr, 2000);
    QTest::keyClick(delay->entryField()->spinBox(), Qt::Key_Up);
    const QStringList written = DeviceRig::written(rig.p.gui().base());
    QCOMPARE(written.size(), 1);
    QVERIFY2(written.first().startsWith(QLatin1String("ChStatus_MsDelay@1/0="))
                 && written.first().section('=', 1).toDouble() > 0,
             qPrintable(written.first()));
    appOpMode = mode;
}

void TestChannelPages::generalWindowPage()
{
    using T = quorvel::CoreLib::DeviceType;
    using Widget = GUI::DetailsViews::CChannelDetailsWidget;
    KeloGeneral rig(m_driver.get());
    // Page id, model, Tarvex setup, the class the channel window builds (device: the device
    // window's page 23).
    const struct { int pageId; T type; bool tarvex; const char *page; } rows[] = {
        { 8, T::Kelo, false, "CChannelDetailsPageGeneralKelo" },
        { 8, T::Holma, true, "CChannelDetailsPageGeneralKelo" },
        { 8, T::Mirra, false, "CChannelDetailsPageGeneralKelo" },
        { 8, T::Tovan, false, "CChannelDetailsPageGeneralLxNumber" },
        { 8, T::Pessa, true, "CChannelDetailsPageGeneralLxNumberTV" },
        { 8, T::Ulvo, false, "CChannelDetailsPageGeneralNumberLx" },
        { 8, T::Wendo, true, "CChannelDetailsPageGeneralNumberLxTV" },
        { 8, T::Lx, false, "CChannelDetailsPageNotAvailable" },
        { 8, T::Vantor, false, "CChannelDetailsPageNotAvailable" },
        { 9, T::Holma, false, "CChannelDetailsPageEq" },
        { 9, T::Mirra, false, "CChannelDetailsPageEq" },
        { 9, T::Tovan, false, "CChannelDetailsPageEqLx" },
        { 9, T::Wendo, false, "CChannelDetailsPageEqLx" },
        { 9, T::Lx, false, "CChannelDetailsPageNotAvailable" },
        { 12, T::Holma, false, "CChannelDetailsPageLoadMonKelo" },
        { 12, T::Kelo, false, "CChannelDetailsPageLoadMonKelo" },
        { 12, T::Pessa, false, "CChannelDetailsPageLoadMon" },
        { 12, T::Ulvo, false, "CChannelDetailsPageLoadMon" },
        { 12, T::Lx, false, "CChannelDetailsPageNotAvailable" },
        { 14, T::Holma, false, "CChannelDetailsPageDiagnostics" },
        { 14, T::Mirra, false, "CChannelDetailsPageDiagnostics" },
        { 14, T::Tovan, false, "CChannelDetailsPageDiagnostics" },
        { 14, T::Pessa, false, "CChannelDetailsPageDiagnosticsNoTemp" },
        { 14, T::Wendo, false, "CChannelDetailsPageDiagnosticsNoTemp" },
        { 14, T::Vantor, false, "CChannelDetailsPageNotAvailable" },
        { 23, T::Holma, false, "CDeviceDetailsPageDiagnostics" },
        { 23, T::Mirra, false, "CDeviceDetailsPageDiagnostics" },
        { 23, T::Tovan, false, "CDeviceDetailsPageDiagnostics" },
        { 23, T::Pessa, false, "CDeviceDetailsPageDiagnosticsNoTemp" },
        { 23, T::Wendo, false, "CDeviceDetailsPageDiagnosticsNoTemp" },
        { 23, T::Vantor, false, "CDeviceDetailsPageNotAvailable" },
    };
    std::vector<std::pair<int, const char *>> everyModel{ { 10, "CChannelDetailsPageLevels" },
                                                          { 11, "CChannelDetailsPageFrequencyGenerator" },
                                                          { 13, "CChannelDetailsPageStavik" } };
    GUI::CDeviceDetailsViewDefinition device;
    auto built = [&](int pageId, T type, bool tarvex) {
        std::unique_ptr<QWidget> page;
        if (pageId == 23)
            page.reset(GUI::DetailsViews::CDeviceDetailsWidget::pageMaker(23, type)(nullptr, &device,
                                                                                   CPageInfo(CPageInfo::PT_Device)));
        else
            page.reset(Widget::pageMaker(pageId, type, tarvex)(nullptr, &rig.definition, generalPageInfo(rig.channel)));
        const QString name = QString::fromLatin1(page->metaObject()->className());
        return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    };
    for (const auto &row : rows)
        QCOMPARE(built(row.pageId, row.type, row.tarvex), QString::fromLatin1(row.page));
    // Levels, frequency generator and Stavik: every amplifier model.
    for (const auto &page : everyModel) {
        for (T type : { T::Holma, T::Kelo, T::Tovan, T::Wendo })
            QCOMPARE(built(page.first, type, false), QString::fromLatin1(page.second));
        QCOMPARE(built(page.first, T::Lx, false), QStringLiteral("CChannelDetailsPageNotAvailable"));
    }
}

void TestChannelPages::windowEqIndex()
{
    using GUI::DetailsViews::CChannelDetailsPageEq;
    using GUI::DetailsViews::CChannelDetailsWidget;
    using GUI::DetailsViews::CPageIndexes;
    ProjectFixture p(m_driver.get());
    offerFunctions(p);
    const CDeviceChannelKey key(p.tovan, 1);
    GUI::CChannelDetailsViewDefinition definition;
    QVERIFY(p.controller().deviceManager()->channelDetailsViewDefinition(key, definition));
    definition.setStartPageIndex(-1);
    auto manager = std::make_unique<GUI::DetailsViews::CDetailsWidgetManager>();
    auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    auto eqOf = [](CChannelDetailsWidget *window) { return qobject_cast<CChannelDetailsPageEq *>(window->page(9)); };

    manager->append(&definition, int(Qt::WindowNoState), nullptr);
    auto *window = qobject_cast<CChannelDetailsWidget *>(manager->find(key));
    QVERIFY(window && eqOf(window));
    const qint16 eqTab = qint16(window->tabWidget()->indexOf(eqOf(window)));
    QVERIFY(eqTab > 0);
    // The EQ view is set with the tab and read back with it; -1 leaves the view as it is.
    window->setCurrentIndex(CPageIndexes(eqTab, 1));
    QCOMPARE(window->tabWidget()->currentIndex(), int(eqTab));
    QCOMPARE(eqOf(window)->activePageIndex(), qint16(1));
    QVERIFY(eqOf(window)->eqControl1()->isVisibleTo(nullptr));
    QCOMPARE(window->currentIndex(), CPageIndexes(eqTab, 1));
    window->setCurrentIndex(CPageIndexes(eqTab, -1));
    QCOMPARE(window->currentIndex(), CPageIndexes(eqTab, 1));
    window->setCurrentIndex(CPageIndexes(eqTab, 2));

    // Closed for later on EQ2: the manager remembers it and restores the window on it.
    manager->saveAndCloseAll();
    settle();
    QVERIFY(manager->list().isEmpty());
    QCOMPARE(manager->lastPage(key), CPageIndexes(eqTab, 2));
    manager->restoreAll();
    window = qobject_cast<CChannelDetailsWidget *>(manager->find(key));
    QVERIFY(window && eqOf(window));
    QCOMPARE(window->currentIndex(), CPageIndexes(eqTab, 2));
    QVERIFY(eqOf(window)->eqControl2()->isVisibleTo(nullptr));
    QVERIFY(!eqOf(window)->overviewControl()->isVisibleTo(nullptr));
    manager.reset();
    settle();

    // A model whose page 9 is the not-available page has no EQ view to keep.
    GUI::CChannelDetailsViewDefinition lx(definition);
    lx.setDeviceType(quorvel::CoreLib::DeviceType::Lx);
    CChannelDetailsWidget plain(static_cast<QWidget *>(nullptr));
    QVERIFY(plain.setDetailsInfo(&lx));
    QVERIFY(plain.page(9) && !eqOf(&plain));
    plain.setCurrentIndex(CPageIndexes(eqTab, 2));
    QCOMPARE(plain.currentIndex(), CPageIndexes(eqTab, 0));
}

void TestChannelPages::lxGridPlaces_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("grid"); // switch width; A1, A2, A3, A4, D1; both LEDs; short label
    QTest::newRow("1000x400") << 1000.0 << 400.0 << true
                              << "77 | 56,184 56,210 56,266 56,292 135,184 | 75.8,88 10x10 75.8,114 | long";
    // At 690 and below the LEDs stand at 0.02 W; below 480 the label is short.
    QTest::newRow("690x400") << 690.0 << 400.0 << true
                             << "53 | 38,184 38,210 38,266 38,292 93,184 | 13.8,88 10x10 13.8,114 | long";
    QTest::newRow("480x400") << 480.0 << 400.0 << true
                             << "36 | 26,184 26,210 26,266 26,292 64,184 | 9.6,88 10x10 9.6,114 | long";
    QTest::newRow("479x400") << 479.0 << 400.0 << true
                             << "36 | 26,184 26,210 26,266 26,292 64,184 | 9.58,88 10x10 9.58,114 | short";
    QTest::newRow("zero height") << 1000.0 << 0.0 << false << "";
}

void TestChannelPages::lxGridPlaces()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(bool, placed);
    QFETCH(QString, grid);
    AChannelDetailsPageGeneralLx::GridMetrics metrics;
    metrics.width = w;
    metrics.height = h;
    metrics.fallback = true;
    metrics.regularTextWidth = 41; // t/2 is an integer division
    metrics.groupTextWidth = 100;
    AChannelDetailsPageGeneralLx::GridPlaces places;
    QCOMPARE(AChannelDetailsPageGeneralLx::gridPlaces(metrics, places), placed);
    if (!placed)
        return;
    auto point = [](const QPointF &p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
    QStringList switches;
    for (int i = 0; i < 5; ++i)
        switches << point(places.switches[i]);
    const QString got = QStringLiteral("%1 | %2 | %3 %4x%5 %6 | %7")
                            .arg(places.switchWidth)
                            .arg(switches.join(QLatin1Char(' ')), point(places.fallbackLed.topLeft()))
                            .arg(places.fallbackLed.width())
                            .arg(places.fallbackLed.height())
                            .arg(point(places.overrideLed.topLeft()),
                                 places.shortFallbackLabel ? QStringLiteral("short") : QStringLiteral("long"));
    QCOMPARE(got, grid);
    // The captions: the rows' labels left of the grid, "Regular" and the group caption
    // centred on the right column above rows 1 and 3.
    const int x2 = places.switches[4].toPoint().x();
    const int c = int(0.73 * h);
    QCOMPARE(places.row12Caption, QPointF(0.02 * w - 5, c - 82 - 11));
    QCOMPARE(places.row34Caption, QPointF(0.02 * w - 5, c - 11));
    QCOMPARE(places.routingCaption, QPointF(x2 - 37, 0.807 * h));
    QCOMPARE(places.regularCaption, QPointF(x2 - 20, c - 108 - 20));
    QCOMPARE(places.groupCaption, QPointF(x2 - 50, c - 26 - 20));
    QCOMPARE(places.switches[7], QPointF(x2, c));
}

void TestChannelPages::lxFallbackDisplay_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("shown"); // fallback LED, override LED, "Regular", group caption: its text
    QTest::newRow("off, off") << 0 << "0000:Fallback / Override";
    QTest::newRow("on, off") << 1 << "1011:Fallback";
    QTest::newRow("off, on") << 2 << "0111:Override";
    QTest::newRow("on, on") << 3 << "1111:Fallback / Override";
}

void TestChannelPages::lxFallbackDisplay()
{
    QFETCH(int, bits);
    QFETCH(QString, shown);
    const auto d = AChannelDetailsPageGeneralLx::fallbackDisplay(quint8(bits));
    const QString got = QStringLiteral("%1%2%3%4:%5")
                            .arg(int(d.fallbackLed))
                            .arg(int(d.overrideLed))
                            .arg(int(d.regularCaption))
                            .arg(int(d.groupCaption))
                            .arg(d.groupText);
    QCOMPARE(got, shown);
}

void TestChannelPages::lxBuild()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageGeneralLxNumber;
    LxGeneral<Page> rig(m_driver.get(), &ProjectFixture::tovan, 1, ProjectFixture::kOneWaySetup);
    auto &page = *rig.page;
    QStringList labels;
    QStringList tips;
    for (int function = AChannelDetailsPage::FI_InputEnable1; function <= AChannelDetailsPage::FI_InputEnable8; ++function) {
        auto *item = page.item(function);
        QVERIFY(item);
        QCOMPARE(item->controlType(), quorvel::Gui::RCT_Switch);
        labels << item->label();
        tips << rig.toolTip(function);
    }
    QCOMPARE(labels, QStringList({ "A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4" }));
    QCOMPARE(tips.first(), QStringLiteral("Input A1"));
    QCOMPARE(tips.last(), QStringLiteral("Input D4"));
    // Function 6 holds the last hidden stream read-out; no input list.
    auto *last = page.item(AChannelDetailsPage::FI_InputSource);
    QVERIFY(last);
    QCOMPARE(last->controlType(), quorvel::Gui::RCT_Display);
    QCOMPARE(last->functionKey(), rig.deviceKey(QStringLiteral("Input_Digital_TxStream"), 4).toString());
    QVERIFY(!last->graphicsItem()->isVisible());
    // Fallback support: both lists hidden, both LEDs, the captions.
    QVERIFY(page.item(AChannelDetailsPage::FI_InputFallbackMode) && page.item(AChannelDetailsPage::FI_InputOverrideMode));
    QVERIFY(!page.item(AChannelDetailsPage::FI_InputFallbackMode)->graphicsItem()->isVisible());
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputOverrideActive)->label(), QStringLiteral("Override (A3)"));
    QVERIFY(page.regularCaption() && page.groupCaption());
    // The layout on a 1000 x 400 content area.
    page.contentWidget()->setGeometry(QRectF(0, 0, 1000, 400));
    page.layoutContent();
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputEnable1)->rectangle().topLeft(), QPointF(56, 184));
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputEnable1)->rectangle().width(), 77.0);
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputEnable8)->rectangle().topLeft(), QPointF(135, 292));
    // (asked for 10 x 10; the LED keeps its own minimum size)
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputFallbackActive)->rectangle().topLeft(), QPointF(75.8, 88));
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputOverrideActive)->rectangle().topLeft(), QPointF(75.8, 114));
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputFallbackActive)->label(), QStringLiteral("Fallback active"));
    // Below 480 the label is short.
    page.contentWidget()->setGeometry(QRectF(0, 0, 470, 400));
    page.layoutContent();
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputFallbackActive)->label(), QStringLiteral("Fallback"));
}

void TestChannelPages::lxNoFallback()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageGeneralNumberLx;
    LxGeneral<Page> rig(m_driver.get(), &ProjectFixture::tovan, 1, ProjectFixture::kOneWaySetup, false);
    auto &page = *rig.page;
    for (int function = AChannelDetailsPage::FI_InputFallbackMode; function <= AChannelDetailsPage::FI_InputOverrideActive;
         ++function)
        QVERIFY(!page.item(function));
    QVERIFY(!page.regularCaption() && !page.groupCaption());
    QVERIFY(page.item(AChannelDetailsPage::FI_InputEnable1));
    page.contentWidget()->setGeometry(QRectF(0, 0, 1000, 400));
    page.layoutContent();
    page.updateFallbackControls();
    QCOMPARE(page.item(AChannelDetailsPage::FI_InputEnable1 + 4)->rectangle().topLeft(), QPointF(135, 184));
}

// The mode reports set the bits and the display; another device's or a flags-less report not.
void TestChannelPages::lxModes()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageGeneralLxNumber;
    LxGeneral<Page> rig(m_driver.get(), &ProjectFixture::tovan, 1, ProjectFixture::kOneWaySetup);
    auto &page = *rig.page;
    const CDevicePropertyKey fallback = rig.deviceKey(QStringLiteral("Settings_InputFallbackMode"));
    const CDevicePropertyKey override = rig.deviceKey(QStringLiteral("Settings_InputOverrideMode"));
    auto shown = [&page] {
        return QStringLiteral("%1%2%3%4:%5")
            .arg(int(page.item(AChannelDetailsPage::FI_InputFallbackActive)->graphicsItem()->isVisibleTo(nullptr)))
            .arg(int(page.item(AChannelDetailsPage::FI_InputOverrideActive)->graphicsItem()->isVisibleTo(nullptr)))
            .arg(int(page.regularCaption()->isVisibleTo(nullptr)))
            .arg(int(page.groupCaption()->isVisibleTo(nullptr)))
            .arg(page.groupCaption()->text());
    };
    rig.report(fallback, 1);
    QCOMPARE(int(page.modeBits()), 1);
    QCOMPARE(shown(), QStringLiteral("1011:Fallback"));
    rig.report(override, 2);
    QCOMPARE(shown(), QStringLiteral("1111:Fallback / Override"));
    rig.report(fallback, 0);
    QCOMPARE(shown(), QStringLiteral("0111:Override"));
    // Neither value nor flags, or another device: nothing.
    storeValue(rig.p, fallback, 1);
    page.onDevicePropertyChanged(fallback.toString(), 0x1);
    const CDevicePropertyKey other(rig.p.pessa, 0, QStringLiteral("Settings_InputFallbackMode"));
    rig.report(other, 1);
    QCOMPARE(int(page.modeBits()), 2);
    rig.report(override, 0);
    QCOMPARE(shown(), QStringLiteral("0000:Fallback / Override"));
}

void TestChannelPages::lxInputModes_data()
{
    QTest::addColumn<bool>("number"); // the Tovan/Pessa class, else the Ulvo/Wendo class
    QTest::addColumn<int>("device");  // 0 Tovan, 1 Pessa, 2 Ulvo
    QTest::newRow("Tovan") << true << 0;
    QTest::newRow("Pessa") << true << 1;
    QTest::newRow("Ulvo") << false << 2;
}

void TestChannelPages::lxInputModes()
{
    QFETCH(bool, number);
    QFETCH(int, device);
    quint16 ProjectFixture::*const devices[] = { &ProjectFixture::tovan, &ProjectFixture::pessa, &ProjectFixture::unassigned };
    auto run = [&](auto &rig) {
        auto &page = *rig.page;
        Controller::ADevice *model = rig.p.controller().deviceManager()->deviceAt(rig.id);
        QVERIFY(model);
        auto enabled = [&page] {
            QString bits;
            for (int f = AChannelDetailsPage::FI_InputEnable1; f <= AChannelDetailsPage::FI_InputEnable8; ++f)
                bits += page.item(f)->controlFlags().testFlag(quorvel::Gui::CF_Enabled) ? '1' : '0';
            return bits;
        };
        const CDevicePropertyKey modes = rig.deviceKey(QStringLiteral("Settings_InputModes"));
        bool someRefused = false;
        for (int mode = 1; mode <= 4; ++mode) {
            rig.report(modes, mode);
            QString expected;
            for (int input = 1; input <= 8; ++input) {
                DataModel::CDevicePropertyRecord record;
                record.setKey(rig.deviceKey(QStringLiteral("Config_InputEnable%1").arg(input)));
                const bool refused = model->fixDeviceInputEnable(record, mode) == -14;
                someRefused |= refused;
                expected += number && refused ? '0' : '1';
            }
            QCOMPARE(enabled(), expected);
            // A flags-only report of another mode leaves the switches.
            storeValue(rig.p, modes, mode % 4 + 1);
            page.onDevicePropertyChanged(modes.toString(), DataModel::CDevicePropertyRecord::M_Flags);
            QCOMPARE(enabled(), expected);
        }
        // The model's rule refuses inputs in some mode, so the table checks something.
        QVERIFY(!number || someRefused);
    };
    if (number) {
        LxGeneral<GUI::DetailsViews::CChannelDetailsPageGeneralLxNumber> rig(m_driver.get(), devices[device], 1,
                                                                             ProjectFixture::kOneWaySetup);
        run(rig);
    } else {
        LxGeneral<GUI::DetailsViews::CChannelDetailsPageGeneralNumberLx> rig(m_driver.get(), devices[device], 1,
                                                                             ProjectFixture::kOneWaySetup);
        run(rig);
    }
}

void TestChannelPages::lxStreamNames()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageGeneralLxNumber;
    LxGeneral<Page> rig(m_driver.get(), &ProjectFixture::tovan, 1, ProjectFixture::kOneWaySetup);
    auto stream = [&rig](quint16 record) { return rig.deviceKey(QStringLiteral("Input_Digital_TxStream"), record); };
    const int d1 = AChannelDetailsPage::FI_InputEnable1 + 4;
    const struct { quint16 record; const char *name; const char *tip; } rows[] = {
        { 2, "Stage left", nullptr },
        { 2, "", "Input D2" },
        { 1, "<b>x</b>", nullptr },
        { 4, "<img src=\"file:///etc/hostname\">", nullptr },
    };
    for (const auto &row : rows) {
        rig.report(stream(row.record), QString::fromUtf8(row.name));
        const QString expected = row.tip ? QString::fromLatin1(row.tip) : Qt::convertFromPlainText(QString::fromUtf8(row.name));
        QCOMPARE(rig.toolTip(d1 + row.record - 1), expected);
    }
    // Records 0 and 5 would reach A4's switch and the hidden fallback list: no tooltip changes.
    QStringList before;
    for (int f = AChannelDetailsPage::FI_InputEnable1 + 3; f <= AChannelDetailsPage::FI_InputFallbackMode; ++f)
        before << rig.toolTip(f);
    rig.report(stream(0), QStringLiteral("zero"));
    rig.report(stream(5), QStringLiteral("five"));
    QStringList after;
    for (int f = AChannelDetailsPage::FI_InputEnable1 + 3; f <= AChannelDetailsPage::FI_InputFallbackMode; ++f)
        after << rig.toolTip(f);
    QCOMPARE(after, before);
}

void TestChannelPages::lxTarvex()
{
    using Page = GUI::DetailsViews::CChannelDetailsPageGeneralLxNumberTV;
    LxGeneral<Page> rig(m_driver.get(), &ProjectFixture::tovan, 4, ProjectFixture::kTarvexSetup);
    auto &page = *rig.page;
    QVERIFY(rig.definition.isTVSetup());
    auto type = [&page](int function) { return page.item(function) ? int(page.item(function)->controlType()) : -1; };
    QCOMPARE(type(AChannelDetailsPage::FI_Mute), int(quorvel::Gui::RCT_Switch));
    QCOMPARE(type(AChannelDetailsPage::FI_DelayOn), int(quorvel::Gui::RCT_Led));
    QCOMPARE(type(AChannelDetailsPage::FI_MsDelay), int(quorvel::Gui::RCT_Display));
    QCOMPARE(type(AChannelDetailsPage::FI_PotiLevel), int(quorvel::Gui::RCT_Display));
    QCOMPARE(page.item(AChannelDetailsPage::FI_PotiLevel)->label(), QStringLiteral("Level (dB)"));
    // The setup's value filter 2 ("CPL") stays a Digital, captioned at the right end.
    QCOMPARE(type(AChannelDetailsPage::FI_Filter2), int(quorvel::Gui::RCT_Digital));
    auto *filters = dynamic_cast<QGraphicsLinearLayout *>(page.filterBar()->layout());
    QVERIFY(filters && filters->count() == 3);
    QCOMPARE(dynamic_cast<TextItem *>(filters->itemAt(1))->text(), QStringLiteral("CPL"));
    QCOMPARE(page.item(AChannelDetailsPage::FI_Filter2)->label(), QString());
    // The mute bar: the delay switch's label as a caption before its LED, the read-out unlabelled.
    auto *mute = dynamic_cast<QGraphicsLinearLayout *>(page.muteBar()->layout());
    QVERIFY(mute && mute->count() == 7);
    QVERIFY(dynamic_cast<TextItem *>(mute->itemAt(4)));
    QCOMPARE(page.item(AChannelDetailsPage::FI_DelayOn)->label(), QString());
    QCOMPARE(page.item(AChannelDetailsPage::FI_MsDelay)->label(), QString());
    // The delay unit reaches the read-out.
    page.setDelayUnit(quorvel::CoreLib::DataTypes::UnitDelay::Meter);
    QCOMPARE(page.item(AChannelDetailsPage::FI_MsDelay)->suffix().trimmed(), QStringLiteral("m"));
}

TESK_GUI_TEST_MAIN(TestChannelPages)

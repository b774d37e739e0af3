// The interface tabs' second part: the properties host, the Ethernet-to-CAN box page's
// sections and its talk with a fake box (HttpFixtureServer) on loopback, and the golden
// screenshots of the interfaces list, the OCA network page and the loaded box page.
#include "interfacetabs.h"

#include "HttpFixtureServer.h"
#include "OstraFixturePages.h"
#include "GuiTestSupport.h"
#include "TabTestSupport.h"

#include "Gui/Views/Tabs/CAdvancedDisclaimerWdgt.h"
#include "Gui/Views/Tabs/CDeviceInfoWdgt.h"
#include "Gui/Views/Tabs/CEmptyTab.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOcaTab.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOstraTab.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOstraTabBar.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOstraWdgt.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesTab.h"
#include "Gui/Views/Tabs/CKeepAspectRatioLabel.h"
#include "Gui/Views/Tabs/CLANParametersWdgt.h"
#include "Gui/Views/Tabs/COnlineErrorStatusWdgt.h"
#include "Gui/Views/Tabs/CRestartRestoreWdgt.h"
#include "Gui/Views/Tabs/CSolidHLineWdgt.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using P7742::GUI::Views::ATabWidgetContent;
using namespace P7742::GUI::Views::Tabs;
using namespace P7742::GUI::Views::Tabs::InterfacesTabs;
using namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra;

namespace {

// A fake box: the three pages on their paths (for GET and POST alike).
struct FakeBox
{
    FakeBox() { QVERIFY(server.start()); serve(); }
    void serve(const OstraFixturePages::DeviceFields &device = {}, const OstraFixturePages::Values &lan = {})
    {
        server.setBody("/index.shtml", OstraFixturePages::devicePage(device));
        server.setBody("/lanpar-adv.shtml", OstraFixturePages::lanPage(lan));
        server.setBody("/canpar-adv.shtml", OstraFixturePages::canPage());
    }
    // The bodies of the form posts, in order.
    QStringList posts() const
    {
        QStringList bodies;
        for (const QByteArray &request : server.requests())
            if (request.startsWith("POST "))
                bodies << QString::fromLatin1(request.mid(request.indexOf("\r\n\r\n") + 4));
        return bodies;
    }
    HttpFixtureServer server;
};

// The longest wait between two turns of the GUI thread's event loop, seen by a 10 ms ticker.
struct LoopGapProbe
{
    LoopGapProbe()
    {
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [this] { note(); });
    }
    void start()
    {
        worst = 0;
        clock.start();
        last = 0;
        tick.start();
    }
    qint64 stop()
    {
        note();
        tick.stop();
        return worst;
    }
    void note()
    {
        const qint64 now = clock.elapsed();
        worst = qMax(worst, now - last);
        last = now;
    }
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worst = 0;
    QTimer tick;
};

// Records the URLs handed to the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "record"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> urls;

public slots:
    void record(const QUrl &url) { urls << url; }
};

QList<QWidget *> sectionControls(const CInterfacesPropertiesOstraWdgt &widget)
{
    QList<QWidget *> controls;
    for (QAbstractButton *button : widget.findChildren<QAbstractButton *>())
        controls << button;
    for (QLineEdit *field : widget.findChildren<QLineEdit *>())
        controls << field;
    return controls;
}

bool allEnabled(const CInterfacesPropertiesOstraWdgt &widget, bool enabled)
{
    for (QWidget *control : sectionControls(widget))
        if (control->isEnabled() != enabled)
            return false;
    return !sectionControls(widget).isEmpty();
}

// A page on the fake box whose widget talks to the box's port.
struct BoxPage
{
    BoxPage(GuiFixture &f, FakeBox &box, const QString &address = QStringLiteral("127.0.0.1"))
    {
        id = InterfaceRig(f).add(socket(QStringLiteral("box%1").arg(address), "box-1", address));
        tab.setPort(box.server.serverPort());
    }
    // Selects the box and waits for the end of its first load.
    bool load()
    {
        tab.setInterface(id, false);
        if (!tab.widget())
            return false;
        QSignalSpy finished(tab.widget(), &CInterfacesPropertiesOstraWdgt::loadFinished);
        return finished.wait(5000) && finished.at(0).at(0).toBool();
    }
    CInterfacesPropertiesOstraWdgt &widget() const { return *tab.widget(); }
    QString id;
    CInterfacesPropertiesOstraTab tab;
};

} // namespace

void TestInterfaceTabs::host()
{
    GuiFixture f;
    InterfaceRig rig(f);
    const QString net = rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
    const QString can = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
    const QString box = rig.add(socket("box", "box-1", "127.0.0.1"));
    CInterfacesPropertiesTab host;
    QSignalSpy shown(&host, &CInterfacesPropertiesTab::currentTabChanged);
    QCOMPARE(host.currentTableId(), TID_InterfaceProperties);
    QVERIFY(qobject_cast<CEmptyTab *>(host.currentContent()));
    // Every step goes twice, as the details area delivers it under 32 and 33.
    const auto select = [&host](const QVariantList &ids, TableId table = TID_Interfaces) {
        host.onExternalSelectionChanged(ids, table);
        host.onExternalSelectionChanged(ids, table);
        return host.currentTableId();
    };
    QCOMPARE(select({ net }), TID_OcaInterfaceProperties);
    ATabWidgetContent *oca = host.currentContent();
    QVERIFY(qobject_cast<CInterfacesPropertiesOcaTab *>(oca) && oca->isVisible() == host.isVisible());
    QCOMPARE(select({ box }), TID_OstraProperties);
    ATabWidgetContent *ostra = host.currentContent();
    QVERIFY(qobject_cast<CInterfacesPropertiesOstraTab *>(ostra));
    QCOMPARE(select({ net, box }), TID_InterfaceProperties);
    QCOMPARE(select({ net }), TID_OcaInterfaceProperties);
    QCOMPARE(host.currentContent(), oca); // reused
    QCOMPARE(select({ box }), TID_OstraProperties);
    QCOMPARE(host.currentContent(), ostra);
    QCOMPARE(select({ can }), TID_InterfaceProperties);
    QCOMPARE(select({ QStringLiteral("nothing") }), TID_InterfaceProperties);
    QCOMPARE(select({ can }, TID_Channels), TID_InterfaceProperties); // another table's selection: ignored
    QCOMPARE(select({ net }, TID_Channels), TID_InterfaceProperties);
    QCOMPARE(shown.last().at(0).toInt(), int(TID_None)); // the empty tab names itself 0
    // Another table current: the empty tab stays when the interfaces come back.
    QCOMPARE(select({ net }), TID_OcaInterfaceProperties);
    host.onExternalCurrentTabChanged(TID_Channels);
    host.onExternalCurrentTabChanged(TID_Channels);
    QCOMPARE(host.currentTableId(), TID_InterfaceProperties);
    host.onExternalCurrentTabChanged(TID_Interfaces);
    QCOMPARE(host.currentTableId(), TID_InterfaceProperties);
    QCOMPARE(select({ net }), TID_OcaInterfaceProperties);
    host.onExternalCurrentTabChanged(TID_Interfaces);
    QCOMPARE(host.currentContent(), oca);
    // A mode change reaches the hidden contents too, once per delivery without harm.
    QCOMPARE(select({ can }), TID_InterfaceProperties);
    for (int i = 0; i < 2; ++i)
        host.onAppOpModeChanged(AOM_Edit, AOM_MonitoringOff);
    QVERIFY(oca->isMonitoringOffForced() && ostra->isMonitoringOffForced());
    QVERIFY(host.content(TID_InterfaceProperties)->isMonitoringOffForced());
    for (int i = 0; i < 2; ++i)
        host.onAppOpModeChanged(AOM_MonitoringOff, AOM_Edit);
    QVERIFY(!oca->isMonitoringOffForced() && !ostra->isMonitoringOffForced());
    QCOMPARE(host.tableIds(), QList<TableId>({ TID_InterfaceProperties, TID_OstraProperties }));
}

void TestInterfaceTabs::boxErrorStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("critical");
    QTest::newRow("0") << "0" << QStringList();
    QTest::newRow("41") << "41" << QStringList({ "CAN buffer overflow", "Ethernet buffer overflow" });
    QTest::newRow("30: bits not shown") << "30" << QStringList();
    QTest::newRow("f") << "f" << QStringList({ "CAN buffer overflow", "CAN transmission timeout",
                                             "CAN error counter overflow", "CAN bus off error" });
    QTest::newRow("zz: not a number") << "zz" << QStringList();
}

void TestInterfaceTabs::boxErrorStatus()
{
    QFETCH(QString, status);
    QFETCH(QStringList, critical);
    COnlineErrorStatusWdgt section;
    quorvel::CoreLib::OstraHttpCom::COstraConfigDevInfo info;
    info.errorStatus = status;
    section.SetData(info);
    QCOMPARE(section.criticalTexts(), critical);
    int activated = 0;
    const QImage activatedImage = QPixmap(section.iconPath(false)).toImage();
    QVERIFY(!activatedImage.isNull() && !QPixmap(section.iconPath(true)).isNull());
    for (int flag = 0; flag < COnlineErrorStatusWdgt::FlagCount; ++flag)
        activated += section.iconLabel(flag)->unscaledPixmap().toImage() == activatedImage;
    QCOMPARE(activated, COnlineErrorStatusWdgt::FlagCount - critical.size());
}

void TestInterfaceTabs::boxSections()
{
    GuiFixture f;
    CLANParametersWdgt lan;
    struct Case
    {
        const QValidator *validator;
        QString text;
        QValidator::State state;
    };
    const QValidator *host = lan.hostNameField()->validator();
    const QValidator *address = lan.addressField()->validator();
    QVERIFY(host && address && !lan.maskField()->validator());
    for (const Case &c : { Case{ host, "a b", QValidator::Invalid }, Case{ host, "a_b", QValidator::Invalid },
                           Case{ host, "a-b.c", QValidator::Acceptable }, Case{ host, "a", QValidator::Intermediate },
                           Case{ address, "007.1.2.3", QValidator::Acceptable },
                           Case{ address, "192,0", QValidator::Invalid },
                           Case{ address, "256.1.2.3", QValidator::Invalid },
                           Case{ address, "192.0.", QValidator::Intermediate } }) {
        QString text = c.text;
        int position = text.size();
        QCOMPARE(c.validator->validate(text, position), c.state);
    }
    QCOMPARE(CAdvancedDisclaimerWdgt::colorText(QColor(0, 128, 255)), QStringLiteral("#0080ff"));
    // The browser gets the box's address; the link in the notice is the same URL.
    UrlRecorder browser;
    CAdvancedDisclaimerWdgt advanced;
    advanced.SetHost(QStringLiteral("192.0.2.7"));
    QVERIFY(!advanced.openButton()->isEnabled());
    advanced.SetEnableInteraction(true);
    advanced.openButton()->click();
    QCOMPARE(browser.urls, QList<QUrl>({ QUrl("http://192.0.2.7/") }));
    QVERIFY(advanced.noticeLabel()->text().contains("<a href=\"http://192.0.2.7/\""));
    // Only an IP address becomes a link: anything else leaves no link and nothing to open.
    for (const char *host : { "2001:db8::7", "box.example", "192.0.2.7/admin", "192.0.2.7:8080", "192.0.2.7@evil.example",
                              "javascript:alert(1)", "192.0.2.7\"><b>x</b>", "010.0.2.7", "", " 192.0.2.7" }) {
        const bool ipv6 = qstrcmp(host, "2001:db8::7") == 0;
        QCOMPARE(CAdvancedDisclaimerWdgt::webConfigUrl(QLatin1String(host)), ipv6 ? QStringLiteral("http://[2001:db8::7]/") : QString());
    }
    browser.urls.clear();
    advanced.SetHost(QStringLiteral("box.example/admin"));
    QVERIFY(!advanced.openButton()->isEnabled());
    advanced.OnOpenWebConfig();
    QVERIFY(browser.urls.isEmpty());
    QVERIFY(!advanced.noticeLabel()->text().contains(QLatin1String("<a ")));
    // Cancel on either confirmation sends nothing; OK sends.
    MessageResponder responder(f.gui());
    CRestartRestoreWdgt restart;
    restart.SetEnableInteraction(true);
    QSignalSpy restarts(&restart, &CRestartRestoreWdgt::restartTriggered);
    QSignalSpy restores(&restart, &CRestartRestoreWdgt::restoreTriggered);
    responder.answers = { CMessageBoxButtons::Cancel, CMessageBoxButtons::Cancel, CMessageBoxButtons::Ok };
    restart.restartButton()->click();
    restart.restoreButton()->click();
    QVERIFY(restarts.isEmpty() && restores.isEmpty());
    restart.restoreButton()->click();
    QCOMPARE(restores.count(), 1);
    QCOMPARE(responder.questions.at(0).title, QStringLiteral("Device restart"));
    QCOMPARE(responder.questions.at(1).type, 4);
    // Before the first complete load every control is disabled.
    CInterfacesPropertiesOstraWdgt widget;
    QVERIFY(allEnabled(widget, false));
}

// A switch between the colour modes recolours the link and the separator lines.
void TestInterfaceTabs::boxStyleSwitch()
{
    using quorvel::Gui::CQuorvelStyle;
    const auto restore = qScopeGuard([] { quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Night); });
    CQuorvelStyle *style = quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Night);
    CAdvancedDisclaimerWdgt advanced;
    advanced.SetHost(QStringLiteral("192.0.2.7"));
    CSolidHLineWdgt line;
    line.resize(20, 1);
    const auto linkColour = [&advanced](const CQuorvelStyle *current) {
        const QString colour = CAdvancedDisclaimerWdgt::colorText(current->font(1).color());
        return labelTexts(&advanced).join(QLatin1Char('\n')).contains(QStringLiteral("style=\"color:") + colour + '"')
            ? colour : QString();
    };
    // The link has the style's colour from the start; the line is white until the first change.
    const QString night = linkColour(style);
    QVERIFY(!night.isEmpty());
    QCOMPARE(quorvel::Gui::Test::renderWidget(&line).pixelColor(10, 0), QColor(Qt::white));
    style = quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Day);
    const QString day = linkColour(style);
    QVERIFY(!day.isEmpty() && day != night);
    QCOMPARE(quorvel::Gui::Test::renderWidget(&line).pixelColor(10, 0), style->colorOutline());
    style = quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Night);
    QCOMPARE(linkColour(style), night);
    QCOMPARE(quorvel::Gui::Test::renderWidget(&line).pixelColor(10, 0), style->colorOutline());
}

void TestInterfaceTabs::boxLoad()
{
    GuiFixture f;
    FakeBox box;
    box.serve({ "Ostra 7", "00:11:22:33:44:77", "HW 3", "2.0.1", "41" });
    BoxPage page(f, box);
    page.tab.setInterface(page.id, false);
    CInterfacesPropertiesOstraWdgt *widget = page.tab.widget();
    QVERIFY(widget && page.tab.currentView() == widget);
    CInterfacesPropertiesOstraTabBar &bar = *page.tab.myTabBar();
    QSignalSpy progress(widget, &CInterfacesPropertiesOstraWdgt::loadProgress);
    QSignalSpy finished(widget, &CInterfacesPropertiesOstraWdgt::loadFinished);
    QVERIFY(allEnabled(*widget, false));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QList<int> values;
    for (const QVariantList &args : progress)
        values << args.at(0).toInt();
    QCOMPARE(values, QList<int>({ 0, 40, 70, 100 }));
    QCOMPARE(box.server.paths(), QStringList({ "/index.shtml", "/lanpar-adv.shtml", "/canpar-adv.shtml" }));
    QVERIFY(!bar.progressBar()->isVisibleTo(&bar) && bar.reloadButton()->isEnabled());
    QVERIFY(allEnabled(*widget, true));
    QCOMPARE(widget->lanParameters()->GetLatestHostName(), QStringLiteral("ostra-box"));
    QCOMPARE(widget->errorStatus()->criticalTexts().size(), 2);
    QVERIFY(widget->findChildren<QLineEdit *>().first()->text() == QStringLiteral("Ostra 7"));
    // The same box again: the widget stays, nothing is asked.
    page.tab.setInterface(page.id, false);
    QCOMPARE(page.tab.widget(), widget);
    QCOMPARE(box.server.requests().size(), 3);
    // An online-mode change reloads only while the view is active; becoming active reloads.
    QSignalSpy started(widget, &CInterfacesPropertiesOstraWdgt::loadStarted);
    page.tab.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
    QVERIFY(started.isEmpty());
    page.tab.onViewActiveChanged(true);
    QCOMPARE(started.size(), 1);
    QVERIFY(finished.wait(5000));
    page.tab.onAppOnlineModeChanged(AOOM_Online, AOOM_Offline);
    QCOMPARE(started.size(), 2);
    QVERIFY(finished.wait(5000));
    QCOMPARE(box.server.requests().size(), 9);
    page.tab.onViewActiveChanged(false);
    // Another box (another address): a new widget.
    QPointer<CInterfacesPropertiesOstraWdgt> old = widget;
    const QString other = InterfaceRig(f).add(socket("box2", "box-2", "127.0.0.2"));
    page.tab.setInterface(other, false);
    QVERIFY(!old && page.tab.widget() && page.tab.interfaceId() == other);
    // Not a box: the page clears.
    page.tab.setInterface(QStringLiteral("nothing"), false);
    QVERIFY(!page.tab.widget() && page.tab.interfaceId().isNull());
}

void TestInterfaceTabs::boxPosts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("path");
    QTest::newRow("clear errors") << "clear" << false << "" << "errorStatus=0" << "/index.shtml";
    QTest::newRow("save, DHCP on")
        << "save" << true << "255.255.255.0"
        << "ownHostname=box-1&ipAddress=192.0.2.7&networkMask=255.255.255.0&DHCP=0&DHCP=1&Save=Save"
        << "/lanpar-adv.shtml";
    QTest::newRow("save, DHCP off") << "save" << false << "255.255.255.0"
                                    << "ownHostname=box-1&ipAddress=192.0.2.7&networkMask=255.255.255.0&DHCP=0&Save=Save"
                                    << "/lanpar-adv.shtml";
    QTest::newRow("save, a mask adding a field")
        << "save" << false << "255.0.0.0&factoryReset=0"
        << "ownHostname=box-1&ipAddress=192.0.2.7&networkMask=255.0.0.0%26factoryReset%3D0&DHCP=0&Save=Save"
        << "/lanpar-adv.shtml";
}

void TestInterfaceTabs::boxPosts()
{
    QFETCH(QString, action);
    QFETCH(bool, dhcp);
    QFETCH(QString, mask);
    QFETCH(QString, body);
    QFETCH(QString, path);
    GuiFixture f;
    FakeBox box;
    BoxPage page(f, box);
    QVERIFY(page.load());
    CInterfacesPropertiesOstraWdgt &widget = page.widget();
    CLANParametersWdgt &lan = *widget.lanParameters();
    lan.hostNameField()->setText("box-1");
    lan.addressField()->setText("192.0.2.7");
    lan.maskField()->setText(mask);
    lan.dhcpButton()->setChecked(dhcp);
    QSignalSpy finished(&widget, &CInterfacesPropertiesOstraWdgt::loadFinished);
    if (action == "clear")
        widget.errorStatus()->clearButton()->click();
    else
        lan.saveButton()->click();
    // The answer reloads everything.
    QVERIFY(finished.wait(5000));
    QCOMPARE(box.posts(), QStringList({ body }));
    QCOMPARE(box.server.paths().mid(3), QStringList({ path, "/index.shtml", "/lanpar-adv.shtml", "/canpar-adv.shtml" }));
    QVERIFY(allEnabled(widget, true));
}

void TestInterfaceTabs::boxDeviceCommands()
{
    GuiFixture f;
    FakeBox box;
    BoxPage page(f, box);
    QVERIFY(page.load());
    CInterfacesPropertiesOstraWdgt &widget = page.widget();
    MessageResponder responder(f.gui());
    responder.fallback = CMessageBoxButtons::Ok;
    // Factory defaults: the 6000 ms wait starts with the box's answer.
    widget.restartRestore()->restoreButton()->click();
    QCoreApplication::sendPostedEvents(&widget, QEvent::MetaCall);
    QVERIFY(!widget.reloadTimer().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(widget.reloadTimer().isActive(), 5000);
    QCOMPARE(widget.reloadTimer().interval(), 6000);
    QCOMPARE(box.posts(), QStringList({ "factoryReset=0" }));
    // The timer's reload stops it: it fires once.
    QSignalSpy finished(&widget, &CInterfacesPropertiesOstraWdgt::loadFinished);
    QMetaObject::invokeMethod(const_cast<QTimer *>(&widget.reloadTimer()), "timeout");
    QVERIFY(finished.wait(5000));
    QVERIFY(!widget.reloadTimer().isActive());
    // Restart with a box that never answers: sent, the timer runs at once, the GUI thread
    // never stalls. What the machine's load costs the event loop is measured first, over an
    // idle window as long as the restart's: the restart may add at most 100 ms to that (a
    // handler that waits for the exchange stalls for about its 1000 ms bound).
    box.server.setRawAnswer(QByteArray(), HttpFixtureServer::RawNever);
    const int window = CInterfacesPropertiesOstraWdgt::ExchangeBoundMs + 200;
    LoopGapProbe probe;
    probe.start();
    QTest::qWait(window);
    const qint64 idle = probe.stop();
    probe.start();
    widget.restartRestore()->restartButton()->click();
    QCoreApplication::sendPostedEvents(&widget, QEvent::MetaCall);
    QVERIFY(widget.reloadTimer().isActive());
    QCOMPARE(widget.reloadTimer().interval(), 6000);
    QTRY_COMPARE_WITH_TIMEOUT(box.posts().size(), 2, 5000);
    QCOMPARE(box.posts().last(), QStringLiteral("resetDevice=0"));
    // Past the exchange's bound the let-go client is gone, without a stall.
    QTest::qWait(window);
    const qint64 restart = probe.stop();
    qInfo("longest event loop gap: %lld ms during the restart, %lld ms idle", restart, idle);
    QVERIFY2(restart < idle + 100, qPrintable(QStringLiteral("longest event loop gap %1 ms during the restart, "
                                                             "%2 ms idle").arg(restart).arg(idle)));
}

void TestInterfaceTabs::boxFailures_data()
{
    QTest::addColumn<QString>("box"); // "refused", "incomplete"
    QTest::addColumn<QString>("error");
    QTest::newRow("refused") << "refused"
                             << "The web pages of the interface box at 127.0.0.1 could not be reached. Check that the "
                                "box is switched on and connected to the network of this computer.";
    QTest::newRow("never completes") << "incomplete" << "No complete reply received!";
}

void TestInterfaceTabs::boxFailures()
{
    QFETCH(QString, box);
    QFETCH(QString, error);
    GuiFixture f;
    FakeBox fake;
    BoxPage page(f, fake);
    if (box == "refused") {
        HttpFixtureServer closed;
        QVERIFY(closed.start());
        page.tab.setPort(closed.serverPort());
        closed.close();
    } else {
        fake.server.setBody("/index.shtml", "<html><body>no end");
    }
    page.tab.setInterface(page.id, false);
    CInterfacesPropertiesOstraWdgt &widget = page.widget();
    widget.setReplyTimeout(700); // the 10 s bound, shortened
    QSignalSpy finished(&widget, &CInterfacesPropertiesOstraWdgt::loadFinished);
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    CInterfacesPropertiesOstraTabBar &bar = *page.tab.myTabBar();
    QVERIFY(!bar.progressBar()->isVisibleTo(&bar) && bar.reloadButton()->isEnabled());
    QVERIFY(!widget.errorLine()->isHidden());
    QVERIFY2(QRegularExpression(QRegularExpression::wildcardToRegularExpression(error))
                 .match(widget.errorLine()->text()).hasMatch(),
             qPrintable(widget.errorLine()->text()));
    QVERIFY(allEnabled(widget, false) && !widget.hasClient());
    // The sections keep their fields' labels under the line.
    const QList<QLabel *> labels = widget.deviceInfo()->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel *label : labels)
        QVERIFY2(label->isVisibleTo(&widget), qPrintable(label->text()));
    // The next reload clears the line.
    widget.OnReloadQueried();
    QVERIFY(widget.errorLine()->isHidden());
}

// The whole load on the box's own port 80, inside the test script's namespace.
void TestInterfaceTabs::boxOnPort80()
{
    if (qEnvironmentVariableIsEmpty("TESK_TEST_NETNS"))
        QSKIP("port 80 is only taken inside the test script's network namespace (TESK_TEST_NETNS)");
    GuiFixture f;
    FakeBox box;
    box.server.close();
    QVERIFY2(box.server.listen(QHostAddress::LocalHost, 80), qPrintable(box.server.errorString()));
    const QString id = InterfaceRig(f).add(socket("box80", "box-80", "127.0.0.1"));
    CInterfacesPropertiesOstraTab tab;
    tab.setInterface(id, false);
    QSignalSpy finished(tab.widget(), &CInterfacesPropertiesOstraWdgt::loadFinished);
    QVERIFY(finished.wait(5000));
    QVERIFY(finished.at(0).at(0).toBool());
    QCOMPARE(box.server.paths().size(), 3);
}

void TestInterfaceTabs::screenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "list", "oca", "box" });
}

// The page as the tab area shows it: its bar above it.
static std::unique_ptr<QWidget> withBar(QWidget *bar, QWidget *page, const QSize &size)
{
    auto frame = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(frame.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (bar)
        layout->addWidget(bar);
    layout->addWidget(page, 1);
    frame->resize(size);
    return frame;
}

void TestInterfaceTabs::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    using quorvel::Gui::CQuorvelStyle;
    const auto colorMode = CQuorvelStyle::ColorMode(mode);
    quorvel::Gui::Test::installStyle(colorMode);
    const auto restore = qScopeGuard([] { quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Night); });
    GuiFixture f;
    InterfaceRig rig(f);
    FakeBox box;
    std::unique_ptr<QWidget> shot;
    std::unique_ptr<BoxPage> boxPage;
    if (widget == QLatin1String("list")) {
        // A box with two sockets (the first connected), an open CAN adapter and the OCA network.
        const QString first = rig.add(socket("box", "box-1", "192.0.2.7"));
        rig.add(socket("box", "box-1-b", "192.0.2.8"));
        const QString can = rig.add(serial("CAN1", "Nesko", "COM=/dev/ttyUSB3"));
        rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
        rig.setFlags(first, CInterfaceRecord::IS_Connected | CInterfaceRecord::IS_MarkedForOpen);
        rig.setFlags(can, CInterfaceRecord::IS_Open | CInterfaceRecord::IS_Connected);
        auto *tab = new CInterfacesTab;
        shot = withBar(tab->interfacesTabBar(), tab, QSize(680, 200));
        QVERIFY(waitForButtons(*tab->tableView()));
    } else if (widget == QLatin1String("oca")) {
        const QString net = rig.add(serial("NET1", "OCA", "IP=192.0.2.9:65000:TCP"));
        COcaNetworkSources sources;
        sources.daemonVersion = [](int &error, QString &version) {
            error = 0;
            version += QStringLiteral("0.8.0");
        };
        sources.adapterRows = [] {
            return QList<QStringList>({ { "Wired", "eth0", "192.0.2.5", "255.255.255.0" },
                                        { "Wireless", "wlan0", "198.51.100.20", "255.255.255.0" } });
        };
        auto *page = new CInterfacesPropertiesOcaTab;
        page->setSources(sources);
        QVERIFY(page->setInterface(net));
        shot = withBar(nullptr, page, QSize(620, 260));
    } else {
        // Declared after the frame, the page leaves it before the frame goes.
        boxPage = std::make_unique<BoxPage>(f, box);
        QVERIFY(boxPage->load());
        shot = withBar(boxPage->tab.myTabBar(), &boxPage->tab, QSize(620, 700));
    }
    shot->show();
    QVERIFY(QTest::qWaitForWindowExposed(shot.get()));
    QCoreApplication::processEvents();
    // The adapter table's last column takes the rest of the width once its header has laid out.
    if (auto *adapters = shot->findChild<QTreeView *>(QStringLiteral("adapterTable")))
        QTRY_VERIFY(adapters->header()->sectionSize(3) > adapters->header()->defaultSectionSize());
    const QImage image = quorvel::Gui::Test::renderWidget(shot.get());
    QStringList faults = quorvel::Gui::Test::widgetTextFaults(shot.get());
    // One measure of the shared text check that does not show here: the disclaimer's sentence
    // and its link are two runs of one rich-text line, the sentence's box taking in its closing
    // blank.
    faults.erase(std::remove_if(faults.begin(), faults.end(), [](const QString &fault) {
        return fault.startsWith(QLatin1String("running into each other: \"For additional parameters of Ostra"))
            && fault.contains(QLatin1String(" and \"http://"));
    }), faults.end());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    PENVIK_COMPARE_GOLDEN(image, QStringLiteral("interfacetabs_") + widget + QLatin1Char('_')
                                     + quorvel::Gui::Test::colorModeName(colorMode));
}

#include "interfacetabs_box.moc"

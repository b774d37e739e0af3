// The web update hub on a working controller with the recording facade: its settings, the
// schedule on a fixed clock, the five search modes against the HTTP fixture server, the
// offer, the release notes and the download with the progress dialog.
#include "FirmwareSuite.h"

#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/WebUpdate/CAppUpdateManager.h"
#include "Controller/WebUpdate/CWebUpdate.h"
#include "fileSystem/LinuxPrivateFolder.h"
#include "HttpFixtureServer.h"
#include "RecordingGui.h"

using P7742::Controller::WebUpdate::CAppUpdateManager;
using P7742::Controller::WebUpdate::CWebUpdate;
using quorvel::CoreLib::FileSystem::LinuxPrivateFolder;
using P7742::Controller::WebUpdate::WebSearchMode;
using P7742::Controller::WebUpdate::WebUpdateMode;

namespace {

const QDateTime kHubNow(QDate(2025, 3, 1), QTime(10, 0, 0));
const QString kNoNewVersion = QStringLiteral("Check for updates|No new version available.");

QString iniText()
{
    ControllerFixture::landSettings();
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A hub named "Tesk V2" 2.20.2 on a controller with the recording facade, a fixed clock and
// the fixture server that serves the description, its image and release notes. The offer is
// answered by offerAction ("now", "notes" or nothing).
struct HubRig
{
    std::unique_ptr<ControllerFixture> fixture;
    HttpFixtureServer server;
    CWebUpdate *hub = nullptr; // the controller's
    QList<AGuiInterface::AppUpdateOffer> offers;
    QString offerAction;
    QStringList errors;
    QStringList pdfs;
    int finished = 0;
    QString savedName = QCoreApplication::applicationName();

    HubRig()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Tesk V2"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.20.2"));
        ControllerFixture::landSettings();
        QSettings().remove(QString());
        CAppUpdateManager::setAppUpdateMode(CAppUpdateManager::AU_NotLoaded);
        // The controller creates the hub and connects it to the facade, as in the application.
        ControllerFixture::Options options;
        options.adjustSetup = [](AController::Setup &setup) { setup.webUpdate = AController::Setup::standard().webUpdate; };
        fixture = std::make_unique<ControllerFixture>(options);
        server.start();
        hub = dynamic_cast<CWebUpdate *>(fixture->controller->webUpdateSettings());
        hub->setClock([] { return kHubNow; });
        RecordingGui *gui = fixture->gui.get();
        QObject::connect(gui, &AGuiInterface::displayApplicationUpdate, gui,
                         [this](const AGuiInterface::AppUpdateOffer &offer) {
                             offers << offer;
                             if (offerAction == "now")
                                 offer.now();
                             else if (offerAction == "notes")
                                 offer.releaseNotes();
                         });
        QObject::connect(hub, &CWebUpdate::webSearchError, gui, [this](const QString &m) { errors << m; });
        QObject::connect(hub, &CWebUpdate::webSearchFinished, gui, [this] { ++finished; });
        QObject::connect(gui, &AGuiInterface::showPDF, gui, [this](const QString &p) { pdfs << p; });
    }
    ~HubRig()
    {
        fixture.reset();
        QDir(LinuxPrivateFolder::basePath()).removeRecursively();
        QCoreApplication::setApplicationName(savedName);
    }
    // The description offering version with the notice and one firmware entry.
    void describe(const QString &version, const QString &notice = QString())
    {
        const QString xml = QStringLiteral(
                                "<?xml version=\"1.0\"?><qvWebUpdate application=\"Tesk V2\" version=\"1.0\">"
                                "<section name=\"applicationMac_Intel\"><version>%1</version><fileUrl>%2</fileUrl>"
                                "<infoUrl>%3</infoUrl><notice>%4</notice></section>"
                                "<section name=\"firmware\"><device name=\"Tovan\"><version>V2.0.0</version>"
                                "<fileUrl>%5</fileUrl><infoUrl>%5</infoUrl></device></section></qvWebUpdate>")
                                .arg(version, server.url("/img/Tesk_V2.squashfs"), server.url("/notes/Tesk_V2.pdf"),
                                     notice, server.url("/fw/Tovan.zip"));
        server.setBody("/net_update/Tesk_V2_WebUpdate.xml", xml.toUtf8());
        hub->setUpdateFileUrl(server.url("/net_update/Tesk_V2_WebUpdate.xml"), server.serverPort());
    }
    // Runs one search and waits for its end.
    void search(WebSearchMode mode)
    {
        const int before = finished;
        hub->webSearch(mode);
        QTRY_VERIFY_WITH_TIMEOUT(finished > before, 5000);
    }
    QStringList messages() const { return fixture->gui->messages; }
};

} // namespace

void TestFirmware::hubSettings()
{
    HubRig rig;
    QObject::connect(rig.fixture->gui.get(), &AGuiInterface::wuPrivateNetworkSettings, rig.fixture->gui.get(),
                     [](WebUpdateMode &mode, int &days) {
                         QCOMPARE(int(mode), -1);
                         mode = P7742::Controller::WebUpdate::WebUpdateEveryNDays;
                         days = 7;
                     });
    // A first start asks the schedule; the next save writes every key.
    rig.hub->init();
    QCOMPARE(int(rig.hub->webUpdateMode()), 2);
    QCOMPARE(rig.hub->daysBetweenWebSearch(), 7);
    rig.hub->saveSettings();
    ControllerFixture::landSettings();
    QSettings s;
    QCOMPARE(s.value("WebUpdate/WebUpdateMode").toInt(), 2);
    QCOMPARE(s.value("WebUpdate/DaysBetweenWebSearch").toInt(), 7);
    QCOMPARE(s.value("WebUpdate/LastWebSearch").toString(), QStringLiteral("13.02.1972-14:02:31"));
    QCOMPARE(s.value("WebUpdate/WebSearchPort").toInt(), 80);
    QCOMPARE(s.value("WebUpdate/RecommendedDaysBetweenFirmwareWebSearch").toInt(), 30);
    QCOMPARE(s.value("WebUpdate/WebSearchUrl").toString(), CWebUpdate::initialWebSearchUrl());
    QVERIFY(CWebUpdate::initialWebSearchUrl().endsWith("/net_update/Tesk_V2_WebUpdate.xml"));
    QCOMPARE(s.value("WebUpdate/TempDir").toString(), rig.hub->webUpdateManager()->destPath());
    QCOMPARE(s.value("WebUpdate/LocalFirmwarePath").toString(), rig.hub->localFirmwarePath());
    QCOMPARE(s.value("AppUpdate/DoUpdate").toInt(), 0);
    QCOMPARE(s.value("AppUpdate/NewVersionAvailable").toBool(), false);
    QCOMPARE(s.value("AppUpdate/InstallerPath").toString(), LinuxPrivateFolder::basePath() + "/Installer/");
    const QString ini = iniText();
    QVERIFY2(ini.indexOf("[WebUpdate]") >= 0 && ini.indexOf("[AppUpdate]") >= 0, qPrintable(ini));

    // Changed folders are named in warnings; an address on the earlier web site is replaced.
    s.setValue("WebUpdate/TempDir", "/old/web");
    s.setValue("AppUpdate/InstallerPath", "/old/installer");
    s.setValue("WebUpdate/WebSearchUrl", CWebUpdate::legacyWebAddress + "net_update/old.xml");
    s.sync();
    MessageCapture capture;
    rig.hub->loadSettings();
    QCOMPARE(capture.count(QtWarningMsg, "CWebUpdate tempDir changed from %s to %s",
                           { "/old/web", rig.hub->webUpdateManager()->destPath() }),
             1);
    QCOMPARE(capture.count(QtWarningMsg, "CAppUpdateManager tempDir changed from %s to %s",
                           { "/old/installer", LinuxPrivateFolder::basePath() + "/Installer/" }),
             1);
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("WebUpdate/WebSearchUrl").toString(), CWebUpdate::initialWebSearchUrl());
    QCOMPARE(rig.hub->updateFileUrl(), CWebUpdate::initialWebSearchUrl());

    // Port 0: the client's error, relayed in the user's search, silent at start.
    const QString noUrl = QStringLiteral("Check for updates failed: No URL or wrong port to search for updates.");
    rig.hub->setUpdateFileUrl(rig.server.url("/x.xml"), 0);
    rig.hub->webSearch(P7742::Controller::WebUpdate::WebSearchAll);
    QTRY_COMPARE_WITH_TIMEOUT(rig.errors, QStringList { noUrl }, 2000);
    rig.hub->webSearch(P7742::Controller::WebUpdate::WebSearchAtStart);
    // The client reports a port of 0 within the call, and the relay is direct: nothing follows.
    QCOMPARE(rig.errors, QStringList { noUrl });
    QCOMPARE(rig.server.paths(), QStringList());

    // The setters store at once.
    rig.hub->setWebUpdateMode(P7742::Controller::WebUpdate::WebUpdateNever);
    rig.hub->setDaysBetweenWebSearch(3);
    rig.hub->setLocalFirmwarePath(QStringLiteral("/srv/firmware"));
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("WebUpdate/WebUpdateMode").toInt(), 0);
    QCOMPARE(QSettings().value("WebUpdate/DaysBetweenWebSearch").toInt(), 3);
    QCOMPARE(QSettings().value("WebUpdate/LocalFirmwarePath").toString(), QStringLiteral("/srv/firmware"));
}

void TestFirmware::hubSchedule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lastSearch");
    QTest::addColumn<bool>("due");
    QTest::newRow("never") << 0 << "01.03.2025-09:00:00" << false;
    QTest::newRow("every start") << 1 << "01.03.2025-09:00:00" << true;
    QTest::newRow("N days: D+N") << 2 << "20.02.2025-23:59:59" << false; // 9 days, N = 9
    QTest::newRow("N days: D+N+1") << 2 << "19.02.2025-00:00:01" << true;
    QTest::newRow("N days: nothing stored") << 2 << QString() << true;
    QTest::newRow("N days: invalid date") << 2 << "yesterday" << false;
    QTest::newRow("unexpected mode") << 5 << QString() << false;
}

void TestFirmware::hubSchedule()
{
    QFETCH(int, mode);
    QFETCH(QString, lastSearch);
    QFETCH(bool, due);
    HubRig rig;
    ControllerFixture::landSettings();
    QSettings s;
    s.setValue("WebUpdate/WebUpdateMode", mode);
    s.setValue("WebUpdate/DaysBetweenWebSearch", 9);
    if (!lastSearch.isNull())
        s.setValue("WebUpdate/LastWebSearch", lastSearch);
    s.sync();
    rig.hub->loadSettings();
    MessageCapture capture;
    QCOMPARE(rig.hub->webSearchRequired(), due);
    QCOMPARE(capture.texts(), mode == 5 ? QStringList { "webSearchRequired: unexpected webUpdate mode 5" } : QStringList());
}

void TestFirmware::hubSearches_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("offered"); // empty: the description is missing (404)
    QTest::addColumn<int>("offers");
    QTest::addColumn<bool>("noNewVersion");
    QTest::addColumn<bool>("errorRelayed");
    QTest::addColumn<bool>("firmware");
    for (int mode : { 0, 2, 4 }) {
        const QByteArray m = QByteArray::number(mode);
        const bool app = mode != 2;
        QTest::newRow(("mode " + m + ", newer").constData())
            << mode << "2.21.0" << (app ? 1 : 0) << false << false << true;
        QTest::newRow(("mode " + m + ", not newer").constData())
            << mode << "2.20.2" << 0 << (mode == 0) << false << true;
        QTest::newRow(("mode " + m + ", error").constData())
            << mode << QString() << 0 << false << (mode != 4) << false;
    }
}

void TestFirmware::hubSearches()
{
    QFETCH(int, mode);
    QFETCH(QString, offered);
    QFETCH(int, offers);
    QFETCH(bool, noNewVersion);
    QFETCH(bool, errorRelayed);
    QFETCH(bool, firmware);
    HubRig rig;
    // The notice reaches the offer unchanged, for plain-text display.
    rig.describe(offered.isEmpty() ? QStringLiteral("0") : offered,
                 mode == 4 ? QString() : QStringLiteral("Read &lt;b&gt;me&lt;/b&gt;"));
    if (offered.isEmpty()) {
        HttpFixtureServer::Route gone;
        gone.status = 404;
        gone.body = "gone";
        rig.server.setRoute("/net_update/Tesk_V2_WebUpdate.xml", gone);
    }
    QSignalSpy firmwareChanged(rig.hub, &CWebUpdate::firmwareListChanged);
    rig.hub->webSearch(WebSearchMode(mode));
    // A failed search ends with the client's error alone. (Each search cuts every receiver of
    // the client's signals, so the spy comes after it.)
    QSignalSpy clientErrors(rig.hub->webUpdateManager(), &CWebUpdateManager::errorMessageWebSearch);
    if (offered.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(clientErrors.count(), 1, 2000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(rig.finished, 1, 2000);
    QCOMPARE(rig.offers.size(), offers);
    QCOMPARE(rig.messages().contains(kNoNewVersion), noNewVersion);
    QCOMPARE(rig.errors.size(), errorRelayed ? 1 : 0);
    // The controller relays the error to the facade, which shows it as plain text.
    QCOMPARE(rig.messages().filter(QRegularExpression("^Web search\\|.*failed")).size(), errorRelayed ? 1 : 0);
    QCOMPARE(firmwareChanged.count() > 0, firmware);
    const QByteArray request = rig.server.requests().first();
    QVERIFY(request.contains("Product: Tesk V2\r\n"));
    QVERIFY(request.contains("Version: 2.20.2\r\n"));
    const QString platform = rig.hub->webUpdateManager()->platform();
    QVERIFY(!platform.isEmpty());
    QVERIFY(request.contains("Platform: " + platform.toUtf8() + "\r\n"));
    if (offers == 0)
        return;
    const AGuiInterface::AppUpdateOffer &offer = rig.offers.first();
    QCOMPARE(offer.title, QStringLiteral("Update"));
    QCOMPARE(offer.text, QStringLiteral("A new version of Tesk V2 (2.21.0) is available."));
    QCOMPARE(offer.informativeText.count(QChar(0x00B7)), 3);
    QVERIFY(offer.informativeText.startsWith(QStringLiteral("Select one of the following options:\n\u00B7 Click 'Now'")));
    QCOMPARE(offer.detailedText, mode == 4 ? QString() : QStringLiteral("Read <b>me</b>"));

    // "Rel. notes": the PDF is saved and its path goes to the launcher.
    rig.server.setBody("/notes/Tesk_V2.pdf", "%PDF-1.4 notes");
    rig.offers.first().releaseNotes();
    QTRY_COMPARE_WITH_TIMEOUT(rig.pdfs.size(), 1, 5000);
    QCOMPARE(QFileInfo(rig.pdfs.first()).fileName(), QStringLiteral("Tesk_V2.pdf"));
    QCOMPARE(FirmwareTests::readAll(rig.pdfs.first()), QByteArray("%PDF-1.4 notes"));

    // A firmware search for another type does nothing; for amplifier firmware it searches.
    // The amplifier search after it is waited for to its end: one request in all.
    const int requests = rig.server.paths().size();
    const int finished = rig.finished;
    rig.hub->onFirmwareWebSearch(GUI::FT_Interface);
    rig.hub->onFirmwareWebSearch(GUI::FT_Amplifier);
    QTRY_COMPARE_WITH_TIMEOUT(rig.finished, finished + 1, 5000);
    QCOMPARE(rig.server.paths().size(), requests + 1);
}

void TestFirmware::hubDownload_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("modified project, Cancel") << "modified";
    QTest::newRow("abort during a chunked body") << "chunked";
    QTest::newRow("abort while the body stalls") << "stall";
    QTest::newRow("image missing") << "404";
    QTest::newRow("downloaded, then checked") << "complete";
}

void TestFirmware::hubDownload()
{
    QFETCH(QString, kind);
    HubRig rig;
    rig.describe(QStringLiteral("2.21.0"));
    HttpFixtureServer::Route route;
    if (kind == "404") {
        route.status = 404;
        route.body = "gone";
    } else if (kind == "complete") {
        route.body = QByteArray(4096, 'i');
    } else {
        route.chunks = { { 200, QByteArray(1000, 'i') } };
        route.stall = kind == "stall";
        if (kind != "stall")
            route.chunks << qMakePair(3000, QByteArray(1000, 'j'));
    }
    rig.server.setRoute("/img/Tesk_V2.squashfs", route);
    rig.server.setBody("/img/Tesk_V2.squashfs.sig", "sig");
    CProgressHandler *progress = rig.fixture->controller->progressHandler();
    QStringList statuses;
    QObject::connect(rig.fixture->gui.get(), &AGuiInterface::progressStart, rig.fixture->gui.get(), [&] {
        CProgressInformation info;
        progress->progressInformation(info);
        statuses << info.title() + "|" + info.statusText();
    });
    int asked = 0;
    if (kind == "modified") {
        rig.fixture->controller->setProjectModified(true);
        QObject::connect(rig.fixture->gui.get(), &AGuiInterface::saveModifiedProjectRequest, rig.fixture->gui.get(),
                         [&asked](GUI::CMessageBoxButtons::StandardButtons &answer) {
                             ++asked;
                             answer = GUI::CMessageBoxButtons::Cancel;
                         });
    }
    rig.offerAction = "now";
    const int state = CAppUpdateManager::appUpdateMode();
    rig.search(P7742::Controller::WebUpdate::WebSearchAll);
    QTRY_COMPARE_WITH_TIMEOUT(rig.offers.size(), 1, 5000);
    if (kind == "modified") {
        // Cancel is answered within "Now": no download and no progress were started then. The
        // release notes fetched after it are the next request the server sees.
        QCOMPARE(asked, 1);
        QCOMPARE(statuses, QStringList());
        rig.server.setBody("/notes/Tesk_V2.pdf", "%PDF-1.4 notes");
        rig.offers.first().releaseNotes();
        QTRY_COMPARE_WITH_TIMEOUT(rig.pdfs.size(), 1, 5000);
        QCOMPARE(rig.server.paths(), QStringList({ "/net_update/Tesk_V2_WebUpdate.xml", "/notes/Tesk_V2.pdf" }));
        return;
    }
    if (kind == "complete") {
        // The installation follows the download at once and checks the signature first: no
        // key is configured, so nothing is installed, and the progress is finished.
        QTRY_COMPARE_WITH_TIMEOUT(rig.messages().size(), 1, 5000);
        QCOMPARE(rig.messages().first(), QStringLiteral("Update|The downloaded disk image could not be verified. "
                                                        "The update was not installed."));
        QCOMPARE(statuses, QStringList { "Update|Downloading Tesk V2 version 2.21.0 ." });
        QTRY_COMPARE_WITH_TIMEOUT(progress->progressState(), int(CProgressHandler::PS_Idle), 1000);
        ControllerFixture::landSettings();
        QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 0);
        QVERIFY(!QFileInfo::exists(rig.hub->appUpdateManager()->diskImagePath()));
        QVERIFY(!QFileInfo::exists(rig.hub->appUpdateManager()->diskImagePath() + ".sig"));
        return;
    }
    if (kind == "404") {
        QTRY_COMPARE_WITH_TIMEOUT(rig.errors.size(), 1, 5000);
        QVERIFY(rig.errors.first().startsWith("HTTP request failed with error: "));
        QCOMPARE(progress->progressState(), int(CProgressHandler::PS_Idle));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(progress->progressState(), int(CProgressHandler::PS_Running), 5000);
    QCOMPARE(statuses, QStringList { "Update|Downloading Tesk V2 version 2.21.0 ." });
    QElapsedTimer timer;
    timer.start();
    progress->progressAbort();
    QTRY_COMPARE_WITH_TIMEOUT(progress->progressState(), int(CProgressHandler::PS_Idle), 1000);
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(rig.errors, QStringList());
    QCOMPARE(CAppUpdateManager::appUpdateMode(), state);
    QVERIFY(!rig.server.paths().contains("/img/Tesk_V2.squashfs.sig"));
    QCOMPARE(rig.fixture->gui->messages, QStringList());
}

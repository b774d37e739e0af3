// The application update: version comparison, installation from real squashfs images with
// signatures by a key pair made for the run, the pending image at start, the clean-up, and
// downloads from the HTTP fixture server into the private folders.
#include "FirmwareSuite.h"

#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/WebUpdate/CAppUpdateManager.h"
#include "Controller/WebUpdate/CUpdateSignature.h"
#include "Controller/platform/LinuxAppUpdateSystem.h"
#include "fileSystem/LinuxPrivateFolder.h"
#include "HttpFixtureServer.h"
#include "RecordingGui.h"

#include <sys/stat.h>
#include <unistd.h>

using FirmwareTests::readAll;
using FirmwareTests::writeFile;
using P7742::Controller::WebUpdate::CAppUpdateManager;
using P7742::Controller::WebUpdate::CUpdateSignature;
using P7742::Controller::WebUpdate::LinuxAppUpdateSystem;
using quorvel::CoreLib::FileSystem::LinuxPrivateFolder;

namespace {

const QString kImageName = QStringLiteral("Tesk_V2_2.21.0.squashfs");
// Bound of the wait for the detached installer's record: a shell started beside a loaded
// build can take many seconds to get a processor (12 s seen with two cores shared by six
// suites and two busy processes); a passing run ends the wait as soon as the record is there.
constexpr int kInstallerRecordMs = 60000;
const QString kVerifyFailed =
    QStringLiteral("Update|The downloaded disk image could not be verified. The update was not installed.");

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int modeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The system calls with the dialogs, the quit request and the read-only check scripted;
// extraction, the copy script and the installer run for real.
struct ScriptedSystem : LinuxAppUpdateSystem
{
    int *quits;
    bool readOnly = false;
    QList<bool> answers; // askYesNo, from the front; No when empty
    QString saveAnswer;
    bool startFails = false;
    QStringList attached; // the images given to the tool
    QStringList *log;
    ScriptedSystem(int *q, QStringList *l) : quits(q), log(l) {}
    void quit() override { ++*quits; }
    bool attach(const QString &image, const QString &mountPoint, int ms) override
    {
        attached << image;
        return LinuxAppUpdateSystem::attach(image, mountPoint, ms);
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        return !startFails && LinuxAppUpdateSystem::startDetached(program, arguments);
    }
    bool isReadOnly(const QString &) override { return readOnly; }
    bool askYesNo(const QString &title, const QString &text) override
    {
        *log << QStringLiteral("ask %1|%2").arg(title, text);
        return !answers.isEmpty() && answers.takeFirst();
    }
    QString saveFileName(const QString &title, const QString &proposal, const QString &filter) override
    {
        *log << QStringLiteral("save %1|%2|%3").arg(title, proposal, filter);
        return saveAnswer;
    }
};

// A key pair for the run, images made by mksquashfs from a folder with a copy script and an
// installer that record their arguments, and an application update on the controller's
// progress handler and the recording facade.
struct InstallRig
{
    static QString keyDir()
    {
        static QTemporaryDir dir;
        static bool made = runTool("openssl", { "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out",
                                                dir.path() + "/key.pem" })
                           && runTool("openssl", { "ec", "-in", dir.path() + "/key.pem", "-pubout", "-out",
                                                   dir.path() + "/pub.pem" })
                           && runTool("openssl", { "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out",
                                                   dir.path() + "/other.pem" });
        return made ? dir.path() : QString();
    }

    std::unique_ptr<ControllerFixture> fixture = std::make_unique<ControllerFixture>();
    QTemporaryDir work;
    int quits = 0;
    QStringList log;
    ScriptedSystem *system = nullptr;
    CAppUpdateManager app;
    QStringList statuses;

    InstallRig()
    {
        wire(app);
        QObject::connect(fixture->gui.get(), &AGuiInterface::progressUpdate, fixture->gui.get(), [this] {
            CProgressInformation info;
            fixture->controller->progressHandler()->progressInformation(info);
            statuses << QStringLiteral("%1 %2").arg(info.currentValue()).arg(info.statusText());
        });
        CAppUpdateManager::setAppUpdateMode(CAppUpdateManager::AU_Nothing);
        ControllerFixture::landSettings();
        QSettings().remove(QString());
        setKey(readAll(keyDir() + "/pub.pem"));
        app.setDefaultDestPath();
        QDir(LinuxPrivateFolder::basePath()).removeRecursively();
        app.m_location = quorvel::CoreLib::WebUpdate::LocationWeb;
    }
    // The scripted system, the facade and the progress handler for an application update.
    void wire(CAppUpdateManager &a)
    {
        auto s = std::make_unique<ScriptedSystem>(&quits, &log);
        system = s.get();
        a.setSystem(std::move(s));
        a.setGuiInterface(fixture->gui.get());
        a.setProgressHandler(fixture->controller->progressHandler());
    }
    // A new application update as at the next start: nothing of this run's search or download.
    std::unique_ptr<CAppUpdateManager> nextStart()
    {
        auto a = std::make_unique<CAppUpdateManager>();
        wire(*a);
        CAppUpdateManager::setAppUpdateMode(CAppUpdateManager::AU_NotLoaded);
        return a;
    }
    ~InstallRig() { QDir(LinuxPrivateFolder::basePath()).removeRecursively(); }
    static void setKey(const QByteArray &pem)
    {
        ControllerFixture::landSettings();
        QSettings().setValue(CUpdateSignature::settingsGroup + '/' + CUpdateSignature::publicKeyKey, pem);
    }
    QString rec(const QString &name) const { return work.path() + "/rec/" + name; }
    // The image content: the copy script (when script) that records its arguments and, when
    // installer, copies the recording installer to its third argument.
    QString makeImage(bool script, bool installer)
    {
        const QString src = work.path() + "/src";
        QDir().mkpath(src);
        QDir().mkpath(work.path() + "/rec");
        const QString installerText = QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n")
                                          .arg(rec("installer.args"));
        writeFile(src + "/payload/Velmora", installerText.toUtf8());
        QFile::setPermissions(src + "/payload/Velmora", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (script) {
            QString text = QStringLiteral("#!/bin/sh\necho \"$1|$2|$3\" > '%1'\n").arg(rec("script.args"));
            if (installer)
                text += QStringLiteral("mkdir -p \"$3/Velmora.app/Contents/MacOS\" && cp \"$1/payload/Velmora\" "
                                       "\"$3/Velmora.app/Contents/MacOS/Velmora\"\n");
            writeFile(src + "/.quorvelInstallCopy.sh", text.toUtf8());
            QFile::setPermissions(src + "/.quorvelInstallCopy.sh",
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const QString image = work.path() + "/image.sqsh";
        return runTool("mksquashfs", { src, image, "-noappend", "-quiet", "-no-xattrs" }) ? image : QString();
    }
    // The image and its signature (by key) placed as downloaded.
    bool place(const QByteArray &bytes, const QString &key, bool signature = true)
    {
        LinuxPrivateFolder::ensure(LinuxPrivateFolder::basePath());
        LinuxPrivateFolder::ensure(app.destPath());
        app.setDiskImageFile(kImageName);
        if (!writeFile(app.diskImagePath(), bytes))
            return false;
        return !signature
               || runTool("openssl", { "dgst", "-sha256", "-sign", keyDir() + "/" + key, "-out",
                                       app.diskImagePath() + ".sig", app.diskImagePath() });
    }
    QStringList runFolders() const
    {
        return QDir(LinuxPrivateFolder::basePath()).entryList({ "run-*" }, QDir::Dirs);
    }
};

} // namespace

void TestFirmware::appVersionComparison_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("web");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("warning");
    const QString parts = QStringLiteral("No matching number of version parts (major/minor/bug-fix ...) for "
                                         "current version and web version");
    QTest::newRow("newer") << "2.20.2" << "2.20.10" << true << QString();
    QTest::newRow("equal") << "2.20.2" << "2.20.2" << false << QString();
    QTest::newRow("older") << "2.20.2" << "2.19.9" << false << QString();
    QTest::newRow("part count") << "2.20" << "2.20.1" << false << parts;
    QTest::newRow("web part") << "2.20.2" << "2.2a.1" << false
                              << QStringLiteral("Failed to convert '2a' from web version to an uint");
    QTest::newRow("empty current part") << "2..1" << "2.0.1" << false
                                        << QStringLiteral("Failed to convert '' from current version to an uint");
}

void TestFirmware::appVersionComparison()
{
    QFETCH(QString, current);
    QFETCH(QString, web);
    QFETCH(bool, newer);
    QFETCH(QString, warning);
    MessageCapture capture;
    QCOMPARE(CAppUpdateManager::isWebVersionNewer(current, web), newer);
    QCOMPARE(capture.texts(), warning.isEmpty() ? QStringList() : QStringList { warning });

    // Through the offer: an empty version on either side is not newer and warns nothing.
    CAppUpdateManager app;
    app.setAppCurrentVersion(current);
    app.m_version = web;
    capture.clear();
    QCOMPARE(app.checkForNewVersion(), newer);
    QCOMPARE(app.newVersionAvailableFlag(), newer);
    app.m_version.clear();
    QVERIFY(!app.checkForNewVersion());
    app.setAppCurrentVersion(QString());
    app.m_version = web;
    QVERIFY(!app.checkForNewVersion());
    QCOMPARE(capture.texts().size(), warning.isEmpty() ? 0 : 1);
}

void TestFirmware::appInstallation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("installed");
    const QString all = QStringLiteral("0 5 7 10 20 70 80 90 95 98");
    const QString copyFailed = QStringLiteral("Update|Failed to copy new application from downloaded disk image file.");
    const QString noInstaller = QStringLiteral("Update|Cannot find copy of the installer.");
    QTest::newRow("success") << "success" << all << QStringList() << true;
    QTest::newRow("no image") << "noimage" << "0" << QStringList { "Update|Failed to find disk image file for update." }
                              << false;
    QTest::newRow("read-only, saved elsewhere") << "readonly" << "0 5" << QStringList() << false;
    QTest::newRow("no copy script") << "noscript" << "0 5 7 10 20 70 80 90" << QStringList { copyFailed, noInstaller }
                                    << false;
    QTest::newRow("no installer") << "noinstaller" << "0 5 7 10 20 70 80 90" << QStringList { noInstaller } << false;
    QTest::newRow("corrupt image") << "corrupt" << "0 5 7 10"
                                   << QStringList { "Update|Failed to mount the downloaded disk image file." } << false;
    QTest::newRow("installer does not start")
        << "nostart" << "0 5 7 10 20 70 80 90 95"
        << QStringList { "Update|The installer could not be started. The downloaded update was kept and will be "
                         "offered again at the next start." }
        << false;
    QTest::newRow("download folder replaced by a symlink")
        << "symlinked" << "0" << QStringList { "Update|Failed to find disk image file for update." } << false;
    QTest::newRow("changed byte") << "changed" << "0 5 7" << QStringList { kVerifyFailed } << false;
    QTest::newRow("no signature") << "nosig" << "0 5 7" << QStringList { kVerifyFailed } << false;
    QTest::newRow("other key") << "otherkey" << "0 5 7" << QStringList { kVerifyFailed } << false;
    QTest::newRow("empty key") << "emptykey" << "0 5 7" << QStringList { kVerifyFailed } << false;
}

void TestFirmware::appInstallation()
{
    QFETCH(QString, kind);
    QFETCH(QString, values);
    QFETCH(QStringList, messages);
    QFETCH(bool, installed);
    if (QStandardPaths::findExecutable("mksquashfs").isEmpty() || !QFileInfo::exists(LinuxAppUpdateSystem::unsquashfsProgram))
        QSKIP("squashfs-tools are not installed");
    QVERIFY(!InstallRig::keyDir().isEmpty());
    InstallRig rig;
    const QString image = rig.makeImage(kind != "noscript", kind != "noinstaller");
    QVERIFY(!image.isEmpty());
    QByteArray bytes = readAll(image);
    if (kind == "corrupt")
        bytes = QByteArray(4096, 'x');
    if (kind != "noimage")
        QVERIFY(rig.place(bytes, kind == "otherkey" ? "other.pem" : "key.pem", kind != "nosig"));
    if (kind == "changed") {
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
        QVERIFY(writeFile(rig.app.diskImagePath(), bytes));
    }
    if (kind == "emptykey")
        InstallRig::setKey(QByteArray());
    if (kind == "symlinked") {
        // The image in place, but its folder swapped for a link to one elsewhere.
        const QString folder = QDir::cleanPath(rig.app.destPath());
        QVERIFY(QFile::rename(folder, rig.work.path() + "/elsewhere"));
        QVERIFY(QFile::link(rig.work.path() + "/elsewhere", folder));
    }
    rig.system->startFails = kind == "nostart";
    const QString saved = rig.work.path() + "/x";
    if (kind == "readonly") {
        rig.system->readOnly = true;
        rig.system->saveAnswer = saved;
        rig.fixture->gui->messageAnswers << GUI::CMessageBoxButtons::Yes;
    }

    const bool notStarted = rig.app.startAppUpdate(false);
    QCOMPARE(notStarted, !installed);
    QStringList seen;
    for (const QString &s : qAsConst(rig.statuses))
        if (seen.isEmpty() || seen.last() != s.section(' ', 0, 0))
            seen << s.section(' ', 0, 0);
    QCOMPARE(seen.join(' '), values);
    // Only an installer that did not start leaves the update to be offered again.
    QCOMPARE(CAppUpdateManager::appUpdateMode(),
             int(kind == "nostart" ? CAppUpdateManager::AU_ReadyToInstall : CAppUpdateManager::AU_Nothing));
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), CAppUpdateManager::appUpdateMode());
    if (kind == "readonly") {
        QCOMPARE(rig.fixture->gui->messages.size(), 1);
        QVERIFY(rig.fixture->gui->messages.first().startsWith("Update|Cannot update the application. It is running "
                                                               "on a read-only file system.\n"));
        QCOMPARE(rig.log, QStringList { QStringLiteral("save Save downloaded application|%1/%2|Squashfs image files (*.squashfs)")
                                            .arg(QDir::home().absolutePath(), kImageName) });
        QCOMPARE(readAll(saved + ".squashfs"), bytes);
        ControllerFixture::landSettings();
        QCOMPARE(QSettings().value("AppUpdate/PathSaveAppByUser").toString(), rig.work.path());
        QVERIFY(QFileInfo::exists(rig.app.diskImagePath()));
        return;
    }
    QCOMPARE(rig.fixture->gui->messages, messages);
    // The image with its signature stays only when the installer did not start (and in the
    // refused folder); a failed check or extraction removes it, as nothing would retry it.
    const bool imageKept = kind == "nostart" || kind == "symlinked";
    QCOMPARE(QFileInfo::exists(rig.app.diskImagePath()), imageKept);
    QCOMPARE(QFileInfo::exists(rig.app.diskImagePath() + ".sig"), imageKept);
    // The run folder goes at every end but the installer's start, which runs from it; what the
    // tool extracted was the run folder's copy of the image.
    QCOMPARE(rig.runFolders().size(), installed ? 1 : 0);
    for (const QString &attached : qAsConst(rig.system->attached))
        QVERIFY2(attached.startsWith(LinuxPrivateFolder::basePath() + "/run-"), qPrintable(attached));
    QCOMPARE(rig.system->attached.isEmpty(), values.size() < QStringLiteral("0 5 7 10").size());
    QCOMPARE(QFileInfo::exists(rig.rec("script.args")), kind == "success" || kind == "noinstaller" || kind == "nostart");
    if (!installed) {
        QCOMPARE(rig.quits, 0);
        QVERIFY(!QFileInfo::exists(rig.rec("installer.args")));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(readAll(rig.rec("installer.args")).count('\n') == 4, kInstallerRecordMs);
    const QString appFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    QCOMPARE(QString::fromUtf8(readAll(rig.rec("installer.args"))).split('\n', Qt::SkipEmptyParts),
             QStringList({ QString::number(QCoreApplication::applicationPid()), QFileInfo(appFolder).path(),
                           QDir::cleanPath(rig.app.destPath() + "quorvelNewApp"), QFileInfo(appFolder).fileName() }));
    const QStringList script = QString::fromUtf8(readAll(rig.rec("script.args"))).trimmed().split('|');
    QCOMPARE(script.size(), 3);
    QVERIFY(script.at(0).endsWith(QStringLiteral("/%1_update_%2").arg(QCoreApplication::applicationName())
                                      .arg(QCoreApplication::applicationPid())));
    QVERIFY(!QFileInfo::exists(script.at(0)));
    const QString installerFolder = QFileInfo(script.at(2)).path();
    QCOMPARE(modeOf(installerFolder), 0700);
    QCOMPARE(modeOf(QFileInfo(installerFolder).path()), 0700);
    QCOMPARE(rig.quits, 1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.quits, 2, 3000);

    // A mount point that holds an entry is refused before the tool runs.
    const QString busy = rig.work.path() + "/busy";
    QVERIFY(writeFile(busy + "/entry", "x"));
    QVERIFY(!rig.app.mountMacDmg(image, busy));
}

void TestFirmware::appPendingAtStartAndCleanUp()
{
    if (QStandardPaths::findExecutable("mksquashfs").isEmpty() || !QFileInfo::exists(LinuxAppUpdateSystem::unsquashfsProgram))
        QSKIP("squashfs-tools are not installed");
    InstallRig rig;
    const QByteArray image = readAll(rig.makeImage(true, true));
    QVERIFY(rig.place(image, "key.pem"));
    // What the completed download stored; the next start knows nothing of its file URL.
    const auto pending = [] {
        ControllerFixture::landSettings();
        QSettings().setValue("AppUpdate/DoUpdate", 2);
        QSettings().setValue("AppUpdate/DiskImageFile", kImageName);
    };
    pending();
    std::unique_ptr<CAppUpdateManager> app = rig.nextStart();
    const QString ask =
        QStringLiteral("ask %1 update|Do you really want to update?\n").arg(QCoreApplication::applicationName());

    // No: nothing runs, the state stays for the next start.
    QVERIFY(app->processAppUpdate(true));
    QCOMPARE(rig.log, QStringList { ask });
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 2);
    QVERIFY(!QFileInfo::exists(rig.rec("script.args")));

    // Read-only with Yes: the save dialog proposes the image's name in the stored folder.
    app = rig.nextStart();
    rig.log.clear();
    rig.system->readOnly = true;
    rig.system->answers << true;
    const QString keptIn = rig.work.path() + "/kept";
    QVERIFY(QDir().mkpath(keptIn));
    ControllerFixture::landSettings();
    QSettings().setValue("AppUpdate/PathSaveAppByUser", keptIn);
    rig.system->saveAnswer = keptIn + "/copy";
    rig.fixture->gui->messageAnswers << GUI::CMessageBoxButtons::Yes;
    QVERIFY(app->processAppUpdate(true));
    QCOMPARE(rig.log, QStringList({ ask, QStringLiteral("save Save downloaded application|%1/%2|Squashfs image files (*.squashfs)")
                                             .arg(keptIn, kImageName) }));
    QCOMPARE(readAll(keptIn + "/copy.squashfs"), image);

    // Yes: it installs, and the progress it started is finished.
    pending();
    app = rig.nextStart();
    rig.log.clear();
    rig.fixture->gui->messages.clear();
    rig.system->answers << true;
    QVERIFY(!app->processAppUpdate(true));
    QCOMPARE(rig.fixture->gui->messages, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(rig.rec("installer.args")), kInstallerRecordMs);
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 0);
    QVERIFY(!QFileInfo::exists(app->diskImagePath()));
    QCOMPARE(rig.fixture->controller->progressHandler()->progressState(), int(CProgressHandler::PS_Idle));

    // State 3: the visible files of the download folder go, hidden files and folders stay.
    QVERIFY(writeFile(rig.app.destPath() + "a.squashfs", "a") && writeFile(rig.app.destPath() + ".keep", "k")
            && writeFile(rig.app.destPath() + "sub/b", "b"));
    // The one visible file is the installer file; with a second there is none.
    QCOMPARE(rig.app.installerFile(), rig.app.destPath() + "a.squashfs");
    QVERIFY(writeFile(rig.app.destPath() + "b.squashfs", "b"));
    QCOMPARE(rig.app.installerFile(), QString());
    ControllerFixture::landSettings();
    QSettings().setValue("AppUpdate/DoUpdate", 3);
    app = rig.nextStart();
    QVERIFY(app->processAppUpdate(true));
    QCOMPARE(QDir(rig.app.destPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({ ".keep", "sub" }));
    QCOMPARE(app->installerFile(), QString());
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 0);
}

void TestFirmware::appDownload_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("image and signature") << "ok";
    QTest::newRow("image behind a redirect") << "redirect";
    QTest::newRow("image missing") << "404";
    QTest::newRow("signature missing") << "nosig";
    QTest::newRow("abort during a chunked body") << "chunked";
    QTest::newRow("abort while the body stalls") << "stall";
}

void TestFirmware::appDownload()
{
    QFETCH(QString, kind);
    InstallRig rig;
    HttpFixtureServer server;
    QVERIFY(server.start());
    CWebUpdateManager manager;
    rig.app.setWebUpdateManager(&manager);
    const QByteArray body(200 * 1024, 'i');
    const QString path = "/img/" + kImageName;
    HttpFixtureServer::Route route;
    route.body = body;
    if (kind == "chunked" || kind == "stall") {
        route.body.clear();
        route.stall = kind == "stall";
        // Past the reply's first 100 ms, in which it reports no progress.
        route.chunks = { { 200, body.left(1000) } };
        if (kind == "chunked")
            route.chunks << qMakePair(2000, body.mid(1000));
    }
    if (kind == "redirect") {
        server.setRedirect(path, server.url("/real/" + kImageName).toUtf8());
        server.setRoute("/real/" + kImageName, route);
    } else if (kind != "404") {
        server.setRoute(path, route);
    }
    // The signature's address is the description's image address + ".sig".
    if (kind != "nosig")
        server.setBody(path + ".sig", "sig");
    rig.app.m_fileUrl = server.url(path);
    ControllerFixture::landSettings();
    QSettings().setValue("AppUpdate/DoUpdate", 0);

    QSignalSpy ready(&rig.app, &CAppUpdateManager::readyForUpdate);
    QSignalSpy reset(&rig.app, &CDownloadProperty::downloadProgressFileReset);
    QSignalSpy received(&rig.app, &CDownloadProperty::downloadProgressFileReceived);
    QSignalSpy errors(&rig.app, &CDownloadProperty::errorMsgDownloadProperty);
    rig.app.startDownload();
    QCOMPARE(modeOf(rig.app.destPath()), 0700);
    QCOMPARE(modeOf(LinuxPrivateFolder::basePath()), 0700);
    if (kind == "chunked" || kind == "stall") {
        QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty(), 5000);
        QElapsedTimer timer;
        timer.start();
        rig.app.cancelDownload();
        QTRY_COMPARE_WITH_TIMEOUT(reset.count(), 1, 1000);
        QVERIFY(timer.elapsed() < 1000);
        // A download through the same client after the abort ends first: any late report of
        // the aborted reply would have come before it.
        server.setBody("/after", "after");
        CDownloadProperty after(QStringLiteral("after"), QString(), server.url("/after"), QString(),
                                quorvel::CoreLib::WebUpdate::LocationWeb, rig.work.path() + "/", &manager);
        QSignalSpy afterDone(&after, &CDownloadProperty::fileDownloadFinished);
        after.on_downloadFile();
        QTRY_COMPARE_WITH_TIMEOUT(afterDone.count(), 1, 5000);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(ready.count(), 0);
        ControllerFixture::landSettings();
        QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 0);
        return;
    }
    if (kind == "404" || kind == "nosig") {
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 5000);
        QVERIFY(errors.first().first().toString().startsWith("HTTP request failed with error: "));
        QCOMPARE(ready.count(), 0);
        ControllerFixture::landSettings();
        QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(rig.app.diskImagePath(), rig.app.destPath() + kImageName);
    QCOMPARE(readAll(rig.app.diskImagePath()), body);
    QCOMPARE(readAll(rig.app.diskImagePath() + ".sig"), QByteArray("sig"));
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 2);
    // The next start finds the image by the stored name.
    const std::unique_ptr<CAppUpdateManager> next = rig.nextStart();
    next->loadSettings();
    QCOMPARE(next->diskImagePath(), rig.app.diskImagePath());
}

void TestFirmware::appDownloadFolders()
{
    InstallRig rig;
    HttpFixtureServer server;
    QVERIFY(server.start());
    CWebUpdateManager manager;
    rig.app.setWebUpdateManager(&manager);
    server.setBody("/img/" + kImageName, "image");
    rig.app.m_fileUrl = server.url("/img/" + kImageName);
    QSignalSpy errors(&rig.app, &CDownloadProperty::errorMsgDownloadProperty);
    const QString refused = QStringLiteral("Could not create %1 as temporary folder for downloads!").arg(rig.app.destPath());

    // A download folder replaced by a symlink is refused before any request.
    QCOMPARE(LinuxPrivateFolder::ensure(LinuxPrivateFolder::basePath()), LinuxPrivateFolder::State::Private);
    const QString elsewhere = rig.work.path() + "/elsewhere";
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::link(elsewhere, QDir::cleanPath(rig.app.destPath())));
    rig.app.startDownload();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.takeFirst().first().toString(), refused);
    QVERIFY(QFile::remove(QDir::cleanPath(rig.app.destPath())));

    // One owned by another user is refused too (only root can make one).
    if (::geteuid() == 0) {
        QVERIFY(QDir().mkpath(rig.app.destPath()));
        QVERIFY(::chown(QFile::encodeName(QDir::cleanPath(rig.app.destPath())).constData(), 65534, 65534) == 0);
        rig.app.startDownload();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.takeFirst().first().toString(), refused);
        QVERIFY(QDir(rig.app.destPath()).removeRecursively());
    }
    // The user's own folder that the group can write to is refused; one the group can only
    // read is set back to 0700 and used.
    QVERIFY(QDir().mkpath(rig.app.destPath()));
    QVERIFY(::chmod(QFile::encodeName(rig.app.destPath()).constData(), 0770) == 0);
    rig.app.startDownload();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.takeFirst().first().toString(), refused);
    QCOMPARE(modeOf(QDir::cleanPath(rig.app.destPath())), 0770);
    QVERIFY(::chmod(QFile::encodeName(rig.app.destPath()).constData(), 0750) == 0);
    rig.app.startDownload();
    QCOMPARE(modeOf(QDir::cleanPath(rig.app.destPath())), 0700);
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 5000); // no signature on this server
    QCOMPARE(server.paths(), QStringList({ "/img/" + kImageName, "/img/" + kImageName + ".sig" }));
}

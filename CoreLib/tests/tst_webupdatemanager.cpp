#include "HttpFixtureServer.h"
#include "webUpdate/CFileProperty.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorvel::CoreLib::WebUpdate;

namespace {

QByteArray description(const QByteArray &application = "Tesk", const QByteArray &version = "1.0",
                       const QByteArray &date = "05.03.2024", const QByteArray &notice = "News")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qvWebUpdate application=\"" + application
           + "\" version=\"" + version + "\" date=\"" + date + "\">\n<notice>" + notice
           + "</notice>\n<section name=\"remlib\"><version>2.1</version></section>\n"
             "<section name=\"firmware\"><device name=\"Kelo\"/></section>\n"
             "<section name=\"remlib\"><version>9.9</version></section>\n</qvWebUpdate>\n";
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QString title = QStringLiteral("Check for updates");

int modeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(QDir::cleanPath(path)).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class TestWebUpdateManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<HttpFixtureServer> m_server;
    std::unique_ptr<CWebUpdateManager> m_manager;
    std::unique_ptr<QSignalSpy> m_finished;
    std::unique_ptr<QSignalSpy> m_errors;
    QString m_dest;

    void makeManager(quint16 port = 8080)
    {
        m_manager.reset(new CWebUpdateManager(QStringLiteral("Tesk"), m_dest, QString(), port));
        m_finished.reset(new QSignalSpy(m_manager.get(), &CWebUpdateManager::webSearchFinished));
        m_errors.reset(new QSignalSpy(m_manager.get(), &CWebUpdateManager::errorMessageWebSearch));
    }
    // Waits for the search to end: webSearchFinished, or an error without it.
    void settle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_finished->count() + m_errors->count() > 0, 5000);
        QTest::qWait(150);
    }
    QStringList errors() const
    {
        QStringList out;
        for (const auto &args : *m_errors) {
            out << args.at(0).toString();
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        // The default download folders lie in the user's cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("cache"))));
    }

    void init()
    {
        static int counter = 0;
        m_dest = m_tmp.filePath(QStringLiteral("dl%1/").arg(++counter));
        m_server.reset(new HttpFixtureServer);
        QVERIFY(m_server->start());
        makeManager();
    }
    void cleanup()
    {
        m_finished.reset();
        m_errors.reset();
        m_manager.reset();
        m_server.reset();
    }

    void portZeroRefuses()
    {
        makeManager(0);
        QVERIFY(!m_manager->webSearch(m_server->url("/d.xml")));
        QCOMPARE(errors(), QStringList{title + " failed: No URL or wrong port to search for updates."});
        makeManager();
        QVERIFY(!m_manager->webSearch(QString()));
        // A redirect target is refused as well once the port is 0.
        m_server->setRedirect("/a.xml", m_server->url("/b.xml").toUtf8());
        makeManager();
        QVERIFY(m_manager->webSearch(m_server->url("/a.xml")));
        m_manager->setSearchUrl(QString(), 0);
        settle();
        QCOMPARE(errors(), QStringList{title + " failed: No URL or wrong port to search for updates."});
        QCOMPARE(m_server->paths(), QStringList{"/a.xml"});
        QCOMPARE(m_finished->count(), 0);
    }

    void defaultConstructorSearches()
    {
        m_server->setBody("/d.xml", description(""));
        CWebUpdateManager manager;
        QCOMPARE(manager.port(), quint16(65535));
        QSignalSpy finished(&manager, &CWebUpdateManager::webSearchFinished);
        QVERIFY(manager.webSearch(m_server->url("/d.xml")));
        QVERIFY(finished.wait(5000));
        QCOMPARE(manager.version(), QStringLiteral("1.0"));
        // Without a folder the description goes to one of the user's cache, made private.
        const QString folder = m_tmp.filePath(QStringLiteral("cache/quorvel/qvWebUpdate/"));
        QCOMPARE(manager.updateFilePath(), folder + "d.xml");
        QCOMPARE(modeOf(folder), 0700);
        manager.setDefaultDestPath();
        QCOMPARE(manager.destPath(), m_tmp.filePath(QStringLiteral("cache/%1/%2/WebUpdate/"))
                                         .arg(QCoreApplication::organizationDomain().section('.', 0, 0),
                                              QCoreApplication::applicationName()));
    }

    // The download folder as another user may have prepared it: what is not the user's
    // alone is refused and nothing written through a link.
    void privateFolder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("mode");
        const QString refused = title + " failed: The download folder %1 is refused: %2.";
        QTest::newRow("made") << "" << QString() << 0700;
        QTest::newRow("readable by others") << "0755" << QString() << 0700;
        QTest::newRow("writable by others") << "0777" << refused.arg("%1", "others can write to it") << 0777;
        QTest::newRow("writable by the group") << "0770" << refused.arg("%1", "others can write to it") << 0770;
        // (mode: of the link itself)
        QTest::newRow("folder is a link") << "folder link"
                                          << refused.arg("%1", "a symbolic link or a file is in its place") << 0777;
        QTest::newRow("file is a link") << "file link"
                                        << title + " failed: Could not open update file: %1d.xml: a symbolic link "
                                                   "is in its place." << 0700;
        QTest::newRow("other owner") << "other owner" << refused.arg("%1", "another user owns it") << 0700;
    }
    void privateFolder()
    {
        QFETCH(QString, setup);
        QFETCH(QString, error);
        QFETCH(int, mode);
        const QString folder = QDir::cleanPath(m_dest);
        const QString victim = m_tmp.filePath(QStringLiteral("victim"));
        const QString elsewhere = m_tmp.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(::chmod(QFile::encodeName(elsewhere).constData(), 0755) == 0);
        QFile::remove(victim);
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the user's own") == 14);
        file.close();
        if (setup.startsWith('0')) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(setup.toInt(nullptr, 8))) == 0);
        } else if (setup == "folder link") {
            QVERIFY(QFile::link(elsewhere, folder));
        } else if (setup == "file link") {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
            QVERIFY(QFile::link(victim, m_dest + "d.xml"));
        } else if (setup == "other owner") {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        }
        m_server->setBody("/d.xml", description());
        QVERIFY(m_manager->webSearch(m_server->url("/d.xml")));
        settle();
        QCOMPARE(m_finished->count(), 1);
        QCOMPARE(readFile(victim), QByteArray("the user's own"));
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(modeOf(elsewhere), 0755);
        if (error.isEmpty()) {
            QCOMPARE(errors(), QStringList());
            QCOMPARE(readFile(m_dest + "d.xml"), description());
        } else {
            QCOMPARE(errors(), QStringList { error.arg(m_dest) });
            QVERIFY(m_manager->updateFilePath().isEmpty());
        }
        QCOMPARE(modeOf(folder), mode);
        if (setup == "file link")
            QCOMPARE(QFileInfo(m_dest + "d.xml").symLinkTarget(), victim);
    }

    void identificationHeaders_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void identificationHeaders()
    {
        QFETCH(bool, on);
        m_manager->setApplicationVersion(QString::fromUtf8("2.0 \xce\xb2"));
        m_manager->setPlatform(QStringLiteral("Linux"));
        m_manager->setSendIdentification(on);
        m_server->setBody("/d.xml", description());
        QVERIFY(m_manager->webSearch(m_server->url("/d.xml")));
        settle();
        const QByteArray request = m_server->requests().value(0);
        for (const QByteArray &header :
             {QByteArray("\r\nProduct: Tesk\r\n"), QByteArray("\r\nVersion: 2.0 \xce\xb2\r\n"),
              QByteArray("\r\nPlatform: Linux\r\n")}) {
            QVERIFY2(request.contains(header) == on, request.constData());
        }
    }

    void redirects()
    {
        m_server->setRedirect("/a.xml", m_server->url("/b.xml").toUtf8());
        m_server->setBody("/b.xml", description());
        QVERIFY(m_manager->webSearch(m_server->url("/a.xml")));
        settle();
        QCOMPARE(errors(), QStringList());
        QCOMPARE(m_finished->count(), 1);
        QCOMPARE(m_manager->updateFilePath(), m_dest + "b.xml");
        QCOMPARE(m_server->paths(), (QStringList{"/a.xml", "/b.xml"}));
    }

    void redirectToItselfReadsBody()
    {
        HttpFixtureServer::Route self;
        self.status = 302;
        self.location = m_server->url("/self.xml").toUtf8();
        self.body = description();
        m_server->setRoute("/self.xml", self);
        QVERIFY(m_manager->webSearch(m_server->url("/self.xml")));
        settle();
        QCOMPARE(errors(), QStringList());
        QCOMPARE(m_finished->count(), 1);
        QCOMPARE(m_server->paths().size(), 1);
        QCOMPARE(m_manager->updateFilePath(), m_dest + "self.xml");
    }

    void relativeRedirect()
    {
        m_server->setRedirect("/dir/a.xml", "../b.xml");
        m_server->setBody("/b.xml", description());
        QVERIFY(m_manager->webSearch(m_server->url("/dir/a.xml")));
        settle();
        QCOMPARE(errors(), QStringList());
        QCOMPARE(m_server->paths(), (QStringList{"/dir/a.xml", "/b.xml"}));
        QCOMPARE(m_finished->count(), 1);
    }

    void redirectLoopStops()
    {
        m_server->setRedirect("/a.xml", "/b.xml");
        m_server->setRedirect("/b.xml", m_server->url("/a.xml").toUtf8(), 301);
        QVERIFY(m_manager->webSearch(m_server->url("/a.xml")));
        settle();
        QCOMPARE(errors(), QStringList{title + " failed: Too many redirects."});
        QCOMPARE(m_server->paths().size(), 11);
        QCOMPARE(m_finished->count(), 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("version");
        QTest::newRow("not xml") << QByteArray("<qvWebUpdate") << QString() << QString();
        QTest::newRow("no root") << QByteArray("<other version=\"1.0\"/>")
                                 << title + " failed: Wrong update file." << QString();
        QTest::newRow("other application")
            << description("Other") << title + " failed: Update file not intended for this application."
            << QString();
        QTest::newRow("version") << description("Tesk", "1.1")
                                 << title + " failed: Wrong update file version." << "1.1";
    }
    void refusals()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, version);
        m_server->setBody("/d.xml", description("Tesk", "1.0", "01.02.2023", "Old"));
        m_server->setBody("/bad.xml", body);
        QVERIFY(m_manager->webSearch(m_server->url("/d.xml")));
        settle();
        const QString saved = m_manager->updateFilePath();
        m_finished->clear();
        QVERIFY(m_manager->webSearch(m_server->url("/bad.xml")));
        settle();
        QCOMPARE(m_errors->count(), 1);
        if (message.isEmpty()) {
            QVERIFY(errors().at(0).startsWith(title + " failed:\nUpdate file error: "));
            QVERIFY(errors().at(0).endsWith(' '));
        } else {
            QCOMPARE(errors().at(0), message);
        }
        QCOMPARE(m_finished->count(), 1);
        QCOMPARE(m_manager->version(), version);
        QCOMPARE(m_manager->date(), QDate(2023, 2, 1));
        QCOMPARE(m_manager->notice(), QStringLiteral("Old"));
        QCOMPARE(m_manager->updateFilePath(), saved);
        QVERIFY(!QFile::exists(m_dest + "bad.xml"));
    }

    void notFound()
    {
        QVERIFY(m_manager->webSearch(m_server->url("/none.xml")));
        settle();
        QCOMPARE(m_errors->count(), 1);
        QVERIFY(errors().at(0).startsWith(title + " failed: "));
        QVERIFY(errors().at(0).contains("Not Found"));
        QVERIFY(errors().at(0).endsWith(' '));
        QCOMPARE(m_finished->count(), 0);
    }

    void acceptance()
    {
        QCOMPARE(m_manager->webSearchElemente("remlib").isNull(), true);
        m_server->setBody("/d.xml?x=1", description("Tesk", "1.0", "05.03.2024", "Hello") + "<!-- long tail -->");
        QVERIFY(m_manager->webSearch(m_server->url("/d.xml?x=1")));
        settle();
        QCOMPARE(errors(), QStringList());
        const QString path = m_dest + "d.xml?x=1";
        QCOMPARE(m_manager->updateFilePath(), path);
        QCOMPARE(m_manager->date(), QDate(2024, 3, 5));
        QCOMPARE(m_manager->notice(), QStringLiteral("Hello"));
        QVERIFY(m_manager->lastWebSearch().isValid());
        QCOMPARE(m_manager->webSearchElemente("remlib").firstChildElement("version").text(),
                 QStringLiteral("2.1"));
        QVERIFY(!m_manager->webSearchElemente("firmware").isNull());
        QVERIFY(m_manager->webSearchElemente("applicationMac_Intel").isNull());

        const QByteArray shorter = description("Tesk", "1.0", "2024-03-05", "");
        m_server->setBody("/d.xml?x=1", shorter);
        QVERIFY(m_manager->webSearch(m_server->url("/d.xml?x=1")));
        QTRY_COMPARE_WITH_TIMEOUT(m_finished->count(), 2, 5000);
        QCOMPARE(readFile(path), shorter);
        QVERIFY(m_manager->date().isNull());

        m_manager.reset();
        QVERIFY(!QFile::exists(path));
    }

    void folderUrlStillTakesValues()
    {
        m_server->setBody("/dir/", description("Tesk", "1.0", "07.08.2025", "Folder"));
        QVERIFY(m_manager->webSearch(m_server->url("/dir/")));
        settle();
        QCOMPARE(errors(), QStringList{title + " failed: Could not open update file: " + m_dest});
        QCOMPARE(m_finished->count(), 1);
        QCOMPARE(m_manager->date(), QDate(2025, 8, 7));
        QCOMPARE(m_manager->notice(), QStringLiteral("Folder"));
        QVERIFY(m_manager->updateFilePath().isEmpty());
        QVERIFY(m_manager->webSearchElemente("remlib").isNull());
    }

    void https()
    {
        if (!QSslSocket::supportsSsl()) {
            QSKIP("Qt has no TLS backend");
        }
        HttpFixtureServer tls(true);
        QVERIFY(tls.start());
        tls.setBody("/d.xml", description());
        tls.setRedirect("/down.xml", m_server->url("/d.xml").toUtf8());
        m_server->setBody("/d.xml", description());

        // Without the fixture CA the certificate is refused.
        QVERIFY(m_manager->webSearch(tls.url("/d.xml")));
        settle();
        QCOMPARE(m_errors->count(), 1);
        QVERIFY(errors().at(0).startsWith(title + " failed: "));
        QCOMPARE(m_finished->count(), 0);

        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusted = saved;
        trusted.addCaCertificate(HttpFixtureServer::fixtureCa());
        QSslConfiguration::setDefaultConfiguration(trusted);
        makeManager();
        QVERIFY(m_manager->webSearch(tls.url("/d.xml")));
        settle();
        QCOMPARE(errors(), QStringList());
        QCOMPARE(m_finished->count(), 1);

        makeManager();
        QVERIFY(m_manager->webSearch(tls.url("/down.xml")));
        settle();
        QCOMPARE(errors(), QStringList{title + " failed: Redirect from https to http refused."});
        QCOMPARE(m_finished->count(), 0);
        QSslConfiguration::setDefaultConfiguration(saved);
    }

    void filePropertyEquality()
    {
        const CFileProperty a("Kelo", "1.2", "http://x/a", "http://x/a.txt", LocationWeb, "n");
        const CFileProperty b("Kelo", "1.2", "/local/b", "", LocationLocal, "");
        QVERIFY(a == b);
        QVERIFY(!(a == CFileProperty("Kelo", "1.3", "", "", LocationWeb, "")));
        QVERIFY(!(a == CFileProperty("kelo", "1.2", "", "", LocationWeb, "")));
        CFileProperty c = a;
        c.clearFilePropertie();
        QVERIFY(c.m_name.isEmpty() && c.m_fileUrl.isEmpty() && c.m_location == LocationNone);
    }
};

QTEST_GUILESS_MAIN(TestWebUpdateManager)
#include "tst_webupdatemanager.moc"

#include "HttpFixtureServer.h"
#include "tst_zipfixture.h"
#include "webUpdate/CDownloadProperty.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QDir>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace quorvel::CoreLib::WebUpdate;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every signal of a CDownloadProperty, recorded.
struct Spies
{
    explicit Spies(CDownloadProperty *d)
        : finished(d, &CDownloadProperty::fileDownloadFinished)
        , errors(d, &CDownloadProperty::errorMsgDownloadProperty)
        , received(d, &CDownloadProperty::downloadProgressFileReceived)
        , total(d, &CDownloadProperty::downloadProgressFileTotal)
        , reset(d, &CDownloadProperty::downloadProgressFileReset)
        , html(d, &CDownloadProperty::infoHtml)
        , txt(d, &CDownloadProperty::infoTxt)
        , pdf(d, &CDownloadProperty::infoPdf)
    {
    }
    QStringList errorTexts() const
    {
        QStringList out;
        for (const auto &args : errors) {
            out << args.at(0).toString();
        }
        return out;
    }
    int outcomes() const
    {
        return finished.count() + errors.count() + reset.count() + html.count() + txt.count()
               + pdf.count();
    }
    QSignalSpy finished, errors, received, total, reset, html, txt, pdf;
};

} // namespace

class TestWebUpdateDownload : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<HttpFixtureServer> m_server;
    std::unique_ptr<CWebUpdateManager> m_manager;
    QString m_dest;

    std::unique_ptr<CDownloadProperty> webItem(const QString &filePath, const QString &infoPath = QString())
    {
        return std::make_unique<CDownloadProperty>(
            "item", "1.0", filePath.isEmpty() ? QString() : m_server->url(filePath),
            infoPath.isEmpty() ? QString() : m_server->url(infoPath), LocationWeb, m_dest,
            m_manager.get());
    }
    // Waits until something ends the download, then a little more for stray signals.
    static void settle(const Spies &s)
    {
        QTRY_VERIFY_WITH_TIMEOUT(s.outcomes() > 0, 5000);
        QTest::qWait(150);
    }
    QByteArray zipBytes(const QVector<ZipFixtureEntry> &entries)
    {
        const QString path = m_tmp.filePath("fixture.zip");
        QFile::remove(path);
        return writeZipFixture(path, entries) ? readFile(path) : QByteArray();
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
        m_dest = m_tmp.filePath(QStringLiteral("dl%1/in/").arg(++counter));
        m_server.reset(new HttpFixtureServer);
        QVERIFY(m_server->start());
        m_manager.reset(new CWebUpdateManager(QStringLiteral("Tesk"), m_dest, QString(), 8080));
    }
    void cleanup()
    {
        m_manager.reset();
        m_server.reset();
    }

    void startConditions()
    {
        CDownloadProperty local("a", "1", "/some/file", "", LocationLocal);
        Spies noManager(&local);
        local.on_downloadFile();
        QCOMPARE(noManager.finished.count(), 0);

        local.setWebUpdateManager(m_manager.get());
        local.on_downloadFile();
        QCOMPARE(noManager.finished.count(), 1);

        auto web = webItem("/f.bin");
        web->setWebUpdateManager(nullptr);
        Spies s(web.get());
        web->on_downloadFile();
        web->on_showInfo();
        auto empty = webItem(QString());
        Spies e(empty.get());
        empty->on_downloadFile();
        QTest::qWait(150);
        QCOMPARE(s.outcomes() + e.outcomes(), 0);
        QCOMPARE(m_server->paths(), QStringList());
    }

    void fileIsSaved()
    {
        HttpFixtureServer::Route r;
        r.chunks = {{0, QByteArray(30000, 'a')}, {250, QByteArray(30000, 'b')}};
        m_server->setRoute("/f.bin?v=2", r);
        auto item = webItem("/f.bin?v=2");
        Spies s(item.get());
        item->on_downloadFile();
        settle(s);
        QCOMPARE(s.errorTexts(), QStringList());
        QCOMPARE(s.finished.count(), 1);
        QCOMPARE(readFile(m_dest + "f.bin?v=2"), QByteArray(30000, 'a') + QByteArray(30000, 'b'));
        QCOMPARE(s.total.count(), 1);
        QCOMPARE(s.total.at(0).at(0).toInt(), 60000);
        QVERIFY(s.received.count() >= 2);
        QCOMPARE(s.received.last().at(0).toInt(), 60000);
    }

    void unknownTotalReportedOnce()
    {
        HttpFixtureServer::Route r;
        r.contentLength = false;
        r.chunks = {{0, "first"}, {80, "second"}, {80, "third"}};
        m_server->setRoute("/u.txt", r);
        auto item = webItem("/u.txt");
        Spies s(item.get());
        item->on_downloadFile();
        settle(s);
        QCOMPARE(s.finished.count(), 1);
        QVERIFY(s.received.count() >= 2);
        int unknown = 0;
        for (const auto &args : s.total) {
            unknown += args.at(0).toInt() == -1;
        }
        QCOMPARE(unknown, 1);
        QCOMPARE(s.total.at(0).at(0).toInt(), -1);
        QCOMPARE(readFile(m_dest + "u.txt"), QByteArray("firstsecondthird"));
    }

    void cancelAfterLastProgress()
    {
        m_server->setBody("/c.bin", "complete");
        auto item = webItem("/c.bin");
        Spies s(item.get());
        connect(item.get(), &CDownloadProperty::downloadProgressFileReceived, item.get(),
                [&item](int received) {
                    if (received == 8) {
                        item->on_downloadFileCancel();
                    }
                });
        item->on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(s.received.count() > 0, 5000);
        QTest::qWait(300);
        // The last report comes with the reply's finish, or just before it when the toolkit
        // handles the body and the finish apart (a loaded machine): either way nothing is
        // saved and nothing finishes; a reply still running is aborted with one reset.
        QCOMPARE(s.finished.count() + s.errors.count(), 0);
        QVERIFY(s.reset.count() <= 1);
        QCOMPARE(s.outcomes(), s.reset.count());
        QVERIFY(!QFile::exists(m_dest + "c.bin"));
    }

    void cancelDuringStalledBody()
    {
        HttpFixtureServer::Route r;
        // Qt reports progress at most every 100 ms, so the chunks are spaced further apart.
        r.chunks = {{0, QByteArray(1000, 'x')}, {300, QByteArray(1000, 'y')}, {300, "z"}};
        r.stall = true;
        m_server->setRoute("/s.bin", r);
        auto item = webItem("/s.bin");
        Spies s(item.get());
        item->on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(s.received.count() > 0, 5000);
        // The cancel aborts the reply at once (a stalled server sends no further report to
        // act on); the chunks the server still sends bring no second reset.
        item->on_downloadFileCancel();
        QCOMPARE(s.reset.count(), 1);
        // A download through the same client after the abort ends first: any late report of
        // the aborted reply would have come before it.
        m_server->setBody("/after.bin", "after");
        auto after = webItem("/after.bin");
        QSignalSpy afterDone(after.get(), &CDownloadProperty::fileDownloadFinished);
        after->on_downloadFile();
        QTRY_COMPARE_WITH_TIMEOUT(afterDone.count(), 1, 5000);
        QCOMPARE(s.reset.count(), 1);
        QCOMPARE(s.errors.count(), 0);
        QCOMPARE(s.finished.count(), 0);
        QVERIFY(!QFile::exists(m_dest + "s.bin"));
    }

    void zipIsUnpacked()
    {
        m_server->setBody("/pack.ZIP", zipBytes({{"docs/", ""}, {"docs/readme.txt", "read me"}, {"a.bin", "A"}}));
        auto item = webItem("/pack.ZIP");
        Spies s(item.get());
        item->on_downloadFile();
        settle(s);
        QCOMPARE(s.errorTexts(), QStringList());
        QCOMPARE(s.finished.count(), 1);
        QCOMPARE(readFile(m_dest + "docs/readme.txt"), QByteArray("read me"));
        QCOMPARE(readFile(m_dest + "a.bin"), QByteArray("A"));
        QVERIFY(!QFile::exists(m_dest + "pack.ZIP"));
    }

    void hostileZipRefused()
    {
        m_server->setBody("/pack.zip", zipBytes({{"../x", "outside"}, {"ok.txt", "fine"}}));
        auto item = webItem("/pack.zip");
        Spies s(item.get());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        item->on_downloadFile();
        settle(s);
        QCOMPARE(s.errorTexts(), QStringList{"Could not unpack pack.zip!"});
        QCOMPARE(s.finished.count(), 0);
        QVERIFY(!QFile::exists(m_dest + "../x"));
        QVERIFY(!QFile::exists(m_dest + "pack.zip"));
        QCOMPARE(QDir(m_dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void unwritableTarget()
    {
        m_server->setBody("/f.bin", "data");
        m_server->setBody("/i.pdf", "%PDF");
        QVERIFY(QDir().mkpath(m_dest + "f.bin"));
        QVERIFY(QDir().mkpath(m_dest + "i.pdf"));
        auto item = webItem("/f.bin", "/i.pdf");
        Spies s(item.get());
        item->on_downloadFile();
        settle(s);
        QCOMPARE(s.errorTexts(), QStringList{"Could not write " + m_dest + "f.bin!"});
        QCOMPARE(s.finished.count(), 0);
        s.errors.clear();
        item->on_showInfo();
        settle(s);
        QCOMPARE(s.errorTexts(), QStringList{"Could not write " + m_dest + "i.pdf!"});
        QCOMPARE(s.pdf.count(), 0);
    }

    // The download folder made by the item is the user's alone; one that others can write
    // to is refused, and a link where a file goes is never written through.
    void privateFolder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("errors"); // %1: the folder
        QTest::newRow("made") << "" << QStringList();
        QTest::newRow("writable by others")
            << "shared"
            << QStringList { "The download folder %1 is refused: others can write to it.",
                             "The download folder %1 is refused: others can write to it." };
        QTest::newRow("links in place")
            << "links"
            << QStringList { "Could not write %1f.bin: a symbolic link is in its place!",
                             "Could not write %1i.pdf: a symbolic link is in its place!" };
    }
    void privateFolder()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, errors);
        const QString victim = m_tmp.filePath("victim");
        QFile::remove(victim);
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        if (!setup.isEmpty()) {
            QVERIFY(QDir().mkpath(m_dest));
            const mode_t mode = setup == "shared" ? 0777 : 0700;
            QVERIFY(::chmod(QFile::encodeName(m_dest).constData(), mode) == 0);
        }
        if (setup == "links") {
            QVERIFY(QFile::link(victim, m_dest + "f.bin"));
            QVERIFY(QFile::link(victim, m_dest + "i.pdf"));
        }
        m_server->setBody("/f.bin", "data");
        m_server->setBody("/i.pdf", "%PDF");
        auto item = webItem("/f.bin", "/i.pdf");
        Spies s(item.get());
        item->on_downloadFile();
        settle(s);
        item->on_showInfo();
        QTRY_COMPARE_WITH_TIMEOUT(s.outcomes(), 2, 5000);
        QTest::qWait(150);
        QStringList expected;
        for (const QString &error : qAsConst(errors))
            expected << error.arg(m_dest);
        QCOMPARE(s.errorTexts(), expected);
        QCOMPARE(readFile(victim), QByteArray("kept"));
        struct stat info = {};
        QVERIFY(::lstat(QFile::encodeName(QDir::cleanPath(m_dest)).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 0777), setup == "shared" ? 0777 : 0700);
        if (errors.isEmpty()) {
            QCOMPARE(s.finished.count(), 1);
            QCOMPARE(s.pdf.count(), 1);
            QCOMPARE(readFile(m_dest + "f.bin"), QByteArray("data"));
            QCOMPARE(readFile(m_dest + "i.pdf"), QByteArray("%PDF"));
        } else {
            QCOMPARE(s.finished.count() + s.pdf.count(), 0);
            QCOMPARE(QFileInfo(m_dest + "f.bin").isSymLink(), setup == "links");
            QCOMPARE(QDir(m_dest).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), setup == "links" ? 2 : 0);
        }
    }

    void uncreatableFolder()
    {
        QFile blocker(m_tmp.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = blocker.fileName() + "/sub/";
        m_server->setBody("/f.bin", "data");
        CDownloadProperty item("a", "1", m_server->url("/f.bin"), "", LocationWeb, folder,
                               m_manager.get());
        Spies s(&item);
        item.on_downloadFile();
        settle(s);
        QCOMPARE(s.errorTexts(),
                 (QStringList{"Could not create " + folder + " as temporary folder for downloads!",
                              "Could not write " + folder + "f.bin!"}));
        QCOMPARE(s.finished.count(), 0);
    }

    void webInformation()
    {
        m_server->setBody("/notes.PDF", "%PDF-1.4 fixture");
        m_server->setBody("/notes.html", QByteArray("<b>new</b>\0hidden", 17));
        m_server->setBody("/notes.txt", QByteArray("plain \xc3\xa4\0rest", 13));
        m_server->setBody("/notes.doc", "doc");
        QString saved;
        {
            auto item = webItem(QString(), "/notes.PDF");
            Spies s(item.get());
            item->on_showInfo();
            settle(s);
            saved = m_dest + "notes.PDF";
            QCOMPARE(s.pdf.count(), 1);
            QCOMPARE(s.pdf.at(0).at(0).toString(), saved);
            QCOMPARE(readFile(saved), QByteArray("%PDF-1.4 fixture"));
            {
                const CDownloadProperty copy(*item);
                QCOMPARE(copy.m_infoUrl, item->m_infoUrl);
                QCOMPARE(copy.webUpdateManager(), m_manager.get());
            }
            QVERIFY(QFile::exists(saved));
        }
        QVERIFY(!QFile::exists(saved));

        auto item = webItem(QString(), "/notes.html");
        Spies s(item.get());
        item->on_showInfo();
        settle(s);
        QCOMPARE(s.html.count(), 1);
        QCOMPARE(s.html.at(0).at(0).toString(), QStringLiteral("<b>new</b>"));
        item->m_infoUrl = m_server->url("/notes.txt");
        item->on_showInfo();
        QTRY_COMPARE_WITH_TIMEOUT(s.txt.count(), 1, 5000);
        QCOMPARE(s.txt.at(0).at(0).toString(), QString::fromUtf8("plain \xc3\xa4"));
        item->m_infoUrl = m_server->url("/notes.doc");
        item->on_showInfo();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->paths().size(), 3, 5000);
        QTest::qWait(150);
        QCOMPARE(s.outcomes(), 2);
        item->m_infoUrl.clear();
        item->on_showInfo();
        QCOMPARE(s.errorTexts(), QStringList{"No information available!"});
    }

    void localInformation()
    {
        const QString html = m_tmp.filePath("local.HTML");
        QFile f(html);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<i>x</i>\0y", 10));
        f.close();
        CDownloadProperty item("a", "1", "", html, LocationLocal);
        Spies s(&item);
        item.on_showInfo();
        QCOMPARE(s.html.count(), 1);
        QCOMPARE(s.html.at(0).at(0).toString(), QStringLiteral("<i>x</i>"));
        item.m_infoUrl = m_tmp.filePath("missing.txt");
        item.on_showInfo();
        item.m_infoUrl.clear();
        item.on_showInfo();
        QCOMPARE(s.errorTexts(),
                 (QStringList{"Information can not be opened!", "No information available!"}));
        item.m_infoUrl = "/docs/notes.pdf";
        item.on_showInfo();
        QCOMPARE(s.pdf.count(), 1);
        QCOMPARE(s.pdf.at(0).at(0).toString(), QStringLiteral("/docs/notes.pdf"));
    }

    void redirectsAndErrors()
    {
        m_server->setRedirect("/a.bin", "/b.bin");
        m_server->setRedirect("/b.bin", "a.bin");
        auto loop = webItem("/a.bin");
        Spies s(loop.get());
        loop->on_downloadFile();
        settle(s);
        QCOMPARE(s.errorTexts(), QStringList{"HTTP request failed with error: Too many redirects "});
        QCOMPARE(m_server->paths().size(), 11);

        m_server->setRedirect("/r.bin", "/final.bin");
        m_server->setBody("/final.bin", "final");
        auto moved = webItem("/r.bin");
        Spies m(moved.get());
        moved->on_downloadFile();
        settle(m);
        QCOMPARE(m.finished.count(), 1);
        QCOMPARE(moved->m_fileUrl, m_server->url("/final.bin"));
        QCOMPARE(readFile(m_dest + "final.bin"), QByteArray("final"));

        auto missing = webItem("/missing.bin");
        Spies e(missing.get());
        missing->on_downloadFile();
        settle(e);
        QCOMPARE(e.errors.count(), 1);
        QVERIFY(e.errorTexts().at(0).startsWith("HTTP request failed with error: "));
        QVERIFY(e.errorTexts().at(0).contains("Not Found"));
        QCOMPARE(e.finished.count(), 0);
    }

    void httpsToHttpRefused()
    {
        if (!QSslSocket::supportsSsl()) {
            QSKIP("Qt has no TLS backend");
        }
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusted = saved;
        trusted.addCaCertificate(HttpFixtureServer::fixtureCa());
        QSslConfiguration::setDefaultConfiguration(trusted);
        HttpFixtureServer tls(true);
        QVERIFY(tls.start());
        tls.setRedirect("/f.bin", m_server->url("/f.bin").toUtf8());
        tls.setBody("/ok.bin", "secure");
        m_server->setBody("/f.bin", "plain");
        CDownloadProperty item("a", "1", tls.url("/f.bin"), "", LocationWeb, m_dest, m_manager.get());
        Spies s(&item);
        item.on_downloadFile();
        settle(s);
        QCOMPARE(s.errorTexts(),
                 QStringList{"HTTP request failed with error: Redirect from https to http refused "});
        QCOMPARE(m_server->paths(), QStringList());
        item.m_fileUrl = tls.url("/ok.bin");
        item.on_downloadFile();
        QTRY_COMPARE_WITH_TIMEOUT(s.finished.count(), 1, 5000);
        QCOMPARE(readFile(m_dest + "ok.bin"), QByteArray("secure"));
        QSslConfiguration::setDefaultConfiguration(saved);
    }
};

QTEST_GUILESS_MAIN(TestWebUpdateDownload)
#include "tst_webupdatedownload.moc"

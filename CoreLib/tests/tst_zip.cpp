#include "tst_zipfixture.h"
#include "zip/CQZip.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using quorvel::CoreLib::Zip::CQZip;

class TestZip : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    int m_counter = 0;

    QString freshDir()
    {
        const QString dir = m_tmp.filePath(QStringLiteral("d%1").arg(++m_counter));
        QDir().mkpath(dir);
        return dir;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList tree(const QString &dir)
    {
        QStringList out;
        QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            out << QDir(dir).relativeFilePath(it.next());
        }
        out.sort();
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    void opensNameWithZipAppended()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/arch.zip", {{"x.txt", "xx"}}));
        CQZip zip(nullptr, dir + "/arch", dir + "/out", QString());
        QCOMPARE(zip.unzip(QString()), 0);
        QCOMPARE(read(dir + "/out/x.txt"), QByteArray("xx"));
    }

    void overwriteAndKeep()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/a.zip", {{"f.txt", "new"}}));
        const QString out = dir + "/out";
        QDir().mkpath(out);
        auto writeOld = [&] {
            QFile f(out + "/f.txt");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("old");
        };
        writeOld();
        {
            CQZip zip(nullptr, dir + "/a.zip", out, QString());
            QCOMPARE(zip.unzip(QString()), 0);
            QCOMPARE(read(out + "/f.txt"), QByteArray("new"));
        }
        writeOld();
        CQZip zip(nullptr, dir + "/a.zip", out, QString());
        zip.setUnzipOptions(0x2);
        QCOMPARE(zip.unzip(QString()), 0);
        QCOMPARE(read(out + "/f.txt"), QByteArray("old"));
    }

    void flatOptionDropsFolders()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/a.zip", {{"a/", ""}, {"a/b.txt", "bee"}, {"c/d/", ""}}));
        CQZip zip(nullptr, dir + "/a.zip", dir + "/out", QString());
        zip.setUnzipOptions(0x1 | 0x2 | 0x4);
        QCOMPARE(zip.unzip(QString()), 0);
        QCOMPARE(tree(dir + "/out"), QStringList{"b.txt"});
        QCOMPARE(read(dir + "/out/b.txt"), QByteArray("bee"));
    }

    void foldersAndNestedFiles()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/a.zip", {{"e/", ""}, {"a\\b\\c.txt", "c"}}));
        CQZip zip(nullptr, dir + "/a.zip", dir + "/out", QString());
        QCOMPARE(zip.unzip(QString()), 0);
        QCOMPARE(tree(dir + "/out"), (QStringList{"a", "a/b", "a/b/c.txt", "e"}));
    }

    void emptyArchiveListing()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/e.zip", {}));
        CQZip zip(nullptr, dir + "/e.zip", dir, QString());
        QCOMPARE(zip.get_fileList(CQZip::ListText),
                 QStringLiteral("Length   Method  Size Ratio   Date   Time  CRC-32   Name   \n"
                                "-----------------------------------------------------------\n"
                                "\n "));
        QVERIFY(zip.get_fileList(CQZip::ListHtml).endsWith("</tr></table><br> "));
        QCOMPARE(zip.get_zipFileUncompressedSize(), -1);
    }

    void goldenListings()
    {
        const QString dir = freshDir();
        ZipFixtureEntry stored{"s.txt", "hello", 0};
        stored.time = QDateTime(QDate(2009, 1, 2), QTime(3, 4, 6));
        ZipFixtureEntry deflated{"dir/d%1.txt", QByteArray(1000, 'a'), Z_DEFLATED, "pw"};
        QVERIFY(writeZipFixture(dir + "/g.zip", {stored, deflated}));
        CQZip zip(nullptr, dir + "/g.zip", dir, QString());
        const QString text = zip.get_fileList(CQZip::ListText);
        QCOMPARE(text,
                 QStringLiteral(
                     "Length   Method  Size Ratio   Date   Time  CRC-32   Name   \n"
                     "-----------------------------------------------------------\n"
                     "5   Stored    5   100%  01.02.09  03:04   907060870    s.txt \n"
                     "1000   Defl:N*   23   2%  06.15.21  13:45   2587417091    dir/d%1.txt \n"
                     "\n "));
        QCOMPARE(zip.get_fileList(CQZip::ListHtml),
                 QStringLiteral(
                     "<table width=100%><tr bgcolor=yellow><td width=10%>Length </td><td "
                     "width=10%>Method </td><td width=10%>Size </td><td width=10%>Ratio "
                     "</td><td width=10%>Date </td><td width=10%>Time </td><td "
                     "width=10%>CRC-32 </td><td width=30%>Name </td></tr>"
                     "<tr><td width=10%>5 </td><td width=10%>Stored  </td><td width=10%>5 "
                     "</td><td width=10%>100% </td><td width=10%>01.02.09 </td><td "
                     "width=10%>03:04 </td><td width=10%>907060870 </td><td width=30%>s.txt "
                     "</td></tr>"
                     "<tr><td width=10%>1000 </td><td width=10%>Defl:N* </td><td width=10%>23 "
                     "</td><td width=10%>2% </td><td width=10%>06.15.21 </td><td "
                     "width=10%>13:45 </td><td width=10%>2587417091 </td><td "
                     "width=30%>dir/d%1.txt </td></tr></table><br> "));
        QCOMPARE(zip.get_zipFileUncompressedSize(), 1005);
    }

    void singleEntry()
    {
        const QString dir = freshDir();
        ZipFixtureEntry secret{"Sec/Ret.txt", "classified", Z_DEFLATED, "geheim"};
        ZipFixtureEntry storedSecret{"s.txt", "plain", 0, "geheim"};
        QVERIFY(writeZipFixture(dir + "/a.zip", {{"one.txt", "1"}, secret, storedSecret}));
        CQZip zip(nullptr, dir + "/a.zip", dir + "/out", QString());
        QCOMPARE(zip.unzip("missing.txt"), 2);
        QCOMPARE(tree(dir + "/out"), QStringList());
        QCOMPARE(zip.unzip("sec/ret.TXT"), 1); // no password
        zip.setPassWord(QStringLiteral("wrong"));
        QCOMPARE(zip.unzip("sec/ret.TXT"), 1);
        QVERIFY(!QFileInfo::exists(dir + "/out/Sec/Ret.txt")); // failed its check: removed
        zip.setPassWord(QStringLiteral("geheim"));
        QCOMPARE(zip.unzip("sec/ret.TXT"), 0);
        QCOMPARE(read(dir + "/out/Sec/Ret.txt"), QByteArray("classified"));
        QCOMPARE(zip.unzip("S.TXT"), 0);
        QCOMPARE(read(dir + "/out/s.txt"), QByteArray("plain"));
        QVERIFY(!QFileInfo::exists(dir + "/out/one.txt"));
    }

    void progressAndTimes()
    {
        const QString dir = freshDir();
        ZipFixtureEntry big{"big.bin", QByteArray(20000, 'q')};
        big.time = QDateTime(QDate(2020, 2, 29), QTime(23, 58, 10));
        QVERIFY(writeZipFixture(dir + "/p.zip", {big, {"small.txt", "abc"}}));
        CQZip zip(nullptr, dir + "/p.zip", dir + "/out", QString());
        QSignalSpy range(&zip, &CQZip::unzipProgressRange);
        QSignalSpy progress(&zip, &CQZip::unzipProgress);
        QCOMPARE(zip.unzip(QString()), 0);
        QCOMPARE(range.count(), 1);
        QCOMPARE(range.at(0), (QVariantList{0, 20003}));
        QVERIFY(progress.count() > 3);
        QCOMPARE(progress.at(progress.count() - 2).at(0).toInt(), 20003);
        QCOMPARE(progress.last().at(0).toInt(), 0);
        QCOMPARE(QFileInfo(dir + "/out/big.bin").lastModified(),
                 QDateTime(QDate(2020, 2, 29), QTime(23, 58, 10)));
    }

    void hostileEntries_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("options");
        QTest::newRow("parent") << QByteArray("../evil") << 0x6;
        QTest::newRow("backslash parent") << QByteArray("..\\evil") << 0x6;
        QTest::newRow("absolute") << QByteArray("/tmp/evil") << 0x6;
        QTest::newRow("inner parent") << QByteArray("a/../../x") << 0x6;
        QTest::newRow("drive") << QByteArray("C:/x") << 0x6;
        QTest::newRow("parent folder") << QByteArray("../evildir/") << 0x6;
        QTest::newRow("flat dotdot") << QByteArray("a/..") << 0x7;
        QTest::newRow("self") << QByteArray("a/..") << 0x6;
    }
    void hostileEntries()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, options);
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/h.zip", {{name, "bad"}, {"later.txt", "x"}}));
        const QString out = dir + "/sub/out";
        const QString cwd = QDir::currentPath();
        CQZip zip(nullptr, dir + "/h.zip", out, QString());
        zip.setUnzipOptions(options);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        QCOMPARE(zip.unzip(QString()), 3);
        QCOMPARE(QDir::currentPath(), cwd);
        QCOMPARE(tree(dir), (QStringList{"h.zip", "sub", "sub/out"}));
        QVERIFY(!QFileInfo::exists("/tmp/evil"));
        QVERIFY(!QFileInfo::exists(QDir(cwd).filePath("evil")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        QCOMPARE(zip.unzip(QString::fromLatin1(name)), 3);
    }

    // minizip leaves a name that fills the buffer without a terminating zero: a long name
    // must be read with its own length, in extraction and in the listing.
    void longEntryName()
    {
        const QString dir = freshDir();
        const QByteArray name = QByteArray(150, 'd') + '/' + QByteArray(149, 'f');
        QCOMPARE(name.size(), 300);
        QVERIFY(writeZipFixture(dir + "/l.zip", {{name, "long"}, {"next.txt", "n"}}));
        CQZip zip(nullptr, dir + "/l.zip", dir + "/out", QString());
        QCOMPARE(zip.unzip(QString()), 0);
        QCOMPARE(read(dir + "/out/" + QString::fromLatin1(name)), QByteArray("long"));
        QCOMPARE(tree(dir + "/out"),
                 (QStringList{QString(150, 'd'), QString::fromLatin1(name), "next.txt"}));
        QVERIFY(zip.get_fileList(CQZip::ListText).contains("    " + QString::fromLatin1(name) + " \n"));
        QVERIFY(zip.get_fileList(CQZip::ListHtml).contains(">" + QString::fromLatin1(name) + " </td>"));
        QCOMPARE(zip.unzip(QString::fromLatin1(name.toUpper())), 0);
    }

    void symbolicLinkEntryRefused()
    {
        const QString dir = freshDir();
        ZipFixtureEntry link{"link", "../outside", 0};
        link.madeBy = (3u << 8) | 30u;
        link.externalAttributes = 0120777ul << 16;
        QVERIFY(writeZipFixture(dir + "/s.zip", {link, {"later.txt", "x"}}));
        CQZip zip(nullptr, dir + "/s.zip", dir + "/out", QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("link, refused"));
        QCOMPARE(zip.unzip(QString()), 3);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("link, refused"));
        QCOMPARE(zip.unzip("link"), 3);
        QCOMPARE(tree(dir + "/out"), QStringList());
        // A plain file made on Unix is extracted as before.
        link.externalAttributes = 0100644ul << 16;
        QVERIFY(writeZipFixture(dir + "/p.zip", {link}));
        CQZip plain(nullptr, dir + "/p.zip", dir + "/out", QString());
        QCOMPARE(plain.unzip(QString()), 0);
        QCOMPARE(read(dir + "/out/link"), QByteArray("../outside"));
    }

    void linkInDestinationNotFollowed_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("options");
        QTest::newRow("folder link on the path") << QByteArray("sub/f.txt") << 0x6;
        QTest::newRow("folder link, deeper") << QByteArray("sub/new/f.txt") << 0x6;
        QTest::newRow("folder entry behind the link") << QByteArray("sub/new/") << 0x6;
        QTest::newRow("file link") << QByteArray("f.txt") << 0x6;
        QTest::newRow("file link, flat") << QByteArray("a/f.txt") << 0x7;
    }
    void linkInDestinationNotFollowed()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, options);
        const QString dir = freshDir();
        const QString outside = dir + "/outside";
        QDir().mkpath(outside);
        QFile target(outside + "/f.txt");
        QVERIFY(target.open(QIODevice::WriteOnly) && target.write("mine") == 4);
        target.close();
        QDir().mkpath(dir + "/out");
        QVERIFY(QFile::link(outside, dir + "/out/sub"));
        QVERIFY(QFile::link(outside + "/f.txt", dir + "/out/f.txt"));
        QVERIFY(writeZipFixture(dir + "/a.zip", {{entry, "evil"}}));
        CQZip zip(nullptr, dir + "/a.zip", dir + "/out", QString());
        zip.setUnzipOptions(options);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("symbolic link, refused"));
        QCOMPARE(zip.unzip(QString()), 3);
        QCOMPARE(tree(outside), QStringList{"f.txt"});
        QCOMPARE(read(outside + "/f.txt"), QByteArray("mine"));
    }

    void declaredSizeEnforced_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("declared");
        QTest::newRow("inflates beyond") << int(Z_DEFLATED) << 100;
        QTest::newRow("stored beyond") << 0 << 100;
        QTest::newRow("inflates short") << int(Z_DEFLATED) << 300000;
    }
    void declaredSizeEnforced()
    {
        QFETCH(int, method);
        QFETCH(int, declared);
        const QString dir = freshDir();
        ZipFixtureEntry bomb{"bomb.bin", QByteArray(200000, '\0'), method};
        bomb.declaredSize = declared;
        QVERIFY(writeZipFixture(dir + "/b.zip", {bomb, {"later.txt", "x"}}));
        CQZip zip(nullptr, dir + "/b.zip", dir + "/out", QString());
        QCOMPARE(zip.unzip(QString()), -103);
        // Nothing half-written stays as if extracted.
        QVERIFY(!QFileInfo::exists(dir + "/out/bomb.bin"));
        QVERIFY(!QFileInfo::exists(dir + "/out/later.txt"));
        QCOMPARE(zip.unzip("bomb.bin"), 1);
    }

    void currentDirectoryAsBase()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/a.zip", {{"here.txt", "h"}}));
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir));
        CQZip zip(nullptr, dir + "/a.zip", QString(), QString());
        const int result = zip.unzip(QString());
        QDir::setCurrent(cwd);
        QCOMPARE(result, 0);
        QCOMPARE(read(dir + "/here.txt"), QByteArray("h"));
    }

    void unusableDestination()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/a.zip", {{"x.txt", "x"}}));
        QFile blocker(dir + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CQZip zip(nullptr, dir + "/a.zip", dir + "/file/out", QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot use"));
        QCOMPARE(zip.unzip(QString()), -1);
    }

    void unwritableOutputFails()
    {
        const QString dir = freshDir();
        QVERIFY(writeZipFixture(dir + "/a.zip", {{"x", "x"}, {"y.txt", "y"}}));
        QDir().mkpath(dir + "/out/x/inner"); // a folder where the file would go
        CQZip zip(nullptr, dir + "/a.zip", dir + "/out", QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create"));
        QCOMPARE(zip.unzip(QString()), -1);
        QVERIFY(!QFileInfo::exists(dir + "/out/y.txt"));
    }

    void missingArchiveFails()
    {
        const QString dir = freshDir();
        CQZip zip(nullptr, dir + "/none.zip", dir, QString());
        QVERIFY(zip.unzip(QString()) != 0);
        QVERIFY(zip.unzip("x") != 0);
        QCOMPARE(zip.get_zipFileUncompressedSize(), -1);
        QVERIFY(zip.get_fileList(CQZip::ListText).startsWith("error "));
    }
};

QTEST_GUILESS_MAIN(TestZip)
#include "tst_zip.moc"

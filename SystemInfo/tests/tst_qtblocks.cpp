// The Qt-derived blocks: time-zone bias, printers, library paths, screen geometry text,
// physical size, and the environment block with its secrets hidden.
#include "ReportText.h"
#include "qvSystemInfo.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QtTest>

#include <ctime>

using namespace quorvel::SystemInfo;

class tst_QtBlocks : public QObject
{
    Q_OBJECT
private slots:
    void bias_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<qint64>("minutes");
        QTest::newRow("UTC+2") << QByteArray("UTC-02:00") << qint64(-120);
        QTest::newRow("UTC-5") << QByteArray("UTC+05:00") << qint64(300);
        QTest::newRow("UTC") << QByteArray("UTC") << qint64(0);
    }
    void bias()
    {
        QFETCH(QByteArray, tz);
        QFETCH(qint64, minutes);
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", tz); // POSIX form: the sign is west of Greenwich
        tzset();
        QCOMPARE(ReportText::activeBias(QDateTime::currentDateTime()), minutes);
        QVERIFY(qtDateTime().endsWith(QStringLiteral("ActiveBias: %1 min\n").arg(minutes)));
        qputenv("TZ", saved);
        tzset();
    }

    void noPrinters()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has printers");
        QCOMPARE(qtPrinterInfo(), QStringLiteral("QPrinterInfo\nAvailable printers:\n    <None>\n"));
    }

    void libraryPaths_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << "Library Paths:        \n";
        QTest::newRow("one") << QStringList{"/a"} << "Library Paths:        /a\n";
        QTest::newRow("two") << QStringList{"/a", "/b"}
                             << "Library Paths:        /a\n                      /b\n";
    }
    void libraryPaths()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, text);
        QCOMPARE(ReportText::libraryPathLines(paths), text);
        const QStringList saved = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths(paths);
        QVERIFY(qtCoreApplication().endsWith(text));
        QCoreApplication::setLibraryPaths(saved);
    }

    void geometryPadding()
    {
        QCOMPARE(ReportText::geometry(QRect(0, 0, 1440, 900)), QStringLiteral("width:  1440, height:   900"));
        QCOMPARE(ReportText::geometry(QRect(0, 0, 12345, 123456)), QStringLiteral("width: 12345, height: 123456"));
        // The desktop block lists the default screen after the numbered ones.
        const QString desktop = qtDesktop();
        QVERIFY(desktop.startsWith(QStringLiteral("QDesktopWidget\nNumber of screens:  1\nPrimary screen:     #0\n"
                                                  "Screen #0: available Geometry width: ")));
        QVERIFY(desktop.contains(QStringLiteral("\nScreen -1: available Geometry width: ")));
        QVERIFY(desktop.endsWith(QStringLiteral("isVirtualDesktop:   0\n")));
    }

    void physicalSize()
    {
        QCOMPARE(ReportText::physicalSizeLines(QSizeF(300, 400)),
                 QStringLiteral("  PhysicalSize (width x height): 300mm x 400mm  11.811inch x 15.748inch\n"
                                "                diagonal: 500mm 19.685inch\n"));
        QVERIFY(qtScreens().startsWith(QStringLiteral("QScreen\n#1\n  Name: ")));
    }

    void environment_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "PATH=/usr/bin:/bin" << "PATH=/usr/bin:/bin";
        QTest::newRow("password") << "DB_PASSWORD=hunter2" << "DB_PASSWORD=********";
        QTest::newRow("lower case") << "my_token=abc" << "my_token=********";
        QTest::newRow("secret") << "Client_Secret=x=y" << "Client_Secret=********";
        QTest::newRow("credential") << "AWS_CREDENTIALS=a" << "AWS_CREDENTIALS=********";
        QTest::newRow("api key") << "MAPS_API_KEY=k" << "MAPS_API_KEY=********";
        QTest::newRow("empty secret") << "PASSPHRASE=" << "PASSPHRASE=********";
        QTest::newRow("url credentials") << "https_proxy=http://user:pw@proxy:3128/"
                                         << "https_proxy=http://****@proxy:3128/";
        QTest::newRow("url without credentials") << "URL=http://host/a@b" << "URL=http://host/a@b";
        QTest::newRow("no value") << "ODD" << "ODD";
    }
    void environment()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QCOMPARE(ReportText::maskedEnvironmentEntry(entry), shown);
    }

    void environmentBlock()
    {
        qputenv("TESK_TEST_API_TOKEN", "do-not-show");
        const QString block = qtSystemEnvironment();
        QVERIFY(block.startsWith(QStringLiteral("System environemnt (QProcess::systemEnvironment()):\n  ")));
        QVERIFY(block.contains(QStringLiteral("\n  TESK_TEST_API_TOKEN=********\n")));
        QVERIFY(!block.contains(QStringLiteral("do-not-show")));
    }

    void globalBlock()
    {
        const QString text = qtGlobal();
        QVERIFY(text.contains(QStringLiteral("Qt version this object was linked against: " QT_VERSION_STR "\n")));
        QVERIFY(text.contains(QStringLiteral("\nQt offscreen based version.\n")));
    }
};

QTEST_MAIN(tst_QtBlocks)
#include "tst_qtblocks.moc"

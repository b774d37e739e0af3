#include "macHelpers/MacHelpers.h"

#include <QtTest>

class TestPlatformHelpers : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dataHome;

private slots:
    void version()
    {
        int major = 7, minor = 7, bugFix = 7;
        quorvel::CoreLib::macOSVersion(major, minor, bugFix);
        QCOMPARE(major, 0);
        QCOMPARE(minor, 0);
        QCOMPARE(bugFix, 0);
    }

    void executableVolumeIsCaseSensitive()
    {
        // Linux file systems under the build folder tell letter cases apart.
        QVERIFY(checkVolumeCaseSensitiveForAppExecutableURL());
    }

    void applicationEntries()
    {
        QVERIFY(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dataHome.filePath(QStringLiteral("none"))));
        const QString apps = m_dataHome.filePath(QStringLiteral("applications"));
        QVERIFY(QDir().mkpath(apps));
        QFile entry(apps + QStringLiteral("/org.test.tool.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.close();
        QFile outside(m_dataHome.filePath(QStringLiteral("secret.desktop")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();

        const char *found = absolutePathForAppBundleWithIdentifier("org.test.tool");
        QVERIFY(found != nullptr);
        QCOMPARE(QString::fromUtf8(found), entry.fileName());
        QVERIFY(absolutePathForAppBundleWithIdentifier("org.test.none") == nullptr);
        QVERIFY(absolutePathForAppBundleWithIdentifier("../secret") == nullptr);
        QVERIFY(absolutePathForAppBundleWithIdentifier("") == nullptr);
        QVERIFY(absolutePathForAppBundleWithIdentifier(nullptr) == nullptr);
    }

    void scaleFactor()
    {
        QCOMPARE(macBackingScaleFactor(), 1.0); // no GUI here
        const QString probe =
            QCoreApplication::applicationDirPath() + QStringLiteral("/tesk-gui-probe");
        if (!QFileInfo::exists(probe))
            QSKIP("tesk-gui-probe is not built");
        for (const char *factor : { "1", "2" }) {
            QProcess gui;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor));
            // The offscreen platform plugin leaves its screen behind at exit.
            env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
            gui.setProcessEnvironment(env);
            gui.start(probe, { QStringLiteral("scale") });
            QVERIFY(gui.waitForFinished(10000));
            QCOMPARE(gui.exitCode(), 0);
            QCOMPARE(gui.readAllStandardOutput().trimmed(), QByteArray(factor));
        }
    }

    void appNapAndLogDoNotFail()
    {
        disableAppNap("test.communicationActive");
        enableAppNap();
        enableAppNap();
        macLog("tst_platformhelpers: a line for the system log");
    }
};

QTEST_GUILESS_MAIN(TestPlatformHelpers)

#include "tst_platformhelpers.moc"

// The DNS-SD version text and answer codes, and the default mail program line through a fake
// xdg-mime.
#include "ReportText.h"
#include "qvSystemInfoMac.h"

#include <QTemporaryDir>
#include <QtTest>

#include <avahi-common/error.h>

using namespace quorvel::SystemInfo;

class tst_ServiceLines : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QByteArray m_path;

    void writeTool(const QByteArray &script)
    {
        QFile f(m_dir.filePath(QStringLiteral("bin/xdg-mime")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + script);
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir dir(m_dir.path());
        QVERIFY(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("data/applications"))
                && dir.mkpath(QStringLiteral("home")));
        QFile desktop(m_dir.filePath(QStringLiteral("data/applications/mailer.desktop")));
        QVERIFY(desktop.open(QIODevice::WriteOnly));
        desktop.write("[Desktop Entry]\nType=Application\nName=Mailer\nExec=mailer %u\n");
        desktop.close();
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))) + ':' + m_path);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    }
    void cleanupTestCase() { qputenv("PATH", m_path); }

    void versionText_data()
    {
        QTest::addColumn<QString>("daemon");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<uint>("number");
        QTest::newRow("x.y") << "avahi 0.8" << true << 800u;
        QTest::newRow("x.y.z") << "avahi 1.2.3" << true << 10203u;
        QTest::newRow("other daemon") << "mdnsd 0.8" << false << 0u;
        QTest::newRow("two-digit parts only") << "avahi 0.123" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
    }
    void versionText()
    {
        QFETCH(QString, daemon);
        QFETCH(bool, parsed);
        QFETCH(uint, number);
        quint32 n = 0;
        QCOMPARE(ReportText::daemonVersionNumber(daemon, n), parsed);
        if (parsed)
            QCOMPARE(n, quint32(number));
        QCOMPARE(ReportText::daemonVersionText(8798003), QStringLiteral("879.80.3"));
        QCOMPARE(ReportText::daemonVersionText(1020304), QStringLiteral("102.3.4"));
    }

    // The daemon's answer as a code: a client made and a version of the daemon's form, no
    // daemon or bus, or any other failure.
    void daemonAnswerCode_data()
    {
        QTest::addColumn<int>("clientError");
        QTest::addColumn<QString>("versionString");
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("number");
        QTest::newRow("answered") << int(AVAHI_OK) << "avahi 0.8" << 0 << 800u;
        QTest::newRow("answered x.y.z") << int(AVAHI_OK) << "avahi 12.34.56" << 0 << 123456u;
        QTest::newRow("version of another form") << int(AVAHI_OK) << "avahi" << -65537 << 0u;
        QTest::newRow("no version") << int(AVAHI_OK) << "" << -65537 << 0u;
        QTest::newRow("no daemon") << int(AVAHI_ERR_NO_DAEMON) << "" << -65563 << 0u;
        QTest::newRow("bus error") << int(AVAHI_ERR_DBUS_ERROR) << "" << -65563 << 0u;
        QTest::newRow("bus time-out") << int(AVAHI_ERR_TIMEOUT) << "" << -65563 << 0u;
        QTest::newRow("no memory") << int(AVAHI_ERR_NO_MEMORY) << "" << -65537 << 0u;
        QTest::newRow("version mismatch") << int(AVAHI_ERR_VERSION_MISMATCH) << "avahi 0.8" << -65537 << 0u;
    }
    void daemonAnswerCode()
    {
        QFETCH(int, clientError);
        QFETCH(QString, versionString);
        QFETCH(int, code);
        QFETCH(uint, number);
        quint32 n = 0;
        QCOMPARE(ReportText::daemonAnswer(clientError, versionString, n), code);
        QCOMPARE(n, quint32(number));
    }

    void mailProgram_data()
    {
        // The warning names the xdg call and what failed; empty: none.
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("failure");
        QTest::newRow("answered") << QByteArray("echo mailer.desktop\n") << true << QByteArray();
        QTest::newRow("empty answer") << QByteArray("exit 0\n") << false << QByteArray("named no handler");
        QTest::newRow("failing tool") << QByteArray("echo mailer.desktop; exit 4\n") << false
                                      << QByteArray("ended with exit code 4");
        QTest::newRow("not a plain name") << QByteArray("echo ../applications/mailer.desktop\n") << false
                                          << QByteArray("named no desktop file");
        QTest::newRow("no such file") << QByteArray("echo other.desktop\n") << false
                                      << QByteArray("named other.desktop, which is not installed");
        QTest::newRow("no tool") << QByteArray() << false << QByteArray("did not start");
    }
    void mailProgram()
    {
        QFETCH(QByteArray, tool);
        QFETCH(bool, found);
        QFETCH(QByteArray, failure);
        if (tool.isEmpty())
            QFile::remove(m_dir.filePath(QStringLiteral("bin/xdg-mime")));
        else
            writeTool(tool);
        const QByteArray saved = qgetenv("PATH");
        if (tool.isEmpty())
            qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))));
        if (!found)
            QTest::ignoreMessage(QtWarningMsg,
                                 "xdg-mime query default x-scheme-handler/mailto failed: " + failure);
        const QString line = MacSysInfo::defaultEmailApp();
        qputenv("PATH", saved);
        const QString expected = found ? m_dir.filePath(QStringLiteral("data/applications/mailer.desktop"))
                                       : QStringLiteral("<failed>");
        QCOMPARE(line, QStringLiteral("Default e-mail app: '%1'\n").arg(expected));
    }
};

QTEST_GUILESS_MAIN(tst_ServiceLines)
#include "tst_servicelines.moc"

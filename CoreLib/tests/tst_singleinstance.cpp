#include "macHelpers/MacHelpers.h"

#include <QtTest>

#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtimeDir;
    QString m_program;
    QString m_name;
    int m_activations = 0;

    // Starts the other instance and waits, bounded, for its first line.
    QByteArray startOther(QProcess &other)
    {
        other.start(m_program,
                    { QCoreApplication::organizationDomain(), m_name, QStringLiteral("15000") });
        if (!other.waitForStarted(5000))
            return QByteArray();
        QElapsedTimer timer;
        timer.start();
        while (!other.canReadLine() && timer.elapsed() < 10000)
            other.waitForReadyRead(200);
        return other.readLine().trimmed();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtimeDir.isValid());
        // Both this process and the other instance keep their socket here.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
        m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/tesk-other-instance");
        if (!QFileInfo::exists(m_program))
            QSKIP("tesk-other-instance is not built");
        m_name = QStringLiteral("SingleInstanceTest%1").arg(::getpid());
        QCoreApplication::setOrganizationDomain(QStringLiteral("test.tesk"));
        QCoreApplication::setApplicationName(m_name);
        setActivationRequestHandler([this] { ++m_activations; });
    }

    void activatesRunningInstance()
    {
        QProcess other;
        QCOMPARE(startOther(other), QByteArray("listening"));
        QVERIFY(checkIfApplicationIsAlreadyRunningThenActivate());
        QElapsedTimer timer;
        timer.start();
        while (!other.canReadLine() && timer.elapsed() < 5000)
            other.waitForReadyRead(200);
        QCOMPARE(other.readLine().trimmed(), QByteArray("activated"));
        // Killed: its socket stays behind for the next test.
        other.kill();
        QVERIFY(other.waitForFinished(5000));
        QCOMPARE(other.readAll().trimmed(), QByteArray());
        QCOMPARE(m_activations, 0);
    }

    void staleSocketDoesNotBlockAndLaterStartFindsUs()
    {
        QCOMPARE(QDir(m_runtimeDir.path()).entryList(QDir::System).size(), 1);
        QVERIFY(!checkIfApplicationIsAlreadyRunningThenActivate());

        QProcess other;
        QCOMPARE(startOther(other), QByteArray("found"));
        QVERIFY(other.waitForFinished(5000));
        QCOMPARE(other.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_activations, 1, 5000);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"

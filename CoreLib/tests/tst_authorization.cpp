#include "macHelpers/MacHelpers.h"

#include <QtTest>

#include <unistd.h>
#include <vector>

namespace {

bool writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ExeOwner);
}

// Runs executeWithAuthorization with the arguments as a null-terminated vector.
bool run(const QString &program, const QStringList &arguments, bool wait)
{
    std::vector<QByteArray> storage;
    for (const QString &a : arguments)
        storage.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return executeWithAuthorization(QFile::encodeName(program).constData(), argv.data(), wait);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAuthorization : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_record; // writes its arguments after the first, one a line, into the first
    QString m_exit; // exits with its first argument after an optional sleep

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // pkexec is never run for real: a stand-in that runs the program as it is.
        const QString elevation = m_dir.filePath(QStringLiteral("fake-pkexec"));
        QVERIFY(writeScript(elevation, "exec \"$@\""));
        setElevationProgramForTesting(QFile::encodeName(elevation).constData());
        m_record = m_dir.filePath(QStringLiteral("record"));
        QVERIFY(writeScript(m_record, "out=\"$1\"; shift; printf '%s\\n' \"$@\" > \"$out\""));
        m_exit = m_dir.filePath(QStringLiteral("exit-with"));
        QVERIFY(writeScript(m_exit, "sleep \"${2:-0}\"; exit \"$1\""));
    }

    void cleanupTestCase() { setElevationProgramForTesting(nullptr); }

    void waitingGivesExitCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("result");
        QTest::newRow("exit 0") << "0" << true;
        QTest::newRow("exit 1") << "1" << false;
        QTest::newRow("exit 126 (not authorised)") << "126" << false;
        QTest::newRow("exit 127 (dismissed)") << "127" << false;
    }

    void waitingGivesExitCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, result);
        QCOMPARE(run(m_exit, { code }, true), result);
    }

    void argumentsReachProgramUnchanged()
    {
        const QString out = m_dir.filePath(QStringLiteral("args.txt"));
        const QString touched = m_dir.filePath(QStringLiteral("x"));
        const QString injection = QStringLiteral("; touch ") + touched;
        QVERIFY(run(m_record, { out, injection, QStringLiteral("$(id) two words") }, true));
        QCOMPARE(readFile(out), (injection + QStringLiteral("\n$(id) two words\n")).toUtf8());
        QVERIFY(!QFileInfo::exists(touched));
    }

    void otherChildKeepsItsExitCode()
    {
        QProcess other;
        other.start(QStringLiteral("/bin/sh"),
                    { QStringLiteral("-c"), QStringLiteral("sleep 0.2; exit 3") });
        QVERIFY(other.waitForStarted(5000));
        // The other child ends while this call waits for its own.
        QVERIFY(run(m_exit, { QStringLiteral("0"), QStringLiteral("1") }, true));
        QVERIFY(other.waitForFinished(5000));
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other.exitCode(), 3);
    }

    void refusesWhatIsNotAnExecutable()
    {
        const QString plain = m_dir.filePath(QStringLiteral("plain.txt"));
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!run(plain, {}, true));
        QVERIFY(!run(plain, {}, false));
        QVERIFY(!run(m_dir.filePath(QStringLiteral("missing")), {}, true));
        QVERIFY(!run(m_dir.path(), {}, true));
        QVERIFY(!executeWithAuthorization(nullptr, nullptr, true));
    }

    void relativeNameRunsCopyInApplicationFolder()
    {
        const QString name = QStringLiteral("tesk-auth-probe-%1").arg(::getpid());
        const QString inAppFolder =
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        const QString pathDir = m_dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(pathDir));
        QVERIFY(writeScript(inAppFolder, "echo application-folder > \"$1\""));
        QVERIFY(writeScript(pathDir + QLatin1Char('/') + name, "echo path > \"$1\""));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(pathDir) + ':' + oldPath);
        const QString out = m_dir.filePath(QStringLiteral("which.txt"));
        const bool ok = run(name, { out }, true);
        qputenv("PATH", oldPath);
        QFile::remove(inAppFolder);
        QVERIFY(ok);
        QCOMPARE(readFile(out), QByteArray("application-folder\n"));
    }

    void withoutWaitingStartsDetached()
    {
        const QString out = m_dir.filePath(QStringLiteral("detached.txt"));
        QVERIFY(run(m_record, { out, QStringLiteral("started") }, false));
        QTRY_COMPARE_WITH_TIMEOUT(readFile(out), QByteArray("started\n"), 5000);
    }
};

QTEST_GUILESS_MAIN(TestAuthorization)
#include "tst_authorization.moc"

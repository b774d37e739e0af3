#include "MessageCapture.h"
#include "macHelpers/MacHelpers.h"

#include <QLocalSocket>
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
    QStringList m_files;

    // Starts the other instance and waits, bounded, for its first line, serving this
    // instance's socket meanwhile.
    QByteArray startOther(QProcess &other, const QStringList &mode = { QStringLiteral("15000") })
    {
        other.start(m_program, QStringList { QCoreApplication::organizationDomain(), m_name } + mode);
        if (!other.waitForStarted(5000) || !QTest::qWaitFor([&] { return other.canReadLine(); }, 10000))
            return QByteArray();
        return other.readLine().trimmed();
    }
    QString serverPath() const
    {
        return m_runtimeDir.filePath(QStringLiteral("test.tesk.%1.%2.instance").arg(m_name).arg(::getuid()));
    }
    QString existingFile(const QString &name)
    {
        const QString path = m_runtimeDir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    static QString droppedBecause(const char *why)
    {
        return QStringLiteral("Single instance: request of another start dropped: %1").arg(QLatin1String(why));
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
        setFileRequestHandler([this](const QString &path) { m_files << path; });
    }
    void init()
    {
        m_files.clear();
    }

    void activatesRunningInstance()
    {
        QProcess other;
        QCOMPARE(startOther(other), QByteArray("listening"));
        QVERIFY(checkIfApplicationIsAlreadyRunningThenActivate());
        QVERIFY(QTest::qWaitFor([&] { return other.canReadLine(); }, 5000));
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

    // A later start with a file hands it to this instance (listening since the case above).
    void fileFromLaterStart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("warning");
        QTest::newRow("existing file") << existingFile(QStringLiteral("a b.teskp")) << QByteArray("taken") << QString();
        QTest::newRow("no such file") << m_runtimeDir.filePath(QStringLiteral("gone.teskp")) << QByteArray("refused")
                                      << droppedBecause("no absolute path of an existing file");
        QTest::newRow("a folder") << m_runtimeDir.path() << QByteArray("refused")
                                  << droppedBecause("no absolute path of an existing file");
        // Refused by the sender: nothing reaches this instance.
        QTest::newRow("relative path") << QStringLiteral("a b.teskp") << QByteArray("refused") << QString();
        QTest::newRow("longer than the bound") << QLatin1Char('/') + QString(4096, QLatin1Char('x'))
                                               << QByteArray("refused") << QString();
    }
    void fileFromLaterStart()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(QString, warning);
        MessageCapture capture;
        QProcess other;
        QCOMPARE(startOther(other, { QStringLiteral("-file"), path }), answer);
        QVERIFY(other.waitForFinished(5000));
        QCOMPARE(other.exitCode(), answer == "taken" ? 0 : 1);
        if (answer == "taken") {
            QTRY_COMPARE_WITH_TIMEOUT(m_files, QStringList { path }, 5000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(capture.texts(), warning.isEmpty() ? QStringList() : QStringList { warning }, 5000);
            QTest::qWait(100);
            QCOMPARE(m_files, QStringList());
        }
        QCOMPARE(m_activations, 1);
    }

    // Bytes that are no request of a later start: dropped with a warning, answered only where
    // the sender waits for an answer.
    void strangeRequests_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray tooLong = QByteArray("open 4097\n/") + QByteArray(4096, 'x');
        QTest::newRow("longer than the bound") << tooLong << droppedBecause("the path is longer than the bound")
                                               << QByteArray("refused\n");
        QTest::newRow("unknown") << QByteArray("hello\n") << droppedBecause("not a request of this program")
                                 << QByteArray();
        QTest::newRow("no length") << QByteArray("open x\n/a") << droppedBecause("not a request of this program")
                                   << QByteArray();
        QTest::newRow("more than the length") << QByteArray("open 2\n/ab") << droppedBecause("not a request of this program")
                                              << QByteArray();
        QTest::newRow("activation and more") << QByteArray("activate\nactivate\n")
                                             << droppedBecause("not a request of this program") << QByteArray();
        QTest::newRow("relative path") << QByteArray("open 7\na.teskp")
                                       << droppedBecause("no absolute path of an existing file") << QByteArray("refused\n");
        QTest::newRow("NUL in the path") << QByteArray("open 4\n/\0ab", 11)
                                         << droppedBecause("no absolute path of an existing file") << QByteArray("refused\n");
    }
    void strangeRequests()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        QFETCH(QByteArray, answer);
        MessageCapture capture;
        // This process serves the socket too: nothing here may block its event loop.
        QLocalSocket socket;
        socket.connectToServer(serverPath());
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::ConnectedState, 5000);
        socket.write(bytes);
        QByteArray answered;
        QTRY_VERIFY_WITH_TIMEOUT((answered += socket.readAll(), socket.state() == QLocalSocket::UnconnectedState), 5000);
        answered += socket.readAll();
        QCOMPARE(answered, answer);
        QCOMPARE(capture.texts(), QStringList { warning });
        QCOMPARE(m_files, QStringList());
        QCOMPARE(m_activations, 1);
    }

    // A request whose bytes stop coming holds nothing up and is dropped in the end.
    void stalledRequest()
    {
        MessageCapture capture;
        QLocalSocket stalled;
        stalled.connectToServer(serverPath());
        QTRY_COMPARE_WITH_TIMEOUT(stalled.state(), QLocalSocket::ConnectedState, 5000);
        stalled.write("open 20\n/tm");
        QTRY_VERIFY_WITH_TIMEOUT(stalled.bytesToWrite() == 0, 5000);

        const QString path = existingFile(QStringLiteral("b.teskp"));
        QProcess other;
        QCOMPARE(startOther(other, { QStringLiteral("-file"), path }), QByteArray("taken"));
        QTRY_COMPARE_WITH_TIMEOUT(m_files, QStringList { path }, 5000);
        QCOMPARE(stalled.state(), QLocalSocket::ConnectedState);

        QTRY_COMPARE_WITH_TIMEOUT(stalled.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(capture.texts(), QStringList { droppedBecause("not complete in time") });
    }

    // An instance that does not answer in time: the later start says so, and the file does
    // not open once the instance gets to the request after all.
    void busyInstance()
    {
        MessageCapture capture;
        QProcess other;
        other.start(m_program, { QCoreApplication::organizationDomain(), m_name, QStringLiteral("-file"),
                                 existingFile(QStringLiteral("c.teskp")) });
        // This thread, and so this instance's event loop, is held until the other start ends.
        QVERIFY(other.waitForFinished(15000));
        QCOMPARE(other.readAll().trimmed(), QByteArray("no answer"));
        QCOMPARE(other.exitCode(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(capture.texts(),
                                  QStringList { droppedBecause("the other start no longer waits for the answer") }, 5000);
        QCOMPARE(m_files, QStringList());
    }

    // Without XDG_RUNTIME_DIR the socket goes to a folder of the temporary folder that only
    // the user may use; one that others could have prepared is not used at all.
    void withoutRuntimeFolder_data()
    {
        QTest::addColumn<int>("mode"); // of the folder found there; 0: none
        QTest::addColumn<QByteArray>("secondStart");
        QTest::newRow("none yet") << 0 << QByteArray("found");
        QTest::newRow("open to others") << 0777 << QByteArray("listening");
    }
    void withoutRuntimeFolder()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, secondStart);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString name = QStringLiteral("NoRuntime%1").arg(mode);
        const QString folder = temp.filePath(QStringLiteral("test.tesk.%1.%2").arg(name).arg(::getuid()));
        if (mode != 0) {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        QProcess first;
        QProcess second;
        for (QProcess *p : { &first, &second }) {
            p->setProcessEnvironment(env);
            p->start(m_program, { QCoreApplication::organizationDomain(), name, QStringLiteral("3000") });
            QVERIFY(p->waitForStarted(5000));
            QVERIFY(QTest::qWaitFor([p] { return p->canReadLine(); }, 10000));
        }
        QCOMPARE(first.readLine().trimmed(), QByteArray("listening"));
        QCOMPARE(second.readLine().trimmed(), secondStart);
        QFileInfo info(folder);
        QVERIFY(info.isDir() && !info.isSymLink());
        if (mode == 0) {
            QCOMPARE(int(info.permissions() & 0x0077), 0);
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("/instance")));
        } else {
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/instance")));
            QVERIFY(first.waitForFinished(10000));
            QVERIFY2(first.readAllStandardError().contains(
                         QFile::encodeName(QStringLiteral("Single instance: no XDG_RUNTIME_DIR, and %1 is refused (others can "
                                                          "write to it): every start runs on its own")
                                               .arg(folder))),
                     "no warning");
        }
        for (QProcess *p : { &first, &second }) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"

// The mail helper: the one exported function, the exact argument vector a fake xdg-email
// receives (no shell between), results, and the bounded wait.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using MailApi = int (*)(const char *, const char *, const char *, const char *);

namespace {

// Writes a line into a pipe that a process has open for reading; false when none has.
bool releaseFifo(const QByteArray &fifo)
{
    const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    const bool written = fd >= 0 && ::write(fd, "\n", 1) == 1;
    if (fd >= 0)
        ::close(fd);
    return written;
}

} // namespace

class tst_Melvo : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    void *m_library = nullptr;
    MailApi m_api = nullptr;
    QByteArray m_path;

    // A fake xdg-email on PATH that records its arguments (NUL-separated) and its process id.
    void writeFake(const QByteArray &tail)
    {
        const QString fake = m_dir.filePath(QStringLiteral("bin/xdg-email"));
        QFile f(fake);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\necho $$ > \"$FAKE_DIR/pid\"\nprintf '%s\\0' \"$@\" > \"$FAKE_DIR/args\"\n" + tail);
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QList<QByteArray> recordedArgs()
    {
        QFile f(m_dir.filePath(QStringLiteral("args")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> args = f.readAll().split('\0');
        args.removeLast(); // after the last terminator
        return args;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("bin")));
        m_library = dlopen(MELVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(m_library, dlerror());
        m_api = reinterpret_cast<MailApi>(dlsym(m_library, "melvo_macApi"));
        QVERIFY(m_api);
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))) + ':' + m_path);
        qputenv("FAKE_DIR", QFile::encodeName(m_dir.path()));
    }
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("args")));
        QFile::remove(m_dir.filePath(QStringLiteral("pid")));
    }
    void cleanupTestCase() { qputenv("PATH", m_path); }

    void exportsOnlyTheMailFunction()
    {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        QStringLiteral(MELVO_LIBRARY_PATH)});
        QVERIFY(nm.waitForFinished(10000));
        QStringList exported;
        for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // Code and data symbols; the sanitizer runtime's own hooks are not ours.
            if (f.size() == 3 && QByteArray("TtDdBbRrVvWw").contains(f[1]) && !f[2].startsWith("__"))
                exported << QString::fromLatin1(f[2]);
        }
        exported.removeAll(QStringLiteral("_init"));
        exported.removeAll(QStringLiteral("_fini"));
        QCOMPARE(exported, QStringList{QStringLiteral("melvo_macApi")});
    }

    // Text that a shell would act on reaches the tool unchanged, and nothing runs it.
    void argumentsArriveAsData()
    {
        writeFake("exit 0\n");
        const QByteArray marker = QFile::encodeName(m_dir.filePath(QStringLiteral("x")));
        const QByteArray subject = "Sys \"info\" 'q' \\ $(touch " + marker + ")";
        const QByteArray body = "line 1\nline 2; touch " + marker + " `touch " + marker + "`";
        const QByteArray attach = "/tmp/report $HOME & name.txt";
        const QByteArray to = "support@example.invalid";
        QCOMPARE(m_api(subject.constData(), to.constData(), body.constData(), attach.constData()), 0);
        QCOMPARE(recordedArgs(), (QList<QByteArray>{"--subject", subject, "--body", body, "--attach",
                                                    attach, to}));
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(marker)));
    }

    void results_data()
    {
        QTest::addColumn<QByteArray>("fake");
        QTest::addColumn<int>("result");
        QTest::newRow("exit 0") << QByteArray("exit 0\n") << 0;
        QTest::newRow("exit 3") << QByteArray("exit 3\n") << 1;
        QTest::newRow("no tool") << QByteArray() << 1;
    }
    void results()
    {
        QFETCH(QByteArray, fake);
        QFETCH(int, result);
        if (fake.isEmpty())
            QFile::remove(m_dir.filePath(QStringLiteral("bin/xdg-email")));
        else
            writeFake(fake);
        const QByteArray saved = qgetenv("PATH");
        if (fake.isEmpty())
            qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))));
        QCOMPARE(m_api("s", "r@example.invalid", "b", "/tmp/f"), result);
        qputenv("PATH", saved);
    }

    void refusedArguments()
    {
        writeFake("exit 0\n");
        QCOMPARE(m_api(nullptr, "r", "b", "f"), 1);
        QCOMPARE(m_api("s", "r", "b", nullptr), 1);
        // A recipient that the tool would take for an option.
        QCOMPARE(m_api("s", "--utf8", "b", "f"), 1);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("args"))));
    }

    // A tool that outlives the bound counts as success and is reaped once it ends. The fake
    // blocks on a pipe until the test releases it, so the call can only return by the bound,
    // however loaded the machine.
    void longRunningToolIsSuccessAndReaped()
    {
        const QByteArray release = QFile::encodeName(m_dir.filePath(QStringLiteral("release")));
        QVERIFY(mkfifo(release.constData(), 0600) == 0);
        // Releases the fake on every way out of this test, a failed check too.
        struct ReleaseOnExit
        {
            QByteArray fifo;
            ~ReleaseOnExit() { releaseFifo(fifo); }
        } const releaseOnExit{release};
        writeFake("read line < \"$FAKE_DIR/release\"\nexit 0\n");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_api("s", "r@example.invalid", "b", "/tmp/f"), 0);
        const qint64 took = timer.elapsed();
        QVERIFY2(took >= 9500, qPrintable(QString::number(took)));
        QFile pidFile(m_dir.filePath(QStringLiteral("pid")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const QString proc = QStringLiteral("/proc/%1").arg(QString::fromLatin1(pidFile.readAll().trimmed()));
        QVERIFY(proc.size() > 6);
        QVERIFY2(QFile::exists(proc), "the fake ended before it was released");
        // Released, it ends and is gone entirely (not a zombie).
        QVERIFY(releaseFifo(release));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(proc), 10000);
    }
};

QTEST_GUILESS_MAIN(tst_Melvo)
#include "tst_melvo.moc"
